#pragma once

#include <fstream>
#include <initializer_list>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tools/nuvrabook_command.h"

// The book tool's subcommands run as the tests run them, in the tool's own
// namespace.
namespace nuvrabook {

// What one subcommand said and answered.
struct ToolResult {
  int status = -1;
  std::string out;
  std::string err;
};

inline ToolResult runCommand(const Subcommand& command, const std::vector<std::string>& list) {
  std::ostringstream out, err;
  ToolIo io{out, err};
  ToolResult result;
  result.status = command.run(list, io);
  result.out = out.str();
  result.err = err.str();
  return result;
}

inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline bool writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  return out.good();
}

}  // namespace nuvrabook
