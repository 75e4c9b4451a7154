#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/book_writer.h"

namespace hostile {

namespace fs = std::filesystem;

// Longest a single run of nuvrabook may take before it counts as hung: every
// case runs on the virtual clock and ends in well under a second.
inline constexpr unsigned kRunSeconds = 20;

inline std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void writeFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  ASSERT_TRUE(out.good()) << "cannot write " << path;
}

struct ToolRun {
  bool exited = false;  // false: killed by a signal (a crash or the time limit)
  int status = -1;
  std::string out;
  std::string err;
};

// Runs nuvrabook with args in dir, its output caught in files of outDir.
inline ToolRun runNuvrabook(const fs::path& dir, const fs::path& outDir,
                            const std::vector<std::string>& args) {
  const fs::path outPath = outDir / "stdout", errPath = outDir / "stderr";
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0 || ::chdir(dir.c_str()) != 0)
      ::_exit(127);
    std::vector<char*> argv{const_cast<char*>(NUVRABOOK_EXE)};
    for (const std::string& a : args)
      argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // The messages in the reader's own words, whatever the tester's locale.
    ::setenv("LC_ALL", "C", 1);
    ::alarm(kRunSeconds);  // survives exec: a hang ends in SIGALRM
    ::execv(NUVRABOOK_EXE, argv.data());
    ::_exit(127);
  }
  ToolRun run;
  int wstatus = 0;
  if (pid < 0 || ::waitpid(pid, &wstatus, 0) != pid) return run;
  run.exited = WIFEXITED(wstatus);
  run.status = run.exited ? WEXITSTATUS(wstatus) : -WTERMSIG(wstatus);
  run.out = readFile(outPath);
  run.err = readFile(errPath);
  return run;
}

// Every file of a directory with its bytes.
using DirContents = std::map<std::string, std::string>;

inline DirContents contentsOf(const fs::path& dir) {
  DirContents files;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (!e.is_directory()) files[fs::relative(e.path(), dir).string()] = readFile(e.path());
  return files;
}

inline std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    out.push_back(line);
  return out;
}

// A temporary folder for one case: the book's directory and, beside it, a
// folder for the tool's output.
class CaseDir {
 public:
  CaseDir() {
    std::string pattern = (fs::temp_directory_path() / "nuvra-hostile-XXXXXX").string();
    root_ = ::mkdtemp(pattern.data()) != nullptr ? fs::path(pattern) : fs::path();
    EXPECT_FALSE(root_.empty()) << "cannot make a temporary directory";
    fs::create_directory(books());
    fs::create_directory(output());
  }
  ~CaseDir() {
    std::error_code ignored;
    if (!root_.empty()) fs::remove_all(root_, ignored);
  }
  CaseDir(const CaseDir&) = delete;
  CaseDir& operator=(const CaseDir&) = delete;

  fs::path books() const { return root_ / "books"; }
  fs::path output() const { return root_ / "out"; }

 private:
  fs::path root_;
};

// The members of a small sound book named ostile: two pages, uno and due,
// on no background. Cases replace or add members before building it.
struct BookMembers {
  std::map<std::pair<std::string, std::string>, std::string> members{
      {{"ostile", ".ver"}, std::string{1, 0, 2, 2}},
      {{"ostile", ".pgx"}, "uno\r\ndue\r\n"},
      {{"ostile", ".glb"}, "\"Ostile\r\n"},
      {{"uno", ".crd"}, "=\r\n"},
      {{"due", ".crd"}, "=\r\n"},
  };
  void set(const std::string& base, const std::string& ext, std::string bytes) {
    members[{base, ext}] = std::move(bytes);
  }
  std::string build() const {
    nuvra::BookWriter w;
    for (const auto& [key, bytes] : members)
      EXPECT_TRUE(w.addMember(key.first, key.second, bytes));
    const std::optional<std::string> bytes = w.build();
    EXPECT_TRUE(bytes.has_value());
    return bytes.value_or(std::string());
  }
};

// What one book gave under check and play.
struct Outcome {
  ToolRun check;
  ToolRun play;
  DirContents before;
  DirContents after;
};

// Writes the book as ostile.nvb (and any loose files) into a fresh
// directory, runs check and then play with the script and --auto-ok.
inline Outcome readHostileBook(const std::string& book, const std::string& script,
                               const DirContents& looseFiles = {}) {
  CaseDir dir;
  writeFile(dir.books() / "ostile.nvb", book);
  for (const auto& [name, bytes] : looseFiles)
    writeFile(dir.books() / name, bytes);
  writeFile(dir.output() / "script.play", script);
  Outcome o;
  o.before = contentsOf(dir.books());
  o.check = runNuvrabook(dir.books(), dir.output(), {"check", "ostile.nvb"});
  o.play =
      runNuvrabook(dir.books(), dir.output(),
                   {"play", "ostile.nvb", (dir.output() / "script.play").string(), "--auto-ok"});
  o.after = contentsOf(dir.books());
  return o;
}

// The files play added or changed in the book's directory.
inline std::vector<std::string> filesWritten(const Outcome& o) {
  std::vector<std::string> names;
  for (const auto& [name, bytes] : o.after) {
    const auto was = o.before.find(name);
    if (was == o.before.end() || was->second != bytes) names.push_back(name);
  }
  for (const auto& [name, bytes] : o.before)
    if (!o.after.contains(name)) names.push_back("removed " + name);
  return names;
}

}  // namespace hostile

namespace hostile {

// A clean book of its own name, beside a hostile one: the book chooser that
// follows a refused book reads it with Enter, so play shows that the reader
// went on.
// What check says of the hostile book, which has no page "help".
inline const std::string kNoHelpPage =
    "ostile.pgx:1:1: warning: the index has no page help, so F1 and the help button on page uno "
    "say \"Pagina non trovata\": add a page help or grey the button with GR on the card";

// A report of check for the hostile book with its index read: the warning
// about its help page comes after the container's, version's, global file's
// and index's first line's problems.
inline std::vector<std::string> withNoHelpPage(std::vector<std::string> lines) {
  auto before = [](const std::string& l) {
    for (const char* prefix :
         {"ostile.nvb:", "ostile.ver:", "ostile.glb:", "ostile.pgx:0:", "ostile.pgx:1:"})
      if (l.rfind(prefix, 0) == 0) return true;
    return false;
  };
  auto at = std::find_if_not(lines.begin(), lines.end(), before);
  lines.insert(at, kNoHelpPage);
  return lines;
}

inline std::string cleanBook(const std::string& name) {
  nuvra::BookWriter w;
  EXPECT_TRUE(w.addMember(name, ".ver", std::string{1, 0, 2, 2}));
  EXPECT_TRUE(w.addMember(name, ".pgx", "uno\r\n"));
  EXPECT_TRUE(w.addMember("uno", ".crd", "=\r\n"));
  return w.build().value_or(std::string());
}

}  // namespace hostile
