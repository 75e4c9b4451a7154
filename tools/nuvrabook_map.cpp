// map: the pages of a book and the ways between them, as DOT text or, through
// Graphviz's dot, as an SVG picture.

#include <optional>

#include "platform/child_process.h"
#include "tools/book_map.h"
#include "tools/host_files.h"
#include "tools/nuvrabook_commands.h"
#include "tools/nuvrabook_constants.h"

namespace nuvrabook {
namespace {

enum class MapFormat { Dot, Svg };

std::optional<MapFormat> formatOf(std::string_view output) {
  const size_t dot = output.find_last_of('.');
  const size_t slash = output.find_last_of('/');
  // A dot before the last slash belongs to a directory: in "out.d/map" the dot is at 3 and the
  // slash at 5, so there is no extension. The endings are compared exactly, so ".SVG" is refused.
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
    return std::nullopt;
  const std::string_view extension = output.substr(dot + 1);
  if (extension == "dot" || extension == "gv") return MapFormat::Dot;
  if (extension == "svg") return MapFormat::Svg;
  return std::nullopt;
}

// dot reads its graph from standard input when no input file is named, so the DOT text needs no
// temporary file. dot itself writes the picture to output.
int writeSvg(ToolIo& io, const std::string& dotText, const std::string& output) {
  // A fixed argument list, no shell: the output path is one argument whatever it holds.
  const pc::ChildOutcome outcome =
      pc::runChild(std::string(kGraphvizDot), {"-Tsvg", "-o", output}, dotText);
  // A program that could not be started is told apart from one that ran and failed, since the
  // first calls for an installation and the second concerns this map or output path.
  if (!outcome.started) {
    return reportError(io, mapCommand.name,
                       "Graphviz's dot is not installed (Debian package graphviz); write the "
                       "map as DOT text with an output ending in .dot");
  }
  if (outcome.exitCode != 0)
    return reportError(io, mapCommand.name, output + ": dot could not draw the map");
  return kExitOk;
}

int runMap(ToolArgs args, ToolIo& io) {
  if (args.empty() || args.size() > 2)
    return reportUsage(io, mapCommand, "needs a book file and at most one output file");
  // With one argument the format stays Dot and the text goes to standard output. With two,
  // formatOf decides, and an unknown ending is refused before the book is read.
  std::optional<MapFormat> format = MapFormat::Dot;
  if (args.size() == 2) format = formatOf(args[1]);
  if (!format) return reportUsage(io, mapCommand, args[1] + ": the output ends in .svg or .dot");
  std::string error;
  const std::optional<BookMap> map = mapBook(fixedHostPath(args[0]), error);
  if (!map) return reportError(io, mapCommand.name, args[0] + ": " + error);
  const std::string text = mapDotText(*map);
  if (args.size() == 1) {
    io.out << text;
    return kExitOk;
  }
  // The SVG path returns here, so writeWholeFile below handles DOT text only.
  if (*format == MapFormat::Svg) return writeSvg(io, text, args[1]);
  if (!writeWholeFile(args[1], text))
    return reportError(io, mapCommand.name, args[1] + ": cannot be written");
  return kExitOk;
}

}  // namespace

const Subcommand mapCommand{
    "map", "map <book.nvb> [<out.svg|dot>]",
    "draws every page and the ways between them (hot words, clicks, go, gosub, help, timers,\n"
    "      waits, the buttons, greyed or not), pages nothing leads to in red; DOT text on\n"
    "      standard output or in out.dot, an SVG picture through Graphviz's dot",
    runMap};

}  // namespace nuvrabook
