/*
 * Keeps a record of a card file while the reader's loader goes through it. The record method opens
 * an entry for each holder; block and property later look that entry up by the holder's address,
 * so record has to come first or the lines and picture name are dropped. Property tokens are
 * checked on the way, and what is wrong with them goes as messages into the problem list given to
 * the constructor. The free functions split blocks into lines and lead from a character back to
 * its offset in the file.
 */
#include "tools/card_recorder.h"

#include <cstring>

#include "content/card.h"
#include "content/page_object.h"
#include "content/picture_object.h"
#include "content/property_check.h"
#include "platform/cp437.h"
#include "support/page_name.h"

namespace nuvrabook {
namespace {

constexpr size_t kMaxName = nuvra::PageName::kMaxLength;
constexpr uint32_t kNoOffset = pc::Fault::kNoOffset;

std::string utf8(std::string_view cp437) {
  return pc::cp437ToUtf8(cp437);
}

}  // namespace

std::vector<BlockLine> blockLines(const std::string& text, const std::vector<uint32_t>& starts) {
  std::vector<BlockLine> lines;
  size_t from = 0;
  // An LF ends a line without starting another: "a\n\nb\n" gives "a", "" and "b", and an empty
  // text gives no lines.
  while (from < text.size()) {
    size_t end = text.find('\n', from);
    if (end == std::string::npos) end = text.size();
    // When there are more lines than starts, the last known start stands for the rest, or 0 if
    // there is none.
    const uint32_t at =
        lines.size() < starts.size() ? starts[lines.size()] : (starts.empty() ? 0 : starts.back());
    lines.push_back({at, text.substr(from, end - from)});
    from = end + 1;
  }
  return lines;
}

uint32_t blockOffset(const std::string& text, const std::vector<uint32_t>& starts, size_t t) {
  size_t line = 0;
  size_t lineStart = 0;
  for (size_t i = 0; i < t && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  }
  if (starts.empty()) return kNoOffset;
  const uint32_t start = line < starts.size() ? starts[line] : starts.back();
  return start + static_cast<uint32_t>(t - lineStart);
}

std::vector<std::string> labelsOf(std::string_view script) {
  std::vector<std::string> labels;
  size_t from = 0;
  while (from < script.size()) {
    size_t end = script.find('\n', from);
    if (end == std::string_view::npos) end = script.size();
    // A label runs from the colon to the first space or tab, or to the line's end: ":click now"
    // gives "click", and a lone ":" gives an empty label.
    if (script[from] == ':') {
      const std::string_view line = script.substr(from + 1, end - from - 1);
      labels.emplace_back(line.substr(0, line.find_first_of(" \t")));
    }
    from = end + 1;
  }
  return labels;
}

void CardRecorder::record(nuvra::PageObject& holder, uint32_t at) {
  Holder h;
  h.object = &holder;
  h.isCard = dynamic_cast<nuvra::Card*>(&holder) != nullptr;
  h.at = at;
  holders.push_back(std::move(h));
}

void CardRecorder::block(nuvra::PageObject& holder, char marker, const char* text,
                         const std::vector<uint32_t>& lineStarts) {
  Holder* h = find(holder);
  if (h == nullptr) return;
  if (marker == nuvra::card_file::kTextMarker) {
    // A text block replaces an earlier one of the same holder, while script blocks add up.
    h->text = text;
    h->textStarts = lineStarts;
  } else {
    const std::vector<BlockLine> lines = blockLines(text, lineStarts);
    h->script.insert(h->script.end(), lines.begin(), lines.end());
  }
}

// Searches from the newest entry, so the later one wins if an address was recorded twice. The
// pointer holds only until record adds another holder, which may move them all.
Holder* CardRecorder::find(const nuvra::PageObject& object) {
  for (auto it = holders.rbegin(); it != holders.rend(); ++it) {
    if (it->object == &object) return &*it;
  }
  return nullptr;
}

void CardRecorder::property(nuvra::PageObject& holder, const char* token, uint32_t at, bool known) {
  using nuvra::PropertyProblem;
  const std::string t = utf8(token);
  const nuvra::PropertyVerdict v = nuvra::checkProperty(holder, token, known);
  // v.at counts from the token's start, so a token at 40 with v.at 1 is reported at 41.
  const uint32_t where = at + v.at;
  const std::string bad = utf8(std::string(1, token[v.at]));
  // The last argument of report is true just where the message begins with "warning:"; the two
  // must stay in step.
  switch (v.problem) {
    case PropertyProblem::None:
      break;
    case PropertyProblem::Unknown:
      report(where,
             "warning: " + t + ": no property begins with " + bad + ": the reader ignores it",
             true);
      break;
    case PropertyProblem::OneNumber:
      report(where,
             t + ": one number where two are needed: the other keeps its old value; write " +
                 std::string(1, token[0]) + (token[0] == '@' ? "<x>,<y>" : "<width>,<height>"),
             false);
      break;
    case PropertyProblem::NotANumber:
      report(where,
             t + ": the value is not a decimal number: the reader reads it as 0 or keeps "
                 "the old value",
             false);
      break;
    case PropertyProblem::BeyondSixteenBits:
      report(where,
             "warning: " + t +
                 ": a number beyond 16 bits: the reader keeps only its low "
                 "16 bits (-32768 to 32767)",
             true);
      break;
    case PropertyProblem::NotAColourLetter:
      report(where,
             t + ": " + bad +
                 " is no colour letter: the colour stays as it was; use A to "
                 "P, or T for transparent",
             false);
      break;
    case PropertyProblem::PatternOutOfRange:
      report(where, "warning: " + t + ": patterns are numbered 1 to 85: the reader paints it solid",
             true);
      break;
    case PropertyProblem::NotAStyleLetter:
      report(where, "warning: " + t + ": the style is a letter A to E: the reader ignores it",
             true);
      break;
    case PropertyProblem::NotAnAlignment:
      report(where,
             t + ": the reader does not draw a text aligned so; write J0 (left), J1 "
                 "(centred) or J2 (right)",
             false);
      break;
    case PropertyProblem::NotAFont:
      report(where,
             "warning: " + t +
                 ": no such font, the font stays as it was; write F0, F1 "
                 "(DOS VGA) or F2 (the large font)",
             true);
      break;
    case PropertyProblem::NotAGreyedLetter:
      report(where,
             "warning: " + t + ": " + bad +
                 " names no button: the greyed letters are I, "
                 "P, N, B, R and H",
             true);
      break;
  }
  // This check stands apart from the verdict, so one token can give two messages. The property
  // letter is not counted in the length.
  if (token[0] == nuvra::card_file::kNameProperty && std::strlen(token + 1) > kMaxName) {
    report(at,
           "object name " + utf8(token + 1) + " is longer than 8 characters (only " +
               utf8(std::string_view(token + 1, kMaxName)) + " counts)",
           false);
  }
  // The name is kept without its property letter and in the bytes of the card, not as UTF-8. A
  // later picture token replaces an earlier one.
  if (token[0] == nuvra::kPictureProperty && dynamic_cast<nuvra::PictureObject*>(&holder)) {
    if (Holder* h = find(holder)) {
      h->pictureAt = at;
      h->pictureToken = token + 1;
    }
  }
}

std::string cardFaultText(const pc::Fault& fault, const std::string& bytes) {
  // An offset at or beyond the end gives a blank instead of a read past the bytes.
  const char c = fault.offset < bytes.size() ? bytes[fault.offset] : ' ';
  switch (fault.code) {
    case pc::FaultCode::CardUnknownObjectType:
      return "unknown object type " + pc::cp437ToUtf8(std::string(1, c)) + ": write -R, -O or -P";
    case pc::FaultCode::CardTextAfterScript:
      return "a text line after the record's script lines: put the '\"' lines before the ':' "
             "lines";
    case pc::FaultCode::CardNoRecord:
      return "only blank lines where a record should begin";
    case pc::FaultCode::CardReadError:
      return "the card file cannot be read";
    default:
      return "a record begins with '=' or '-', not '" + pc::cp437ToUtf8(std::string(1, c)) + "'";
  }
}

}  // namespace nuvrabook
