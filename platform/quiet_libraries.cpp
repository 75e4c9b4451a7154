/*
 * Silences library messages in two ways: by pointing the standard error descriptor at /dev/null
 * for the life of an object, and by giving ALSA a handler that does nothing, which stays in place
 * afterwards.
 */
#include "platform/quiet_libraries.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace pc {
namespace {

constexpr const char* kAlsaLibrary = "libasound.so.2";
constexpr const char* kAlsaSetHandler = "snd_lib_error_set_handler";

// ALSA's snd_lib_error_handler_t.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err,
                                  const char* format, ...);
using AlsaSetHandler = int (*)(AlsaErrorHandler handler);

void dropAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

StderrSilencer::StderrSilencer() {
  // Text buffered earlier still goes to the real standard error.
  std::fflush(stderr);
  const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  // With saved_ left at -1 the destructor does nothing.
  if (nowhere < 0) return;
  // Close-on-exec keeps this copy out of programs started meanwhile.
  saved_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
  if (saved_ >= 0 && ::dup2(nowhere, STDERR_FILENO) < 0) {
    ::close(saved_);
    saved_ = -1;
  }
  ::close(nowhere);
}

StderrSilencer::~StderrSilencer() {
  if (saved_ < 0) return;
  // Flushed before the descriptor is restored, so leftovers are dropped too.
  std::fflush(stderr);
  ::dup2(saved_, STDERR_FILENO);
  ::close(saved_);
}

void silenceAlsa() {
  // Only the copy SDL2 loaded: RTLD_NOLOAD never loads ALSA into the process.
  void* alsa = ::dlopen(kAlsaLibrary, RTLD_LAZY | RTLD_NOLOAD);
  if (!alsa) return;
  if (auto set = reinterpret_cast<AlsaSetHandler>(::dlsym(alsa, kAlsaSetHandler)))
    set(&dropAlsaMessage);
  ::dlclose(alsa);
}

}  // namespace pc
