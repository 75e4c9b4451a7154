#pragma once

#include <array>
#include <cstdint>

namespace rqm {

// The 27 colours every class of the window interface paints with.
enum ColorSchemeEntry : int16_t {
  SchemeScreen = 0,         // screen background behind everything
  SchemeScreenPattern = 1,  // second colour of the screen background pattern
  SchemeCursorInside = 2,   // mouse cursor, one part
  SchemeCursorOutline = 3,  // mouse cursor, other part
  SchemeButtonFace = 4,
  SchemePushButtonOutline = 5,
  SchemeButtonCaption = 6,
  SchemeDialogButtonFace = 7,
  SchemeDialogButtonCaption = 8,
  SchemeScrollButtonFace = 9,
  SchemeScrollButtonCaption = 10,
  SchemeMenuBackground = 11,
  SchemeMenuLines = 12,
  SchemeMenuCaption = 13,
  SchemeMenuHighlightCaption = 14,
  SchemeMenuHighlight = 15,
  SchemeDialogInterior = 16,
  SchemeDialogFrameStart = 17,  // selected when a dialog frame starts painting
  SchemeLabelText = 18,
  SchemeEditorFocus = 19,
  SchemeListText = 20,
  SchemeListSelection = 21,
  SchemeWindowInterior = 22,
  SchemeWindowOutline = 23,
  SchemeWindowTitleBar = 24,
  SchemeWindowTitleText = 25,
  SchemeWindowTitleBox = 26,
  SchemeEntryCount = 27,
};

// Starts with the defaults on the standard palette indices; fillColorScheme
// takes them again from the NamedColors as they are at that moment.
extern std::array<int16_t, SchemeEntryCount> ColorScheme;

void fillColorScheme();

inline int16_t schemeColor(ColorSchemeEntry entry) {
  return ColorScheme[entry];
}

}  // namespace rqm
