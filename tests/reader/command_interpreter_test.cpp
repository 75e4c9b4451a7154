/*
 * Sends command lines to a running reader and checks what they leave behind: result code,
 * messages, pending wait, timers, objects and current page. The fixture opens a two-page book with
 * small handlers, several of them with a showMsg after the command under test, whose message tells
 * whether the handler went on. take() hands over the messages gathered so far and empties them, so
 * a check covers just the steps since the last one. Delays and sounds are timed with the emulated
 * machine's clock.
 */
#include "reader/command_interpreter.h"
#include "reader/app_state.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "content/card_focus.h"
#include "reader_fixture.h"

namespace nuvra {
namespace {

using Events = std::vector<std::string>;
using testlib::TestBook;

// The number is cut to 16 bits before the limits apply: 70000 becomes 70000 - 65536 = 4464, not
// the maximum 32767. 99999999999 gives -1, the low word of the largest 32-bit value 0x7FFFFFFF.
// The fallback is for a null argument only; an empty one counts as 0, and text without digits is 0
// raised to the minimum.
TEST(ClampArg, DefaultTruncationAndLimits) {
  struct Case {
    const char* argument;
    int16_t fallback, minimum, maximum, expected;
  };
  const Case cases[] = {
      {nullptr, 50, 0, 200, 50},       {"1000", 50, 0, 200, 200},
      {"-5", 50, 0, 200, 0},           {"  42abc", 50, 0, 200, 42},
      {"abc", 50, 10, 200, 10},        {"70000", 0, 0, 32767, 4464},
      {"+17", 0, 0, 32767, 17},        {"99999999999", 0, -32768, 32767, -1},
      {"65535", 0, -32768, 32767, -1}, {"", 7, 0, 100, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(clampArg(c.argument, c.fallback, c.minimum, c.maximum), c.expected)
        << (c.argument != nullptr ? c.argument : "(none)");
  }
}

// intro with a button, a hidden object and a text object; b to go to.
class InterpreterTest : public testlib::ReaderFixture {
 protected:
  void SetUp() override {
    ReaderFixture::SetUp();
    TestBook book;
    // The line before the first label is the page's click handler; the labels after it name
    // messages that send can trigger. "arma" asks twice for the same timer, and "bussa" has an
    // object change the page while the page's own handler is still running.
    book.plainPage("intro", "sfondo",
                   "showMsg \"pagina @click\"\n"
                   ":prova\nonKey #s si\nshowMsg dopo\n"
                   ":arma\ntimer 2000 scatto\ntimer 2000 scatto\n"
                   ":scatto\nshowMsg scattato\n"
                   ":bussa\nsend porta apri\nshowMsg dopo\n"
                   ":avanti\nfwd procedi\nshowMsg \"fwd non ferma\"",
                   "-R\"pulsante @20,30 D40,20\r\n:pass @click\r\n:showMsg mai\r\n"
                   "-R\"segreto @100,30 D40,20 I\r\n"
                   "-R\"porta @200,30 D40,20\r\n::apri\r\n:go b\r\n");
    book.plainPage("b");
    book.cards["sfondo"] = "-R\"sole @300,100 D20,20\r\n";
    book.bookScript(":bussa2\nsend porta apri\nshowMsg dopo");
    open(book);
  }
  // Looks the object up afresh on each call, so a check made after a reload sees the object of the
  // current page.
  PageObject& object(const char* name) {
    PageObject* o = findObject(*reader, name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
};

TEST_F(InterpreterTest, EventsAndDoubleClicksAreAcceptedSilently) {
  for (const char* word :
       {"@dblClick", "@openPage", "@closePage", "@openBkg", "@closeBkg", "@canResume"}) {
    EXPECT_EQ(send(word), ResultDone) << word;
  }
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(send("GO b"), ResultError) << "command words are case-significant";
  EXPECT_EQ(take(), Events{"Comando non riconosciuto:\n\n <GO>"});
}

// A delay defaults to 50 ms and stops at 200; 70000 first wraps to 4464 and is then cut to 200. A
// sound defaults to 800 Hz for 100 ms and lasts at most 500. Below 19 Hz the speaker stays silent,
// but the time still passes.
TEST_F(InterpreterTest, DelayAndSoundKeepToTheirLimits) {
  struct Case {
    const char* message;
    uint64_t elapsedMs;
    uint32_t hz;  // 0: the speaker stays silent
  };
  const Case cases[] = {
      {"delay 1000", 200, 0},        {"delay", 50, 0},        {"delay -5", 0, 0},
      {"delay 70000", 200, 0},       {"sound 440", 100, 440}, {"sound", 100, 800},
      {"sound 10 300", 300, 0},      {"sound 18 50", 50, 0},  {"sound 19 50", 50, 19},
      {"sound 1000 900", 500, 1000},
  };
  pc::PcSpeaker& speaker = pc::machine().speaker();
  for (const Case& c : cases) {
    speaker.clearLog();
    const uint64_t before = pc::machine().clock().milliseconds();
    send(c.message);
    EXPECT_EQ(pc::machine().clock().milliseconds() - before, c.elapsedMs) << c.message;
    EXPECT_FALSE(speaker.isOn()) << c.message;
    uint32_t heard = 0;
    uint64_t heardMs = 0;
    // The log can also hold silent entries with hz 0; they are skipped so that only a real tone is
    // compared.
    for (const pc::SpeakerEvent& e : speaker.log()) {
      if (e.hz != 0) {
        heard = e.hz;
        heardMs = e.durationMs;
      }
    }
    EXPECT_EQ(heard, c.hz) << c.message;
    if (c.hz != 0) {
      EXPECT_EQ(heardMs, c.elapsedMs) << c.message;
    }
  }
}

// The steps build on each other from the declared position 20,30. A sign makes an amount relative,
// so "-10 20" takes x from 30 to 20 and sets y to 20. A missing amount leaves its coordinate
// alone, and an unknown object is ignored without a message.
TEST_F(InterpreterTest, MoveAddsSignedAmountsAndSetsPlainOnes) {
  struct Case {
    const char* message;
    int16_t x, y;
  };
  const Case steps[] = {
      {"move pulsante +10", 30, 30}, {"move pulsante -10 20", 20, 20},
      {"move pulsante 10", 10, 20},  {"move pulsante +5 -3", 15, 17},
      {"move pulsante", 15, 17},     {"move nessuno 1 1", 15, 17},
  };
  for (const Case& step : steps) {
    send(step.message);
    EXPECT_EQ(object("pulsante").origin.x, step.x) << step.message;
    EXPECT_EQ(object("pulsante").origin.y, step.y) << step.message;
  }
  send("hide pulsante");
  send("move pulsante 100 100");
  EXPECT_EQ(object("pulsante").origin.x, 15) << "a hidden object is not moved";
  EXPECT_TRUE(take().empty());
}

TEST_F(InterpreterTest, ShowHideAndBlink) {
  send("hide sole");
  EXPECT_TRUE(object("sole").hidden) << "objects of the background are found too";
  send("show sole");
  EXPECT_FALSE(object("sole").hidden);

  send("blink segreto 110 55");
  EXPECT_FALSE(object("segreto").hidden) << "a blinker shows its object at once";
  ASSERT_EQ(appState.timerList.size(), 1u);
  // Waiting only lets the time pass; the idle call after it is what lets the due timer act.
  wait(200);
  idle();
  EXPECT_TRUE(object("segreto").hidden) << "hidden after the shown time";
  send("blink segreto 0");
  EXPECT_TRUE(appState.timerList.empty());
  EXPECT_TRUE(object("segreto").hidden) << "back to its declared visibility";
  send("blink pulsante");
  send("blink pulsante");
  EXPECT_EQ(appState.timerList.size(), 1u) << "a new blink replaces the old";
  send("hide pulsante");
  EXPECT_TRUE(appState.timerList.empty()) << "hiding stops the blinking";
}

// "#" accepts both cases of a letter, with the small one in keyA and the capital in keyB, while
// "!" accepts just the one given. After "x" in either case comes a hexadecimal code: 1b is 27.
TEST_F(InterpreterTest, OnKeySpecifications) {
  struct Case {
    const char* keyText;
    uint16_t keyA, keyB;
  };
  const Case cases[] = {
      {"#s", 's', 'S'}, {"#S", 's', 'S'},          {"!S", 'S', 'S'},
      {"x1b", 27, 27},  {"X4800", 0x4800, 0x4800}, {"?", 0x4800, 0x4800},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(send(("onKey " + std::string(c.keyText) + " si").c_str()), ResultStop);
    EXPECT_EQ(reader->wait.keyA, c.keyA) << c.keyText;
    EXPECT_EQ(reader->wait.keyB, c.keyB) << c.keyText;
    EXPECT_EQ(reader->wait.state, WaitKey) << c.keyText;
    EXPECT_STREQ(reader->wait.message.data(), "si");
    EXPECT_EQ(reader->wait.target, static_cast<ScriptObject*>(reader->pageCard));
  }
  send("go b");
  EXPECT_EQ(reader->wait.state, WaitNone) << "a page change ends the wait";
}

// The steps run in sequence on one page, and a new wait replaces the one before it: the key wait
// from "prova" is still pending when "avanti" sets its own.
TEST_F(InterpreterTest, WaitsStopOrGoOnAsTheyShould) {
  send("prova");
  EXPECT_EQ(reader->wait.state, WaitKey);
  EXPECT_TRUE(take().empty()) << "onKey stops its handler";
  send("avanti");
  EXPECT_EQ(reader->wait.state, WaitForward);
  EXPECT_EQ(take(), Events{"fwd non ferma"});
  send("fwd 0");
  EXPECT_EQ(reader->wait.state, WaitNone);
  EXPECT_EQ(reader->wait.steps, 1) << "fwd 0 still counts a step";
  EXPECT_TRUE(take().empty()) << "and sends nothing";
  send("onKey #s");
  EXPECT_EQ(reader->wait.state, WaitNone) << "onKey needs its message";

  send("inString segreto Roma fatto");
  EXPECT_EQ(reader->wait.state, WaitString);
  EXPECT_STREQ(reader->wait.expectedText.data(), "Roma");
  EXPECT_STREQ(reader->wait.message.data(), "fatto");
  EXPECT_EQ(reader->wait.inputObject, &object("segreto"));
  EXPECT_EQ(object("segreto").text.text, reader->wait.typedText.data())
      << "the object shows the typed buffer itself";
  send("fwd 0");
  send("inString nessuno Roma fatto");
  EXPECT_EQ(reader->wait.state, WaitNone) << "no object, no wait";

  // A completed wait makes reqBack start the page again.
  send("hide pulsante");
  // The hidden button is the marker here: only a fresh load of the page makes it visible again.
  send("reqBack");
  EXPECT_EQ(page(), "intro");
  EXPECT_EQ(reader->wait.steps, 0);
  EXPECT_FALSE(object("pulsante").hidden) << "the page was reloaded from its card";
}

TEST_F(InterpreterTest, WaitsAreOnlyKnownInRunMode) {
  setCardMode(*reader->pageCard, ModeNone);
  for (const char* message : {"onKey #s si", "inString segreto Roma fatto", "fwd avanti"}) {
    send(message);
    // The word up to the first blank, since the message names the command without its arguments.
    const std::string word(message, std::strchr(message, ' '));
    EXPECT_EQ(take(), Events{"Comando non riconosciuto:\n\n <" + word + ">"});
  }
}

// A timer fires once and then leaves the list. The wait of 2100 ms takes it past its 2000.
TEST_F(InterpreterTest, TimerOnceForOneMessageAndZeroRemovesThem) {
  send("arma");
  ASSERT_EQ(appState.timerList.size(), 1u) << "the same message is not scheduled twice";
  EXPECT_EQ(appState.timerList[0]->owner, static_cast<ScriptObject*>(reader->pageCard));
  wait(2100);
  idle();
  EXPECT_EQ(take(), Events{"scattato"});
  EXPECT_TRUE(appState.timerList.empty());
  send("arma");
  send("timer 0");
  EXPECT_TRUE(appState.timerList.empty());
  send("timer 500");
  EXPECT_TRUE(appState.timerList.empty()) << "a timer needs a message";
}

// Each argument becomes a line of its own; the quotes keep "due, tre" together as one.
TEST_F(InterpreterTest, ShowMsgAndTheWaitExplanations) {
  send("showMsg uno \"due, tre\" quattro");
  send("@onKeyErr");
  send("@inStrErr");
  EXPECT_EQ(take(),
            (Events{"uno\ndue, tre\nquattro",
                    "* Batti il tasto richiesto\n\nPer rispondere automaticamente,\ntieni "
                    "premuto Shift mentre batti Invio.\n\n(prima, batti Invio per uscire da qui)",
                    "* Scrivi esattamente quanto richiesto, inclusi eventuali spazi (puoi "
                    "correggere con Backspace).\n\nPer rispondere automaticamente,\ntieni premuto "
                    "Shift mentre batti Invio.\n(prima, batti Invio per uscire da qui)"}));
}

// The click lands five pixels inside the button's corner. Its handler passes the click on to the
// page card, and "mai", which follows the pass, must not appear.
TEST_F(InterpreterTest, PassClickRunsThePageCardsClickHandler) {
  clickAt(vistel::Point{static_cast<int16_t>(object("pulsante").bounds.x1 + 5),
                        static_cast<int16_t>(object("pulsante").bounds.y1 + 5)});
  runUntilQuiet();
  EXPECT_EQ(take(), Events{"pagina @click"}) << "pass stops the object's handler";
}

// Both handlers send the same message, and the object answers with "go b" before send returns.
// What differs is the owner: the page card is replaced by that change, the book script is not.
TEST_F(InterpreterTest, SendCarriesOutNavigationAtOnce) {
  send("bussa");
  EXPECT_EQ(page(), "b");
  EXPECT_TRUE(take().empty()) << "the page whose handler sent is gone: its handler stops";
  send("go intro");
  send("bussa2");
  EXPECT_EQ(page(), "b");
  EXPECT_EQ(take(), Events{"dopo"}) << "the book script stays and goes on";
}

// With its ending zero each long argument takes 201 bytes: two need 402 and fit, three would need
// 603. An argument that does not fit is left out whole, and a null entry marks the end of the
// list.
TEST_F(InterpreterTest, RunKeepsItsArgumentsWithinTheArea) {
  EXPECT_EQ(send("run -v :fatto gioco.exe uno"), ResultStop);
  std::vector<std::string> args;
  for (char* a : reader->runRequest.args) {
    if (a == nullptr) break;
    args.emplace_back(a);
  }
  EXPECT_EQ(args, (std::vector<std::string>{"-v", ":fatto", "gioco.exe", "uno"}));
  const std::string big(200, 'x');
  send(("run " + big + " " + big + " " + big).c_str());
  EXPECT_NE(reader->runRequest.args[1], nullptr);
  EXPECT_EQ(reader->runRequest.args[2], nullptr) << "a third copy of 201 bytes does not fit 512";
}

TEST_F(InterpreterTest, QuitClosesTheBookAndStopsTheLoop) {
  send("go b");
  // Set by hand, because no loop is running in the test and quit has to be seen clearing it.
  dispatcher->running = true;
  EXPECT_EQ(send("quit"), ResultStop);
  EXPECT_FALSE(reader->bookOpen());
  EXPECT_FALSE(dispatcher->running);
  EXPECT_TRUE(pc::fileExists("Storia.ilr")) << "left away from the first page: recorded";
}

}  // namespace
}  // namespace nuvra
