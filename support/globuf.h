#pragma once

#include <cstdint>

namespace nuvra {

// The one shared text buffer every loader parses long texts into, so that no
// text needs a heap block of its own while it is read.
class Globuf {
 public:
  static constexpr uint32_t kBlockSize = 16385;
  // Readers that fill the buffer pass one byte less than the block.
  static constexpr int kCapacity = 16384;

  Globuf();
  ~Globuf();
  Globuf(const Globuf&) = delete;
  Globuf& operator=(const Globuf&) = delete;

  // Takes the buffer, which then holds an empty string. When it is already
  // taken (or its block could not be allocated) shows "Error: Globuf %Fp
  // already in use" and returns 0 without touching it.
  int16_t acquire();
  // Gives the buffer back; does not check that it was taken.
  void release() { isFree = true; }

  char* buffer = nullptr;
  bool isFree = false;
};

// The program's instance (supportState.globuf).
Globuf& globuf();

}  // namespace nuvra
