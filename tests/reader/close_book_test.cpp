/*
 * Drives a full reader to its exit command and checks that requests made by closing handlers have
 * no effect. Each case builds a three-page book, puts one request into the closing handler of a
 * page or its background, goes to cap1 and exits. The messages shown, the files beside the book
 * and the content of the record are then compared.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "reader_fixture.h"

namespace nuvra {
namespace {

using Events = std::vector<std::string>;
using testlib::TestBook;

// Closing a book sends its closing events once; what their handlers ask for
// is not carried out, and the reading is recorded once, under the book's name.
class CloseBookTest : public testlib::ReaderFixture {
 protected:
  std::set<std::string> filesBesideTheBook() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
      names.insert(entry.path().filename().string());
    names.erase("storia.nvb");
    return names;
  }
  std::string file(const std::string& name) const {
    std::ifstream in(std::filesystem::path(dir.path()) / name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
};

TEST_F(CloseBookTest, ClosingHandlersRunOnceAndTheirRequestsAreNotCarriedOut) {
  struct Case {
    const char* card;  // the card whose closing handler asks
    const char* request;
    bool afterAWait = false;  // "reqBack" reloads a page whose wait is over
  };
  const Case cases[] = {
      {"cap1", "quit"},    {"cap1", "go cap2"},       {"cap1", "gosub cap2"}, {"cap1", "goBack"},
      {"cap1", "goFirst"}, {"bk1", "quit"},           {"bk1", "go cap2"},     {"bk1", "resumeLast"},
      {"bk1", "run prog"}, {"cap1", "reqBack", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.card) + ": " + c.request);
    if (reader != nullptr) reader->destroy(rqm::DestroyDefault);
    reader = nullptr;
    dispatcher->focus = nullptr;
    // The names are gathered into a set first, so no file is removed while the directory is being
    // iterated.
    for (const std::string& name : filesBesideTheBook())
      std::filesystem::remove(std::filesystem::path(dir.path()) / name);
    TestBook book;
    book.plainPage("intro", "bk1").plainPage("cap1", "bk1").plainPage("cap2", "bk1");
    // Only the card named in the case gets the request, as its last line: for "cap1" and "quit"
    // the page shows "cap1 @closePage" and then quits, while bk1 just shows its message.
    const auto closing = [&c](const std::string& card, const std::string& event) {
      return "::" + event + "\r\n:showMsg \"" + card + " " + event + "\"\r\n" +
             (card == c.card ? ":" + std::string(c.request) + "\r\n" : "");
    };
    book.cards["bk1"] = "=\r\n" + closing("bk1", "@closeBkg");
    book.cards["cap1"] = "=\r\n" + closing("cap1", "@closePage");
    if (c.afterAWait)
      book.cards["cap1"] +=
          "::@openPage\r\n:showMsg \"cap1 @openPage\"\r\n:fwd fatto\r\n::fatto\r\n";
    open(book);
    send("go cap1");
    if (c.afterAWait) reader->handle(CmdProceed);
    ASSERT_EQ(reader->wait.steps, c.afterAWait ? 1 : 0);
    // Drops the messages from opening the pages, so the next take holds the closing ones alone.
    take();
    reader->handle(CmdExit);
    EXPECT_EQ(take(), (Events{"bk1 @closeBkg", "cap1 @closePage"}));
    EXPECT_FALSE(reader->bookOpen());
    EXPECT_EQ(filesBesideTheBook(), std::set<std::string>{"Storia.ilr"});
    EXPECT_EQ(file("Storia.ilr"), "Storia\r\ncap1\r\n0\r\n") << "the page the reader left";
  }
}

}  // namespace
}  // namespace nuvra
