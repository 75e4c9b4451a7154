#include "content/card_file.h"

#include <climits>
#include <cstring>
#include <new>
#include <string>

#include "content/card.h"
#include "content/card_focus.h"
#include "content/content_state.h"
#include "content/oval_object.h"
#include "content/picture_object.h"
#include "content/rect_object.h"
#include "graphics/driver_state.h"
#include "graphics/font.h"
#include "support/book_archive.h"
#include "support/globuf.h"
#include "support/line_reader.h"
#include "views/drawing.h"

namespace nuvra {
namespace {

using namespace card_file;

bool isTokenSeparator(char c) {
  return c == ' ' || c == '\t' || c == '\n';
}

// Calls apply with each token of text, NUL-terminated. A token is never
// longer than the record line it comes from, which Globuf bounds.
template <typename Apply>
void forEachToken(const char* text, Apply apply) {
  std::string token;
  const char* p = text;
  while (*p != '\0') {
    while (*p != '\0' && isTokenSeparator(*p))
      ++p;
    const char* start = p;
    while (*p != '\0' && !isTokenSeparator(*p))
      ++p;
    if (p == start) break;
    const size_t length =
        std::min(static_cast<size_t>(p - start), static_cast<size_t>(Globuf::kCapacity));
    token.assign(start, length);
    apply(token.c_str());
  }
}

PageObject* newObject(char typeLetter) {
  switch (typeLetter) {
    case kRectType:
      return new (std::nothrow) RectObject();
    case kOvalType:
      return new (std::nothrow) OvalObject();
    case kPictureType:
      return new (std::nothrow) PictureObject();
    default:
      return nullptr;
  }
}

void advanceCursor() {
  vistel::Point& cursor = contentState.placementCursor;
  cursor.x = static_cast<int16_t>(cursor.x + kCursorStep.x);
  cursor.y = static_cast<int16_t>(cursor.y + kCursorStep.y);
  if (cursor.y > kCursorMaxY) cursor = kCursorRestart;
}

// The rest of a record's first line into Globuf, with its leading blanks
// skipped. Without a buffer there is nothing to read into: the record fails.
char* readRecordLine(pc::Stream& stream) {
  Globuf& buffer = globuf();
  buffer.acquire();  // a nested use is reported there and reads on, as every loader does
  if (buffer.buffer == nullptr) return nullptr;
  if (readLine(buffer.buffer, Globuf::kCapacity, stream) == nullptr) buffer.buffer[0] = '\0';
  return skipBlanks(buffer.buffer);
}

// The block of lines marked with marker, in Globuf; null when it is empty.
const char* readBlock(pc::Stream& stream, char marker) {
  char* buffer = globuf().buffer;
  readMarkedLines(stream, marker, buffer, Globuf::kCapacity);
  return buffer[0] != '\0' ? buffer : nullptr;
}

bool readObjectRecord(Card& card, pc::Stream& stream) {
  const char* line = readRecordLine(stream);
  PageObject* object = line != nullptr ? createObject(card, line) : nullptr;
  if (object == nullptr) {
    globuf().release();
    return false;
  }
  if (const char* text = readBlock(stream, kTextMarker)) setText(*object, text);
  if (const char* script = readBlock(stream, kScriptMarker)) object->setScript(script);
  globuf().release();
  return true;
}

bool readCardRecord(Card& card, pc::Stream& stream) {
  const char* line = readRecordLine(stream);
  if (line == nullptr) {
    globuf().release();
    return false;
  }
  forEachToken(line, [&card](const char* token) { card.parseProperty(token); });
  if (const char* script = readBlock(stream, kScriptMarker)) card.setScript(script);
  globuf().release();
  return true;
}

}  // namespace

void forEachPropertyToken(std::string_view text, const std::function<void(const char*)>& apply) {
  const std::string line(text.substr(0, text.find('\0')));
  forEachToken(line.c_str(), [&apply](const char* token) { apply(token); });
}

vistel::Point placementCursor() {
  return contentState.placementCursor;
}
void resetPlacementCursor() {
  contentState.placementCursor = vistel::Point{0, 0};
}

void clearCard(Card& card) {
  // The focus goes first: dropping it repaints the frame and needs the
  // objects and the script that allowed it.
  moveCardFocus(card, ObjFocusClear);
  card.destroyChildren();
  card.selected = false;
  card.cardFile.clear();
  // Whatever the card record said (place, size, visibility, colours)
  // belonged to the card just emptied.
  card.resetProperties();
  card.setScript(nullptr);
  card.greyed.fill(false);
  card.loadValid = true;
  // A transparent card is no longer opaque: a repaint must start behind it,
  // or the emptied card would leave its old picture on the screen.
  card.updateOpaque();
}

PageObject* createObject(Card& card, const char* recordText) {
  PageObject* object = recordText != nullptr ? newObject(recordText[0]) : nullptr;
  if (object == nullptr) return nullptr;
  object->setParent(&card);
  object->owner = &card;
  object->ScriptObject::parent = card.objectScriptLink;
  object->moveTo(contentState.placementCursor);
  advanceCursor();
  object->handle(card.cardMode);
  forEachToken(recordText + 1, [object](const char* token) { object->parseProperty(token); });
  object->updateOpaque();
  return object;
}

int16_t loadCard(Card& card, const char* name, const BookArchive& archive) {
  clearCard(card);
  card.loadValid = true;
  card.cardFile.assign(name != nullptr ? name : "");
  BookMember member;
  pc::Stream* stream = openMember(member, archive, card.cardFile.view(), kExtension);
  if (stream == nullptr) return 0;
  resetPlacementCursor();
  while (!atMemberEnd(member) && card.loadValid) {
    bool ok = false;
    switch (skipWhiteSpace(*stream)) {
      case kObjectRecord:
        ok = readObjectRecord(card, *stream);
        break;
      case kCardRecord:
        ok = readCardRecord(card, *stream);
        break;
      default:  // any other character, the end of the file included
        break;
    }
    if (!ok) card.loadValid = false;
  }
  if (closeMember(member) == 0) card.loadValid = false;
  card.updateOpaque();
  return card.loadValid;
}

}  // namespace nuvra
