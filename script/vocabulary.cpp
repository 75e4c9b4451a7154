/*
 * Looks words up by scanning the constant tables in order; findWord returns a pointer into
 * kVocabulary, not a copy.
 */
#include "script/vocabulary.h"

namespace nuvra {

const Word* findWord(std::string_view word) {
  for (const Word& w : kVocabulary) {
    if (word == w.word) return &w;
  }
  return nullptr;
}

bool isReaderEvent(std::string_view name) {
  for (const char* event : kReaderEvents) {
    if (name == event) return true;
  }
  return false;
}

}  // namespace nuvra
