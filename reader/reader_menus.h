#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "content/card.h"
#include "reader/reader_commands.h"
#include "reader/reader_layout.h"
#include "reader/wait.h"

namespace rqm {
class MenuItem;
class MenuPanel;
class SubMenuItem;
}  // namespace rqm

namespace nuvra {

// The six navigation commands share one index between the "~Vai" items, the
// bar buttons (which hold them first, in this order) and the cards' greyed
// flags (I, P, N, B, R, H).
enum NavigationIndex : int16_t {
  NavGoFirst = BarGoFirst,
  NavGoPrev = BarGoPrev,
  NavGoNext = BarGoNext,
  NavReturn = BarReturn,
  NavHelp = BarHelp,
  NavReqBack = BarReqBack,
};
inline constexpr size_t kNavigationCount = kGreyedCount;

// The reader's two menus and the items that change with the reading.
struct ReaderMenus {
  rqm::SubMenuItem* file = nullptr;
  rqm::SubMenuItem* go = nullptr;
  rqm::MenuItem* about = nullptr;
  rqm::MenuItem* openBook = nullptr;
  rqm::MenuItem* restart = nullptr;
  rqm::MenuItem* resume = nullptr;
  rqm::MenuItem* exit = nullptr;
  std::array<rqm::MenuItem*, kNavigationCount> navigation{};  // by NavigationIndex
  rqm::MenuItem* proceed = nullptr;
};

// Creates "~File" and "~Vai" with their items and separators and adds them
// to the menu bar, "~File" first. Every item uses the default font.
ReaderMenus createReaderMenus(rqm::MenuPanel* menuBar);

// What the enabling rule looks at.
struct ReadingState {
  bool bookOpen = false;
  bool onFirstPage = false;   // the page shown is the page index's first
  bool recordExists = false;  // the book's reading record is on disk
  std::array<bool, kGreyedCount> pageGreyed{};
  std::array<bool, kGreyedCount> backgroundGreyed{};
  bool gosubStackEmpty = true;
  bool trailEmpty = true;
  int16_t steps = 0;
  int16_t waitState = WaitNone;
};

// Which navigation commands the rule disables.
std::array<bool, kNavigationCount> disabledNavigation(const ReadingState& state);

// Enables and disables the changing menu items and the bar buttons (the
// seven of the layout, in bar order) for the state; the bar buttons that
// change are repainted, and the Proceed button always is.
void updateMenus(const ReadingState& state, const ReaderMenus& menus,
                 const std::array<BarButton*, kBarButtonCount>& barButtons);

}  // namespace nuvra
