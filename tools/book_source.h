#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A book's source folder as an editor holds it: the page index, the global
// file and the card files, each cut into records that keep the bytes they
// were read from. A record that is edited is written back in one canonical
// form; every other byte is written back as it was read.
namespace nuvrabook {

// One record of a card file: "=" the card record, "-" an object record.
struct SourceRecord {
  enum class Kind { Card, Object };
  Kind kind = Kind::Object;
  char type = ' ';                  // R, O or P for an object record
  std::string leading;              // the white space before the record, kept as it is
  std::string bytes;                // the record as read; written back while unchanged
  std::vector<std::string> tokens;  // the property tokens, in file order
  std::string text;                 // the '"' lines without their markers, each ending in LF
  std::string script;               // the ':' lines without their markers
  bool changed = false;

  // The value of the last token of that property letter.
  std::optional<std::string> value(char letter) const;
  // Replaces every token of that letter with one holding value; no value
  // removes them. The record is then written canonically.
  void set(char letter, std::optional<std::string_view> value);
  void setText(std::string_view newText);
  void setScript(std::string_view newScript);
  // The record's bytes: as read while unchanged, canonical once changed.
  // Canonical: the record character, the type letter, a space and the
  // tokens in a fixed order of their letters (one token a letter, the
  // greyed letters of every G together, letters the reader does not know
  // last as they came), then the text lines and the script lines, each line
  // ended as the file ends its lines.
  std::string write(std::string_view lineEnd) const;
  // A picture's size comes from its picture when its D came before its '.
  bool pictureSizeWins() const;
};

// A new object record (type R, O or P) with these tokens.
SourceRecord makeObjectRecord(char type, std::vector<std::string> tokens);

// A card file. Bytes the card reader would not read past (a record it does
// not understand and everything after it) are kept in tail, untouched.
struct SourceCard {
  std::string name;      // the card's name, as the page index gives it
  std::string fileName;  // the file in the folder; empty while not written
  std::vector<SourceRecord> records;
  std::string trailing;  // white space after the last record
  std::string tail;      // from the first record that cannot be read on
  std::string lineEnd = "\n";
  std::string original;  // the file's bytes as read; empty for a new card
  bool readable() const { return tail.empty(); }
  // The indices in records of the object records, in file order.
  std::vector<size_t> objectRecords() const;
  std::string write() const;
};

// Cuts a card file into records as the card reader reads it: white space
// between records, a record line, then for objects the '"' lines and for
// both the ':' lines (each line's first character that is not white space
// being its marker).
SourceCard parseSourceCard(std::string_view bytes);

// One line of the page index: blank lines are kept as lines with no page.
struct IndexLine {
  std::string bytes;  // the line as read, with its line end
  std::string page;
  std::string background;
  bool changed = false;
  bool isPage() const { return !page.empty(); }
};

struct SourceIndex {
  std::vector<IndexLine> lines;
  std::string lineEnd = "\n";
  std::string original;
  std::string write() const;
};

SourceIndex parseSourceIndex(std::string_view bytes);

// A file of the folder that is not edited (version, global file, pictures):
// kept and packed as it is.
struct SourceFile {
  std::string fileName;
  std::string bytes;
};

struct BookSource {
  std::string directory;
  std::string bookName;  // the base name of the page index file
  std::string indexFileName;
  SourceIndex index;
  std::vector<SourceCard> cards;  // every card file of the folder
  std::vector<SourceFile> others;
  // Card files the edit took away (a page deleted or renamed): removed on save.
  std::vector<std::string> removedFiles;

  // The page entries: indices into index.lines of the lines naming a page.
  std::vector<size_t> pages() const;
  SourceCard* card(std::string_view name);
  const SourceCard* card(std::string_view name) const;
  // Whether a page, a background or a card file of the folder has that name.
  bool nameTaken(std::string_view name) const;
  // The folder's pictures: the base names of its .pcx files and of the
  // .png files that pack turns into pictures.
  std::vector<std::string> pictures() const;
  const std::string* globalFile() const;
};

// Reads the folder: exactly one .pgx names the book. Nothing, with the
// reason in error, when the folder or a file of it cannot be read.
std::optional<BookSource> loadBookSource(const std::string& directory, std::string& error);

// Writes back what changed: each file under a temporary name first, then
// renamed over the old one; removed card files go last. On a failure nothing
// that was there before is lost: a file is either the old one or the new one.
bool saveBookSource(BookSource& source, std::string& error);

// Writes every file of the sources into another folder, as they stand now,
// for pack to make the book of them.
bool writeSourceFolder(const BookSource& source, const std::string& directory, std::string& error);

}  // namespace nuvrabook
