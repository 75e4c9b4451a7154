/*
 * Parses a main book file front to back: the end byte of the free text leads to the header, the
 * header to the directory, and each directory entry to a member. Each step tests its range with
 * fits before the read helpers touch the bytes, because those helpers test nothing. The first
 * failure ends the parse with a message and no entries.
 */
#include "tools/book_directory.h"

#include <algorithm>
#include <cstring>

#include "platform/byte_order.h"

namespace bf = nuvra::book_format;

namespace nuvrabook {
namespace {

uint32_t getUint32(std::string_view bytes, uint64_t at) {
  return pc::readLe32(bytes.data() + at);
}

uint16_t getUint16(std::string_view bytes, uint64_t at) {
  return pc::readLe16(bytes.data() + at);
}

// Subtracting instead of adding at and count keeps a huge count from wrapping round; the first
// test keeps the subtraction from going below zero. With 100 bytes, 4 at 96 fit and 4 at 97 do
// not.
bool fits(std::string_view bytes, uint64_t at, uint64_t count) {
  return at <= bytes.size() && count <= bytes.size() - at;
}

BookDirectory failure(std::string message) {
  BookDirectory directory;
  directory.error = std::move(message);
  return directory;
}

// The directory position D, after the free text and its end byte, with the magic.
std::optional<uint32_t> readHeader(std::string_view book, std::string& error) {
  const size_t endOfText = book.find(static_cast<char>(bf::kEndOfText));
  if (endOfText == std::string_view::npos) {
    error = "not a Nuvra book: no end of the free text";
    return std::nullopt;
  }
  const uint64_t header = endOfText + 1;
  if (!fits(book, header, bf::kPositionSize + bf::kMagic.size()) ||
      std::memcmp(book.data() + header + bf::kPositionSize, bf::kMagic.data(), bf::kMagic.size()) !=
          0) {
    error = "not a Nuvra book: no magic after the free text";
    return std::nullopt;
  }
  return getUint32(book, header);
}

std::optional<DirectoryEntry> readDirectoryEntry(std::string_view book, uint32_t directory,
                                                 uint16_t index, std::string& error) {
  const uint64_t at = uint64_t{directory} + bf::kMemberCountSize + uint64_t{bf::kEntrySize} * index;
  DirectoryEntry entry;
  std::memcpy(entry.key.data(), book.data() + at, bf::kKeySize);
  // The stored position counts from the directory, not from the start of the file.
  const uint64_t member = uint64_t{directory} + getUint32(book, at + bf::kKeySize);
  if (!fits(book, member, bf::kLengthSize)) {
    error = "member " + std::to_string(index) + " lies past the end of the file";
    return std::nullopt;
  }
  const uint32_t length = getUint32(book, member);
  // The length includes its own field, so one equal to kLengthSize is an empty member, and a
  // smaller one would make contentSize wrap below zero.
  if (length < bf::kLengthSize || !fits(book, member, length)) {
    error = "member " + std::to_string(index) + " has a length of " + std::to_string(length) +
            " bytes, which the file does not hold";
    return std::nullopt;
  }
  entry.contentStart = static_cast<uint32_t>(member + bf::kLengthSize);
  entry.contentSize = length - bf::kLengthSize;
  return entry;
}

}  // namespace

BookDirectory readBookDirectory(std::string_view book) {
  std::string error;
  const std::optional<uint32_t> directory = readHeader(book, error);
  if (!directory) return failure(error);
  if (!fits(book, *directory, bf::kMemberCountSize)) {
    return failure("the directory lies past the end of the file");
  }
  const uint16_t count = getUint16(book, *directory);
  // Covers the whole table at once, so readDirectoryEntry can copy keys and positions without a
  // test of its own.
  if (!fits(book, uint64_t{*directory} + bf::kMemberCountSize, uint64_t{bf::kEntrySize} * count)) {
    return failure("the directory of " + std::to_string(count) +
                   " members runs past the end of the file");
  }
  BookDirectory result;
  result.entries.reserve(count);
  for (uint16_t i = 0; i < count; ++i) {
    const std::optional<DirectoryEntry> entry = readDirectoryEntry(book, *directory, i, error);
    if (!entry) return failure(error);
    result.entries.push_back(*entry);
  }
  return result;
}

}  // namespace nuvrabook
