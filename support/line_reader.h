#pragma once

#include <cstdint>
#include <vector>

#include "platform/stream.h"

namespace nuvra {

// The line routines every book text file is read with. Book members are
// opened in binary mode, so lines arrive with CR LF; these turn them into LF.

// DOS names: 8 characters, a dot, 3 characters and NUL.
inline constexpr int kDosNameSize = 14;

// Reads at most capacity - 1 characters up to and including the first LF. The
// first CR read becomes LF and ends the line. Null at the end of the stream or
// on a read error.
char* readLine(char* buffer, int capacity, pc::Stream& stream);

// Consumes white space (space, tab, LF, VT, FF, CR) and returns the first other
// character, consumed too; pc::Stream::kEof at the end.
int16_t skipWhiteSpace(pc::Stream& stream);

// Gathers the consecutive lines whose first non-white-space character is the
// marker, without their markers, each ending in LF, into buffer (at most
// capacity - 1 characters). The first unmarked character is pushed back.
// lineStarts, when given, gets the stream position after each line's marker.
void readMarkedLines(pc::Stream& stream, char marker, char* buffer, int capacity,
                     std::vector<uint32_t>* lineStarts = nullptr);

// The first character of text that is neither space nor tab.
const char* skipBlanks(const char* text);
char* skipBlanks(char* text);

// The character after the first LF of text; null when there is no LF.
const char* nextLine(const char* text);
char* nextLine(char* text);

// A little-endian 32-bit integer. Bytes missing at the end of the stream read
// as 0 (the stream's eof() tells the caller).
int32_t readInt32(pc::Stream& stream);

// Whether the file baseName + extension exists in the current directory. A
// joined name that does not fit a DOS name gives false.
bool fileExists(const char* baseName, const char* extension);

}  // namespace nuvra
