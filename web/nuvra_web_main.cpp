// The reader in a web page: the machine on the page's canvas, and one reading
// after another of the books the page gives it. The functions below are what
// the page (web/page.js) calls.
#include <emscripten.h>

#include <string>

#include "platform/dos_directory.h"
#include "platform/machine.h"
#include "reader/command_line.h"
#include "web/book_place.h"
#include "web/page_bridge.h"

extern "C" {

EMSCRIPTEN_KEEPALIVE void nuvra_page_open_book(const char* path) {
  nuvraweb::pageBridge().openBook(path);
}

EMSCRIPTEN_KEEPALIVE void nuvra_page_press_hot_word(uint32_t version, int card, int object,
                                                    int hotWord) {
  nuvraweb::pageBridge().pressHotWord(version, card, object, hotWord);
}

EMSCRIPTEN_KEEPALIVE void nuvra_page_press_ok() {
  nuvraweb::pageBridge().pressOk();
}

// Valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* nuvra_page_state() {
  static std::string state;
  state = nuvraweb::pageBridge().state();
  return state.c_str();
}

}  // extern "C"

int main() {
  pc::startMachine();
  nuvraweb::PageBridge& bridge = nuvraweb::pageBridge();
  bridge.install();
  for (;;) {
    // As a reader starts it from the book's own folder: the book's messages
    // name it as its file is called, not by the page's folders.
    const nuvraweb::BookPlace book = nuvraweb::bookPlace(bridge.waitForBook());
    pc::changeDirectory(book.directory);
    const char* argv[] = {"nuvra", book.file.c_str()};
    bridge.sessionStarted();
    nuvra::runNuvra(2, argv);
    bridge.sessionEnded();
  }
}
