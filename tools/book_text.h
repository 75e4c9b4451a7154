#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The text members of a book (card files, the global file) read line by line
// the way their loaders take them apart, keeping the line each piece came
// from, so the book tool can say where a problem lies.
namespace nuvrabook {

struct NumberedLine {
  int line = 0;
  std::string text;  // after its marker, without the line end
};

struct CardRecord {
  enum class Kind { Card, Object };
  Kind kind = Kind::Card;
  int line = 0;
  char typeLetter = ' ';            // objects: R, O or P
  std::vector<std::string> tokens;  // the property tokens of the record line
  std::vector<NumberedLine> text;   // '"' lines
  std::vector<NumberedLine> script;
};

struct CardText {
  std::vector<CardRecord> records;
  // The line of the record that ended the load, and why; none when every
  // record was understood.
  std::optional<NumberedLine> fault;
};

CardText scanCardText(std::string_view bytes);

// The ':' block of a global file (after its optional title line).
std::vector<NumberedLine> scanGlobalScript(std::string_view bytes);

// The labels of a script: the names its handlers answer.
std::vector<std::string> scriptLabels(const std::vector<NumberedLine>& script);

// The lines of a script that are commands (not labels, comments or blank).
std::vector<NumberedLine> commandLines(const std::vector<NumberedLine>& script);

// The visible text of a record's '"' lines joined as the object holds it.
std::string joinedText(const std::vector<NumberedLine>& lines);

}  // namespace nuvrabook
