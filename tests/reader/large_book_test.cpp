// A large but honest book: 1000 pages over ten backgrounds, each card with 50
// objects and a script of about 16 KB, pictures that fill the page area, a
// container of more than 50 MB. It is made here, opened as the program opens
// it and paged through with goNext, goPrev and go.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "content/picture_object.h"
#include "graphics/image.h"
#include "graphics/primitives.h"
#include "platform/heap.h"
#include "reader_fixture.h"
#include "support/globuf.h"
#include "testlib/pcx_header.h"

namespace nuvra {
namespace {

constexpr int kPages = 1000;
constexpr int kBackgrounds = 10;
constexpr int kPictures = 320;
constexpr int kObjectsPerCard = 50;
// The cards' interior of the page area, which a picture fills.
constexpr int kPictureWidth = 608;
constexpr int kPictureHeight = 348;
constexpr int kBytesPerLine = kPictureWidth / 8;
constexpr int kPlanes = 4;
// Below Globuf's 16383 characters, so that no script is cut.
constexpr size_t kScriptSize = 16000;
constexpr size_t kMinContainerSize = 50'000'000;
// The rectangles and ovals lie in the lower right corner; the picture is seen
// above and left of this point.
constexpr vistel::Point kObjectsCorner{320, 200};

std::string pageName(int i) {
  char name[8];
  std::snprintf(name, sizeof name, "p%04d", i);
  return name;
}

// A picture byte: below 0xC0, so every byte is a pixel byte and nothing a run.
uint8_t pictureByte(int picture, int y, int plane, int column) {
  return static_cast<uint8_t>((picture * 5 + y * 7 + plane * 31 + column * 3) % 0xC0);
}

vistel::Color picturePixel(int picture, int x, int y) {
  vistel::Color c = 0;
  for (int p = 0; p < kPlanes; ++p) {
    const int bit = (pictureByte(picture, y, p, x / 8) >> (7 - x % 8)) & 1;
    c = static_cast<vistel::Color>(c | bit << p);
  }
  return c;
}

std::string picture(int k) {
  std::string bytes = testlib::pcxHeaderOfSize(kPictureWidth, kPictureHeight, kBytesPerLine);
  bytes.reserve(bytes.size() + size_t(kPlanes) * kBytesPerLine * kPictureHeight);
  for (int y = 0; y < kPictureHeight; ++y)
    for (int p = 0; p < kPlanes; ++p)
      for (int c = 0; c < kBytesPerLine; ++c)
        bytes.push_back(static_cast<char>(pictureByte(k, y, p, c)));
  return bytes;
}

// About 16 KB of script: a few handlers and the author's comments.
std::string cardScript(int i) {
  std::string script = "::@openPage\r\n:show o01\r\n::vai\r\n:go " + pageName((i + 7) % kPages) +
                       "\r\n::@closePage\r\n:timer 0\r\n";
  for (int line = 0; script.size() < kScriptSize - 80; ++line)
    script += ":' riga " + std::to_string(line) + " del commento di chi ha scritto la pagina\r\n";
  return script;
}

std::string card(int i) {
  std::string text = "=AH\r\n" + cardScript(i);
  text += "-P\"foto @0,0 'f" + std::to_string(i % kPictures) + "\r\n";
  for (int o = 1; o < kObjectsPerCard; ++o) {
    char record[96];
    std::snprintf(record, sizeof record, "-%c\"o%02d @%d,%d D20,12 AB BC\r\n\"%d\r\n:go p%04d\r\n",
                  o % 2 == 0 ? 'R' : 'O', o, kObjectsCorner.x + (o % 10) * 28,
                  kObjectsCorner.y + (o / 10) * 28, o, (i + o) % kPages);
    text += record;
  }
  return text;
}

std::string largeBook() {
  BookWriter w;
  w.addMember("grande", ".ver", std::string{1, 0, 2, 2});
  std::string index;
  for (int i = 0; i < kPages; ++i)
    index += pageName(i) + " bk" + std::to_string(i * kBackgrounds / kPages) + "\r\n";
  w.addMember("grande", ".pgx", index);
  w.addMember("grande", ".glb", "\"Un libro grande\r\n:@canResume\r\n");
  for (int i = 0; i < kPages; ++i)
    w.addMember(pageName(i), ".crd", card(i));
  for (int b = 0; b < kBackgrounds; ++b)
    w.addMember("bk" + std::to_string(b), ".crd", "=AB\r\n-R\"sfondo @600,340 D8,8\r\n");
  for (int k = 0; k < kPictures; ++k)
    w.addMember("f" + std::to_string(k), ".pcx", picture(k));
  return w.build().value_or(std::string());
}

class LargeBookTest : public testlib::ReaderFixture {
 protected:
  void SetUp() override {
    ReaderFixture::SetUp();
    {
      // The book is the test's, not memory of the program under test.
      const pc::heap::MachineAllocationScope notTheProgram;
      const std::string bytes = largeBook();
      ASSERT_GE(bytes.size(), kMinContainerSize);
      dir.writeFile("grande.nvb", bytes);
    }
    reader = new Reader("grande");
    ASSERT_EQ(reader->initialize(), 1) << joined();
  }

  // The page shown is page i with all it holds, and its picture is on the screen.
  void expectPage(int i) {
    SCOPED_TRACE("page " + pageName(i));
    EXPECT_EQ(page(), pageName(i));
    Card& card = *reader->pageCard;
    EXPECT_TRUE(card.loadValid);
    const std::string script = cardScript(i);
    EXPECT_EQ(std::strlen(card.ScriptObject::text), script.size() - countMarkers(script))
        << "the script was cut";
    int objects = 0;
    for (rqm::View* v = card.firstChild; v != nullptr; v = v->next)
      ++objects;
    EXPECT_EQ(objects, kObjectsPerCard);
    auto* photo = dynamic_cast<PictureObject*>(card.firstChild);
    ASSERT_NE(photo, nullptr);
    ASSERT_NE(photo->image, nullptr);
    EXPECT_EQ(photo->image->rect.width(), kPictureWidth);
    EXPECT_EQ(photo->image->rect.height(), kPictureHeight);
    const int k = i % kPictures;
    for (vistel::Point p : {vistel::Point{0, 0}, vistel::Point{123, 45}, vistel::Point{310, 190},
                            vistel::Point{7, 180}}) {
      EXPECT_EQ(vistel::getPixel(int16_t(photo->bounds.x1 + p.x), int16_t(photo->bounds.y1 + p.y)),
                picturePixel(k, p.x, p.y))
          << "at (" << p.x << ", " << p.y << ")";
    }
    EXPECT_TRUE(globuf().isFree);
    EXPECT_TRUE(log.messages.empty()) << joined();
  }

  // What the card file's script lines give: the text without the markers
  // and with LF alone.
  static size_t countMarkers(const std::string& lines) {
    size_t n = 0;
    for (size_t at = 0; (at = lines.find("\r\n", at)) != std::string::npos; at += 2)
      n += 2;  // the ':' marker and the CR of each line
    return n;
  }
};

TEST_F(LargeBookTest, OpensReadsAndPagesThrough) {
  expectPage(0);
  int shown = 0;
  const auto step = [&](const std::string& message, int expected) {
    send(message.c_str());
    expectPage(expected);
    shown = expected;
  };
  for (int i = 1; i <= 12; ++i)
    step("goNext", i);
  for (int i = 11; i >= 6; --i)
    step("goPrev", i);
  // Across backgrounds, to the last page and round the ends of the index.
  for (int target : {99, 100, 250, 500, 777, 999})
    step("go " + pageName(target), target);
  step("goNext", 0);
  step("goPrev", 999);
  step("go p0640", 640);
  step("vai", 647);
  EXPECT_EQ(shown, 647);
  EXPECT_EQ(reader->trail.count, 28);
}

}  // namespace
}  // namespace nuvra
