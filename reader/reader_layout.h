#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "graphics/rect.h"

namespace rqm {
class Label;
class View;
class Window;
}  // namespace rqm

namespace nuvra {

class BarButton;
class BevelPanel;
class InputCatcher;

namespace reader_layout {

// Positions are relative to the view each element is created in.
inline constexpr vistel::Point kTitlePanelOrigin{15, 14};
inline constexpr vistel::Point kTitlePanelSize{610, 28};
inline constexpr vistel::Point kTitleTextOrigin{2, 3};  // inside the title panel
inline constexpr vistel::Point kTitleTextSize{606, 22};
inline constexpr vistel::Point kPageAreaOrigin{15, 48};
inline constexpr vistel::Point kPageAreaSize{610, 350};
inline constexpr int16_t kButtonBarX = 15;
inline constexpr int16_t kButtonBarY = 398;  // its height is what is left below
inline constexpr int16_t kButtonBarWidth = 610;
inline constexpr vistel::Point kButtonBoxOrigin{0, 6};  // inside the bar's inner view
inline constexpr vistel::Point kButtonBoxSize{458, 42};
inline constexpr int16_t kBarButtonX = 3;  // of the first, inside the button box
inline constexpr int16_t kBarButtonY = 3;
inline constexpr int16_t kBarButtonStep = 65;
inline constexpr vistel::Point kBarButtonSize{62, 36};
inline constexpr vistel::Point kAboutButtonOrigin{468, 6};  // inside the bar's inner view
inline constexpr vistel::Point kAboutButtonSize{142, 42};

// The Reader's own drawing: a cyan field inset from its edges.
inline constexpr int16_t kBackdropInsetX = 8;
inline constexpr int16_t kBackdropInsetY = 6;

// Glyphs of the icon font, and the logo font's wordmark.
enum : uint8_t {
  GlyphGoFirst = 1,
  GlyphGoPrev = 2,
  GlyphGoNext = 3,
  GlyphReqBack = 4,
  GlyphReturn = 5,
  GlyphHelp = 6,
  GlyphProceed = 17,
  GlyphLogo = 1,
};

}  // namespace reader_layout

// The bar buttons in their order on the bar. The first six are the
// navigation commands in the order of their enabling index.
enum BarButtonIndex : int16_t {
  BarGoFirst = 0,
  BarGoPrev = 1,
  BarGoNext = 2,
  BarReturn = 3,
  BarHelp = 4,
  BarReqBack = 5,
  BarProceed = 6,
};
inline constexpr size_t kBarButtonCount = 7;

// The views of the reader's screen; every one is owned by the view the
// layout was built in.
struct ReaderLayout {
  BevelPanel* titlePanel = nullptr;
  rqm::Label* titleText = nullptr;
  rqm::Window* pageArea = nullptr;
  InputCatcher* inputCatcher = nullptr;
  rqm::View* buttonBar = nullptr;
  rqm::View* buttonBarInner = nullptr;
  rqm::View* buttonBox = nullptr;
  std::array<BarButton*, kBarButtonCount> barButtons{};
  BarButton* aboutButton = nullptr;
  rqm::View* caret = nullptr;  // hidden, no size: "inString" places it
};

// Creates the layout as children of reader (a view the size of the desktop
// below the menu bar), in painting order: title panel and title text, page
// area, input catcher, button bar, inner view, button box, the seven bar
// buttons, the About button, the caret.
ReaderLayout buildReaderLayout(rqm::View* reader);

// The Reader's own draw: bounds inset by 8 left and right and 6 top and
// bottom filled with cyan, a lightGray line along the top and the left edge
// just outside that field and along the bottom and the right edge two
// pixels inside it.
void drawReaderBackdrop(const vistel::Rect& bounds);

}  // namespace nuvra
