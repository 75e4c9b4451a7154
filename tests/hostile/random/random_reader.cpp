#include "random_reader.h"

#include <algorithm>
#include <array>
#include <utility>

#include "content/card.h"
#include "platform/cp437.h"
#include "platform/dos_directory.h"
#include "platform/heap.h"
#include "reader/app_state.h"
#include "reader/reader.h"
#include "views/dialog.h"
#include "views/dispatcher.h"
#include "views/view.h"
#include "views/window_system.h"
#include "widgets/file_chooser.h"
#include "widgets/menu_panel.h"

namespace random_reading {
namespace {

using nuvrabook::KeyStroke;
using nuvrabook::PlayStep;

constexpr int16_t kScreenWidth = 640;
constexpr int16_t kScreenHeight = 480;

// What a person presses while reading a page, most of it the reader's own
// keys; the rest are keys it refuses.
constexpr std::array kReadingKeys = {
    "right", "left",      "home",  "pgup",        "esc",   "f1",   "f3",    "up",  "down",
    "tab",   "shift+tab", "enter", "shift+enter", "right", "left", "enter", "tab", "esc",
};
constexpr std::array kStrayKeys = {
    "pgdn",      "end",      "del",    "ctrl+enter", "alt+space", "f2",    "f4",
    "f5",        "f9",       "f11",    "f12",        "backspace", "space", "ctrl+home",
    "alt+enter", "shift+f1", "ctrl+x", "alt+1",      "x",         "7",
};
// Alt+X and Alt+F4 leave the book: rare, so that a session reads a while.
constexpr std::array kLeavingKeys = {"alt+x", "alt+f4"};
constexpr std::array kMenuOpeners = {"f10", "alt+f", "alt+v"};
// In an open menu: moving, choosing by hot letter, closing.
constexpr std::array kMenuKeys = {
    "down", "down", "up", "left", "right", "enter", "enter", "esc",   "f10",   "home", "end",
    "i",    "a",    "r",  "e",    "p",     "c",     "s",     "alt+f", "alt+v", "tab",  "x",
};
// In a message box, the About box or the file chooser.
constexpr std::array kBoxKeys = {
    "enter", "enter", "enter", "esc", "esc",  "space", "tab",       "shift+tab", "down", "up",
    "right", "left",  "home",  "end", "pgdn", "pgup",  "backspace", "del",       "f1",   "alt+x",
};
constexpr std::array kWords = {
    "roma",      "Roma",      "s",          "S",         "ciao",      "demo.nvb", "chiude",
    "testi.nvb", "cicli.nvb", "tempi",      "manca.nvb", "rotto.nvb", "assente",  "xyz",
    "perch\x82", "12345",     "rrrrrrrrrr", " ",         "a b",
};

KeyStroke stroke(std::string_view name) {
  return nuvrabook::parseKeyStroke(name).value_or(KeyStroke{});
}

// The awaited key of "onKey" as the key that gives it.
KeyStroke keyOfCode(uint16_t code) {
  if (code != 0 && code < 0x100) return nuvrabook::typedCharacter(static_cast<uint8_t>(code));
  return KeyStroke{code, 0};
}

bool hasArea(const vistel::Rect& r) {
  return r.x2 > r.x1 && r.y2 > r.y1;
}

// Every view of the tree whose visible rectangle is not empty.
void collectShown(rqm::View* view, std::vector<rqm::View*>& out) {
  for (rqm::View* v = view; v != nullptr; v = v->next) {
    if (v->hidden) continue;
    if (hasArea(v->visible)) out.push_back(v);
    collectShown(v->firstChild, out);
  }
}

}  // namespace

uint64_t Rng::next() {
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

RandomReader::RandomReader(Rng& rng, uint64_t steps, std::string folder, Tally& tally,
                           StepCheck check)
    : rng_(rng),
      steps_(steps),
      allowedFolder_(std::move(folder)),
      tally_(tally),
      check_(std::move(check)) {}

Place RandomReader::place() const {
  const rqm::EventDispatcher* d = rqm::currentDispatcher();
  if (d == nullptr) return Place::Box;
  if (dynamic_cast<rqm::MenuPanel*>(d->modal) != nullptr) return Place::Menu;
  if (dynamic_cast<rqm::FileChooser*>(d->modal) != nullptr) return Place::Chooser;
  // The reader's own loop is the one that runs its idle work.
  if (d->modal != nullptr || !d->idle) return Place::Box;
  return Place::Page;
}

std::optional<PlayStep> RandomReader::nextStep() {
  // What the person and the checks allocate is not the program's memory.
  const pc::heap::MachineAllocationScope notTheReaders;
  const Place where = place();
  check_(*this, where);
  if (exhausted()) return std::nullopt;
  PlayStep step;
  switch (where) {
    case Place::Page:
      step = onPage();
      break;
    case Place::Menu:
      ++tally_.inMenus;
      step = inMenu();
      break;
    case Place::Box:
      ++tally_.inBoxes;
      step = inBox(false);
      break;
    case Place::Chooser:
      ++tally_.inChooser;
      step = inBox(true);
      break;
  }
  ++given_;
  count(step);
  return step;
}

PlayStep RandomReader::onPage() {
  if (nuvra::appState.reader != nullptr && nuvra::appState.reader->wait.state != nuvra::WaitNone &&
      rng_.percent(30))
    return answerWait();
  const uint32_t roll = rng_.below(1000);
  if (roll < 250) return key(kReadingKeys[rng_.below(kReadingKeys.size())]);
  if (roll < 300) return key(kStrayKeys[rng_.below(kStrayKeys.size())]);
  if (roll < 303) return key(kLeavingKeys[rng_.below(kLeavingKeys.size())]);
  if (roll < 360) return key(kMenuOpeners[rng_.below(kMenuOpeners.size())]);
  if (roll < 420) return typed(word());
  if (roll < 700) return pointAt(PlayStep::Kind::Click, true);
  if (roll < 740) return pointAt(PlayStep::Kind::DoubleClick, true);
  if (roll < 760) return drag();
  if (roll < 780) {
    PlayStep step = pointAt(PlayStep::Kind::Click, false);
    step.shift = true;
    last_ = "shift+" + last_;
    return step;
  }
  if (roll < 800) return pointAt(PlayStep::Kind::Move, false);
  if (roll < 950) return wait(30 + rng_.below(700));
  return wait(1000 + rng_.below(7000));
}

// What a person who reads the page would give a wait: the awaited key, the
// expected answer (or a piece of it) and Enter, or Enter alone.
PlayStep RandomReader::answerWait() {
  const nuvra::Reader& r = *nuvra::appState.reader;
  switch (r.wait.state) {
    case nuvra::WaitKey: {
      if (rng_.percent(20)) return key("enter");
      const uint16_t code = rng_.percent(50) ? r.wait.keyA : r.wait.keyB;
      last_ = "key " + std::to_string(code) + " (the awaited one)";
      const KeyStroke k = keyOfCode(code);
      ++tally_.keys;
      return keys({k});
    }
    case nuvra::WaitString: {
      std::string answer(r.wait.expectedText.data());
      if (rng_.percent(30)) answer = answer.substr(0, rng_.below(answer.size() + 1));
      std::vector<KeyStroke> strokes;
      for (char c : answer)
        strokes.push_back(nuvrabook::typedCharacter(static_cast<uint8_t>(c)));
      strokes.push_back(stroke(rng_.percent(20) ? "shift+enter" : "enter"));
      last_ = "type " + pc::cp437ToUtf8(answer) + " and enter";
      tally_.typed += answer.size();
      return keys(strokes);
    }
    default:
      return key(rng_.percent(80) ? "enter" : "shift+enter");
  }
}

PlayStep RandomReader::inMenu() {
  const uint32_t roll = rng_.below(100);
  if (roll < 75) return key(kMenuKeys[rng_.below(kMenuKeys.size())]);
  if (roll < 95) return pointAt(PlayStep::Kind::Click, false);
  return wait(30 + rng_.below(500));
}

PlayStep RandomReader::inBox(bool chooser) {
  // A person who wandered out of the folder of books in the chooser goes
  // back: the folders outside it are not the same from one run to another.
  if (chooser && pc::currentDirectory() != allowedFolder_) return key("esc");
  const uint32_t roll = rng_.below(100);
  if (roll < 62) return key(kBoxKeys[rng_.below(kBoxKeys.size())]);
  if (roll < 74) return typed(word());
  if (roll < 90) return pointAt(PlayStep::Kind::Click, false);
  if (roll < 94) return pointAt(PlayStep::Kind::DoubleClick, false);
  if (roll < 96) return drag();
  return wait(30 + rng_.below(400));
}

PlayStep RandomReader::key(std::string_view name) {
  last_ = "key " + std::string(name);
  ++tally_.keys;
  PlayStep step;
  step.kind = PlayStep::Kind::Keys;
  step.keys.push_back(stroke(name));
  return step;
}

PlayStep RandomReader::keys(const std::vector<KeyStroke>& strokes) {
  PlayStep step;
  step.kind = PlayStep::Kind::Keys;
  step.keys = strokes;
  return step;
}

PlayStep RandomReader::typed(const std::string& cp437) {
  last_ = "type " + pc::cp437ToUtf8(cp437);
  tally_.typed += cp437.size();
  std::vector<KeyStroke> strokes;
  for (char c : cp437)
    strokes.push_back(nuvrabook::typedCharacter(static_cast<uint8_t>(c)));
  if (rng_.percent(40)) {
    strokes.push_back(stroke("enter"));
    last_ += " and enter";
  }
  return keys(strokes);
}

// A point inside something shown: on the page's objects first when asked
// (as a reader aims at them), else at any view, now and then anywhere.
PlayStep RandomReader::pointAt(PlayStep::Kind kind, bool pageObjectsFirst) {
  std::vector<rqm::View*> shown;
  if (pageObjectsFirst && nuvra::appState.reader != nullptr && rng_.percent(60)) {
    collectShown(nuvra::appState.reader->pageCard->firstChild, shown);
    collectShown(nuvra::appState.reader->backgroundCard->firstChild, shown);
  }
  if (shown.empty() && rqm::windowSystem.uiRoot != nullptr && rng_.percent(90))
    collectShown(rqm::windowSystem.uiRoot, shown);
  PlayStep step;
  step.kind = kind;
  if (shown.empty()) {
    step.x = static_cast<int16_t>(rng_.below(kScreenWidth));
    step.y = static_cast<int16_t>(rng_.below(kScreenHeight));
  } else {
    const vistel::Rect r = shown[rng_.below(static_cast<uint32_t>(shown.size()))]->visible;
    step.x = static_cast<int16_t>(r.x1 + rng_.below(static_cast<uint32_t>(r.x2 - r.x1)));
    step.y = static_cast<int16_t>(r.y1 + rng_.below(static_cast<uint32_t>(r.y2 - r.y1)));
  }
  const char* verb = kind == PlayStep::Kind::Click         ? "click"
                     : kind == PlayStep::Kind::DoubleClick ? "dblclick"
                                                           : "move";
  last_ = std::string(verb) + " " + std::to_string(step.x) + " " + std::to_string(step.y);
  return step;
}

// The button held half a second: released where it was pressed, a little
// off it, or anywhere.
PlayStep RandomReader::drag() {
  PlayStep step = pointAt(PlayStep::Kind::Drag, true);
  const uint32_t roll = rng_.below(3);
  const auto near = [this](int16_t v, int16_t limit) {
    const int moved = v + static_cast<int>(rng_.below(41)) - 20;
    return static_cast<int16_t>(std::clamp(moved, 0, limit - 1));
  };
  step.x2 = roll == 0   ? step.x
            : roll == 1 ? near(step.x, kScreenWidth)
                        : int16_t(rng_.below(kScreenWidth));
  step.y2 = roll == 0   ? step.y
            : roll == 1 ? near(step.y, kScreenHeight)
                        : int16_t(rng_.below(kScreenHeight));
  last_ = "drag " + std::to_string(step.x) + " " + std::to_string(step.y) + " " +
          std::to_string(step.x2) + " " + std::to_string(step.y2);
  return step;
}

PlayStep RandomReader::wait(uint32_t ms) {
  last_ = "wait " + std::to_string(ms);
  PlayStep step;
  step.kind = PlayStep::Kind::Wait;
  step.ms = ms;
  return step;
}

std::string RandomReader::word() {
  if (rng_.percent(70)) return kWords[rng_.below(kWords.size())];
  // Anything of code page 437 a keyboard gives, accented letters too.
  std::string out;
  const uint32_t n = 1 + rng_.below(12);
  for (uint32_t i = 0; i < n; ++i)
    out += static_cast<char>(32 + rng_.below(224));
  return out;
}

void RandomReader::count(const PlayStep& step) {
  switch (step.kind) {
    case PlayStep::Kind::Click:
      ++tally_.clicks;
      break;
    case PlayStep::Kind::DoubleClick:
      ++tally_.doubleClicks;
      break;
    case PlayStep::Kind::Drag:
      ++tally_.drags;
      break;
    case PlayStep::Kind::Move:
      ++tally_.moves;
      break;
    case PlayStep::Kind::Wait:
      ++tally_.waits;
      tally_.waitedMs += step.ms;
      break;
    default:
      break;
  }
}

}  // namespace random_reading
