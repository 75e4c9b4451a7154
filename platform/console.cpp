#include "platform/console.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/cp437.h"

namespace pc {
namespace {

// Control codes (line ends, tabs, bell) stay control codes on a terminal;
// only the printable bytes take their code-page-437 forms.
void writeTo(FILE* stream, std::string_view cp437) {
  const std::string text = cp437MessageToUtf8(cp437);
  std::fwrite(text.data(), 1, text.size(), stream);
  std::fflush(stream);
}

}  // namespace

void writeStdout(std::string_view cp437) {
  writeTo(stdout, cp437);
}
void writeStderr(std::string_view cp437) {
  writeTo(stderr, cp437);
}

void printStdout(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  const int needed = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (needed > 0) {
    std::string text(static_cast<size_t>(needed) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, args);
    text.resize(static_cast<size_t>(needed));
    writeStdout(text);
  }
  va_end(args);
}

}  // namespace pc
