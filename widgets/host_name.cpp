#include "widgets/host_name.h"

#include "graphics/driver_state.h"
#include "graphics/font.h"
#include "platform/cp437.h"

namespace rqm {

std::string shownHostName(std::string_view hostName) {
  return shownHostName(hostName, vistel::driver.defaultFont);
}

std::string shownHostName(std::string_view hostName, const vistel::Font* font) {
  std::string shown = pc::hostNameToCp437(hostName);
  // A missing glyph draws nothing and moves 255 pixels on, which would push
  // the rest of the name out of sight.
  if (font != nullptr) {
    for (char& c : shown) {
      if (font->isMissing(static_cast<uint8_t>(c))) c = '?';
    }
  }
  return shown;
}

std::string hostNameOfTyped(std::string_view typed) {
  return pc::cp437ToUtf8(typed);
}

}  // namespace rqm
