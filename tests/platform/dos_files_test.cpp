/*
 * Opens, reads, writes, renames and deletes host files by DOS names, and reports failures as DOS
 * errors. Each path is first resolved to the host's spelling, so a name in any case reaches the
 * same file. An observer hears of completed changes, which lets a host save them. The tests work
 * inside a temporary tree that is the current directory.
 */
#include "platform/dos_files.h"

#include <gtest/gtest.h>

#include <functional>

#include "temp_tree.h"

namespace pc {
namespace {

TEST(DosFiles, NamesResolveWithoutRegardToCase) {
  test::TempTree tree;
  tree.dir("LIBRI");
  tree.file("LIBRI/STORIA.NVB", "book");
  tree.file("LIBRI/note.txt");
  struct Case {
    std::string dos;
    std::string host;
  };
  // Each part is matched by itself, so a new file still lands in the existing "LIBRI". Relative
  // paths stay relative, the drive letter goes, and "." and ".." are kept, not folded away.
  const Case cases[] = {
      {tree.dos() + "\\libri\\storia.nvb", tree.host("LIBRI/STORIA.NVB")},
      {"libri/Storia.Nvb", "LIBRI/STORIA.NVB"},
      {"c:LIBRI\\NOTE.TXT", "LIBRI/note.txt"},
      {"libri\\nuovo.ilr", "LIBRI/nuovo.ilr"},    // missing: kept as written
      {"manca\\STORIA.NVB", "manca/STORIA.NVB"},  // below a missing directory too
      {"libri\\..\\libri\\.\\note.txt", "LIBRI/../LIBRI/./note.txt"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(resolvePath(c.dos), c.host) << c.dos;
  EXPECT_EQ(resolvePath("A:\\libri"), "") << "only drive C: exists";
  EXPECT_TRUE(fileExists("libri\\storia.nvb"));
  EXPECT_FALSE(fileExists("libri")) << "a directory is not a file";
  EXPECT_TRUE(isDirectory("Libri"));
}

TEST(DosFiles, AnExactMatchComesBeforeOtherSpellings) {
  test::TempTree tree;
  tree.file("Libro.nvb", "mixed");
  tree.file("libro.nvb", "lower");
  tree.file("LIBRO.NVB", "upper");
  EXPECT_EQ(resolvePath("libro.nvb"), "libro.nvb");
  EXPECT_EQ(resolvePath("LIBRO.NVB"), "LIBRO.NVB");
  // All three files match and none exactly. Capitals sort first, so "LIBRO.NVB" comes before
  // "Libro.nvb" and "libro.nvb". This needs a host file system that tells case apart.
  EXPECT_EQ(resolvePath("LiBrO.nVb"), "LIBRO.NVB") << "otherwise the first in name order";
}

TEST(DosFiles, CreateWriteReadSeekAndLength) {
  test::TempTree tree;
  // Starts as a failure, so the check below shows that a successful open sets it to None.
  DosError error = DosError::General;
  auto out = DosFile::open("lettura.ilr", OpenMode::Create, &error);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(error, DosError::None);
  EXPECT_EQ(out->write("abcdef", 6), 6);
  EXPECT_EQ(out->length(), 6u);
  EXPECT_TRUE(out->close());
  EXPECT_EQ(out->write("x", 1), -1) << "a closed handle writes nothing";

  auto in = DosFile::open("LETTURA.ILR", OpenMode::Read);
  ASSERT_NE(in, nullptr);
  char buffer[8] = {};
  ASSERT_TRUE(in->seek(2));
  // Six bytes less the two skipped leave 4, so a read of 8 comes back short without being an
  // error.
  EXPECT_EQ(in->read(buffer, 8), 4);
  EXPECT_EQ(std::string(buffer, 4), "cdef");
  EXPECT_EQ(in->tell(), 6u);
  EXPECT_EQ(in->read(buffer, 8), 0) << "0 at the end";
  EXPECT_EQ(in->write("z", 1), -1) << "opened for reading only";

  auto again = DosFile::open("lettura.ilr", OpenMode::Create);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->length(), 0u) << "create truncates";
}

TEST(DosFiles, FailuresSayWhy) {
  test::TempTree tree;
  tree.dir("sub");
  tree.file("a.txt", "A");
  tree.file("b.txt", "B");
  struct Case {
    std::string path;
    OpenMode mode;
    DosError expected;
  };
  // A missing file and a missing directory give different errors, and Create does not make the
  // directory.
  const Case cases[] = {
      {"manca.nvb", OpenMode::Read, DosError::FileNotFound},
      {"manca\\libro.nvb", OpenMode::Read, DosError::PathNotFound},
      {"manca\\libro.nvb", OpenMode::Create, DosError::PathNotFound},
      {"sub", OpenMode::Read, DosError::AccessDenied},
      {"B:\\libro.nvb", OpenMode::Read, DosError::InvalidDrive},
  };
  for (const Case& c : cases) {
    DosError error = DosError::None;
    EXPECT_EQ(DosFile::open(c.path, c.mode, &error), nullptr) << c.path;
    EXPECT_EQ(error, c.expected) << c.path;
  }
  EXPECT_EQ(deleteFile("manca.txt"), DosError::FileNotFound);
  EXPECT_EQ(deleteFile("sub"), DosError::AccessDenied);
  // "B.TXT" names the existing "b.txt" whatever its case; the read below shows that its content
  // survived.
  EXPECT_EQ(renameFile("a.txt", "B.TXT"), DosError::AccessDenied) << "never onto an existing file";
  EXPECT_EQ(tree.read("b.txt"), "B");
}

TEST(DosFiles, DeleteAndRename) {
  test::TempTree tree;
  tree.file("VECCHIO.TXT", "dati");
  EXPECT_EQ(renameFile("vecchio.txt", "nuovo.txt"), DosError::None);
  EXPECT_FALSE(fileExists("vecchio.txt"));
  EXPECT_EQ(tree.read("nuovo.txt"), "dati");
  EXPECT_EQ(deleteFile("NUOVO.TXT"), DosError::None);
  EXPECT_FALSE(fileExists("nuovo.txt"));
}

// What a host that keeps files itself is told: every change, and no more.
TEST(DosFiles, ChangesAreToldOnceTheyAreMade) {
  test::TempTree tree;
  tree.file("LETTO.TXT", "dati");
  // Static so that the lambda can count without a capture; it is set to 0 again because it
  // outlives one run of the test.
  static int changes = 0;
  changes = 0;
  setFilesChangedObserver([] { ++changes; });
  struct Step {
    const char* what;
    std::function<void()> run;
    int changes;
  };
  // The counts are running totals, and the steps depend on their order: the file written is then
  // renamed, and the renamed one deleted.
  const Step steps[] = {
      {"a file read and closed", [] { DosFile::open("letto.txt", OpenMode::Read)->close(); }, 0},
      {"a file written, told when closed",
       [] {
         // Not closed by hand: the handle is closed when f goes out of scope, and that is when the
         // change is told.
         auto f = DosFile::open("scritto.txt", OpenMode::Create);
         f->write("x", 1);
       },
       1},
      {"a failed rename", [] { renameFile("manca.txt", "altro.txt"); }, 1},
      {"a rename", [] { renameFile("scritto.txt", "altro.txt"); }, 2},
      {"a delete", [] { deleteFile("altro.txt"); }, 3},
  };
  for (const Step& step : steps) {
    step.run();
    EXPECT_EQ(changes, step.changes) << step.what;
  }
  // Takes the observer away so that it does not run for files changed by later tests.
  setFilesChangedObserver(nullptr);
}

}  // namespace
}  // namespace pc
