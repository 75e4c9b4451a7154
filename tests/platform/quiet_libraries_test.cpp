/*
 * Checks that library messages stay off standard error by capturing the stream and comparing all
 * that came through.
 */
#include "platform/quiet_libraries.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/png_writer.h"

namespace pc {
namespace {

TEST(StderrSilencer, DropsWhatIsWrittenWhileItLivesAndNothingAfter) {
  testing::internal::CaptureStderr();
  std::fputs("before ", stderr);
  {
    const StderrSilencer quiet;
    std::fputs("through stdio ", stderr);
    // Writes past stdio, straight to the descriptor, which silencing the C stream alone would let
    // through. The text is 23 bytes long.
    ASSERT_EQ(::write(STDERR_FILENO, "through the descriptor ", 23), 23);
  }
  std::fputs("after", stderr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "before after");
}

TEST(PngWriter, FailsWithoutLibpngsOwnWords) {
  // Wider than libpng writes: it warns and then gives up on the header.
  const int width = 1000001;
  const std::vector<uint32_t> row(width);
  testing::internal::CaptureStderr();
  // /dev/null can be opened for writing, so the failure comes from the width and not from the
  // path.
  EXPECT_FALSE(writePng("/dev/null", row.data(), width, 1));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
}  // namespace pc
