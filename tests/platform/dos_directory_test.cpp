/*
 * Searches directories and changes drive and directory by DOS rules on top of the host's file
 * system. Matching ignores case, and a search is begun with findFirst and continued with findNext
 * on the same finder. The relative names work because the temporary tree is the current directory
 * while a test runs.
 */
#include "platform/dos_directory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "temp_tree.h"

namespace pc {
namespace {

TEST(DosDirectory, WildcardsMatchNameAndExtensionApart) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  };
  // The extension starts at the last dot, so "archivio.tar.nvb" matches "*.nvb". A '?' at the end
  // of the name may match nothing: "LIBRO?" takes "libro" and "libro1" but not "libro12". "*.*"
  // also takes names without a dot, and "*." takes only those.
  const Case cases[] = {
      {"*.*", "LEGGIMI", true},
      {"*.*", "a.b.c", true},
      {"*.nvb", "storia.NVB", true},
      {"*.nvb", "storia.nvbx", false},
      {"*.nvb", "storia", false},
      {"*.nvb", "archivio.tar.nvb", true},
      {"LIBRO?.NVB", "libro1.nvb", true},
      {"LIBRO?.NVB", "libro.nvb", true},
      {"LIBRO?.NVB", "libro12.nvb", false},
      {"?.*", "ab.c", false},
      {"*", "senza", true},
      {"cap*", "capitolo.crd", true},
      {"*.", "senza", true},
      {"*.", "con.ext", false},
      {"*.*", "..", true},
      {"s*a.*", "storia.nvb", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(matchesDosPattern(c.pattern, c.name), c.matches) << c.pattern << " / " << c.name;
  }
}

// Collects the names in the order found, with "/" after a directory so that the expected lists
// show the kind of entry.
std::vector<std::string> findAll(const std::string& pattern, uint8_t attributes) {
  std::vector<std::string> names;
  FileFinder finder;
  FindEntry entry;
  for (bool more = finder.findFirst(pattern, attributes, entry); more;
       more = finder.findNext(entry)) {
    names.push_back(entry.name + ((entry.attributes & kAttrDirectory) ? "/" : ""));
  }
  return names;
}

TEST(DosDirectory, FindFirstAndNext) {
  test::TempTree tree;
  tree.file("STORIA.NVB", "12345");
  tree.file("atlante.nvb");
  tree.file("leggimi.txt");
  tree.file(".nascosto.nvb");
  tree.dir("Capitoli");
  tree.file("Capitoli/uno.nvb");

  using V = std::vector<std::string>;
  // Names come in byte order, capitals before small letters. A leading dot makes a file hidden, so
  // it is listed only when kAttrHidden is asked for.
  EXPECT_EQ(findAll("*.nvb", 0), (V{"STORIA.NVB", "atlante.nvb"}));
  // The directory attribute adds directories to the plain files; it does not replace them.
  EXPECT_EQ(findAll("*.*", kAttrDirectory),
            (V{"./", "../", "Capitoli/", "STORIA.NVB", "atlante.nvb", "leggimi.txt"}));
  EXPECT_EQ(findAll("*.NVB", kAttrHidden), (V{".nascosto.nvb", "STORIA.NVB", "atlante.nvb"}));
  EXPECT_EQ(findAll("capitoli\\*.NVB", 0), (V{"uno.nvb"}));
  EXPECT_EQ(findAll(tree.dos() + "\\CAPITOLI\\*.*", kAttrDirectory), (V{"./", "../", "uno.nvb"}));

  FileFinder finder;
  FindEntry entry;
  DosError error = DosError::None;
  ASSERT_TRUE(finder.findFirst("storia.*", 0, entry, &error));
  EXPECT_EQ(entry.size, 5u);
  EXPECT_EQ(entry.attributes & kAttrDirectory, 0);
  EXPECT_FALSE(finder.findNext(entry));
  EXPECT_FALSE(finder.findFirst("*.pcx", 0, entry, &error));
  EXPECT_EQ(error, DosError::FileNotFound);
  // A missing directory is told apart from a directory in which nothing matches.
  EXPECT_FALSE(finder.findFirst("manca\\*.*", 0, entry, &error));
  EXPECT_EQ(error, DosError::PathNotFound);
}

TEST(DosDirectory, RootHasNoParentEntry) {
  const std::vector<std::string> names = findAll("C:\\*.*", kAttrDirectory);
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names.front(), "./");
  EXPECT_EQ(std::count(names.begin(), names.end(), "../"), 0);
  EXPECT_NE(std::find(names.begin(), names.end(), "tmp/"), names.end());
}

TEST(DosDirectory, DrivesAndCurrentDirectory) {
  test::TempTree tree;
  tree.dir("Libri");
  EXPECT_EQ(currentDrive(), 'C');
  EXPECT_EQ(setCurrentDrive('c'), DosError::None);
  EXPECT_EQ(setCurrentDrive('A'), DosError::InvalidDrive);
  EXPECT_FALSE(driveExists('D'));
  // substr(2) cuts off the "C:", since the current directory is given without its drive.
  EXPECT_EQ(currentDirectory(), tree.dos().substr(2));

  EXPECT_EQ(changeDirectory("LIBRI"), DosError::None);
  // The directory is reported as spelled on disk, not as typed.
  EXPECT_EQ(currentDirectory(), tree.dos().substr(2) + "\\Libri");
  EXPECT_EQ(changeDirectory("C:."), DosError::None);
  EXPECT_EQ(changeDirectory(".."), DosError::None);
  EXPECT_EQ(currentDirectory(), tree.dos().substr(2));
  EXPECT_EQ(changeDirectory("manca"), DosError::PathNotFound);
  EXPECT_EQ(changeDirectory("A:."), DosError::InvalidDrive);
  EXPECT_EQ(changeDirectory("C:\\"), DosError::None);
  // The root is a lone backslash, while other directories have none at the end.
  EXPECT_EQ(currentDirectory(), "\\");
}

}  // namespace
}  // namespace pc
