#pragma once

#include "graphics/draw_state.h"
#include "widgets/button.h"

namespace rqm {

// Frame styles of a PushButton.
enum : int16_t {
  FrameNone = 0,
  FrameOutline = 1,         // a one-pixel outline
  FrameRoundedOutline = 2,  // the outline without its four corner pixels; not opaque
};

// A drawn 3-D button with a centred caption that moves with the press.
class PushButton : public Button {
 public:
  PushButton(View* parent, vistel::Point origin, vistel::Point size);
  PushButton(View* parent, vistel::Point origin, vistel::Point size, int16_t faceColour,
             const char* caption, int32_t command);

  void draw() override;
  void setFrameStyle(int16_t style);

  int16_t frameStyle = FrameOutline;
};

// Where a caption starts (its baseline) so that it is centred in area in the
// current font; one pixel further right and down while the button is pressed.
vistel::Point captionOrigin(const vistel::Rect& area, const char* caption, bool pressed);

// A disabled button's caption is drawn through this grey.
inline constexpr vistel::Pattern kDisabledCaptionPattern{0x55, 0xAA, 0x55, 0xAA,
                                                         0x55, 0xAA, 0x55, 0xAA};

}  // namespace rqm
