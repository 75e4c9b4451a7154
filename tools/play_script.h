#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/play_keys.h"

// A play script: one command a line, as a person would give them.
//   key <k>           a key (see play_keys.h), e.g. "key alt+x", "key shift+tab"
//   type <text>       the rest of the line, UTF-8, typed as code page 437
//   move <x> <y>      the pointer to a screen point
//   click <x> <y>     a left click there; "shift+click" holds Shift
//   dblclick <x> <y>  two clicks in double-click time
//   drag <x1> <y1> <x2> <y2>  the left button pressed at the first point,
//                     held half a second while the pointer goes to the
//                     second, released there
//   wait <ms>         the virtual clock runs on while the reader's loop runs
//   shot <file.png>   the screen as PNG
//   goto <page>       (render) the page, as "go" would show it
//   save              (edit) the sources written back, as Ctrl+S does
// Blank lines and lines whose first character is '#' are skipped.
namespace nuvrabook {

struct PlayStep {
  enum class Kind { Keys, Move, Click, DoubleClick, Drag, Wait, Shot, GoTo };
  Kind kind = Kind::Keys;
  int line = 0;
  std::vector<KeyStroke> keys;  // Keys: one for "key", one a character for "type"
  int16_t x = 0, y = 0;         // Move, Click, DoubleClick, Drag (where it starts)
  int16_t x2 = 0, y2 = 0;       // Drag: where it ends
  bool shift = false;           // Click: Shift held
  uint32_t ms = 0;              // Wait
  std::string text;             // Shot: host path; GoTo: page name (code page 437)
};

struct PlayScript {
  std::vector<PlayStep> steps;
};

// The steps of a script's text, or nothing with "<line>: <what is wrong>"
// in error.
// With editorLines, "save" is read too, as the editor's key for saving.
std::optional<PlayScript> parsePlayScript(std::string_view text, std::string& error,
                                          bool editorLines = false);

}  // namespace nuvrabook
