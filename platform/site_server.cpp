/*
 * Answers requests for files below one root directory over the loopback interface. serve() accepts
 * connections and gives each a detached thread, where answer() reads the request's head, turns its
 * path into a file name and sends the file or a plain-text status. listen() must succeed before
 * serve(), since it sets the socket and the root. serve() waits for a shared atomic count of
 * answers to reach zero, so the object must outlive it.
 */
#include "platform/site_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>
#include <utility>

#include "platform/ascii.h"

namespace pc {
namespace {

constexpr size_t kMaxRequestBytes = 16 * 1024;
// Limits each wait for more bytes, not the whole head: every arrival starts it afresh.
constexpr int kRequestTimeoutMs = 10000;
constexpr int kBacklog = 64;
constexpr int kStopCheckMs = 200;
constexpr const char* kIndexFile = "index.html";

struct FileType {
  std::string_view extension;
  std::string_view type;
};

// Extensions are in lower case because endsWithIgnoringCase() lowers only the name. The dot keeps
// .js from matching a .mjs name, so the order does not matter.
constexpr FileType kFileTypes[] = {
    {".html", "text/html; charset=utf-8"},
    {".js", "text/javascript; charset=utf-8"},
    {".mjs", "text/javascript; charset=utf-8"},
    {".css", "text/css; charset=utf-8"},
    {".json", "application/json"},
    {".wasm", "application/wasm"},
    {".nvb", "application/x-nuvra-book"},
    {".png", "image/png"},
    {".svg", "image/svg+xml"},
    {".txt", "text/plain; charset=utf-8"},
};

bool endsWithIgnoringCase(std::string_view text, std::string_view end) {
  if (text.size() < end.size()) return false;
  for (size_t i = 0; i < end.size(); ++i) {
    if (asciiLower(text[text.size() - end.size() + i]) != end[i]) return false;
  }
  return true;
}

// The file a request's path names below root, or nothing when it would
// leave it: %xx decoded, the query dropped, no "." or ".." component.
std::optional<std::string> fileOfPath(std::string_view target, const std::string& root) {
  target = target.substr(0, target.find_first_of("?#"));
  if (target.empty() || target.front() != '/') return std::nullopt;
  std::string path;
  for (size_t i = 0; i < target.size(); ++i) {
    // An escape without two hex digits is kept as written. %20 gives 2 * 16 + 0 = 32, a space.
    if (target[i] == '%' && i + 2 < target.size() && asciiHexValue(target[i + 1]) >= 0 &&
        asciiHexValue(target[i + 2]) >= 0) {
      path += static_cast<char>(asciiHexValue(target[i + 1]) * 16 + asciiHexValue(target[i + 2]));
      i += 2;
    } else {
      path += target[i];
    }
  }
  if (path.find('\0') != std::string::npos || path.find('\\') != std::string::npos)
    return std::nullopt;
  // Components are checked after decoding, so %2e%2e counts as "..". Starting at 1 skips the
  // leading slash; "/a/" gives "a" and an empty part, which passes.
  size_t start = 1;
  while (start <= path.size()) {
    const size_t end = std::min(path.find('/', start), path.size());
    const std::string_view part = std::string_view(path).substr(start, end - start);
    if (part == "." || part == "..") return std::nullopt;
    start = end + 1;
  }
  if (path.back() == '/') path += kIndexFile;
  return root + path;
}

void sendAll(int connection, std::string_view bytes) {
  while (!bytes.empty()) {
    // MSG_NOSIGNAL makes a closed peer an error return; otherwise SIGPIPE would by default end the
    // whole process. send may take only part of the bytes, hence the loop.
    const ssize_t n = ::send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

void sendStatus(int connection, std::string_view status) {
  const std::string text = std::string(status) + "\n";
  sendAll(connection, "HTTP/1.1 " + std::string(status) +
                          "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: " +
                          std::to_string(text.size()) + "\r\nConnection: close\r\n\r\n" + text);
}

// The request's head, up to its blank line; empty when none came in time.
std::string readHead(int connection) {
  std::string head;
  char buffer[2048];
  // The size is tested before each read, so a head may end up to 2047 bytes over the limit. An
  // overlong head is returned without its blank line, which is enough for answer(), as it uses
  // only the first line.
  while (head.find("\r\n\r\n") == std::string::npos && head.size() < kMaxRequestBytes) {
    pollfd p{connection, POLLIN, 0};
    if (::poll(&p, 1, kRequestTimeoutMs) <= 0) return {};
    const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
    if (n <= 0) return {};
    head.append(buffer, static_cast<size_t>(n));
  }
  return head;
}

}  // namespace

std::string_view contentTypeOf(std::string_view fileName) {
  for (const FileType& t : kFileTypes) {
    if (endsWithIgnoringCase(fileName, t.extension)) return t.type;
  }
  return "application/octet-stream";
}

SiteServer::~SiteServer() {
  if (socket_ >= 0) ::close(socket_);
}

bool SiteServer::listen(const std::string& root, uint16_t port, std::string& error) {
  root_ = root;
  // A request path starts with a slash, so the root must not end in one; "/" becomes empty and
  // still joins correctly.
  while (!root_.empty() && root_.back() == '/')
    root_.pop_back();
  socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket_ < 0) {
    error = std::strerror(errno);
    return false;
  }
  const int on = 1;
  ::setsockopt(socket_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(socket_, kBacklog) != 0) {
    error = "127.0.0.1:" + std::to_string(port) + ": " + std::strerror(errno);
    ::close(socket_);
    socket_ = -1;
    return false;
  }
  // With port 0 the system picks the port, so the bound address is read back.
  socklen_t length = sizeof address;
  ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);
  return true;
}

void SiteServer::serve() {
  while (!stopping_) {
    pollfd p{socket_, POLLIN, 0};
    // The wait is short so that stop(), which only sets a flag, is noticed within about 200 ms
    // even when no connection comes.
    if (::poll(&p, 1, kStopCheckMs) <= 0) continue;
    const int connection = ::accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    // Counted before the thread starts; otherwise the wait below could see zero and return while a
    // thread still uses this object.
    ++answering_;
    std::thread([this, connection] {
      answer(connection);
      ::close(connection);
      --answering_;
    }).detach();
  }
  while (answering_ > 0)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

void SiteServer::stop() {
  stopping_ = true;
}

void SiteServer::answer(int connection) const {
  const std::string head = readHead(connection);
  if (head.empty()) return;
  const size_t lineEnd = head.find("\r\n");
  const std::string_view line = std::string_view(head).substr(0, lineEnd);
  const size_t space1 = line.find(' ');
  const size_t space2 = line.find(' ', space1 == std::string_view::npos ? 0 : space1 + 1);
  if (space1 == std::string_view::npos || space2 == std::string_view::npos) {
    sendStatus(connection, "400 Bad Request");
    return;
  }
  const std::string_view method = line.substr(0, space1);
  if (method != "GET" && method != "HEAD") {
    sendStatus(connection, "405 Method Not Allowed");
    return;
  }
  // For "GET /a HTTP/1.1" the spaces are at 3 and 6, which leaves "/a".
  const std::optional<std::string> file =
      fileOfPath(line.substr(space1 + 1, space2 - space1 - 1), root_);
  struct stat st {};
  if (!file || ::stat(file->c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    sendStatus(connection, "404 Not Found");
    return;
  }
  std::ifstream in(*file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  sendAll(connection, "HTTP/1.1 200 OK\r\nContent-Type: " + std::string(contentTypeOf(*file)) +
                          "\r\nContent-Length: " + std::to_string(bytes.size()) +
                          "\r\nCache-Control: no-cache\r\nConnection: close\r\n\r\n");
  // HEAD gets the same headers, with the length GET would send.
  if (method == "GET") sendAll(connection, bytes);
}

}  // namespace pc
