/*
 * Runs the program's start with given arguments and compares exit status, printed text and the
 * sessions it opened. The first test replaces the hardware checks with probes that return fixed
 * answers; the second uses the real probes against an emulated machine whose display and heap it
 * sets up. In both, a start that fails a check must return 1 and open no session.
 */
#include "reader/command_line.h"

#include <gtest/gtest.h>

#include "platform/heap.h"
#include "platform/machine.h"

#include <string>
#include <vector>

namespace nuvra {
namespace {

constexpr const char* kUsage =
    "\nUso: Nuvra [/c] [/?] [<libro>]\n\n"
    "  /c       Utilizza VGA colore anche se non rilevata\n"
    "  /?       Mostra queste linee di aiuto\n"
    "  <libro>  Nome o pathname completo del libro da leggere\n";

std::string badOption(const std::string& rest) {
  return "\n- Opzione non valida: " + rest + "\n" + kUsage;
}

// Standard output is UTF-8: the program's "è" arrives as two bytes.
std::string memoryShort(long bytes) {
  return "\n- Non c'\xc3\xa8 abbastanza memoria, servono almeno altri " + std::to_string(bytes) +
         " byte.\n";
}

const std::string kNoVga = "\n- E' richiesta una scheda video VGA o compatibile \n";

// Status starts at -1, a value that no case expects, so it cannot pass for a result.
struct StartRun {
  int status = -1;
  std::string output;
  std::vector<std::string> sessions;  // the book each session was given, "-" for none
};

// Puts the program name in front, as argv has it, and captures standard output only while runNuvra
// is running.
StartRun runWith(std::vector<const char*> args, const StartProbes& probes) {
  args.insert(args.begin(), "nuvra");
  StartRun run;
  testing::internal::CaptureStdout();
  run.status = runNuvra(static_cast<int>(args.size()), args.data(), probes,
                        [&run](const std::optional<std::string>& book) {
                          run.sessions.push_back(book.value_or("-"));
                        });
  run.output = testing::internal::GetCapturedStdout();
  return run;
}

// Messages add up in a fixed order. Bad options each print the usage again, and the memory check
// still runs after a usage or a missing VGA: with 100 bytes free, 300000 - 100 = 299900 are asked
// for. The VGA check is skipped once a usage was printed or /c was given. A slash followed by a
// whole path is taken as the book, not as an option.
TEST(RunNuvra, ChecksMessagesAndExitStatus) {
  constexpr uint32_t kPlenty = 1000000;
  struct Case {
    const char* what;
    std::vector<const char*> args;
    bool vga;
    uint32_t freeMemory;
    int status;
    std::string output;
    std::vector<std::string> sessions;
  };
  const Case cases[] = {
      {"no arguments", {}, true, kPlenty, 0, "", {"-"}},
      {"a book", {"storia"}, true, kPlenty, 0, "", {"storia"}},
      {"the last book counts",
       {"uno.nvb", "c:\\libri\\due.nvb"},
       true,
       kPlenty,
       0,
       "",
       {"c:\\libri\\due.nvb"}},
      {"upper-case C is no option", {"/C"}, true, kPlenty, 1, badOption("C"), {}},
      {"dash and slash are the same", {"-c", "/c", "libro"}, false, kPlenty, 0, "", {"libro"}},
      {"lone slash and dash are ignored", {"/", "-"}, true, kPlenty, 0, "", {"-"}},
      {"several bad options",
       {"/x", "-long", "/c"},
       true,
       kPlenty,
       1,
       badOption("x") + badOption("long"),
       {}},
      {"an absolute path is the book",
       {"/srv/libri/storia.nvb"},
       true,
       kPlenty,
       0,
       "",
       {"/srv/libri/storia.nvb"}},
      {"usage", {"/?"}, true, kPlenty, 1, kUsage, {}},
      {"usage and too little memory", {"/?"}, true, 100, 1, kUsage + memoryShort(299900), {}},
      {"no VGA", {"storia"}, false, kPlenty, 1, kNoVga, {}},
      {"no VGA check after a usage", {"/?"}, false, kPlenty, 1, kUsage, {}},
      {"no VGA but /c", {"/c"}, false, kPlenty, 0, "", {"-"}},
      {"no VGA and no memory", {}, false, 0, 1, kNoVga + memoryShort(300000), {}},
      {"exactly enough memory", {}, true, 300000, 0, "", {"-"}},
      {"one byte short", {}, true, 299999, 1, memoryShort(1), {}},
  };
  for (const Case& c : cases) {
    const StartRun run = runWith(c.args, {[&c] { return c.vga; }, [&c] { return c.freeMemory; }});
    EXPECT_EQ(run.status, c.status) << c.what;
    EXPECT_EQ(run.output, c.output) << c.what;
    EXPECT_EQ(run.sessions, c.sessions) << c.what;
  }
}
// The same checks asking the emulated PC: its display combination code and
// heap.
TEST(RunNuvra, AsksTheMachineForTheAdapterAndTheFreeMemory) {
  pc::Machine& machine = pc::startHeadlessMachine();
  struct Case {
    pc::DisplayCombination display;
    int status;
  };
  // A VGA in either the active or the other slot is enough, colour or mono. Without the supported
  // status the codes do not count, even if they name a VGA.
  const Case cases[] = {
      {{pc::kDisplayCombinationSupported, pc::kDisplayVgaColor, pc::kDisplayNone}, 0},
      {{pc::kDisplayCombinationSupported, pc::kDisplayVgaMono, pc::kDisplayNone}, 0},
      {{pc::kDisplayCombinationSupported, 0x04, pc::kDisplayVgaColor}, 0},
      {{pc::kDisplayCombinationSupported, 0x04, 0x02}, 1},
      {{0x00, pc::kDisplayVgaColor, pc::kDisplayNone}, 1},  // no display combination function
  };
  for (const Case& c : cases) {
    machine.video().setDisplayCombination(c.display);
    const StartRun run = runWith({}, machineProbes());
    EXPECT_EQ(run.status, c.status) << int{c.display.status} << " " << int{c.display.active};
    EXPECT_EQ(run.output, c.status == 0 ? "" : kNoVga);
  }

  machine.video().setDisplayCombination({});
  const uint64_t budget = pc::heap::budget();
  // Leaves at most 1000 bytes free, so between 299000 and 300000 are missing. The exact figure
  // depends on what the start itself allocates, which is why only the leading "29" is compared.
  pc::heap::setBudget(pc::heap::allocatedBytes() + 1000);
  const StartRun starved = runWith({}, machineProbes());
  // The old budget comes back right after the run, before the checks and the machine's shutdown.
  pc::heap::setBudget(budget);
  EXPECT_EQ(starved.status, 1);
  EXPECT_NE(starved.output.find("Non c'\xc3\xa8 abbastanza memoria, servono almeno altri 29"),
            std::string::npos)
      << starved.output;
  EXPECT_TRUE(starved.sessions.empty());
  pc::stopMachine();
}

}  // namespace
}  // namespace nuvra
