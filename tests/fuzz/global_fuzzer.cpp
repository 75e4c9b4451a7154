// Opening a book whose version member and global file hold arbitrary bytes.
// The first input byte chooses the shape of the book (how many bytes the
// version member takes, whether the members are there at all); the rest is
// split between the version member and the global file.
#include <string>
#include <utility>

#include "fuzz_support.h"
#include "reader/book.h"
#include "support/book_writer.h"
#include "support/globuf.h"
#include "widgets/message_box.h"

namespace fuzz {
namespace {

constexpr uint8_t kVersionLengthMask = 0x07;  // 0..7 bytes of version member
constexpr uint8_t kNoVersion = 0x08;
constexpr uint8_t kNoIndex = 0x10;
constexpr uint8_t kNoGlobal = 0x20;
constexpr uint8_t kOpenTwice = 0x40;

constexpr const char* kBookPath = "fuzz.nvb";
constexpr const char* kBookName = "Fuzz";

// The Reader's part of opening a book, keeping only what the checks need.
class MinimalHost : public nuvra::BookHost {
 public:
  nuvra::Book& book() override { return book_; }
  void setTitle(std::string_view title) override { title_ = title; }
  void setBookScript(std::string_view script) override { script_ = script; }
  void killAllTimers() override {}
  bool isRunMode() override { return false; }
  void sendToBackground(const char*) override {}
  void sendToPage(const char*) override {}
  void recordReading() override {}
  void clearPageCard() override {}
  void clearBackgroundCard() override {}
  void showReaderView(bool) override {}
  void startReading() override {}

  std::string title_;
  std::string script_;

 private:
  nuvra::Book book_;
};

std::string bookBytes(const uint8_t* data, size_t size) {
  const uint8_t shape = size > 0 ? data[0] : 0;
  std::string_view rest = size > 0 ? fuzz::asText(data + 1, size - 1) : std::string_view();
  const size_t versionLength = std::min<size_t>(shape & kVersionLengthMask, rest.size());
  nuvra::BookWriter writer;
  if ((shape & kNoVersion) == 0)
    writer.addMember("fuzz", ".ver", std::string(rest.substr(0, versionLength)));
  if ((shape & kNoIndex) == 0) writer.addMember("fuzz", ".pgx", "intro bk1\r\ncap1\r\n");
  if ((shape & kNoGlobal) == 0)
    writer.addMember("fuzz", ".glb", std::string(rest.substr(versionLength)));
  return writer.build().value_or(std::string());
}

// Messages shown since the last check.
size_t shownMessages = 0;

void checkOpened(MinimalHost& host, int16_t opened) {
  nuvra::Book& book = host.book();
  fuzz::check(nuvra::globuf().isFree, "Globuf not given back");
  const size_t shown = std::exchange(shownMessages, 0);
  fuzz::check((opened == 0) == (shown > 0), "a failure without a message, or a message on success");
  if (opened == 0) {
    fuzz::check(book.name.empty() && !book.archive.isOpen(), "a failed open left the book open");
    return;
  }
  fuzz::check(book.name.view() == kBookName && book.archive.isOpen(), "opened book not kept");
  fuzz::check(book.pageIndex.count() == 2, "page index not loaded");
  fuzz::check(
      book.title.size() < nuvra::kTitleCapacity && book.title.find('\n') == std::string::npos,
      "title longer than its line");
  fuzz::check(host.title_ == book.title, "title bar not given the title");
  fuzz::check(host.script_.size() < nuvra::Globuf::kCapacity, "book script longer than Globuf");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::prepare();
  fuzz::RunBalance balance;
  rqm::setMessageObserver([](std::string_view) { ++shownMessages; });
  shownMessages = 0;
  {
    fuzz::writeFile(kBookPath, bookBytes(data, size));
    MinimalHost host;
    const int16_t opened = nuvra::openBook(host, kBookPath);
    checkOpened(host, opened);
    // Opening again closes the first opening before it starts.
    if (size > 0 && (data[0] & kOpenTwice) != 0)
      checkOpened(host, nuvra::openBook(host, kBookPath));
    nuvra::closeBook(host, false);
    fuzz::check(!host.book().archive.isOpen() && host.script_.empty(), "closeBook left the book");
  }
  rqm::setMessageObserver(nullptr);
  return 0;
}

}  // namespace fuzz
