/*
 * Finds a program file, starts it with posix_spawn and blocks until it ends, turning each way this
 * can fail into a RunResult. The machine is consulted first, so a refused run touches neither the
 * file system nor PATH. The exit code means something only when the result is Ok.
 */
#include "platform/program_runner.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "platform/child_process.h"
#include "platform/dos_files.h"
#include "platform/machine.h"

extern char** environ;

namespace pc {
namespace {

// The program in the current directory (its name matched without regard to
// case, as a book from DOS media writes it), then along PATH.
std::string findProgram(const std::string& program) {
  // A name with a slash, backslash or drive colon is a path already, so PATH is not searched for
  // it.
  if (program.find_first_of("/\\:") != std::string::npos) {
    const std::string host = resolvePath(program);
    return isExecutableFile(host) ? host : std::string();
  }
  const std::string here = resolvePath(program);
  // The "./" marks a bare file name as a path in the current directory.
  if (isExecutableFile(here)) return here.find('/') == std::string::npos ? "./" + here : here;
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "";
  while (!rest.empty()) {
    // Takes one entry off the front per round. An empty entry means the current directory:
    // "/usr/bin::/bin" tries /usr/bin, then ".", then /bin.
    const size_t colon = rest.find(':');
    const std::string_view dir = rest.substr(0, colon);
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    const std::string candidate =
        (dir.empty() ? std::string(".") : std::string(dir)) + "/" + program;
    if (isExecutableFile(candidate)) return candidate;
  }
  return {};
}

// Takes the error number that posix_spawn returns; it is not read from errno.
RunResult resultOfSpawnError(int err) {
  switch (err) {
    case ENOENT:
    case ENOTDIR:
      return RunResult::NotFound;
    case ENOMEM:
    case E2BIG:
    case EAGAIN:
      return RunResult::NoMemory;
    default:
      return RunResult::Other;
  }
}

}  // namespace

RunOutcome runProgram(const std::string& program, const std::vector<std::string>& arguments) {
  // Called before refuseRuns is read, so the hook hears of refused runs too.
  if (machine().onRunProgram) machine().onRunProgram(program, arguments);
  RunOutcome outcome;
  if (machine().refuseRuns) {
    outcome.result = RunResult::Refused;
    return outcome;
  }
  const std::string host = findProgram(program);
  if (program.empty() || host.empty()) {
    outcome.result = RunResult::NotFound;
    return outcome;
  }
  // Straight to the operating system: no shell sees the arguments.
  std::vector<char*> argv = spawnArguments(program, arguments);
  pid_t pid = 0;
  const int err = ::posix_spawn(&pid, host.c_str(), nullptr, nullptr, argv.data(), environ);
  if (err != 0) {
    outcome.result = resultOfSpawnError(err);
    return outcome;
  }
  // A negative value means there is no exit code to report; zero and above are passed on as the
  // program's own.
  const int exitCode = waitForExit(pid);
  if (exitCode < 0) {
    outcome.result = RunResult::Other;
    return outcome;
  }
  outcome.result = RunResult::Ok;
  outcome.exitCode = exitCode;
  return outcome;
}

bool runsAllowedByEnvironment() {
  const char* value = std::getenv("NUVRA_ALLOW_RUN");
  return value != nullptr && std::string_view(value) == "1";
}

}  // namespace pc
