#pragma once

#include <string>
#include <string_view>

namespace vistel {
struct Font;
}  // namespace vistel

namespace rqm {

// A host file or directory name (or a path) as the interface shows it: in
// code page 437, with '?' for each character that the code page or the font
// cannot draw. The host's own bytes are what opens the file; this is only
// for the eye.
std::string shownHostName(std::string_view hostName);
std::string shownHostName(std::string_view hostName, const vistel::Font* font);

// The host's bytes for a name typed in code page 437.
std::string hostNameOfTyped(std::string_view typed);

}  // namespace rqm
