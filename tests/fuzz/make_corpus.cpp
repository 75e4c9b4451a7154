// Writes the seed corpora of the fuzz targets into <dir>/<target>/: small
// books from the book writer, global files, page indexes, the picture fixture
// and pictures made here, and built-in fonts. Run it again when a format
// changes; the files it writes are kept in the repository.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "graphics/font.h"
#include "platform/byte_order.h"
#include "support/book_writer.h"
#include "testlib/pcx_header.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;

// Callers join the calls with &&, so a false result keeps the later seeds of the group from being
// written.
bool put(const fs::path& dir, const char* name, const std::string& bytes) {
  // An existing directory is no error, so every put may ask for its own; one that cannot be made
  // throws filesystem_error instead of returning false.
  fs::create_directories(dir);
  // Binary mode keeps the bytes exact where text mode would translate line ends, and trunc
  // replaces the seed left by an earlier run.
  std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) std::fprintf(stderr, "cannot write %s\n", (dir / name).c_str());
  return static_cast<bool>(out);
}

// Low byte first: word(1) + word(0x0202) gives the bytes 1, 0, 2, 2, the same ".ver" member the
// record and script fuzzers build for their books.
std::string word(uint16_t v) {
  std::string bytes;
  pc::appendLe16(bytes, v);
  return bytes;
}

// A build that gives no value becomes an empty string, which put writes as a file of no bytes.
std::string book(nuvra::BookWriter& writer) {
  return writer.build().value_or(std::string());
}

bool archiveSeeds(const fs::path& dir) {
  nuvra::BookWriter story("Una storia\r\nper provare\r\n");
  story.addMember("storia", ".ver", word(1) + word(0x0202));
  story.addMember("storia", ".pgx", "intro bk1\r\ncap1 bk1\r\ncap2\r\n");
  story.addMember("storia", ".glb", "\"La storia\r\n:on @openPage\r\n  :beep\r\n");
  story.addMember("intro", ".crd", "page intro\r\n\"Benvenuti\r\n");
  // Built from a count, since a literal would end at its first NUL. The zeros lack the 0x0A byte
  // that opens a PCX file, so this member is filler for the archive, not a picture to decode.
  story.addMember("logo", ".pcx", std::string(130, '\0'));
  nuvra::BookWriter empty;
  nuvra::BookWriter lengthOnly;  // a member of no bytes: L is 4
  lengthOnly.addMember("vuoto", ".crd", "");
  return put(dir, "story.nvb", book(story)) && put(dir, "empty.nvb", book(empty)) &&
         put(dir, "length_only.nvb", book(lengthOnly));
}

// Shape byte (version length 4), the version member, then the global file.
bool globalSeeds(const fs::path& dir) {
  const std::string version = word(1) + word(0x0202);
  // The low digit of the shape byte must match the four bytes of the version member, so 0x24 and
  // 0x44 keep the 4 and each add one higher bit.
  return put(dir, "title_script",
             "\x04" + version + "\"La storia\r\n:on @openPage\r\n  :beep\r\n") &&
         put(dir, "blank_lines", "\x04" + version + "\r\n\r\n  \"Titolo\"\r\n-resto\r\n") &&
         put(dir, "script_only", "\x04" + version + ":on @click\r\n\r\n:go cap1\r\n") &&
         put(dir, "too_new", "\x04" + word(1) + word(0x0203) + ":beep\r\n") &&
         put(dir, "no_global", "\x24" + version) &&
         put(dir, "open_twice", "\x44" + version + "\"T\r\n");
}

bool pageIndexSeeds(const fs::path& dir) {
  // The last seed needs more lines than kSmallCapacity in the page index fuzzer: six pages against
  // four entries. In the second, "Capitolo10" and "sfondo123456" are longer than a page name may
  // be, and "Intro" and "intro" differ only in case.
  return put(dir, "three_pages", "intro bk1\r\ncap1 bk1\r\ncap2\r\n") &&
         put(dir, "blank_and_long",
             "\r\n   \t\r\nCapitolo10 sfondo123456 altro\r\nIntro\r\nintro\tbk\r\n") &&
         put(dir, "past_small_capacity", "a\nb\nc\nd\ne\nf b\n");
}

// A 16-colour picture of width x height whose every plane line is one run of
// its plane's value.
std::string pcx(int width, int height, int bytesPerLine, bool cutShort) {
  const std::string header = testlib::pcxHeaderOfSize(width, height, bytesPerLine);
  std::string data;
  for (int y = 0; y < height; ++y)
    for (int p = 0; p < 4; ++p) {
      // The two top bits mark a run and the low six hold its length, so bytesPerLine must stay
      // below 64; 4 gives 0xC4.
      data.push_back(static_cast<char>(0xC0 | bytesPerLine));
      // In each byte the left four pixels are set only in plane y % 4 and the right four only in
      // the other three, so neighbouring lines differ. 0xF0 also has the run bits set, but after a
      // count byte it is read as data.
      data.push_back(static_cast<char>(p == y % 4 ? 0xF0 : 0x0F));
    }
  // Each line takes 8 bytes, 2 for each plane, so 40 x 20 gives 160 bytes and the cut leaves 80:
  // ten whole lines under a header that promises twenty.
  if (cutShort) data.resize(data.size() / 2);
  return header + data;
}

bool pcxSeeds(const fs::path& dir, const fs::path& fixtures) {
  std::ifstream in(fixtures / "pcx" / "odd_width.pcx", std::ios::binary);
  // The extra parentheses keep this from being parsed as a function declaration.
  const std::string oddWidth((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  // A fixture that cannot be opened reads as empty, and the group then fails before writing an
  // empty seed.
  return !oddWidth.empty() && put(dir, "odd_width.pcx", oddWidth) &&
         put(dir, "runs.pcx", pcx(32, 12, 4, false)) &&
         put(dir, "cut_short.pcx", pcx(40, 20, 5, true));
}

bool fontSeeds(const fs::path& dir) {
  const vistel::BuiltinFontBytes arrow = vistel::builtinFontBytes(vistel::stdArrowFont());
  const vistel::BuiltinFontBytes sys = vistel::builtinFontBytes(vistel::sysVga14Font());
  // The explicit size keeps zero bytes inside the font data.
  const auto text = [](vistel::BuiltinFontBytes b) {
    return std::string(reinterpret_cast<const char*>(b.data), b.size);
  };
  return put(dir, "stdarrow.vft", text(arrow)) && put(dir, "sysvga14.vft", text(sys));
}

// Card files: every record kind and property, hot words, a picture, the
// placement diagonal and broken records.
bool cardSeeds(const fs::path& dir) {
  std::string diagonal;
  for (int i = 0; i < 30; ++i)
    diagonal += "-R\r\n";
  // A doubled backslash here is a single one in the card. In "covered" the second rectangle
  // encloses the first.
  return put(dir, "all_properties",
             "=AP GIH\r\n:beep\r\n::@openPage\r\n:go cap1\r\n"
             "-R\"door @20,30 D50,60 AC2D BD SE TF HG KH CC b4 s5 h6 v7 J1 F1\r\n"
             "\"Apri \\:cap2 la porta\\. o \\;guarda\\. \\\\\r\n:go cap2\r\n"
             "-O@200,40 D80,80 AE1F s3 F2 J2\r\n\"un \\:ovale\\.\r\n"
             "-P'pic @400,100\r\n:beep\r\n-R I @300,200\r\n") &&
         put(dir, "diagonal", diagonal) &&
         put(dir, "covered", "=AP\r\n:beep\r\n-R@10,10 D50,50\r\n:beep\r\n-R@0,0 D100,100\r\n") &&
         put(dir, "broken_record", "-R\r\n-O\r\n# note\r\n-R\r\n") &&
         put(dir, "text_after_script", "-R\r\n\"text\r\n:beep\r\n\"more\r\n") &&
         put(dir, "lf_only", "=\n:beep\n-R\n\"text\n-O\n");
}

// Scripts for a small book, NUL between them: the page cards', the objects',
// the book's and the background's.
std::string scripts(const std::string& page, const std::string& object,
                    const std::string& bookScript, const std::string& background) {
  // The script fuzzer splits at the first NULs, so no part may contain one, and an empty part
  // still needs its separator to keep the later ones in place. The char '\0' is appended as a
  // byte; the literal "\0" would add nothing.
  return page + '\0' + object + '\0' + bookScript + '\0' + background;
}

bool scriptSeeds(const fs::path& dir) {
  // The names must match the script fuzzer's book and messages: objects uno, due and tre, pages
  // such as cap2, messages tick and tock. That fuzzer puts a ':' before each line, so ":@openPage"
  // here becomes "::@openPage" in the card.
  return put(dir, "navigation",
             scripts("showMsg ciao\n:@openPage\ntimer 100 tick\n:tick\ngoNext 0\n"
                     ":@closePage\nblink uno 100 100\n",
                     "go cap2\n:@dblClick\ngosub help\n",
                     ":@openPage\nsend due @click\n:goBack\nshowMsg \"in\" 'dietro'\n",
                     ":@openBkg\nmove tre +10 -5\n:@closeBkg\nhide tre 0\n")) &&
         put(dir, "waits",
             scripts(":@openPage\nonKey #s tock\n:tock\ninString uno abc tick\n:tick\n"
                     "fwd goNext\nreqBack\n",
                     "hide due\nshow due\npass @click\n", "", "")) &&
         put(dir, "run_and_quit",
             scripts(":tock\nquit\n:tick\nrun\n", "run prog -v uno\n", ":@canResume\nresumeLast\n",
                     "")) &&
         put(dir, "timers",
             scripts(":@openPage\ntimer 0\ntimer 50 tick\ntimer 50 tick\ntimer 32767 tock\n"
                     ":tick\nblink due 0\ntimer 70000 tick\nblink uno\n:tock\ndelay 1000\n"
                     "sound 440 10\ngoUp\ngoDown\n",
                     "timer 10 tock\n:tock\nhide uno\n", "", "")) &&
         put(dir, "next_on_open", scripts(":@openPage\ngoNext\n", "", "", "")) &&
         put(dir, "send_loop", scripts(":tick\nsend uno tick\n", ":tick\npass tick\n", "", ""));
}

// Reading records of the book Fuzz: sound, too deep, broken, of another book.
bool recordSeeds(const fs::path& dir) {
  // Lines are the book's title, the page, the stack count and then that many names; the 60 must
  // equal the loop's bound.
  std::string deep = "Fuzz\r\ncap2\r\n60\r\n";
  for (int i = 0; i < 60; ++i)
    deep += (i % 2 == 0 ? "intro" : "cap1") + std::string("\r\n");
  // "cut_short" announces three names and gives one; "other_book" differs from the title only in
  // case.
  return put(dir, "inside_gosub", "Fuzz\r\ncap2\r\n2\r\nintro\r\ncap1\r\n") &&
         put(dir, "stack_of_60", deep) && put(dir, "other_book", "fuzz\r\ncap1\r\n0\r\n") &&
         put(dir, "empty_page", "Fuzz\r\n\r\n0\r\n") &&
         put(dir, "unknown_names", "Fuzz\r\nnessuna\r\n2\r\nperduta\r\ncap1\r\n") &&
         put(dir, "cut_short", "Fuzz\r\ncap1\r\n3\r\nintro\r\n") &&
         put(dir, "long_lines", "Fuzzbookname\r\ncap1cap1cap1\r\n00000000000000001\r\nhelp\n");
}

int run(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_fuzz_corpus <corpus dir> <fixtures dir>\n");
    return 2;
  }
  const fs::path out(argv[1]);
  // The first group that fails stops the run with status 1, leaving the seeds already written in
  // place.
  const bool ok = archiveSeeds(out / "archive") && globalSeeds(out / "global") &&
                  pageIndexSeeds(out / "page_index") && pcxSeeds(out / "pcx", argv[2]) &&
                  fontSeeds(out / "font") && cardSeeds(out / "card") &&
                  scriptSeeds(out / "script") && recordSeeds(out / "record");
  return ok ? 0 : 1;
}

}  // namespace
}  // namespace fuzz

int main(int argc, char** argv) {
  return fuzz::run(argc, argv);
}
