#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/headless_backend.h"
#include "platform/machine.h"
#include "platform/platform_state.h"

namespace testlib {

// The first link of the fixture chain (machine, screen, window system,
// Reader): a fresh headless machine on its virtual clock for each test, and
// the platform as a program finds it before its start once the test is over.
class MachineFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    pc::platformState().reset();
    pc::startHeadlessMachine();
    host = pc::headlessBackend();
    ASSERT_NE(host, nullptr);
  }
  void TearDown() override { pc::platformState().reset(); }

  // Runs the machine until every injected input has been delivered; the
  // virtual clock moves to each input's moment.
  void deliverAll() {
    while (host->pendingInput() > 0)
      pc::machine().service(1000000);
  }
  // The first millisecond of clock tick t.
  static uint64_t tickMs(uint32_t t) { return (uint64_t{t} * 10000 + 181) / 182; }

  pc::HeadlessBackend* host = nullptr;
};

}  // namespace testlib
