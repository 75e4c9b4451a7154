#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "testlib/book_dir.h"
#include "tool_run.h"
#include "tools/nuvrabook_commands.h"

namespace nuvrabook {
namespace {

namespace fs = std::filesystem;

// A web reader of its own, named to the tool as a built one would be found.
class WebCommand : public ::testing::Test {
 protected:
  // The dir member is constructed before SetUp runs, so these relative paths land in its temporary
  // folder. Each file's content carries its own name, which would reveal a copy under the wrong
  // name.
  void SetUp() override {
    fs::create_directory("reader");
    writeFile("reader/index.html", "<html><body data-book=\"\"><canvas></canvas></body></html>");
    for (const char* file : {"page.js", "page.css", "nuvra.js", "nuvra.wasm"})
      writeFile(std::string("reader/") + file, std::string("bytes of ") + file);
    useReader("reader");
  }
  // The environment belongs to the whole process, so the variable would otherwise reach tests that
  // run later.
  void TearDown() override { unsetenv("NUVRA_WEB_READER"); }
  void useReader(const std::string& dir) {
    // The path is made absolute, and the final 1 lets a later call replace the reader chosen in
    // SetUp.
    setenv("NUVRA_WEB_READER", (fs::current_path() / dir).c_str(), 1);
  }

  testlib::BookDir dir;
};

TEST_F(WebCommand, WritesASiteThatOpensTheBook) {
  fs::copy_file(NUVRA_DEMO_BOOK, "Mio libro.nvb");
  const ToolResult r = runCommand(nuvrabook::webCommand, {"Mio libro.nvb", "sito"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The space is written as %20 in the attribute, which is a URL, while the copied book keeps its
  // plain file name.
  EXPECT_EQ(readFile("sito/index.html"),
            "<html><body data-book=\"Mio%20libro.nvb\"><canvas></canvas></body></html>");
  for (const char* file : {"page.js", "page.css", "nuvra.js", "nuvra.wasm"})
    EXPECT_EQ(readFile(std::string("sito/") + file), std::string("bytes of ") + file) << file;
  EXPECT_EQ(readFile("sito/Mio libro.nvb"), readFile(NUVRA_DEMO_BOOK));
  EXPECT_NE(r.out.find("sito: a site that reads Mio libro.nvb"), std::string::npos) << r.out;
}

TEST_F(WebCommand, FailuresSayWhyAndWriteNothing) {
  fs::copy_file(NUVRA_DEMO_BOOK, "demo.nvb");
  writeFile("note.nvb", "not a book");
  fs::create_directory("empty");
  fs::create_directory("other");
  // This page has no data-book attribute to fill. The other four files are present, so the page
  // alone causes the refusal.
  writeFile("other/index.html", "<body>");
  for (const char* file : {"page.js", "page.css", "nuvra.js", "nuvra.wasm"})
    writeFile(std::string("other/") + file, "x");
  struct Case {
    const char* what;
    std::string reader;
    std::initializer_list<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      {"no web reader", "empty", {"demo.nvb", "sito"}, "the web reader is not built"},
      {"not the reader's page", "other", {"demo.nvb", "sito"}, "not the reader's page"},
      {"not a book", "reader", {"note.nvb", "sito"}, "note.nvb"},
      {"no book", "reader", {"manca.nvb", "sito"}, "manca.nvb: cannot be opened"},
      {"one argument", "reader", {"demo.nvb"}, "needs a book file and a directory"},
      {"a bad port", "reader", {"demo.nvb", "sito", "--port", "80x"}, "--port needs a number"},
  };
  // The cases share one folder, so an index.html written by one would also fail those after it.
  for (const Case& c : cases) {
    useReader(c.reader);
    const ToolResult r = runCommand(nuvrabook::webCommand, c.args);
    EXPECT_EQ(r.status, 1) << c.what;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.what << ": " << r.err;
    EXPECT_FALSE(fs::exists("sito/index.html")) << c.what;
  }
  // The message for a reader that is not built must also tell how to install what building it
  // needs.
  useReader("empty");
  const ToolResult r = runCommand(nuvrabook::webCommand, {"demo.nvb", "sito"});
  EXPECT_NE(r.err.find("apt-get install emscripten"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace nuvrabook
