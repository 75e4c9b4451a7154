#include "widgets/message_box.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/console.h"

namespace {

constexpr int kMessageBufferSize = 1024;

MessageObserver& observer() {
  static MessageObserver instance;
  return instance;
}

}  // namespace

void setMessageObserver(MessageObserver o) { observer() = std::move(o); }

int32_t showMessage(const char* format, ...) {
  char text[kMessageBufferSize];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  if (observer()) observer()(text);
  // The modal box comes with the dialogs; until the window system runs the
  // message goes to standard output.
  std::string line(text);
  line += '\n';
  pc::writeStdout(line);
  return 0;
}
