// A bounded random reading: sessions of the reader on the headless machine
// and its virtual clock, each on a book of the shelf (or on no book, or on
// a file that is none), given random input as a person would give it, with
// the reading checked after every step.
//
//   random_reading [--steps=N]
//   NUVRA_RANDOM_SEED   the seed (printed; the same seed gives the same reading)
//   NUVRA_RANDOM_STEPS  how many steps in all, over --steps (20000 without either)
//   NUVRA_RANDOM_TRACE  1: print every step and what the reader noticed
//
// A failure names its seed and step; running again with that seed and that
// many steps stops right after the step that failed.
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <iostream>
#include <optional>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>

#include "platform/dos_directory.h"
#include "platform/heap.h"
#include "platform/machine.h"
#include "random_books.h"
#include "random_reader.h"
#include "reading_checks.h"
#include "testlib/open_descriptors.h"
#include "tools/reading_driver.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
#define NUVRA_RANDOM_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define NUVRA_RANDOM_SANITIZED 1
#endif
#ifdef NUVRA_RANDOM_SANITIZED
#include <sanitizer/common_interface_defs.h>
#endif

namespace random_reading {
namespace {

namespace fs = std::filesystem;

constexpr uint64_t kDefaultSeed = 20261225;
constexpr uint64_t kDefaultSteps = 20000;
// A session reads this many steps at most, unless the reader leaves first.
constexpr uint32_t kSessionMin = 200;
constexpr uint32_t kSessionSpread = 2800;
constexpr size_t kTailLines = 30;

bool number(std::string_view text, uint64_t& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

uint64_t setting(const char* name, uint64_t otherwise) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return otherwise;
  uint64_t value = 0;
  if (!number(text, value)) {
    std::fprintf(stderr, "random reading: %s=%s is not a number\n", name, text);
    std::exit(2);
  }
  return value;
}

// The seed and step a crash is reported with.
uint64_t gSeed = 0;
volatile uint64_t gStep = 0;
const char* gProgram = "random_reading";

void writeNumber(uint64_t n) {
  char digits[24];
  int i = sizeof digits;
  do {
    digits[--i] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0 && i > 0);
  [[maybe_unused]] const ssize_t ignored = ::write(2, digits + i, sizeof digits - i);
}

void writeText(const char* text) {
  size_t n = 0;
  while (text[n] != '\0')
    ++n;
  [[maybe_unused]] const ssize_t ignored = ::write(2, text, n);
}

// Only what is safe in a signal handler: write(2).
void reportCrash() {
  writeText("\nrandom reading: the reader crashed after step ");
  writeNumber(gStep);
  writeText(" of seed ");
  writeNumber(gSeed);
  writeText("\n  replay: NUVRA_RANDOM_SEED=");
  writeNumber(gSeed);
  writeText(" NUVRA_RANDOM_STEPS=");
  writeNumber(gStep + 1);
  writeText(" ");
  writeText(gProgram);
  writeText("\n");
}

#ifndef NUVRA_RANDOM_SANITIZED
void onSignal(int signal) {
  reportCrash();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}
#endif

void reportCrashes() {
#ifdef NUVRA_RANDOM_SANITIZED
  // The sanitizers print their report and then call this.
  __sanitizer_set_death_callback(reportCrash);
#else
  for (int s : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
    std::signal(s, onSignal);
#endif
}

// What the reading driver prints: the last lines are kept for a failure
// report, and pages, messages and programs are counted.
class ReaderLines : public std::streambuf {
 public:
  ReaderLines(Tally& tally, bool echo) : tally_(tally), echo_(echo) {}
  const std::deque<std::string>& tail() const { return tail_; }

 protected:
  int overflow(int c) override {
    if (c == traits_type::eof()) return 0;
    const pc::heap::MachineAllocationScope notTheReaders;
    if (c != '\n') {
      line_ += static_cast<char>(c);
      return c;
    }
    if (line_.starts_with("page ")) ++tally_.pagesShown;
    if (line_.starts_with("message: ")) ++tally_.messages;
    if (line_.starts_with("run ")) ++tally_.runsRefused;
    if (echo_) std::cout << "  | " << line_ << '\n';
    tail_.push_back(std::move(line_));
    if (tail_.size() > kTailLines) tail_.pop_front();
    line_.clear();
    return c;
  }

 private:
  Tally& tally_;
  bool echo_;
  std::string line_;
  std::deque<std::string> tail_;
};

struct Run {
  uint64_t seed = 0;
  uint64_t steps = 0;
  bool trace = false;
  fs::path outDir;  // where the pictures of a failure go
  Shelf shelf;
};

[[noreturn]] void fail(const Run& run, uint64_t step, uint64_t session, const std::string& book,
                       const std::string& lastStep, const ReaderLines& lines,
                       const std::string& problem) {
  std::cout.flush();
  std::cerr << "\nrandom reading: FAILED after step " << step << " of seed " << run.seed
            << " (session " << session << ", " << book << "): " << problem
            << "\n  last step: " << (lastStep.empty() ? "none, the book was opening" : lastStep)
            << "\n  replay: NUVRA_RANDOM_SEED=" << run.seed << " NUVRA_RANDOM_STEPS=" << step << " "
            << gProgram << "\n  the books and their records are left in " << run.shelf.folder
            << "\n  what the reader showed last:\n";
  for (const std::string& line : lines.tail())
    std::cerr << "    " << line << '\n';
  std::cerr.flush();
  std::_Exit(1);
}

// How a session starts: mostly on a book of the shelf (the demo book most
// often), now and then on a file that is no book, or on none.
std::optional<std::string> pickStart(Rng& rng, const Shelf& s) {
  const uint32_t roll = rng.below(100);
  if (roll < 30) return s.books.front();
  if (roll < 85) return s.books[1 + rng.below(static_cast<uint32_t>(s.books.size() - 1))];
  if (roll < 95) return s.others[rng.below(static_cast<uint32_t>(s.others.size()))];
  return std::nullopt;
}

void printTally(const Run& run, const Tally& t, double seconds) {
  std::ostringstream line;
  line.setf(std::ios::fixed);
  line.precision(1);
  line << "random reading: seed " << run.seed << ", " << run.steps << " steps in " << t.sessions
       << " sessions, " << seconds << " s: " << t.keys << " keys, " << t.typed
       << " characters typed, " << t.clicks << " clicks, " << t.doubleClicks << " double clicks, "
       << t.drags << " drags, " << t.moves << " moves, " << t.waits << " waits ("
       << t.waitedMs / 1000 << " s of the virtual clock); " << t.inMenus << " steps in menus, "
       << t.inBoxes << " in message boxes, " << t.inChooser << " in the file chooser; "
       << t.pagesShown << " pages shown, " << t.messages << " messages, " << t.runsRefused
       << " programs refused, " << t.quits << " sessions left by the reader. Every check held.\n";
  std::cout << line.str() << std::flush;
}

void read(const Run& run, Tally& tally) {
  Rng rng(run.seed);
  const std::string folder = pc::currentDirectory();
  uint64_t done = 0;
  while (done < run.steps) {
    const std::optional<std::string> start = pickStart(rng, run.shelf);
    const uint64_t steps =
        std::min<uint64_t>(run.steps - done, kSessionMin + rng.below(kSessionSpread));
    const uint64_t session = ++tally.sessions;
    const std::string book = start ? *start : "no book";
    if (run.trace) std::cout << "session " << session << ": " << book << '\n';

    // What the harness allocates is not the program's memory.
    std::optional<pc::heap::MachineAllocationScope> harness(std::in_place);
    ReaderLines lines(tally, run.trace);
    std::ostream out(&lines);
    ReadingChecks checks(testlib::openDescriptors(), (run.outDir / "random-reading").string());
    RandomReader source(rng, steps, folder, tally, [&](const RandomReader& reader, Place place) {
      const uint64_t step = done + reader.given();
      gStep = step;
      const std::string problem = checks.afterStep(place);
      if (!problem.empty()) fail(run, step, session, book, reader.lastStep(), lines, problem);
      if (run.trace && reader.given() > 0)
        std::cout << "step " << step << ": " << reader.lastStep() << '\n';
    });
    nuvrabook::DriverOptions options;
    options.trace = run.trace;
    nuvrabook::ReadingDriver driver(source, options, out, std::cerr);
    harness.reset();
    const uint64_t heapBefore = pc::heap::allocatedBytes();
    driver.run(start);
    done += source.given();
    gStep = done;
    if (!source.exhausted()) ++tally.quits;
    std::string problem = checks.afterSession(heapBefore);
    const std::string stray = strayFile(run.shelf);
    if (problem.empty() && !stray.empty()) problem = "the reader wrote " + stray;
    if (!problem.empty())
      fail(run, done, session, book, source.lastStep(), lines,
           "when the session ended, " + problem);
  }
}

int readAtRandom(int argc, char** argv) {
  gProgram = argv[0];
  Run run;
  run.seed = setting("NUVRA_RANDOM_SEED", kDefaultSeed);
  uint64_t steps = kDefaultSteps;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (!arg.starts_with("--steps=") || !number(arg.substr(8), steps)) {
      std::fprintf(stderr, "usage: %s [--steps=N]\n", argv[0]);
      return 2;
    }
  }
  run.steps = setting("NUVRA_RANDOM_STEPS", steps);
  run.trace = setting("NUVRA_RANDOM_TRACE", 0) != 0;
  gSeed = run.seed;
  const char* demo = NUVRA_DEMO_BOOK;
  run.outDir = fs::current_path();
  std::printf("random reading: seed %llu, %llu steps (NUVRA_RANDOM_SEED, NUVRA_RANDOM_STEPS)\n",
              static_cast<unsigned long long>(run.seed),
              static_cast<unsigned long long>(run.steps));
  std::fflush(stdout);
  reportCrashes();

  std::string pattern = (fs::temp_directory_path() / "nuvra-random-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    std::perror("random reading: cannot make a folder");
    return 2;
  }
  const fs::path folder(pattern);
  int status = 2;
  if (!fillShelf(folder.string(), demo, run.shelf)) {
    std::fprintf(stderr, "random reading: cannot write the books into %s\n", folder.c_str());
  } else if (pc::changeDirectory(folder.string()) != pc::DosError::None) {
    std::fprintf(stderr, "random reading: cannot enter %s\n", folder.c_str());
  } else {
    const auto begin = std::chrono::steady_clock::now();
    Tally tally;
    read(run, tally);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - begin;
    printTally(run, tally, took.count());
    status = 0;
  }
  pc::changeDirectory(run.outDir.string());
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  return status;
}

}  // namespace
}  // namespace random_reading

int main(int argc, char** argv) {
  return random_reading::readAtRandom(argc, argv);
}
