#pragma once

#include <cstdint>

#include "views/messages.h"
#include "widgets/message_observer.h"

namespace rqm {

// Formats like printf into a 1024-byte buffer and shows the text to the user:
// a modal box with an "Ok" button while the window system runs, plain text on
// standard output before it runs and while it stops.
int32_t showMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The question box: the text above "No" and "Sì", and "Annulla" when
// allowCancel is 1; the focus starts on "Sì" when defaultAnswer is MsgYes,
// else on "No"; Esc cancels only when allowed. Returns MsgYes, MsgNo or (only
// with allowCancel 1) MsgCancel. An observer's answer is taken without a
// box; without a running window system the default answer is.
int32_t ask(const char* text, int32_t defaultAnswer, int16_t allowCancel);

// Null removes the observer.
void setMessageObserver(MessageObserver observer);

}  // namespace rqm
