/*
 * Buffers a window of bytes read in blocks through readAt(). The read position moves apart from
 * the buffer: getc() and read() call fill() only when it falls outside the buffered range, so a
 * seek within that range costs no new read.
 */
#include "platform/stream.h"

#include <algorithm>
#include <cstring>

namespace pc {

bool Stream::fill() {
  if (position_ >= length()) {
    eof_ = true;
    return false;
  }
  const uint32_t want = std::min<uint32_t>(kBufferSize, length() - position_);
  const int32_t got = readAt(position_, buffer_.data(), want);
  if (got < 0) {
    error_ = true;
    return false;
  }
  if (got == 0) {
    eof_ = true;
    return false;
  }
  // A short read is accepted: the next fill starts where these bytes end.
  bufferStart_ = position_;
  bufferLength_ = static_cast<uint32_t>(got);
  return true;
}

int Stream::getc() {
  if (pushedBack_ >= 0) {
    const int c = pushedBack_;
    pushedBack_ = -1;
    return c;
  }
  if (position_ < bufferStart_ || position_ >= bufferStart_ + bufferLength_) {
    if (!fill()) return kEof;
  }
  return buffer_[position_++ - bufferStart_];
}

bool Stream::ungetc(int c) {
  if (c == kEof || pushedBack_ >= 0) return false;
  pushedBack_ = c & 0xFF;
  // There is a byte to read again, even after the end was hit.
  eof_ = false;
  return true;
}

char* Stream::gets(char* buffer, int capacity) {
  if (capacity <= 0) return nullptr;
  int n = 0;
  while (n < capacity - 1) {
    const int c = getc();
    if (c == kEof) break;
    buffer[n++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  buffer[n] = '\0';
  // A last line without LF is still returned; after a read error even a partial one is withheld.
  if (n == 0 || error_) return nullptr;
  return buffer;
}

uint32_t Stream::read(void* buffer, uint32_t count) {
  auto* out = static_cast<uint8_t*>(buffer);
  uint32_t done = 0;
  if (count > 0 && pushedBack_ >= 0) {
    out[done++] = static_cast<uint8_t>(pushedBack_);
    pushedBack_ = -1;
  }
  // With 4090 of 4096 buffered bytes consumed, a count of 10 copies 6, refills and copies 4.
  while (done < count) {
    if (position_ < bufferStart_ || position_ >= bufferStart_ + bufferLength_) {
      if (!fill()) break;
    }
    const uint32_t avail = bufferStart_ + bufferLength_ - position_;
    const uint32_t n = std::min(avail, count - done);
    std::memcpy(out + done, buffer_.data() + (position_ - bufferStart_), n);
    position_ += n;
    done += n;
  }
  return done;
}

bool Stream::seek(uint32_t position) {
  if (position > length()) return false;
  pushedBack_ = -1;
  position_ = position;
  eof_ = false;
  return true;
}

int32_t FileWindowStream::readAt(uint32_t position, void* buffer, uint32_t count) {
  if (position >= length_) return 0;
  count = std::min(count, length_ - position);
  // Windows may share the file and move its position, so each read seeks first.
  if (!file_->seek(start_ + position)) return -1;
  return file_->read(buffer, count);
}

std::unique_ptr<FileWindowStream> openFileStream(std::string_view path, DosError* error) {
  std::shared_ptr<DosFile> file = DosFile::open(path, OpenMode::Read, error);
  if (!file) return nullptr;
  // Taken before the move below, which leaves file null.
  const uint32_t length = file->length();
  return std::make_unique<FileWindowStream>(std::move(file), 0, length);
}

}  // namespace pc
