/*
 * Collects members in a map ordered by directory key and lays them out as one book file. build
 * computes the sizes and positions first, then appends the header, directory and members in a
 * single pass over each part. write builds the whole image in memory before it creates the file,
 * so a book that cannot be built leaves an existing file alone.
 */
#include "support/book_writer.h"

#include <cstring>
#include <limits>

#include "platform/byte_order.h"

namespace nuvra {

namespace bf = book_format;

// strcmp relies on the NUL that ends each key.
bool BookWriter::KeyLess::operator()(const MemberKey& a, const MemberKey& b) const {
  return std::strcmp(a.data(), b.data()) < 0;  // the order the reader searches in
}

bool BookWriter::addMember(std::string_view baseName, std::string_view extension,
                           std::string bytes) {
  const MemberKey key = memberKey(baseName, extension);
  // Replacing a member does not raise the count, so it is allowed even at 65535 members.
  if (!members_.contains(key) && members_.size() >= std::numeric_limits<uint16_t>::max())
    return false;
  members_[key] = std::move(bytes);
  return true;
}

std::optional<std::string> BookWriter::build() const {
  // The first 0x1A ends the free text, so one inside it would hide the real header.
  if (freeText_.find(static_cast<char>(bf::kEndOfText)) != std::string::npos) return std::nullopt;
  std::string out = freeText_;
  out.push_back(static_cast<char>(bf::kEndOfText));
  // With the default 12-byte free text this is 12 + 1 + 4 + 4 = 21.
  const uint64_t directory = out.size() + bf::kPositionSize + bf::kMagic.size();
  const uint64_t directorySize = bf::kMemberCountSize + uint64_t{bf::kEntrySize} * members_.size();
  uint64_t total = directory + directorySize;
  for (const auto& [key, bytes] : members_)
    total += bf::kLengthSize + bytes.size();
  // Checked in 64 bits before the casts below narrow the positions and lengths.
  if (total > std::numeric_limits<uint32_t>::max()) return std::nullopt;

  pc::appendLe32(out, static_cast<uint32_t>(directory));
  out.append(reinterpret_cast<const char*>(bf::kMagic.data()), bf::kMagic.size());
  pc::appendLe16(out, static_cast<uint16_t>(members_.size()));
  // With two members the first stands at 2 + 2 * 16 = 34; if it has 10 bytes, the second stands at
  // 34 + 4 + 10 = 48.
  uint64_t position = directorySize;  // counted from the directory
  for (const auto& [key, bytes] : members_) {
    out.append(key.data(), key.size());
    pc::appendLe32(out, static_cast<uint32_t>(position));
    position += bf::kLengthSize + bytes.size();
  }
  for (const auto& [key, bytes] : members_) {
    pc::appendLe32(out, static_cast<uint32_t>(bf::kLengthSize + bytes.size()));
    out += bytes;
  }
  return out;
}

bool BookWriter::write(std::string_view path) const {
  const std::optional<std::string> bytes = build();
  if (!bytes) return false;
  std::unique_ptr<pc::DosFile> file =
      pc::DosFile::openHostPath(std::string(path), pc::OpenMode::Create);
  if (!file) return false;
  const bool written = file->write(bytes->data(), static_cast<uint32_t>(bytes->size())) ==
                       static_cast<int32_t>(bytes->size());
  // close comes first so that it runs even after a failed write.
  return file->close() && written;
}

}  // namespace nuvra
