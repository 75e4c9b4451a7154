#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tools/play_keys.h"
#include "tools/play_script.h"
#include "tools/reading_driver.h"

// A person reading at random: keys, typed text, clicks, double clicks,
// drags, moves, waits and menu picks, each chosen from what is on the screen when
// the reader has finished with the step before.
namespace random_reading {

// splitmix64: the same numbers from a seed on every machine and compiler.
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}
  uint64_t next();
  // 0 .. n - 1; 0 when n is 0.
  uint32_t below(uint32_t n) { return n == 0 ? 0 : static_cast<uint32_t>(next() % n); }
  bool percent(uint32_t p) { return below(100) < p; }

 private:
  uint64_t state_;
};

// Where the input goes.
enum class Place { Page, Menu, Box, Chooser };

// What a reading was given and what it showed, for the closing line.
struct Tally {
  uint64_t keys = 0, typed = 0, clicks = 0, doubleClicks = 0, drags = 0, moves = 0, waits = 0;
  uint64_t inMenus = 0, inBoxes = 0, inChooser = 0;
  uint64_t pagesShown = 0, messages = 0, runsRefused = 0, sessions = 0, quits = 0;
  uint64_t waitedMs = 0;
};

class RandomReader : public nuvrabook::StepSource {
 public:
  // Called before each step is made up, once the reader has finished with
  // the one before (given() of them so far); a check that fails ends the
  // process.
  using StepCheck = std::function<void(const RandomReader& reader, Place place)>;

  // folder: the current directory (DOS form) the file chooser may list.
  RandomReader(Rng& rng, uint64_t steps, std::string folder, Tally& tally, StepCheck check);

  std::optional<nuvrabook::PlayStep> nextStep() override;
  bool exhausted() const override { return given_ >= steps_; }
  uint64_t given() const { return given_; }
  // The last step given as a play script line ("key right", "click 120 300").
  const std::string& lastStep() const { return last_; }

 private:
  Place place() const;
  nuvrabook::PlayStep onPage();
  nuvrabook::PlayStep inMenu();
  nuvrabook::PlayStep inBox(bool chooser);
  nuvrabook::PlayStep answerWait();
  nuvrabook::PlayStep key(std::string_view name);
  nuvrabook::PlayStep keys(const std::vector<nuvrabook::KeyStroke>& strokes);
  nuvrabook::PlayStep typed(const std::string& cp437);
  nuvrabook::PlayStep pointAt(nuvrabook::PlayStep::Kind kind, bool pageObjectsFirst);
  nuvrabook::PlayStep drag();
  nuvrabook::PlayStep wait(uint32_t ms);
  std::string word();
  void count(const nuvrabook::PlayStep& step);

  Rng& rng_;
  uint64_t steps_;
  uint64_t given_ = 0;
  std::string allowedFolder_;
  Tally& tally_;
  StepCheck check_;
  std::string last_;
};

}  // namespace random_reading
