/*
 * Passes the fixed size and face colour to PushButton, then sets the caption colour, which that
 * constructor does not take.
 */
#include "widgets/dialog_button.h"

#include "views/color_scheme.h"

namespace rqm {

DialogButton::DialogButton(View* parent, vistel::Point position, const char* text, int32_t command)
    : PushButton(parent, position, kDialogButtonSize, schemeColor(SchemeDialogButtonFace), text,
                 command) {
  captionColor = schemeColor(SchemeDialogButtonCaption);
  setFrameStyle(FrameRoundedOutline);
}

}  // namespace rqm
