/*
 * Takes a copy of some interrupt vectors, changes the live table and checks the report of
 * differences, both as a string and as printed by checkVectors.
 */
#include "uibase/vector_snapshot.h"

#include "machine_fixture.h"
#include "platform/vector_table.h"

namespace rqm {
namespace {

using VectorSnapshotTest = MachineFixture;

TEST_F(VectorSnapshotTest, UnchangedVectorsReportNothing) {
  const VectorSnapshot s = takeVectorSnapshot();
  pc::machine().vectors().set(0x10, pc::FarPointer{0x1111, 0x2222});  // outside the copy
  EXPECT_EQ(vectorChangeReport(s), "");
  EXPECT_TRUE(checkVectors(s));
}

TEST_F(VectorSnapshotTest, ChangedVectorsGiveOneLineEachThenTheAdvice) {
  pc::VectorTable& vectors = pc::machine().vectors();
  vectors.set(0x08, pc::FarPointer{0xfea5, 0xf000});
  vectors.set(0x0F, pc::FarPointer{0x0000, 0x0000});
  const VectorSnapshot s = takeVectorSnapshot();
  vectors.set(0x08, pc::FarPointer{0x0abc, 0x1f00});
  vectors.set(0x0F, pc::FarPointer{0x0004, 0x0070});
  // The address is the vector number times 4: 0x08 gives 0020 and 0x0F gives 003c. FarPointer
  // lists the offset first, but the report prints segment:offset, so {0xfea5, 0xf000} appears as
  // f000:fea5.
  const std::string want =
      " 0000:0020  f000:fea5 -> 1f00:0abc\r\n"
      " 0000:003c  0000:0000 -> 0070:0004\r\n"
      "Tavola vettori irq alterata. Si consiglia di riavviare il computer.\n";
  EXPECT_EQ(vectorChangeReport(s), want);
  testing::internal::CaptureStdout();
  EXPECT_FALSE(checkVectors(s));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), want);
}

}  // namespace
}  // namespace rqm
