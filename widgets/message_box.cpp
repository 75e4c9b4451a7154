/*
 * Shows messages and asks yes/no questions, in a modal dialog or as a line on standard output.
 * showMessage and ask both call the observer first, and open a box only when the window system
 * runs and a dispatcher exists. ask passes whatever comes back through questionAnswer, so its
 * callers get no other codes than the three answers.
 */
#include "widgets/message_box.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/console.h"
#include "platform/translation.h"
#include "views/dialog.h"
#include "views/dispatcher.h"
#include "views/drawing.h"
#include "views/window_system.h"
#include "widgets/dialog_button.h"
#include "widgets/label.h"
#include "widgets/texts.h"
#include "widgets/widgets_state.h"

namespace rqm {
namespace {

constexpr vistel::Point kMessageBoxSize{400, 202};
constexpr vistel::Point kOkPosition{300, 152};
constexpr vistel::Point kTextOrigin{30, 30};
constexpr vistel::Point kTextSize{340, 104};

constexpr vistel::Point kQuestionBoxSize{400, 200};
constexpr vistel::Point kCancelPosition{30, 150};
constexpr vistel::Point kNoPosition{165, 150};
constexpr vistel::Point kYesPosition{300, 150};
constexpr vistel::Point kQuestionTextSize{340, 100};

MessageObserver& observer() {
  return widgets.messageObserver;
}

Label* framedText(View* box, vistel::Point size, const char* text) {
  auto* label = new Label(box, kTextOrigin, size);
  label->framed = true;
  label->setText(text, 0);
  return label;
}

void showMessageBox(const char* text) {
  auto* box = new Dialog(kMessageBoxSize);
  auto* ok = new DialogButton(box, kOkPosition, pc::translate(texts::kOk), MsgOk);
  framedText(box, kTextSize, text);
  box->runModal(ok, true);
  box->destroy(DestroyDefault);
}

void writeLine(const char* text) {
  std::string line(text);
  line += '\n';
  pc::writeStdout(line);
}

int32_t runQuestionBox(const char* text, int32_t defaultAnswer, bool allowCancel) {
  auto* box = new Dialog(kQuestionBoxSize);
  auto* cancel = new DialogButton(box, kCancelPosition, pc::translate(texts::kCancel), MsgCancel);
  auto* no = new DialogButton(box, kNoPosition, pc::translate(texts::kNo), MsgNo);
  auto* yes = new DialogButton(box, kYesPosition, pc::translate(texts::kYes), MsgYes);
  framedText(box, kQuestionTextSize, text);
  // The button is hidden rather than left out, so the layout stays the same. Hiding it does not
  // cover Esc, which is why allowCancel also goes to runModal.
  if (!allowCancel) hide(cancel, false);
  const int32_t result = box->runModal(defaultAnswer == MsgYes ? yes : no, allowCancel);
  box->destroy(DestroyDefault);
  return result;
}

// Only the three answers leave a question: anything else that ended the box
// (Enter reaching the dialog itself as MsgOk) counts as the default.
int32_t questionAnswer(int32_t answer, int32_t defaultAnswer, bool allowCancel) {
  // MsgOk with a default of MsgYes becomes MsgYes; MsgCancel without allowCancel and with a
  // default of MsgNo becomes MsgNo. A default other than MsgYes counts as MsgNo.
  if (answer == MsgYes || answer == MsgNo || (answer == MsgCancel && allowCancel)) return answer;
  return defaultAnswer == MsgYes ? MsgYes : MsgNo;
}

}  // namespace

void setMessageObserver(MessageObserver o) {
  observer() = std::move(o);
}

int32_t showMessage(const char* format, ...) {
  va_list args;
  va_start(args, format);
  // The buffer is shared by all calls, so the text holds only until the next showMessage.
  // vsnprintf cuts longer text to fit and still terminates it.
  char* text = widgets.messageBuffer.data();
  std::vsnprintf(text, widgets.messageBuffer.size(), format, args);
  va_end(args);
  if (observer()) observer()(text);
  if (windowSystemRunning() && currentDispatcher() != nullptr) {
    showMessageBox(text);
    return 0;
  }
  writeLine(text);
  return 0;
}

// The text is shown as it stands, so percent signs need no doubling. Only an allowCancel of
// exactly 1 permits cancelling.
int32_t ask(const char* text, int32_t defaultAnswer, int16_t allowCancel) {
  const bool cancel = allowCancel == 1;
  // MsgNotHandled stands for no answer yet. It is still there after writeLine, and questionAnswer
  // then turns it into the default.
  int32_t answer = observer() ? observer()(text) : MsgNotHandled;
  if (answer == MsgNotHandled) {
    if (windowSystemRunning() && currentDispatcher() != nullptr) {
      answer = runQuestionBox(text, defaultAnswer, cancel);
    } else {
      writeLine(text);
    }
  }
  return questionAnswer(answer, defaultAnswer, cancel);
}

}  // namespace rqm
