/*
 * Checks how executeText finds the object that answers a message and how its handler runs. An
 * object's script is tried first, then its built-ins, and if neither answers the message climbs to
 * the parent. The lines of a handler are messages in turn, sent to the object that owns the
 * script. The tests link four holders into a chain that writes to one log, so the log's order
 * shows who answered, while the result shows how the delivery ended.
 */
#include "script/dispatch.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/heap.h"
#include "script/script_state.h"
#include "testlib/message_log.h"

namespace nuvra {
namespace {

using Log = std::vector<std::string>;

// A script holder whose built-ins answer a fixed set of words and write down
// "word@holder(current)" for each word that reaches them.
class Holder : public ScriptObject {
 public:
  Holder(std::string holderName, Log& log, ScriptObject* up = nullptr)
      : ScriptObject(up), name(std::move(holderName)), log_(log) {}

  CommandResult builtinCommand(const CommandTokens& tokens) override {
    // A word missing from the map is passed on as not handled, which is what makes a message climb
    // further.
    auto it = words.find(tokens.command());
    if (it == words.end()) return ResultNotHandled;
    // The current object is the one whose handler is running. With no handler running it is null,
    // the cast gives null too and "-" is written.
    const auto* current = dynamic_cast<const Holder*>(scriptState.currentObject);
    std::string entry = std::string(tokens.command()) + "@" + name + "(" +
                        (current != nullptr ? current->name : "-") + ")";
    for (int i = 1; tokens.argument(i) != nullptr; ++i)
      entry += std::string(" ") + tokens.argument(i);
    log_.push_back(entry);
    // "send <holder> <message>": the interpreter's way of nesting deliveries.
    if (it->first == "send" && tokens.argument(2) != nullptr) {
      auto target = targets.find(tokens.argument(1));
      // The result of the nested delivery is dropped, so "send" answers with its own fixed result
      // even when the inner message fails. The recursion test depends on this.
      if (target != targets.end()) executeText(*target->second, tokens.argument(2));
    }
    return it->second;
  }

  std::string name;
  std::map<std::string, CommandResult> words;
  std::map<std::string, ScriptObject*> targets;

 private:
  Log& log_;
};

// The reader's chain: a page object, the page card, the background card and
// the book at the top, whose built-ins stand for the command interpreter.
class Chain : public ::testing::Test {
 protected:
  Chain() {
    // "go" and "quit" answer ResultStop, which ends the handler that called them; the other words
    // let it go on.
    book.words = {{"@openPage", ResultDone}, {"@closePage", ResultDone}, {"go", ResultStop},
                  {"beep", ResultDone},      {"send", ResultDone},       {"quit", ResultStop}};
    book.targets = {{"object", &object}, {"page", &page}, {"background", &background}};
  }

  // Besides passing the result on, this checks that each delivery leaves no current object and no
  // open nesting level, however it ended.
  CommandResult send(ScriptObject& to, const char* message) {
    CommandResult result = executeText(to, message);
    EXPECT_EQ(scriptState.currentObject, nullptr) << "after " << message;
    EXPECT_EQ(deliveryDepth(), 0) << "after " << message;
    return result;
  }

  // The order of the members matters: the log comes before the holders that refer to it, and each
  // parent before its child.
  Log log;
  testlib::MessageLog messages;
  Holder book{"book", log};
  Holder background{"background", log, &book};
  Holder page{"page", log, &background};
  Holder object{"object", log, &page};
};

TEST_F(Chain, EventNobodyHandlesReachesTheBuiltinsQuietly) {
  EXPECT_EQ(send(page, "@openPage"), ResultDone);
  // No script has a handler for the event, so none is running when it reaches the book, and the
  // current object is "-".
  EXPECT_EQ(log, (Log{"@openPage@book(-)"}));
  EXPECT_TRUE(messages.messages.empty());
}

TEST_F(Chain, HandlerLinesGoToTheObjectThatOwnsTheScript) {
  object.setText(":@openPage\nbeep 1\n  beep 2 \"a b\"\n", 0);
  background.setText(":@openPage\nbeep bkg\n", 0);
  EXPECT_EQ(send(object, "@openPage"), ResultDone);
  // The first handler found takes the message; the background's is not run.
  EXPECT_EQ(log, (Log{"beep@book(object) 1", "beep@book(object) 2 a b"}));
}

TEST_F(Chain, MessageClimbsToTheFirstScriptWithAHandler) {
  background.setText(":@closePage\nbeep bkg\ncustom\n:custom\nbeep custom\n", 0);
  object.setText(":custom\nbeep wrong\n", 0);
  EXPECT_EQ(send(object, "@closePage"), ResultDone);
  // Lines of the background's handler are sent to the background, whose own
  // script defines "custom": the object's handler of that name is not seen.
  EXPECT_EQ(log, (Log{"beep@book(background) bkg", "beep@book(background) custom"}));
}

// A holder's built-ins are asked before its parent's script. The page answers "beep" itself, so
// the background's handler of that name, which would log a "go", is not reached.
TEST_F(Chain, BuiltinsOfAHolderComeBeforeItsParents) {
  page.words = {{"beep", ResultDone}};
  background.setText(":beep\ngo wrong\n", 0);
  EXPECT_EQ(send(object, "beep"), ResultDone);
  EXPECT_EQ(log, (Log{"beep@page(-)"}));
}

TEST_F(Chain, HandlerSkipsCommentsAndBlankLinesAndEndsAtAnyColonLine) {
  // Words after a label's name are ignored. The indented colon line ends the handler but is no
  // label: sending "not" later runs "beep 3" and not "beep 2".
  object.setText(
      "beep click\n"
      ":@openPage ignored words\n"
      "' a comment: beep no\n"
      "\n"
      "   \t\n"
      "\t beep 1\n"
      "  :not a label\n"
      "beep 2\n"
      ":not\n"
      "beep 3\n",
      0);
  EXPECT_EQ(send(object, "@openPage"), ResultDone);
  EXPECT_EQ(log, (Log{"beep@book(object) 1"}));
  log.clear();
  EXPECT_EQ(send(object, "not"), ResultDone);
  EXPECT_EQ(log, (Log{"beep@book(object) 3"}));
}

TEST_F(Chain, StopAndErrorEndTheRunningHandler) {
  struct Case {
    const char* script;
    CommandResult result;
    Log log;
    size_t messages;
  };
  // A stop or an error ends the handlers that called the failing line too: after "sub" stops at
  // "go x", neither "beep 2" nor "beep 3" runs. A handler with no lines succeeds, with or without
  // a final line break.
  const Case cases[] = {
      {":m\nbeep 1\ngo cap2\nbeep 2\n",
       ResultStop,
       {"beep@book(object) 1", "go@book(object) cap2"},
       0},
      {":m\nbeep 1\nzork\nbeep 2\n", ResultError, {"beep@book(object) 1"}, 1},
      {":m\nbeep 1\nsub\nbeep 3\n:sub\ngo x\nbeep 2\n",
       ResultStop,
       {"beep@book(object) 1", "go@book(object) x"},
       0},
      {":m\n", ResultDone, {}, 0},
      {":m", ResultDone, {}, 0},
  };
  for (const Case& c : cases) {
    log.clear();
    messages.messages.clear();
    object.setText(c.script, 0);
    EXPECT_EQ(send(object, "m"), c.result) << c.script;
    EXPECT_EQ(log, c.log) << c.script;
    EXPECT_EQ(messages.messages.size(), c.messages) << c.script;
  }
}

TEST_F(Chain, UnknownCommandIsReportedOnceFromTheTop) {
  page.setText(":@openPage\nfrobnicate 1 2\n", 0);
  EXPECT_EQ(send(object, "@openPage"), ResultError);
  // The error travels back through the page's handler to the sender, yet there is one message,
  // because the outer deliveries pass it on without a report of their own.
  EXPECT_EQ(messages.messages,
            (std::vector<std::string>{"Comando non riconosciuto:\n\n <frobnicate>"}));
}

TEST_F(Chain, ClickIsHandledByTheObjectItIsSentTo) {
  struct Case {
    const char* script;
    Log log;
  };
  // The lines before the first label are what a click runs; a ":@click" label is not used. An
  // object without such lines still answers ResultDone, and the click does not climb to the page,
  // whose "beep page" would show in the log.
  const Case cases[] = {
      {"", {}},
      {":@openPage\nbeep open\n", {}},
      {":@click\nbeep labelled\n", {}},
      {"beep 1\n' comment\nbeep 2\n:@openPage\nbeep open\n",
       {"beep@book(object) 1", "beep@book(object) 2"}},
  };
  page.setText("beep page\n", 0);
  for (const Case& c : cases) {
    log.clear();
    object.setText(c.script, 0);
    EXPECT_EQ(send(object, "@click"), ResultDone) << c.script;
    EXPECT_EQ(log, c.log) << c.script;
  }
}

TEST_F(Chain, MessageWithoutCommandWordDoesNothing) {
  // The last text starts with a line break, so its first line is empty and the "go x" after it is
  // not run.
  for (const char* text : {"", "   ", "\t\n", "\ngo x"}) {
    EXPECT_EQ(send(object, text), ResultDone) << '"' << text << '"';
  }
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(messages.messages.empty());
}

TEST_F(Chain, RunawayRecursionEndsWithTheStackMessage) {
  struct Case {
    const char* what;
    ScriptObject* target;
    const char* message;
    CommandResult result;
  };
  object.setText(":loop\nloop\nbeep after\n", 0);
  // Up the chain each time: the book's handler calls itself through the page.
  book.setText(":climb\nsend page climb\n", 0);
  page.setText(":ping\nsend background pong\n", 0);
  background.setText(":pong\nsend page ping\n", 0);
  // In the first case the error ends each "loop" handler in turn, so "beep after" is not reached
  // and the sender gets ResultError. In the other two the calls pass through the book's "send",
  // which drops the inner error, so the outcome is ResultDone. Either way the message appears
  // once.
  const Case cases[] = {
      {"a handler calling itself", &object, "loop", ResultError},
      {"a handler sending to itself", &book, "climb", ResultDone},
      {"two handlers sending to each other", &page, "ping", ResultDone},
  };
  for (const Case& c : cases) {
    log.clear();
    messages.messages.clear();
    EXPECT_EQ(send(*c.target, c.message), c.result) << c.what;
    EXPECT_EQ(messages.messages,
              (std::vector<std::string>{"Spazio insufficiente nello stack della CPU "}))
        << c.what;
    for (const std::string& entry : log)
      EXPECT_EQ(entry.find("after"), std::string::npos) << c.what;
  }
  // Nothing is left behind: the next message is delivered as usual.
  messages.messages.clear();
  log.clear();
  EXPECT_EQ(send(object, "beep ok"), ResultDone);
  EXPECT_EQ(log, (Log{"beep@book(-) ok"}));
  EXPECT_TRUE(messages.messages.empty());
}

TEST_F(Chain, DeepButBoundedNestingIsDelivered) {
  // A chain of handlers each calling the next, well under the limit.
  std::string script;
  constexpr int kLevels = 50;
  // h0 calls h1 and so on up to h50, so 51 handlers are open at once when "beep bottom" is
  // delivered.
  for (int i = 0; i < kLevels; ++i)
    script += ":h" + std::to_string(i) + "\nh" + std::to_string(i + 1) + "\n";
  script += ":h" + std::to_string(kLevels) + "\nbeep bottom\n";
  object.setText(script.c_str(), 1);
  EXPECT_EQ(send(object, "h0"), ResultDone);
  EXPECT_EQ(log, (Log{"beep@book(object) bottom"}));
  EXPECT_TRUE(messages.messages.empty());
}

TEST_F(Chain, TooLittleHeapStopsBeforeTokenizing) {
  const uint64_t saved = pc::heap::budget();
  // Leaves one byte less than script::kMinFreeHeap. The budget is put back before the checks, so
  // they do not run under the limit, and the empty log shows that no built-in was reached.
  pc::heap::setBudget(pc::heap::allocatedBytes() + script::kMinFreeHeap - 1);
  const CommandResult result = executeText(page, "@openPage");
  pc::heap::setBudget(saved);
  EXPECT_EQ(result, ResultError);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(messages.messages, (std::vector<std::string>{"Memoria insufficiente"}));
}

}  // namespace
}  // namespace nuvra
