#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "content/card.h"
#include "reader/reader_commands.h"
#include "reader/reader_layout.h"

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

namespace reader_menus {

inline constexpr const char* kFileTitle = "~File";
inline constexpr const char* kAbout = "~Informazioni su Nuvra";
inline constexpr const char* kOpenBook = "~Apri nuovo libro";
inline constexpr const char* kRestart = "Ricomincia Lettura dall'Inizio";
inline constexpr const char* kResume = "~Riprendi Ultima Lettura\tF3";
inline constexpr const char* kExit = "~Esci\tAlt-F4";

inline constexpr const char* kGoTitle = "~Vai";
inline constexpr const char* kGoFirst = "~Indice\tHome";
// The shortcut texts of these two are the characters 8 and 9, which the
// interface font draws as a left and a right arrow.
inline constexpr const char* kGoPrev = "~Pagina Precedente\t\b";
inline constexpr const char* kGoNext = "~Pagina Successiva\t\t";
inline constexpr const char* kReturn = "~Chiudi Inserto\tEsc";
inline constexpr const char* kHelp = "~Aiuto\tF1";
inline constexpr const char* kReqBack = "~Ritorna sui tuoi passi\tPgUp/PgSu";
inline constexpr const char* kProceed = "Procedi\tInvio";

}  // namespace reader_menus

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
  std::array<int16_t, kGreyedCount> pageGreyed{};
  std::array<int16_t, kGreyedCount> backgroundGreyed{};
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
