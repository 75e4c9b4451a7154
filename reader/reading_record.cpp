#include "reader/reading_record.h"

#include <cstring>
#include <string>

#include "platform/dos_files.h"
#include "platform/stream.h"
#include "platform/translation.h"
#include "reader/page_change.h"
#include "reader/reader.h"
#include "reader/texts.h"
#include "support/line_reader.h"
#include "widgets/host_name.h"
#include "widgets/message_box.h"

namespace nuvra {
namespace {

constexpr const char* kLineEnd = "\r\n";
// A name line: at most the name and its LF.
constexpr int kNameLineSize = PageName::kSize + 1;

bool writeLine(pc::DosFile& file, std::string_view text) {
  const std::string line = std::string(text) + kLineEnd;
  return file.write(line.data(), static_cast<uint32_t>(line.size())) ==
         static_cast<int32_t>(line.size());
}

bool writeRecord(Reader& reader, const std::string& path) {
  std::unique_ptr<pc::DosFile> file = pc::DosFile::open(path, pc::OpenMode::Create);
  if (file == nullptr) return false;
  bool ok = writeLine(*file, reader.bookData.name.view()) &&
            writeLine(*file, reader.pageShown().view()) && reader.gosubStack.write(*file) != 0;
  ok = file->close() && ok;
  return ok;
}

// A name line without its LF, first 8 characters kept; false when there is none.
bool readName(pc::Stream& stream, PageName& name) {
  char line[kNameLineSize] = {};
  if (readLine(line, sizeof line, stream) == nullptr) return false;
  if (char* lf = std::strchr(line, '\n'); lf != nullptr) *lf = '\0';
  name.assign(line);
  return true;
}

// The record's book and page; the gosub stack goes straight to the reader's.
struct RecordedReading {
  PageName book;
  PageName page;
};

pc::Loaded<RecordedReading> readRecord(Reader& reader, const char* fileName) {
  pc::Loaded<RecordedReading> result;
  result.fault.member = fileName;
  std::unique_ptr<pc::FileWindowStream> stream = pc::openFileStream(fileName);
  if (stream == nullptr || !readName(*stream, result.value.book)) {
    result.fault.code = pc::FaultCode::RecordUnreadable;
    return result;
  }
  if (!(result.value.book == reader.bookData.name)) {
    result.fault.code = pc::FaultCode::RecordOtherBook;
    result.fault.offset = 0;
    return result;
  }
  const uint32_t pageAt = stream->tell();
  if (!readName(*stream, result.value.page) || result.value.page.empty()) {
    result.fault = pc::makeFault(pc::FaultCode::RecordNoPage, pageAt);
  } else {
    const uint32_t stackAt = stream->tell();
    if (reader.gosubStack.read(*stream) == 0)
      result.fault = pc::makeFault(pc::FaultCode::RecordBadStack, stackAt);
  }
  if (result.fault.ok() && stream->error())
    result.fault = pc::makeFault(pc::FaultCode::RecordUnreadable, stream->tell());
  result.fault.member = fileName;
  return result;
}

}  // namespace

// The record is written to a file of its own and takes the place of the
// earlier one only once it is complete, so a failed or interrupted write
// never loses the record that was there.
int16_t recordReading(Reader& reader, const char* fileName) {
  const std::string temporary = std::string(reader.bookData.name.view()) + kRecordTempExtension;
  bool ok = writeRecord(reader, temporary);
  if (ok && pc::fileExists(fileName)) ok = pc::deleteFile(fileName) == pc::DosError::None;
  if (ok) ok = pc::renameFile(temporary, fileName) == pc::DosError::None;
  if (!ok) {
    pc::deleteFile(temporary);
    rqm::showMessage("%s", pc::translate(texts::kRecordFailed));
    return 0;
  }
  return 1;
}

int16_t resumeReading(Reader& reader, const char* fileName) {
  const pc::Loaded<RecordedReading> record = readRecord(reader, fileName);
  if (record.fault.code == pc::FaultCode::RecordOtherBook) {
    rqm::showMessage(pc::translate(texts::kRecordOtherBook), rqm::shownHostName(fileName).c_str(),
                     rqm::shownHostName(reader.bookData.name.view()).c_str(),
                     rqm::shownHostName(record.value.book.view()).c_str());
  } else if (!record.fault.ok()) {
    rqm::showMessage("%s", pc::translate(texts::kResumeFailed));
  }
  if (!record.fault.ok()) {
    // Offering the same record again would only fail again: a book that
    // resumes from "@canResume" would go round for ever.
    restartReading(reader, false);
    return 0;
  }
  reader.trail.clear();
  changePage(reader, record.value.page.c_str());
  return 1;
}

}  // namespace nuvra
