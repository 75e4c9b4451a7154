/*
 * Draws rectangles, ovals and a spying background view, then compares the resulting screen pixels
 * with values worked out from the geometry in the test itself. The fixture fills the screen with a
 * known colour first, so a pixel left untouched can be told from one that was painted. Other tests
 * look at computed state instead: the opaque flag, the text rectangle and the lookup by name. The
 * flag is read after an explicit updateOpaque, which has to follow changes to the fill or shadow.
 */
#include "content/page_object.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "content/card.h"
#include "content/oval_object.h"
#include "content/rect_object.h"
#include "graphics/font.h"
#include "graphics/primitives.h"
#include "testlib/screen_fixture.h"
#include "views/drawing.h"

namespace nuvra {
namespace {

// Pattern 0 makes a plain fill, so the second colour plays no part and can stay Transparent.
constexpr ColorCode solid(uint8_t color) {
  return ColorCode{color, Transparent, 0};
}

// The four values differ so that a pixel tells which layer painted it last. kFill must also stay
// equal to the default fill of an object, because the bare rectangle test sets no colour and still
// expects it.
constexpr uint8_t kScreen = 7;
constexpr uint8_t kFill = 15;
constexpr uint8_t kBorder = 4;
constexpr uint8_t kShadow = 10;

// A view that paints itself in one colour and records the clip of every paint.
class SpyArea : public rqm::View {
 public:
  SpyArea() : View(nullptr, vistel::Point{0, 0}, vistel::Point{300, 300}) { opaque = true; }
  void draw() override {
    // The clip in force during draw is the part being repainted. Recording it shows how much a
    // move invalidates, although fillRect is asked for the whole bounds.
    vistel::Rect clip;
    vistel::getClip(clip);
    paints.push_back(clip);
    vistel::setColor(kScreen);
    vistel::fillRect(bounds);
  }
  std::vector<vistel::Rect> paints;
};

class PageObjectTest : public testlib::ScreenFixture {
 protected:
  void SetUp() override {
    testlib::ScreenFixture::SetUp();
    fillScreen(kScreen);
  }

  // The object drawn as the window interface draws it: clipped to its view.
  void paint(rqm::View& view) { rqm::drawTree(&view); }
};

// Distance of (x, y) from the nearest edge of r, 0 on the outermost ring.
int ring(const vistel::Rect& r, int x, int y) {
  // x2 and y2 are exclusive, hence the - 1. In a 100 x 100 rectangle at the origin, (0, 50) gives
  // 0, (97, 50) gives 2 and the centre gives 49. A point outside gives a negative number, so
  // callers test containment first.
  return std::min(std::min(x - r.x1, r.x2 - 1 - x), std::min(y - r.y1, r.y2 - 1 - y));
}

TEST_F(PageObjectTest, BareRectangleIsWhiteWithABlackRing) {
  RectObject object;
  object.updateOpaque();
  EXPECT_TRUE(object.opaque);
  paint(object);
  const vistel::Rect body = vistel::makeRect(0, 0, 100, 100);
  // The compared area reaches two pixels past the object, so painting beyond its right or bottom
  // edge would fail too.
  expectPixels(vistel::makeRect(0, 0, 102, 102), [&](int x, int y) -> int {
    if (!vistel::contains(body, vistel::Point{int16_t(x), int16_t(y)})) return kScreen;
    return ring(body, x, y) == 0 ? 0 : kFill;
  });
}

TEST_F(PageObjectTest, RectangleBordersAndShadow) {
  struct Case {
    int16_t borderWidth;
    int16_t shadowSize;
  };
  // A border of 60 is wider than half the body. The largest ring number is 49 without a shadow and
  // 44 with a shadow of 10, so the whole body is expected in the border colour.
  const Case cases[] = {{0, 0}, {3, 0}, {60, 0}, {0, 10}, {2, 10}, {60, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "border " << c.borderWidth << ", shadow " << c.shadowSize);
    // Setting up again refills the screen, so pixels of the previous case cannot satisfy this one.
    SetUp();
    RectObject object;
    object.fillCode = solid(kFill);
    object.borderCode = solid(kBorder);
    object.shadowCode = solid(kShadow);
    object.borderWidth = c.borderWidth;
    object.shadowSize = c.shadowSize;
    paint(object);

    const int s = c.shadowSize;
    // The shadow takes its room from the object's own 100 x 100 bounds. With s = 10 the body ends
    // at 90, the right strip spans x 90 to 100 and y 6 to 90, and the bottom strip spans x 10 to
    // 100 and y 90 to 100. The top-right and bottom-left corners keep the screen colour.
    const vistel::Rect body = vistel::makeRect(0, 0, 100 - s, 100 - s);
    EXPECT_EQ(object.bodyRect(), body);
    const vistel::Rect rightStrip = vistel::makeRect(100 - s, s / 2 + 1, 100, 100 - s);
    const vistel::Rect bottomStrip = vistel::makeRect(s, 100 - s, 100, 100);
    expectPixels(
        vistel::makeRect(0, 0, 105, 105),
        [&](int x, int y) {
          const vistel::Point p{int16_t(x), int16_t(y)};
          if (vistel::contains(body, p)) return ring(body, x, y) < c.borderWidth ? kBorder : kFill;
          if (s > 0 && (vistel::contains(rightStrip, p) || vistel::contains(bottomStrip, p)))
            return kShadow;
          return kScreen;
        },
        {}, 3);
  }
}

TEST_F(PageObjectTest, OvalBorderRingsLeaveNoGaps) {
  struct Case {
    int16_t borderWidth;
    std::set<int> inside;  // values found inside the bounds
  };
  const Case cases[] = {
      {0, {kScreen, kFill}},
      {1, {kScreen, kFill, kBorder}},
      {60, {kScreen, kBorder}},  // the rings cover the whole ellipse
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "border " << c.borderWidth);
    SetUp();
    OvalObject object;
    object.moveTo(vistel::Point{20, 30});
    object.fillCode = solid(kFill);
    object.borderCode = solid(kBorder);
    object.borderWidth = c.borderWidth;
    object.shadowSize = 10;  // ovals draw no shadow
    object.updateOpaque();
    EXPECT_FALSE(object.opaque);
    paint(object);
    // The sets must match exactly. With a border of 60, a single pixel missed between two rings
    // would bring kFill into the set and fail the case.
    EXPECT_EQ(valuesIn(object.bounds), c.inside);
    EXPECT_EQ(at(20, 30), kScreen) << "the corners show what lies beneath";
    EXPECT_EQ(at(70, 80), c.borderWidth == 60 ? kBorder : kFill) << "the centre";
    EXPECT_EQ(valuesIn(vistel::makeRect(0, 0, 300, 30)), (std::set<int>{kScreen}));
  }
}

TEST_F(PageObjectTest, OpaqueRules) {
  RectObject rect;
  OvalObject oval;
  SpyArea area;
  Card card(&area);
  struct Case {
    PageObject* object;
    ColorCode fill;
    int16_t shadowSize;
    int16_t opaque;
  };
  // The rows share three objects, so each sets both the fill and the shadow size before the flag
  // is computed again. A rectangle needs a visible fill and no shadow, and a patterned fill needs
  // a visible second colour as well. An oval stays non-opaque even with a solid fill, since its
  // corners are uncovered.
  const Case cases[] = {
      {&rect, solid(3), 0, 1},
      {&rect, solid(Transparent), 0, 0},
      {&rect, solid(3), 10, 0},
      {&rect, ColorCode{3, Transparent, 1}, 0, 0},  // the pattern's clear bits show through
      {&rect, ColorCode{3, 5, 1}, 0, 1},
      {&oval, solid(3), 0, 0},
      {&card, solid(3), 0, 1},
      {&card, solid(Transparent), 0, 0},
  };
  for (const Case& c : cases) {
    c.object->fillCode = c.fill;
    c.object->shadowSize = c.shadowSize;
    c.object->updateOpaque();
    EXPECT_EQ(c.object->opaque, c.opaque)
        << "'" << c.object->typeLetter() << "' fill " << int(c.fill.color) << " pattern "
        << int(c.fill.pattern) << " shadow " << c.shadowSize;
  }
  EXPECT_EQ(card.size, area.size) << "a card takes its page area's size";
  EXPECT_EQ(card.fillCode.color, Transparent);
}

TEST_F(PageObjectTest, TextGoesInsideBorderAndMargins) {
  RectObject object;
  object.moveTo(vistel::Point{10, 20});
  object.text.font = vistel::sysVga14Font();  // leading 2
  object.borderWidth = 2;
  object.marginH = 3;
  object.marginV = 4;
  object.shadowSize = 6;
  // The bounds are (10, 20, 110, 120) and the shadow cuts them to (10, 20, 104, 114). The result
  // is (15, 28, 99, 112): marginH applies on both sides, while marginV and the font's leading
  // apply only at the top.
  EXPECT_EQ(object.textRect(), vistel::makeRect(10 + 2 + 3, 20 + 2 + 2 + 4, 104 - 2 - 3, 114 - 2));
  object.borderWidth = 60;
  // A border of 60 leaves no interior, so the margins are applied to an all-zero rectangle: left 0
  // + 3, top 0 + 2 + 4, right 0 - 3, bottom 0.
  EXPECT_EQ(object.textRect(), vistel::makeRect(3, 6, -3, 0)) << "from an empty inset";

  object.borderWidth = 1;
  // Colour 1 differs from the default fill and border, so finding it proves that text was drawn
  // there.
  object.textCode = solid(1);
  setText(object, "AB");
  paint(object);
  const vistel::Rect r = object.textRect();
  EXPECT_TRUE(valuesIn(r).count(1)) << "the text is drawn";
  EXPECT_FALSE(valuesIn(vistel::makeRect(10, 20, 110, r.y1)).count(1))
      << "nothing above the text rect";
  EXPECT_FALSE(valuesIn(vistel::makeRect(10, 20, r.x1, 120)).count(1)) << "nothing left of it";
}

TEST_F(PageObjectTest, FocusFrameIsAnXorOfTwoPatternedRings) {
  RectObject object;
  object.moveTo(vistel::Point{8, 8});
  object.borderWidth = 0;
  object.fillCode = solid(kBorder);
  object.selected = true;
  paint(object);
  expectPixels(vistel::makeRect(8, 8, 108, 108), [&](int x, int y) {
    // The pattern row is chosen by y % 8, and the highest bit is the leftmost pixel. The object
    // starts at (8, 8), so its corner falls on the start of a pattern cell. A set bit turns colour
    // 4 into 4 ^ 15 = 11, and a second XOR turns 11 back into 4.
    const bool set = (kFocusFramePattern[y % 8] >> (7 - x % 8)) & 1;
    return ring(object.bounds, x, y) < kFocusFrameWidth && set ? (kBorder ^ 15) : kBorder;
  });
  EXPECT_EQ(vistel::getRasterOp(), vistel::RopCopy) << "the drawing state is reset";
  // Drawn again over itself, the frame goes away.
  object.drawFocusFrame();
  EXPECT_EQ(valuesIn(object.bounds), (std::set<int>{kBorder}));
}

TEST_F(PageObjectTest, MovingRepaintsOnlyTheUncoveredStrips) {
  SpyArea area;
  auto* object = new RectObject();
  object->setParent(&area);
  object->owner = &area;
  object->moveTo(vistel::Point{10, 10});
  object->updateOpaque();
  paint(area);
  area.paints.clear();

  moveObject(*object, vistel::Point{14, 13});
  EXPECT_EQ(object->bounds, vistel::makeRect(14, 13, 114, 113));
  // The move is 4 right and 3 down, which uncovers an L shape: 4 columns at the left and 3 rows at
  // the top. The left strip starts at y 13, so the corner is painted only once. The comparison
  // also fixes the order of the two paints.
  const std::vector<vistel::Rect> strips = {vistel::makeRect(10, 13, 14, 110),
                                            vistel::makeRect(10, 10, 110, 13)};
  EXPECT_EQ(area.paints, strips);
  EXPECT_EQ(valuesIn(vistel::makeRect(10, 10, 14, 110)), (std::set<int>{kScreen}));
  EXPECT_EQ(valuesIn(vistel::makeRect(10, 10, 110, 13)), (std::set<int>{kScreen}));
  EXPECT_EQ(at(14, 13), 0) << "the border at the new place";
  EXPECT_EQ(at(113, 112), 0);

  area.paints.clear();
  // The list is cleared before this call, so the empty check below covers the hiding as well as
  // the move.
  rqm::hide(object, false);
  moveObject(*object, vistel::Point{50, 50});
  EXPECT_TRUE(area.paints.empty()) << "a hidden object repaints nothing";
  EXPECT_EQ(object->origin, (vistel::Point{50, 50}));
}

TEST_F(PageObjectTest, FindByName) {
  SpyArea area;
  Card card(&area);
  new rqm::View(&card, vistel::Point{0, 0}, vistel::Point{5, 5});  // not a page object
  const char* names[] = {"a", "b", "a", "abcdefgh"};
  std::vector<PageObject*> objects;
  for (const char* n : names) {
    auto* object = new RectObject();
    object->setParent(&card);
    object->owner = &card;
    object->name.assign(n);
    objects.push_back(object);
  }
  struct Case {
    const char* name;
    PageObject* found;
  };
  // Of two objects with the same name, the one added first is found. The nine-letter name must not
  // be cut down to match the eight-letter one, case counts, and an empty or null name finds
  // nothing.
  const Case cases[] = {
      {"a", objects[0]}, {"b", objects[1]},  {"abcdefgh", objects[3]}, {"abcdefghi", nullptr},
      {"", nullptr},     {nullptr, nullptr}, {"A", nullptr},
  };
  for (const Case& c : cases) {
    // Streaming a null char pointer is undefined, so the message substitutes a text for it.
    EXPECT_EQ(findByName(card, c.name), c.found) << (c.name ? c.name : "(null)");
  }
}

}  // namespace
}  // namespace nuvra
