#pragma once

#include <cstdint>

namespace nuvra {

// The sound of a refused key or click.
inline constexpr uint32_t kErrorBeepHz = 100;
inline constexpr uint32_t kErrorBeepMs = 20;

// Sounds the speaker at hz for ms milliseconds; blocks meanwhile.
void beep(uint32_t hz, uint32_t ms);
void errorBeep();

}  // namespace nuvra
