#pragma once

#include <string>
#include <string_view>

namespace pc {

// Standard output and error. Texts inside the program are code page 437; the
// terminals of this platform read UTF-8, so text is converted on the way out.
void writeStdout(std::string_view cp437);
void writeStderr(std::string_view cp437);
// printf-style into standard output, converted the same way.
void printStdout(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace pc
