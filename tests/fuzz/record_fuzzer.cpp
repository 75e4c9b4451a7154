// A reading record of arbitrary bytes resumed in a book of a few pages, over
// a reading that has already moved (a gosub and a go). A refused record must
// leave the reading restarted on the first page with an empty stack and
// trail; a resumed one a page of the book, an empty trail and a stack within
// its capacity. Then the resumed stack is unwound with "return", and the
// reading is recorded and resumed again, which must give back the same page
// and stack.
#include <cstdio>
#include <string>
#include <vector>

#include "reader/reading_record.h"
#include "reader/send_message.h"
#include "reader_harness.h"
#include "support/book_writer.h"

namespace fuzz {
namespace {

constexpr const char* kBookName = "fuzz";
const std::vector<std::string> kPages = {"intro", "cap1", "cap2", "help"};

std::string bookBytes() {
  nuvra::BookWriter w;
  w.addMember(kBookName, ".ver", std::string{1, 0, 2, 2});
  w.addMember(kBookName, ".pgx", "intro bk1\r\ncap1 bk1\r\ncap2\r\nhelp bk1\r\n");
  w.addMember(kBookName, ".glb", "\"Fuzz\r\n");
  for (const std::string& page : kPages)
    w.addMember(page, ".crd", "=\r\n-R\"uno @10,10 D60,40\r\n:go cap1\r\n");
  w.addMember("bk1", ".crd", "=AH\r\n");
  return w.build().value_or(std::string());
}

struct Reading {
  std::string page;
  std::vector<std::string> stack;
  bool operator==(const Reading&) const = default;
};

Reading readingOf(nuvra::Reader& reader) {
  Reading r{std::string(reader.pageShown().view()), {}};
  for (uint16_t i = 0; i < reader.gosubStack.count; ++i)
    r.stack.emplace_back(reader.gosubStack.names[i].view());
  return r;
}

void send(nuvra::Reader& reader, const char* text) {
  nuvra::sendMessage(reader, *reader.pageCard, text);
  fuzz::checkBetweenMessages(reader, kPages);
}

void checkResumed(nuvra::Reader& reader, int16_t resumed) {
  fuzz::checkBetweenMessages(reader, kPages);
  fuzz::check(resumed == 0 || resumed == 1, "resumeReading gave another result");
  fuzz::check(reader.trail.count == 0, "the trail survived a resume or a restart");
  if (resumed == 0)
    fuzz::check(reader.pageShown().view() == kPages[0] && reader.gosubStack.count == 0,
                "a refused record did not restart the reading");
}

// Every "return" either goes back to a page of the book or, for a name the
// index does not hold, puts the name back: the stack never grows.
void unwind(nuvra::Reader& reader) {
  for (uint16_t left = reader.gosubStack.count + 1; left > 0; --left) {
    const uint16_t before = reader.gosubStack.count;
    send(reader, "return");
    fuzz::check(reader.gosubStack.count <= before, "return grew the gosub stack");
  }
}

void recordAndResume(nuvra::Reader& reader, const std::string& fileName) {
  const Reading recorded = readingOf(reader);
  fuzz::check(nuvra::recordReading(reader, fileName.c_str()) == 1, "the reading was not recorded");
  const int16_t resumed = nuvra::resumeReading(reader, fileName.c_str());
  fuzz::check(resumed == 1, "a record just written was refused");
  checkResumed(reader, resumed);
  fuzz::check(readingOf(reader) == recorded, "the record did not give back its page and stack");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ReaderStage& stage = fuzz::ReaderStage::get();
  fuzz::writeFile(std::string(kBookName) + ".nvb", bookBytes());
  {
    fuzz::RunBalance balance;
    nuvra::Reader* reader = stage.start(kBookName);
    fuzz::check(reader != nullptr, "the book does not open");
    const std::string fileName = reader->recordFileName();
    send(*reader, "gosub cap2");
    send(*reader, "go cap1");
    fuzz::writeFile(fileName, fuzz::asText(data, size));
    checkResumed(*reader, nuvra::resumeReading(*reader, fileName.c_str()));
    unwind(*reader);
    send(*reader, "gosub help");
    recordAndResume(*reader, fileName);
    std::remove(fileName.c_str());
    stage.finish(reader);
  }
  return 0;
}

}  // namespace fuzz
