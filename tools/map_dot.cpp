// The map of a book as Graphviz's DOT text.

#include <sstream>

#include "platform/cp437.h"
#include "tools/book_map.h"

namespace nuvrabook {
namespace {

// A DOT string: quoted, with its quotes and backslashes escaped (a label's
// own "\n" is written by the caller after escaping).
std::string quoted(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    // A quote or backslash gets a backslash in front and is then appended itself by the last line
    // of the loop. A real newline becomes the two characters \n, which DOT shows as a line break,
    // so callers join the parts of a label with a plain newline before calling. For example, a"b,
    // a newline and c give "a\"b\nc".
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    out += c;
  }
  return out + "\"";
}

bool holds(const std::vector<std::string>& names, const std::string& name) {
  for (const std::string& n : names) {
    if (n == name) return true;
  }
  return false;
}

}  // namespace

std::string mapDotText(const BookMap& map) {
  std::ostringstream out;
  // Page names are held in CP437 and converted to UTF-8. Nodes and edges both take their
  // identifiers from this lambda, so an edge meets the node declared for its page instead of
  // creating a second one.
  const auto name = [](const std::string& page) { return quoted(pc::cp437ToUtf8(page)); };
  out << "// The pages of the book " << map.bookName << " and the ways between them.\n"
      << "// Solid: go; dashed: gosub (the page comes back); dotted grey: a greyed button;\n"
      << "// red: a page nothing leads to; a red octagon: a page the book does not hold.\n"
      << "digraph " << quoted(map.bookName) << " {\n"
      << "  graph [rankdir=LR, fontname=\"Helvetica\", label=" << quoted(map.bookName)
      << ", labelloc=t];\n"
      << "  node [shape=box, style=rounded, fontname=\"Helvetica\"];\n"
      << "  edge [fontname=\"Helvetica\", fontsize=9];\n";
  for (size_t i = 0; i < map.pages.size(); ++i) {
    const std::string& page = map.pages[i];
    out << "  " << name(page);
    // Being first wins over being unreached: page 0 gets the double border even if it is also
    // listed in unreached.
    if (i == 0) {
      out << " [label=" << quoted(pc::cp437ToUtf8(page) + "\nfirst page") << ", peripheries=2]";
    } else if (holds(map.unreached, page)) {
      out << " [label=" << quoted(pc::cp437ToUtf8(page) + "\nnothing leads here")
          << ", color=red, fontcolor=red]";
    }
    out << ";\n";
  }
  for (const std::string& page : map.missing) {
    out << "  " << name(page) << " [label=" << quoted(pc::cp437ToUtf8(page) + "\nnot in the book")
        << ", shape=octagon, style=dashed, color=red, fontcolor=red];\n";
  }
  // Each way is its own edge, so two ways between the same pages give two arrows.
  for (const MapWay& way : map.ways) {
    out << "  " << name(way.from) << " -> " << name(way.to) << " [label=" << quoted(way.how);
    // Greyed is tested before gosub, so a greyed button that would gosub is drawn dotted and not
    // dashed.
    if (!way.live) {
      out << ", style=dotted, color=gray, fontcolor=gray";
    } else if (way.gosub) {
      out << ", style=dashed";
    }
    out << "];\n";
  }
  out << "}\n";
  return out.str();
}

}  // namespace nuvrabook
