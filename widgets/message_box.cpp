#include "widgets/message_box.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/console.h"
#include "views/dialog.h"
#include "views/dispatcher.h"
#include "views/window_system.h"
#include "widgets/dialog_button.h"
#include "widgets/label.h"

namespace {

constexpr int kMessageBufferSize = 1024;
constexpr Point kMessageBoxSize{400, 202};
constexpr Point kOkPosition{300, 152};
constexpr Point kTextOrigin{30, 30};
constexpr Point kTextSize{340, 104};

// Shared by every call: the box is modal, so calls never overlap. A longer
// message is cut to fit.
char messageBuffer[kMessageBufferSize];

MessageObserver& observer() {
  static MessageObserver instance;
  return instance;
}

void showMessageBox(const char* text) {
  auto* box = new Dialog(kMessageBoxSize);
  auto* ok = new DialogButton(box, kOkPosition, "Ok", MsgOk);
  auto* label = new Label(box, kTextOrigin, kTextSize);
  label->framed = 1;
  label->setText(text, 0);
  box->runModal(ok, true);
  box->destroy(DestroyDefault);
}

}  // namespace

void setMessageObserver(MessageObserver o) {
  observer() = std::move(o);
}

int32_t showMessage(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vsnprintf(messageBuffer, sizeof messageBuffer, format, args);
  va_end(args);
  if (observer()) observer()(messageBuffer);
  if (windowSystemRunning() && currentDispatcher() != nullptr) {
    showMessageBox(messageBuffer);
    return 0;
  }
  std::string line(messageBuffer);
  line += '\n';
  pc::writeStdout(line);
  return 0;
}
