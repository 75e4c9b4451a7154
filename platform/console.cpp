#include "platform/console.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/cp437.h"

namespace pc {
namespace {

// Control codes (line ends, tabs, bell) stay control codes on a terminal;
// only the printable bytes take their code-page-437 forms.
std::string toTerminal(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size());
  size_t runStart = 0;
  for (size_t i = 0; i <= cp437.size(); ++i) {
    const bool end = i == cp437.size();
    const auto byte = end ? uint8_t{0} : static_cast<uint8_t>(cp437[i]);
    if (end || byte < 0x20 || byte == 0x7F) {
      out += cp437ToUtf8(cp437.substr(runStart, i - runStart));
      if (!end) out += static_cast<char>(byte);
      runStart = i + 1;
    }
  }
  return out;
}

void writeTo(FILE* stream, std::string_view cp437) {
  const std::string text = toTerminal(cp437);
  std::fwrite(text.data(), 1, text.size(), stream);
  std::fflush(stream);
}

}  // namespace

void writeStdout(std::string_view cp437) {
  writeTo(stdout, cp437);
}
void writeStderr(std::string_view cp437) {
  writeTo(stderr, cp437);
}

void printStdout(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  const int needed = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (needed > 0) {
    std::string text(static_cast<size_t>(needed) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, args);
    text.resize(static_cast<size_t>(needed));
    writeStdout(text);
  }
  va_end(args);
}

}  // namespace pc
