/*
 * Checks how one script line is split into a command word and at most six arguments, and who owns
 * the result. tokenize allocates an array and a heap copy of each token; OwnedTokens or freeTokens
 * gives them back. When memory runs short the list ends early, or the result is null if even the
 * array does not fit.
 */
#include "script/command_tokens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/heap.h"

namespace nuvra {
namespace {

std::vector<std::string> tokensOf(const char* line) {
  OwnedTokens tokens(tokenize(line));
  // ASSERT cannot be used in a function that returns a value, so a null result is recorded here
  // and handled by hand below.
  EXPECT_NE(tokens, nullptr);
  std::vector<std::string> out;
  if (!tokens) return out;
  for (int i = 0; i < script::kTokenSlots; ++i) {
    if (tokens->token[i] == nullptr) {
      // After the last present token only nulls.
      for (int j = i; j < script::kTokenSlots; ++j)
        EXPECT_EQ(tokens->token[j], nullptr) << j;
      break;
    }
    out.emplace_back(tokens->token[i]);
  }
  EXPECT_EQ(tokens->token[script::kTokenSlots - 1], nullptr);
  EXPECT_EQ(tokens->count(), static_cast<int>(out.size()));
  return out;
}

TEST(Tokenize, SplitsCommandWordAndArguments) {
  struct Case {
    const char* line;
    std::vector<std::string> tokens;
  };
  // Blanks end the command word but a comma does not, while between arguments both separate.
  // Quotes of one kind may enclose the other, keep an empty argument and end at the line's end if
  // left open. Arguments beyond the sixth are dropped.
  const Case cases[] = {
      {"go intro,0", {"go", "intro", "0"}},
      {"go,intro", {"go,intro"}},
      {"  \tgo   intro", {"go", "intro"}},
      {"a\tb,,, ,c", {"a", "b", "c"}},
      {"send \"bottone uno\" 'a, b'", {"send", "bottone uno", "a, b"}},
      {"showMsg \"\" dopo", {"showMsg", "", "dopo"}},
      {"showMsg '' dopo", {"showMsg", "", "dopo"}},
      {"showMsg \"l'ha detto\" 'un \"s\x8d\"'", {"showMsg", "l'ha detto", "un \"s\x8d\""}},
      {"showMsg \"senza fine", {"showMsg", "senza fine"}},
      {"showMsg \"oltre\nla riga\"", {"showMsg", "oltre"}},
      {"showMsg \"a\"b", {"showMsg", "a", "b"}},
      {"c 1 2 3 4 5 6 7 8", {"c", "1", "2", "3", "4", "5", "6"}},
      {"c \"1\" '2' 3 4 5 6 \"7\"", {"c", "1", "2", "3", "4", "5", "6"}},
      {"go intro\nmove x 1", {"go", "intro"}},
      {"go intro   ", {"go", "intro"}},
      // An argument that starts at a comma is empty and ends the scan.
      {"go ,intro", {"go"}},
      {"", {}},
      {" \t ", {}},
      {"\ngo intro", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tokensOf(c.line), c.tokens) << "line: \"" << c.line << "\"";
  }
}

TEST(Tokenize, AccessorsReadCommandAndArguments) {
  OwnedTokens tokens(tokenize("move pulsante +10"));
  ASSERT_NE(tokens, nullptr);
  EXPECT_STREQ(tokens->command(), "move");
  EXPECT_STREQ(tokens->argument(1), "pulsante");
  EXPECT_STREQ(tokens->argument(2), "+10");
  EXPECT_EQ(tokens->argument(3), nullptr);
  // Arguments count from 1: index 0 gives null and not the command word.
  EXPECT_EQ(tokens->argument(0), nullptr);
  EXPECT_EQ(tokens->argument(7), nullptr);
}

// Every token is a heap copy that freeTokens gives back.
TEST(Tokenize, FreeTokensReturnsEveryBlock) {
  const uint64_t before = pc::heap::allocatedBytes();
  CommandTokens* tokens = tokenize("c 1 2 3 4 5 6 7");
  ASSERT_NE(tokens, nullptr);
  // More than the array must be in use, which shows that the tokens have blocks of their own to
  // give back.
  EXPECT_GT(pc::heap::allocatedBytes(), before + sizeof(CommandTokens));
  freeTokens(tokens);
  EXPECT_EQ(pc::heap::allocatedBytes(), before);
  freeTokens(nullptr);
}

// Limits the heap to what is in use at construction plus the given room, and restores the earlier
// budget at the end of the scope.
class TightHeap {
 public:
  explicit TightHeap(uint64_t room) : saved_(pc::heap::budget()) {
    pc::heap::setBudget(pc::heap::allocatedBytes() + room);
  }
  ~TightHeap() { pc::heap::setBudget(saved_); }

 private:
  uint64_t saved_;
};

TEST(Tokenize, TokenThatCannotBeAllocatedEndsTheList) {
  struct Case {
    uint64_t roomAfterArray;
    int count;
  };
  // "go" takes 3 bytes, "intro" 6, "0" 2.
  const Case cases[] = {{0, 0}, {3, 1}, {8, 1}, {9, 2}, {11, 3}};
  // With room for 8 bytes "go" takes 3 and "intro" no longer fits in the remaining 5. "0" would
  // fit, but the list ends at the first failure, so the count is 1.
  for (const Case& c : cases) {
    CommandTokens* tokens = nullptr;
    {
      TightHeap heap(sizeof(CommandTokens) + c.roomAfterArray);
      tokens = tokenize("go intro 0");
    }
    ASSERT_NE(tokens, nullptr) << "room " << c.roomAfterArray;
    EXPECT_EQ(tokens->count(), c.count) << "room " << c.roomAfterArray;
    freeTokens(tokens);
  }
  TightHeap none(0);
  EXPECT_EQ(tokenize("go intro"), nullptr);
}

}  // namespace
}  // namespace nuvra
