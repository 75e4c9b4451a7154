#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/book_fault.h"
#include "support/book_archive.h"

// The two members the reader reads itself when it opens a book: the version
// member (two 16-bit words, the second the lowest reader version for the
// book) and the global file (an optional '"' title line, then the book
// script's ':' lines).
namespace nuvra {

// The reader's own version; a book names the lowest version that reads it.
inline constexpr uint16_t kReaderVersion = 0x0202;
inline constexpr const char* kReaderVersionText = "2.2";

inline constexpr std::string_view kVersionExtension = ".ver";
inline constexpr std::string_view kGlobalExtension = ".glb";
// The title line of the global file is read with this capacity.
inline constexpr int kTitleCapacity = 128;
inline constexpr char kTitleMarker = '"';
inline constexpr char kScriptMarker = ':';

// The version the book needs; VersionMissing, VersionShort or VersionTooNew
// (with the version read) when the reader refuses it.
pc::Loaded<uint16_t> readRequiredVersion(const BookArchive& archive, std::string_view bookName);

struct GlobalText {
  bool exists = false;
  std::string title;
  std::string script;                      // the ':' lines without their markers
  std::vector<uint32_t> scriptLineStarts;  // where each of them begins in the member
};

// The global file, read in Globuf. A missing one is no fault (no title, no
// book script); GlobalReadError when its reading ended with a read error.
pc::Loaded<GlobalText> readGlobalFile(const BookArchive& archive, std::string_view bookName);

}  // namespace nuvra
