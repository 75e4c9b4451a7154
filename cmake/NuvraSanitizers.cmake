# Sanitizer and fuzzer builds; both need clang.
#
# NUVRA_SANITIZE: every target is built and linked with AddressSanitizer and
# UndefinedBehaviorSanitizer; any undefined behaviour stops the program.
# NUVRA_FUZZ: the same, and every library is instrumented for libFuzzer, so
# that tests/fuzz can link its targets with -fsanitize=fuzzer.
option(NUVRA_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer (clang)" OFF)
option(NUVRA_FUZZ "Build the libFuzzer targets in tests/fuzz (clang)" OFF)

set(NUVRA_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined
    -fno-omit-frame-pointer)

if(NUVRA_SANITIZE OR NUVRA_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "NUVRA_SANITIZE and NUVRA_FUZZ need clang (CXX=clang++)")
  endif()
  add_compile_options(${NUVRA_SANITIZER_FLAGS})
  add_link_options(${NUVRA_SANITIZER_FLAGS})
endif()
if(NUVRA_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
