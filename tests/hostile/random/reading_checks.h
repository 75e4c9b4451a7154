#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "random_reader.h"

namespace nuvra {
class Reader;
}  // namespace nuvra

// What a random reading checks after every step: the far heap is intact
// wherever the reader is; and when it rests on a page, no file is left open,
// the page shown, its background, the page index and the trail agree, the
// waits, timers and buttons fit the reading, each card lies where its own
// card file puts it, and the screen shows what its views draw.
namespace random_reading {

class ReadingChecks {
 public:
  // descriptors: what the process had open before the reader started.
  // Pictures of a screen that does not match go to shotPrefix + "-shown.png"
  // and "-drawn.png".
  ReadingChecks(int descriptors, std::string shotPrefix);

  // The first rule the reading breaks, or empty.
  std::string afterStep(Place place);
  // Once the session has ended: every file, block and timer given back.
  std::string afterSession(uint64_t heapBytesBefore) const;

 private:
  std::string atRest();
  std::string cardsProblem(nuvra::Reader& reader);
  std::string screenProblem();

  int descriptors_;
  uint32_t cardClears_ = UINT32_MAX;  // the reader's count at the last card check
  std::string shotPrefix_;
  std::vector<uint8_t> shown_;
  std::vector<uint8_t> drawn_;
  // What the fresh drawing starts from: a speckle no view draws, so that
  // what nothing paints any more (pixels of an earlier page) shows.
  std::vector<uint8_t> speckle_;
};

}  // namespace random_reading
