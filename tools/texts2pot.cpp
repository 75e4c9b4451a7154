// texts2pot: gathers the interface's texts from the libraries' texts.h
// headers into a gettext catalogue template, so that the catalogues are made
// from the very texts the program shows.
//
//   texts2pot [--identity <language> <date>] <source root> <output> <header>...
//
// Each text is a constant of a header, `kName = "..." "...";`, whose string
// literals are code page 437 bytes; the template holds it in UTF-8 with its
// control codes as C escapes, its name and the comment lines above it for
// translators, its header, and "c-format" when it is a printf format. With --identity the output
// is instead a complete catalogue of that language whose every translation is
// the text itself (the source language's own, which keeps it first when the
// environment lists a fallback after it, as LANGUAGE=it:en does).

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cp437.h"
#include "platform/printf_arguments.h"

namespace texts2pot {
namespace {

struct Token {
  enum class Kind { Identifier, String, Punctuation } kind;
  std::string text;  // a string literal's decoded bytes
  int line = 0;
};

struct Text {
  std::string msgid;  // UTF-8
  std::vector<std::string> places;
  std::vector<std::string> comments;
  bool format = false;
};

bool isIdentifierChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The escape at s[i] (after the backslash), advancing i past it.
std::optional<char> readEscape(const std::string& s, size_t& i) {
  if (i >= s.size()) return std::nullopt;
  const char c = s[i++];
  switch (c) {
    case 'n':
      return '\n';
    case 't':
      return '\t';
    case 'b':
      return '\b';
    case 'r':
      return '\r';
    case 'a':
      return '\a';
    case 'f':
      return '\f';
    case 'v':
      return '\v';
    case '\\':
    case '"':
    case '\'':
    case '?':
      return c;
    case 'x': {
      int value = 0, digits = 0;
      while (i < s.size() && hexValue(s[i]) >= 0) {
        value = value * 16 + hexValue(s[i++]);
        ++digits;
      }
      if (digits == 0 || value > 0xFF) return std::nullopt;
      return static_cast<char>(value);
    }
    default:
      if (c >= '0' && c <= '7') {
        int value = c - '0';
        for (int k = 0; k < 2 && i < s.size() && s[i] >= '0' && s[i] <= '7'; ++k)
          value = value * 8 + (s[i++] - '0');
        return static_cast<char>(value);
      }
      return std::nullopt;
  }
}

// The header's identifiers, string literals and punctuation, without its
// comments and preprocessor lines.
std::optional<std::vector<Token>> tokenize(const std::string& s, std::string& error) {
  std::vector<Token> tokens;
  int line = 1;
  size_t i = 0;
  bool lineStart = true;
  while (i < s.size()) {
    const char c = s[i];
    if (c == '\n') {
      ++line;
      ++i;
      lineStart = true;
      continue;
    }
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
      continue;
    }
    if (lineStart && c == '#') {
      while (i < s.size() && s[i] != '\n')
        ++i;
      continue;
    }
    lineStart = false;
    if (s.compare(i, 2, "//") == 0) {
      while (i < s.size() && s[i] != '\n')
        ++i;
    } else if (s.compare(i, 2, "/*") == 0) {
      const size_t end = s.find("*/", i + 2);
      if (end == std::string::npos) {
        error = "unterminated comment";
        return std::nullopt;
      }
      for (; i < end + 2; ++i)
        if (s[i] == '\n') ++line;
    } else if (c == '"' || c == '\'') {
      Token t{c == '"' ? Token::Kind::String : Token::Kind::Punctuation, {}, line};
      ++i;
      while (i < s.size() && s[i] != c) {
        if (s[i] == '\n') {
          error = "line " + std::to_string(line) + ": a literal runs past its line";
          return std::nullopt;
        }
        if (s[i] == '\\') {
          ++i;
          const std::optional<char> e = readEscape(s, i);
          if (!e) {
            error = "line " + std::to_string(line) + ": an escape this tool does not know";
            return std::nullopt;
          }
          t.text += *e;
        } else {
          t.text += s[i++];
        }
      }
      ++i;
      if (t.kind == Token::Kind::String) tokens.push_back(t);
    } else if (isIdentifierChar(c)) {
      Token t{Token::Kind::Identifier, {}, line};
      while (i < s.size() && isIdentifierChar(s[i]))
        t.text += s[i++];
      tokens.push_back(t);
    } else {
      tokens.push_back({Token::Kind::Punctuation, std::string(1, c), line});
      ++i;
    }
  }
  return tokens;
}

bool isTextName(const Token& t) {
  return t.kind == Token::Kind::Identifier && t.text.size() > 1 && t.text[0] == 'k' &&
         std::isupper(static_cast<unsigned char>(t.text[1])) != 0;
}

// The "//" lines right above a line, in order, without their slashes.
std::vector<std::string> commentAbove(const std::vector<std::string>& lines, int line) {
  std::vector<std::string> comment;
  for (int n = line - 2; n >= 0; --n) {
    const std::string& l = lines[static_cast<size_t>(n)];
    const size_t start = l.find_first_not_of(' ');
    if (start == std::string::npos || l.compare(start, 2, "//") != 0) break;
    std::string words = l.substr(start + 2);
    if (!words.empty() && words[0] == ' ') words.erase(0, 1);
    comment.insert(comment.begin(), words);
  }
  return comment;
}

class Catalogue {
 public:
  bool read(const std::string& path, const std::string& shownPath, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      error = "cannot read " + path;
      return false;
    }
    const std::string source{std::istreambuf_iterator<char>(in), {}};
    std::vector<std::string> lines;
    std::istringstream split(source);
    for (std::string l; std::getline(split, l);)
      lines.push_back(l);
    std::optional<std::vector<Token>> tokens = tokenize(source, error);
    if (!tokens) {
      error = shownPath + ": " + error;
      return false;
    }
    const std::vector<Token>& t = *tokens;
    for (size_t i = 0; i + 2 < t.size(); ++i) {
      if (!isTextName(t[i]) || t[i + 1].text != "=" || t[i + 2].kind != Token::Kind::String)
        continue;
      std::string bytes;
      size_t j = i + 2;
      for (; j < t.size() && t[j].kind == Token::Kind::String; ++j)
        bytes += t[j].text;
      if (j >= t.size() || t[j].text != ";") continue;  // a text built of more than literals
      std::vector<std::string> comment = commentAbove(lines, t[i].line);
      comment.insert(comment.begin(), t[i].text);
      add(bytes, shownPath, comment);
      i = j;
    }
    return true;
  }

  // identityLanguage and revisionDate are empty for the template.
  void write(std::ostream& out, const std::string& identityLanguage,
             const std::string& revisionDate) const {
    out << "# The texts of Nuvra's interface, gathered from the libraries' texts.h by\n"
        << "# texts2pot. Menu texts mark their hot letter with \"~\" and put their\n"
        << "# shortcut after a tab.\n"
        << "msgid \"\"\nmsgstr \"\"\n"
        << "\"Project-Id-Version: nuvra\\n\"\n"
        << "\"PO-Revision-Date: " << revisionDate << "\\n\"\n"
        << "\"Last-Translator: " << (identityLanguage.empty() ? "" : "texts2pot") << "\\n\"\n"
        << "\"Language-Team: " << (identityLanguage.empty() ? "" : "Nuvra") << "\\n\"\n"
        << "\"Language: " << identityLanguage << "\\n\"\n"
        << "\"MIME-Version: 1.0\\n\"\n"
        << "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
        << "\"Content-Transfer-Encoding: 8bit\\n\"\n";
    for (const Text& text : texts_) {
      out << "\n";
      for (const std::string& c : text.comments)
        out << "#." << (c.empty() ? "" : " ") << c << "\n";
      for (const std::string& place : text.places)
        out << "#: " << place << "\n";
      if (text.format) out << "#, c-format\n";
      writeString(out, "msgid", text.msgid);
      writeString(out, "msgstr", identityLanguage.empty() ? std::string() : text.msgid);
    }
  }

 private:
  void add(const std::string& cp437, const std::string& place,
           const std::vector<std::string>& comment) {
    const std::string msgid = pc::cp437MessageToUtf8(cp437);
    auto [it, added] = index_.try_emplace(msgid, texts_.size());
    if (added) texts_.push_back({msgid, {}, {}, false});
    Text& text = texts_[it->second];
    if (std::find(text.places.begin(), text.places.end(), place) == text.places.end())
      text.places.push_back(place);
    // Each place's comment once: a text shared by two places keeps both.
    if (!comment.empty() &&
        text.comments.end() ==
            std::search(text.comments.begin(), text.comments.end(), comment.begin(), comment.end()))
      text.comments.insert(text.comments.end(), comment.begin(), comment.end());
    const std::optional<std::string> arguments = pc::printfArguments(cp437);
    text.format = text.format || (arguments && !arguments->empty());
  }

  // The C escapes a catalogue writes; other control codes go in octal.
  static std::string escaped(const std::string& s) {
    static constexpr std::string_view kEscaped = "\n\t\b\r\"\\";
    static constexpr std::string_view kLetters = "ntbr\"\\";
    std::string out;
    for (char c : s) {
      if (const size_t k = kEscaped.find(c); k != std::string_view::npos) {
        out += '\\';
        out += kLetters[k];
      } else if (static_cast<unsigned char>(c) < 0x20) {
        char octal[8];
        std::snprintf(octal, sizeof octal, "\\%03o", static_cast<unsigned char>(c));
        out += octal;
      } else {
        out += c;
      }
    }
    return out;
  }

  // One line, or, for a text of several lines, one quoted piece per line.
  static void writeString(std::ostream& out, const char* keyword, const std::string& s) {
    const size_t firstEnd = s.find('\n');
    if (firstEnd == std::string::npos || firstEnd + 1 == s.size()) {
      out << keyword << " \"" << escaped(s) << "\"\n";
      return;
    }
    out << keyword << " \"\"\n";
    size_t start = 0;
    while (start < s.size()) {
      const size_t end = s.find('\n', start);
      const size_t next = end == std::string::npos ? s.size() : end + 1;
      out << "\"" << escaped(s.substr(start, next - start)) << "\"\n";
      start = next;
    }
  }

  std::vector<Text> texts_;
  std::map<std::string, size_t> index_;
};

int run(const std::vector<std::string>& args) {
  std::string identity, date;
  size_t first = 0;
  if (args.size() >= 3 && args[0] == "--identity") {
    identity = args[1];
    date = args[2];
    first = 3;
  }
  if (args.size() < first + 3) {
    std::cerr << "usage: texts2pot [--identity <language> <date>] <source root> <output> "
                 "<header>...\n";
    return 1;
  }
  const std::string root = args[first] + "/";
  Catalogue catalogue;
  for (size_t i = first + 2; i < args.size(); ++i) {
    const std::string& path = args[i];
    const std::string shown = path.rfind(root, 0) == 0 ? path.substr(root.size()) : path;
    std::string error;
    if (!catalogue.read(path, shown, error)) {
      std::cerr << "texts2pot: " << error << "\n";
      return 1;
    }
  }
  std::ostringstream out;
  catalogue.write(out, identity, date);
  std::ofstream file(args[first + 1], std::ios::binary);
  file << out.str();
  if (!file.good()) {
    std::cerr << "texts2pot: cannot write " << args[first + 1] << "\n";
    return 1;
  }
  return 0;
}

}  // namespace
}  // namespace texts2pot

int main(int argc, char** argv) {
  return texts2pot::run(std::vector<std::string>(argv + 1, argv + argc));
}
