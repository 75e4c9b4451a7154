#include "platform/translation.h"

// A page has no catalogues: the reader speaks its source language there.
namespace pc {

void startTranslation(std::string_view) {}

void stopTranslation() {}

const char* translate(const char* text) {
  return text;
}

}  // namespace pc
