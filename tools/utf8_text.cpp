#include "tools/utf8_text.h"

#include <algorithm>
#include <optional>

#include "platform/cp437.h"
#include "tools/nuvrabook_constants.h"

namespace nuvrabook {

Cp437Text utf8TextToCp437(std::string_view utf8) {
  if (utf8.starts_with(kUtf8ByteOrderMark)) utf8.remove_prefix(kUtf8ByteOrderMark.size());
  Cp437Text result;
  int32_t line = 1;
  for (size_t start = 0; start < utf8.size(); ++line) {
    const size_t end = std::min(utf8.find('\n', start), utf8.size() - 1) + 1;
    const std::optional<std::string> converted =
        pc::utf8ToCp437(utf8.substr(start, end - start), /*strict=*/true);
    if (!converted) return Cp437Text{{}, line};
    result.text += *converted;
    start = end;
  }
  return result;
}

std::string cp437TextToUtf8(std::string_view cp437) {
  std::string out;
  size_t start = 0;
  for (size_t i = 0; i <= cp437.size(); ++i) {
    const bool control =
        i < cp437.size() && (cp437[i] == '\n' || cp437[i] == '\r' || cp437[i] == '\t');
    if (i < cp437.size() && !control) continue;
    out += pc::cp437ToUtf8(cp437.substr(start, i - start));
    if (control) out += cp437[i];
    start = i + 1;
  }
  return out;
}

}  // namespace nuvrabook
