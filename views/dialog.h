#pragma once

#include "views/window.h"

namespace rqm {

class EventDispatcher;
class View;

// A window shown in the middle of the screen and run modally: presses outside
// it beep, Tab moves the focus between its controls, Enter answers MsgOk and
// Esc (when allowed) MsgCancel. Controls are children of the dialog itself,
// placed relative to its top-left corner.
class Dialog : public Window {
 public:
  // Created hidden as a child of UiRoot, centred horizontally and a third of
  // the way down below the menu bar.
  explicit Dialog(vistel::Point size);

  int32_t handle(int32_t message) override;
  vistel::Point borderSize() override;
  void drawBorder() override;
  // Shows the dialog, runs its own dispatcher until one of MsgOk, MsgYes,
  // MsgNo, MsgCancel reaches it, hides it and returns that message.
  virtual int32_t runModal(View* initialFocus, bool allowEsc);

  EventDispatcher* savedDispatcher = nullptr;
  bool escAllowed = false;
  int32_t result = 0;

 private:
  void handleKey(uint16_t key);
  void moveFocus(bool forward);
};

inline constexpr int16_t kDialogBorder = 7;
// The rising beep of a refused press: doubling from 500 Hz while below 5000 Hz.
inline constexpr uint32_t kOutsideBeepStartHz = 500;
inline constexpr uint32_t kOutsideBeepLimitHz = 5000;
inline constexpr uint32_t kOutsideBeepStepMs = 20;

}  // namespace rqm
