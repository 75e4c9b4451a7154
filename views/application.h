#pragma once

#include "views/view.h"

namespace rqm {

// The application's base view: fills the Desktop and holds the focus of the
// current dispatcher. Ends at the first message it receives unless a
// subclass handles its messages.
class Application : public View {
 public:
  Application();

  int32_t handle(int32_t message) override;
  virtual int16_t initialize();  // nonzero when the application can run
  // Repaints the whole interface, initializes, and runs the current
  // dispatcher until it stops.
  virtual void run();
  virtual void stop();
};

}  // namespace rqm
