/*
 * Splits one script line into heap copies: the command word up to the first blank, then arguments
 * parted by blanks or commas, which quotes can hold together. Slots are filled in order without
 * gaps, because counting and freeing both stop at the first null.
 */
#include "script/command_tokens.h"

#include <cstring>
#include <new>

#include "support/line_reader.h"

namespace nuvra {
namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}
// A line may sit inside a longer script text, so LF ends it just as NUL does.
bool isLineEnd(char c) {
  return c == '\0' || c == '\n';
}
bool isArgumentEnd(char c) {
  return isLineEnd(c) || c == ' ' || c == ',' || c == '\t';
}

const char* skipSeparators(const char* p) {
  while (*p == ' ' || *p == ',' || *p == '\t')
    ++p;
  return p;
}

char* copyOf(const char* start, size_t length) {
  char* copy = new (std::nothrow) char[length + 1];
  if (copy == nullptr) return nullptr;
  std::memcpy(copy, start, length);
  copy[length] = '\0';
  return copy;
}

// The closing quote, or null when it is missing on this line.
const char* findClosingQuote(const char* p, char quote) {
  for (; !isLineEnd(*p); ++p) {
    if (*p == quote) return p;
  }
  return nullptr;
}

}  // namespace

int CommandTokens::count() const {
  int n = 0;
  while (n < script::kTokenSlots && token[n] != nullptr)
    ++n;
  return n;
}

CommandTokens* tokenize(const char* line) {
  auto* tokens = new (std::nothrow) CommandTokens;
  if (tokens == nullptr) return nullptr;

  // Commas belong to the command word.
  const char* p = skipBlanks(line);
  const char* end = p;
  while (!isLineEnd(*end) && !isBlank(*end))
    ++end;
  if (end == p) return tokens;
  tokens->token[0] = copyOf(p, end - p);
  if (tokens->token[0] == nullptr) return tokens;
  p = skipBlanks(end);

  for (int stored = 1; stored < script::kMaxStoredTokens; ++stored) {
    const char* start = p;
    size_t length = 0;
    // Quotes keep separators inside an argument: "a, b",c gives a, b and then c. Without a closing
    // quote the argument runs to the end of the line. Empty quotes still store an empty argument.
    if (*p == '"' || *p == '\'') {
      start = p + 1;
      const char* close = findClosingQuote(start, *p);
      if (close != nullptr) {
        length = close - start;
        p = close + 1;
      } else {
        while (!isLineEnd(start[length]))
          ++length;
        p = start + length;
      }
    } else {
      while (!isArgumentEnd(p[length]))
        ++length;
      // An unquoted argument of no length means nothing is left to store, as at the end of the
      // line.
      if (length == 0) break;
      p += length;
    }
    tokens->token[stored] = copyOf(start, length);
    if (tokens->token[stored] == nullptr) break;
    // A run of separators counts as one, so a,,b gives two arguments with no empty one between
    // them.
    p = skipSeparators(p);
  }
  return tokens;
}

void freeTokens(CommandTokens* tokens) {
  if (tokens == nullptr) return;
  for (char* t : tokens->token) {
    if (t == nullptr) break;
    delete[] t;
  }
  delete tokens;
}

}  // namespace nuvra
