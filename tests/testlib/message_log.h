#pragma once

#include <string>
#include <vector>

#include "widgets/message_box.h"

namespace testlib {

// Collects every message shown while it lives.
class MessageLog {
 public:
  MessageLog() {
    setMessageObserver([this](std::string_view text) { messages.emplace_back(text); });
  }
  ~MessageLog() { setMessageObserver(nullptr); }
  MessageLog(const MessageLog&) = delete;
  MessageLog& operator=(const MessageLog&) = delete;

  std::vector<std::string> messages;
};

}  // namespace testlib
