#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

namespace pc {

// Serves the files of one directory over HTTP on 127.0.0.1, so that a person
// can try a web site of a book in a browser (a page with WebAssembly must be
// served: browsers do not fetch it from a file:// page). GET and HEAD only;
// a path outside the directory is refused, "/" is index.html, and every file
// goes with the type a browser needs (application/wasm for .wasm).
class SiteServer {
 public:
  SiteServer() = default;
  ~SiteServer();
  SiteServer(const SiteServer&) = delete;
  SiteServer& operator=(const SiteServer&) = delete;

  // Listens on 127.0.0.1:port (0: any free port); false, with the reason,
  // when it cannot.
  bool listen(const std::string& root, uint16_t port, std::string& error);
  uint16_t port() const { return port_; }
  // Answers requests, each on a thread of its own, until stop(); returns
  // once every answer is done.
  void serve();
  // Ends serve() from another thread.
  void stop();

 private:
  void answer(int connection) const;

  std::string root_;
  int socket_ = -1;
  uint16_t port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> answering_{0};
};

// The Content-Type a browser needs for a file of this name.
std::string_view contentTypeOf(std::string_view fileName);

}  // namespace pc
