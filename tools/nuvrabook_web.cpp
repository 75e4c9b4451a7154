// web: a static web site that reads one book: the web reader (its page and
// its WebAssembly module) and the book, ready for any static host; --serve
// serves it on 127.0.0.1 to try it at once.

#include <array>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/ascii.h"
#include "platform/dos_files.h"
#include "platform/program_location.h"
#include "platform/site_server.h"
#include "tools/book_file.h"
#include "tools/host_files.h"
#include "tools/nuvrabook_commands.h"
#include "tools/nuvrabook_constants.h"

namespace nuvrabook {
namespace {

// findReader wants all of these in one folder and runWeb copies them under the same names, so a
// name added here is both looked for and copied.
constexpr std::array<std::string_view, 5> kReaderFiles = {"index.html", "page.js", "page.css",
                                                          "nuvra.js", "nuvra.wasm"};
constexpr std::string_view kPage = "index.html";
// The page opens the book its body names when the address names none.
constexpr std::string_view kBookAttribute = "data-book=\"\"";
// A web reader elsewhere than beside the tool.
constexpr const char* kReaderVariable = "NUVRA_WEB_READER";
constexpr uint16_t kDefaultPort = 8000;
// The web reader and its page are a few hundred kilobytes.
constexpr uint64_t kMaxReaderFileBytes = 64ull * 1024 * 1024;

// The port matters only when serve is set, and --port sets serve as well.
struct WebOptions {
  std::string book;
  std::string directory;
  bool serve = false;
  uint16_t port = kDefaultPort;
};

// Sorts the arguments into options and paths in one pass, so the options may stand before, between
// or after the two paths. The first path is the book, the second the directory. A bad command line
// goes to reportUsage and gives nothing, which runWeb turns into kExitFailure.
std::optional<WebOptions> readOptions(ToolArgs args, ToolIo& io) {
  WebOptions options;
  std::vector<std::string> paths;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--serve") {
      options.serve = true;
    } else if (args[i] == "--port" && i + 1 < args.size()) {
      const std::string& text = args[++i];
      char* end = nullptr;
      const unsigned long port = std::strtoul(text.c_str(), &end, 10);
      // The number must take up the whole argument: for "80x" strtoul stops at the x, so *end is
      // not zero. An empty text needs its own test, since end then points at the terminating zero.
      // The range test comes before the cast, which would turn 65536 into 0.
      if (text.empty() || *end != '\0' || port > UINT16_MAX) {
        reportUsage(io, webCommand, "--port needs a number from 0 to 65535");
        return std::nullopt;
      }
      options.port = static_cast<uint16_t>(port);
      options.serve = true;
    } else {
      paths.push_back(args[i]);
    }
  }
  if (paths.size() != 2) {
    reportUsage(io, webCommand, "needs a book file and a directory");
    return std::nullopt;
  }
  options.book = paths[0];
  options.directory = paths[1];
  return options;
}

// Where the web reader may be: where NUVRA_WEB_READER says, beside the tool
// in its build tree, or where `cmake --install` puts it.
std::vector<std::string> readerPlaces() {
  std::vector<std::string> places;
  // A non-empty variable is the sole place looked in, so a wrong folder there is reported rather
  // than passed over for another reader. An empty value counts as unset.
  if (const char* named = std::getenv(kReaderVariable); named != nullptr && *named != '\0')
    return {named};
  const std::string here = pc::programDirectory();
  if (!here.empty()) {
    places.push_back(joinPath(here, "../web-reader"));
    places.push_back(joinPath(here, "../share/nuvra/web"));
  }
  return places;
}

// Gives the first place that holds every file of kReaderFiles. A folder where one is missing is
// passed over, so a half-built reader does not end up in a site.
std::optional<std::string> findReader(const std::vector<std::string>& places) {
  for (const std::string& place : places) {
    bool complete = true;
    for (std::string_view file : kReaderFiles)
      complete = complete && pc::fileExists(joinPath(place, file));
    if (complete) return place;
  }
  return std::nullopt;
}

// "books/my.nvb" gives "my.nvb"; a path without a slash is the name already.
std::string fileNameOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A file name as one piece of a URL.
std::string urlPiece(std::string_view name) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char c : name) {
    // Unsigned, since a char may be negative and byte >> 4 is an index into kHex. A space is 0x20,
    // so "my book.nvb" becomes "my%20book.nvb"; a UTF-8 letter gives one escape for each of its
    // bytes.
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = pc::isAsciiAlnum(c) || c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      out += c;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0F];
    }
  }
  return out;
}

int serveSite(const WebOptions& options, ToolIo& io) {
  pc::SiteServer server;
  std::string error;
  if (!server.listen(fixedHostPath(options.directory), options.port, error))
    return reportError(io, webCommand.name, "cannot serve: " + error);
  // Printed after listen() because the port comes from the server: with port 0 the options do not
  // hold the real one. std::endl flushes the address before serve() takes over.
  io.out << "Serving " << options.directory << " at http://127.0.0.1:" << server.port()
         << "/ (Ctrl+C ends)" << std::endl;
  server.serve();
  return kExitOk;
}

int runWeb(ToolArgs args, ToolIo& io) {
  const std::optional<WebOptions> options = readOptions(args, io);
  if (!options) return kExitFailure;
  const std::vector<std::string> places = readerPlaces();
  const std::optional<std::string> reader = findReader(places);
  if (!reader) {
    std::string looked;
    for (const std::string& place : places)
      looked += (looked.empty() ? "" : ", ") + place;
    return reportError(io, webCommand.name,
                       "the web reader is not built (looked in " + looked +
                           "); it is built with the rest when emscripten is installed "
                           "(apt-get install emscripten), or name its folder in " +
                           kReaderVariable);
  }
  // The result is only tested: a file that does not read as a book ends the command before the
  // directory is made. The site gets the bytes from readWholeFile below, so the book is copied
  // unchanged.
  if (!readBookFile(options->book, webCommand.name, io)) return kExitFailure;
  std::string error;
  const std::optional<std::string> book = readWholeFile(options->book, kMaxBookBytes, error);
  if (!book) return reportError(io, webCommand.name, options->book + ": " + error);
  const std::string bookName = fileNameOf(options->book);
  if (!makeDirectory(options->directory))
    return reportError(io, webCommand.name, options->directory + ": cannot make the directory");

  for (std::string_view file : kReaderFiles) {
    std::optional<std::string> bytes =
        readWholeFile(joinPath(*reader, file), kMaxReaderFileBytes, error);
    if (!bytes) return reportError(io, webCommand.name, joinPath(*reader, file) + ": " + error);
    if (file == kPage) {
      // Filling in the empty attribute ties the copied page to this book, so a page without it is
      // refused. urlPiece turns a quote into %22, so a file name cannot end the attribute early.
      const size_t at = bytes->find(kBookAttribute);
      if (at == std::string::npos)
        return reportError(io, webCommand.name,
                           joinPath(*reader, file) + ": not the reader's page");
      bytes->replace(at, kBookAttribute.size(), "data-book=\"" + urlPiece(bookName) + "\"");
    }
    // A failure ends the command here, and the files written before it stay in the directory.
    if (!writeWholeFile(joinPath(options->directory, file), *bytes))
      return reportError(io, webCommand.name,
                         joinPath(options->directory, file) + ": cannot be written");
  }
  if (!writeWholeFile(joinPath(options->directory, bookName), *book))
    return reportError(io, webCommand.name,
                       joinPath(options->directory, bookName) + ": cannot be written");
  io.out << options->directory << ": a site that reads " << bookName << " (index.html opens it)"
         << std::endl;
  // Serving starts after the reader and the book are all in place.
  return options->serve ? serveSite(*options, io) : kExitOk;
}

}  // namespace

const Subcommand webCommand{
    "web", "web <book.nvb> <dir> [--serve] [--port <n>]",
    "writes a static web site that reads the book; --serve serves it on 127.0.0.1 (port 8000, "
    "or <n>; 0 for any free one) and prints the address",
    runWeb};

}  // namespace nuvrabook
