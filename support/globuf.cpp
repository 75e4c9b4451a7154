#include "support/globuf.h"

#include <cstdint>
#include <new>

#include "platform/translation.h"
#include "support/support_state.h"
#include "support/texts.h"
#include "widgets/message_box.h"

namespace nuvra {
namespace {

constexpr unsigned kWordMask = 0xFFFF;
constexpr unsigned kWordBits = 16;

}  // namespace

Globuf& globuf() {
  return supportState.globuf;
}

Globuf::Globuf() : buffer(new (std::nothrow) char[kBlockSize]) {
  isFree = buffer != nullptr;
  if (buffer != nullptr) buffer[0] = '\0';
}

Globuf::~Globuf() {
  delete[] buffer;
}

int16_t Globuf::acquire() {
  if (isFree) {
    isFree = false;
    buffer[0] = '\0';
    return 1;
  }
  // A far pointer of the object's address: its upper and lower 16-bit words
  // stand for segment and offset.
  const auto address = reinterpret_cast<uintptr_t>(this);
  const unsigned segment = static_cast<unsigned>(address >> kWordBits) & kWordMask;
  const unsigned offset = static_cast<unsigned>(address) & kWordMask;
  rqm::showMessage(pc::translate(texts::kGlobufInUse), segment, offset);
  return 0;
}

}  // namespace nuvra
