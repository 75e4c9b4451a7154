#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/book_fault.h"
#include "platform/dos_files.h"
#include "platform/stream.h"

namespace nuvra {

// The main book file: free text for people ended by 0x1A, the directory
// position D (32-bit, from the start of the file), the magic "Nvbk"; at D the
// member count (16-bit) and the sorted entries, each a 12-byte key and the
// member's position P counted from D; at D + P the member length L (32-bit,
// counting itself) and the member's bytes. All integers little-endian.
namespace book_format {
inline constexpr uint8_t kEndOfText = 0x1A;
inline constexpr std::array<uint8_t, 4> kMagic = {0x4E, 0x76, 0x62, 0x6B};
inline constexpr uint32_t kPositionSize = 4;
inline constexpr uint32_t kMemberCountSize = 2;
inline constexpr uint32_t kKeySize = 12;
inline constexpr uint32_t kEntrySize = 16;  // key and member position
inline constexpr uint32_t kLengthSize = 4;  // the member length counts itself
inline constexpr size_t kKeyBaseLength = 8;
inline constexpr size_t kKeyExtensionLength = 3;
inline constexpr size_t kFileNameSize = 14;  // DOS name, dot, extension, NUL
}  // namespace book_format

inline constexpr std::string_view kBookExtension = ".nvb";

// The directory key: base name padded with spaces to 8, extension without its
// dot padded to 3, NUL; all lower case.
using MemberKey = std::array<char, book_format::kKeySize>;
MemberKey memberKey(std::string_view baseName, std::string_view extension);

// True for a name that names a file of the current directory and nothing else:
// no '/', '\', drive letter or "..".
bool isPlainFileName(std::string_view name);

struct BookArchive {
  std::string fileName;  // as it was opened
  std::shared_ptr<pc::DosFile> file;
  std::unique_ptr<pc::Stream> stream;  // null when closed
  uint32_t directoryPosition = 0;
  uint16_t memberCount = 0;
  // Why the last opening failed: BookNotFound or NotABook.
  pc::Fault fault;

  bool isOpen() const { return stream != nullptr; }
};

// An open member. Its stream is a window onto exactly the member's bytes, so
// no reader can stray into the next member or past the file: positions are
// those of that stream, 0 being the first byte of the member's content.
struct BookMember {
  std::unique_ptr<pc::Stream> stream;
  uint32_t start = 0;
  uint32_t end = 0;
};

enum class OpenArchiveResult : int16_t { NotABook = -1, NotFound = 0, Opened = 1 };

// The DOS file of a base name and extension (14 bytes at most, with the NUL).
OpenArchiveResult openArchive(BookArchive& archive, std::string_view name,
                              std::string_view extension = kBookExtension);
// The file of that name or path, of any length, as the host holds it.
OpenArchiveResult openArchiveFile(BookArchive& archive, std::string_view fileName);
// 1, or 0 when the stream had a read error; a closed archive gives 1.
int16_t closeArchive(BookArchive& archive);

// The member's stream, in the container when the archive is open or as a
// plain file of the current directory otherwise; null when there is none.
pc::Stream* openMember(BookMember& member, const BookArchive& archive, std::string_view baseName,
                       std::string_view extension);
// 1 when the member's stream had no read error; 0 on one or when not open.
int16_t closeMember(BookMember& member);
// Whether the stream is at or past the member's end (or the member is not open).
bool atMemberEnd(const BookMember& member);

}  // namespace nuvra
