#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "graphics/rect.h"

namespace vistel {
struct Font;
}

// The editor's dialogs, made of the window library's controls and run
// modally over the editor.
namespace nuvrabook {

class EditorApp;

// One line of text, up to capacity characters; false when cancelled.
bool askLine(const char* title, std::string& text, int16_t capacity);
// One of the folder's pictures, or (fromFile set) the path of a PNG or PPM
// to bring into the folder; false when cancelled.
bool choosePicture(const std::vector<std::string>& pictures, std::string& chosen, bool& fromFile);

// The colour picker: the 16 colours and transparent for the colour and for
// the back colour, and the 86 patterns drawn in them, as they will look.
// It stands at a fixed place on the screen; these are its cells' middles.
vistel::Point paletteColorCell(int color);  // 0..15, 16 transparent
vistel::Point paletteBackCell(int color);
vistel::Point palettePatternCell(int pattern);  // 0..85
// A colour code picked, starting from code; false when cancelled.
bool pickColorCode(std::string& code);

// The values of tokens as a dialog shows them, by property letter; no
// value for a token the record does not have.
using TokenValues = std::vector<std::pair<char, std::optional<std::string>>>;

// The properties dialogs stand at a fixed place too: the middles of the
// alignment's and the font's three buttons, of the hidden button, and of
// the card's greyed buttons (in the order of the letters IPNBRH).
vistel::Point alignButton(int n);
vistel::Point fontButton(int n);
vistel::Point hiddenButton();
vistel::Point greyedButton(int i);
vistel::Point propertiesOkButton();

// An object record's tokens; type is R, O or P. The changed ones are given
// back; false when cancelled.
bool editObjectProperties(char type, const TokenValues& current, TokenValues& changed);

// The card record (fill, greyed letters) and the page (name, background).
struct CardProperties {
  std::optional<std::string> fill;
  std::string greyed;  // letters among IPNBRH
  std::string pageName;
  std::string background;
};
bool editCardProperties(CardProperties& properties, bool background);

// A text in a plain text dialog, with notes (the checker's messages)
// beside it; false when cancelled.
bool editScript(const char* title, std::string& text, const std::string& notes);
// A text edited in place over the rectangle where it is drawn; F8 makes the
// word at the caret a hot word, asking for its message.
// It is shown in the object's own font.
bool editTextInPlace(const vistel::Rect& where, std::string& text, const vistel::Font* font);

}  // namespace nuvrabook
