// The live preview as an author uses it, on the headless machine: the folder
// is packed and read, a card file is saved, the clock runs on, and the reader
// shows the same page as saved, or keeps the last good one and says why.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>

#include "content/card.h"
#include "content/page_object.h"
#include "platform/machine.h"
#include "reader/app_state.h"
#include "reader/reader.h"
#include "testlib/book_dir.h"
#include "tools/preview_session.h"
#include "tools/reading_driver.h"
#include "tools/tool_run.h"

namespace nuvrabook {
namespace {

// The card of page "due": a rectangle filled with the colour of that letter,
// showing text.
std::string dueCard(char fill, const std::string& text) {
  return std::string("=\r\n::@openPage\r\n:sound 440 10\r\n-R \"scritta @10,10 D200,40 A") + fill +
         "\r\n\"" + text + "\r\n";
}

// Steps made as the reading goes: each may look at the reader or change the
// folder before it gives the step the reader is to take.
class SessionSteps : public StepSource {
 public:
  using Step = std::function<std::optional<PlayStep>()>;
  explicit SessionSteps(std::vector<Step> steps) : steps_(std::move(steps)) {}
  std::optional<PlayStep> nextStep() override {
    if (next_ >= steps_.size()) return std::nullopt;
    return steps_[next_++]();
  }
  bool exhausted() const override { return next_ >= steps_.size(); }

 private:
  std::vector<Step> steps_;
  size_t next_ = 0;
};

PlayStep waitFor(uint32_t ms) {
  PlayStep step;
  step.kind = PlayStep::Kind::Wait;
  step.ms = ms;
  return step;
}

class PreviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.ok());
    makeFolder();
  }
  // The book's folder, as the author first wrote it.
  void makeFolder() {
    folder = dir.path() + "/sorgente";
    std::filesystem::remove_all(folder);
    ASSERT_TRUE(std::filesystem::create_directory(folder));
    write("prova.ver", std::string{1, 0, 2, 2});
    write("prova.pgx", "uno\r\ndue\r\n");
    write("uno.crd", "=\r\n-R \"prima @0,0 D50,50\r\n:go due\r\n");
    write("due.crd", dueCard('E', "Prima"));
  }
  void write(const std::string& name, const std::string& bytes) const {
    ASSERT_TRUE(writeFile(folder + "/" + name, bytes)) << name;
  }

  // The reading of the preview, driven by steps, with the page "due" shown first.
  std::string read(std::vector<SessionSteps::Step> steps) {
    PreviewSession session(folder, {}, sessionOut, sessionErr);
    EXPECT_TRUE(session.start()) << sessionErr.str();
    session.attach("due");
    session_ = &session;
    SessionSteps source(std::move(steps));
    std::ostringstream out, err;
    ReadingDriver driver(source, DriverOptions{.autoOk = true}, out, err);
    EXPECT_TRUE(driver.run(session.bookPath())) << err.str();
    EXPECT_TRUE(driver.allStepsGiven());
    session_ = nullptr;
    return out.str();
  }

  // The pixel value of the fill of the rectangle "scritta" of page due, and its text.
  static uint8_t rectangleColour() {
    nuvra::PageObject* o = nuvra::findByName(*nuvra::appState.reader->pageCard, "scritta");
    if (o == nullptr) return 0xFF;
    // The corner away from the text, inside the border.
    return pc::machine().video().screen().at(o->bounds.x2 - 3, o->bounds.y2 - 3);
  }
  static std::string rectangleText() {
    nuvra::PageObject* o = nuvra::findByName(*nuvra::appState.reader->pageCard, "scritta");
    return o != nullptr && o->text.text != nullptr ? o->text.text : "(none)";
  }
  static std::string pageShown() { return std::string(nuvra::appState.reader->pageShown().view()); }

  testlib::BookDir dir;
  std::string folder;
  std::ostringstream sessionOut, sessionErr;
  PreviewSession* session_ = nullptr;
};

constexpr uint8_t kColourE = 4;
constexpr uint8_t kColourL = 11;

TEST_F(PreviewTest, ShowsTheSavedPageAgainWithinASecondWithoutLeavingIt) {
  const std::string out = read({
      [] { return waitFor(500); },
      [this] {
        EXPECT_EQ(pageShown(), "due");
        EXPECT_EQ(rectangleColour(), kColourE);
        write("due.crd", dueCard('L', "Dopo il salvataggio"));
        return waitFor(1000);
      },
      [this] {
        EXPECT_EQ(pageShown(), "due") << "the page is left";
        EXPECT_EQ(rectangleColour(), kColourL) << "the saved colour is not shown";
        EXPECT_EQ(rectangleText(), "Dopo il salvataggio\n");
        EXPECT_EQ(session_->reloads(), 1);
        EXPECT_EQ(session_->fault(), "");
        return std::nullopt;
      },
  });
  // Each showing runs the page's "@openPage" as an arrival does.
  EXPECT_EQ(out, "page uno\npage due\nbeep 440 10\npage due\nbeep 440 10\n");
  EXPECT_EQ(sessionOut.str(), "nuvrabook preview: due.crd saved, due shown again\n");
  EXPECT_EQ(sessionErr.str(), "");
}

TEST_F(PreviewTest, ABrokenSaveShowsItsFaultAndKeepsTheLastGoodPage) {
  struct Case {
    std::string what;
    std::string file, bytes;  // the broken save
    std::string fault;        // the start of the message, after the folder's path
  };
  const std::vector<Case> cases = {
      {"a card that does not load", "due.crd", dueCard('L', "Rotta") + "#?\r\n",
       "/due.crd:6: the card does not load: a record begins with"},
      {"a file that cannot be a member", "capitolo uno.crd", "=\r\n",
       "/capitolo uno.crd: the name does not fit a member"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    makeFolder();
    sessionOut.str("");
    sessionErr.str("");
    read({
        [] { return waitFor(500); },
        [&] {
          write(c.file, c.bytes);
          return waitFor(1000);
        },
        [&] {
          EXPECT_EQ(pageShown(), "due");
          EXPECT_EQ(rectangleColour(), kColourE) << "the broken save is shown";
          EXPECT_EQ(session_->reloads(), 0);
          EXPECT_NE(session_->fault().find(folder + c.fault), std::string::npos)
              << session_->fault();
          // The title bar names the file in the folder.
          EXPECT_EQ(nuvra::appState.reader->titleText.find(c.fault.substr(1)), 0u)
              << "title: " << nuvra::appState.reader->titleText;
          // Mended, the save is shown.
          std::filesystem::remove(folder + "/capitolo uno.crd");
          write("due.crd", dueCard('L', "Riparata"));
          return waitFor(1000);
        },
        [&] {
          EXPECT_EQ(rectangleColour(), kColourL);
          EXPECT_EQ(session_->reloads(), 1);
          EXPECT_EQ(session_->fault(), "");
          EXPECT_EQ(nuvra::appState.reader->titleText, "");
          return std::nullopt;
        },
    });
    EXPECT_NE(sessionErr.str().find(c.fault), std::string::npos) << sessionErr.str();
  }
}

// Saves the reader takes differently: the page shown leaves the index, or
// the book packs but the reader would not open it.
TEST_F(PreviewTest, APageThatGoesShowsTheFirstAndABookThatWouldNotOpenKeepsTheLastGood) {
  read({
      [] { return waitFor(500); },
      [this] {
        write("prova.pgx", "uno\r\n");
        return waitFor(1000);
      },
      [this] {
        EXPECT_EQ(pageShown(), "uno");
        EXPECT_EQ(session_->reloads(), 1);
        // Without its version member the reader would refuse the book.
        std::filesystem::remove(folder + "/prova.ver");
        return waitFor(1000);
      },
      [this] {
        EXPECT_EQ(pageShown(), "uno") << "the last good book is not shown again";
        EXPECT_TRUE(nuvra::appState.reader->bookOpen());
        EXPECT_EQ(session_->reloads(), 1);
        EXPECT_EQ(session_->fault(),
                  "nuvrabook preview: " + folder +
                      "/prova.ver: missing or short, and the reader opens no book without it");
        return std::nullopt;
      },
  });
}

TEST_F(PreviewTest, LeavesEditorsFilesOutAndRefusesAFolderWithoutABookToOpen) {
  // A swap file and a backup beside the card do not stop the book.
  write(".due.crd.swp", "not a member");
  write("due.crd~", "=\r\n");
  {
    PreviewSession session(folder, {}, sessionOut, sessionErr);
    EXPECT_TRUE(session.start()) << sessionErr.str();
    EXPECT_TRUE(session.hasPage("due"));
    EXPECT_FALSE(session.hasPage("tre"));
  }
  // A folder the reader could not open is refused before a window opens.
  struct Case {
    std::string file, bytes;  // written, or removed when bytes is empty
    std::string error;
  };
  const std::vector<Case> cases = {
      {"prova.ver", "", "/prova.ver: missing or short"},
      {"prova.ver", std::string{1, 0, 3, 2}, "/prova.ver: asks for a reader newer than 2.2"},
      {"prova.pgx", "\r\n", "/prova.pgx: holds no page"},
      {"uno.crd", "#\r\n", "/uno.crd:1: the card does not load"},
      {"prova.pgx", "", ": no page index"},
  };
  for (const Case& c : cases) {
    makeFolder();
    if (c.bytes.empty()) {
      std::filesystem::remove(folder + "/" + c.file);
    } else {
      write(c.file, c.bytes);
    }
    sessionErr.str("");
    PreviewSession session(folder, {}, sessionOut, sessionErr);
    EXPECT_FALSE(session.start()) << c.error;
    EXPECT_NE(sessionErr.str().find(folder + c.error), std::string::npos) << sessionErr.str();
  }
}

}  // namespace
}  // namespace nuvrabook
