// Editing sessions on books made here: each script drives the editor as a
// person would, and the folder is read back byte by byte.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "testlib/temp_dir.h"
#include "tool_run.h"
#include "tools/book_check.h"
#include "tools/editor_dialogs.h"
#include "tools/nuvrabook_commands.h"

namespace nuvrabook {
namespace {

namespace fs = std::filesystem;

// The card's top-left corner on the screen.
constexpr int kCardX = 16;
constexpr int kCardY = 70;

const char* const kPageOne =
    "-R \"primo @10,10 D200,100 AO\n"
    "\"Ciao\n"
    "\n"
    "   -O   @300,50 D100,80  AL\n"
    ":go due\n";
const char* const kPageTwo = "=AH\n::@openPage\n:showMsg \"arrivato\"\n";
const char* const kBackground = "-R \"basso @0,300 D610,50 AH\n";

class EditSession : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.ok());
    fs::create_directory("libro");
    put("libro.ver", std::string{0, 0, 2, 2});
    put("libro.pgx", "uno\ndue sfondo\n");
    put("libro.glb", "\"Prova\n");
    put("uno.crd", kPageOne);
    put("due.crd", kPageTwo);
    put("sfondo.crd", kBackground);
  }
  static void put(const std::string& name, const std::string& bytes) {
    ASSERT_TRUE(writeFile("libro/" + name, bytes));
  }
  static std::string file(const std::string& name) { return readFile("libro/" + name); }
  static ToolResult edit(const std::string& script) {
    EXPECT_TRUE(writeFile("edit.play", script));
    return runCommand(editCommand, {"libro", "--script", "edit.play", "--auto-ok"});
  }
  static std::string at(int x, int y) {
    return std::to_string(kCardX + x) + " " + std::to_string(kCardY + y);
  }
  static std::string click(vistel::Point p) {
    return "click " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
  }
  static std::string keys(const std::string& key, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
      out += "key " + key + "\n";
    return out;
  }

  testlib::TempDir dir_;
};

TEST_F(EditSession, WrongFoldersAndScriptsAreRefusedWithTheirReason) {
  fs::create_directory("vuota");
  fs::create_directory("doppia");
  ASSERT_TRUE(writeFile("doppia/a.pgx", "uno\n") && writeFile("doppia/b.pgx", "due\n"));
  ASSERT_TRUE(writeFile("bad.play", "key tab\nfly 1 2\n"));
  ASSERT_TRUE(writeFile("good.play", "save\n"));
  ASSERT_TRUE(writeFile("play.play", "save\n"));
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  const Case cases[] = {
      {{"nessuna", "--script", "good.play"}, "not a directory that can be read"},
      {{"vuota", "--script", "good.play"}, "no page index"},
      {{"doppia", "--script", "good.play"}, "more than one page index"},
      {{"libro", "--script", "bad.play"}, "bad.play:2: unknown command fly"},
      {{"libro", "--script", "missing.play"}, "missing.play: cannot be opened"},
      {{"libro", "--colour"}, "unknown option --colour"},
      {{}, "needs a book's source folder"},
  };
  for (const Case& c : cases) {
    std::ostringstream out, err;
    ToolIo io{out, err};
    EXPECT_EQ(editCommand.run(c.args, io), 1) << c.error;
    EXPECT_NE(err.str().find(c.error), std::string::npos) << err.str();
  }
  // "save" is the editor's: play does not take it.
  EXPECT_NE(runCommand(playCommand, {"libro.nvb", "play.play"}).err.find("unknown command save"),
            std::string::npos);
  EXPECT_EQ(file("uno.crd"), kPageOne);
}

TEST_F(EditSession, SavingWithoutAChangeKeepsEveryByte) {
  const ToolResult r = edit("click " + at(50, 50) + "\nkey tab\nsave\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "saved " + fs::absolute("libro").string() + "\n");
  EXPECT_EQ(file("uno.crd"), kPageOne);
  EXPECT_EQ(file("libro.pgx"), "uno\ndue sfondo\n");
}

TEST_F(EditSession, DemoBookSourcesSaveUnchanged) {
  const char* root = std::getenv("NUVRA_SOURCE_DIR");
  const fs::path demo = fs::path(root != nullptr ? root : ".") / "books/demo";
  fs::copy(demo, "demo");
  ASSERT_TRUE(writeFile("demo.play", "key pgdn\nkey tab\nkey f6\nsave\n"));
  const ToolResult r = runCommand(editCommand, {"demo", "--script", "demo.play"});
  EXPECT_EQ(r.status, 0) << r.err;
  for (const auto& entry : fs::directory_iterator(demo))
    EXPECT_EQ(readFile("demo/" + entry.path().filename().string()), readFile(entry.path().string()))
        << entry.path();
}

TEST_F(EditSession, StarterBookSavesUnchangedAndEditedPacksClean) {
  ASSERT_EQ(runCommand(newCommand, {"Inizio", "starter"}).status, 0);
  fs::copy("starter", "original");
  ASSERT_TRUE(writeFile("look.play", "key pgdn\nkey tab\nkey f6\nsave\n"));
  ToolResult r = runCommand(editCommand, {"starter", "--script", "look.play"});
  EXPECT_EQ(r.status, 0) << r.err;
  for (const auto& entry : fs::directory_iterator("original"))
    EXPECT_EQ(readFile("starter/" + entry.path().filename().string()),
              readFile(entry.path().string()))
        << entry.path();
  ASSERT_TRUE(writeFile("change.play", "key tab\nkey right\nkey ctrl+o\nkey ctrl+n\nsave\n"));
  r = runCommand(editCommand, {"starter", "--script", "change.play"});
  EXPECT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(runCommand(packCommand, {"starter", "inizio.nvb"}).status, 0);
  for (const BookProblem& p : checkBook("inizio.nvb"))
    ADD_FAILURE() << p.member << ":" << p.line << ": " << p.message;
}

TEST_F(EditSession, DragMovesAndHandleResizesChangingOnlyTheirTokens) {
  // A drag on the body moves; a drag on the bottom-right handle (the
  // corner, after the move) resizes.
  ToolResult r = edit("drag " + at(100, 50) + " " + at(150, 80) + "\nsave\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(file("uno.crd"),
            "-R \"primo @60,40 D200,100 AO\n\"Ciao\n\n   -O   @300,50 D100,80  AL\n:go due\n");
  r = edit("click " + at(100, 50) + "\ndrag " + at(260, 140) + " " + at(280, 150) + "\nsave\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(file("uno.crd"),
            "-R \"primo @60,40 D220,110 AO\n\"Ciao\n\n   -O   @300,50 D100,80  AL\n:go due\n");
}

// The colour of a screen pixel in a binary PPM shot.
std::string pixel(const std::string& shot, int x, int y) {
  const size_t header = shot.size() - 640 * 480 * 3;
  return shot.substr(header + (static_cast<size_t>(y) * 640 + x) * 3, 3);
}

TEST_F(EditSession, SelectionHandlesAndTheNameUnderThePointerAreDrawn) {
  const ToolResult r = edit(
      "move 600 380\nshot plain.ppm\nkey tab\nshot selected.ppm\n"
      "move " +
      at(100, 50) + "\nshot hover.ppm\n");
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string plain = readFile("plain.ppm"), selected = readFile("selected.ppm"),
                    hover = readFile("hover.ppm");
  ASSERT_FALSE(plain.empty());
  // The handle at the rectangle's bottom-right corner (210, 110): white
  // inside a black frame, where the page was white before.
  const int hx = kCardX + 210, hy = kCardY + 110;
  EXPECT_EQ(pixel(selected, hx, hy), std::string("\xff\xff\xff", 3));
  EXPECT_EQ(pixel(selected, hx - 3, hy - 3), std::string(3, '\0'));
  EXPECT_NE(pixel(plain, hx - 3, hy - 3), pixel(selected, hx - 3, hy - 3));
  // The name "primo" in a box just below and right of the pointer.
  int differing = 0;
  for (int y = kCardY + 66; y < kCardY + 80; ++y) {
    for (int x = kCardX + 112; x < kCardX + 150; ++x)
      differing += pixel(selected, x, y) != pixel(hover, x, y);
  }
  EXPECT_GT(differing, 100);
}

TEST_F(EditSession, KeysNudgeWithinWhatThePageHolds) {
  // The oval is the second object: Tab twice. Shift+arrows go by 8.
  ToolResult r = edit("key tab\nkey tab\nkey left\nkey shift+down\nkey shift+down\nsave\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(file("uno.crd").find("-O @299,66 D100,80 AL\n:go due\n"), std::string::npos)
      << file("uno.crd");
  // Dragged far to the right, the object keeps its left edge on the page.
  const std::string y = " " + std::to_string(kCardY + 70);
  r = edit("key tab\nkey tab\ndrag " + at(320, 70) + " 639" + y + "\ndrag 622" + y + " 639" + y +
           "\nsave\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(file("uno.crd").find("-O @609,66 "), std::string::npos) << file("uno.crd");
}

TEST_F(EditSession, ObjectsAreAddedDuplicatedReorderedAndDeleted) {
  const ToolResult r = edit(
      "key ctrl+r\n"  // a rectangle above the two
      "key ctrl+b\n"  // sent back under the oval
      "key ctrl+o\n"  // an oval on top
      "key del\n"     // and gone again
      "key tab\n"     // the first object
      "key ctrl+d\n"  // copied above it, 8 right and down, under a name of its own
      "key ctrl+f\n"  // and brought forward once more
      "save\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(file("uno.crd"),
            "-R \"primo @10,10 D200,100 AO\n\"Ciao\n"
            "\n-R @20,20 D120,80\n"
            "\n-R \"primo2 @18,18 D200,100 AO\n\"Ciao\n"
            "\n   -O   @300,50 D100,80  AL\n:go due\n");
}

TEST_F(EditSession, PicturesComeFromTheFolderOrFromAPngBroughtIn) {
  ASSERT_EQ(runCommand(newCommand, {"Inizio", "starter"}).status, 0);
  fs::copy_file("starter/picture.png", "sole.png");
  const ToolResult r = edit(
      "key ctrl+p\nkey tab\nkey tab\nkey enter\n"  // "Da file"
      "type " +
      fs::absolute("sole.png").string() +
      "\nkey enter\n"
      "key ctrl+p\nkey enter\n"  // the folder's picture now, chosen in the list
      "key ctrl+p\nkey tab\nkey tab\nkey enter\ntype nessuno.png\nkey enter\n"
      "save\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(readFile("libro/sole.png"), readFile("sole.png"));
  EXPECT_EQ(file("uno.crd"), std::string(kPageOne) + "\n-P 'sole @20,20\n\n-P 'sole @20,20\n");
  EXPECT_NE(r.out.find("message: La figura non si legge"), std::string::npos) << r.out;
  ASSERT_EQ(runCommand(packCommand, {"libro", "libro.nvb"}).status, 0);
  // No error; a warning (no page help, say) reads as the book was written.
  for (const BookProblem& p : checkBook("libro.nvb")) {
    if (!p.warning) ADD_FAILURE() << p.member << ":" << p.line << ": " << p.message;
  }
}

TEST_F(EditSession, PagesAreAddedRenamedMovedAndDeleted) {
  std::string erase;
  for (int i = 0; i < 7; ++i)
    erase += "key backspace\n";
  ToolResult r = edit(
      "key ctrl+n\n"  // pagina1 after uno, on uno's background (none)
      "key pgdn\n"    // due
      "key ctrl+n\n"  // pagina2 after it, on sfondo
      "key f2\n" +
      erase +  // the old name rubbed out
      "type terza\n"
      "key enter\n"
      "key ctrl+pgup\n"  // before due
      "save\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(file("libro.pgx"), "uno\npagina1\nterza sfondo\ndue sfondo\n");
  EXPECT_FALSE(fs::exists("libro/pagina2.crd"));
  EXPECT_EQ(file("terza.crd"), "=\n");
  r = edit("key pgdn\nkey ctrl+k\nsave\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(file("libro.pgx"), "uno\nterza sfondo\ndue sfondo\n");
  EXPECT_FALSE(fs::exists("libro/pagina1.crd"));
}

TEST_F(EditSession, MenusGiveTheEditorsCommands) {
  // Modifica: a new rectangle by its hot letter; Pagina: a new page.
  const ToolResult r = edit("key alt+m\nkey g\nkey alt+g\nkey n\nkey alt+m\nkey l\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(file("libro.pgx"), "uno\npagina1\ndue sfondo\n");
  EXPECT_EQ(file("uno.crd"), std::string(kPageOne) + "\n-R @20,20 D120,80\n");
}

TEST_F(EditSession, UndoGoesBackToTheOriginalBytesAndRedoForward) {
  ToolResult r = edit("drag " + at(100, 50) + " " + at(150, 80) +
                      "\nkey ctrl+r\nkey ctrl+n\nkey ctrl+z\nkey ctrl+z\nkey ctrl+z\nsave\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(file("uno.crd"), kPageOne);
  EXPECT_EQ(file("libro.pgx"), "uno\ndue sfondo\n");
  EXPECT_FALSE(fs::exists("libro/pagina1.crd"));
  // A save between a change and its undo: the next save writes the undo.
  r = edit("key ctrl+r\nsave\nkey ctrl+z\nkey ctrl+y\nkey ctrl+z\nsave\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(file("uno.crd"), kPageOne);
}

TEST_F(EditSession, PropertiesDialogWritesTheTokensTheFormatDefines) {
  const ToolResult r = edit(
      "key tab\nkey enter\n"                // the rectangle's properties
      "type x\n"                            // the name, after the old one
      + keys("tab", 3) + "key backspace\n"  // the fill: O rubbed out
      + "key f9\n" + click(paletteColorCell(1)) + click(paletteBackCell(2)) +
      click(palettePatternCell(3)) + "key enter\n"  // B3C from the palette
      + keys("tab", 2) + "type E\n"                 // the border, typed
      + keys("tab", 2) + "type 3\n"                 // its width, past the border's palette button
      + click(alignButton(1)) + click(fontButton(2)) + click(hiddenButton()) +
      click(propertiesOkButton()) + "save\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(file("uno.crd"),
            "-R \"primox @10,10 D200,100 AB3C BE b3 F2 J1 I\n\"Ciao\n"
            "\n   -O   @300,50 D100,80  AL\n:go due\n");
}

TEST_F(EditSession, CardDialogSetsFillGreyedLettersAndThePage) {
  // Nothing selected: the card of the page, and the page itself.
  const ToolResult r = edit("key enter\ntype P\nkey tab\nkey tab\n" + keys("backspace", 3) +
                            "type primo\nkey tab\ntype sfondo\n" + click(greyedButton(0)) +
                            click(greyedButton(5)) + click(propertiesOkButton()) + "save\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(file("libro.pgx"), "primo sfondo\ndue sfondo\n");
  EXPECT_FALSE(fs::exists("libro/uno.crd"));
  EXPECT_EQ(file("primo.crd"), std::string("= AP GIH\n") + kPageOne);
}

TEST_F(EditSession, TextInPlaceMarksHotWordsAndScriptsShowTheCheckersWords) {
  ToolResult r = edit(
      "key tab\nkey f3\nkey end\nkey space\ntype mondo\nkey f8\ntype due\nkey enter\n"
      "key tab\nkey tab\nkey enter\nsave\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(file("uno.crd").find("\"Ciao \\:due\\mondo\\.\\\n"), std::string::npos)
      << file("uno.crd");
  // A script naming a page the book lacks: the checker says so beside it,
  // where it said nothing before.
  r = edit("key tab\nkey tab\nkey f4\nshot clean.ppm\nkey end\nkey enter\ntype go nessuna\n" +
           keys("tab", 2) + "key enter\nkey f4\nshot checked.ppm\nkey esc\nsave\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(file("uno.crd").find(":go due\n:go nessuna\n"), std::string::npos) << file("uno.crd");
  const std::string clean = readFile("clean.ppm"), checked = readFile("checked.ppm");
  ASSERT_EQ(clean.size(), checked.size());
  // The rows of the notes beside the script, below their first line.
  const size_t header = clean.size() - 640 * 480 * 3;
  auto notesRow = [header](const std::string& shot, int y) {
    return shot.substr(header + (static_cast<size_t>(y) * 640 + 420) * 3, 180 * 3);
  };
  int differing = 0;
  for (int y = 120; y < 170; ++y)
    differing += notesRow(clean, y) != notesRow(checked, y);
  EXPECT_GT(differing, 5);
}

TEST_F(EditSession, CardTheReaderStopsOnIsShownButNotChanged) {
  // The reader stops at '#': the objects before it show, nothing is changed.
  const std::string broken = std::string(kPageOne) + "#nota\n-R @1,1\n";
  put("uno.crd", broken);
  const ToolResult r = edit("drag " + at(100, 50) + " " + at(150, 80) +
                            "\nkey tab\nkey right\nkey ctrl+r\nkey del\nsave\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(file("uno.crd"), broken);
}

TEST_F(EditSession, ASavedFileKeepsItsPermissions) {
  const auto groupWritable = fs::perms::owner_read | fs::perms::owner_write |
                             fs::perms::group_read | fs::perms::group_write;
  fs::permissions("libro/uno.crd", groupWritable);
  const ToolResult r = edit("key tab\nkey right\nsave\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(file("uno.crd"), kPageOne);
  EXPECT_EQ(fs::status("libro/uno.crd").permissions(), groupWritable);
}

TEST_F(EditSession, ClosingWithChangesAsksWhetherToSaveThem) {
  // Answered by the keys of the script, not by --auto-ok.
  const auto answered = [](const std::string& script) {
    EXPECT_TRUE(writeFile("close.play", script));
    return runCommand(editCommand, {"libro", "--script", "close.play"});
  };
  // Esc keeps the editor open; Enter takes the answer the box starts on, Sì.
  ToolResult r =
      answered("key tab\nkey right\nkey alt+x\nkey esc\nkey right\nkey alt+x\nkey enter\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("message: Le modifiche al libro non sono salvate."), std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("saved "), std::string::npos) << r.out;
  EXPECT_NE(file("uno.crd").find("-R \"primo @12,10 "), std::string::npos) << file("uno.crd");
  // No (Shift+Tab, Enter) throws the changes away; closing with none asks nothing.
  const std::string saved = file("uno.crd");
  r = answered("key tab\nkey right\nkey alt+x\nkey shift+tab\nkey enter\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.find("saved "), std::string::npos) << r.out;
  EXPECT_EQ(file("uno.crd"), saved);
  r = answered("key alt+x\n");
  EXPECT_EQ(r.out.find("message: "), std::string::npos) << r.out;
}

TEST_F(EditSession, FailedSaveKeepsTheOldFilesAndFails) {
  fs::create_directory("libro/uno.crd.nuvra-tmp");
  const ToolResult r = edit("key tab\nkey right\nsave\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("message: Il salvataggio non"), std::string::npos) << r.out;
  EXPECT_EQ(file("uno.crd"), kPageOne);
}

TEST_F(EditSession, EditedBookPacksAndChecksClean) {
  const ToolResult r = edit(
      "key ctrl+r\nkey ctrl+n\nkey ctrl+o\nkey pgdn\nkey pgdn\nkey f6\n"
      "key ctrl+r\nkey tab\nkey ctrl+d\nsave\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(file("sfondo.crd").find("-R @20,20 D120,80\n"), std::string::npos);
  const ToolResult packed = runCommand(packCommand, {"libro", "libro.nvb"});
  ASSERT_EQ(packed.status, 0) << packed.err;
  // No error; a warning (no page help, say) reads as the book was written.
  for (const BookProblem& p : checkBook("libro.nvb")) {
    if (!p.warning) ADD_FAILURE() << p.member << ":" << p.line << ": " << p.message;
  }
}

TEST_F(EditSession, F5ReadsFromThePageShownAndEscComesBack) {
  // The oval's click goes to page due.
  const ToolResult r =
      edit("key pgdn\nkey f5\nkey esc\nkey pgup\nkey f5\nclick " + at(340, 90) + "\nkey esc\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "page due\nmessage: arrivato\nediting due\n"
            "page uno\npage due\nmessage: arrivato\nediting due\n");
}

}  // namespace
}  // namespace nuvrabook
