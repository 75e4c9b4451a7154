// pcx: an ordinary picture (PNG or PPM) as a PCX file the reader shows right,
// four planes in its sixteen colours.

#include <optional>
#include <string>
#include <vector>

#include "tools/host_files.h"
#include "tools/nuvrabook_commands.h"
#include "tools/nuvrabook_constants.h"
#include "tools/picture_file.h"

namespace nuvrabook {
namespace {

// Turns one picture file into a PCX file. The arguments are sorted into a dither switch and two
// file names, pictureFileAsPcx then does the whole conversion in memory, and writeWholeFile is
// reached only with a finished result, so a picture that fails to convert leaves the output path
// untouched.
constexpr std::string_view kDitherOption = "--dither";

int runPcx(ToolArgs args, ToolIo& io) {
  bool dither = false;
  std::vector<std::string> positional;
  for (const std::string& arg : args) {
    if (arg == kDitherOption) {
      dither = true;
    } else if (arg.starts_with("--")) {
      // Every other word that begins with two dashes counts as an option, so a picture named
      // --a.png has to be given as ./--a.png.
      return reportUsage(io, pcxCommand, "unknown option " + arg);
    } else {
      positional.push_back(arg);
    }
  }
  if (positional.size() != 2)
    return reportUsage(io, pcxCommand, "needs a picture and an output file");
  const std::string& input = positional[0];
  const std::string& output = positional[1];
  std::string error;
  const std::optional<std::string> pcx = pictureFileAsPcx(input, dither, error);
  if (!pcx) return reportError(io, pcxCommand.name, input + ": " + error);
  if (!writeWholeFile(output, *pcx))
    return reportError(io, pcxCommand.name, output + ": cannot be written");
  return kExitOk;
}

}  // namespace

const Subcommand pcxCommand{
    "pcx", "pcx <in.png|ppm> <out.pcx> [--dither]",
    "writes a PNG or PPM picture as a four-plane PCX in the reader's sixteen colours, each\n"
    "      pixel the nearest of them or, with --dither, spread by Floyd-Steinberg",
    runPcx};

}  // namespace nuvrabook
