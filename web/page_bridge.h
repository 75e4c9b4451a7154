#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace nuvraweb {

// What passes between the reader and the web page it runs in. The page asks
// (a book to open, a hot word pressed in its hidden text, Ok for a message)
// through the functions the module exports; the reader's own loop carries
// the requests out, as it carries out timers. The page is told what a
// reader notices (the page shown, the title, messages, tones, programs the
// book tried to start) and gets the page's texts whenever they change.
class PageBridge {
 public:
  // Sets the reader's observers; the one bridge of the module.
  void install();

  // Sleeps until the page gives a book; its path in the module's files.
  std::string waitForBook();
  void sessionStarted();
  void sessionEnded();

  // The page's requests, from any moment: they wake a reader that waits.
  void openBook(std::string path);
  void pressHotWord(uint32_t version, int card, int object, int hotWord);
  void pressOk();
  // {"reading":b,"idle":b,"page":s,"clock":ms,"pointer":[x,y],
  // "caret":[x1,y1,x2,y2]|null}: idle when the reader has taken all its
  // input and waits for more; clock is the machine's, in milliseconds.
  std::string state() const;

 private:
  struct HotWordPress {
    uint32_t version = 0;
    int card = 0, object = 0, hotWord = 0;
  };

  void idle();
  void pressHotWordNow(const HotWordPress& press);
  void sendText();
  void sendTones();
  void event(const char* kind, const std::string& utf8);

  bool reading_ = false;
  std::optional<std::string> book_;
  std::optional<HotWordPress> press_;
  bool textChanged_ = true;
  uint32_t textVersion_ = 0;
  std::string lastText_;
};

PageBridge& pageBridge();

}  // namespace nuvraweb
