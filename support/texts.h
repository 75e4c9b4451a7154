#pragma once

// The reader support's texts a person sees, one constant each, with its printf
// format.
namespace nuvra::texts {

// The segment and offset of the buffer taken twice.
inline constexpr const char* kGlobufInUse = "Error: Globuf %04X:%04X already in use";

}  // namespace nuvra::texts
