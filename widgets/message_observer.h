#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <type_traits>

#include "views/messages.h"

namespace rqm {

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

}  // namespace rqm
