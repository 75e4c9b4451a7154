/*
 * Checks two host-side helpers against real directories. Each watch case gets a fresh tree with
 * two files, builds the watch on it, makes one change and only then asks whether and what changed.
 * The other test follows a temporary folder from its creation to the end of its scope.
 */
#include "platform/host_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "temp_tree.h"

namespace pc {
namespace {

// Answers true for the names the watch should heed.
bool notSwapFile(std::string_view name) {
  return !name.ends_with(".swp");
}

// Each way an editor or a person changes a folder, and what does not count.
TEST(FolderWatch, NoticesEverySaveAndOnlyTheFilesItWatches) {
  struct Case {
    const char* what;
    std::function<void(const test::TempTree&)> change;
    bool changed;
    const char* names;
  };
  const Case cases[] = {
      {"nothing", [](const test::TempTree&) {}, false, ""},
      {"a save of the same size",
       [](const test::TempTree& t) {
         // The content stays the same and only the time moves. Five seconds ahead of now keeps it
         // apart from the time the file got when it was written a moment ago.
         std::filesystem::last_write_time(
             t.host("uno.crd"),
             std::filesystem::file_time_type::clock::now() + std::chrono::seconds(5));
       },
       true, "uno.crd"},
      {"a save written beside and renamed over it",
       [](const test::TempTree& t) {
         // The rename replaces the old file, so the folder ends with the same two names and the
         // passing uno.crd.new must not be reported.
         t.file("uno.crd.new", "=\r\n");
         std::rename(t.host("uno.crd.new").c_str(), t.host("uno.crd").c_str());
       },
       true, "uno.crd"},
      {"a file added and one removed",
       [](const test::TempTree& t) {
         // The expected names put the added file before the removed one, though due.crd sorts
         // first.
         t.file("tre.crd", "=\r\n");
         std::filesystem::remove(t.host("due.crd"));
       },
       true, "tre.crd, due.crd"},
      {"an editor's swap file", [](const test::TempTree& t) { t.file(".uno.crd.swp", "x"); }, false,
       ""},
      {"a folder inside",
       [](const test::TempTree& t) { std::filesystem::create_directory(t.host("sub")); }, false,
       ""},
  };
  for (const Case& c : cases) {
    test::TempTree tree;
    tree.file("uno.crd", "=\r\n");
    tree.file("due.crd", "=\r\n");
    // Built after both files exist and before the change, so that the case that changes nothing
    // can expect no names.
    FolderWatch watch(tree.root(), notSwapFile);
    c.change(tree);
    EXPECT_EQ(watch.changed(), c.changed) << c.what;
    EXPECT_EQ(watch.changedNames(), c.names) << c.what;
    // Seen once, a change is not seen again.
    EXPECT_FALSE(watch.changed()) << c.what;
  }
}

TEST(TemporaryFolder, GoesWithEverythingInIt) {
  // Declared outside the block, so that the path can still be looked up once the folder object is
  // destroyed.
  std::string path;
  {
    const TemporaryFolder folder("nuvra-test");
    path = folder.path();
    ASSERT_FALSE(path.empty());
    ASSERT_TRUE(makeEmptyFolder(path + "/dentro"));
    std::FILE* f = std::fopen((path + "/dentro/libro.nvb").c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    // Made anew, the folder is empty.
    ASSERT_TRUE(makeEmptyFolder(path + "/dentro"));
    EXPECT_TRUE(std::filesystem::is_empty(path + "/dentro"));
  }
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace pc
