#pragma once

#include <string>
#include <vector>

// Reads a book as the reader does and lists what is wrong with it: members
// that are missing or do not load, pictures that do not decode, pages and
// objects that scripts name and the book does not hold, command words that
// nothing in the chain of script holders handles, names longer than 8.
namespace nuvrabook {

struct BookProblem {
  std::string member;  // as the directory names it, e.g. "intro.crd"
  int line = 0;        // 0: the member as a whole
  std::string message;
  bool warning = false;  // shown, but the book still reads as meant
};

// Nothing when the book is clean. Paths are host paths; texts are UTF-8.
std::vector<BookProblem> checkBook(const std::string& bookPath);

}  // namespace nuvrabook
