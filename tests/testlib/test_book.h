#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/byte_order.h"
#include "reader/book.h"
#include "support/book_writer.h"

// The books the tests and the benchmarks build, without the test framework:
// the benchmarks use them too.
namespace testlib {

// Script lines (given without their ':' markers, one a line) as the marked
// block of a card or global file.
inline std::string markedLines(std::string_view lines) {
  std::string out;
  size_t start = 0;
  while (start < lines.size()) {
    size_t end = lines.find('\n', start);
    if (end == std::string_view::npos) end = lines.size();
    out += ':';
    out += lines.substr(start, end - start);
    out += "\r\n";
    start = end + 1;
  }
  return out;
}

// The version member: the first word unused (1), then the lowest reader
// version the book needs, this reader's own unless given.
inline std::string versionMember(uint16_t required = nuvra::kReaderVersion) {
  std::string member;
  pc::appendLe16(member, 1);
  pc::appendLe16(member, required);
  return member;
}

// A book under construction: its page index in book order, its cards and
// its global file. Cards log their events with "showMsg", so that the
// message log reads as the order of events.
struct TestBook {
  std::string name = "storia";
  std::vector<std::pair<std::string, std::string>> pages;  // page, background
  std::map<std::string, std::string> cards;                // card name -> file text
  std::string global;

  // A page whose card logs "<page> @openPage" and "<page> @closePage". Its
  // own script lines (given without their ':' markers) come first, so their
  // handlers win, and its object records last.
  TestBook& page(const std::string& page, const std::string& background = "",
                 const std::string& script = "", const std::string& objects = "") {
    pages.emplace_back(page, background);
    cards[page] = "=\r\n" + marked(script) + handler("@openPage", page) +
                  handler("@closePage", page) + objects;
    return *this;
  }
  // A page whose card logs nothing: its events go on up the chain.
  TestBook& plainPage(const std::string& page, const std::string& background = "",
                      const std::string& script = "", const std::string& objects = "") {
    pages.emplace_back(page, background);
    cards[page] = "=\r\n" + marked(script) + objects;
    return *this;
  }
  // A background whose card logs "<name> @openBkg" and "<name> @closeBkg".
  TestBook& background(const std::string& name, const std::string& objects = "") {
    cards[name] = "=\r\n" + handler("@openBkg", name) + handler("@closeBkg", name) + objects;
    return *this;
  }
  // The book script, given without its ':' markers.
  TestBook& bookScript(const std::string& script) {
    global = marked(script);
    return *this;
  }

  static std::string handler(const std::string& event, const std::string& card) {
    return "::" + event + "\r\n:showMsg \"" + card + " " + event + "\"\r\n";
  }
  static std::string marked(const std::string& script) { return markedLines(script); }

  nuvra::BookWriter writer() const {
    nuvra::BookWriter w;
    w.addMember(name, ".ver", versionMember());
    std::string index;
    for (const auto& [page, background] : pages)
      index += page + " " + background + "\r\n";
    w.addMember(name, ".pgx", index);
    if (!global.empty()) w.addMember(name, ".glb", global);
    for (const auto& [card, text] : cards)
      w.addMember(card, ".crd", text);
    return w;
  }
};

}  // namespace testlib
