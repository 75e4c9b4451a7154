#pragma once

// What the reader benchmarks share: a headless machine with the running
// window system and a Reader in it, and the generated books they read.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/video_device.h"
#include "platform/dos_directory.h"
#include "platform/machine.h"
#include "reader/reader.h"
#include "support/book_writer.h"
#include "testlib/temp_dir.h"
#include "testlib/test_book.h"
#include "tools/pcx_canvas.h"
#include "tools/pcx_encoder.h"
#include "views/drawing.h"
#include "views/window_system.h"
#include "widgets/message_box.h"
#include "widgets/ui_root.h"

namespace bench {

// A fresh host directory, current while it lives, for the generated book.
class BookDir : public testlib::TempDir {
 public:
  BookDir() : TempDir("nuvra-bench") {}
};

// The headless machine on its virtual clock with UiRoot started as the
// reader starts it. Every message box is collected instead of shown, so a
// benchmark can refuse a run in which anything went wrong.
class Session {
 public:
  Session() {
    pc::startHeadlessMachine();
    pc::machine().clock().useVirtualTime(true);
    ui = new rqm::UiRoot(vistel::kDeviceVga640x480, kUiMemory, nullptr);
    rqm::setMessageObserver([this](std::string_view text) { shown.emplace_back(text); });
  }
  ~Session() {
    if (reader != nullptr) reader->destroy(rqm::DestroyDefault);
    rqm::setMessageObserver(nullptr);
    ui->destroy(rqm::DestroyDefault);
    pc::stopMachine();
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Creates the Reader and opens the book as the entry point does; false
  // when the book did not open or a message was shown.
  bool read(const std::string& book) {
    if (!ui->isStarted()) return false;
    reader = new nuvra::Reader(book);
    rqm::redraw(rqm::windowSystem.uiRoot);
    return reader->initialize() == 1 && shown.empty();
  }

  static constexpr int32_t kUiMemory = 250000;
  rqm::UiRoot* ui = nullptr;
  nuvra::Reader* reader = nullptr;
  std::vector<std::string> shown;
};

// The part of a card that the page area shows: the page area less its frame.
inline constexpr int kCardWidth = 608;
inline constexpr int kCardHeight = 348;

// A drawn picture: bands and shapes of flat colour with a dithered sky, the
// kind an author paints, as a PCX file.
inline std::string paintedPicture(int width, int height) {
  nuvrabook::PcxCanvas canvas(width, height, 11);
  canvas.ditherRect(0, 0, width, height / 3, 9, 11);
  canvas.fillRect(0, height * 2 / 3, width, height, 2);
  for (int i = 0; i < 12; ++i) {
    const int x = i * width / 12;
    canvas.fillEllipse(x, height / 3 + (i % 3) * 20, x + width / 10, height * 2 / 3 + 30,
                       static_cast<uint8_t>(i % 16));
    canvas.fillTriangle(x, height, x + width / 24, height * 3 / 4, x + width / 12, height,
                        static_cast<uint8_t>((i + 5) % 16));
  }
  return nuvrabook::encodePcx(canvas);
}

// A script of at least bytes characters made of handlers for other names,
// which every lookup has to scan past; handler (a label line and its body,
// unmarked) comes last.
inline std::string scriptOfSize(size_t bytes, std::string_view handler = "") {
  std::string lines;
  for (int i = 0; lines.size() + handler.size() < bytes; ++i) {
    lines += ":altro" + std::to_string(i) + "\n";
    lines += "  ' un gestore che questo messaggio non cerca\n";
    lines += "  show oggetto" + std::to_string(i) + "\n";
  }
  lines += handler;
  if (!lines.empty() && lines.back() == '\n') lines.pop_back();
  return lines;
}

// The objects of a full page: a picture covering the card, then 19
// rectangles and ovals in a grid, each with two lines of text holding hot
// words and a click handler.
inline std::string pageObjects(std::string_view picture, std::string_view next) {
  constexpr int kColumns = 4;
  constexpr int kCellWidth = kCardWidth / kColumns;
  constexpr int kCellHeight = kCardHeight / 5;
  std::string out = "-P\"quadro @0,0 '" + std::string(picture) + "\r\n";
  for (int i = 1; i < 20; ++i) {
    const int x = (i % kColumns) * kCellWidth + 4;
    const int y = (i / kColumns) * kCellHeight + 4;
    const char type = i % 5 == 0 ? 'O' : 'R';
    const char fill = static_cast<char>('A' + i % 16);
    out += "-" + std::string(1, type) + "\"ogg" + std::to_string(i) + " @" + std::to_string(x) +
           "," + std::to_string(y) + " D" + std::to_string(kCellWidth - 8) + "," +
           std::to_string(kCellHeight - 8) + " A" + fill + " BA b2 TA HJ s" +
           std::to_string(i % 3 == 0 ? 3 : 0) + "\r\n";
    out += "\"Vai a \\:" + std::string(next) + "\\pagina\\.\\ oppure\r\n";
    out += "\"\\:\\torna\\.\\ e \\;\\leggi\\.\\ ancora\r\n";
    out += testlib::markedLines("go " + std::string(next));
  }
  return out;
}

// A page card with its events: its own "@openPage" and "@closePage".
inline std::string pageCard(std::string_view picture, std::string_view next) {
  return "=\r\n" + testlib::markedLines(":@openPage\nshow ogg1\n:@closePage\nshow ogg2") +
         pageObjects(picture, next);
}

// A background with a few objects and handlers of its own.
inline std::string backgroundCard() {
  return "=AH\r\n" + testlib::markedLines(":@openBkg\nshow fondo\n:@closeBkg\nshow fondo") +
         "-R\"fondo @0,0 D608,348 AL\r\n";
}

}  // namespace bench
