#include "platform/child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

extern char** environ;

namespace pc {
namespace {

constexpr int kSignalExitBase = 128;  // how a shell reports a program ended by a signal

// The program's file along PATH: a name with a slash is taken as it is.
std::string findOnPath(const std::string& program) {
  if (program.find('/') != std::string::npos) return program;
  const char* path = std::getenv("PATH");
  std::string_view rest = path != nullptr ? path : "/usr/bin:/bin";
  while (true) {
    const size_t colon = rest.find(':');
    const std::string_view dir = rest.substr(0, colon);
    // An empty entry would mean the current directory: not looked in.
    if (!dir.empty() && dir != ".") {
      const std::string candidate = std::string(dir) + "/" + program;
      if (isExecutableFile(candidate)) return candidate;
    }
    if (colon == std::string_view::npos) return {};
    rest.remove_prefix(colon + 1);
  }
}

// Writes all of bytes to fd; a child that stops reading ends the writing
// (with SIGPIPE held off, as the caller does).
void writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

}  // namespace

bool isExecutableFile(const std::string& host) {
  struct stat st {};
  return ::stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(host.c_str(), X_OK) == 0;
}

std::vector<char*> spawnArguments(const std::string& program,
                                  const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : arguments)
    argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  return argv;
}

int waitForExit(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status)     ? WEXITSTATUS(status)
         : WIFSIGNALED(status) ? kSignalExitBase + WTERMSIG(status)
                               : -1;
}

ChildOutcome runChild(const std::string& program, const std::vector<std::string>& arguments,
                      std::string_view input) {
  ChildOutcome outcome;
  const std::string file = findOnPath(program);
  if (program.empty() || file.empty()) return outcome;
  int pipeEnds[2];
  if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return outcome;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[0], STDIN_FILENO);
  std::vector<char*> argv = spawnArguments(program, arguments);
  pid_t pid = 0;
  const int err = ::posix_spawn(&pid, file.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeEnds[0]);
  if (err != 0) {
    ::close(pipeEnds[1]);
    return outcome;
  }
  outcome.started = true;
  // A child that ends before it has read everything must not end us.
  struct sigaction ignore {
  }, saved{};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, &saved);
  writeAll(pipeEnds[1], input);
  ::close(pipeEnds[1]);
  ::sigaction(SIGPIPE, &saved, nullptr);
  outcome.exitCode = waitForExit(pid);
  return outcome;
}

}  // namespace pc
