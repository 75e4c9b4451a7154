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

using ColorSchemeTable = std::array<int16_t, SchemeEntryCount>;

// The standard palette index of each named colour the defaults take.
namespace standard_color {
enum : int16_t {
  kBlack = 0,
  kBlue = 1,
  kLightGray = 7,
  kDarkGray = 8,
  kLightGreen = 10,
  kLightCyan = 11,
  kYellow = 14,
  kWhite = 15,
};
}  // namespace standard_color

// Each entry's default, as the named colour it is taken from: the scheme
// (windowSystem.colorScheme) before any palette is set, when the named colours
// are the standard indices.
inline constexpr ColorSchemeTable kDefaultColorScheme = [] {
  using namespace standard_color;
  return ColorSchemeTable{
      kBlack,     kDarkGray, kBlack, kWhite,     kWhite, kBlack, kBlack,      kLightCyan, kBlue,
      kLightGray, kBlack,    kWhite, kBlack,     kBlack, kBlack, kLightCyan,  kLightGray, kBlack,
      kBlack,     kYellow,   kBlack, kLightCyan, kWhite, kBlack, kLightGreen, kBlack,     kWhite,
  };
}();

// Takes every entry of windowSystem.colorScheme again from its named colour
// as the colours are at that moment.
void fillColorScheme();

// The entry of windowSystem.colorScheme.
int16_t schemeColor(ColorSchemeEntry entry);

}  // namespace rqm
