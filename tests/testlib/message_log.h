#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "widgets/message_box.h"

namespace testlib {

// Collects every message and question shown while it lives, and answers
// the questions with `answer` (MsgNotHandled: each takes its default).
class MessageLog {
 public:
  MessageLog() {
    rqm::setMessageObserver([this](std::string_view text) {
      messages.emplace_back(text);
      return answer;
    });
  }
  ~MessageLog() { rqm::setMessageObserver(nullptr); }
  MessageLog(const MessageLog&) = delete;
  MessageLog& operator=(const MessageLog&) = delete;

  std::vector<std::string> messages;
  int32_t answer = rqm::MsgNotHandled;
};

}  // namespace testlib
