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

}  // namespace nuvrabook
