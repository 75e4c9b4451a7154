/*
 * Keeps page names in a last-in, first-out stack and saves and restores it as text. The vector
 * gets its full size once, in the constructor. The field count is both the number of entries and
 * the index of the next free slot, so slots from it upwards may hold old names that no longer
 * belong to the stack. Because write goes from the bottom up, read rebuilds the same order by
 * pushing each line as it comes.
 */
#include "script/gosub_stack.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "support/line_reader.h"

namespace nuvra {
namespace {

constexpr const char* kLineEnd = "\r\n";
constexpr int kDecimalBase = 10;

bool writeLine(pc::DosFile& file, const std::string& text) {
  const std::string line = text + kLineEnd;
  return file.write(line.data(), static_cast<uint32_t>(line.size())) ==
         static_cast<int32_t>(line.size());
}

// The line without its LF.
void cutAtLineEnd(char* line) {
  if (char* lf = std::strchr(line, '\n'); lf != nullptr) *lf = '\0';
}

}  // namespace

GosubStack::GosubStack(uint16_t stackCapacity) : capacity(stackCapacity), names(stackCapacity) {}

int16_t GosubStack::push(const PageName& name) {
  if (isFull()) return 0;
  names[count++] = name;
  return 1;
}

int16_t GosubStack::pop(PageName& name) {
  if (isEmpty()) return 0;
  name = names[--count];
  return 1;
}

int16_t GosubStack::write(pc::DosFile& file) const {
  bool ok = writeLine(file, std::to_string(count));
  for (uint16_t i = 0; i < count && ok; ++i)
    ok = writeLine(file, std::string(names[i].view()));
  return ok ? 1 : 0;
}

int16_t GosubStack::read(pc::Stream& stream) {
  // Emptied first, so a failure further down leaves the names pushed so far and none of the old
  // ones.
  count = 0;
  char line[kCountLineSize] = {};
  if (readLine(line, sizeof line, stream) == nullptr) return 0;
  const unsigned long long wanted = std::strtoull(line, nullptr, kDecimalBase);
  for (unsigned long long i = 0; i < wanted; ++i) {
    char nameLine[kNameLineSize] = {};
    // A count larger than the names present is a damaged record; stopping
    // here also keeps a huge count from spinning on an exhausted stream.
    if (readLine(nameLine, sizeof nameLine, stream) == nullptr) return 0;
    cutAtLineEnd(nameLine);
    push(PageName(nameLine));
  }
  return stream.error() ? 0 : 1;
}

}  // namespace nuvra
