#pragma once

#include "tools/nuvrabook_command.h"

// The subcommands of nuvrabook, one file each; the dispatcher lists them.
namespace nuvrabook {

extern const Subcommand packCommand;     // directory -> main book file
extern const Subcommand unpackCommand;   // main book file -> directory
extern const Subcommand listCommand;     // members and their sizes
extern const Subcommand pcx2pngCommand;  // picture -> PNG or PPM
extern const Subcommand pcxCommand;      // PNG or PPM -> picture
extern const Subcommand newCommand;      // a starter book's sources
extern const Subcommand playCommand;     // a reading driven by a script
extern const Subcommand renderCommand;   // one page as a picture
extern const Subcommand checkCommand;    // every problem of a book
extern const Subcommand textCommand;     // the pages' texts
extern const Subcommand webCommand;      // a web site that reads the book
extern const Subcommand mapCommand;      // the pages and the ways between them
extern const Subcommand previewCommand;  // a window that shows each save of a folder
extern const Subcommand editCommand;     // a book's sources edited in place

}  // namespace nuvrabook
