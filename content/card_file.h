#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "graphics/rect.h"

namespace nuvra {

struct BookArchive;
class Card;
class PageObject;

// A card file is a text member "<name>.crd" of records separated by white
// space. "=" starts the card record: property tokens for the card on the
// rest of the line, then ':' script lines. "-" starts an object record: a
// type letter directly followed by the object's tokens, then '"' text lines,
// then ':' script lines.
namespace card_file {
inline constexpr const char* kExtension = ".crd";

inline constexpr char kCardRecord = '=';
inline constexpr char kObjectRecord = '-';
inline constexpr char kTextMarker = '"';
inline constexpr char kScriptMarker = ':';

inline constexpr char kRectType = 'R';
inline constexpr char kOvalType = 'O';
inline constexpr char kPictureType = 'P';

// Property letters: the first character of a token.
inline constexpr char kNameProperty = '"';
inline constexpr char kPositionProperty = '@';
inline constexpr char kSizeProperty = 'D';
inline constexpr char kFillProperty = 'A';
inline constexpr char kBorderProperty = 'B';
inline constexpr char kShadowProperty = 'S';
inline constexpr char kTextColorProperty = 'T';
inline constexpr char kHotProperty = 'H';
inline constexpr char kHotBackProperty = 'K';
inline constexpr char kStyleProperty = 'C';
inline constexpr char kBorderWidthProperty = 'b';
inline constexpr char kShadowSizeProperty = 's';
inline constexpr char kMarginHProperty = 'h';
inline constexpr char kMarginVProperty = 'v';
inline constexpr char kAlignProperty = 'J';
inline constexpr char kFontProperty = 'F';
inline constexpr char kHiddenProperty = 'I';
inline constexpr char kGreyedProperty = 'G';  // cards only

inline constexpr char kFirstStyleLetter = 'A';
inline constexpr char kLastStyleLetter = 'E';

// Values of the F property.
enum : char {
  FontDefault = '0',  // the window system's default font (vistel::driver.defaultFont)
  FontDosVga = '1',   // "DOS VGA"
  FontSysVga = '2',   // the 28-pixel "sys vga 14"
};

// Objects without a position go down a diagonal: each one 15 right and 10
// down from the last; past 250 down the diagonal starts again at (50, 0).
inline constexpr vistel::Point kCursorStep{15, 10};
inline constexpr int16_t kCursorMaxY = 250;
inline constexpr vistel::Point kCursorRestart{50, 0};
}  // namespace card_file

// Property tokens are separated by spaces, tabs or line feeds; a token ends
// at the first separator. Calls apply with each token of text, in order, up
// to its end or its first NUL.
void forEachPropertyToken(std::string_view text, const std::function<void(const char*)>& apply);
// Told what a card file holds while it loads, record by record, with the byte
// offset in the file of each piece: how the book tool sees a card as the
// reader reads it.
class CardReading {
 public:
  virtual ~CardReading() = default;
  // A record: the card record (holder is the card) or a new object.
  virtual void record(PageObject& holder, uint32_t at) = 0;
  // One property token of the record, and whether the holder knows its letter.
  virtual void property(PageObject& holder, const char* token, uint32_t at, bool known) = 0;
  // The holder's '"' or ':' block and where each of its lines begins (after
  // the marker).
  virtual void block(PageObject& holder, char marker, const char* text,
                     const std::vector<uint32_t>& lineStarts) = 0;
};

// Clears the card and fills it from the card file name.crd, from archive or
// as a loose file. 0 when the file cannot be opened (the card stays empty and
// loadValid 1), otherwise loadValid: 0 when a record was not understood or
// the file could not be read (loadFault says which and where). Objects read
// before a bad record stay.
int16_t loadCard(Card& card, const char* name, const BookArchive& archive,
                 CardReading* reading = nullptr);

// Destroys the card's objects and resets it: no card file, transparent fill,
// no script, no greyed flags, no keyboard focus, loadValid 1.
void clearCard(Card& card);

// Makes the object that record text describes (the type letter, then the
// property tokens), appended to the card above the objects it has and placed
// at the placement cursor unless a token moves it; null for an unknown type
// letter or without memory.
PageObject* createObject(Card& card, const char* recordText);
// The same, telling reading about the object and its tokens; at is where
// recordText begins in the card file.
PageObject* createObject(Card& card, const char* recordText, CardReading* reading, uint32_t at);

// The position the next object without a position gets
// (contentState.placementCursor).
vistel::Point placementCursor();
void resetPlacementCursor();

}  // namespace nuvra
