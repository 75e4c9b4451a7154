// The book container over arbitrary bytes: opening it, then every member its
// directory names, read to its end byte by byte and line by line, two members
// open at once, and the file itself as a loose member.
#include <algorithm>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "platform/byte_order.h"
#include "support/book_archive.h"
#include "support/line_reader.h"

namespace fuzz {

namespace bf = nuvra::book_format;

namespace {

// Members looked at per input; the directory may claim 65535.
constexpr uint32_t kMaxMembers = 64;
constexpr int kLineCapacity = 256;

struct Entry {
  nuvra::MemberKey storedKey{};
  std::string base;
  std::string extension;
  uint64_t contentStart = 0;  // where the member's bytes begin in the file
};

std::string trimmed(const uint8_t* p, size_t n) {
  std::string s(reinterpret_cast<const char*>(p), n);
  s = s.substr(0, s.find('\0'));
  return s.substr(0, s.find_last_not_of(' ') + 1);
}

// The entries the directory holds within the file, read straight from the bytes.
std::vector<Entry> directoryEntries(const nuvra::BookArchive& archive, const uint8_t* data,
                                    size_t size) {
  std::vector<Entry> entries;
  const uint64_t first = uint64_t{archive.directoryPosition} + bf::kMemberCountSize;
  for (uint32_t i = 0; i < archive.memberCount; ++i) {
    const uint64_t at = first + uint64_t{bf::kEntrySize} * i;
    if (at + bf::kEntrySize > size) break;
    const uint8_t* e = data + at;
    nuvra::MemberKey stored;
    std::copy(e, e + bf::kKeySize, stored.begin());
    entries.push_back(
        {stored, trimmed(e, bf::kKeyBaseLength),
         trimmed(e + bf::kKeyBaseLength, bf::kKeyExtensionLength),
         uint64_t{archive.directoryPosition} + pc::readLe32(e + bf::kKeySize) + bf::kLengthSize});
  }
  return entries;
}

// True when a lookup of entry's names can only find entry itself: its stored
// key is what the lookup builds, and no other entry holds the same key.
bool isOnlyMatch(const Entry& entry, const std::vector<nuvra::MemberKey>& sortedKeys) {
  if (nuvra::memberKey(entry.base, entry.extension) != entry.storedKey) return false;
  const auto same = std::equal_range(sortedKeys.begin(), sortedKeys.end(), entry.storedKey);
  return same.second - same.first == 1;
}

// Reads the member to its end with getc; when the member is known to be
// entry, its bytes must be exactly entry's window of the file.
void readWhole(nuvra::BookMember& member, const Entry* entry, const uint8_t* data, size_t size) {
  fuzz::check(member.start == 0 && member.end <= size, "member window outside the file");
  if (entry != nullptr)
    fuzz::check(entry->contentStart + member.end <= size, "member runs past the end of the file");
  uint32_t count = 0;
  for (int c = member.stream->getc(); c != pc::Stream::kEof; c = member.stream->getc()) {
    fuzz::check(count < member.end, "member reads past its end");
    if (entry != nullptr)
      fuzz::check(c == data[entry->contentStart + count], "member byte differs from the file");
    ++count;
  }
  fuzz::check(count == member.end, "member ends before its length");
  fuzz::check(nuvra::atMemberEnd(member), "atMemberEnd false after the last byte");
}

void readLines(nuvra::BookMember& member) {
  char line[kLineCapacity];
  uint32_t lines = 0;
  while (!nuvra::atMemberEnd(member) &&
         nuvra::readLine(line, sizeof line, *member.stream) != nullptr)
    ++lines;
  fuzz::check(lines <= member.end, "more lines than bytes");
}

void readMembers(const nuvra::BookArchive& archive, const uint8_t* data, size_t size) {
  const std::vector<Entry> entries = directoryEntries(archive, data, size);
  std::vector<nuvra::MemberKey> sortedKeys;
  for (const Entry& entry : entries)
    sortedKeys.push_back(entry.storedKey);
  std::sort(sortedKeys.begin(), sortedKeys.end());
  nuvra::BookMember held;  // stays open while the others are read
  for (size_t i = 0; i < entries.size() && i < kMaxMembers; ++i) {
    const Entry& entry = entries[i];
    nuvra::BookMember member;
    if (nuvra::openMember(member, archive, entry.base, entry.extension) == nullptr) continue;
    readWhole(member, isOnlyMatch(entry, sortedKeys) ? &entry : nullptr, data, size);
    fuzz::check(nuvra::closeMember(member) == 1, "read error on a member of a readable file");
    if (nuvra::openMember(member, archive, entry.base, entry.extension) != nullptr)
      readLines(member);
    nuvra::closeMember(member);
    if (held.stream == nullptr) nuvra::openMember(held, archive, entry.base, entry.extension);
  }
  nuvra::BookMember missing;
  fuzz::check(nuvra::openMember(missing, archive, "", ".crd") == nullptr,
              "a member without a name");
  nuvra::closeMember(held);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::prepare();
  fuzz::RunBalance balance;
  fuzz::writeFile("fuzz.nvb", fuzz::asText(data, size));
  nuvra::BookArchive archive;
  const nuvra::OpenArchiveResult result =
      nuvra::openArchive(archive, "fuzz", nuvra::kBookExtension);
  fuzz::check(archive.isOpen() == (result == nuvra::OpenArchiveResult::Opened),
              "archive open state disagrees with the result");
  if (archive.isOpen()) {
    fuzz::check(archive.directoryPosition + uint64_t{bf::kMemberCountSize} <= size,
                "member count outside the file");
    readMembers(archive, data, size);
    fuzz::check(nuvra::closeArchive(archive) == 1, "read error on a readable file");
  }
  // With the archive closed the same name is a loose file of the directory.
  nuvra::BookMember loose;
  if (nuvra::openMember(loose, archive, "fuzz", nuvra::kBookExtension) != nullptr)
    fuzz::check(loose.end == size, "loose member is not the whole file");
  nuvra::closeMember(loose);
  return 0;
}

}  // namespace fuzz
