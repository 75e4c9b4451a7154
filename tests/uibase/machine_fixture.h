#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/headless_backend.h"
#include "platform/machine.h"
#include "testlib/machine_fixture.h"
#include "uibase/event_queue.h"
#include "uibase/ui_base_state.h"

namespace rqm {

// The machine of the fixture chain with a helper to read what reached a
// queue; the sources the tests install go with the window-system base's
// state when the test is over.
class MachineFixture : public testlib::MachineFixture {
 protected:
  void TearDown() override {
    uiBase.reset();
    testlib::MachineFixture::TearDown();
  }

  static std::vector<Event> takeAll(EventQueue& q) {
    std::vector<Event> out;
    Event e;
    while (q.getEvent(e, true) != 0)
      out.push_back(e);
    return out;
  }
};

}  // namespace rqm
