#include "web/page_text.h"

#include <gtest/gtest.h>

#include <string>

#include "reader/reader_fixture.h"

namespace nuvraweb {
namespace {

using testlib::TestBook;

class PageTextTest : public testlib::ReaderFixture {};

// The page's texts as the web page's hidden copy gets them: the
// background's before the page's, each object in card order, only what is
// shown and drawn, and only the hot words that show as buttons.
TEST_F(PageTextTest, WhatIsShownInReadingOrderWithTheHotWordsThatAnswer) {
  TestBook book;
  book.background("fondo", "-R\"testata @10,10 D300,30\r\n\"Il \"corso\"\r\n");
  book.plainPage("uno", "fondo", "",
                 "-R\"vai @10,60 D300,60\r\n\"Vai \\:go tre\\alla terza\\.\\ pagina.\r\n"
                 "-O\"ovale @10,130 D200,60\r\n\"\\:go tre\\non disegnato\\.\\\r\n"
                 "-R\"nascosto @250,130 D100,40 I\r\n\"nascosto\r\n"
                 // Lines below the rectangle are not drawn, the hot word on them neither.
                 "-R\"corto @350,10 D150,30\r\n\"prima\r\n\"seconda\r\n\"terza\r\n"
                 "\"\\:go tre\\oltre\\.\\\r\n"
                 "-R\"vuoto @10,200 D100,40\r\n");
  book.plainPage("tre");
  open(book);
  EXPECT_EQ(pageTextJson(*reader),
            "\"title\":\"\",\"objects\":["
            "[{\"text\":\"Il \\\"corso\\\"\\n\"}],"
            "[{\"text\":\"Vai \"},{\"text\":\"alla terza\",\"card\":1,\"object\":0,\"hotWord\":1},"
            "{\"text\":\" pagina.\\n\"}],"
            "[{\"text\":\"prima\\nseconda\\nterza\\n\"},{\"text\":\"oltre\"},{\"text\":\"\\n\"}]]");
  nuvra::PageObject* vai = objectAt(*reader, 1, 0);
  ASSERT_NE(vai, nullptr);
  EXPECT_EQ(std::string(vai->name.view()), "vai");
  EXPECT_EQ(objectAt(*reader, 1, 5), nullptr);
  EXPECT_EQ(objectAt(*reader, 2, 0), nullptr);
}

}  // namespace
}  // namespace nuvraweb
