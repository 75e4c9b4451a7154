/*
 * Loads card files, the text form of a page or background card, and checks the card and objects
 * they become. A test hands file text to the fixture's load, or writes a file or book and calls
 * loadCard itself, then looks at the result, the card's own fields and the objects made. Several
 * loads into the same card follow one another within a test, so what a load leaves behind is
 * checked too: it must replace the objects and properties of the one before and give the shared
 * Globuf back.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "content/card.h"
#include "content/card_file.h"
#include "content/card_focus.h"
#include "content/page_area_fixture.h"
#include "content/page_object.h"
#include "content/rect_object.h"
#include "graphics/driver_state.h"
#include "graphics/font.h"
#include "support/book_writer.h"
#include "support/globuf.h"
#include "testlib/message_log.h"

namespace nuvra {
namespace {

using CardFileTest = testlib::PageAreaFixture;

bool sameCode(const ColorCode& a, ColorCode b) {
  return a.color == b.color && a.backColor == b.backColor && a.pattern == b.pattern;
}
// A plain colour has no back colour and pattern 0. The number is the place of the colour letter
// counted from A as 0, so solid(3) is what BD gives a border.
ColorCode solid(uint8_t color) {
  return ColorCode{color, Transparent, 0};
}

// A bad record stops the load but keeps the objects made before it: with '#' behind -R and -O
// there are two, and the -R after it is not made.
TEST_F(CardFileTest, RecordsDecideWhetherTheLoadIsValid) {
  using pc::FaultCode;
  struct Case {
    const char* what;
    std::string file;
    size_t objects;  // those made before the load stopped
    FaultCode fault = FaultCode::None;
    uint32_t at = 0;  // where in the file the load stopped
  };
  const Case cases[] = {
      {"an empty file", "", 0},
      {"blank lines only: the end of the file stands where a record should", "\r\n  \r\n\t\r\n", 0,
       FaultCode::CardNoRecord, 9},
      {"blank lines after the last record", "-R\r\n\r\n\r\n", 1},
      {"a '#' record after two objects", "-R\r\n-O\r\n# note\r\n-R\r\n", 2,
       FaultCode::CardUnknownRecord, 8},
      {"an unknown type letter", "-R\r\n-X@1,1\r\n", 1, FaultCode::CardUnknownObjectType, 5},
      {"a lower-case type letter", "-r\r\n", 0, FaultCode::CardUnknownObjectType, 1},
      {"blanks between the dash and the type letter", "-  O\r\n-\tP\r\n", 2},
      {"a text line after a script line", "-R\r\n\"text\r\n:beep\r\n\"more\r\n", 1,
       FaultCode::CardTextAfterScript, 18},
      {"card records only", "=AP\r\n=\r\n\r\n", 0},
      {"a dash at the very end", "-R\r\n-", 1, FaultCode::CardUnknownObjectType, 5},
      {"lines ending in LF alone", "=\n:beep\n-R\n\"text\n-O\n", 2},
      // The text is cut at Globuf's capacity; the rest of its line is then
      // read as the next record's first character.
      {"a text block longer than Globuf", "-R\r\n\"" + std::string(17000, 'x') + "\r\n-R\r\n", 1,
       FaultCode::CardUnknownRecord, 4 + 1 + Globuf::kCapacity - 1},
      {"a record line longer than Globuf", "-R\"" + std::string(17000, 'n') + "\r\n-R\r\n", 1,
       FaultCode::CardUnknownRecord, 1 + Globuf::kCapacity - 1},
  };
  // The cases share one page, so a valid case after a failed one also shows that the old fault
  // code and objects are gone.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int16_t valid = c.fault == FaultCode::None ? 1 : 0;
    EXPECT_EQ(load(*page, "case", c.file), valid);
    EXPECT_EQ(page->loadValid, valid);
    EXPECT_EQ(page->loadFault.code, c.fault);
    if (c.fault != FaultCode::None) {
      EXPECT_EQ(page->loadFault.offset, c.at);
      EXPECT_EQ(page->loadFault.member, "case.crd");
    }
    EXPECT_EQ(objectsOf(*page).size(), c.objects);
    // Every record gives Globuf back, whatever became of the load.
    ASSERT_EQ(globuf().acquire(), 1);
    globuf().release();
  }
}

// What the book tool sees of a card: each record, token and marked line
// where the file holds it.
TEST_F(CardFileTest, AReadingIsToldEveryPieceWithItsOffset) {
  // Turns each call into one word of a string, in the order the calls come, so a single comparison
  // checks kind, offset and sequence. A '?' marks a token the holder does not know, and a block
  // shows the length of its joined text, then the start of each line.
  struct Recorder : CardReading {
    std::string seen;
    void record(PageObject& holder, uint32_t at) override {
      seen += std::string(1, holder.typeLetter()) + "@" + std::to_string(at) + " ";
    }
    void property(PageObject&, const char* token, uint32_t at, bool known) override {
      seen += std::string(token) + "@" + std::to_string(at) + (known ? "" : "?") + " ";
    }
    void block(PageObject&, char marker, const char* text,
               const std::vector<uint32_t>& lineStarts) override {
      seen += std::string(1, marker) + std::to_string(std::strlen(text));
      for (uint32_t at : lineStarts)
        seen += "@" + std::to_string(at);
      seen += " ";
    }
  };
  // The first line takes 7 bytes, so the script marker is at 7 and its text, a colon and x, starts
  // at 8. The dash is at 12 and R at 13. In the last line two blanks and the quote take 29 to 31,
  // so uv starts at 32. Joined with their LFs, t and uv have length 5.
  const std::string file = "=AP Q\r\n::x\r\n-R  \"a D5,6\r\n\"t\r\n  \"uv\r\n";
  dir.writeFile("seen.crd", file);
  Recorder r;
  ASSERT_EQ(loadCard(*page, "seen", noArchive, &r), 1);
  EXPECT_EQ(r.seen, std::string(1, page->typeLetter()) +
                        "@1 AP@1 Q@4? :3@8 R@13 \"a@16 D5,6@19 \"5@26@32 ");
}

// A missing file and a broken one both return 0, and loadValid tells them apart. The card takes
// the new name even though nothing was read.
TEST_F(CardFileTest, MissingFileLeavesAnEmptyValidCardThatForgotTheLastOne) {
  ASSERT_EQ(load(*page, "full", "=AP GIH\r\n:beep\r\n-R\r\n-O\r\n"), 1);
  ASSERT_EQ(objectsOf(*page).size(), 2u);
  // This leaves loadValid false, so the true seen below must come from the load of the missing
  // file.
  ASSERT_EQ(load(*page, "broken", "-R\r\n#\r\n"), 0);
  ASSERT_FALSE(page->loadValid);

  EXPECT_EQ(loadCard(*page, "nothere", noArchive), 0);
  EXPECT_TRUE(page->loadValid);
  EXPECT_EQ(page->cardFile.view(), "nothere");
  EXPECT_TRUE(objectsOf(*page).empty());
  EXPECT_TRUE(sameCode(page->fillCode, solid(Transparent)));
  EXPECT_STREQ(page->ScriptObject::text, "");
  for (bool flag : page->greyed)
    EXPECT_FALSE(flag);
}

// Without its block (its allocation failed at start) Globuf can hold no
// record: the load fails instead of reading into nothing.
TEST_F(CardFileTest, GlobufWithoutItsBlockMakesTheLoadInvalid) {
  Globuf& shared = globuf();
  char* const block = shared.buffer;
  // Null with isFree false is also the state SupportState::reset gives when there is no block.
  shared.buffer = nullptr;
  shared.isFree = false;
  rqm::windowSystem.uiRoot = nullptr;  // the message goes to standard output
  testlib::MessageLog log;
  const int16_t result = load(*page, "one", "-R\r\n=AP\r\n");
  const size_t objects = objectsOf(*page).size();
  // Put back before the checks, since a failed ASSERT leaves the test at once and later tests need
  // the buffer.
  shared.buffer = block;
  shared.isFree = true;
  EXPECT_EQ(result, 0);
  EXPECT_FALSE(page->loadValid);
  EXPECT_EQ(objects, 0u);
  ASSERT_FALSE(log.messages.empty());
  EXPECT_NE(log.messages[0].find("already in use"), std::string::npos) << log.messages[0];
}

TEST_F(CardFileTest, BareRectangleHasTheDefaults) {
  ASSERT_EQ(load(*page, "bare", "-R\r\n"), 1);
  ASSERT_EQ(objectsOf(*page).size(), 1u);
  const PageObject& r = *objectsOf(*page)[0];
  EXPECT_EQ(r.typeLetter(), 'R');
  EXPECT_EQ(r.origin, (vistel::Point{0, 0}));
  EXPECT_EQ(r.size, (vistel::Point{100, 100}));
  EXPECT_TRUE(sameCode(r.fillCode, solid(15)));
  EXPECT_TRUE(sameCode(r.borderCode, solid(0)));
  EXPECT_EQ(r.borderWidth, 1);
  EXPECT_EQ(r.shadowSize, 0);
  EXPECT_TRUE(sameCode(r.textCode, solid(0)));
  EXPECT_TRUE(sameCode(r.hotCode, solid(9)));
  EXPECT_TRUE(sameCode(r.hotBackCode, solid(Transparent)));
  EXPECT_EQ(r.styleLetter, 'A');
  EXPECT_EQ(r.marginH, 3);
  EXPECT_EQ(r.marginV, 0);
  EXPECT_STREQ(r.text.text, "");
  EXPECT_TRUE(r.name.empty());
  EXPECT_FALSE(r.hidden);
  EXPECT_TRUE(r.opaque);  // a solid fill and no shadow
  // Placed on the page card above what it has, in the card's mode, passing
  // its script's messages to the page card.
  EXPECT_EQ(r.View::parent, page);
  EXPECT_EQ(r.owner, page);
  EXPECT_EQ(r.ScriptObject::parent, page);
  EXPECT_EQ(r.mode, ModeNone);
  // The origin (0, 0) within the page lies at (15, 48) on the screen, and the default size of 100
  // by 100 puts the far corner at (115, 148).
  EXPECT_EQ(r.bounds, vistel::makeRect(15, 48, 115, 148));
}

TEST_F(CardFileTest, TokensSetTheirProperties) {
  // Case matters: H is the hot colour but h a margin, and B and S are colours while b and s are
  // sizes. AC2D reads as colour C, pattern 2 and back colour D, which gives 2, 2 and 3.
  const std::string record =
      "-R\"door @20,30 D50,60 AC2D BD SE TF HG KH CC b4 s5 h6 v7 J1 F1 I\r\n";
  ASSERT_EQ(load(*page, "tokens", record), 1);
  const PageObject& r = *objectsOf(*page)[0];
  EXPECT_EQ(r.name.view(), "door");
  EXPECT_EQ(r.origin, (vistel::Point{20, 30}));
  EXPECT_EQ(r.size, (vistel::Point{50, 60}));
  EXPECT_TRUE(sameCode(r.fillCode, (ColorCode{2, 3, 2})));
  EXPECT_TRUE(sameCode(r.borderCode, solid(3)));
  EXPECT_TRUE(sameCode(r.shadowCode, solid(4)));
  EXPECT_TRUE(sameCode(r.textCode, solid(5)));
  EXPECT_TRUE(sameCode(r.hotCode, solid(6)));
  EXPECT_TRUE(sameCode(r.hotBackCode, solid(7)));
  EXPECT_EQ(r.styleLetter, 'C');
  EXPECT_EQ(r.borderWidth, 4);
  EXPECT_EQ(r.shadowSize, 5);
  EXPECT_EQ(r.marginH, 6);
  EXPECT_EQ(r.marginV, 7);
  EXPECT_EQ(r.text.alignment, 1);
  EXPECT_EQ(r.text.font, vistel::dosVgaFont());
  EXPECT_TRUE(r.initiallyHidden);
  EXPECT_TRUE(r.hidden);
  EXPECT_FALSE(r.opaque);  // it has a shadow
}

// A token that is only partly usable changes the part it gives, and one that is not usable changes
// nothing. In none of these cases does the load fail.
TEST_F(CardFileTest, MalformedValuesKeepWhatTheyWouldChange) {
  struct Case {
    const char* record;
    std::function<bool(const PageObject&)> holds;
    const char* expected;
  };
  // The second object of a card starts at (15, 10).
  const Case cases[] = {
      {"-R@40",
       [](auto& o) {
         return o.origin == vistel::Point{40, 10};
       },
       "only x moves"},
      {"-R@,40",
       [](auto& o) {
         return o.origin == vistel::Point{15, 10};
       },
       "no x: nothing moves"},
      {"-R@-5,7",
       [](auto& o) {
         return o.origin == vistel::Point{-5, 7};
       },
       "signed numbers"},
      {"-RD50",
       [](auto& o) {
         return o.size == vistel::Point{50, 100};
       },
       "only the width changes"},
      {"-RDx,1",
       [](auto& o) {
         return o.size == vistel::Point{100, 100};
       },
       "no number: no change"},
      {"-R\"abcdefghijk", [](auto& o) { return o.name.view() == "abcdefgh"; }, "8 characters"},
      {"-R\"", [](auto& o) { return o.name.empty(); }, "an empty name"},
      {"-RCF", [](auto& o) { return o.styleLetter == 'A'; }, "a style past E is ignored"},
      {"-RCB CZ", [](auto& o) { return o.styleLetter == 'B'; }, "the last good style stays"},
      {"-Rb", [](auto& o) { return o.borderWidth == 0; }, "an empty number is 0"},
      {"-Rs12px", [](auto& o) { return o.shadowSize == 12; }, "digits up to a non-digit"},
      {"-RF2", [](auto& o) { return o.text.font == vistel::sysVga28Font(); },
       "font 2 is the 28-pixel font"},
      {"-RF1 F9", [](auto& o) { return o.text.font == vistel::dosVgaFont(); }, "font 9 is ignored"},
      {"-RF1 F0", [](auto& o) { return o.text.font == vistel::driver.defaultFont; }, "font 0"},
      {"-RJ2", [](auto& o) { return o.text.alignment == 2; }, "right alignment"},
      {"-RAx", [](auto& o) { return o.fillCode.color == 15; }, "not a colour letter"},
      {"-RQ5 Gx AB", [](auto& o) { return o.fillCode.color == 1; }, "unknown letters skipped"},
      {"-R\t@1,2\t\tD3,4",
       [](auto& o) {
         return o.size == vistel::Point{3, 4};
       },
       "tabs separate"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    // The plain rectangle in front makes the tested object the second one. Its start (15, 10) is
    // not zero, so a coordinate that was kept can be told from one set to 0.
    ASSERT_EQ(load(*page, "values", std::string("-R\r\n") + c.record + "\r\n"), 1);
    ASSERT_EQ(objectsOf(*page).size(), 2u);
    EXPECT_TRUE(c.holds(*objectsOf(*page)[1])) << c.expected;
  }
}

// parseProperty returns 1 for a letter its class knows and 0 for others. Among these tokens only G
// divides the two classes: a card takes it and an object does not.
TEST_F(CardFileTest, ParsePropertyKnowsTheLettersOfItsClass) {
  struct Case {
    const char* token;
    int16_t onObject;
    int16_t onCard;
  };
  const Case cases[] = {
      {"\"n", 1, 1}, {"@1,1", 1, 1}, {"D1,1", 1, 1}, {"AB", 1, 1}, {"BB", 1, 1}, {"SB", 1, 1},
      {"TB", 1, 1},  {"HB", 1, 1},   {"KB", 1, 1},   {"CB", 1, 1}, {"b1", 1, 1}, {"s1", 1, 1},
      {"h1", 1, 1},  {"v1", 1, 1},   {"J0", 1, 1},   {"F0", 1, 1}, {"I", 1, 1},  {"GI", 0, 1},
      {"Q", 0, 0},   {"a", 0, 0},    {"#", 0, 0},
  };
  RectObject object;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.token);
    EXPECT_EQ(object.parseProperty(c.token), c.onObject);
    EXPECT_EQ(background->parseProperty(c.token), c.onCard);
  }
}

// Only the capitals count, in whatever order they stand, and x is passed over. Records in one file
// add up, GN and GB setting flags 2 and 3, but a new load starts with none set, or the last case
// would still see those two.
TEST_F(CardFileTest, GreyedLettersSetTheirFlags) {
  struct Case {
    const char* record;
    std::array<bool, kGreyedCount> greyed;  // I P N B R H
  };
  const Case cases[] = {
      {"=GIPNBRH", {1, 1, 1, 1, 1, 1}},
      {"=Gipnbrh", {0, 0, 0, 0, 0, 0}},
      {"=GHxI", {1, 0, 0, 0, 0, 1}},
      {"=GN\r\n=GB", {0, 0, 1, 1, 0, 0}},  // each card record adds its own
      {"=G", {0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    ASSERT_EQ(load(*page, "greyed", std::string(c.record) + "\r\n"), 1);
    EXPECT_EQ(page->greyed, c.greyed);
  }
}

// Blanks before a marker are dropped, and an empty line between two script lines does not end the
// block. A later script of the card replaces the earlier one, while properties add up: BB sets the
// border and leaves the fill from AP alone.
TEST_F(CardFileTest, BlocksBecomeTextAndScriptsWithLfEndings) {
  const char* file =
      "=AP\r\n:first\r\n"
      "-R\r\n\"line one\r\n  \"line two\r\n:go p2\r\n\r\n:'note\r\n"
      "=\r\n:second\r\n"
      "=BB\r\n";  // no script block: the card's script stays
  ASSERT_EQ(load(*page, "blocks", file), 1);
  const PageObject& r = *objectsOf(*page)[0];
  EXPECT_STREQ(r.text.text, "line one\nline two\n");
  EXPECT_STREQ(r.ScriptObject::text, "go p2\n'note\n");
  EXPECT_STREQ(page->ScriptObject::text, "second\n");
  EXPECT_EQ(page->fillCode.color, 15);
  EXPECT_EQ(page->borderCode.color, 1);
  EXPECT_TRUE(page->opaque);  // recomputed after the load
  ASSERT_EQ(load(*page, "plain", "-R\r\n"), 1);
  EXPECT_FALSE(page->opaque);  // the reset made it transparent again
}

TEST_F(CardFileTest, PlacementCursorRunsDownADiagonalAndRestarts) {
  std::string file;
  for (int i = 0; i < 28; ++i)
    file += "-R\r\n";
  // Put first, this object takes index 0, so an index below equals the number of steps the cursor
  // has made.
  file.insert(0, "-R@300,300\r\n");  // a placed object still moves the cursor on
  ASSERT_EQ(load(*background, "many", file), 1);
  const std::vector<PageObject*> objects = objectsOf(*background);
  ASSERT_EQ(objects.size(), 29u);
  struct Case {
    size_t index;  // from 1 for the objects without a position
    vistel::Point origin;
  };
  // A step is 15 right and 10 down, so index 2 is at (30, 20) and index 25 at (375, 250). Index 26
  // would come to (390, 260) but starts a new diagonal at (50, 0).
  const Case cases[] = {{1, {15, 10}}, {2, {30, 20}},  {25, {375, 250}},
                        {26, {50, 0}}, {27, {65, 10}}, {28, {80, 20}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(objects[c.index]->origin, c.origin);
  }
  // Every load starts again at (0, 0), on either card.
  ASSERT_EQ(load(*page, "one", "-O\r\n"), 1);
  EXPECT_EQ(objectsOf(*page)[0]->origin, (vistel::Point{0, 0}));
}

// The card's mode survives a load, and objects made later take it without another setCardMode. It
// belongs to one card, so the background's object is still in ModeNone.
TEST_F(CardFileTest, ObjectsTakeTheModeOfTheirCard) {
  setCardMode(*page, ModeRun);
  ASSERT_EQ(load(*page, "modes", "-R I\r\n-O\r\n"), 1);
  const std::vector<PageObject*> objects = objectsOf(*page);
  EXPECT_EQ(objects[0]->mode, ModeRun);
  EXPECT_TRUE(objects[0]->hidden);  // the mode came first, then I hid it
  EXPECT_EQ(objects[1]->mode, ModeRun);
  EXPECT_FALSE(objects[1]->hidden);
  ASSERT_EQ(load(*background, "modes", "-R\r\n"), 1);
  EXPECT_EQ(objectsOf(*background)[0]->mode, ModeNone);
  // An object on the background passes its script messages to the page card, not to the card it
  // stands on.
  EXPECT_EQ(objectsOf(*background)[0]->ScriptObject::parent, page);
}

// The loose file has one rectangle and the member three objects, so the letters ROP show which was
// read. "Intro" finds the member "intro", as case does not matter in the look-up.
TEST_F(CardFileTest, CardFileIsFoundInTheBookContainer) {
  BookWriter writer;
  writer.addMember("intro", ".crd", "-R\r\n-O\r\n-P\r\n");
  dir.writeBook("Storia.nvb", writer);
  dir.writeFile("intro.crd", "-R\r\n");  // a loose file is not looked at
  BookArchive archive;
  ASSERT_EQ(openArchive(archive, "Storia"), OpenArchiveResult::Opened);
  EXPECT_EQ(loadCard(*page, "Intro", archive), 1);
  std::string types;
  for (PageObject* o : objectsOf(*page))
    types += o->typeLetter();
  EXPECT_EQ(types, "ROP");
  EXPECT_EQ(loadCard(*page, "absent", archive), 0);
  EXPECT_TRUE(page->loadValid);
  closeArchive(archive);
}

}  // namespace
}  // namespace nuvra
