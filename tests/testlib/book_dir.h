#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "support/book_writer.h"
#include "testlib/temp_dir.h"

namespace testlib {

// A fresh directory on the host, made the current directory while it lives;
// books and loose files are written into it.
class BookDir : public TempDir {
 public:
  BookDir() {
    EXPECT_FALSE(path().empty()) << "cannot make a temporary directory";
    EXPECT_EQ(entered(), pc::DosError::None) << path();
  }

  void writeFile(const std::string& name, const std::string& bytes) const {
    std::ofstream out(std::filesystem::path(path()) / name, std::ios::binary);
    out << bytes;
    EXPECT_TRUE(out.good()) << "cannot write " << name;
  }
  void writeBook(const std::string& fileName, const nuvra::BookWriter& writer) const {
    const std::optional<std::string> bytes = writer.build();
    ASSERT_TRUE(bytes.has_value()) << "the writer refused " << fileName;
    writeFile(fileName, *bytes);
  }
};

}  // namespace testlib
