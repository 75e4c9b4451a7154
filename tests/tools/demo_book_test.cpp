// The demo book as the build packed it: every card loads clean through the
// reader's own loaders, every picture decodes, and every message its scripts
// and hot words send reaches a handler or a command that can carry it out.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "content/card.h"
#include "content/card_file.h"
#include "content/content_state.h"
#include "content/hyper_text.h"
#include "content/page_area_fixture.h"
#include "content/picture_object.h"
#include "script/command_tokens.h"
#include "script/script_object.h"
#include "support/book_archive.h"
#include "support/line_reader.h"
#include "support/page_index.h"
#include "testlib/memory_stream.h"
#include "tool_run.h"
#include "tools/nuvrabook_commands.h"

namespace nuvrabook {
namespace {

// The path of the packed book, set by the build as a macro.
constexpr std::string_view kDemoBook = NUVRA_DEMO_BOOK;
// Both the archive and the members .ver, .pgx and .glb are opened by this base name.
constexpr const char* kBookName = "demo";

// The built-in vocabulary of the book language.
const std::set<std::string, std::less<>> kCommands = {
    "@dblClick",  "go",    "gosub",     "return",     "goBack",   "goFirst",   "goPrev",
    "goNext",     "help",  "reqBack",   "goUp",       "goDown",   "showMsg",   "run",
    "delay",      "sound", "@openPage", "@closePage", "@openBkg", "@closeBkg", "@canResume",
    "resumeLast", "show",  "hide",      "move",       "onKey",    "inString",  "@onKeyErr",
    "@inStrErr",  "fwd",   "timer",     "blink",      "send",     "pass",      "quit"};
// Commands whose first argument names an object on the page or its background.
const std::set<std::string, std::less<>> kObjectCommands = {"show",  "hide",     "move",
                                                            "blink", "inString", "send"};

// Loads the cards through the reader's own code and follows each message by hand instead of
// running it. The check functions go from card to object to script line and hot word, and end in
// checkMessage, which adds a line to problems rather than failing, so that one run lists all that
// is wrong. They rely on the index, the book script and both cards having been loaded by the test.
class DemoBookTest : public testlib::PageAreaFixture {
 protected:
  void SetUp() override {
    PageAreaFixture::SetUp();
    const std::string book = readFile(std::string(kDemoBook));
    ASSERT_FALSE(book.empty()) << "the build did not pack " << kDemoBook;
    // The archive is opened by name and not by path, so the packed file is first written under the
    // name the reader expects, demo.nvb.
    dir.writeFile(std::string(kBookName) + ".nvb", book);
    ASSERT_EQ(nuvra::openArchive(archive, kBookName), nuvra::OpenArchiveResult::Opened);
    nuvra::contentState.currentBookArchive = &archive;
    // Joins the background to the book script, so that a search going up from a page or its
    // background ends at the global handlers.
    background->ScriptObject::parent = &bookScript;
  }
  void TearDown() override {
    // The cards go while the archive is still open, and the global pointer is cleared before the
    // archive closes, so contentState never refers to a closed one.
    nuvra::clearCard(*page);
    nuvra::clearCard(*background);
    nuvra::contentState.currentBookArchive = nullptr;
    nuvra::closeArchive(archive);
    PageAreaFixture::TearDown();
  }

  // A missing member and an empty one both give an empty string; callers that need the member
  // assert on its size.
  std::string member(const char* extension) {
    nuvra::BookMember m;
    pc::Stream* stream = nuvra::openMember(m, archive, kBookName, extension);
    if (stream == nullptr) return {};
    std::string bytes;
    for (int c = stream->getc(); c != pc::Stream::kEof; c = stream->getc())
      bytes.push_back(static_cast<char>(c));
    nuvra::closeMember(m);
    return bytes;
  }

  bool isObject(std::string_view name) const {
    const std::string n(name);
    return nuvra::findByName(*page, n.c_str()) != nullptr ||
           nuvra::findByName(*background, n.c_str()) != nullptr;
  }

  // Whether a script on the way up from `from` has a handler for the word.
  static bool handled(const nuvra::ScriptObject* from, const char* word) {
    // Starts at the sender itself, so an object's own handler counts, and ends where a script has
    // no parent.
    for (const nuvra::ScriptObject* s = from; s != nullptr; s = s->parent)
      if (nuvra::findHandler(*s, word) != nullptr) return true;
    return false;
  }

  // Records what is wrong with one message sent to `from`.
  void checkMessage(const std::string& message, const nuvra::ScriptObject* from,
                    const std::string& where) {
    // The tokens are copied into strings and released at once, so the returns and the recursion
    // below have nothing to free.
    nuvra::CommandTokens* tokens = nuvra::tokenize(message.c_str());
    ASSERT_NE(tokens, nullptr);
    std::vector<std::string> t;
    for (char* token : tokens->token) {
      if (token == nullptr) break;
      t.emplace_back(token);
    }
    nuvra::freeTokens(tokens);
    // An empty message asks for nothing and is no problem.
    if (t.empty()) return;
    // A missing argument reads as an empty string, so a command given without one goes through the
    // same lookups as one with a wrong name.
    auto arg = [&](size_t i) { return i < t.size() ? t[i] : std::string(); };
    // A handler comes before the built-in command of the same name. The arguments are then the
    // handler's business and are not checked.
    if (handled(from, t[0].c_str())) return;
    if (!kCommands.contains(t[0])) {
      problems.push_back(where + ": \"" + message + "\" is neither a handler nor a command");
      return;
    }
    if ((t[0] == "go" || t[0] == "gosub") && index.find(arg(1)) == nuvra::PageIndex::kNoPage)
      problems.push_back(where + ": " + t[0] + " to a page the index lacks: " + arg(1));
    if (t[0] == "help" && index.find("help") == nuvra::PageIndex::kNoPage)
      problems.push_back(where + ": help without a help page");
    if (kObjectCommands.contains(t[0]) && !isObject(arg(1)))
      problems.push_back(where + ": " + t[0] + " names no object of the page: " + arg(1));
    // Messages that a wait or a timer sends later, to the same script holder.
    const std::string later = t[0] == "timer" || t[0] == "onKey" ? arg(2)
                              : t[0] == "inString"               ? arg(3)
                              : t[0] == "fwd" && arg(1) != "0"   ? arg(1)
                                                                 : std::string();
    // The inner message is checked as if sent now: "timer 100 tic" gives tic, which needs a
    // handler or command in the same chain. The label grows by the command's name, so a report
    // shows how the message came about.
    if (!later.empty()) checkMessage(later, from, where + " (" + t[0] + ")");
  }

  void checkScript(const nuvra::ScriptObject& script, const std::string& where) {
    for (const char* line = script.text; line != nullptr && *line != '\0';
         line = nuvra::nextLine(line)) {
      const char* start = nuvra::skipBlanks(line);
      // The stored lines have lost their first ':' marker, so a line still beginning with ':' is a
      // handler's heading ("::tic" in the file) and sends nothing. Only the very first column
      // counts for this, while the other tests look past leading blanks.
      if (*line == ':' || *start == '\'' || *start == '\n' || *start == '\0') continue;
      const std::string text(start, std::string_view(start).find('\n'));
      checkMessage(text, &script, where);
    }
  }

  void checkObject(nuvra::PageObject& object, const std::string& where) {
    checkScript(object, where);
    // Hot words are numbered from 1, so the count itself is the last valid number.
    for (int16_t n = 1; n <= nuvra::hotWordCount(object.text); ++n) {
      char target[128] = {};
      nuvra::hotWordTarget(object.text, n, target, sizeof target);
      // The object is the sender, so its own handlers are tried before those of the card and the
      // book.
      checkMessage(target, &object, where + " hot word " + std::to_string(n));
    }
    // A card can be loaded and still hold a picture object without its image, so this is looked at
    // apart from the loader's answer.
    if (auto* picture = dynamic_cast<nuvra::PictureObject*>(&object)) {
      if (picture->image == nullptr) problems.push_back(where + ": the picture did not load");
    }
  }

  void checkCard(nuvra::Card& card, const std::string& name) {
    checkScript(card, name + ".crd");
    for (nuvra::PageObject* object : objectsOf(card))
      checkObject(*object, name + ".crd object \"" + object->name.c_str() + "\"");
  }

  nuvra::BookArchive archive;
  nuvra::PageIndex index{nuvra::PageIndex::kReaderCapacity};
  nuvra::ScriptObject bookScript;
  std::vector<std::string> problems;
};

TEST_F(DemoBookTest, OpensAsTheReaderOpensIt) {
  const std::string version = member(".ver");
  ASSERT_EQ(version.size(), 4u);
  // The second word, low byte first. The casts matter where char is signed: a byte of 0x80 or more
  // would turn negative and spoil the sum.
  EXPECT_LE(static_cast<uint8_t>(version[3]) << 8 | static_cast<uint8_t>(version[2]), 0x0202);

  const std::string global = member(".glb");
  ASSERT_FALSE(global.empty());
  EXPECT_EQ(global[0], '"') << "the global file opens with the title line";
  // Also fails when there is no line end at all, since npos is far above 128. The limit is the one
  // the next test passes to readLine for the title.
  EXPECT_LT(global.find('\n'), 128u) << "the title fits the title line";

  ASSERT_EQ(index.load(archive, kBookName), 1);
  EXPECT_GE(index.count(), 2);
  EXPECT_NE(index.find("help"), nuvra::PageIndex::kNoPage) << "F1 opens the page named help";
}

TEST_F(DemoBookTest, EveryCardLoadsCleanAndEveryMessageArrives) {
  ASSERT_EQ(index.load(archive, kBookName), 1);
  const std::string global = member(".glb");
  testlib::MemoryStream globalStream(global);
  std::vector<char> buffer(16385);
  // Reads the title only to move the stream past it; the marked lines then overwrite the buffer.
  // The script has to be in place before the cards are checked, or messages meant for its handlers
  // would be reported.
  nuvra::readLine(buffer.data(), 128, globalStream);
  nuvra::readMarkedLines(globalStream, ':', buffer.data(), 16384);
  bookScript.setText(buffer.data(), 1);
  checkScript(bookScript, "demo.glb");

  std::set<std::string> backgrounds;
  for (uint16_t i = 0; i < index.count(); ++i) {
    const std::string name(index.entry(i).pageName.view());
    const std::string bkg(index.entry(i).backgroundName.view());
    // Both cards are emptied for each page; otherwise a page without a background would still find
    // the objects of the one before.
    nuvra::clearCard(*page);
    nuvra::clearCard(*background);
    if (!bkg.empty()) {
      backgrounds.insert(bkg);
      EXPECT_EQ(nuvra::loadCard(*background, bkg.c_str(), archive), 1)
          << bkg << ".crd of page " << name;
    }
    // Page and background are both loaded before either is checked, because the scripts of one may
    // name objects of the other.
    EXPECT_EQ(nuvra::loadCard(*page, name.c_str(), archive), 1) << name << ".crd";
    checkCard(*page, name);
    // A shared background is checked again under each page that uses it: an object its script
    // names may be on one page and missing from another.
    if (!bkg.empty()) checkCard(*background, bkg + " (under " + name + ")");
  }
  // Guards against an index that names fewer backgrounds than the demo has, which would leave
  // cards unchecked without any failure.
  EXPECT_EQ(backgrounds.size(), 2u);
  for (const std::string& p : problems)
    ADD_FAILURE() << p;
}

// The book tool finds nothing to say of it, not even a warning.
TEST(DemoBook, CheckFindsNothing) {
  // With --strict a warning alone would make the exit status 1, so 0 stands for no warnings as
  // well as no errors.
  const auto r = runCommand(nuvrabook::checkCommand, {std::string(kDemoBook), "--strict"});
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.status, 0);
}

}  // namespace
}  // namespace nuvrabook
