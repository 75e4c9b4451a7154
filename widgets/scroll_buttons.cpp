/*
 * Builds a column of four push buttons and hands colours, commands and repeat timing on to them.
 * The constructor lays them out from the size alone and then sets the defaults through the public
 * setters, which can be called again later to replace them. The tables here and the enum Which
 * have to keep the same order.
 */
#include "widgets/scroll_buttons.h"

#include "views/color_scheme.h"
#include "widgets/push_button.h"

namespace rqm {
namespace {

// Arrow glyphs of the system font: up, down, page up, page down.
constexpr const char* kCaptions[4] = {"\x0B", "\x0A", "\x0F", "\x0E"};

}  // namespace

ScrollButtons::ScrollButtons(View* parent, vistel::Point origin, vistel::Point size)
    : View(parent, origin, size) {
  const int16_t w = size.x;
  const int16_t h = size.y;
  const int16_t half = static_cast<int16_t>(h / 2);
  const vistel::Point origins[4] = {vistel::Point{0, 0},
                                    vistel::Point{0, static_cast<int16_t>(h - w)},
                                    vistel::Point{0, w}, vistel::Point{0, half}};
  // Squares of side w stand at both ends, and the page buttons meet at half. With w = 16 and h =
  // 101, half is 50: the page buttons cover 16 to 50 and 50 to 85, so an odd height leaves no gap.
  // Both have some height only if h is at least 2 * w + 2.
  const vistel::Point sizes[4] = {vistel::Point{w, w}, vistel::Point{w, w},
                                  vistel::Point{w, static_cast<int16_t>(half - w)},
                                  vistel::Point{w, static_cast<int16_t>(h - half - w)}};
  for (int i = 0; i < 4; ++i) {
    buttons[i] = new PushButton(this, origins[i], sizes[i], schemeColor(SchemeScrollButtonFace),
                                kCaptions[i], MsgGetCode);
  }
  setColors(schemeColor(SchemeScrollButtonFace), schemeColor(SchemeScrollButtonCaption));
  setCommands(MsgLineUp, MsgLineDown, MsgPageUp, MsgPageDown);
  setRepeat(kScrollRepeatInterval, kScrollRepeatDelay);
}

void ScrollButtons::setColors(int16_t face, int16_t caption) {
  for (PushButton* b : buttons) {
    b->faceColor = face;
    b->captionColor = caption;
  }
}

void ScrollButtons::setCommands(int32_t up, int32_t down, int32_t pageUp, int32_t pageDown) {
  buttons[Up]->repeatCommand = up;
  buttons[Down]->repeatCommand = down;
  buttons[PageUp]->repeatCommand = pageUp;
  buttons[PageDown]->repeatCommand = pageDown;
}

void ScrollButtons::setRepeat(int32_t interval, int32_t delay) {
  for (PushButton* b : buttons)
    b->setRepeat(interval, delay);
}

}  // namespace rqm
