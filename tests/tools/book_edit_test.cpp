// The changes the editor makes, on sources held in memory: where they are
// refused, and what one undo step takes back.

#include <gtest/gtest.h>

#include <utility>

#include "tools/book_edit.h"

namespace nuvrabook {
namespace {

using vistel::Rect;

TEST(BookEdit, RectanglesStayWhereACardHoldsThemWithAPixelOnThePage) {
  struct Case {
    Rect in, out;
  };
  const Case cases[] = {
      {{10, 10, 110, 60}, {10, 10, 110, 60}},
      {{-500, 0, -400, 50}, {-99, 0, 1, 50}},  // a pixel left on the page
      {{700, 400, 720, 420}, {609, 349, 629, 369}},
      {{5, 5, 5, 5}, {5, 5, 6, 6}},  // never smaller than 1 x 1
      {{-32768, -32768, 32767, 32767}, {-32766, -32766, 1, 1}},
  };
  for (const Case& c : cases) {
    const Rect r = clampToPage(c.in);
    EXPECT_EQ((std::array{r.x1, r.y1, r.x2, r.y2}),
              (std::array{c.out.x1, c.out.y1, c.out.x2, c.out.y2}))
        << c.in.x1 << "," << c.in.y1 << " " << c.in.x2 << "," << c.in.y2;
  }
}

BookSource twoPages() {
  BookSource source;
  source.bookName = "libro";
  source.indexFileName = "libro.pgx";
  source.index = parseSourceIndex("uno fondo\ndue fondo\n");
  for (const char* name : {"uno", "due", "fondo"}) {
    SourceCard card = parseSourceCard(std::string("-R @1,1\n"));
    card.name = name;
    card.fileName = std::string(name) + ".crd";
    source.cards.push_back(card);
  }
  return source;
}

TEST(BookEdit, PageChangesAreRefusedWhereTheBookWouldBreak) {
  BookEdit edit(twoPages());
  EXPECT_FALSE(edit.renamePage("due"));        // another page's name
  EXPECT_FALSE(edit.renamePage("fondo"));      // the background's
  EXPECT_FALSE(edit.renamePage("nove_lett"));  // nine letters
  EXPECT_FALSE(edit.renamePage("a b"));
  EXPECT_FALSE(edit.movePage(-1));
  EXPECT_FALSE(edit.canUndo());
  EXPECT_TRUE(edit.deletePage());
  EXPECT_FALSE(edit.deletePage());  // the last page stays
  EXPECT_EQ(edit.source().removedFiles, std::vector<std::string>{"uno.crd"});
  // The background is shared by both: deleting a page keeps its card.
  EXPECT_NE(edit.source().card("fondo"), nullptr);
  EXPECT_TRUE(edit.undo());
  EXPECT_EQ(edit.pageNames(), (std::vector<std::string>{"uno", "due"}));
  EXPECT_TRUE(edit.source().removedFiles.empty());
}

TEST(BookEdit, SeveralPropertiesAreOneStepAndBackgroundsChangeByTheIndex) {
  BookEdit edit(twoPages());
  edit.select(Selection{false, 0});
  ASSERT_TRUE(edit.setProperties({{'A', "B3C"}, {'"', "nome"}, {'b', std::nullopt}}));
  EXPECT_EQ(edit.pageCard()->write(), "-R \"nome @1,1 AB3C\n");
  ASSERT_TRUE(edit.setBackground(""));
  EXPECT_EQ(edit.source().index.write(), "uno\ndue fondo\n");
  EXPECT_FALSE(edit.editBackground(true));  // no background to edit now
  EXPECT_TRUE(edit.undo());
  EXPECT_TRUE(edit.undo());
  EXPECT_EQ(edit.pageCard()->write(), "-R @1,1\n");
  EXPECT_FALSE(edit.undo());
  EXPECT_TRUE(edit.redo());
  EXPECT_EQ(edit.pageCard()->write(), "-R \"nome @1,1 AB3C\n");
}

TEST(BookEdit, ACopyTakesTheFirstNameNoObjectOfTheCardHas) {
  BookSource source = twoPages();
  source.cards[0] = parseSourceCard(std::string("-R \"lunghino @1,1\n-R \"LUNGHIN2 @1,1\n"));
  source.cards[0].name = "uno";
  BookEdit edit(std::move(source));
  edit.select(Selection{.background = false, .index = 0});
  ASSERT_TRUE(edit.duplicate(Rect{1, 1, 2, 2}));
  // Eight letters at most, and the reader finds names ignoring case.
  EXPECT_EQ(std::as_const(edit).selectedRecord()->value('"'), "lunghin3");
}

}  // namespace
}  // namespace nuvrabook
