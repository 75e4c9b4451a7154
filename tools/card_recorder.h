#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "content/card_file.h"
#include "platform/book_fault.h"

// What the book tool keeps of a card file while the reader's own loader
// reads it: each record's holder with its script and text lines and where
// they stand, and the problems its property tokens hold.
namespace nuvrabook {

// One line of a script or text block, and where it begins in its member.
struct BlockLine {
  uint32_t at = 0;
  std::string text;  // without its LF
};

// The lines of a marked block, each with the place its marker's line gave.
std::vector<BlockLine> blockLines(const std::string& text, const std::vector<uint32_t>& starts);

// Where character t of a block's text stands in the member.
uint32_t blockOffset(const std::string& text, const std::vector<uint32_t>& starts, size_t t);

// The labels of a script: the names its handlers answer.
std::vector<std::string> labelsOf(std::string_view script);

// A holder of a card file as it loaded: the card itself or one object.
struct Holder {
  nuvra::PageObject* object = nullptr;
  bool isCard = false;
  uint32_t at = 0;
  std::vector<BlockLine> script;
  std::string text;
  std::vector<uint32_t> textStarts;
  uint32_t pictureAt = pc::Fault::kNoOffset;
  std::string pictureToken;  // the picture's name as written
};

// Why a card did not load, from its loader's fault and the card file's bytes.
std::string cardFaultText(const pc::Fault& fault, const std::string& bytes);

// A problem at a byte offset of a member, placed by line and column later.
struct Problem {
  std::string member;
  uint32_t offset = pc::Fault::kNoOffset;
  std::string message;
  bool warning = false;
};

// Collects what a card file holds while the reader's loader reads it, and
// reports what its tokens hold that the loader reads otherwise.
class CardRecorder : public nuvra::CardReading {
 public:
  CardRecorder(std::string member, std::vector<Problem>& problems)
      : member_(std::move(member)), problems_(problems) {}

  void record(nuvra::PageObject& holder, uint32_t at) override;
  void property(nuvra::PageObject& holder, const char* token, uint32_t at, bool known) override;
  void block(nuvra::PageObject& holder, char marker, const char* text,
             const std::vector<uint32_t>& lineStarts) override;

  std::vector<Holder> holders;

 private:
  Holder* find(const nuvra::PageObject& object);
  void report(uint32_t at, std::string message, bool warning) {
    problems_.push_back({member_, at, std::move(message), warning});
  }

  std::string member_;
  std::vector<Problem>& problems_;
};

}  // namespace nuvrabook
