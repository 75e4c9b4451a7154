/*
 * Checks two readers of book members, one for the required version and one for the global file,
 * both run on loose files through an archive that is not open. Each returns a value together with
 * a fault, and the tests look at both.
 */
#include "support/book_members.h"

#include <gtest/gtest.h>

#include <string>

#include "support/globuf.h"
#include "testlib/book_dir.h"

namespace nuvra {
namespace {

using pc::FaultCode;

// The version member refuses a book it is missing from, too short in or too new for.
TEST(BookMembers, TheVersionMemberSaysWhyItRefuses) {
  struct Case {
    const char* what;
    const char* bytes;  // null: no member
    // Given separately because the bytes contain a NUL, which would end a C string early.
    size_t size;
    FaultCode fault;
    uint16_t version;
  };
  // The last two bytes hold the version, low byte first: 05 01 gives 0x0105. A version that is too
  // new is still returned beside its fault.
  const Case cases[] = {
      {"2.2", "\x01\x00\x02\x02", 4, FaultCode::None, 0x0202},
      {"1.5", "\x01\x00\x05\x01", 4, FaultCode::None, 0x0105},
      {"2.3", "\x01\x00\x03\x02", 4, FaultCode::VersionTooNew, 0x0203},
      {"three bytes", "\x01\x00\x02", 3, FaultCode::VersionShort, 0},
      {"no member", nullptr, 0, FaultCode::VersionMissing, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testlib::BookDir dir;
    if (c.bytes != nullptr) dir.writeFile("storia.ver", std::string(c.bytes, c.size));
    const pc::Loaded<uint16_t> v = readRequiredVersion(BookArchive{}, "storia");
    EXPECT_EQ(v.fault.code, c.fault);
    EXPECT_EQ(v.fault.member, "storia.ver");
    EXPECT_EQ(v.value, c.version);
  }
}

TEST(BookMembers, TheGlobalFileGivesTitleScriptAndWhereItsLinesBegin) {
  testlib::BookDir dir;
  const pc::Loaded<GlobalText> none = readGlobalFile(BookArchive{}, "storia");
  EXPECT_TRUE(none.fault.ok()) << "a book may have no global file";
  EXPECT_FALSE(none.value.exists);

  dir.writeFile("storia.glb", "\r\n  \"La storia\"\r\n::saluta\r\n  :showMsg ciao\r\n");
  const pc::Loaded<GlobalText> g = readGlobalFile(BookArchive{}, "storia");
  EXPECT_TRUE(g.fault.ok());
  // Only the leading quote is a marker; the closing one stays in the title.
  EXPECT_EQ(g.value.title, "La storia\"");
  EXPECT_EQ(g.value.script, ":saluta\nshowMsg ciao\n");
  // Offsets in the file of the first character after each marker: the second line begins at 17, so
  // its text starts at 18.
  EXPECT_EQ(g.value.scriptLineStarts, (std::vector<uint32_t>{18, 30}));
  // Globuf is given back.
  ASSERT_EQ(globuf().acquire(), 1);
  globuf().release();
}

}  // namespace
}  // namespace nuvra
