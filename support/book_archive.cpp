/*
 * Finds the members of a book by name, inside one container file while an archive is open and as
 * loose files otherwise. Opening an archive closes the previous one, skips the leading text,
 * checks the magic and keeps the directory's position and member count. openMember then builds a
 * padded key, searches the sorted directory through the archive's stream and gives the member a
 * window of its own over its content. The directory's position counts from the start of the file,
 * a member's position from the start of the directory.
 */
#include "support/book_archive.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/ascii.h"
#include "platform/byte_order.h"
#include "support/line_reader.h"

namespace nuvra {

namespace bf = book_format;

namespace {

std::string_view withoutDot(std::string_view extension) {
  if (!extension.empty() && extension.front() == '.') extension.remove_prefix(1);
  return extension;
}

std::string_view upToNul(std::string_view text) {
  return text.substr(0, text.find('\0'));
}

// Writes exactly width characters: longer text is cut, shorter text is filled up with blanks, and
// no NUL is added.
void putPadded(char* out, std::string_view text, size_t width) {
  for (size_t i = 0; i < width; ++i)
    out[i] = i < text.size() ? pc::asciiLower(text[i]) : ' ';
}

// Overwrites ok instead of combining it with its old value, so the caller must test earlier steps
// first and look at ok before using the result.
uint16_t readWord(pc::Stream& stream, bool& ok) {
  uint8_t bytes[2] = {};
  ok = stream.read(bytes, sizeof bytes) == sizeof bytes;
  return pc::readLe16(bytes);
}

// Bytes up to and including the first 0x1A, or to the end of the file.
void skipFreeText(pc::Stream& stream) {
  int c;
  do {
    c = stream.getc();
  } while (c != pc::Stream::kEof && c != bf::kEndOfText);
}

bool readMagic(pc::Stream& stream) {
  std::array<uint8_t, bf::kMagic.size()> magic{};
  return stream.read(magic.data(), magic.size()) == magic.size() && magic == bf::kMagic;
}

struct DirectoryEntry {
  char key[bf::kKeySize + 1] = {};  // one more NUL in case the stored key has none
  uint32_t position = 0;
};

bool readDirectoryEntry(pc::Stream& stream, uint32_t at, DirectoryEntry& entry) {
  uint8_t bytes[bf::kEntrySize];
  if (!stream.seek(at) || stream.read(bytes, sizeof bytes) != sizeof bytes) return false;
  std::memcpy(entry.key, bytes, bf::kKeySize);
  entry.key[bf::kKeySize] = '\0';
  entry.position = pc::readLe32(bytes + bf::kKeySize);
  return true;
}

// C-string order with bytes taken as unsigned, as the directory is sorted.
int compareKeys(const char* a, const char* b) {
  return std::strcmp(a, b);
}

// Binary search of the directory through the archive's own stream; the entry
// count never reaches past the end of the file.
bool findEntry(const BookArchive& archive, const MemberKey& key, DirectoryEntry& found) {
  const uint64_t fileLength = archive.stream->length();
  const uint64_t entriesStart = uint64_t{archive.directoryPosition} + bf::kMemberCountSize;
  // The subtraction cannot wrap because openArchiveStream accepts a directory only when its count
  // field ends within the file. If the count says 100 and 40 entries fit, the search covers 0 to
  // 39.
  const uint64_t fitting = (fileLength - entriesStart) / bf::kEntrySize;
  const int32_t count = static_cast<int32_t>(std::min<uint64_t>(archive.memberCount, fitting));
  int32_t low = 0;
  int32_t high = count - 1;
  while (low <= high) {
    // With 5 entries the first probe is 2, the second 0 or 3.
    const int32_t middle = (low + high) / 2;
    DirectoryEntry entry;
    const auto at = static_cast<uint32_t>(entriesStart + uint64_t{bf::kEntrySize} * middle);
    // A failed read ends the search with the same answer as a missing key.
    if (!readDirectoryEntry(*archive.stream, at, entry)) return false;
    const int order = compareKeys(entry.key, key.data());
    if (order == 0) {
      found = entry;
      return true;
    }
    if (order > 0)
      high = middle - 1;
    else
      low = middle + 1;
  }
  return false;
}

pc::Stream* openContainerMember(BookMember& member, const BookArchive& archive,
                                const MemberKey& key) {
  DirectoryEntry entry;
  if (!findEntry(archive, key, entry)) return nullptr;
  const uint64_t fileLength = archive.stream->length();
  // Takes the stored count, not the one findEntry limits. When the directory claims more entries
  // than the file has room for, its end lies past the file and the test below refuses every
  // member.
  const uint64_t directoryEnd = uint64_t{archive.directoryPosition} + bf::kMemberCountSize +
                                uint64_t{bf::kEntrySize} * archive.memberCount;
  // Added in 64 bits, so that a huge stored position cannot wrap round to a small offset that
  // would pass the test.
  const uint64_t memberStart = uint64_t{archive.directoryPosition} + entry.position;
  // A member inside the directory or without room for its length is not there.
  if (memberStart < directoryEnd || memberStart + bf::kLengthSize > fileLength) return nullptr;

  // A temporary stream, with a position and error state apart from those of archive.stream, whose
  // errors closeArchive reports.
  pc::FileWindowStream lengthField(archive.file, static_cast<uint32_t>(memberStart),
                                   bf::kLengthSize);
  const auto declared = static_cast<uint32_t>(readInt32(lengthField));
  if (lengthField.error()) return nullptr;
  // A length below its own 4 bytes makes an empty member; one past the end of
  // the file is cut at the end of the file.
  const uint64_t contentStart = memberStart + bf::kLengthSize;
  // The declared length counts its own field: 10 means 6 bytes of content. Comparing first keeps
  // the unsigned subtraction from wrapping.
  const uint64_t declaredContent = declared > bf::kLengthSize ? declared - bf::kLengthSize : 0;
  const uint64_t contentLength = std::min(declaredContent, fileLength - contentStart);

  member.stream = std::make_unique<pc::FileWindowStream>(
      archive.file, static_cast<uint32_t>(contentStart), static_cast<uint32_t>(contentLength));
  // Offsets in the member's own window, not in the container file; atMemberEnd compares end with
  // the window's tell.
  member.start = 0;
  member.end = static_cast<uint32_t>(contentLength);
  return member.stream.get();
}

pc::Stream* openLooseMember(BookMember& member, std::string_view baseName,
                            std::string_view extension) {
  // Base "page" with "txt" or ".txt" gives "page.txt"; an empty extension adds no dot.
  std::string name(baseName);
  const std::string_view bare = withoutDot(extension);
  if (!bare.empty()) name.append(".").append(bare);
  if (!isPlainFileName(name)) return nullptr;
  std::unique_ptr<pc::FileWindowStream> stream = pc::openFileStream(name);
  if (!stream) return nullptr;
  member.start = 0;
  member.end = stream->length();
  member.stream = std::move(stream);
  return member.stream.get();
}

}  // namespace

// The base name and the extension each fill a field of fixed width, without a dot between them, so
// a plain string comparison orders keys by base name first and extension second.
MemberKey memberKey(std::string_view baseName, std::string_view extension) {
  MemberKey key{};
  putPadded(key.data(), upToNul(baseName), bf::kKeyBaseLength);
  putPadded(key.data() + bf::kKeyBaseLength, upToNul(withoutDot(extension)),
            bf::kKeyExtensionLength);
  key[bf::kKeySize - 1] = '\0';
  return key;
}

// Two dots in a row are refused anywhere, so "a..b" fails as well as "..".
bool isPlainFileName(std::string_view name) {
  return !name.empty() && name.find_first_of("/\\:") == std::string_view::npos &&
         name.find("..") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

OpenArchiveResult openArchive(BookArchive& archive, std::string_view name,
                              std::string_view extension) {
  name = upToNul(name);
  if (name.empty() || name.size() + extension.size() >= bf::kFileNameSize) {
    // A name refused here still closes the open archive, just as a failed openArchiveFile does.
    closeArchive(archive);
    archive.fault = pc::makeFault(pc::FaultCode::BookNotFound);
    archive.fault.member = std::string(name) + std::string(extension);
    return OpenArchiveResult::NotFound;
  }
  return openArchiveFile(archive, std::string(name) + std::string(extension));
}

namespace {

OpenArchiveResult openArchiveStream(BookArchive& archive, std::string_view fileName) {
  fileName = upToNul(fileName);
  if (fileName.empty()) return OpenArchiveResult::NotFound;
  // Stored before the open, so that openArchiveFile can put the name in the fault when the open
  // fails.
  archive.fileName = fileName;
  std::unique_ptr<pc::DosFile> opened = pc::DosFile::open(archive.fileName, pc::OpenMode::Read);
  if (!opened) return OpenArchiveResult::NotFound;
  std::shared_ptr<pc::DosFile> file(std::move(opened));
  auto stream = std::make_unique<pc::FileWindowStream>(file, 0, file->length());

  // The reads follow the file's order: text, end mark, directory position, magic. Without an end
  // mark the skip runs to the end of the file, the magic cannot be read and the answer is
  // NotABook.
  skipFreeText(*stream);
  const auto directory = static_cast<uint32_t>(readInt32(*stream));
  bool ok = readMagic(*stream);
  // The member count must be there to read: a directory past the end is no book.
  ok = ok && uint64_t{directory} + bf::kMemberCountSize <= stream->length() &&
       stream->seek(directory);
  const uint16_t count = ok ? readWord(*stream, ok) : 0;
  if (!ok) return OpenArchiveResult::NotABook;

  // Filled in only after the last check, so a refused file leaves the archive closed.
  archive.file = std::move(file);
  archive.stream = std::move(stream);
  archive.directoryPosition = directory;
  archive.memberCount = count;
  return OpenArchiveResult::Opened;
}

}  // namespace

OpenArchiveResult openArchiveFile(BookArchive& archive, std::string_view fileName) {
  closeArchive(archive);
  const OpenArchiveResult result = openArchiveStream(archive, fileName);
  archive.fault = pc::Fault{};
  if (result == OpenArchiveResult::NotFound)
    archive.fault = pc::makeFault(pc::FaultCode::BookNotFound);
  if (result == OpenArchiveResult::NotABook) archive.fault = pc::makeFault(pc::FaultCode::NotABook);
  // Set for every result, so after a success the empty fault still carries the file name.
  archive.fault.member = archive.fileName;
  return result;
}

int16_t closeArchive(BookArchive& archive) {
  if (!archive.stream) return 1;
  // Taken before the reset destroys the stream and its error state with it.
  const bool hadError = archive.stream->error();
  archive.stream.reset();
  archive.file.reset();
  archive.directoryPosition = 0;
  archive.memberCount = 0;
  return hadError ? 0 : 1;
}

pc::Stream* openMember(BookMember& member, const BookArchive& archive, std::string_view baseName,
                       std::string_view extension) {
  // Destroys the stream an earlier call returned for this member, even when the new open fails.
  closeMember(member);
  baseName = upToNul(baseName);
  if (baseName.empty()) return nullptr;
  // With an archive open, a member missing from it is not looked for among the loose files.
  if (archive.isOpen()) return openContainerMember(member, archive, memberKey(baseName, extension));
  return openLooseMember(member, baseName, extension);
}

int16_t closeMember(BookMember& member) {
  // Closing a member that is not open answers 0, while closeArchive answers 1 for a closed
  // archive.
  if (!member.stream) return 0;
  const bool hadError = member.stream->error();
  member.stream.reset();
  member.start = member.end = 0;
  return hadError ? 0 : 1;
}

bool atMemberEnd(const BookMember& member) {
  // A member that is not open counts as at its end.
  return !member.stream || member.stream->tell() >= member.end;
}

}  // namespace nuvra
