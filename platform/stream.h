#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/dos_files.h"

namespace pc {

// A buffered byte stream with the operations of the C library's FILE: read a
// character, push one back, read a line, read a block, tell and seek. A stream
// is a whole file or a window of one (a member of a book container); it never
// reads outside its window.
class Stream {
 public:
  static constexpr int kEof = -1;

  virtual ~Stream() = default;

  int getc();
  // Pushes c back so that the next getc returns it; one character deep.
  bool ungetc(int c);
  // Reads at most capacity - 1 bytes up to and including the first LF, then a
  // NUL; null at the end of the stream (nothing read) or on a read error.
  char* gets(char* buffer, int capacity);
  // Reads up to count bytes; returns how many were read.
  uint32_t read(void* buffer, uint32_t count);
  uint32_t tell() const { return position_ - (pushedBack_ >= 0 ? 1 : 0); }
  bool seek(uint32_t position);
  bool atEnd() const { return tell() >= length(); }
  bool eof() const { return eof_; }      // a read hit the end
  bool error() const { return error_; }  // a read failed
  virtual uint32_t length() const = 0;

 protected:
  // Reads up to count bytes at position (0 = start of the window); -1 on error.
  virtual int32_t readAt(uint32_t position, void* buffer, uint32_t count) = 0;

 private:
  bool fill();

  static constexpr uint32_t kBufferSize = 4096;
  std::array<uint8_t, kBufferSize> buffer_{};
  uint32_t bufferStart_ = 0;  // stream position of buffer_[0]
  uint32_t bufferLength_ = 0;
  uint32_t position_ = 0;  // next byte to deliver
  int pushedBack_ = -1;
  bool eof_ = false;
  bool error_ = false;
};

// A window [start, start + length) of an open file, read through its own buffer.
// Several windows may share one file: each keeps its own position.
class FileWindowStream : public Stream {
 public:
  FileWindowStream(std::shared_ptr<DosFile> file, uint32_t start, uint32_t length)
      : file_(std::move(file)), start_(start), length_(length) {}
  uint32_t length() const override { return length_; }

 protected:
  int32_t readAt(uint32_t position, void* buffer, uint32_t count) override;

 private:
  std::shared_ptr<DosFile> file_;
  uint32_t start_;
  uint32_t length_;
};

// Opens a whole file for reading; null when it cannot be opened.
std::unique_ptr<FileWindowStream> openFileStream(std::string_view path, DosError* error = nullptr);

}  // namespace pc
