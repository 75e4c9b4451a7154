/*
 * Runs a SiteServer on a loopback port and checks the raw bytes of its answers through plain
 * sockets. The server has to listen before its port is read; it then serves in a second thread
 * while the test sends one request per connection, and is stopped before that thread is joined.
 * The files come from a TempTree whose "site" directory is served, with one file beside it that no
 * path may reach.
 */
#include "platform/site_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "temp_tree.h"

namespace pc {
namespace {

// The whole answer to one raw request.
std::string ask(uint16_t port, const std::string& request) {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(s);
    // Stands in for an answer, so that the caller's comparison fails and shows the cause.
    return "no connection";
  }
  ::send(s, request.data(), request.size(), MSG_NOSIGNAL);
  std::string answer;
  char buffer[4096];
  // Reads until the server closes the connection (0) or an error comes (-1). The loop needs the
  // server to close after its answer; on a connection kept open it would go on waiting.
  for (ssize_t n; (n = ::recv(s, buffer, sizeof buffer, 0)) > 0;)
    answer.append(buffer, static_cast<size_t>(n));
  ::close(s);
  return answer;
}

// The path goes into the request line as it is, with no escaping or added slash, so that the cases
// can send "..", "%2e" or a path without its leading slash.
std::string get(uint16_t port, const std::string& path) {
  return ask(port, "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
}

TEST(SiteServer, ServesTheSiteAndNothingOutsideIt) {
  test::TempTree tree;
  tree.dir("site");
  tree.dir("site/libri");
  tree.file("site/index.html", "<p>pagina</p>");
  // The length is given because the text starts with a zero byte, which would otherwise end it at
  // once and leave an empty file.
  tree.file("site/nuvra.wasm", std::string("\0asm", 4));
  tree.file("site/libri/Corso di prova.nvb", "libro");
  tree.file("segreto.txt", "non si legge");
  SiteServer server;
  std::string error;
  // Port 0 lets the system choose a free port, which port() must then report.
  ASSERT_TRUE(server.listen(tree.host("site"), 0, error)) << error;
  ASSERT_NE(server.port(), 0);
  std::thread serving([&server] { server.serve(); });

  struct Case {
    std::string path;
    std::string status;
    std::string type;  // empty: not looked at
    std::string body;
  };
  const Case cases[] = {
      {"/", "200 OK", "text/html; charset=utf-8", "<p>pagina</p>"},
      {"/index.html?book=x.nvb", "200 OK", "text/html; charset=utf-8", "<p>pagina</p>"},
      {"/nuvra.wasm", "200 OK", "application/wasm", std::string("\0asm", 4)},
      {"/libri/Corso%20di%20prova.nvb", "200 OK", "application/x-nuvra-book", "libro"},
      {"/manca.js", "404 Not Found", "", ""},
      {"/libri", "404 Not Found", "", ""},
      {"/../segreto.txt", "404 Not Found", "", ""},
      {"/libri/%2e%2e/../segreto.txt", "404 Not Found", "", ""},
      {"nessuna-barra", "404 Not Found", "", ""},
  };
  for (const Case& c : cases) {
    const std::string answer = get(server.port(), c.path);
    // The 9 is the length of "HTTP/1.1 ": for "200 OK" the first 15 characters are compared.
    EXPECT_EQ(answer.substr(0, 9 + c.status.size()), "HTTP/1.1 " + c.status) << c.path;
    if (!c.type.empty()) {
      EXPECT_NE(answer.find("Content-Type: " + c.type + "\r\n"), std::string::npos) << c.path;
    }
    const size_t body = answer.find("\r\n\r\n");
    // An empty body means that it is not looked at, as in the 404 cases.
    if (!c.body.empty()) {
      ASSERT_NE(body, std::string::npos) << c.path;
      EXPECT_EQ(answer.substr(body + 4), c.body) << c.path;
    }
  }
  const std::string head = ask(server.port(), "HEAD /index.html HTTP/1.1\r\n\r\n");
  // "<p>pagina</p>" is 13 bytes long: HEAD must announce the size of the file although nothing
  // follows the headers.
  EXPECT_NE(head.find("Content-Length: 13\r\n"), std::string::npos);
  EXPECT_EQ(head.substr(head.find("\r\n\r\n") + 4), "") << "HEAD sends no body";
  EXPECT_EQ(ask(server.port(), "POST / HTTP/1.1\r\n\r\n").substr(0, 12), "HTTP/1.1 405");

  server.stop();
  serving.join();
}

TEST(SiteServer, APortInUseIsRefusedWithTheReason) {
  test::TempTree tree;
  SiteServer first, second;
  std::string error;
  ASSERT_TRUE(first.listen(tree.host(""), 0, error)) << error;
  // The first server is still alive and holds its port, so the second is given a number known to
  // be taken.
  EXPECT_FALSE(second.listen(tree.host(""), first.port(), error));
  EXPECT_NE(error.find("127.0.0.1:" + std::to_string(first.port())), std::string::npos) << error;
}

}  // namespace
}  // namespace pc
