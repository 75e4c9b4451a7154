#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/headless_backend.h"
#include "platform/machine.h"
#include "uibase/event_queue.h"

namespace rqm {

// A fresh headless machine on the virtual clock, with helpers to deliver the
// injected input and to read what reached the queue.
class MachineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pc::startHeadlessMachine();
    host = pc::headlessBackend();
    ASSERT_NE(host, nullptr);
  }
  void TearDown() override { pc::stopMachine(); }

  // Runs the machine until every injected input has been delivered; the
  // virtual clock moves to each input's moment.
  void deliverAll() {
    while (host->pendingInput() > 0)
      pc::machine().service(1000000);
  }
  // The first millisecond of clock tick t.
  static uint64_t tickMs(uint32_t t) { return (uint64_t{t} * 10000 + 181) / 182; }

  static std::vector<Event> takeAll(EventQueue& q) {
    std::vector<Event> out;
    Event e;
    while (q.getEvent(e, true) != 0)
      out.push_back(e);
    return out;
  }

  pc::HeadlessBackend* host = nullptr;
};

}  // namespace rqm
