#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace pc::test {

// A fresh directory under the host's temporary area, entered for the test and
// removed afterwards, with helpers to lay out files.
class TempTree {
 public:
  TempTree() {
    char pattern[] = "/tmp/nuvra_platform_XXXXXX";
    root_ = ::mkdtemp(pattern);
    char buffer[4096];
    previous_ = ::getcwd(buffer, sizeof buffer) ? buffer : "/";
    static_cast<void>(::chdir(root_.c_str()));
  }
  ~TempTree() {
    static_cast<void>(::chdir(previous_.c_str()));
    const std::string command = "rm -rf '" + root_ + "'";
    static_cast<void>(std::system(command.c_str()));
  }
  const std::string& root() const { return root_; }
  std::string host(const std::string& relative) const { return root_ + "/" + relative; }
  // The root as a DOS path, e.g. "C:\tmp\nuvra_platform_ab12cd".
  std::string dos() const {
    std::string d = "C:" + root_;
    for (char& c : d)
      c = c == '/' ? '\\' : c;
    return d;
  }

  void file(const std::string& relative, const std::string& bytes = "x") const {
    std::ofstream(host(relative), std::ios::binary) << bytes;
  }
  void dir(const std::string& relative) const { ::mkdir(host(relative).c_str(), 0755); }
  void executable(const std::string& relative, const std::string& script) const {
    file(relative, script);
    ::chmod(host(relative).c_str(), 0755);
  }
  std::string read(const std::string& relative) const {
    std::ifstream in(host(relative), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::string root_;
  std::string previous_;
};

}  // namespace pc::test
