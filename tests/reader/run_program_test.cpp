#include "reader/run_program.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/palette.h"
#include "platform/video_bios.h"
#include "reader_fixture.h"

namespace {

using testlib::ReaderFixture;
using testlib::TestBook;

constexpr uint8_t kGraphicsMode = 0x12;

// A Reader on the graphics screen, started from the text screen that the
// start state records, with a small program in the book's directory that
// writes its arguments, one a line, into "ran.txt".
class RunProgramTest : public ReaderFixture {
 protected:
  void SetUp() override {
    ReaderFixture::SetUp();
    captureMachineState(startMachineState, true);
    pc::machine().video().setMode(kGraphicsMode);
    setDefaultPalette();
    dir.writeFile("prog", "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > ran.txt\n");
    ::chmod((dir.path() + "/prog").c_str(), 0755);
    pc::machine().onRunProgram = [this](const std::string&, const std::vector<std::string>&) {
      graphicsWhileRunning = pc::machine().video().isGraphicsMode();
    };
  }
  void TearDown() override {
    pc::machine().onRunProgram = nullptr;
    startMachineState = MachineState{};
    ReaderFixture::TearDown();
  }

  void openBook() {
    open(TestBook().plainPage(
        "intro", "", ":fatto\nshowMsg fatto",
        "-R\"scatola @20,20 D60,30\r\n-R\"segreto @100,20 D60,30\r\n:showMsg segreto\r\n"));
  }
  std::vector<std::string> programArguments() const {
    std::ifstream in(std::filesystem::path(dir.path()) / "ran.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
      lines.push_back(line);
    return lines;
  }
  PageObject& object(const char* name) { return *findObject(*reader, name); }

  bool graphicsWhileRunning = true;
};

TEST_F(RunProgramTest, TheProgramGetsItsArgumentsUntouchedByAShellAndTheScreenComesBack) {
  openBook();
  PaletteBlock before;
  savePalette(before);
  send("run prog \"a;b\" $(rm -rf x) *");
  EXPECT_EQ(programArguments(), (std::vector<std::string>{"a;b", "$(rm", "-rf", "x)", "*"}))
      << "each argument as the script tokenised it, none read by a shell";
  EXPECT_FALSE(graphicsWhileRunning) << "the start state's text mode hides the window";
  EXPECT_TRUE(pc::machine().video().isGraphicsMode());
  EXPECT_EQ(pc::machine().video().currentMode() & 0xFF, kGraphicsMode);
  PaletteBlock after;
  savePalette(after);
  EXPECT_EQ(before.dac, after.dac);
  EXPECT_EQ(before.registers, after.registers);
  EXPECT_TRUE(take().empty());
}

TEST_F(RunProgramTest, OptionsKeepTheScreenOrThePageAndTheAfterMessageIsSent) {
  struct Case {
    const char* command;
    bool graphicsWhileRunning;
    bool stillHidden;  // the object hidden before the run
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {"run prog", false, false, {}},
      {"run -v :fatto prog", true, false, {"fatto"}},
      {"run -U prog", false, true, {}},
      {"run /ur :fatto prog", false, true, {"fatto"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    openBook();
    send("hide scatola");
    graphicsWhileRunning = !c.graphicsWhileRunning;
    send(c.command);
    EXPECT_EQ(graphicsWhileRunning, c.graphicsWhileRunning);
    EXPECT_EQ(object("scatola").hidden, c.stillHidden ? 1 : 0)
        << "without -u the page is reloaded in its initial state";
    EXPECT_EQ(take(), c.messages);
    EXPECT_TRUE(pc::machine().video().isGraphicsMode());
    reader->destroy(DestroyDefault);
    reader = nullptr;
  }
}

TEST_F(RunProgramTest, FailuresAreReportedAfterTheRestoreAndTheAfterMessageStillGoes) {
  struct Case {
    const char* command;
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {"run nonesiste", {"Programma non trovato:\n\n \"nonesiste\""}},
      {"run :fatto nonesiste", {"Programma non trovato:\n\n \"nonesiste\"", "fatto"}},
      {"run -v", {"Impossibile eseguire:\n\n \"\""}},
      {"run :fatto", {"Impossibile eseguire:\n\n \"\"", "fatto"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    openBook();
    send(c.command);
    EXPECT_EQ(take(), c.messages);
    EXPECT_TRUE(pc::machine().video().isGraphicsMode());
    EXPECT_EQ(page(), "intro");
    reader->destroy(DestroyDefault);
    reader = nullptr;
  }
}

TEST_F(RunProgramTest, ThePageIsUsableAfterwards) {
  openBook();
  send("run prog");
  const Rect r = object("segreto").bounds;
  clickAt(Point{static_cast<int16_t>(r.x1 + 5), static_cast<int16_t>(r.y1 + 5)});
  runUntilQuiet();
  EXPECT_EQ(take(), std::vector<std::string>{"segreto"}) << "the mouse and the page work again";
}

}  // namespace
