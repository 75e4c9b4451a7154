#pragma once

#include <cstdint>
#include <string_view>

// Exit statuses, limits and fixed texts of the book tool.
namespace nuvrabook {

enum ExitStatus : int { kExitOk = 0, kExitFailure = 1 };

inline constexpr std::string_view kToolName = "nuvrabook";

// The tool runs on the host, not in the reader's 64 KB-segment world: its
// allocations may go well past the emulated far heap's default budget.
inline constexpr uint64_t kToolHeapBudget = 8ull * 1024 * 1024 * 1024;

// A book's positions are 32-bit, so neither a book nor a member can be larger.
inline constexpr uint64_t kMaxBookBytes = UINT32_MAX;

// Pictures larger than this many pixels are not converted (the RGB copy of
// one takes four bytes a pixel).
inline constexpr int64_t kMaxPicturePixels = 4096 * 4096;

// Characters a member name may hold besides ASCII letters and digits. None of
// them separates path components or names a drive, and none is the dot.
inline constexpr std::string_view kNamePunctuation = "_-$~!#&@";

// Members that are text and are converted by --utf8.
inline constexpr std::string_view kTextExtensions[] = {"glb", "pgx", "crd"};

// render and play start the programs a book runs only when given this.
inline constexpr std::string_view kAllowRunOption = "--allow-run";

// A play script is read whole; no person's session is longer.
inline constexpr uint64_t kMaxScriptBytes = 4 * 1024 * 1024;

// Graphviz's program that lays out and draws the map of a book.
inline constexpr std::string_view kGraphvizDot = "dot";

inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// The free text at the head of a packed book, for people who open it as text.
inline constexpr std::string_view kFreeTextPrefix = "Libro per Nuvra ";
inline constexpr std::string_view kFreeTextSuffix = ": si legge con il programma Nuvra.\r\n";

}  // namespace nuvrabook
