#include "support/line_reader.h"

#include <cstring>

#include "platform/byte_order.h"
#include "platform/dos_files.h"

namespace nuvra {
namespace {

bool isWhiteSpace(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

char* readLine(char* buffer, int capacity, pc::Stream& stream) {
  if (stream.gets(buffer, capacity) == nullptr) return nullptr;
  // gets stored a NUL after what it read, so the byte after a CR is inside
  // the buffer even when the CR is the last character that fitted.
  if (char* cr = std::strchr(buffer, '\r'); cr != nullptr) {
    // A CR that filled the buffer has its LF still in the stream: the pair is
    // one line end, as a DOS text stream gives it, so the LF goes too.
    if (cr[1] == '\0') {
      const int c = stream.getc();
      if (c != '\n') stream.ungetc(c);
    }
    cr[0] = '\n';
    cr[1] = '\0';
  }
  return buffer;
}

int16_t skipWhiteSpace(pc::Stream& stream) {
  int c;
  do {
    c = stream.getc();
  } while (c != pc::Stream::kEof && isWhiteSpace(c));
  return static_cast<int16_t>(c);
}

void readMarkedLines(pc::Stream& stream, char marker, char* buffer, int capacity,
                     std::vector<uint32_t>* lineStarts) {
  if (lineStarts != nullptr) lineStarts->clear();
  if (capacity <= 0) return;
  buffer[0] = '\0';
  for (;;) {
    const int16_t c = skipWhiteSpace(stream);
    if (c != static_cast<unsigned char>(marker)) {
      stream.ungetc(c);  // does nothing at the end of the stream
      return;
    }
    // strlen never exceeds capacity - 1, so at least the NUL always fits.
    const int used = static_cast<int>(std::strlen(buffer));
    if (lineStarts != nullptr) lineStarts->push_back(stream.tell());
    readLine(buffer + used, capacity - used, stream);
  }
}

const char* skipBlanks(const char* text) {
  while (*text == ' ' || *text == '\t')
    ++text;
  return text;
}

char* skipBlanks(char* text) {
  return const_cast<char*>(skipBlanks(static_cast<const char*>(text)));
}

const char* nextLine(const char* text) {
  const char* lf = std::strchr(text, '\n');
  return lf != nullptr ? lf + 1 : nullptr;
}

char* nextLine(char* text) {
  return const_cast<char*>(nextLine(static_cast<const char*>(text)));
}

int32_t readInt32(pc::Stream& stream) {
  uint8_t bytes[4] = {};
  stream.read(bytes, sizeof bytes);
  return static_cast<int32_t>(pc::readLe32(bytes));
}

bool fileExists(const char* baseName, const char* extension) {
  const size_t baseLength = std::strlen(baseName);
  const size_t extensionLength = std::strlen(extension);
  if (baseLength + extensionLength + 1 > kDosNameSize) return false;
  char name[kDosNameSize];
  std::memcpy(name, baseName, baseLength);
  std::memcpy(name + baseLength, extension, extensionLength + 1);
  return pc::fileExists(name);
}

}  // namespace nuvra
