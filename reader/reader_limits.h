#pragma once

#include <cstddef>
#include <cstdint>

// The sizes and ranges the reader keeps to.
namespace nuvra::limits {

// The caret of "inString": as wide as a "0" of the object's font, this high,
// blinking every this many clock ticks.
inline constexpr int16_t kCaretHeight = 2;
inline constexpr int32_t kCaretBlinkTicks = 3;

// Texts of waits and answers hold at most 255 characters and their NUL.
inline constexpr size_t kWaitTextSize = 256;
// "run": the copies of its arguments with their NULs, and their addresses.
inline constexpr size_t kRunTextSize = 512;
inline constexpr size_t kRunArgSlots = 8;

// Arguments of "delay" and "sound": default, minimum, maximum.
inline constexpr int16_t kDelayDefaultMs = 50;
inline constexpr int16_t kDelayMaxMs = 200;
inline constexpr int16_t kSoundDefaultHz = 800;
inline constexpr int16_t kSoundMaxHz = 32767;
inline constexpr int16_t kSoundDefaultMs = 100;
inline constexpr int16_t kSoundMaxMs = 500;
// At or below this frequency the speaker divisor does not fit in 16 bits:
// the tone is silent for its duration.
inline constexpr int16_t kSilentMaxHz = 18;
// Arguments of "timer" and "blink".
inline constexpr int16_t kTimerMaxMs = 32767;
inline constexpr int16_t kBlinkDefaultMs = 400;

}  // namespace nuvra::limits
