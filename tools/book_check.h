#pragma once

#include <string>
#include <vector>

// Reads a book with the reader's own loaders and lists what is wrong with it.
// Errors are what the reader refuses or shows broken: a book that does not
// open, a card that does not load, a picture it cannot show right, a
// property it reads otherwise than written, characters the font lacks, text
// that does not fit, objects off their card, hot-word markup that hides or
// never ends, commands nothing handles, missing arguments, pages and objects
// that are not there. Warnings are what is suspicious: ignored tokens,
// numbers past 16 bits, handlers no event reaches, duplicate object names,
// pages that share a card file, members never read, pages nothing leads to,
// F1 without a help page, pages without a card file.
namespace nuvrabook {

struct BookProblem {
  std::string member;  // as the directory names it, e.g. "intro.crd"
  int line = 0;        // 0: the member as a whole
  int column = 0;      // 0 with line 0
  std::string message;
  bool warning = false;  // shown, but the book still reads as meant
};

// Nothing when the book is clean. Paths are host paths; texts are UTF-8.
std::vector<BookProblem> checkBook(const std::string& bookPath);

}  // namespace nuvrabook
