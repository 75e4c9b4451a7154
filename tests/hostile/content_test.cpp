// Hostile cards, scripts and pictures in a book that opens: each ends with
// the reader's message, and the reader goes on to the next page.

#include <gtest/gtest.h>

#include "hostile_run.h"
#include "testlib/pcx_header.h"

namespace hostile {
namespace {

using namespace hostile;

const std::string kRecordOnDue = "Ostile\r\ndue\r\n0\r\n";

struct Case {
  const char* what;
  std::string card;                    // uno.crd
  std::string actions;                 // play commands on page uno
  std::vector<std::string> checkSays;  // check's whole report
  std::vector<std::string> saysOnUno;  // play's output between "page uno" and "page due"
  DirContents extraMembers = {};       // base.ext -> bytes
};

void runCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BookMembers members;
    members.set("uno", ".crd", c.card);
    for (const auto& [name, bytes] : c.extraMembers)
      members.set(name.substr(0, name.find('.')), name.substr(name.find('.')), bytes);
    const Outcome o = readHostileBook(members.build(), c.actions + "key right\nkey alt+x\n");
    ASSERT_TRUE(o.check.exited) << "check was killed by signal " << -o.check.status;
    EXPECT_EQ(linesOf(o.check.out), withNoHelpPage(c.checkSays)) << o.check.err;
    ASSERT_TRUE(o.play.exited) << "play was killed by signal " << -o.play.status;
    // A reading whose scripts showed an error ends with status 1.
    const bool scriptError = std::any_of(c.saysOnUno.begin(), c.saysOnUno.end(), [](auto& l) {
      return l.find("Comando non riconosciuto") != std::string::npos ||
             l.find("Spazio insufficiente") != std::string::npos ||
             l.find("Memoria insufficiente") != std::string::npos;
    });
    EXPECT_EQ(o.play.status, scriptError ? 1 : 0) << o.play.err;
    std::vector<std::string> expected{"page uno"};
    expected.insert(expected.end(), c.saysOnUno.begin(), c.saysOnUno.end());
    expected.push_back("page due");
    EXPECT_EQ(linesOf(o.play.out), expected);
    EXPECT_EQ(filesWritten(o), std::vector<std::string>{"Ostile.ilr"});
    EXPECT_EQ(o.after.contains("Ostile.ilr") ? o.after.at("Ostile.ilr") : "", kRecordOnDue);
  }
}

// The rest of a line cut at 16383 characters begins a record of its own.
std::string invalidCard(int line, char first) {
  return "uno.crd:" + std::to_string(line) +
         ":16385: the card does not load: a record begins "
         "with '=' or '-', not '" +
         std::string(1, first) + "'";
}
const std::string kInvalidPage = "message: Pagina non valida:\\n\\n \"uno\"";
// A message box shows at most 1023 characters, its buffer less the NUL.
constexpr size_t kMessageText = 1023;
const std::string kNoStack = "message: Spazio insufficiente nello stack della CPU ";

std::string unknownCommand(const std::string& word) {
  return "message: Comando non riconosciuto:\\n\\n <" + word + ">";
}
std::string unhandled(int line, const std::string& word) {
  return "uno.crd:" + std::to_string(line) + ":2: " + word +
         ": nothing in the chain handles this command";
}

std::string repeat(const std::string& piece, size_t times) {
  std::string out;
  for (size_t i = 0; i < times; ++i)
    out += piece;
  return out;
}

// Record lines and blocks are cut at their capacity; the rest of the line is
// then read as a record of its own, which ends the load as invalid.
TEST(HostileContent, LongLinesAndBlocks) {
  runCases({
      {"a record line of 20000 characters",
       "=\r\n-R \"a" + repeat(" @0,0", 4000) + "\r\n",
       "",
       {"uno.crd:2:16385: @0,: one number where two are needed: the other keeps its old value; "
        "write @<x>,<y>",
        invalidCard(2, '0')},
       {kInvalidPage}},
      {"a script line of 20000 characters, its object clicked",
       "=\r\n-R \"a @0,0 D100,40\r\n:showMsg " + std::string(20000, 'x') + "\r\n",
       "click 50 90\n",
       {invalidCard(3, 'x')},
       {kInvalidPage, "message: " + std::string(kMessageText, 'x')}},
      {"a text block of 40000 characters",
       "=\r\n-R \"a @0,0 D100,40\r\n" + repeat("\"" + std::string(99, 't') + "\r\n", 400),
       "",
       {"uno.crd:2:2: the text takes 164 lines and the object shows 2: make it taller (D) or "
        "the text shorter",
        "uno.crd:166:85: the card does not load: a record begins with '=' or '-', not 't'"},
       {kInvalidPage}},
  });
}

TEST(HostileContent, RunawayScripts) {
  runCases({
      {"a handler that calls itself",
       "=\r\n::@openPage\r\n:ricorsa\r\n::ricorsa\r\n:ricorsa\r\n",
       "",
       {},
       {kNoStack}},
      {"send between two objects without end",
       "=\r\n-R \"a @0,0 D100,40\r\n:send b ping\r\n::ping\r\n:send b ping\r\n"
       "-R \"b @200,0 D100,40\r\n::ping\r\n:send a ping\r\n",
       "click 50 90\n",
       {},
       {kNoStack}},
      {"a timer that re-arms itself every tick",
       "=\r\n::@openPage\r\n:timer 1 tic\r\n::tic\r\n:timer 1 tic\r\n",
       "wait 300\n",
       {},
       {}},
  });
}

// Input that comes while a handler keeps the reader busy is taken once it is
// done: a second click then arrives with its press and its release at once,
// and must still end as a release, not as a button held for good.
TEST(HostileContent, ClicksWhileTheReaderIsBusy) {
  runCases({
      {"a double click on an object whose click sounds for 600 ms",
       "=\r\n-R \"a @0,0 D100,40\r\n:sound 10 300\r\n:sound 10 300\r\n",
       "dblclick 50 70\n",
       {},
       {}},
  });
}

// The waits keep 255 characters of their texts and "run" 512 bytes of its
// arguments: what does not fit is left out, whole arguments at a time.
TEST(HostileContent, LongArgumentsAreCut) {
  const std::string a120(120, 'a');
  runCases({
      {"run with 610 bytes of arguments",
       "=\r\n-R \"a @0,0 D100,40\r\n:run prog " + repeat(a120 + " ", 5) + "\r\n",
       "click 50 90\n",
       {},
       {"run prog" + repeat(" " + a120, 4), "message: Impossibile eseguire:\\n\\n \"prog\""}},
      {"onKey with a message of 300 characters",
       "=\r\n::@openPage\r\n:onKey #s " + std::string(300, 'm') + "\r\n",
       "key s\n",
       {unhandled(3, std::string(300, 'm'))},
       {unknownCommand(std::string(255, 'm'))}},
      {"fwd with a message of 300 characters",
       "=\r\n::@openPage\r\n:fwd " + std::string(300, 'f') + "\r\n",
       "key enter\n",
       {unhandled(3, std::string(300, 'f'))},
       {unknownCommand(std::string(255, 'f'))}},
      {"inString with an answer of 300 characters, answered with Shift+Enter",
       "=\r\n::@openPage\r\n:inString a " + std::string(300, 'r') +
           " fatto\r\n-R \"a @0,0 D100,40\r\n\"x\r\n",
       "type rrr\nkey shift+enter\n",
       {unhandled(3, "fatto")},
       {unknownCommand("fatto")}},
      {"showMsg of six arguments of 250 characters, cut to the message box's buffer",
       "=\r\n::@openPage\r\n:showMsg " + repeat(std::string(250, 's') + " ", 6) + "\r\n",
       "",
       {},
       {"message: " + (std::string(250, 's') + repeat("\\n" + std::string(250, 's'), 5))
                          .substr(0, kMessageText + 4)}},
  });
}

// A 16-colour PCX header with the given corners and bytes a plane line.
std::string pcxHeader(uint16_t xmin, uint16_t ymin, uint16_t xmax, uint16_t ymax,
                      uint16_t bytesPerLine) {
  return testlib::pcxHeader(testlib::PcxWindow{xmin, ymin, xmax, ymax}, bytesPerLine);
}

TEST(HostilePictures, ImpossibleDimensions) {
  // A picture that does not decode leaves the object without one, silently.
  const std::string card = "=\r\n-P \"foto 'foto\r\n";
  const std::string kNoDecode = "uno.crd:2:10: picture foto.pcx does not decode";
  runCases({
      {"a width of 0", card, "", {kNoDecode}, {}, {{"foto.pcx", pcxHeader(5, 0, 3, 9, 2)}}},
      {"65535 x 65535",
       card,
       "",
       {kNoDecode},
       {},
       {{"foto.pcx", pcxHeader(0, 0, 65534, 65534, 32768)}}},
      {"Xmax below Xmin", card, "", {kNoDecode}, {}, {{"foto.pcx", pcxHeader(100, 0, 10, 9, 2)}}},
      {"a header cut short",
       card,
       "",
       {kNoDecode},
       {},
       {{"foto.pcx", pcxHeader(0, 0, 9, 9, 2).substr(0, 60)}}},
  });
}

}  // namespace
}  // namespace hostile
