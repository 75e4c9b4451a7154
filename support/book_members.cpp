/*
 * Reads a book's required version and its global text through openMember. Both functions record
 * the member's file name in the fault before opening it, so a failure can say which file it
 * concerns. The global text is parsed in the shared Globuf, where the title and then the script
 * use the same bytes.
 */
#include "support/book_members.h"

#include "platform/byte_order.h"
#include "support/globuf.h"
#include "support/line_reader.h"

namespace nuvra {
namespace {

constexpr uint32_t kVersionBytes = 4;
constexpr uint32_t kRequiredVersionOffset = 2;

std::string memberFileName(std::string_view base, std::string_view extension) {
  return std::string(base) + std::string(extension);
}

}  // namespace

pc::Loaded<uint16_t> readRequiredVersion(const BookArchive& archive, std::string_view bookName) {
  pc::Loaded<uint16_t> result;
  result.fault.member = memberFileName(bookName, kVersionExtension);
  BookMember member;
  pc::Stream* stream = openMember(member, archive, bookName, kVersionExtension);
  if (stream == nullptr) {
    result.fault.code = pc::FaultCode::VersionMissing;
    return result;
  }
  uint8_t words[kVersionBytes];
  const uint32_t got = stream->read(words, sizeof words);
  closeMember(member);
  // A short read leaves the value unset and reports how many bytes did arrive.
  if (got != sizeof words) {
    result.fault.code = pc::FaultCode::VersionShort;
    result.fault.offset = got;
    return result;
  }
  // Bytes 01 00 02 02 give 0x0202, which equals kReaderVersion and is accepted; 0x0203 is refused,
  // with the value kept for the message.
  result.value = pc::readLe16(words + kRequiredVersionOffset);
  if (result.value > kReaderVersion) {
    result.fault.code = pc::FaultCode::VersionTooNew;
    result.fault.offset = kRequiredVersionOffset;
  }
  return result;
}

pc::Loaded<GlobalText> readGlobalFile(const BookArchive& archive, std::string_view bookName) {
  pc::Loaded<GlobalText> result;
  result.fault.member = memberFileName(bookName, kGlobalExtension);
  Globuf& text = globuf();
  // A nested user has been told by acquire; the text is read all the same.
  text.acquire();
  BookMember member;
  if (text.buffer == nullptr) return result;
  if (pc::Stream* stream = openMember(member, archive, bookName, kGlobalExtension)) {
    result.value.exists = true;
    const int16_t first = skipWhiteSpace(*stream);
    if (first == kTitleMarker) {
      if (readLine(text.buffer, kTitleCapacity, *stream) != nullptr) {
        const std::string_view line(text.buffer);
        // The title is copied out here because readMarkedLines below empties the same buffer.
        // Without an LF the whole line is the title.
        result.value.title = line.substr(0, line.find('\n'));
      }
    } else {
      // The character may be the first ':' of the script, so readMarkedLines has to see it again.
      stream->ungetc(first);
    }
    readMarkedLines(*stream, kScriptMarker, text.buffer, Globuf::kCapacity,
                    &result.value.scriptLineStarts);
    // Copied before release, after which another user may overwrite the buffer.
    result.value.script = text.buffer;
    if (closeMember(member) == 0) result.fault.code = pc::FaultCode::GlobalReadError;
  }
  text.release();
  return result;
}

}  // namespace nuvra
