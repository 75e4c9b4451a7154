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

// Calls apply with each token of text, NUL-terminated, and its place in text. A token is never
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
    apply(token.c_str(), static_cast<uint32_t>(start - text));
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
// skipped; at is where that text begins in the file. Without a buffer there
// is nothing to read into: the record fails.
char* readRecordLine(pc::Stream& stream, uint32_t& at) {
  Globuf& buffer = globuf();
  buffer.acquire();  // a nested use is reported there and reads on, as every loader does
  if (buffer.buffer == nullptr) return nullptr;
  const uint32_t lineStart = stream.tell();
  if (readLine(buffer.buffer, Globuf::kCapacity, stream) == nullptr) buffer.buffer[0] = '\0';
  char* text = skipBlanks(buffer.buffer);
  at = lineStart + static_cast<uint32_t>(text - buffer.buffer);
  return text;
}

// The block of lines marked with marker, in Globuf; null when it is empty.
const char* readBlock(pc::Stream& stream, char marker, PageObject& holder, CardReading* reading) {
  char* buffer = globuf().buffer;
  std::vector<uint32_t> lineStarts;
  readMarkedLines(stream, marker, buffer, Globuf::kCapacity,
                  reading != nullptr ? &lineStarts : nullptr);
  if (buffer[0] == '\0') return nullptr;
  if (reading != nullptr) reading->block(holder, marker, buffer, lineStarts);
  return buffer;
}

pc::FaultCode readObjectRecord(Card& card, pc::Stream& stream, CardReading* reading, uint32_t& at) {
  const char* line = readRecordLine(stream, at);
  PageObject* object = line != nullptr ? createObject(card, line, reading, at) : nullptr;
  if (object == nullptr) {
    globuf().release();
    return line != nullptr ? pc::FaultCode::CardUnknownObjectType : pc::FaultCode::CardReadError;
  }
  if (const char* text = readBlock(stream, kTextMarker, *object, reading)) setText(*object, text);
  if (const char* script = readBlock(stream, kScriptMarker, *object, reading))
    object->setScript(script);
  globuf().release();
  return pc::FaultCode::None;
}

pc::FaultCode readCardRecord(Card& card, pc::Stream& stream, CardReading* reading) {
  uint32_t at = 0;
  const char* line = readRecordLine(stream, at);
  if (line == nullptr) {
    globuf().release();
    return pc::FaultCode::CardReadError;
  }
  if (reading != nullptr) reading->record(card, at);
  forEachToken(line, [&](const char* token, uint32_t offset) {
    const bool known = card.parseProperty(token) != 0;
    if (reading != nullptr) reading->property(card, token, at + offset, known);
  });
  if (const char* script = readBlock(stream, kScriptMarker, card, reading)) card.setScript(script);
  globuf().release();
  return pc::FaultCode::None;
}

// Why a record cannot begin with c: a text line after the script lines of
// the record before, nothing but white space, or any other character.
pc::FaultCode unknownRecord(int16_t c, bool afterRecord) {
  if (c == pc::Stream::kEof) return pc::FaultCode::CardNoRecord;
  if (c == kTextMarker && afterRecord) return pc::FaultCode::CardTextAfterScript;
  return pc::FaultCode::CardUnknownRecord;
}

}  // namespace

void forEachPropertyToken(std::string_view text, const std::function<void(const char*)>& apply) {
  const std::string line(text.substr(0, text.find('\0')));
  forEachToken(line.c_str(), [&apply](const char* token, uint32_t) { apply(token); });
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
  card.loadFault = pc::Fault{};
  // A transparent card is no longer opaque: a repaint must start behind it,
  // or the emptied card would leave its old picture on the screen.
  card.updateOpaque();
}

PageObject* createObject(Card& card, const char* recordText, CardReading* reading, uint32_t at) {
  PageObject* object = recordText != nullptr ? newObject(recordText[0]) : nullptr;
  if (object == nullptr) return nullptr;
  object->setParent(&card);
  object->owner = &card;
  object->ScriptObject::parent = card.objectScriptLink;
  object->moveTo(contentState.placementCursor);
  advanceCursor();
  object->handle(card.cardMode);
  if (reading != nullptr) reading->record(*object, at);
  forEachToken(recordText + 1, [&](const char* token, uint32_t offset) {
    const bool known = object->parseProperty(token) != 0;
    if (reading != nullptr) reading->property(*object, token, at + 1 + offset, known);
  });
  object->updateOpaque();
  return object;
}

PageObject* createObject(Card& card, const char* recordText) {
  return createObject(card, recordText, nullptr, 0);
}

int16_t loadCard(Card& card, const char* name, const BookArchive& archive, CardReading* reading) {
  clearCard(card);
  card.loadValid = true;
  card.cardFile.assign(name != nullptr ? name : "");
  BookMember member;
  pc::Stream* stream = openMember(member, archive, card.cardFile.view(), kExtension);
  if (stream == nullptr) return 0;
  resetPlacementCursor();
  bool afterRecord = false;
  while (!atMemberEnd(member) && card.loadValid) {
    const int16_t c = skipWhiteSpace(*stream);
    uint32_t at = c == pc::Stream::kEof ? stream->length() : stream->tell() - 1;
    pc::FaultCode fault = pc::FaultCode::None;
    switch (c) {
      case kObjectRecord:
        fault = readObjectRecord(card, *stream, reading, at);
        break;
      case kCardRecord:
        fault = readCardRecord(card, *stream, reading);
        break;
      default:  // any other character, the end of the file included
        fault = unknownRecord(c, afterRecord);
        break;
    }
    afterRecord = true;
    if (fault != pc::FaultCode::None) {
      card.loadValid = false;
      card.loadFault = pc::makeFault(fault, at);
    }
  }
  const uint32_t end = stream->tell();
  if (closeMember(member) == 0 && card.loadValid) {
    card.loadValid = false;
    card.loadFault = pc::makeFault(pc::FaultCode::CardReadError, end);
  }
  if (!card.loadValid) card.loadFault.member = std::string(card.cardFile.view()) + kExtension;
  card.updateOpaque();
  return card.loadValid;
}

}  // namespace nuvra
