#pragma once

// The platform's texts a person sees, one constant each.
namespace pc::texts {

inline constexpr const char* kWindowTitle = "Nuvra";

}  // namespace pc::texts
