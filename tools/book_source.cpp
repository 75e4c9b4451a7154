/*
 * Reads a folder of card files and a page index into records that can be edited, and writes them
 * back so that unedited bytes come out as they went in. Loading sorts the files by extension and
 * parsing cuts each card file into pieces that, laid end to end, give the file again. The record
 * setters raise a changed flag, and from then on the record is built from its tokens, text and
 * script instead of its stored bytes. Saving compares each result with the disk, so it needs the
 * directory and file names that loading filled in.
 */
#include "tools/book_source.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "content/card_file.h"
#include "content/picture_object.h"
#include "platform/ascii.h"
#include "platform/host_folder.h"
#include "tools/host_files.h"
#include "tools/member_name.h"
#include "tools/nuvrabook_constants.h"

namespace nuvrabook {
namespace {

using namespace nuvra::card_file;

// The order of the letters in a canonical record; letters not listed keep
// their order after these.
constexpr std::string_view kCanonicalOrder = "\"'@DABbSsTHKChvFJIG";
constexpr std::string_view kCardExtension = "crd";
constexpr std::string_view kIndexExtension = "pgx";
constexpr std::string_view kGlobalExtension = "glb";
constexpr std::string_view kPictureExtension = "pcx";
// Appended to the full target path, so the temporary file lies in the same folder as the file it
// is renamed over.
constexpr std::string_view kTemporarySuffix = ".nuvra-tmp";
constexpr std::string_view kPngExtension = "png";
// Compared with a lowered extension, so entries here have to be in lower case.
constexpr std::string_view kNotTheBooks[] = {"bak", "nvb", "ilr"};

// White space as the line reader skips it between records and markers.
bool isWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

// The end of the line starting at pos, past its line end: the reader ends a
// line at its first CR or LF; a CR LF pair is kept whole with its line.
size_t lineEnd(std::string_view s, size_t pos) {
  // For "ab\r\ncd" and pos 0 the result is 4, the index of "c". A last line without a line end
  // gives s.size().
  while (pos < s.size() && s[pos] != '\n' && s[pos] != '\r')
    ++pos;
  if (pos < s.size() && s[pos] == '\r') {
    ++pos;
    if (pos < s.size() && s[pos] == '\n') ++pos;
  } else if (pos < s.size()) {
    ++pos;
  }
  return pos;
}

// The line's content as the reader keeps it: up to the line end, then LF.
std::string lineContent(std::string_view s, size_t from, size_t end) {
  std::string line(s.substr(from, end - from));
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
    line.pop_back();
  // The LF goes back on when the file really ended the line: "ab\r\n" gives "ab\n", while a final
  // "ab" stays "ab". Testing end > from keeps s[end - 1] inside the range.
  if (end > from && (s[end - 1] == '\n' || s[end - 1] == '\r')) line.push_back('\n');
  return line;
}

// Reads the consecutive lines marked with marker from pos into block;
// pos stays before the white space that follows them.
void readMarkedBlock(std::string_view s, size_t& pos, char marker, std::string& block) {
  for (;;) {
    // q looks ahead while pos moves past matched lines alone, so white space before the next
    // record is left to become that record's leading. White space between two marked lines reaches
    // neither block, and survives just in the record's stored bytes.
    size_t q = pos;
    while (q < s.size() && isWhiteSpace(s[q]))
      ++q;
    if (q >= s.size() || s[q] != marker) return;
    const size_t end = lineEnd(s, q + 1);
    block += lineContent(s, q + 1, end);
    pos = end;
  }
}

std::vector<std::string> tokensOf(std::string_view text) {
  std::vector<std::string> tokens;
  nuvra::forEachPropertyToken(text, [&tokens](const char* token) { tokens.emplace_back(token); });
  return tokens;
}

// Each line of block (LF-ended) written after marker, ended with lineEnd.
void writeBlock(std::string& out, std::string_view block, char marker, std::string_view end) {
  size_t pos = 0;
  while (pos < block.size()) {
    size_t lf = block.find('\n', pos);
    const bool last = lf == std::string_view::npos;
    if (last) lf = block.size();
    out.push_back(marker);
    out.append(block.substr(pos, lf - pos));
    out.append(end);
    pos = last ? block.size() : lf + 1;
  }
}

// One CR LF anywhere decides for the whole file. This affects the lines written anew; unchanged
// records carry their own line ends in their bytes.
std::string detectLineEnd(std::string_view bytes) {
  return bytes.find("\r\n") != std::string_view::npos ? "\r\n" : "\n";
}

// Writes bytes to path through a temporary file renamed over it.
bool replaceFile(const std::string& path, std::string_view bytes, std::string& error) {
  const std::string temporary = path + std::string(kTemporarySuffix);
  if (!writeWholeFile(temporary, bytes)) {
    std::error_code ignored;
    // Removal takes an error_code so that a failed cleanup neither throws nor hides the write
    // error being reported.
    std::filesystem::remove(temporary, ignored);
    error = temporary + ": cannot be written";
    return false;
  }
  if (!pc::replaceFile(temporary, path)) {
    std::error_code ec;
    std::filesystem::remove(temporary, ec);
    error = path + ": cannot be replaced";
    return false;
  }
  return true;
}

}  // namespace

// The loop runs to the end so that a later token overrides an earlier one: "B1" then "B2" gives
// "2". A token that is the bare letter gives an empty string, which is different from no value.
std::optional<std::string> SourceRecord::value(char letter) const {
  std::optional<std::string> found;
  for (const std::string& token : tokens) {
    if (token[0] == letter) found = token.substr(1);
  }
  return found;
}

bool SourceRecord::pictureSizeWins() const {
  // Later tokens overwrite these positions, so the last of each kind counts. Size at 0 and picture
  // at 1 gives true; a second size at 2 gives false. If either is absent the answer is false.
  std::optional<size_t> size, picture;
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i][0] == kSizeProperty) size = i;
    if (tokens[i][0] == nuvra::kPictureProperty) picture = i;
  }
  return type == kPictureType && size && picture && *size < *picture;
}

// The new token goes to the end of the list, and that position matters: a size set now stands
// after the picture and is written, while a picture set now stands after an existing size and
// makes write() drop that size.
void SourceRecord::set(char letter, std::optional<std::string_view> newValue) {
  std::erase_if(tokens, [letter](const std::string& t) { return t[0] == letter; });
  if (newValue) tokens.push_back(std::string(1, letter) + std::string(*newValue));
  changed = true;
}

void SourceRecord::setText(std::string_view newText) {
  text = newText;
  // writeBlock splits at LF and the parser stores ended lines, so "a" is kept as "a\n". Empty text
  // stays empty and removes the record's text lines.
  if (!text.empty() && text.back() != '\n') text.push_back('\n');
  changed = true;
}

// Takes the lines without their ':' marker, which write() puts before each one. An empty script
// leaves the record with no script lines.
void SourceRecord::setScript(std::string_view newScript) {
  script = newScript;
  if (!script.empty() && script.back() != '\n') script.push_back('\n');
  changed = true;
}

std::string SourceRecord::write(std::string_view end) const {
  // The leading white space is stored apart from bytes, so it is kept in both forms of the record.
  if (!changed) return leading + bytes;
  std::vector<std::string> ordered;
  for (const char letter : kCanonicalOrder) {
    // Greyed letters add up over tokens instead of the last token winning: "Gab" and "Gbc" become
    // "Gabc", each letter once and in the order first met. If no letters remain, no token is
    // written.
    if (letter == kGreyedProperty) {
      std::string greyed;
      for (const std::string& t : tokens) {
        if (t[0] != letter) continue;
        for (const char c : std::string_view(t).substr(1)) {
          if (greyed.find(c) == std::string::npos) greyed.push_back(c);
        }
      }
      if (!greyed.empty()) ordered.push_back(std::string(1, letter) + greyed);
      continue;
    }
    // A picture sizes its object to itself: a size given before it did
    // nothing, and written after it would.
    if (letter == kSizeProperty && pictureSizeWins()) continue;
    if (const std::optional<std::string> v = value(letter))
      ordered.push_back(std::string(1, letter) + *v);
  }
  // Tokens with unlisted letters are copied one by one, repeats included, because nothing here
  // tells whether a later one replaces an earlier one.
  for (const std::string& t : tokens) {
    if (kCanonicalOrder.find(t[0]) == std::string_view::npos) ordered.push_back(t);
  }
  std::string out = leading;
  out.push_back(kind == Kind::Card ? kCardRecord : kObjectRecord);
  if (kind == Kind::Object) out.push_back(type);
  for (const std::string& t : ordered) {
    out.push_back(' ');
    out += t;
  }
  out.append(end);
  // Text has to come before script, since parseSourceCard reads the blocks in that order and would
  // put a text line found after the script into tail. A card record has no text block, so its text
  // member is not written.
  if (kind == Kind::Object) writeBlock(out, text, kTextMarker, end);
  writeBlock(out, script, kScriptMarker, end);
  return out;
}

SourceRecord makeObjectRecord(char type, std::vector<std::string> tokens) {
  SourceRecord record;
  record.kind = SourceRecord::Kind::Object;
  record.type = type;
  record.tokens = std::move(tokens);
  // A new record has no stored bytes; without this flag write() would return an empty string for
  // it.
  record.changed = true;
  return record;
}

// The results are positions in records, so they no longer fit once a record is inserted or erased
// before them.
std::vector<size_t> SourceCard::objectRecords() const {
  std::vector<size_t> out;
  for (size_t i = 0; i < records.size(); ++i) {
    if (records[i].kind == SourceRecord::Kind::Object) out.push_back(i);
  }
  return out;
}

std::string SourceCard::write() const {
  std::string out;
  for (const SourceRecord& record : records)
    out += record.write(lineEnd);
  // The parser fills at most one of trailing and tail, as tail already includes the white space
  // before the unreadable record.
  return out + trailing + tail;
}

SourceCard parseSourceCard(std::string_view s) {
  SourceCard card;
  card.original = s;
  card.lineEnd = detectLineEnd(s);
  size_t pos = 0;
  while (pos < s.size()) {
    // start marks the white space before the record. It goes to trailing, tail or leading
    // depending on what follows, so no byte of the input is lost.
    const size_t start = pos;
    while (pos < s.size() && isWhiteSpace(s[pos]))
      ++pos;
    if (pos >= s.size()) {
      card.trailing = s.substr(start);
      return card;
    }
    SourceRecord record;
    const char c = s[pos];
    const size_t end = lineEnd(s, pos + 1);
    const std::string line = lineContent(s, pos + 1, end);
    const size_t body = line.find_first_not_of(" \t");
    if (c == kObjectRecord) {
      // For "- R D5" line is " R D5", body is 1 and the type is 'R', leaving " D5" for the tokens.
      // A '-' with nothing after it gives '\0' or the line's LF as type, and both fail the test
      // below.
      const char type = body != std::string::npos ? line[body] : '\0';
      if (type != kRectType && type != kOvalType && type != kPictureType) {
        card.tail = s.substr(start);
        return card;
      }
      record.type = type;
      record.tokens = tokensOf(std::string_view(line).substr(body + 1));
    } else if (c == kCardRecord) {
      record.kind = SourceRecord::Kind::Card;
      if (body != std::string::npos) record.tokens = tokensOf(std::string_view(line).substr(body));
    } else {
      card.tail = s.substr(start);
      return card;
    }
    record.leading = s.substr(start, pos - start);
    size_t after = end;
    // Card records skip this step, so a '"' line right after one is met as the next record and
    // starts the tail.
    if (record.kind == SourceRecord::Kind::Object)
      readMarkedBlock(s, after, kTextMarker, record.text);
    readMarkedBlock(s, after, kScriptMarker, record.script);
    // Covers the record line, its marked lines and the white space between them, which is why an
    // unchanged record keeps its blank lines.
    record.bytes = s.substr(pos, after - pos);
    card.records.push_back(std::move(record));
    pos = after;
  }
  return card;
}

std::string SourceIndex::write() const {
  std::string out;
  for (const IndexLine& line : lines) {
    if (!line.changed) {
      out += line.bytes;
      continue;
    }
    // Just the two names are rebuilt, so further words on a changed line are dropped; an unchanged
    // line keeps them in its bytes.
    out += line.page;
    if (!line.background.empty()) out += " " + line.background;
    out += lineEnd;
  }
  return out;
}

SourceIndex parseSourceIndex(std::string_view s) {
  SourceIndex index;
  index.original = s;
  index.lineEnd = detectLineEnd(s);
  size_t pos = 0;
  while (pos < s.size()) {
    // Index lines end at LF alone; a CR counts as a separator between words, so a CR LF leaves no
    // CR in a name.
    size_t end = s.find('\n', pos);
    end = end == std::string_view::npos ? s.size() : end + 1;
    IndexLine line;
    line.bytes = s.substr(pos, end - pos);
    std::vector<std::string> words;
    size_t i = 0;
    const std::string_view text = std::string_view(line.bytes);
    while (i < text.size()) {
      while (i < text.size() && (isBlank(text[i]) || text[i] == '\n' || text[i] == '\r'))
        ++i;
      const size_t from = i;
      while (i < text.size() && !isBlank(text[i]) && text[i] != '\n' && text[i] != '\r')
        ++i;
      if (i > from) words.emplace_back(text.substr(from, i - from));
    }
    // Names are cut to eight characters: "introduction" becomes "introduc". The full word remains
    // in bytes until the line is changed.
    if (!words.empty()) line.page = words[0].substr(0, 8);
    if (words.size() > 1) line.background = words[1].substr(0, 8);
    index.lines.push_back(std::move(line));
    pos = end;
  }
  return index;
}

std::vector<size_t> BookSource::pages() const {
  std::vector<size_t> out;
  for (size_t i = 0; i < index.lines.size(); ++i) {
    if (index.lines[i].isPage()) out.push_back(i);
  }
  return out;
}

// Names match without regard to ASCII case, and the first match wins. The pointer leads into
// cards, so adding or removing cards can invalidate it.
SourceCard* BookSource::card(std::string_view name) {
  const std::string key = pc::asciiLowered(name);
  for (SourceCard& c : cards) {
    if (pc::asciiLowered(c.name) == key) return &c;
  }
  return nullptr;
}

const SourceCard* BookSource::card(std::string_view name) const {
  // The lookup itself modifies nothing, so the const overload can share it through the cast.
  return const_cast<BookSource*>(this)->card(name);
}

bool BookSource::nameTaken(std::string_view name) const {
  const std::string key = pc::asciiLowered(name);
  // The index is searched as well as the cards, because a line can name a page or background that
  // has no card file in the folder.
  for (const IndexLine& line : index.lines) {
    if (pc::asciiLowered(line.page) == key || pc::asciiLowered(line.background) == key) return true;
  }
  return card(name) != nullptr;
}

std::vector<std::string> BookSource::pictures() const {
  std::vector<std::string> out;
  for (const SourceFile& file : others) {
    const std::optional<MemberName> name = memberNameOfFile(file.fileName);
    // A PNG becomes a picture of the same name when the book is packed.
    const std::string extension = name ? pc::asciiLowered(name->extension) : "";
    // The search of out lists a base name once when the folder holds both its .pcx and its .png.
    if (name && (extension == kPictureExtension || extension == kPngExtension) &&
        std::find(out.begin(), out.end(), name->base) == out.end())
      out.push_back(name->base);
  }
  return out;
}

const std::string* BookSource::globalFile() const {
  for (const SourceFile& file : others) {
    const std::optional<MemberName> name = memberNameOfFile(file.fileName);
    // A .glb file with another base name than the page index is passed over. The returned pointer
    // leads into others and lasts as long as that list is unchanged.
    if (name && pc::asciiLowered(name->extension) == kGlobalExtension &&
        pc::asciiLowered(name->base) == pc::asciiLowered(bookName))
      return &file.bytes;
  }
  return nullptr;
}

std::optional<BookSource> loadBookSource(const std::string& directory, std::string& error) {
  const std::optional<std::vector<HostFile>> files = listRegularFiles(directory);
  if (!files) {
    error = directory + ": not a directory that can be read";
    return std::nullopt;
  }
  BookSource source;
  source.directory = directory;
  for (const HostFile& file : *files) {
    const std::string path = joinPath(directory, file.name);
    const std::optional<MemberName> name = memberNameOfFile(file.name);
    // What is not the book's (hidden files, backups, books and reading
    // records, names no member can carry) is neither read nor written.
    if (!name || file.name.starts_with('.') || file.name.ends_with('~') ||
        std::find(std::begin(kNotTheBooks), std::end(kNotTheBooks),
                  pc::asciiLowered(name->extension)) != std::end(kNotTheBooks))
      continue;
    std::optional<std::string> bytes = readWholeFile(path, kMaxBookBytes, error);
    if (!bytes) {
      error = path + ": " + error;
      return std::nullopt;
    }
    const std::string extension = pc::asciiLowered(name->extension);
    if (extension == kCardExtension) {
      SourceCard card = parseSourceCard(*bytes);
      card.name = name->base;
      card.fileName = file.name;
      source.cards.push_back(std::move(card));
    } else if (extension == kIndexExtension) {
      // A filled indexFileName doubles as the sign that an index was already found; the check
      // after the loop relies on it too.
      if (!source.indexFileName.empty()) {
        error = directory + ": more than one page index (.pgx)";
        return std::nullopt;
      }
      source.indexFileName = file.name;
      source.bookName = name->base;
      source.index = parseSourceIndex(*bytes);
    } else {
      source.others.push_back({file.name, std::move(*bytes)});
    }
  }
  if (source.indexFileName.empty()) {
    error = directory + ": no page index (.pgx)";
    return std::nullopt;
  }
  return source;
}

bool saveBookSource(BookSource& source, std::string& error) {
  // Each file is compared with what the folder holds now, so that a save
  // after an undo writes back exactly what the undo gave.
  auto save = [&](const std::string& fileName, const std::string& bytes) {
    const std::string path = joinPath(source.directory, fileName);
    std::string ignored;
    // A file that cannot be read, such as a new card's, is not an error here: it counts as
    // different and gets written.
    const std::optional<std::string> onDisk = readWholeFile(path, kMaxBookBytes, ignored);
    return (onDisk && *onDisk == bytes) || replaceFile(path, bytes, error);
  };
  if (!save(source.indexFileName, source.index.write())) return false;
  for (SourceCard& card : source.cards) {
    // The name is stored in source, so later saves and the removal check below know this card's
    // file.
    if (card.fileName.empty()) card.fileName = card.name + "." + std::string(kCardExtension);
    if (!save(card.fileName, card.write())) return false;
  }
  // Files brought into the folder by the edit (pictures).
  for (const SourceFile& file : source.others) {
    if (!save(file.fileName, file.bytes)) return false;
  }
  for (const std::string& file : source.removedFiles) {
    // A card may have taken over the name of a removed file; deleting it then would destroy what
    // was just written.
    const bool inUse = std::any_of(source.cards.begin(), source.cards.end(),
                                   [&file](const SourceCard& c) { return c.fileName == file; });
    std::error_code ec;
    // A failed removal does not fail the save. The list is not cleared, so the next save tries
    // again, and a file already gone raises no error.
    if (!inUse) std::filesystem::remove(joinPath(source.directory, file), ec);
  }
  return true;
}

// Writes each file directly, without comparing or renaming, and deletes nothing in the target. The
// first failure ends the work and leaves the files written so far.
bool writeSourceFolder(const BookSource& source, const std::string& directory, std::string& error) {
  auto write = [&](const std::string& fileName, std::string_view bytes) {
    if (writeWholeFile(joinPath(directory, fileName), bytes)) return true;
    error = joinPath(directory, fileName) + ": cannot be written";
    return false;
  };
  if (!write(source.indexFileName, source.index.write())) return false;
  for (const SourceCard& card : source.cards) {
    const std::string fileName =
        card.fileName.empty() ? card.name + "." + std::string(kCardExtension) : card.fileName;
    if (!write(fileName, card.write())) return false;
  }
  for (const SourceFile& file : source.others) {
    if (!write(file.fileName, file.bytes)) return false;
  }
  return true;
}

}  // namespace nuvrabook
