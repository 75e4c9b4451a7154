// Scripts of arbitrary bytes run through the whole delivery chain of a small
// book: the input, split at NUL bytes, gives the script of every page card,
// of the objects on them and on the background, the book script and the
// background's script. The reading starts as the program starts it; then
// "@openPage" and a few other messages, clicks on the objects, the Reader's
// navigation and focus commands, the answers to waits and a bounded number
// of timer polls on the virtual clock, with the reading's state checked
// after each.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "reader/app_state.h"
#include "reader/reader_commands.h"
#include "reader/reading_record.h"
#include "reader/send_message.h"
#include "reader_harness.h"
#include "script/script_state.h"
#include "support/book_writer.h"

namespace fuzz {
namespace {

constexpr const char* kBookName = "fuzz";
const std::vector<std::string> kPages = {"intro", "cap1", "cap2", "help"};
// Timer polls per input: the first ones a tick apart, the rest far enough
// apart to reach the longest timers (32767 ms).
constexpr int kShortPolls = 12;
constexpr uint64_t kShortPollMs = 60;
constexpr int kLongPolls = 12;
constexpr uint64_t kLongPollMs = 3000;

struct Scripts {
  std::string page, object, book, background;
};

Scripts scriptsOf(std::string_view input) {
  std::string_view parts[4];
  for (std::string_view& part : parts) {
    const size_t end = input.find('\0');
    part = input.substr(0, end);
    input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
  }
  return {std::string(parts[0]), std::string(parts[1]), std::string(parts[2]),
          std::string(parts[3])};
}

// A script as ':' lines of a card or global file; the loaders take the
// markers off again.
std::string marked(std::string_view script) {
  std::string out;
  while (!script.empty()) {
    const size_t end = script.find('\n');
    out += ":" + std::string(script.substr(0, end)) + "\r\n";
    script = end == std::string_view::npos ? std::string_view() : script.substr(end + 1);
  }
  return out;
}

std::string bookBytes(const Scripts& s) {
  const std::string objects = "-R\"uno @10,10 D120,60\r\n\"vai a \\:cap1 capitolo\\.\r\n" +
                              marked(s.object) + "-O\"due @200,100 D80,80 AE\r\n" +
                              marked(s.object);
  nuvra::BookWriter w;
  w.addMember(kBookName, ".ver", std::string{1, 0, 2, 2});
  w.addMember(kBookName, ".pgx", "intro bk1\r\ncap1 bk1\r\ncap2\r\nhelp bk1\r\n");
  w.addMember(kBookName, ".glb", "\"Fuzz\r\n" + marked(s.book));
  w.addMember("intro", ".crd", "=\r\n" + marked(s.page) + objects);
  w.addMember("cap1", ".crd", "=AH\r\n" + marked(s.page) + objects);
  w.addMember("cap2", ".crd", "=\r\n" + marked(s.page) + objects);
  w.addMember("help", ".crd", "=\r\n" + marked(s.page));
  w.addMember("bk1", ".crd",
              "=\r\n" + marked(s.background) + "-R\"tre @400,200 D100,80\r\n" + marked(s.object));
  return w.build().value_or(std::string());
}

// One reading under way; each step stops once the reader has quit.
class Session {
 public:
  Session(fuzz::ReaderStage& stage, nuvra::Reader& reader) : stage_(stage), reader_(reader) {}

  bool live() const { return reader_.bookOpen(); }

  void send(const char* text) {
    if (!live()) return;
    nuvra::sendMessage(reader_, *reader_.pageCard, text);
    after();
  }

  void command(int32_t code) {
    if (!live()) return;
    reader_.handle(code);
    after();
  }

  // A press and release on the named object, as the dispatcher routes them.
  void click(const char* name, int16_t doubleClick) {
    if (!live()) return;
    nuvra::PageObject* object = nuvra::findByName(*reader_.pageCard, name);
    if (object == nullptr) object = nuvra::findByName(*reader_.backgroundCard, name);
    if (object == nullptr) return;
    rqm::Event e;
    e.type = rqm::EvLeftDown;
    e.code = doubleClick;
    e.x = int16_t(object->bounds.x1 + 3);
    e.y = int16_t(object->bounds.y1 + 3);
    rqm::EventDispatcher& d = *stage_.dispatcher;
    d.event = e;
    const int32_t answer = d.pressSearch(stage_.root, vistel::Point{e.x, e.y}, nullptr);
    if (answer == rqm::MsgTrack && d.captured != nullptr) {
      rqm::View* captured = d.captured;
      const int32_t click = captured->handle(rqm::MsgClick);
      if (click != rqm::MsgHandled && click != rqm::MsgNotHandled && captured->owner != nullptr)
        d.deliver(click, captured->owner);
    }
    after();
  }

  // The answer a wait was waiting for.
  void answerWait() {
    if (!live() || reader_.wait.state == nuvra::WaitNone) return;
    reader_.endWait(true);
    after();
  }

  void pollTimers(int polls, uint64_t stepMs) {
    for (int i = 0; i < polls && live(); ++i) {
      pc::machine().clock().advance(stepMs);
      if (stage_.dispatcher->idle) stage_.dispatcher->idle(rqm::MouseIdle);
      after();
      answerWait();
    }
  }

 private:
  void after() { fuzz::checkBetweenMessages(reader_, kPages); }

  fuzz::ReaderStage& stage_;
  nuvra::Reader& reader_;
};

void play(fuzz::ReaderStage& stage, nuvra::Reader& reader) {
  Session s(stage, reader);
  fuzz::checkBetweenMessages(reader, kPages);
  s.send("@openPage");
  s.click("uno", 0);
  s.click("due", 0);
  s.click("due", 1);
  s.click("tre", 0);
  s.answerWait();
  for (const char* text : {"tick", "tock", "@dblClick", "@canResume"})
    s.send(text);
  for (int32_t code : {nuvra::CmdFocusNext, nuvra::CmdFocusNext, nuvra::CmdFocusPrev,
                       nuvra::CmdGoNext, nuvra::CmdHelp, nuvra::CmdReturn, nuvra::CmdReqBack,
                       nuvra::CmdReloadPage, nuvra::CmdGoPrev})
    s.command(code);
  s.answerWait();
  s.pollTimers(kShortPolls, kShortPollMs);
  s.pollTimers(kLongPolls, kLongPollMs);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ReaderStage& stage = fuzz::ReaderStage::get();
  const std::string record = std::string(kBookName) + nuvra::kRecordExtension;
  std::remove(record.c_str());  // a reading recorded by a quit of the last input
  {
    fuzz::RunBalance balance;
    fuzz::writeFile(std::string(kBookName) + ".nvb",
                    bookBytes(scriptsOf(fuzz::asText(data, size))));
    nuvra::Reader* reader = stage.start(kBookName);
    fuzz::check(reader != nullptr, "the book does not open");
    play(stage, *reader);
    stage.finish(reader);
    fuzz::check(nuvra::appState.timerList.empty(), "timers outlive the reader");
    fuzz::check(nuvra::appState.reader == nullptr && nuvra::scriptState.currentObject == nullptr,
                "the reader left itself behind");
    fuzz::check(nuvra::globuf().isFree, "Globuf not given back");
  }
  std::remove(record.c_str());
  return 0;
}

}  // namespace fuzz
