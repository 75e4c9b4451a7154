/*
 * Takes card files and global files apart into marked lines that keep their line numbers. The
 * bytes are split into numbered lines first, then a scan walks them with one index that each
 * helper moves past the lines it has used. A card scan stops at the first record it cannot
 * understand and returns the records before it together with the fault. Label and command
 * selection then work on the script lines the scans return.
 */
#include "tools/book_text.h"

#include "content/card_file.h"

namespace nuvrabook {
namespace {

// White space as the line reader skips it between records and markers.
bool isWhite(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

// text points into the scanned bytes, so a Line must not outlive them; the results handed to
// callers hold copies.
struct Line {
  int number = 0;
  std::string_view text;  // without CR LF
};

std::vector<Line> splitLines(std::string_view bytes) {
  std::vector<Line> out;
  int number = 0;
  while (!bytes.empty()) {
    ++number;
    const size_t end = bytes.find('\n');
    std::string_view text = bytes.substr(0, end);
    // A CR ends the line as the line reader reads it.
    const size_t cr = text.find('\r');
    if (cr != std::string_view::npos) text = text.substr(0, cr);
    out.push_back({number, text});
    bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
  }
  return out;
}

// A line of white space gives an empty view, so callers test empty() before they use front().
std::string_view skipWhite(std::string_view s) {
  while (!s.empty() && isWhite(s.front()))
    s.remove_prefix(1);
  return s;
}

std::vector<std::string> splitTokens(std::string_view s) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && isWhite(s[i]))
      ++i;
    const size_t start = i;
    while (i < s.size() && !isWhite(s[i]))
      ++i;
    if (i > start) out.emplace_back(s.substr(start, i - start));
  }
  return out;
}

// Takes the marked lines that follow at index i (blank lines between them
// are skipped, as the reader skips white space before each marker).
std::vector<NumberedLine> takeMarked(const std::vector<Line>& lines, size_t& i, char marker) {
  // On return i stands at the first line that is not blank and has another marker, or at the end.
  // This lets calls for different markers follow one another on the same index.
  std::vector<NumberedLine> out;
  while (i < lines.size()) {
    const std::string_view rest = skipWhite(lines[i].text);
    if (rest.empty()) {
      ++i;
      continue;
    }
    if (rest.front() != marker) break;
    // Everything after the marker is kept, leading blanks included; a bare marker still counts as
    // a line, with empty text.
    out.push_back({lines[i].number, std::string(rest.substr(1))});
    ++i;
  }
  return out;
}

}  // namespace

CardText scanCardText(std::string_view bytes) {
  CardText card;
  const std::vector<Line> lines = splitLines(bytes);
  size_t i = 0;
  while (i < lines.size()) {
    const std::string_view rest = skipWhite(lines[i].text);
    if (rest.empty()) {
      ++i;
      continue;
    }
    CardRecord record;
    record.line = lines[i].number;
    if (rest.front() == nuvra::card_file::kCardRecord) {
      record.kind = CardRecord::Kind::Card;
      record.tokens = splitTokens(rest.substr(1));
      ++i;
      record.script = takeMarked(lines, i, nuvra::card_file::kScriptMarker);
    } else if (rest.front() == nuvra::card_file::kObjectRecord) {
      std::string_view body = rest.substr(1);
      while (!body.empty() && isBlank(body.front()))
        body.remove_prefix(1);
      // A '-' with nothing after it gets '\0' as type, which matches no known letter and so ends
      // in the fault below.
      const char type = body.empty() ? '\0' : body.front();
      if (type != nuvra::card_file::kRectType && type != nuvra::card_file::kOvalType &&
          type != nuvra::card_file::kPictureType) {
        card.fault = NumberedLine{
            record.line, "unknown object type in \"" + std::string(rest.substr(0, 16)) + "\""};
        return card;
      }
      record.kind = CardRecord::Kind::Object;
      record.typeLetter = type;
      record.tokens = splitTokens(body.substr(1));
      ++i;
      // Text is taken before script, so a '"' line that follows the script is left over and
      // reported as a fault on the next round.
      record.text = takeMarked(lines, i, nuvra::card_file::kTextMarker);
      record.script = takeMarked(lines, i, nuvra::card_file::kScriptMarker);
    } else {
      const std::string what =
          rest.front() == nuvra::card_file::kTextMarker && !card.records.empty()
              ? "a text line after the record's script lines"
              : "a record begins with '=' or '-', not '" + std::string(1, rest.front()) + "'";
      card.fault = NumberedLine{record.line, what};
      return card;
    }
    card.records.push_back(std::move(record));
  }
  return card;
}

std::vector<NumberedLine> scanGlobalScript(std::string_view bytes) {
  const std::vector<Line> lines = splitLines(bytes);
  size_t i = 0;
  while (i < lines.size() && skipWhite(lines[i].text).empty())
    ++i;
  // After the loop line i, if there is one, is not blank, so front() has a character to read. At
  // most one title line is skipped; the script then ends at the first line with another marker.
  if (i < lines.size() && skipWhite(lines[i].text).front() == '"') ++i;
  return takeMarked(lines, i, ':');
}

std::vector<std::string> scriptLabels(const std::vector<NumberedLine>& script) {
  std::vector<std::string> out;
  for (const NumberedLine& l : script) {
    if (l.text.empty() || l.text.front() != ':') continue;
    // The record marker is already gone, so a label shows its own ':' here: "::go x" in the file
    // arrives as ":go x", end is 3 and the label is "go". Without a blank the label runs to the
    // end of the line.
    const size_t end = l.text.find_first_of(" \t", 1);
    out.push_back(l.text.substr(1, end == std::string::npos ? std::string::npos : end - 1));
  }
  return out;
}

std::vector<NumberedLine> commandLines(const std::vector<NumberedLine>& script) {
  std::vector<NumberedLine> out;
  for (const NumberedLine& l : script) {
    size_t start = 0;
    while (start < l.text.size() && isBlank(l.text[start]))
      ++start;
    // The length test comes first so that a blank line is never indexed past its end. Lines that
    // pass are copied whole, with their leading blanks and line number.
    if (start == l.text.size() || l.text[start] == ':' || l.text[start] == '\'') continue;
    out.push_back(l);
  }
  return out;
}

// Each line gets an LF, the last one too: "a" and "b" give "a\nb\n", and no lines give an empty
// string.
std::string joinedText(const std::vector<NumberedLine>& lines) {
  std::string out;
  for (const NumberedLine& l : lines)
    out += l.text + "\n";
  return out;
}

}  // namespace nuvrabook
