#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Why a reader of book bytes refused them, or what in them it reads wrong,
// and where: every loader of the book's members, of pictures, fonts and the
// reading record gives one with its result. The reader turns the code into
// its own message; the book tool prints the place as well.
namespace pc {

enum class FaultCode : uint8_t {
  None = 0,
  // The main book file.
  BookNotFound,  // no file of that name, or it cannot be opened
  NotABook,      // no magic after the text part
  // The version member.
  VersionMissing,
  VersionShort,   // fewer than its two words
  VersionTooNew,  // the book needs a newer reader
  // The global file.
  GlobalReadError,
  // The page index.
  IndexMissing,
  IndexReadError,
  IndexEmpty,
  // Card files.
  CardUnknownRecord,      // a record begins with neither '=' nor '-'
  CardUnknownObjectType,  // the letter after '-' is not R, O or P
  CardTextAfterScript,    // a '"' line after the record's ':' lines
  CardNoRecord,           // only white space where a record should begin
  CardReadError,
  // Pictures: the first four refuse it, the rest decode it wrongly.
  PictureMissing,
  PictureHeaderShort,
  PictureBadSize,
  PictureNoMemory,
  PictureNotFourPlanes,
  PictureNotOneBit,
  PictureOtherPalette,
  PictureCutShort,  // the pixel data ends early: the rest shows white
  // The reading record.
  RecordUnreadable,
  RecordOtherBook,
  RecordNoPage,  // line 2 missing or empty
  RecordBadStack,
  // Font files.
  FontUnreadable,
  FontBadSize,
  FontBadLayout,
};

// Offsets are byte positions in the member (or file) that was read; line and
// column count from 1 and are 0 until someone who holds the bytes works them
// out (locate).
struct Fault {
  static constexpr uint32_t kNoOffset = UINT32_MAX;

  FaultCode code = FaultCode::None;
  std::string member;  // e.g. "intro.crd"; empty for the member as opened
  uint32_t offset = kNoOffset;
  int32_t line = 0;
  int32_t column = 0;

  bool ok() const { return code == FaultCode::None; }
};

inline Fault makeFault(FaultCode code, uint32_t offset = Fault::kNoOffset) {
  Fault f;
  f.code = code;
  f.offset = offset;
  return f;
}

// A loader's value with its fault. Pictures may come with a value and a
// fault at once: a picture the decoder reads, but not as it was drawn.
template <typename T>
struct Loaded {
  T value{};
  Fault fault;
};

// Line and column, from 1, of a byte offset in text; a CR LF is one line end.
// An offset past the text gives the place after its last character.
inline void locate(Fault& fault, std::string_view text) {
  if (fault.offset == Fault::kNoOffset) return;
  int32_t line = 1;
  int32_t column = 1;
  const size_t end = fault.offset < text.size() ? fault.offset : text.size();
  for (size_t i = 0; i < end; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else if (text[i] != '\r') {
      ++column;
    }
  }
  fault.line = line;
  fault.column = column;
}

}  // namespace pc
