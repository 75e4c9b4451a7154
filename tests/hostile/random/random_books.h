#pragma once

#include <string>
#include <vector>

// The folder a random reading reads in: the demo book and small hostile
// books made here, files that are no books, and reading records that do not
// fit their books.
namespace random_reading {

struct Shelf {
  std::string folder;               // host path
  std::vector<std::string> books;   // file names in the folder that open
  std::vector<std::string> others;  // names a session may start with that do not
};

// Writes the shelf into folder (which must exist); false when a file could
// not be written.
bool fillShelf(const std::string& folder, const std::string& demoBook, Shelf& shelf);

// A file in the folder that the shelf did not put there and that is not the
// reading record of one of its books; empty when there is none.
std::string strayFile(const Shelf& shelf);

}  // namespace random_reading
