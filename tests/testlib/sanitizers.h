#pragma once

// Whether this build runs under AddressSanitizer, which owns the real heap:
// tests that free a block twice on purpose to see the emulated heap notice
// cannot run there, since the sanitizer stops at the second free itself.
namespace testlib {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif
#else
inline constexpr bool kAddressSanitizer = false;
#endif

}  // namespace testlib
