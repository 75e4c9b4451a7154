/*
 * Creates the reader's two menus and keeps their items and the bar buttons in step with the
 * reading. createReaderMenus runs once the menu bar exists and hands back the items; updateMenus
 * then takes them with a snapshot of the reading. disabledNavigation holds the rule for the
 * navigation commands and touches no view, so it can be asked on its own.
 */
#include "reader/reader_menus.h"

#include "platform/translation.h"
#include "reader/bar_button.h"
#include "reader/texts.h"
#include "views/drawing.h"
#include "widgets/menu_item.h"
#include "widgets/menu_panel.h"
#include "widgets/menu_separator.h"
#include "widgets/sub_menu_item.h"

namespace nuvra {

namespace {

rqm::MenuItem* add(rqm::SubMenuItem* menu, const char* caption, int32_t command) {
  auto* item = new rqm::MenuItem(caption, command, nullptr);
  rqm::addToSubMenu(menu, item);
  return item;
}

void addSeparator(rqm::SubMenuItem* menu) {
  rqm::addToSubMenu(menu, new rqm::MenuSeparator());
}

// Tolerates null, so updateMenus also works with items or buttons that have not been created.
void enable(rqm::Control* control, bool on) {
  if (control != nullptr) control->setEnabled(on, true);
}

}  // namespace

ReaderMenus createReaderMenus(rqm::MenuPanel* menuBar) {
  ReaderMenus m;
  m.file = new rqm::SubMenuItem(pc::translate(texts::kFileMenu), nullptr);
  m.about = add(m.file, pc::translate(texts::kAboutItem), CmdAbout);
  addSeparator(m.file);
  m.openBook = add(m.file, pc::translate(texts::kOpenBookItem), CmdOpenBook);
  m.restart = add(m.file, pc::translate(texts::kRestartItem), CmdRestart);
  m.resume = add(m.file, pc::translate(texts::kResumeItem), CmdResume);
  addSeparator(m.file);
  m.exit = add(m.file, pc::translate(texts::kExitItem), CmdExit);

  m.go = new rqm::SubMenuItem(pc::translate(texts::kGoMenu), nullptr);
  m.navigation[NavGoFirst] = add(m.go, pc::translate(texts::kGoFirstItem), CmdGoFirst);
  m.navigation[NavGoPrev] = add(m.go, pc::translate(texts::kGoPrevItem), CmdGoPrev);
  m.navigation[NavGoNext] = add(m.go, pc::translate(texts::kGoNextItem), CmdGoNext);
  addSeparator(m.go);
  m.navigation[NavReturn] = add(m.go, pc::translate(texts::kReturnItem), CmdReturn);
  m.navigation[NavHelp] = add(m.go, pc::translate(texts::kHelpItem), CmdHelp);
  addSeparator(m.go);
  m.navigation[NavReqBack] = add(m.go, pc::translate(texts::kReqBackItem), CmdReqBack);
  m.proceed = add(m.go, pc::translate(texts::kProceedItem), CmdProceed);

  // The inner call runs first, and the second menu is added to what it returns; this puts the file
  // menu in front.
  rqm::addItem(rqm::addItem(menuBar, m.file), m.go);
  return m;
}

// A command greyed by either the page or the background is disabled, and so are NavReturn with no
// gosub to return from and NavReqBack with an empty trail.
std::array<bool, kNavigationCount> disabledNavigation(const ReadingState& state) {
  std::array<bool, kNavigationCount> disabled{};
  for (size_t i = 0; i < kNavigationCount; ++i)
    disabled[i] = state.pageGreyed[i] || state.backgroundGreyed[i];
  if (state.gosubStackEmpty) disabled[NavReturn] = true;
  if (state.trailEmpty) disabled[NavReqBack] = true;
  // With steps taken, "reqBack" restarts the current page.
  if (state.steps > 0) disabled[NavReqBack] = false;
  return disabled;
}

void updateMenus(const ReadingState& state, const ReaderMenus& menus,
                 const std::array<BarButton*, kBarButtonCount>& barButtons) {
  enable(menus.restart, state.bookOpen && !state.onFirstPage);
  enable(menus.resume, state.bookOpen && state.recordExists);
  const std::array<bool, kNavigationCount> disabled = disabledNavigation(state);
  // One index serves the item and its button; the Proceed button lies past this range and follows
  // the wait instead.
  for (size_t i = 0; i < kNavigationCount; ++i) {
    enable(menus.navigation[i], !disabled[i]);
    enable(barButtons[i], !disabled[i]);
  }
  const bool waiting = state.waitState != WaitNone;
  enable(menus.proceed, waiting);
  if (BarButton* proceed = barButtons[BarProceed]; proceed != nullptr) {
    // Bypasses enable so that the redraw below happens even when the enabled state stays the same.
    proceed->setEnabled(waiting, false);
    rqm::redraw(proceed);
  }
}

}  // namespace nuvra
