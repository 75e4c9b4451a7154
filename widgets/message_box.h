#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

// Formats like printf into a 1024-byte buffer and shows the text to the user:
// a modal box with an "Ok" button while the window system runs, plain text on
// standard output before it runs and while it stops.
int32_t showMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Sees every message shown (code page 437, after formatting), before it is
// shown; the book tool prints them, tests collect them. Null removes it.
using MessageObserver = std::function<void(std::string_view text)>;
void setMessageObserver(MessageObserver observer);
