#pragma once

#include <optional>
#include <string>
#include <vector>

// The pages of a book and the ways a reading goes from one to another, found
// by following the scripts the way the reader delivers its messages: hot
// words, clicks, page events, timers and waits, the bar buttons and their
// keys. "return", "goBack" and "resumeLast" go where the reading has been
// and are left out.
namespace nuvrabook {

struct MapWay {
  std::string from;  // page names, code page 437
  std::string to;
  bool gosub = false;  // "gosub" and "help": the page comes back with "return"
  // False for a bar button its card greys: neither it nor its key can be used.
  bool live = true;
  // What takes this way, for people: a hot word's words in quotes,
  // "click <object>", "@openPage", "goNext button"; several joined with
  // ", ". UTF-8.
  std::string how;
};

struct BookMap {
  std::string bookName;            // as the book file names it, e.g. "Demo"
  std::vector<std::string> pages;  // book order; the first is where a reading starts
  // Pages that ways lead to and the index does not hold.
  std::vector<std::string> missing;
  std::vector<MapWay> ways;  // one for each page, target, kind and liveness
  // Pages that no live way from the first page reaches.
  std::vector<std::string> unreached;
};

// The map of the book at a host path, or nothing with the reason in error.
std::optional<BookMap> mapBook(const std::string& bookPath, std::string& error);

// The map as Graphviz's DOT text, UTF-8.
std::string mapDotText(const BookMap& map);

}  // namespace nuvrabook
