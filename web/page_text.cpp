/*
 * Turns the texts of the open page into JSON and finds the object that a position in that JSON
 * refers to. pageTextJson() walks the background card and then the page card, writing each object
 * that shows text as an array of runs. A live hot word also gets its card, place and number, and
 * objectAt() follows the same card and place back to the object. Both must therefore count
 * children alike, including those that are written nowhere.
 */
#include "web/page_text.h"

#include <cstdio>
#include <vector>

#include "content/card.h"
#include "content/hyper_text.h"
#include "content/object_defaults.h"
#include "content/page_object.h"
#include "platform/cp437.h"
#include "reader/reader.h"

namespace nuvraweb {
namespace {

constexpr int kBackgroundCard = 0;
constexpr int kPageCard = 1;

void appendJsonString(std::string& out, std::string_view utf8) {
  out += '"';
  for (char c : utf8) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
          out += escaped;
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

nuvra::Card* cardOf(nuvra::Reader& reader, int card) {
  // Other card numbers give null, which objectAt() passes on; either card may itself be null.
  return card == kBackgroundCard ? reader.backgroundCard
         : card == kPageCard     ? reader.pageCard
                                 : nullptr;
}

bool showsText(const nuvra::PageObject& object) {
  return nuvra::isShown(object) && (object.drawParts & nuvra::DrawText) != 0 &&
         object.text.text != nullptr && object.text.text[0] != '\0';
}

// A hot word is a button only where it shows and so answers a click.
void appendObject(std::string& out, nuvra::PageObject& object, int card, int place) {
  const std::vector<bool> live = nuvra::liveHotWords(object);
  out += '[';
  bool first = true;
  for (const nuvra::TextRun& run : nuvra::textRuns(object.text)) {
    // The line structure stays; a CR of the card file is not text.
    std::string text;
    for (char c : pc::cp437TextToUtf8(run.text)) {
      if (c != '\r') text += c;
    }
    if (!first) out += ',';
    first = false;
    out += "{\"text\":";
    appendJsonString(out, text);
    // Runs outside a hot word have no positive number. Number 1 is live[0], and one beyond the
    // vector is written as plain text.
    if (run.hotWord > 0 && static_cast<size_t>(run.hotWord) <= live.size() &&
        live[run.hotWord - 1]) {
      out += ",\"card\":" + std::to_string(card) + ",\"object\":" + std::to_string(place) +
             ",\"hotWord\":" + std::to_string(run.hotWord);
    }
    out += '}';
  }
  out += ']';
}

}  // namespace

nuvra::PageObject* objectAt(nuvra::Reader& reader, int card, int object) {
  nuvra::Card* c = cardOf(reader, card);
  // A negative place would skip the loop below and give the first child.
  if (c == nullptr || object < 0) return nullptr;
  rqm::View* v = c->firstChild;
  for (int i = 0; v != nullptr && i < object; ++i)
    v = v->next;
  // Gives null both past the end of the list and for a child that is not a PageObject.
  return dynamic_cast<nuvra::PageObject*>(v);
}

std::string pageTextJson(nuvra::Reader& reader) {
  std::string out = "\"title\":";
  appendJsonString(out, reader.bookOpen() ? pc::cp437ToUtf8(reader.titleText) : std::string());
  out += ",\"objects\":[";
  bool first = true;
  for (int card : {kBackgroundCard, kPageCard}) {
    if (reader.hidden) break;  // no book is open
    nuvra::Card* c = cardOf(reader, card);
    if (c == nullptr || c->hidden) continue;
    int place = 0;
    // The place advances in the loop header, so skipped children count too: if the first of three
    // is hidden, the others are still 1 and 2.
    for (rqm::View* v = c->firstChild; v != nullptr; v = v->next, ++place) {
      auto* object = dynamic_cast<nuvra::PageObject*>(v);
      if (object == nullptr || !showsText(*object)) continue;
      if (!first) out += ',';
      first = false;
      appendObject(out, *object, card, place);
    }
  }
  out += ']';
  return out;
}

}  // namespace nuvraweb
