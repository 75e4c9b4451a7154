#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace pc {

// A helper program the tools lean on (Graphviz's dot), run to its end.
struct ChildOutcome {
  bool started = false;  // false: no such program along PATH, or it could not start
  int exitCode = -1;     // its exit status; 128 + the signal that ended it
};

// Runs program, looked up along PATH only (never the current directory),
// with exactly these arguments and no shell, input on its standard input and
// the terminal's standard output and error; waits for it.
ChildOutcome runChild(const std::string& program, const std::vector<std::string>& arguments,
                      std::string_view input);

// What running programs shares: whether a host path is a file that may be
// run, the argument vector posix_spawn takes (the program's name, the
// arguments, a null; pointing into the strings given), and the wait for a
// child's end, which gives its exit status, 128 + the signal that ended it,
// or -1 when it cannot be waited for.
bool isExecutableFile(const std::string& host);
std::vector<char*> spawnArguments(const std::string& program,
                                  const std::vector<std::string>& arguments);
int waitForExit(pid_t pid);

}  // namespace pc
