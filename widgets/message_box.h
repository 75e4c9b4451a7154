#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <type_traits>

#include "views/messages.h"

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

// Sees every message and question (code page 437, after formatting) before it
// is shown; the book tool prints them, tests collect them. An observer may
// return an answer (MsgYes, MsgNo, MsgCancel), which answers a question in
// the person's place; one that returns nothing, or MsgNotHandled, leaves the
// question to the box. Messages are shown either way.
class MessageObserver {
 public:
  MessageObserver() = default;
  MessageObserver(std::nullptr_t) {}
  template <typename F>
  requires std::invocable<F&, std::string_view> MessageObserver(F f) {
    if constexpr (std::is_void_v<std::invoke_result_t<F&, std::string_view>>) {
      see_ = [f = std::move(f)](std::string_view text) mutable {
        f(text);
        return int32_t{MsgNotHandled};
      };
    } else {
      see_ = std::move(f);
    }
  }

  explicit operator bool() const { return static_cast<bool>(see_); }
  // The observer's answer, MsgNotHandled for none.
  int32_t operator()(std::string_view text) const { return see_(text); }

 private:
  std::function<int32_t(std::string_view)> see_;
};

// Null removes the observer.
void setMessageObserver(MessageObserver observer);

}  // namespace rqm
