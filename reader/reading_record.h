#pragma once

#include <cstdint>

namespace nuvra {

class Reader;

// The reading record's file: the book name and this extension. It is written
// under the temporary one and renamed when complete.
inline constexpr const char* kRecordExtension = ".ilr";
inline constexpr const char* kRecordTempExtension = ".$$$";

// The reading record: the book name, the page shown and the gosub stack, in
// a DOS text file next to the book. 1 when written; on failure the earlier
// record is kept and the user told.
int16_t recordReading(Reader& reader, const char* fileName);
// Shows the recorded page with the recorded gosub stack and an empty trail;
// a record that cannot be used restarts the reading. 1 when resumed.
int16_t resumeReading(Reader& reader, const char* fileName);

}  // namespace nuvra
