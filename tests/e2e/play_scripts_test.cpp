// Every play script in scripts/ is read with `nuvrabook play` on a fresh copy
// of its book: the output must be exactly the expected lines, and the chosen
// pixels of its shots and the files it leaves must be as its expectation
// says. Scripts named <name>.1.play, <name>.2.play ... are runs of one test
// on the same copy, in order, as a person who comes back to a book.
//
// A script names its book and options in its first comment lines:
//   # book: demo            (the demo book, or a book of books/)
//   # options: --auto-ok    (passed to play)
//   # language: en          (the reader's interface in English, as under
//                            LANGUAGE=en; the web reader, which speaks
//                            Italian only, leaves such scripts out)
// Its expectation, <script>.expect, holds the output lines and checks:
//   pixel <shot> <x> <y> <rrggbb>
//   region <shot> <x1> <y1> <x2> <y2> <rrggbb>   (x2, y2 excluded)
//   file <name> / nofile <name>                 (in the book's directory)
// Every script in Italian is also read under the locales that keep the
// interface Italian, whose readings must be the same to the byte.

#include <gtest/gtest.h>
#include <cstdlib>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "testlib/book_dir.h"
#include "testlib/translated.h"
#include "tools/nuvrabook_commands.h"

namespace nuvrabook {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    out.push_back(line);
  return out;
}

std::string joinLines(const std::vector<std::string>& v) {
  std::string out;
  for (const std::string& s : v)
    out += s + "\n";
  return out;
}

// The value of a "# key: value" header line of a script.
std::string header(const std::string& script, const std::string& key) {
  for (const std::string& line : lines(script)) {
    const std::string prefix = "# " + key + ":";
    if (line.rfind(prefix, 0) == 0) {
      std::string value = line.substr(prefix.size());
      value.erase(0, value.find_first_not_of(' '));
      return value;
    }
  }
  return {};
}

std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;)
    out.push_back(w);
  return out;
}

// A binary PPM shot: 640 x 480 RGB.
struct Shot {
  int width = 0, height = 0;
  std::string rgb;
  std::optional<uint32_t> at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return std::nullopt;
    const size_t i = (static_cast<size_t>(y) * width + x) * 3;
    return static_cast<uint32_t>(static_cast<uint8_t>(rgb[i]) << 16 |
                                 static_cast<uint8_t>(rgb[i + 1]) << 8 |
                                 static_cast<uint8_t>(rgb[i + 2]));
  }
};

std::optional<Shot> readPpm(const fs::path& path) {
  std::istringstream in(readFile(path));
  std::string magic;
  Shot shot;
  int maxValue = 0;
  if (!(in >> magic >> shot.width >> shot.height >> maxValue) || magic != "P6") return std::nullopt;
  in.get();
  shot.rgb.assign(std::istreambuf_iterator<char>(in), {});
  if (shot.rgb.size() != static_cast<size_t>(shot.width) * shot.height * 3) return std::nullopt;
  return shot;
}

std::string hex(uint32_t rgb) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "%06x", rgb);
  return buffer;
}

// The tests: one per script, or per group of numbered runs.
std::map<std::string, std::vector<fs::path>> scriptGroups() {
  std::map<std::string, std::vector<fs::path>> groups;
  for (const fs::directory_entry& e : fs::directory_iterator(E2E_SCRIPTS)) {
    if (e.path().extension() != ".play") continue;
    std::string name = e.path().stem().string();  // "record.1" or "keys"
    const size_t dot = name.find('.');
    if (dot != std::string::npos) name.resize(dot);
    groups[name].push_back(e.path());
  }
  for (auto& [name, runs] : groups)
    std::sort(runs.begin(), runs.end());
  return groups;
}

std::vector<std::string> testNames(bool italianOnly = false) {
  std::vector<std::string> names;
  for (const auto& [name, runs] : scriptGroups()) {
    if (!italianOnly || header(readFile(runs.front()), "language").empty()) names.push_back(name);
  }
  return names;
}

fs::path bookFile(const std::string& book) {
  if (book == "demo") return NUVRA_DEMO_BOOK;
  return fs::path(E2E_BOOKS) / (book + ".nvb");
}

using testlib::kEnglish;
using testlib::Locale;
using testlib::Translated;

// The locales under which the interface stays Italian: C and POSIX, where
// LANGUAGE counts for nothing; an Italian locale, which the system may lack;
// Italian first with English after it, where Italian's own catalogue wins.
constexpr std::array<Locale, 4> kItalianLocales{{
    {"C", "en", "C", nullptr},
    {"POSIX", "en", "POSIX", nullptr},
    {"it_IT", "it:en", nullptr, "it_IT.UTF-8"},
    {"it_then_en", "it:en", "C.UTF-8", nullptr},
}};

// What a reading gave: its output, run after run, and the files it left.
struct Reading {
  std::string output;
  std::map<std::string, std::string> files;
};

class PlayScripts : public ::testing::TestWithParam<std::string> {
 protected:
  // Reads the runs of a group on a fresh copy of its book, each checked
  // against its expectation when checked is set.
  Reading read(const std::vector<fs::path>& runs, bool checked) {
    Reading reading;
    const std::string book = header(readFile(runs.front()), "book");
    EXPECT_FALSE(book.empty()) << "the script names no book";
    const fs::path source = bookFile(book);
    EXPECT_TRUE(fs::exists(source)) << source;
    if (book.empty() || !fs::exists(source)) return reading;
    // A copy of its own: the reading record is written next to the book.
    const testlib::BookDir dir;
    fs::copy_file(source, fs::path(dir.path()) / source.filename());
    for (const fs::path& run : runs)
      reading.output += checkRun(run, source, dir.path(), checked);
    for (const fs::directory_entry& e : fs::directory_iterator(dir.path()))
      reading.files[e.path().filename().string()] = readFile(e.path());
    return reading;
  }

  std::string checkRun(const fs::path& scriptPath, const fs::path& book, const fs::path& dir,
                       bool checked) {
    SCOPED_TRACE(scriptPath.filename().string());
    const std::string script = readFile(scriptPath);
    std::vector<std::string> args = {book.filename().string(), scriptPath.string()};
    for (const std::string& option : words(header(script, "options")))
      args.push_back(option);
    std::ostringstream out, err;
    nuvrabook::ToolIo io{out, err};
    const int status = nuvrabook::playCommand.run(args, io);
    // 1 for a book that does not open or whose scripts show an error.
    const int expectedStatus = std::atoi(header(script, "status").c_str());
    EXPECT_EQ(status, expectedStatus) << err.str();
    EXPECT_EQ(err.str(), "");
    if (!checked) return out.str();

    fs::path expectPath = scriptPath;
    expectPath += ".expect";
    EXPECT_TRUE(fs::exists(expectPath)) << expectPath;
    std::vector<std::string> expected;
    std::vector<std::vector<std::string>> checks;
    for (const std::string& line : lines(readFile(expectPath))) {
      const std::vector<std::string> w = words(line);
      if (!w.empty() &&
          (w[0] == "pixel" || w[0] == "region" || w[0] == "file" || w[0] == "nofile")) {
        checks.push_back(w);
      } else {
        expected.push_back(line);
      }
    }
    EXPECT_EQ(out.str(), joinLines(expected));
    for (const std::vector<std::string>& c : checks)
      check(c, dir);
    return out.str();
  }

  void check(const std::vector<std::string>& c, const fs::path& dir) {
    if (c[0] == "file" || c[0] == "nofile") {
      ASSERT_EQ(c.size(), 2u);
      EXPECT_EQ(fs::exists(dir / c[1]), c[0] == "file") << c[1];
      return;
    }
    const bool region = c[0] == "region";
    ASSERT_EQ(c.size(), region ? 7u : 5u) << "a malformed check";
    const std::optional<Shot> shot = readPpm(dir / c[1]);
    ASSERT_TRUE(shot) << "no PPM shot " << c[1];
    const int x1 = std::stoi(c[2]), y1 = std::stoi(c[3]);
    const int x2 = region ? std::stoi(c[4]) : x1 + 1, y2 = region ? std::stoi(c[5]) : y1 + 1;
    const uint32_t want = static_cast<uint32_t>(std::stoul(c.back(), nullptr, 16));
    for (int y = y1; y < y2; ++y) {
      for (int x = x1; x < x2; ++x) {
        const std::optional<uint32_t> got = shot->at(x, y);
        ASSERT_TRUE(got) << c[1] << ": (" << x << ", " << y << ") is off the screen";
        ASSERT_EQ(hex(*got), hex(want)) << c[1] << ": pixel (" << x << ", " << y << ")";
      }
    }
  }
};

TEST_P(PlayScripts, GiveTheExpectedReading) {
  const std::vector<fs::path> runs = scriptGroups().at(GetParam());
  const std::string language = header(readFile(runs.front()), "language");
  if (language.empty()) {
    read(runs, true);
    return;
  }
  ASSERT_EQ(language, kEnglish.name) << "a language without its locale here";
  const Translated english(kEnglish);
  read(runs, true);
}

// The scripts read in Italian, again under each locale that keeps it.
class ItalianLocales : public PlayScripts {};

TEST_P(ItalianLocales, GiveTheSameReadingToTheByte) {
  const std::vector<fs::path> runs = scriptGroups().at(GetParam());
  const Reading source = read(runs, false);
  for (const Locale& locale : kItalianLocales) {
    SCOPED_TRACE(locale.name);
    const Translated translated(locale);
    const Reading reading = read(runs, false);
    EXPECT_EQ(reading.output, source.output);
    EXPECT_EQ(reading.files.size(), source.files.size());
    for (const auto& [name, bytes] : source.files) {
      const auto it = reading.files.find(name);
      ASSERT_NE(it, reading.files.end()) << name << " was not written";
      EXPECT_TRUE(it->second == bytes) << name << " differs";
    }
  }
}

std::string paramName(const ::testing::TestParamInfo<std::string>& info) {
  return info.param;
}

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(PlayScripts);
INSTANTIATE_TEST_SUITE_P(E2e, PlayScripts, ::testing::ValuesIn(testNames()), paramName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ItalianLocales);
INSTANTIATE_TEST_SUITE_P(E2e, ItalianLocales, ::testing::ValuesIn(testNames(true)), paramName);

}  // namespace
}  // namespace nuvrabook
