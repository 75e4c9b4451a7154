#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/book_writer.h"
#include "testlib/book_dir.h"
#include "tools/book_map.h"
#include "tools/nuvrabook_commands.h"
#include "tools/tool_run.h"

namespace nuvrabook {
namespace {

// A way as the test writes it: from, to, gosub, live, how.
struct Way {
  std::string from, to;
  bool gosub = false;
  bool live = true;
  std::string how;
  bool operator<(const Way& o) const {
    return std::tie(from, to, gosub, live, how) < std::tie(o.from, o.to, o.gosub, o.live, o.how);
  }
  bool operator==(const Way& o) const = default;
};

std::set<Way> waysOf(const BookMap& map) {
  std::set<Way> out;
  for (const MapWay& w : map.ways)
    out.insert({w.from, w.to, w.gosub, w.live, w.how});
  return out;
}

std::string describe(const std::set<Way>& ways) {
  std::ostringstream out;
  for (const Way& w : ways)
    out << "  " << w.from << " -> " << w.to << (w.gosub ? " gosub" : "")
        << (w.live ? "" : " greyed") << " [" << w.how << "]\n";
  return out.str();
}

// Every kind of way a reading can take, each once: hot words with their own
// target and a derived one, clicks, double clicks, page events, a timer, an
// answer to a wait, "send", "pass", handlers of the book script, greyed
// buttons (whose ways lead nowhere), a script that handles a button's word, a page nothing leads to
// and a page the book does not hold.
nuvra::BookWriter waysBook() {
  nuvra::BookWriter w;
  w.addMember("vie", ".ver", std::string{1, 0, 2, 2});
  w.addMember("vie", ".pgx", "a fondo\r\nb fondo\r\nc\r\nd\r\nhelp\r\nsola\r\n");
  w.addMember("vie", ".glb", "\"Vie\r\n::_old_town\r\n:gosub c\r\n::salta\r\n:go d\r\n");
  // Clicks on the background's object lead, through each page, to c.
  w.addMember("fondo", ".crd", "=GR\r\n-R \"logo @0,0 D10,10\r\n:go c\r\n");
  w.addMember("a", ".crd",
              "=GP\r\n::@openPage\r\n:timer 500 dopo\r\n::dopo\r\n:send bottone premi\r\n"
              "::goNext\r\n:' the script takes the button's word\r\n:go d\r\n"
              "-R \"testo @0,20 D300,60\r\n\"\\:go b\\Avanti\\.\\ e la \\:\\Old Town\\.\\\r\n"
              "-R \"bottone @0,100 D50,20\r\n"
              ":' the opening lines are its click handler\r\n:pass salta\r\n"
              "::premi\r\n:go ZZ\r\n::@dblClick\r\n:help\r\n");
  w.addMember("b", ".crd", "=GNP\r\n-O @0,0\r\n:onKey #s risposta\r\n::risposta\r\n:goFirst\r\n");
  // A handler that reaches itself again ends, as the reader ends it.
  // A double click on an object without its own handler reaches the page's.
  w.addMember("c", ".crd",
              "=\r\n::@openPage\r\n:giro\r\n::giro\r\n:giro\r\n::@dblClick\r\n:go d\r\n-R\r\n");
  w.addMember("d", ".crd", "=GIPNBRH\r\n");
  w.addMember("help", ".crd", "=GN\r\n");
  w.addMember("sola", ".crd", "=\r\n-R\r\n:go a\r\n");
  return w;
}

TEST(Map, FollowsEveryKindOfWayAsTheReaderDeliversIt) {
  testlib::BookDir dir;
  dir.writeBook("vie.nvb", waysBook());
  std::string error;
  const std::optional<BookMap> map = mapBook(dir.path() + "/vie.nvb", error);
  ASSERT_TRUE(map.has_value()) << error;
  EXPECT_EQ(map->bookName, "Vie");
  EXPECT_EQ(map->pages, (std::vector<std::string>{"a", "b", "c", "d", "help", "sola"}));
  EXPECT_EQ(map->missing, (std::vector<std::string>{"ZZ"}));
  EXPECT_EQ(map->unreached, (std::vector<std::string>{"sola"}));
  const std::set<Way> expected = {
      {"a", "b", false, true, "\"Avanti\""},
      {"a", "c", true, true, "\"Old Town\""},
      {"a", "ZZ", false, true, "@openPage"},
      {"a", "c", false, true, "click logo"},
      {"a", "d", false, true, "click bottone, goNext button"},
      {"a", "help", true, true, "double click bottone"},
      {"a", "sola", false, false, "goPrev button (greyed)"},
      {"a", "help", true, false, "help button (greyed)"},
      {"b", "c", false, true, "click logo"},
      {"b", "a", false, true, "click O#1, goFirst button"},
      {"b", "c", false, false, "goNext button (greyed)"},
      {"b", "a", false, false, "goPrev button (greyed)"},
      {"b", "help", true, false, "help button (greyed)"},
      {"c", "a", false, true, "goFirst button"},
      {"c", "b", false, true, "goPrev button"},
      {"c", "d", false, true, "double click R#1, goNext button"},
      {"c", "help", true, true, "help button"},
      {"d", "a", false, false, "goFirst button (greyed)"},
      {"d", "c", false, false, "goPrev button (greyed)"},
      {"d", "help", false, false, "goNext button (greyed)"},
      {"d", "help", true, false, "help button (greyed)"},
      {"help", "a", false, true, "goFirst button"},
      {"help", "d", false, true, "goPrev button"},
      {"help", "sola", false, false, "goNext button (greyed)"},
      {"sola", "a", false, true, "click R#1, goFirst button, goNext button"},
      {"sola", "help", false, true, "goPrev button"},
      {"sola", "help", true, true, "help button"},
  };
  const std::set<Way> found = waysOf(*map);
  EXPECT_EQ(found, expected) << "found:\n" << describe(found);
}

TEST(Map, DotTextMarksTheFirstPageTheUnreachedOnesAndTheMissing) {
  testlib::BookDir dir;
  dir.writeBook("vie.nvb", waysBook());
  const ToolResult r = runCommand(mapCommand, {dir.path() + "/vie.nvb"});
  ASSERT_EQ(r.status, 0) << r.err;
  for (const std::string& line : {
           std::string("digraph \"Vie\" {"),
           std::string("\"a\" [label=\"a\\nfirst page\", peripheries=2];"),
           std::string("\"sola\" [label=\"sola\\nnothing leads here\", color=red, fontcolor=red];"),
           std::string("\"ZZ\" [label=\"ZZ\\nnot in the book\""),
           std::string("\"a\" -> \"b\" [label=\"\\\"Avanti\\\"\"];"),
           std::string("\"a\" -> \"c\" [label=\"\\\"Old Town\\\"\", style=dashed];"),
           std::string("\"d\" -> \"c\" [label=\"goPrev button (greyed)\", style=dotted"),
       }) {
    EXPECT_NE(r.out.find(line), std::string::npos) << "no " << line << " in\n" << r.out;
  }
  // The same text goes to a .dot file.
  ASSERT_EQ(runCommand(mapCommand, {dir.path() + "/vie.nvb", dir.path() + "/vie.dot"}).status, 0);
  EXPECT_EQ(readFile(dir.path() + "/vie.dot"), r.out);
}

TEST(Map, DrawsAnSvgThroughGraphviz) {
  if (std::system("command -v dot >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "Graphviz's dot is not installed (scripts/setup.sh installs it)";
  testlib::BookDir dir;
  dir.writeBook("vie.nvb", waysBook());
  // A name that a shell would take apart reaches dot whole.
  const std::string out = dir.path() + "/la mappa; rm -rf x.svg";
  const ToolResult r = runCommand(mapCommand, {dir.path() + "/vie.nvb", out});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string svg = readFile(out);
  EXPECT_NE(svg.find("<svg"), std::string::npos) << svg.substr(0, 200);
  for (const char* text : {"first page", "nothing leads here", "not in the book", "Avanti"})
    EXPECT_NE(svg.find(text), std::string::npos) << "the picture has no " << text;
}

TEST(Map, RefusesWrongArgumentsAndWhatIsNotABook) {
  testlib::BookDir dir;
  dir.writeFile("nolibro.nvb", "nothing here");
  dir.writeBook("vie.nvb", waysBook());
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  const std::vector<Case> cases = {
      {{}, "needs a book file"},
      {{"vie.nvb", "mappa.png"}, "the output ends in .svg or .dot"},
      {{"nolibro.nvb"}, "not a book that opens"},
      {{"vie.nvb", "a.dot", "b.dot"}, "needs a book file"},
  };
  for (const Case& c : cases) {
    std::ostringstream out, err;
    ToolIo io{out, err};
    EXPECT_EQ(mapCommand.run(c.args, io), 1) << c.error;
    EXPECT_NE(err.str().find(c.error), std::string::npos) << err.str();
  }
}

// The demo book: every page that "text" prints is on the map, and every hot
// word it prints that leads to a page is a way from its page there.
TEST(Map, TheDemoBookHasEveryPageAndHotWordThatTextGives) {
  const ToolResult text = runCommand(textCommand, {NUVRA_DEMO_BOOK});
  ASSERT_EQ(text.status, 0) << text.err;
  std::string error;
  const std::optional<BookMap> map = mapBook(NUVRA_DEMO_BOOK, error);
  ASSERT_TRUE(map.has_value()) << error;
  const std::set<std::string> pages(map->pages.begin(), map->pages.end());
  const auto hasWay = [&](const std::string& from, const std::string& to, bool gosub,
                          const std::string& how) {
    for (const MapWay& w : map->ways) {
      if (w.from == from && w.to == to && w.gosub == gosub && w.live &&
          w.how.find(how) != std::string::npos)
        return true;
    }
    return false;
  };
  const std::regex section(R"(^== (\S+)( \(background\))? ==$)");
  const std::regex hotWord(R"(\[([^\]]*)\]\(([^)]*)\))");
  std::istringstream lines(text.out);
  std::string line, page;
  int pagesSeen = 0, hotWordsSeen = 0;
  for (std::smatch m; std::getline(lines, line);) {
    if (std::regex_match(line, m, section)) {
      page = m[2].matched ? "" : m[1].str();
      if (!page.empty()) {
        ++pagesSeen;
        EXPECT_TRUE(pages.count(page)) << page << " is not on the map";
      }
      continue;
    }
    for (auto it = std::sregex_iterator(line.begin(), line.end(), hotWord);
         it != std::sregex_iterator(); ++it) {
      const std::string words = (*it)[1], target = (*it)[2];
      ASSERT_FALSE(page.empty()) << "a hot word on a background: " << words;
      ++hotWordsSeen;
      std::string to;
      bool gosub = false;
      if (target.rfind("go ", 0) == 0) {
        to = target.substr(3);
      } else if (target == "goFirst") {
        to = map->pages.front();
      } else if (target == "goNext") {
        const auto at = std::find(map->pages.begin(), map->pages.end(), page);
        to = at + 1 == map->pages.end() ? map->pages.front() : *(at + 1);
      } else if (target == "help") {
        to = "help";
        gosub = true;
      } else {
        continue;  // a handler's name: its ways are the scripts'
      }
      EXPECT_TRUE(hasWay(page, to, gosub, "\"" + words + "\""))
          << page << " -> " << to << " by the hot word " << words;
    }
  }
  EXPECT_EQ(pagesSeen, static_cast<int>(map->pages.size()));
  EXPECT_GT(hotWordsSeen, 0);
  // Ways only the scripts give: an object's click, an "@openPage" that waits
  // for Enter and then goes on.
  EXPECT_TRUE(hasWay("fine", "indice", false, "click indice"));
  EXPECT_TRUE(hasWay("attese", "tempo", false, "@openPage"));
  EXPECT_TRUE(map->unreached.empty()) << map->unreached.front();
}

}  // namespace
}  // namespace nuvrabook
