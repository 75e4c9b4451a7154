/*
 * Parses a play script, one command a line, into a list of steps. parsePlayScript cuts the text
 * into lines, skips blank ones and '#' comments, and gives each other line to a fresh LineParser,
 * which fills one PlayStep. The first bad line ends the parse: its number and the reason go into
 * the caller's error string and no script is returned.
 */
#include "tools/play_script.h"

#include <charconv>

#include "platform/cp437.h"

namespace nuvrabook {
namespace {

// Screen coordinates lie in 640 x 480; waits are bounded so that a script
// cannot ask for years of virtual time by a typing slip.
constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
// One day: 86,400,000 ms.
constexpr uint32_t kMaxWaitMs = 24u * 60 * 60 * 1000;

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
    s.remove_prefix(1);
  // The carriage return is taken off the end only, for files with CR LF line ends.
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// Several blanks in a row give no empty words. The words are views into s, so its text must
// outlive them.
std::vector<std::string_view> words(std::string_view s) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
      ++i;
    const size_t start = i;
    while (i < s.size() && s[i] != ' ' && s[i] != '\t')
      ++i;
    if (i > start) out.push_back(s.substr(start, i - start));
  }
  return out;
}

template <typename T>
bool parseNumber(std::string_view s, T& value) {
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // The number must fill the whole word, so "12px" fails, and so do an empty word and a value too
  // large for T. from_chars takes no leading space or plus sign.
  return ec == std::errc() && end == s.data() + s.size();
}

class LineParser {
 public:
  LineParser(int line, std::string& error, bool editorLines)
      : line_(line), error_(error), editorLines_(editorLines) {}

  // Returns false so that a caller can report and leave in one statement. The error reads like
  // "12: wait needs <ms>".
  bool fail(std::string_view what) {
    error_ = std::to_string(line_) + ": " + std::string(what);
    return false;
  }

  bool point(std::string_view xText, std::string_view yText, int16_t& x, int16_t& y,
             const std::string& usage) {
    // Parsed as int and tested before the narrowing to 16 bits, so 65546 is refused instead of
    // wrapping round to 10. The last point allowed is 639, 479.
    int px = 0, py = 0;
    if (!parseNumber(xText, px) || !parseNumber(yText, py)) return fail(usage);
    if (px < 0 || px >= kScreenWidth || py < 0 || py >= kScreenHeight)
      return fail("the point is off the 640 x 480 screen");
    x = static_cast<int16_t>(px);
    y = static_cast<int16_t>(py);
    return true;
  }

  bool point(const std::vector<std::string_view>& w, PlayStep& step) {
    const std::string usage = std::string(w[0]) + " needs <x> <y>";
    if (w.size() != 3) return fail(usage);
    return point(w[1], w[2], step.x, step.y, usage);
  }

  bool drag(const std::vector<std::string_view>& w, PlayStep& step) {
    const std::string usage = "drag needs <x1> <y1> <x2> <y2>";
    step.kind = PlayStep::Kind::Drag;
    if (w.size() != 5) return fail(usage);
    // The second point is looked at only when the first is good, so the first error is the one
    // reported.
    return point(w[1], w[2], step.x, step.y, usage) && point(w[3], w[4], step.x2, step.y2, usage);
  }

  // The text must be trimmed and not empty, as parsePlayScript sees to: w[0] is read without a
  // test, and rest is cut off by the length of the command. A failed step may be half filled, and
  // the caller drops it.
  bool parse(std::string_view text, PlayStep& step) {
    step.line = line_;
    const std::vector<std::string_view> w = words(text);
    const std::string_view command = w[0];
    // Taken from the text and not from the words, so blanks inside it are kept: "type a  b" types
    // both spaces.
    const std::string_view rest = trimmed(text.substr(command.size()));
    if (command == "key") {
      // A blank cannot be a word, so the space bar is written "key space".
      if (w.size() != 2) return fail("key needs one key");
      std::optional<std::string> key = pc::utf8ToCp437(w[1], true);
      std::optional<KeyStroke> stroke = key ? parseKeyStroke(*key) : std::nullopt;
      if (!stroke) return fail("no such key: " + std::string(w[1]));
      step.kind = PlayStep::Kind::Keys;
      step.keys.push_back(*stroke);
      return true;
    }
    if (command == "type") {
      std::optional<std::string> typed = pc::utf8ToCp437(rest, true);
      if (!typed) return fail("text that code page 437 cannot write");
      if (typed->empty()) return fail("type needs a text");
      step.kind = PlayStep::Kind::Keys;
      // One stroke for each code page 437 character, all in a single step.
      for (char c : *typed)
        step.keys.push_back(typedCharacter(static_cast<uint8_t>(c)));
      return true;
    }
    if (command == "move" || command == "click" || command == "shift+click" ||
        command == "dblclick") {
      step.kind = command == "move"       ? PlayStep::Kind::Move
                  : command == "dblclick" ? PlayStep::Kind::DoubleClick
                                          : PlayStep::Kind::Click;
      step.shift = command == "shift+click";
      return point(w, step);
    }
    if (command == "drag") return drag(w, step);
    if (command == "wait") {
      if (w.size() != 2 || !parseNumber(w[1], step.ms)) return fail("wait needs <ms>");
      if (step.ms > kMaxWaitMs) return fail("wait of more than a day");
      step.kind = PlayStep::Kind::Wait;
      return true;
    }
    if (command == "shot") {
      // The name may contain blanks and stays as written, while a page name for goto is converted
      // to code page 437.
      if (rest.empty()) return fail("shot needs a file name");
      step.kind = PlayStep::Kind::Shot;
      step.text = std::string(rest);
      return true;
    }
    if (command == "goto") {
      std::optional<std::string> page = pc::utf8ToCp437(rest, true);
      if (w.size() != 2 || !page) return fail("goto needs one page name");
      step.kind = PlayStep::Kind::GoTo;
      step.text = *page;
      return true;
    }
    // Without editorLines this falls through to the unknown command error. With it, save becomes
    // the same step as "key ctrl+s".
    if (command == "save" && editorLines_) {
      if (w.size() != 1) return fail("save takes nothing after it");
      step.kind = PlayStep::Kind::Keys;
      step.keys.push_back(*parseKeyStroke("ctrl+s"));
      return true;
    }
    return fail("unknown command " + std::string(command));
  }

 private:
  int line_;
  std::string& error_;
  bool editorLines_;
};

}  // namespace

std::optional<PlayScript> parsePlayScript(std::string_view text, std::string& error,
                                          bool editorLines) {
  PlayScript script;
  int line = 0;
  while (!text.empty()) {
    // Counted before blank and comment lines are skipped, so the number in an error is the line's
    // place in the text.
    ++line;
    const size_t end = text.find('\n');
    const std::string_view raw = text.substr(0, end);
    // The last line may lack a newline; the empty view then ends the loop.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    const std::string_view content = trimmed(raw);
    // '#' marks a comment only as the first character after the blanks, so "type #1" types it.
    if (content.empty() || content.front() == '#') continue;
    PlayStep step;
    if (!LineParser(line, error, editorLines).parse(content, step)) return std::nullopt;
    script.steps.push_back(std::move(step));
  }
  return script;
}

}  // namespace nuvrabook
