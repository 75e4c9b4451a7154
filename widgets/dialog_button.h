#pragma once

#include "widgets/push_button.h"

namespace rqm {

inline constexpr vistel::Point kDialogButtonSize{70, 25};

// The button of a message box or dialog: 70 x 25, in the dialog button
// colours, with the cornerless outline (so not opaque).
class DialogButton : public PushButton {
 public:
  DialogButton(View* parent, vistel::Point position, const char* caption, int32_t command);
};

}  // namespace rqm
