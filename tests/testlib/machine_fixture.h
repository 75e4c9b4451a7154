#pragma once

#include <gtest/gtest.h>

#include "platform/headless_backend.h"
#include "platform/machine.h"
#include "platform/platform_state.h"

namespace testlib {

// The first link of the fixture chain: a fresh headless machine on its
// virtual clock for each test, and the platform as a program finds it
// before its start once the test is over.
class MachineFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    pc::platformState().reset();
    pc::startHeadlessMachine();
    host = pc::headlessBackend();
    ASSERT_NE(host, nullptr);
  }
  void TearDown() override { pc::platformState().reset(); }

  pc::HeadlessBackend* host = nullptr;
};

}  // namespace testlib
