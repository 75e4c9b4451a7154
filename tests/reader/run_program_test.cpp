/*
 * Checks the script command "run" by starting a real shell script from the book's directory and
 * looking at what it leaves in "ran.txt". The first fixture records the text screen as the start
 * state, switches to graphics and hooks the machine, so that each start notes which kind of screen
 * was on. The derived fixture takes away the environment variable that allows programs, so the
 * question comes up and log.answer replies to it. The tests then compare the arguments, the
 * messages in their order, the screen and the state of the page.
 */
#include "reader/run_program.h"
#include "reader/app_state.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/palette.h"
#include "platform/video_bios.h"
#include "reader/book.h"
#include "reader_fixture.h"
#include "testlib/scoped_env.h"

namespace nuvra {
namespace {

using testlib::ReaderFixture;
using testlib::ScopedEnv;
using testlib::TestBook;

constexpr uint8_t kGraphicsMode = 0x12;

// A Reader on the graphics screen, started from the text screen that the
// start state records, with a small program in the book's directory that
// writes its arguments, one a line, into "ran.txt". The set-up trusts the
// book's programs, so the program runs without a question.
class RunProgramTest : public ReaderFixture {
 protected:
  // The start state must be captured before the graphics mode is set: it is the screen shown while
  // a program runs, and captured later it would be a graphics one.
  void SetUp() override {
    ReaderFixture::SetUp();
    vistel::captureMachineState(appState.startMachineState, true);
    pc::machine().video().setMode(kGraphicsMode);
    vistel::setDefaultPalette();
    // The output path is relative, so the file is found only if the program runs in the book's
    // directory. Each run overwrites it, so it holds the arguments of the last run alone.
    dir.writeFile("prog", "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > ran.txt\n");
    ::chmod((dir.path() + "/prog").c_str(), 0755);
    pc::machine().onRunProgram = [this](const std::string&, const std::vector<std::string>&) {
      graphicsWhileRunning = pc::machine().video().isGraphicsMode();
    };
  }
  void TearDown() override {
    // The hook holds a pointer to this fixture and the machine is shared, so it must go before the
    // fixture does.
    pc::machine().onRunProgram = nullptr;
    appState.startMachineState = vistel::MachineState{};
    ReaderFixture::TearDown();
  }

  // "fatto" is the message a run can send afterwards, "scatola" is an object to hide, and
  // "segreto" answers a click with its own name.
  void openBook() {
    open(TestBook().plainPage(
        "intro", "", ":fatto\nshowMsg fatto",
        "-R\"scatola @20,20 D60,30\r\n-R\"segreto @100,20 D60,30\r\n:showMsg segreto\r\n"));
  }
  // Gives one entry for each line, and an empty list when no program has written the file.
  std::vector<std::string> programArguments() const {
    std::ifstream in(std::filesystem::path(dir.path()) / "ran.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
      lines.push_back(line);
    return lines;
  }
  // The name must exist in the open book, since the result is dereferenced unchecked.
  PageObject& object(const char* name) { return *findObject(*reader, name); }

  // Starts as true, so a hook that is never called fails a test that expects text mode.
  bool graphicsWhileRunning = true;
  // Set when the fixture is constructed, ahead of SetUp; being optional, it can be replaced by a
  // derived fixture.
  std::optional<ScopedEnv> trust{std::in_place, "NUVRA_ALLOW_RUN", "1"};
};

TEST_F(RunProgramTest, TheProgramGetsItsArgumentsUntouchedByAShellAndTheScreenComesBack) {
  openBook();
  vistel::PaletteBlock before;
  vistel::savePalette(before);
  // The quotes make "a;b" one argument and are dropped, while the unquoted part is split at its
  // spaces into "$(rm", "-rf" and "x)". The star stays a star instead of becoming file names.
  send("run prog \"a;b\" $(rm -rf x) *");
  EXPECT_EQ(programArguments(), (std::vector<std::string>{"a;b", "$(rm", "-rf", "x)", "*"}))
      << "each argument as the script tokenised it, none read by a shell";
  EXPECT_FALSE(graphicsWhileRunning) << "the start state's text mode hides the window";
  EXPECT_TRUE(pc::machine().video().isGraphicsMode());
  EXPECT_EQ(pc::machine().video().currentMode() & 0xFF, kGraphicsMode);
  vistel::PaletteBlock after;
  vistel::savePalette(after);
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
  // With -v the graphics screen stays on during the run. With -U or /ur the page is not reloaded,
  // so "scatola" stays hidden; options may start with a dash or a slash and be in either case.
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
    // Set to the opposite of what is expected, so the check passes only if the hook really ran.
    graphicsWhileRunning = !c.graphicsWhileRunning;
    send(c.command);
    EXPECT_EQ(graphicsWhileRunning, c.graphicsWhileRunning);
    EXPECT_EQ(object("scatola").hidden, c.stillHidden ? 1 : 0)
        << "without -u the page is reloaded in its initial state";
    EXPECT_EQ(take(), c.messages);
    EXPECT_TRUE(pc::machine().video().isGraphicsMode());
    reader->destroy(rqm::DestroyDefault);
    reader = nullptr;
  }
}

TEST_F(RunProgramTest, FailuresAreReportedAfterTheRestoreAndTheAfterMessageStillGoes) {
  struct Case {
    const char* command;
    std::vector<std::string> messages;
  };
  // A name that is not found and a missing name have different texts. In "run :fatto" the only
  // word is taken as the message to send, which leaves the program's name empty.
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
    reader->destroy(rqm::DestroyDefault);
    reader = nullptr;
  }
}

TEST_F(RunProgramTest, ThePageIsUsableAfterwards) {
  openBook();
  send("run prog");
  const vistel::Rect r = object("segreto").bounds;
  // The sums are int, and braces do not allow narrowing to int16_t without the casts.
  clickAt(vistel::Point{static_cast<int16_t>(r.x1 + 5), static_cast<int16_t>(r.y1 + 5)});
  runUntilQuiet();
  EXPECT_EQ(take(), std::vector<std::string>{"segreto"}) << "the mouse and the page work again";
}

// Without the trusting set-up the person is asked before the first run of
// each program of the book, and the answer holds for the reading session.
class RunQuestionTest : public RunProgramTest {
 protected:
  void SetUp() override {
    RunProgramTest::SetUp();
    // A null value leaves the variable unset, in place of the "1" from the base fixture.
    trust.emplace("NUVRA_ALLOW_RUN", nullptr);
  }
  static std::string question(const std::string& commandLine) {
    return "Il libro vuole eseguire un programma. Lo permetti?\n\n" + commandLine;
  }
  // Nothing deletes the file during a test, so this tells whether any run has happened so far, not
  // whether the last one did.
  bool ran() const {
    return std::filesystem::exists(std::filesystem::path(dir.path()) / "ran.txt");
  }
};

TEST_F(RunQuestionTest, AsksOnceForEachProgramOfTheBookNamingItsArguments) {
  openBook();
  log.answer = rqm::MsgYes;
  send("run prog \"a b\" c");
  EXPECT_EQ(take(), std::vector<std::string>{question("prog \"a b\" c")});
  EXPECT_EQ(programArguments(), (std::vector<std::string>{"a b", "c"}));
  // The permission belongs to the program and not to its arguments: "prog d" runs on the answer
  // given for "prog \"a b\" c".
  send("run -v prog d");
  EXPECT_TRUE(take().empty()) << "the program was allowed already";
  EXPECT_EQ(programArguments(), std::vector<std::string>{"d"});
  // The question leaves out the message name and comes before the program is looked for, so even a
  // missing program is asked about.
  send("run :fatto nonesiste");
  EXPECT_EQ(take(), (std::vector<std::string>{question("nonesiste"),
                                              "Programma non trovato:\n\n \"nonesiste\"", "fatto"}))
      << "another program is asked about";

  TestBook other = TestBook().plainPage("intro");
  other.name = "altro";
  dir.writeBook("altro.nvb", other.writer());
  // The book changes within the same Reader, so the new question comes from the change of book and
  // not from a new session.
  ASSERT_EQ(chooseBook(*reader, "altro"), 1);
  take();
  log.answer = rqm::MsgNo;
  send("run prog e");
  EXPECT_EQ(take(),
            (std::vector<std::string>{question("prog e"), "Impossibile eseguire:\n\n \"prog\""}))
      << "another book is asked about the same program";
  // Still the "d" of the earlier run, which shows that the refused "prog e" never started.
  EXPECT_EQ(programArguments(), std::vector<std::string>{"d"});
}

TEST_F(RunQuestionTest, NoGivesTheFailureTextAndTheBookGoesOn) {
  openBook();
  log.answer = rqm::MsgNo;
  send("hide scatola");
  send("run :fatto prog x");
  EXPECT_EQ(take(), (std::vector<std::string>{question("prog x"),
                                              "Impossibile eseguire:\n\n \"prog\"", "fatto"}));
  EXPECT_FALSE(ran());
  EXPECT_FALSE(object("scatola").hidden) << "the page comes back as after a failed start";
  EXPECT_TRUE(pc::machine().video().isGraphicsMode());
  // Yes would now be the reply, but no question comes: the earlier No is remembered and the run
  // fails at once.
  log.answer = rqm::MsgYes;
  send("run prog y");
  EXPECT_EQ(take(), std::vector<std::string>{"Impossibile eseguire:\n\n \"prog\""})
      << "the answer holds for the session";
  EXPECT_FALSE(ran());
  const vistel::Rect r = object("segreto").bounds;
  clickAt(vistel::Point{static_cast<int16_t>(r.x1 + 5), static_cast<int16_t>(r.y1 + 5)});
  runUntilQuiet();
  EXPECT_EQ(take(), std::vector<std::string>{"segreto"}) << "the page is read on";
}

TEST_F(RunQuestionTest, OnlyATrustingEnvironmentSkipsTheQuestion) {
  struct Case {
    const char* value;
    bool asked;
  };
  for (const Case& c : {Case{nullptr, true}, Case{"0", true}, Case{"", true}, Case{"1", false}}) {
    SCOPED_TRACE(c.value != nullptr ? c.value : "unset");
    // Lives for one round and covers the fixture's own setting of the same variable.
    const ScopedEnv env("NUVRA_ALLOW_RUN", c.value);
    openBook();
    log.answer = rqm::MsgYes;
    send("run prog z");
    // With Yes as the reply the program starts without an error text, so the question is the only
    // message there can be.
    EXPECT_EQ(take().size(), c.asked ? 1u : 0u);
    EXPECT_EQ(programArguments(), std::vector<std::string>{"z"});
    // Answers end with the Reader: without this the Yes of the first round would keep the next
    // ones from asking.
    reader->destroy(rqm::DestroyDefault);
    reader = nullptr;
  }
}

}  // namespace
}  // namespace nuvra
