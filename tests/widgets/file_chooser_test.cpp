/*
 * Drives a file chooser with input queued in advance and checks what it lists, what it returns and
 * where it leaves the current directory. A fixture test first queues clicks and keys, then calls
 * run, which blocks until the dialog ends while an idle handler records each change of state in
 * seen. The results are read afterwards from seen, from the chooser's name buffer and from the
 * messages gathered in shown. The closing test does without the fixture: it starts the machine
 * itself and calls the directory and drive functions directly.
 */
#include "widgets/file_chooser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "graphics/font_saver.h"
#include "graphics/text.h"
#include "platform/dos_directory.h"
#include "platform/dos_files.h"
#include "widgets/dialog_button.h"
#include "widgets/dir_saver.h"
#include "widgets/directory.h"
#include "widgets/drive_chooser.h"
#include "widgets/input_line.h"
#include "widgets/label.h"
#include "widgets/list_box.h"
#include "widgets_fixture.h"

namespace rqm {
namespace {

namespace fs = std::filesystem;

std::string dirEntry(const std::string& name) {
  return std::string{kFolderSymbol} + name;
}
std::string fileEntry(const std::string& name) {
  return std::string{kFileSymbol} + name;
}

// A temporary tree of books, other files and directories, some names in
// capitals, one hidden:
//   alfa.nvb  Beta.NVB  note.txt  .nascosto.nvb
//   libri/  storia.nvb  Zeta/
//   capitoli/  uno.nvb
class FileChooserTest : public WidgetsFixture {
 protected:
  void SetUp() override {
    WidgetsFixture::SetUp();
    // mkdtemp overwrites the six X's in place, so it needs a writable buffer, and root can be
    // taken from pattern only after the call.
    std::string pattern = (fs::temp_directory_path() / "nuvra-Chooser-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root = pattern;
    for (const char* f : {"alfa.nvb", "Beta.NVB", "note.txt", ".nascosto.nvb", "libri/storia.nvb",
                          "capitoli/uno.nvb"}) {
      fs::create_directories((fs::path(root) / f).parent_path());
      std::ofstream(fs::path(root) / f) << "x";
    }
    fs::create_directories(fs::path(root) / "libri" / "Zeta");
    startDirectory = pc::currentDirectory();
    chooser = new FileChooser();
  }
  void TearDown() override {
    chooser->destroy(DestroyDefault);
    // Goes back before the tree is deleted, in case a test left the current directory inside it.
    // The error_code overload keeps a failed removal from throwing.
    pc::changeDirectory(startDirectory);
    std::error_code ignored;
    fs::remove_all(root, ignored);
    WidgetsFixture::TearDown();
  }

  // What the chooser shows, recorded every time it changes while it runs.
  struct Seen {
    std::string directory;
    std::vector<std::string> entries;
    int selected;
    std::string name;
    friend bool operator==(const Seen&, const Seen&) = default;
  };
  Seen now() const {
    return Seen{chooser->hostDirectory, chooser->entries, chooser->listBox->selected,
                chooser->nameText};
  }
  // Input must be queued before the call, since control does not return to the test until the
  // chooser ends. A null initialName lets the first file fill the name field, while an empty
  // string leaves it blank.
  int32_t run(const char* directory, const char* pattern, const char* initialName = nullptr) {
    seen.clear();
    // The state is recorded before stopWhenQuiet gets its turn, so the final one is kept even if
    // that call ends the loop. Nothing is recorded while the chooser is hidden, and repeats are
    // dropped only against the last record: a state that comes back later is stored again.
    currentDispatcher()->idle = [this](int16_t state) {
      if (!chooser->hidden && (seen.empty() || !(seen.back() == now()))) seen.push_back(now());
      stopWhenQuiet()(state);
    };
    const int32_t result =
        chooser->run("Scegli il libro da leggere:", directory, pattern, initialName);
    currentDispatcher()->idle = nullptr;
    return result;
  }
  void clickOn(const View* v) {
    click((v->bounds.x1 + v->bounds.x2) / 2, (v->bounds.y1 + v->bounds.y2) / 2);
  }
  std::string root;
  std::string startDirectory;
  FileChooser* chooser = nullptr;
  std::vector<Seen> seen;
};

// The pattern matches Beta.NVB in spite of its capitals and drops note.txt; the hidden
// .nascosto.nvb is left out although its ending fits.
TEST_F(FileChooserTest, DirectoryButtonAddsAndRemovesTheDirectories) {
  clickOn(chooser->dirsButton);
  clickOn(chooser->dirsButton);
  key(pc::kKeyEscape);
  EXPECT_EQ(run(root.c_str(), "*.nvb"), MsgCancel);
  // Names as the host spells them, in the order of their lower case.
  const std::vector<std::string> files{fileEntry("alfa.nvb"), fileEntry("Beta.NVB")};
  const std::vector<std::string> all{dirEntry(".."), dirEntry("capitoli"), dirEntry("libri"),
                                     fileEntry("alfa.nvb"), fileEntry("Beta.NVB")};
  std::vector<std::vector<std::string>> lists;
  for (const Seen& s : seen) {
    // seen also grows when only the selection or the name changes, so neighbouring records with
    // equal entries are folded into one. What remains is the list without directories, with them,
    // and without them again.
    if (lists.empty() || lists.back() != s.entries) lists.push_back(s.entries);
    EXPECT_EQ(s.directory, root);
  }
  EXPECT_EQ(lists, (std::vector<std::vector<std::string>>{files, all, files}));
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front().selected, 0);
  EXPECT_EQ(seen.front().name, "alfa.nvb") << "the first file is copied to the name field";
  EXPECT_EQ(pc::currentDirectory(), startDirectory) << "run puts the directory back";
  // The entries are gone once run returns, which is why lists are checked through seen.
  EXPECT_TRUE(chooser->entries.empty());
  EXPECT_TRUE(shown.empty());
}

TEST_F(FileChooserTest, ParentDirectorySelectsTheDirectoryJustLeft) {
  const std::string libri = root + "/libri";
  clickOn(chooser->dirsButton);
  key(pc::kKeyHome);   // back to the list, on ".."
  key(pc::kKeyEnter);  // ".." chosen
  key(pc::kKeyEscape);
  EXPECT_EQ(run(libri.c_str(), "*.nvb"), MsgCancel);
  ASSERT_FALSE(seen.empty());
  // The first record has files only; the second, after the button, has the directories too.
  // Without a second record the index falls back to 0 and the comparison fails instead of reading
  // past the end.
  const Seen& inLibri = seen[seen.size() > 1 ? 1 : 0];
  EXPECT_EQ(inLibri.entries,
            (std::vector<std::string>{dirEntry(".."), dirEntry("Zeta"), fileEntry("storia.nvb")}));
  const Seen& last = seen.back();
  EXPECT_EQ(last.directory, root);
  // Stops the test on -1, no selection, which the cast below would turn into a huge index.
  ASSERT_GE(last.selected, 0);
  EXPECT_EQ(last.entries[static_cast<size_t>(last.selected)], dirEntry("libri"));
  EXPECT_EQ(last.name, "") << "a directory selected leaves the name empty";

  // Run again without a directory: it opens where it was last.
  key(pc::kKeyEscape);
  // The first run was cancelled while in root, and that is still the directory an empty argument
  // reopens. run clears seen, so front() belongs to this second run.
  run("", "*.nvb");
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front().directory, root);
}

TEST_F(FileChooserTest, TypedPathChangesThereAndReturnsTheFullPath) {
  // A character typed on the list starts a new name in the field; '\' separates too.
  type("c:" + root + "\\libri\\storia.nvb");
  key(pc::kKeyEnter);
  ASSERT_EQ(run(root.c_str(), "*.nvb"), MsgOk);
  EXPECT_STREQ(chooser->nameText, (root + "/libri/storia.nvb").c_str());
  EXPECT_NE(pc::DosFile::open(chooser->nameText, pc::OpenMode::Read), nullptr);
  EXPECT_EQ(pc::currentDirectory(), startDirectory);
  EXPECT_TRUE(shown.empty());
}

TEST_F(FileChooserTest, TypedPathConfirmedWithTheOkButton) {
  type("capitoli/uno.nvb");
  clickOn(chooser->okButton);
  ASSERT_EQ(run(root.c_str(), "*.nvb"), MsgOk);
  EXPECT_STREQ(chooser->nameText, (root + "/capitoli/uno.nvb").c_str());
}

TEST_F(FileChooserTest, EnterOnAnEmptyNameCancels) {
  key(pc::kKeyEnter);
  EXPECT_EQ(run(root.c_str(), "*.nvb", ""), MsgCancel);
  EXPECT_FALSE(chooser->nameField->focused) << "the focus chain unwinds when it ends";
}

TEST_F(FileChooserTest, MissingDirectoryInATypedNameIsReportedAndTheChooserStays) {
  type("nessuna/x.nvb");
  key(pc::kKeyEnter);
  key(pc::kKeyEscape);  // the message box
  key(pc::kKeyEscape);
  EXPECT_EQ(run(root.c_str(), "*.nvb"), MsgCancel);
  EXPECT_EQ(shown, (std::vector<std::string>{"La directory \"nessuna\" non esiste."}));
  EXPECT_EQ(seen.back().directory, root) << "the directory is unchanged";
}

TEST_F(FileChooserTest, DoubleClickOnAFileChoosesIt) {
  const vistel::Rect r = chooser->listBox->listRect();
  // The dialog is placed when it is made; the list's rows are known before it shows.
  const int rowY = r.y1 + chooser->listBox->rowHeight() + chooser->listBox->rowHeight() / 2;
  // rowY lies one and a half rows below the top of the list, so the middle of row 1 is hit:
  // alfa.nvb is row 0, Beta.NVB row 1.
  doubleClick(r.x1 + 10, rowY);
  ASSERT_EQ(run(root.c_str(), "*.nvb"), MsgOk);
  EXPECT_STREQ(chooser->nameText, (root + "/Beta.NVB").c_str());
}

TEST_F(FileChooserTest, SubdirectoryChosenFromTheListIsEntered) {
  // With directories on, root lists "..", capitoli, libri and then the files, so two Downs after
  // Home reach libri. Its own list is "..", Zeta, storia.nvb with the selection on the first
  // entry, and two more Downs reach the file.
  clickOn(chooser->dirsButton);
  key(pc::kKeyHome);
  key(pc::kKeyDown);
  key(pc::kKeyDown);   // libri
  key(pc::kKeyEnter);  // entered
  key(pc::kKeyDown);
  key(pc::kKeyDown);  // storia.nvb
  key(pc::kKeyEnter);
  ASSERT_EQ(run(root.c_str(), "*.nvb"), MsgOk);
  EXPECT_STREQ(chooser->nameText, (root + "/libri/storia.nvb").c_str());
}

TEST_F(FileChooserTest, DriveButtonOffersTheOneDrive) {
  clickOn(chooser->driveButton);
  key(pc::kKeyEnter);  // C: confirmed in the drive chooser
  key(pc::kKeyEscape);
  EXPECT_EQ(run(root.c_str(), "*.nvb"), MsgCancel);
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(seen.back().directory, root);

  // chooseDrive gives 2, which is C: counting A: as 0, for Enter and Escape alike. run has cleared
  // the idle handler, so each round installs the one that ends the loop.
  for (uint16_t k : {pc::kKeyEnter, pc::kKeyEscape}) {
    key(k);
    currentDispatcher()->idle = stopWhenQuiet();
    EXPECT_EQ(chooseDrive(-1), 2);
  }
}

// Host names in UTF-8, one in Latin-1 (not UTF-8 at all), one with a letter
// the interface font does not draw and one with letters code page 437 lacks.
TEST_F(FileChooserTest, HostNamesAreShownInCodePage437AndOpenedByTheirOwnBytes) {
  const fs::path nomi = fs::path(root) / "nomi";
  fs::create_directories(nomi / "citt\u00e0 vecchia");
  for (const char* f : {"perch\u00e9.nvb", "caf\xe9.nvb", "stra\u00dfe.nvb", "\u65e5\u672c.nvb"})
    std::ofstream(nomi / f) << "x";
  // The two Japanese letters become one '?' each, not one per byte. That file comes last although
  // '?' sorts before letters, so the order does not come from the text shown.
  const std::vector<std::string> shownFiles{fileEntry("caf?.nvb"), fileEntry("perch\x82.nvb"),
                                            fileEntry("stra?e.nvb"), fileEntry("??.nvb")};
  struct Case {
    const char* what;
    std::string input;  // typed; '\n' is Enter, '\x02' Down on the list
    std::string chosen;
  };
  const Case cases[] = {
      {"a name that is not UTF-8, from the list", "\n", "caf\xe9.nvb"},
      {"an accented name, from the list", "\x02\n", "perch\u00e9.nvb"},
      {"an accented name, typed", "perch\x82.nvb\n", "perch\u00e9.nvb"},
      {"a path with an accented directory, typed", "citt\x85 vecchia/../perch\x82.nvb\n",
       "perch\u00e9.nvb"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char k : c.input) {
      if (k == '\n') {
        key(pc::kKeyEnter);
      } else if (k == '\x02') {
        key(pc::kKeyDown);
      } else {
        // Where char is signed, 0x82 would widen to 0xFF82; the cast keeps the key word at 0x0082.
        key(static_cast<uint8_t>(k));
      }
    }
    ASSERT_EQ(run(nomi.c_str(), "*.nvb"), MsgOk);
    EXPECT_EQ(seen.front().entries, shownFiles);
    EXPECT_EQ(std::string(chooser->nameText), (nomi / c.chosen).string());
    EXPECT_NE(pc::DosFile::open(chooser->nameText, pc::OpenMode::Read), nullptr);
    EXPECT_EQ(shown, std::vector<std::string>{});
  }

  // A directory entered from the list: its line and its entry read as the name.
  clickOn(chooser->dirsButton);
  key(pc::kKeyHome);
  key(pc::kKeyDown);   // città vecchia
  key(pc::kKeyEnter);  // entered
  key(pc::kKeyEscape);
  EXPECT_EQ(run(nomi.c_str(), "*.nvb"), MsgCancel);
  std::vector<std::string> withDirectories{dirEntry(".."), dirEntry("citt\x85 vecchia")};
  withDirectories.insert(withDirectories.end(), shownFiles.begin(), shownFiles.end());
  EXPECT_TRUE(std::any_of(seen.begin(), seen.end(),
                          [&](const Seen& s) { return s.entries == withDirectories; }));
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back().directory, (nomi / "citt\u00e0 vecchia").string());
  const std::string line = chooser->dirText;
  // 14 counts bytes in code page 437, where the accented letter takes one: the slash, six for the
  // first word and its space, seven for vecchia.
  EXPECT_EQ(line.substr(line.size() - 14), "/citt\x85 vecchia") << line;
}

TEST_F(FileChooserTest, ADirectoryWiderThanItsLineShowsItsEndOnOneLine) {
  // tail stops just before the accented letter, since up to there both encodings have the same
  // bytes: ù is two bytes in UTF-8 and the single byte 0x97 in code page 437.
  const std::string tail = "/una cartella dal nome molto lungo/e un'altra ancora pi";
  const std::string deep = root + tail + "\u00f9 lunga/libri";
  fs::create_directories(deep);
  const std::string symbol{kFolderSymbol, ' '};
  struct Case {
    std::string directory;
    std::string shown;  // in code page 437
    bool cut;
  };
  const Case cases[] = {{root, root, false}, {deep, root + tail + "\x97 lunga/libri", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.directory);
    key(pc::kKeyEscape);
    ASSERT_EQ(run(c.directory.c_str(), "*.nvb"), MsgCancel);
    const std::string line = chooser->dirText;
    Label& label = *chooser->dirLabel;
    const vistel::Rect area = label.textRect();
    const vistel::FontSaver font(label.font);
    EXPECT_LE(vistel::textWidth(line.c_str()), area.x2 - area.x1) << line;
    EXPECT_EQ(*label.skipLines(1, area), '\0') << "more than one line: " << line;
    if (!c.cut) {
      EXPECT_EQ(line, symbol + c.shown);
      continue;
    }
    const std::string mark = symbol + "...";
    ASSERT_EQ(line.rfind(mark, 0), 0u) << line;
    const std::string end = line.substr(mark.size());
    // Also guarantees that at least one character precedes the end shown, which oneMore below
    // relies on.
    ASSERT_LT(end.size(), c.shown.size());
    EXPECT_EQ(c.shown.substr(c.shown.size() - end.size()), end) << "the end of the path";
    // Adding one more character must overflow the line. With 40 of 60 characters kept, for
    // example, the piece starts at 19 and has 41.
    const std::string oneMore = mark + c.shown.substr(c.shown.size() - end.size() - 1);
    EXPECT_GT(vistel::textWidth(oneMore.c_str()), area.x2 - area.x1)
        << "as much of the end as fits";
  }
}

TEST_F(FileChooserTest, TooManyFilesGiveTheMemoryMessageAndTypingStillWorks) {
  const fs::path many = fs::path(root) / "molti";
  fs::create_directories(many);
  // The <= makes kMaxFileEntries + 1 files, just one above the limit.
  for (size_t i = 0; i <= kMaxFileEntries; ++i) {
    std::ofstream(many / ("f" + std::to_string(i) + ".nvb")) << "";
  }
  key(pc::kKeyEnter);  // the message box, shown before the chooser
  type("f1.nvb");
  key(pc::kKeyEnter);
  ASSERT_EQ(run(many.c_str(), "*.nvb"), MsgOk);
  EXPECT_EQ(shown, (std::vector<std::string>{"Memoria insufficiente per la lista dei file.\n"
                                             "Scrivere direttamente il nome del file desiderato"}));
  ASSERT_FALSE(seen.empty());
  EXPECT_TRUE(seen.front().entries.empty());
  EXPECT_STREQ(chooser->nameText, (many.string() + "/f1.nvb").c_str());
}

TEST(DirectoryTest, ChangesWithTheirMessages) {
  pc::startHeadlessMachine();
  std::vector<std::string> shown;
  setMessageObserver([&](std::string_view text) { shown.emplace_back(text); });
  testing::internal::CaptureStdout();
  std::string pattern = (fs::temp_directory_path() / "nuvra-dir-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const std::string root = pattern;
  fs::create_directories(fs::path(root) / "libri");
  const std::string start = pc::currentDirectory();
  struct Case {
    std::string path;
    int16_t result;
    std::string directory;  // the current directory afterwards; empty: unchanged
    std::vector<std::string> messages;
  };
  // A result of 1 means the change was made, -1 a missing directory, 0 a missing drive. A last
  // part that is not a directory is taken as a file name and dropped, even if no such file exists:
  // storia.nvb is not created here, yet the path to it leads to libri.
  const std::vector<Case> cases = {
      {root + "/libri", 1, root + "/libri", {}},
      {root + "/libri/storia.nvb", 1, root + "/libri", {}},
      {"C:" + root + "\\libri\\", 1, root + "/libri", {}},
      {root + "/storia", 1, root, {}},
      {root + "/manca/x.nvb", -1, "", {"La directory \"" + root + "/manca\" non esiste."}},
      {"a:/libri", 0, "", {"Il drive A: non esiste."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    shown.clear();
    {
      // The inner block ends the saver's life before the current directory is checked below.
      const DirSaver saver;
      EXPECT_EQ(changeDirectoryTo(c.path, true), c.result);
      if (c.directory.empty()) {
        EXPECT_EQ(pc::currentDirectory(), start);
      } else {
        EXPECT_EQ(currentDirectoryPath(), c.directory);
      }
    }
    EXPECT_EQ(pc::currentDirectory(), start) << "DirSaver puts the directory back";
    EXPECT_EQ(shown, c.messages);
  }
  shown.clear();
  EXPECT_EQ(changeDrive(1, true), 0);
  EXPECT_EQ(changeDrive(2, true), 1);
  // Fails like drive 1 above, but with false no message is added to shown.
  EXPECT_EQ(changeDrive(0, false), 0);
  EXPECT_EQ(changeDirectory("", true), 1);
  EXPECT_EQ(shown, (std::vector<std::string>{"Il drive B: non esiste."}));
  testing::internal::GetCapturedStdout();
  // The observer holds a reference to the local shown, so it is removed before that vector goes
  // away.
  setMessageObserver(nullptr);
  fs::remove_all(root);
  pc::stopMachine();
}

}  // namespace
}  // namespace rqm
