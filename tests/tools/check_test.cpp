/*
 * Packs small books held in memory into a temporary directory, runs the check command on them and
 * compares its report and exit status with what is expected. One shared book must give no report
 * at all; faults are edited into copies of it, so that a report can be put down to the edit alone.
 * Other tests build broken books from scratch, to see many reports in their order and the refusals
 * of a whole book. Expected positions count lines and columns in the member texts, so a change to
 * the shared book moves them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "support/book_writer.h"
#include "testlib/book_dir.h"
#include "testlib/pcx_header.h"
#include "tools/nuvrabook_commands.h"
#include "tools/tool_run.h"

namespace nuvrabook {
namespace {

// Two little-endian words, 1 and then the reader version needed, 0x0202, which the reports print
// as 2.2. The bytes are listed singly because a string literal read as a C string would end at the
// zero.
const std::string kVersion{1, 0, 2, 2};

// A 2 x 1 picture, 16 colours in four planes, run-length encoded.
std::string smallPcx() {
  // Two pixels need only one byte in a plane, but PCX rows take an even number of bytes, so each
  // of the four planes gives two. A zero byte has its top two bits clear and so stands for itself
  // in the run-length code: eight bytes follow the header.
  const std::string h = testlib::pcxHeaderOfSize(2, 1, 2);
  std::string rows;
  for (int plane = 0; plane < 4; ++plane)
    rows += std::string(2, '\0');
  return h + rows;
}

// A book check has nothing to say about, member by member ("base.ext").
using Members = std::map<std::string, std::string>;
// The members lean on each other, and an edit to one can bring reports from another. The script of
// sfondo shows bottone, so both pages on that background have an object of that name; due sends
// messages to avanti, which only sfondo has; uno's timer sends tic, which uno handles itself; and
// the help page keeps F1 and the help button from being reported.
Members cleanBook() {
  return {
      {"prova.ver", kVersion},
      {"prova.pgx", "uno sfondo\r\ndue sfondo\r\nhelp\r\n"},
      {"prova.glb", "\"Prova\r\n::saluta\r\n:showMsg ciao\r\n"},
      {"sfondo.crd", "=\r\n-R \"avanti @500,300 D60,30\r\n:goNext\r\n:show bottone\r\n"},
      {"uno.crd",
       "=\r\n::@openPage\r\n:saluta\r\n:timer 100 tic\r\n::tic\r\n:hide bottone\r\n"
       "-R \"bottone @10,10 D200,80\r\n\"vai \\:go due\\avanti\\.\\ e \\:\\Saluta\\.\\\r\n"
       "::_saluta\r\n:saluta\r\n:pass @click\r\n-P \"foto @300,10 'foto\r\n"},
      {"due.crd",
       "=\r\n-R \"bottone\r\n:send avanti goNext\r\n:send avanti @click\r\n:gosub uno\r\n"},
      {"help.crd", "=GPN\r\n-R \"testo\r\n\"Aiuto\r\n"},
      {"foto.pcx", smallPcx()},
  };
}

// Each copy gets its own line end. Put in place of a line's text, the last copy is therefore
// followed by the line end that was already there, which leaves a blank line after the twelve.
std::string repeatLine(const std::string& line, int times) {
  std::string out;
  for (int i = 0; i < times; ++i)
    out += line + "\r\n";
  return out;
}

struct Checked {
  int status = -1;
  std::string out;
};

// The file name is separate from the member names, so a test can make the two disagree. Each
// member name is split at its first dot, and the extension keeps that dot. The book's path goes in
// front of the options, and anything on the error stream fails the test, whatever the report says.
Checked check(const Members& members, const std::string& file = "prova.nvb",
              std::vector<std::string> options = {}) {
  testlib::BookDir dir;
  nuvra::BookWriter w;
  for (const auto& [name, bytes] : members) {
    const size_t dot = name.find('.');
    EXPECT_TRUE(w.addMember(name.substr(0, dot), name.substr(dot), bytes)) << name;
  }
  dir.writeBook(file, w);
  options.insert(options.begin(), dir.path() + "/" + file);
  const auto r = runCommand(nuvrabook::checkCommand, options);
  EXPECT_EQ(r.err, "");
  return {r.status, r.out};
}

// The member with its first `from` replaced by `to`.
std::function<void(Members&)> edit(std::string member, std::string from, std::string to) {
  // Captures copies, since the returned function runs after the arguments of this call are gone.
  return [=](Members& m) {
    // A mistyped member name creates an empty member here; the search then finds nothing and the
    // assertion reports it, instead of a fault that was never made. The assertion leaves only this
    // function, not the test that called it.
    std::string& text = m[member];
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << " in " << member;
    text.replace(at, from.size(), to);
  };
}

// The ground the fault table stands on: a line reported here would turn up in the table's results
// as well.
TEST(Check, ACleanBookSaysNothing) {
  const Checked c = check(cleanBook());
  EXPECT_EQ(c.out, "");
  EXPECT_EQ(c.status, 0);
}

// One fault each, made in the clean book; each gives exactly its line, and
// errors exit with 1, warnings with 0 (1 with --strict).
TEST(Check, EachFaultGivesItsLine) {
  // An empty text in says means that the change must not be reported at all.
  struct Case {
    const char* what;
    std::function<void(Members&)> damage;
    std::string says;
  };
  // A 2 x 1 picture of 1 plane of 8 bits.
  std::string bytePixels = testlib::pcxHeaderOfSize(2, 1, 2);
  // In a PCX header byte 3 holds the bits per pixel and byte 65 the number of planes. With one
  // byte a pixel, the two bytes added below are the whole row.
  bytePixels[3] = 8;
  bytePixels[65] = 1;
  bytePixels += std::string(2, '\0');
  std::string otherColours = smallPcx();
  // Bytes 16 to 63 of a PCX header are the palette, sixteen colours of three bytes each; here all
  // of them become the same grey.
  for (int i = 16; i < 64; ++i)
    otherColours[i] = '\x80';
  const Case cases[] = {
      {"a size with one number", edit("uno.crd", "D200,80", "D180"),
       "uno.crd:7:24: D180: one number where two are needed: the other keeps its old value; "
       "write D<width>,<height>"},
      {"a colour letter outside A-P", edit("uno.crd", "D200,80", "D200,80 AZ"),
       "uno.crd:7:29: AZ: Z is no colour letter: the colour stays as it was; use A to P, or T "
       "for transparent"},
      {"an unknown token", edit("uno.crd", "D200,80", "D200,80 Q7"),
       "uno.crd:7:28: warning: Q7: no property begins with Q: the reader ignores it"},
      {"an unknown greyed letter", edit("help.crd", "=GPN", "=GPNX"),
       "help.crd:1:5: warning: GPNX: X names no button: the greyed letters are I, P, N, B, R and "
       "H"},
      {"an alignment the text vanishes with", edit("uno.crd", "D200,80", "D200,80 J5"),
       "uno.crd:7:29: J5: the reader does not draw a text aligned so; write J0 (left), J1 "
       "(centred) or J2 (right)"},
      {"a timer without its time", edit("uno.crd", ":timer 100 tic", ":timer tic"),
       "uno.crd:4:2: timer tic: tic is not a number: the reader takes it as 0"},
      {"a timer without its message", edit("uno.crd", ":timer 100 tic", ":timer 100"),
       "uno.crd:4:2: timer 100: timer needs a message after the time: it does nothing"},
      {"a time beyond 16 bits", edit("uno.crd", ":timer 100 tic", ":timer 40000 tic"),
       "uno.crd:4:2: warning: timer 40000 tic: 40000 is beyond 16 bits: the reader takes -25536 "
       "(numbers go from -32768 to 32767), so the time counts as 0 and removes the timers"},
      {"go without its page", edit("due.crd", ":gosub uno", ":go"),
       "due.crd:5:2: go: nothing in the chain handles this command without its page"},
      {"a misspelled event handler", edit("uno.crd", "::@openPage", "::@opnPage"),
       "uno.crd:2:2: warning: handler @opnPage never runs: the reader sends no such event and "
       "nothing sends it (did you mean @openPage?)"},
      {"a misspelled command", edit("prova.glb", ":showMsg", ":shwMsg"),
       "prova.glb:3:2: shwMsg: nothing in the chain handles this command (did you mean showMsg?)"},
      {"an unclosed hot word", edit("uno.crd", "\\Saluta\\.\\", "\\Saluta"),
       "uno.crd:8:27: marked words that never end: the rest of the text is marked; end them "
       "with \\.\\"},
      {"words inside a ; tag", edit("help.crd", "\"Aiuto", "\"\\;Aiuto\\.\\"),
       "help.crd:3:2: the words Aiuto are inside the tag \\;...\\ and do not show: write "
       "\\;\\Aiuto\\.\\"},
      {"two objects of one name",
       edit("due.crd", ":gosub uno\r\n", ":gosub uno\r\n-R \"bottone\r\n"),
       "due.crd:6:2: warning: a second object named bottone on this card: scripts reach only the "
       "first"},
      {"a page twice in the index", edit("prova.pgx", "help\r\n", "help\r\nuno\r\n"),
       "prova.pgx:4:1: page uno is in the index twice: the reader finds either one; rename one of "
       "them"},
      {"pages that differ in case only", edit("prova.pgx", "help\r\n", "help\r\nUno\r\n"),
       "prova.pgx:4:1: warning: pages uno and Uno share the card file uno.crd (member names "
       "ignore case): rename one of them"},
      {"an object off its card", edit("uno.crd", "@10,10", "@700,10"),
       "uno.crd:7:2: object bottone lies outside its card (at 700,10, 200 x 80; the card is 610 x "
       "350): it never shows; move it with @<x>,<y>"},
      {"an object cut by its card's edge", edit("uno.crd", "@10,10", "@500,10"),
       "uno.crd:7:2: warning: object bottone reaches past its card's edge (at 500,10, 200 x 80; "
       "the card is 610 x 350): it is cut"},
      {"more text than the box shows", edit("help.crd", "\"Aiuto", repeatLine("\"riga", 12)),
       "help.crd:2:2: the text takes 12 lines and the object shows 6: make it taller (D) or the "
       "text shorter"},
      {"a character the font lacks", edit("help.crd", "Aiuto", "Aiuto \x91"),
       "help.crd:3:8: the font F0 (sys vga 14) has no character \xc3\xa6 (code 145): it leaves a "
       "gap of 255 pixels; use another character or font"},
      {"a picture of bytes", [&](Members& m) { m["foto.pcx"] = bytePixels; },
       "uno.crd:12:18: picture foto.pcx is not a 16-colour picture of 4 planes of 1 bit: the "
       "reader shows it as stripes; save it as a 16-colour PCX"},
      {"a picture of other colours", [&](Members& m) { m["foto.pcx"] = otherColours; },
       "uno.crd:12:18: warning: picture foto.pcx has colours other than the reader's 16: it shows "
       "in the reader's colours"},
      {"a picture not in the book", [](Members& m) { m.erase("foto.pcx"); },
       "uno.crd:12:18: picture foto.pcx is not in the book"},
      {"a member never read", [](Members& m) { m["note.txt"] = "da fare"; },
       "note.txt:0:0: warning: the reader never reads this member: leave it out of the book"},
      {"no help page",
       [](Members& m) {
         // The index line and the card go together, so that the book is left without the page and
         // without a stray card file. One line is expected for the whole book, naming uno, though
         // due does not grey its help button either.
         edit("prova.pgx", "help\r\n", "")(m);
         m.erase("help.crd");
       },
       "prova.pgx:1:1: warning: the index has no page help, so F1 and the help button on page uno "
       "say \"Pagina non trovata\": add a page help or grey the button with GR on the card"},
      {"no help page, F1 answered by the book script",
       [](Members& m) {
         // The same removal as in the case before, but the book script now has a handler for help.
         // It stands in the chain above the cards, so the message is answered and the warning must
         // not come.
         edit("prova.pgx", "help\r\n", "")(m);
         m.erase("help.crd");
         edit("prova.glb", "::saluta", "::help\r\n:showMsg aiuto\r\n::saluta")(m);
       },
       ""},
      {"a text line after the script lines",
       edit("due.crd", ":gosub uno\r\n", ":gosub uno\r\n\"testo\r\n"),
       "due.crd:6:1: the card does not load: a text line after the record's script lines: put the "
       "'\"' lines before the ':' lines"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh book for each case, or the faults would add up and the comparison of the whole
    // report would fail.
    Members book = cleanBook();
    c.damage(book);
    const Checked plain = check(book);
    EXPECT_EQ(plain.out, c.says.empty() ? "" : c.says + "\n");
    // The expected text itself tells the severity, so a case needs no field for it. An error exits
    // with 1 without any option, which is why only the warnings are run again with --strict.
    const bool warning = c.says.find(": warning: ") != std::string::npos;
    EXPECT_EQ(plain.status, c.says.empty() || warning ? 0 : 1);
    if (warning) {
      EXPECT_EQ(check(book, "prova.nvb", {"--strict"}).status, 1);
    }
  }
}

// The arrows greyed on a page that only they lead to.
TEST(Check, APageOnlyTheGreyedArrowsLeadTo) {
  Members book = cleanBook();
  // Neither due nor tre has a background here. The old card of due sent messages to avanti on
  // sfondo and would now be reported for it, so it is replaced by one that greys both arrows.
  book["prova.pgx"] = "uno sfondo\r\ndue\r\ntre\r\nhelp\r\n";
  book["due.crd"] = "=GNP\r\n-R \"bottone\r\n\"Fine\r\n";
  book["tre.crd"] = "=\r\n";
  // The hot word led to due; now only uno's next arrow does. That due is not reported shows that
  // arrows left active count as a way to a page, while tre lies between two pages with greyed
  // ones.
  edit("uno.crd", "\\:go due\\", "\\:go help\\")(book);
  const Checked c = check(book);
  EXPECT_EQ(c.out,
            "prova.pgx:3:1: warning: nothing leads to page tre: the arrows there are greyed and no "
            "go, gosub or hot word names it\n")
      << "uno's arrows lead to due and help; due's and help's greyed ones lead nowhere";
}

TEST(Check, ABookNamedOtherwiseThanItsMembersSaysHowToNameIt) {
  // Only the file is renamed; the members are still called prova. The name looked for is the
  // file's first eight characters, "kitchen-", and the mismatch is the one line reported.
  const Checked c = check(cleanBook(), "kitchen-garden.nvb");
  EXPECT_EQ(c.out,
            "kitchen-garden.nvb:0:0: the reader looks for members named kitchen-.*: name the book "
            "prova.nvb or rename its members\n");
  EXPECT_EQ(c.status, 1);
}

TEST(Check, ReportsEachProblemWithItsMemberLineAndColumn) {
  testlib::BookDir dir;
  nuvra::BookWriter w;
  w.addMember("prova", ".ver", kVersion);
  // The page nessuno is in the index but has no card, which is only a warning, and the gosub to it
  // on uno is not reported, since the index does have the page. The go to altrove, which the index
  // lacks, is an error.
  w.addMember("prova", ".pgx", "uno sfondo\r\nnessuno\r\nlunghissimo\r\nrotta\r\nhelp\r\n");
  w.addMember("prova", ".glb", ":saltella\r\n");
  w.addMember("sfondo", ".crd", "=\r\n:show manca\r\n");
  w.addMember("uno", ".crd",
              "=\r\n::@openPage\r\n:go altrove\r\n:gosub nessuno\r\n:onKey #s scappa\r\n"
              "-R \"nomelunghissimo\r\n\"\\:vola\\qui\\.\\\r\n:hide fantasma\r\n"
              "-P \"foto 'foto\r\n-P \"rotta 'rotta\r\n");
  w.addMember("rotta", ".crd", "=\r\n-R \"a\r\n-X\r\n-R \"b\r\n");
  w.addMember("lunghiss", ".crd", "=\r\n");
  w.addMember("help", ".crd", "=\r\n");
  // Present but not a picture, against foto.pcx, which is missing: the two get different reports.
  w.addMember("rotta", ".pcx", "no");
  dir.writeBook("prova.nvb", w);
  const auto r = runCommand(nuvrabook::checkCommand, {dir.path() + "/prova.nvb"});
  EXPECT_EQ(r.status, 1);
  // The order is part of what is tested: the book script, the index, then the cards as the index
  // leads to them, with the background sfondo after uno, the page that uses it. Messages handed
  // over for later count too: scappa is only an argument of onKey and is still looked up in the
  // chain.
  EXPECT_EQ(r.out,
            "prova.glb:1:2: saltella: nothing in the chain handles this command\n"
            "prova.pgx:2:1: warning: page nessuno has no card file (it shows empty)\n"
            "prova.pgx:3:1: page name lunghissimo is longer than 8 characters (only lunghiss "
            "counts)\n"
            "uno.crd:3:2: go altrove: no such page in the page index\n"
            "uno.crd:5:2: scappa: nothing in the chain handles this command\n"
            "uno.crd:6:4: object name nomelunghissimo is longer than 8 characters (only nomelung "
            "counts)\n"
            "uno.crd:7:2: the hot word's message vola: nothing in the chain handles this command\n"
            "uno.crd:8:2: hide fantasma: no such object on the page or its background\n"
            "uno.crd:9:10: picture foto.pcx is not in the book\n"
            "uno.crd:10:11: picture rotta.pcx does not decode\n"
            "sfondo.crd:2:2: show manca: no such object on the page or its background\n"
            "rotta.crd:3:2: the card does not load: unknown object type X: write -R, -O or -P\n");
}

TEST(Check, ABookTheReaderRefusesSaysWhy) {
  struct Case {
    const char* what;
    std::string version;
    const char* index;
    const char* expected;
  };
  // An empty version or a null index leaves that member out, while the last case does pack an
  // index, one of blank lines only. The third byte is the low half of the version needed, so {1,
  // 0, 3, 2} asks for 2.3.
  const Case cases[] = {
      {"no version", "", "uno\r\n", "prova.ver:0:0: the version member is missing"},
      {"too new", std::string{1, 0, 3, 2}, "uno\r\n",
       "prova.ver:0:0: the book needs reader version 2.3, newer than 2.2"},
      {"no index", kVersion, nullptr, "prova.pgx:0:0: the page index is missing"},
      {"empty index", kVersion, " \r\n\r\n", "prova.pgx:0:0: the page index has no pages"},
  };
  for (const Case& c : cases) {
    testlib::BookDir dir;
    nuvra::BookWriter w;
    if (!c.version.empty()) w.addMember("prova", ".ver", c.version);
    if (c.index != nullptr) w.addMember("prova", ".pgx", c.index);
    w.addMember("uno", ".crd", "=\r\n");
    dir.writeBook("prova.nvb", w);
    const auto r = runCommand(nuvrabook::checkCommand, {dir.path() + "/prova.nvb"});
    EXPECT_EQ(r.status, 1) << c.what;
    // Only the beginning of the report is compared; further lines may follow it.
    EXPECT_EQ(r.out.rfind(c.expected, 0), 0u) << c.what << ": " << r.out;
  }
  // A file that is no archive at all is refused earlier, and here the report must be that single
  // line.
  testlib::BookDir dir;
  dir.writeFile("prova.nvb", "not a book");
  const auto r = runCommand(nuvrabook::checkCommand, {dir.path() + "/prova.nvb"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "prova.nvb:0:0: not a Nuvra book (no directory magic)\n");
}

}  // namespace
}  // namespace nuvrabook
