#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/dos_directory.h"
#include "support/book_writer.h"

namespace testlib {

// A fresh directory on the host, made the current directory while it lives;
// books and loose files are written into it.
class BookDir {
 public:
  BookDir() : saved_(pc::currentDirectory()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "nuvra-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
    EXPECT_FALSE(path_.empty()) << "cannot make a temporary directory";
    EXPECT_EQ(pc::changeDirectory(path_), pc::DosError::None) << path_;
  }
  ~BookDir() {
    pc::changeDirectory(saved_);
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  BookDir(const BookDir&) = delete;
  BookDir& operator=(const BookDir&) = delete;

  const std::string& path() const { return path_; }

  void writeFile(const std::string& name, const std::string& bytes) const {
    std::ofstream out(std::filesystem::path(path_) / name, std::ios::binary);
    out << bytes;
    EXPECT_TRUE(out.good()) << "cannot write " << name;
  }
  void writeBook(const std::string& fileName, const nuvra::BookWriter& writer) const {
    const std::optional<std::string> bytes = writer.build();
    ASSERT_TRUE(bytes.has_value()) << "the writer refused " << fileName;
    writeFile(fileName, *bytes);
  }

 private:
  std::string saved_;
  std::string path_;
};

}  // namespace testlib
