/*
 * Detects interrupt vectors that changed while the program ran. takeVectorSnapshot copies the
 * first kCheckedVectorCount vectors; checkVectors later compares them with the live table and
 * prints one line for each difference. It only reports, and never writes a vector back.
 */
#include "uibase/vector_snapshot.h"

#include <cstdio>

#include "platform/console.h"
#include "platform/machine.h"
#include "platform/translation.h"
#include "uibase/texts.h"

namespace rqm {

VectorSnapshot takeVectorSnapshot() {
  VectorSnapshot s;
  const pc::VectorTable& table = pc::machine().vectors();
  for (uint8_t i = 0; i < kCheckedVectorCount; ++i)
    s.vectors[i] = table.get(i);
  return s;
}

std::string vectorChangeReport(const VectorSnapshot& saved) {
  const pc::VectorTable& table = pc::machine().vectors();
  std::string report;
  for (uint8_t i = 0; i < kCheckedVectorCount; ++i) {
    const pc::FarPointer was = saved.vectors[i];
    const pc::FarPointer now = table.get(i);
    if (was == now) continue;
    // Vector 9 is listed at 0000:0024, because 9 * 4 is 36, or 24 in hex.
    char line[64];
    // The vector's place in the table is 4 bytes per vector from 0000:0000.
    std::snprintf(line, sizeof line, pc::translate(texts::kVectorChanged), i * 4u,
                  unsigned{was.segment}, unsigned{was.offset}, unsigned{now.segment},
                  unsigned{now.offset});
    report += line;
  }
  // The closing advice follows only if a line was added, so an empty report still means nothing
  // changed.
  if (!report.empty()) report += pc::translate(texts::kVectorsAltered);
  return report;
}

bool checkVectors(const VectorSnapshot& saved) {
  const std::string report = vectorChangeReport(saved);
  if (report.empty()) return true;
  pc::writeStdout(report);
  return false;
}

}  // namespace rqm
