/*
 * Checks message timers and view blinkers, first polled by hand and then inside the reader's event
 * loop. Both kinds sit in one global list, appState.timerList; pollTimers is given a tick, acts on
 * at most one entry that is due, and passes a timer's message to the delivery function. Time comes
 * from a virtual clock running at 18.2 ticks a second, so a test moves the clock itself before it
 * polls. The memory tests compare the far heap's allocated bytes before and after.
 */
#include "reader/timers.h"
#include "reader/app_state.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/heap.h"
#include "platform/machine.h"
#include "reader_fixture.h"
#include "testlib/machine_fixture.h"
#include "views/drawing.h"

namespace nuvra {
namespace {

// A headless machine on the virtual clock; deliveries are written down as
// "message" and can start timers of their own.
class TimersTest : public testlib::MachineFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(testlib::MachineFixture::SetUp());
    // The message is stored before onDelivery runs, so a handler that starts timers finds its own
    // message already recorded. Messages for owner carry no mark.
    deliver = [this](ScriptObject& target, const char* text) {
      delivered.push_back(std::string(text) + (&target == &other ? "@other" : ""));
      if (onDelivery) onDelivery(text);
      return ResultDone;
    };
  }
  void TearDown() override {
    // The timer list is global, so it is emptied here, before the base fixture takes the machine
    // down, and nothing carries over into the next test.
    killAllTimers();
    appState.reset();
    testlib::MachineFixture::TearDown();
  }

  // Moves the clock to the first millisecond of tick t.
  static void toTick(int32_t t) {
    // Rounds up to the first millisecond that belongs to tick t, with 182 ticks in 10000 ms. Tick
    // 3 starts at (30000 + 181) / 182 = 165 ms; 164 ms still gives tick 2.
    const uint64_t target = (uint64_t(t) * 10000 + 181) / 182;
    pc::BiosClock& clock = pc::machine().clock();
    // The subtraction is unsigned, so t must not lie behind the clock. Asking for the same tick
    // twice advances by 0, which lets a test poll repeatedly within one tick.
    clock.advance(target - clock.milliseconds());
    ASSERT_EQ(clockTicks(), t);
  }
  // An empty result means that no message was delivered: either nothing was due or a blinker
  // changed its view.
  std::optional<CommandResult> pollAt(int32_t t) {
    toTick(t);
    return pollTimers(clockTicks(), deliver);
  }

  ScriptObject owner;
  ScriptObject other;
  std::vector<std::string> delivered;
  std::function<void(const char*)> onDelivery;
  TimerDelivery deliver;
};

// The expected values follow ms / 55 + 1 in whole numbers: 54 gives 0 + 1, 109 gives 1 + 1 and
// 32767 gives 595 + 1.
TEST(MsToTicks, EveryDurationIsAtLeastOneTick) {
  struct Case {
    int32_t ms;
    int32_t ticks;
  };
  for (const Case& c :
       {Case{0, 1}, Case{54, 1}, Case{55, 2}, Case{109, 2}, Case{110, 3}, Case{32767, 596}})
    EXPECT_EQ(msToTicks(c.ms), c.ticks) << c.ms << " ms";
}

// Created at tick 10, the three timers fall due at 11, 11 and 12. Tick 11 takes two polls because
// one poll delivers one message.
TEST_F(TimersTest, DurationsOf0And54NeedOneTickAnd55NeedsTwo) {
  toTick(10);
  startTimer(&owner, 0, "zero");
  startTimer(&owner, 54, "cinquantaquattro");
  startTimer(&owner, 55, "cinquantacinque");
  EXPECT_FALSE(pollAt(10).has_value()) << "nothing is due in the tick of creation";
  EXPECT_EQ(pollAt(11), ResultDone);
  EXPECT_EQ(pollAt(11), ResultDone);
  EXPECT_FALSE(pollAt(11).has_value()) << "the 55 ms timer waits for a second tick";
  EXPECT_EQ(pollAt(12), ResultDone);
  EXPECT_EQ(delivered, (std::vector<std::string>{"zero", "cinquantaquattro", "cinquantacinque"}));
  EXPECT_TRUE(appState.timerList.empty());
}

// 100 ms make 2 ticks, so both timers fall due at tick 7 and are overdue at 40. With equal due
// times the one started first goes first, whoever owns it.
TEST_F(TimersTest, OneFiringPerPollOldestFirst) {
  toTick(5);
  startTimer(&other, 100, "primo");
  startTimer(&owner, 100, "secondo");
  toTick(40);
  pollTimers(clockTicks(), deliver);
  EXPECT_EQ(delivered, std::vector<std::string>{"primo@other"});
  pollTimers(clockTicks(), deliver);
  EXPECT_EQ(delivered, (std::vector<std::string>{"primo@other", "secondo"}));
}

TEST_F(TimersTest, MessageArrivesAfterTheTimerIsGoneSoItCanBeScheduledAgain) {
  toTick(1);
  startTimer(&owner, 0, "scatto");
  EXPECT_TRUE(timerExists(&owner, "scatto"));
  EXPECT_FALSE(timerExists(&owner, "scatt")) << "messages compare exactly";
  EXPECT_FALSE(timerExists(&other, "scatto"));
  // -1 is neither yes nor no, so the later comparison with 0 also proves that the handler ran.
  int16_t existedInHandler = -1;
  onDelivery = [&](const char* text) {
    existedInHandler = timerExists(&owner, text);
    startTimer(&owner, 0, text);
  };
  pollAt(2);
  EXPECT_EQ(existedInHandler, 0);
  ASSERT_EQ(appState.timerList.size(), 1u);
  EXPECT_EQ(appState.timerList[0]->dueTime, 3);
}

TEST_F(TimersTest, LongMessagesAreCutWhenDelivered) {
  startTimer(&owner, 0, std::string(300, 'm').c_str());
  pollAt(clockTicks() + 1);
  ASSERT_EQ(delivered.size(), 1u);
  EXPECT_EQ(delivered[0].size(), Timer::kMaxDeliveredText);
}

TEST_F(TimersTest, AFiredTimerKeepsNoMemoryOfItsMessage) {
  const uint64_t before = pc::heap::allocatedBytes();
  startTimer(&owner, 0, "un messaggio di trenta lettere");
  size_t length = 0;
  // The tick is an argument, so polling one tick ahead fires the timer without moving the clock.
  // The length is taken during the delivery, as the text is gone from the heap once the poll is
  // over.
  pollTimers(clockTicks() + 1, [&](ScriptObject&, const char* text) {
    length = std::strlen(text);
    return ResultDone;
  });
  EXPECT_EQ(length, 30u);
  EXPECT_EQ(pc::heap::allocatedBytes(), before) << "the delivered text stays on the far heap";
}

TEST_F(TimersTest, KillsByOwnerAndAll) {
  rqm::View target(nullptr, vistel::Point{0, 0}, vistel::Point{10, 10});
  startTimer(&owner, 100, "a");
  startTimer(&other, 100, "b");
  startBlinker(&owner, &target, 100, 100);
  killTimersOf(&owner);
  ASSERT_EQ(appState.timerList.size(), 1u) << "the owner's timer and blinker go";
  EXPECT_EQ(appState.timerList[0]->owner, &other);
  killAllTimers();
  EXPECT_TRUE(appState.timerList.empty());
}

TEST_F(TimersTest, AnEmptiedListKeepsNothingOnTheFarHeap) {
  rqm::View target(nullptr, vistel::Point{0, 0}, vistel::Point{10, 10});
  const uint64_t before = pc::heap::allocatedBytes();
  startTimer(&owner, 100, "a");
  startBlinker(&other, &target, 100, 100);
  startTimer(&owner, 100, "b");
  // This leaves the blinker as the last entry, so stopBlinking is what empties the list here;
  // further down killAllTimers does. Both ways have to release the list's storage as well as its
  // entries.
  killTimersOf(&owner);
  stopBlinking(&target);
  EXPECT_EQ(pc::heap::allocatedBytes(), before) << "the emptied list still holds its storage";
  startTimer(&owner, 100, "c");
  startTimer(&other, 100, "d");
  killAllTimers();
  EXPECT_EQ(pc::heap::allocatedBytes(), before);
}

TEST_F(TimersTest, BlinkerStartsShownAndReshowsATargetHiddenMeanwhile) {
  rqm::View target(nullptr, vistel::Point{0, 0}, vistel::Point{10, 10});
  target.hidden = true;
  toTick(0);
  startBlinker(&owner, &target, 110, 55);  // 3 ticks shown, 2 hidden
  EXPECT_FALSE(target.hidden) << "shown at once";
  std::string seen;
  for (int32_t t = 1; t <= 8; ++t) {
    EXPECT_FALSE(pollAt(t).has_value()) << "a blinker delivers nothing";
    seen += target.hidden ? 'h' : 's';
  }
  EXPECT_EQ(seen, "sshhsssh") << "hidden at tick 3, shown at 5, hidden at 8";
  // Tick 9 is skipped: hidden at 8 for 2 ticks, the view is next due to change at 10.
  pollAt(10);
  ASSERT_EQ(target.hidden, 0) << "shown again at 10, due to hide at 13";
  rqm::hide(&target, false);  // a script hides it while the blinker has it shown
  pollAt(13);
  EXPECT_FALSE(target.hidden) << "the next firing finds it hidden and shows it";
  // The firing at 13 showed the view, so the shown time of 3 ticks starts over from there: 13 + 3
  // = 16.
  EXPECT_EQ(appState.timerList[0]->dueTime, 16);
}

TEST_F(TimersTest, StopBlinkingRemovesOnlyTheOldestBlinkerOfTheView) {
  rqm::View a(nullptr, vistel::Point{0, 0}, vistel::Point{10, 10});
  rqm::View b(nullptr, vistel::Point{0, 0}, vistel::Point{10, 10});
  startTimer(&owner, 100, "timer");
  startBlinker(&owner, &a, 100, 100);
  // The list holds its entries by pointer, so this reference stays good when an earlier entry is
  // removed, and its address can be compared at the end.
  Blinker& second = startBlinker(&other, &a, 100, 100);
  stopBlinking(&b);
  EXPECT_EQ(appState.timerList.size(), 3u) << "a view that does not blink";
  stopBlinking(&a);
  ASSERT_EQ(appState.timerList.size(), 2u);
  EXPECT_EQ(appState.timerList[0]->blinkTarget(), nullptr);
  EXPECT_EQ(appState.timerList[1].get(), &second);
}

// A timer's message and the tick, counted from the loop's start, at which it
// arrived.
struct Fired {
  std::string message;
  int32_t tick;
  friend bool operator==(const Fired&, const Fired&) = default;
  friend void PrintTo(const Fired& f, std::ostream* os) { *os << f.message << "@" << f.tick; }
};

// The reader's own event loop on the virtual clock.
class TimersInTheLoop : public testlib::ReaderFixture {
 protected:
  // Runs the loop for the given number of ticks, or until it has turned far
  // more often than that (a loop that never waits never sees the virtual
  // clock move); counts its turns.
  void runTicks(int32_t ticks) {
    // Ticks are counted from here, after the page has opened, so time spent in its "@openPage"
    // handler does not show in the results.
    const int32_t start = clockTicks();
    rqm::setMessageObserver([&](std::string_view text) {
      fired.push_back(Fired{std::string(text), clockTicks() - start});
    });
    rqm::IdleFunction readerIdle = dispatcher->idle;
    // The reader's own idle function runs before the check, so timers due at the last tick still
    // get their poll.
    dispatcher->idle = [&](int16_t state) {
      ++turns;
      readerIdle(state);
      if (clockTicks() - start >= ticks || turns > 10 * ticks) dispatcher->stop();
    };
    dispatcher->run();
    // Both hooks refer to locals of this call, so they have to be taken off before it returns.
    dispatcher->idle = readerIdle;
    rqm::setMessageObserver(nullptr);
  }

  std::vector<Fired> fired;
  int32_t turns = 0;
};

// Timers of 55, 54, 110 and 109 ms fall due 2, 1, 3 and 2 ticks on. A page
// held by "delay" for 400 ms finds both its timers due when the loop runs.
TEST_F(TimersInTheLoop, DueTimersFireOnSuccessivePollsInTheOrderTheyFellDue) {
  struct Case {
    const char* what;
    const char* openPage;
    std::vector<Fired> fired;
  };
  // In the second case "presto" is started after "tardi" but falls due first, after 1 tick against
  // 3. The 400 ms of delay cover 7 ticks, so both are overdue at the loop's tick 0 and leave in
  // due order.
  const Case cases[] = {
      {"timers falling due together",
       "timer 55 t55\ntimer 54 t54\ntimer 110 t110\ntimer 109 t109",
       {{"t54", 1}, {"t55", 2}, {"t109", 2}, {"t110", 3}}},
      {"timers due while the page was held",
       "timer 110 tardi\ntimer 54 presto\ndelay 200\ndelay 200",
       {{"presto", 0}, {"tardi", 0}}},
  };
  constexpr int32_t kTicks = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each expected message gets a handler that shows its own name, which is how the observer
    // learns that it arrived.
    std::string script = std::string(":@openPage\n") + c.openPage;
    for (const Fired& f : c.fired)
      script += "\n:" + f.message + "\nshowMsg " + f.message;
    open(testlib::TestBook().plainPage("intro", "", script));
    fired.clear();
    turns = 0;
    runTicks(kTicks);
    // For 10 ticks the limit on turns below comes to 15 with four timers and 13 with two.
    EXPECT_EQ(fired, c.fired);
    // One turn a tick while nothing is due, and one more for each timer that
    // fired without the loop waiting.
    EXPECT_LE(turns, kTicks + 1 + static_cast<int32_t>(c.fired.size()))
        << "the loop spins between ticks";
    reader->destroy(rqm::DestroyDefault);
    reader = nullptr;
  }
}

}  // namespace
}  // namespace nuvra
