#pragma once

#include "views/view.h"

namespace rqm {

// What a control gives the focus back to when it lets go of it.
struct FocusSave {
  View* previousFocus = nullptr;
  View* previousModal = nullptr;
  bool saved = false;
};

// A view with a value kept within min..max, an enabled state and the
// keyboard focus: the base of every interactive element.
class Control : public View {
 public:
  Control() = default;
  Control(View* parent, vistel::Point origin, vistel::Point size) : View(parent, origin, size) {}

  int32_t handle(int32_t message) override;
  virtual void setValue(int16_t v);  // raised to min, then lowered to max
  virtual void setMin(int16_t v);    // not above max
  virtual void setMax(int16_t v);    // not below min
  // Disabling a focused control first gives the focus back; repaints on a change.
  virtual void setEnabled(bool on, bool repaint);

  // Takes (want) or gives back the focus of the current dispatcher; returns
  // whether the request is allowed. The first take remembers who had the
  // focus, and giving it back returns it there.
  bool takeFocus(bool want);

  int16_t value = 0;
  int16_t min = 0;
  int16_t max = 0;
  int16_t savedValue = 0;
  bool enabled = true;
  bool focused = false;
  bool exclusiveFocus = false;  // taking the focus first drops it in all siblings
  FocusSave focusSave;
};

// How long MsgPress shows a control pressed.
inline constexpr uint32_t kPressShowMs = 200;

}  // namespace rqm
