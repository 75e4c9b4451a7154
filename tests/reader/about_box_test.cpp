/*
 * Checks the two pages of the About box by their texts, layout and drawn pixels. Three tests build
 * an AboutBox themselves, and two of these call showCredits to turn the first page into the second
 * within the same dialog. The last goes through showAboutBox with keys queued beforehand and
 * watches the pages from the dispatcher's idle hook. A helper measures whether each text fits its
 * label, in Italian and in English.
 */
#include "reader/about_box.h"
#include "graphics/driver_state.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "graphics/text_block.h"
#include "screen_pieces_fixture.h"
#include "testlib/translated.h"
#include "views/dialog.h"
#include "views/drawing.h"
#include "widgets/dialog_button.h"
#include "widgets/label.h"

namespace nuvra {
namespace {

class AboutBoxTest : public ScreenPiecesFixture {
 protected:
  // Counts direct children only, along the sibling links; views nested deeper are left out.
  static int childCount(const rqm::View* v) {
    int n = 0;
    for (const rqm::View* c = v->firstChild; c != nullptr; c = c->next)
      ++n;
    return n;
  }
  // The label's whole text fits its text rectangle: no line is cut off.
  static ::testing::AssertionResult textFits(rqm::Label& label) {
    const vistel::Rect area = label.textRect();
    const int lineHeight = label.font->height() + label.font->leading();
    int lines = 0;
    // Skips one line more each time until nothing of the text is left, so lines ends as the number
    // needed; an empty text needs 0.
    while (*label.skipLines(static_cast<int16_t>(lines), area, label.text) != '\0')
      ++lines;
    // The last line needs no leading below it. With a height of 14 and a leading of 2, three lines
    // take 3 * 16 - 2 = 46 px.
    if (lines * lineHeight - label.font->leading() <= area.height()) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << '"' << label.text << "\" needs " << lines
                                         << " lines, the label holds " << area.height() << " px";
  }
  // Takes the dialog's own position away, so that the expected numbers hold wherever the dialog
  // stands on the screen.
  vistel::Rect relative(const rqm::View* v, const rqm::Dialog* d) const {
    return vistel::makeRect(v->bounds.x1 - d->bounds.x1, v->bounds.y1 - d->bounds.y1,
                            v->bounds.x2 - d->bounds.x1, v->bounds.y2 - d->bounds.y1);
  }
};

TEST_F(AboutBoxTest, FirstPageShowsNameVersionAndButton) {
  AboutBox box;
  ASSERT_NE(box.title, nullptr);
  EXPECT_STREQ(box.title->text, "Nuvra");
  EXPECT_EQ(box.title->font, vistel::sysVga28Font());
  EXPECT_STREQ(box.version->text, "Versione 2.2");
  EXPECT_EQ(box.button->onCommand, rqm::MsgOk);
  for (rqm::Label* l : {box.title, box.version, box.info[0], box.info[1]}) {
    SCOPED_TRACE(l->text);
    EXPECT_EQ(l->alignment, vistel::AlignCentre);
    EXPECT_TRUE(textFits(*l));
  }
  rqm::show(box.dialog, true);
  EXPECT_GT(count(box.title->bounds, vistel::driver.colors.blue), 40)
      << "the name is drawn in blue";
  // Light green is the background of the credits, so none of it may show on the first page.
  EXPECT_EQ(count(box.info[0]->bounds, vistel::driver.colors.lightGreen), 0);
  rqm::hide(box.dialog, true);
}

TEST_F(AboutBoxTest, SecondPageShowsCreditsOnLightGreenWithTheButtonCentred) {
  AboutBox box;
  const int before = childCount(box.dialog);
  box.showCredits();
  // The pointers must be null once the labels are destroyed, so that the box keeps none to dead
  // views.
  EXPECT_EQ(box.title, nullptr);
  EXPECT_EQ(box.version, nullptr);
  EXPECT_EQ(childCount(box.dialog), before - 2) << "title and version labels destroyed";
  EXPECT_EQ(relative(box.button, box.dialog), vistel::makeRect(166, 174, 236, 199));
  // Joined because the test does not mind which of the two labels holds a word.
  const std::string credits = std::string(box.info[0]->text) + " " + box.info[1]->text;
  for (const char* word : {"Nuvra", "MIT", "Helvetica", "Terminus"})
    EXPECT_NE(credits.find(word), std::string::npos) << word;
  rqm::show(box.dialog, true);
  for (rqm::Label* l : box.info) {
    SCOPED_TRACE(l->text);
    EXPECT_EQ(l->alignment, vistel::AlignLeft);
    EXPECT_TRUE(textFits(*l));
    EXPECT_TRUE(pixelIs(l->bounds.x1, l->bounds.y1, vistel::driver.colors.lightGreen));
    // The right and bottom edges of bounds lie outside the label, hence the - 1. Checking two
    // opposite corners shows that the background reaches across the label.
    EXPECT_TRUE(pixelIs(l->bounds.x2 - 1, l->bounds.y2 - 1, vistel::driver.colors.lightGreen));
    // The text starts at the left margin.
    const vistel::Rect area = l->textRect();
    EXPECT_GT(count(vistel::makeRect(area.x1, area.y1, area.x1 + 6, area.y2),
                    vistel::driver.colors.black),
              0);
  }
  rqm::hide(box.dialog, true);
}

// In English both pages show the translations, each whole in its label.
TEST_F(AboutBoxTest, InEnglishBothPagesAreTranslatedAndFit) {
  // Built before the box, whose texts are already English when first read, and destroyed after it,
  // since locals go in reverse order.
  const testlib::Translated english(testlib::kEnglish);
  AboutBox box;
  EXPECT_STREQ(box.version->text, "Version 2.2");
  EXPECT_STREQ(box.info[0]->text, "Reader of graphical hypertext books");
  EXPECT_STREQ(box.button->caption, "Ok");
  for (rqm::Label* l : {box.title, box.version, box.info[0], box.info[1]}) {
    SCOPED_TRACE(l->text);
    EXPECT_TRUE(textFits(*l));
  }
  box.showCredits();
  // Searching backwards from position 0 can match only at the start, so this asks whether the text
  // begins with these words.
  EXPECT_EQ(std::string(box.info[0]->text).rfind("Nuvra is written by", 0), 0u)
      << box.info[0]->text;
  EXPECT_EQ(std::string(box.info[1]->text).rfind("Fonts: Adobe Helvetica", 0), 0u)
      << box.info[1]->text;
  for (rqm::Label* l : box.info) {
    SCOPED_TRACE(l->text);
    EXPECT_TRUE(textFits(*l));
  }
}

// The whole box from CmdAbout: Enter ends the first page, the credits come
// up in the same dialog, Esc ends them, and nothing is left behind.
TEST_F(AboutBoxTest, RunsBothPagesOneAfterTheOther) {
  const int rootChildren = childCount(rqm::windowSystem.uiRoot);
  std::vector<std::string> pages;
  // Notes how many children each visible dialog has, and only when the number differs from the
  // last one noted, so a page seen in many idle calls is listed once.
  rqm::currentDispatcher()->idle = [&](int16_t) {
    for (rqm::View* v = rqm::windowSystem.uiRoot->firstChild; v != nullptr; v = v->next) {
      auto* d = dynamic_cast<rqm::Dialog*>(v);
      if (d == nullptr || d->hidden) continue;
      const std::string page = std::to_string(childCount(d));
      if (pages.empty() || pages.back() != page) pages.push_back(page);
    }
    // Both must be empty, since a key may have left the backend and still wait as an event.
    // Stopping here keeps the test from hanging if the keys did not close the box.
    if (pc::headlessBackend()->pendingInput() == 0 && rqm::windowSystem.queue->eventCount() == 0) {
      rqm::currentDispatcher()->stop();
    }
  };
  // The keys are queued first because showAboutBox returns only when both pages are over.
  key(pc::kKeyEnter);
  key(pc::kKeyEscape);
  showAboutBox();
  // The hook captures this function's locals by reference, so it must be gone before they are.
  rqm::currentDispatcher()->idle = nullptr;
  EXPECT_EQ(pc::headlessBackend()->pendingInput(), 0u);
  // The second page has two children fewer because the title and version labels are destroyed.
  EXPECT_EQ(pages, (std::vector<std::string>{"6", "4"})) << "two pages of one dialog";
  EXPECT_EQ(childCount(rqm::windowSystem.uiRoot), rootChildren);
}

}  // namespace
}  // namespace nuvra
