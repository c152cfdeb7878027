/*
 * Accepts connections one at a time, reads a whole request from each, stores it, and then either
 * sends a fixed answer or leaves the client waiting. The constructor returns with the port already
 * listening, so url() can be used at once. Tests read the stored requests through copies made
 * under a mutex that the server thread also takes. The destructor stops and joins the thread
 * before it closes the sockets.
 */
#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for the usage-tracking tests. It runs
// on its own thread, because a post blocks the thread that makes it. Each
// request is recorded before it is answered, so when a post has returned its
// request is already in requests().

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace settingstest {

struct HttpRequest {
  std::string method;
  std::string target;
  // A header that is sent twice keeps only its last value.
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;
};

class LoopbackHttpServer {
 public:
  enum class Mode {
    Answer,  // "200 OK" with an empty body
    Silent   // reads the request and never answers
  };

  explicit LoopbackHttpServer(Mode mode = Mode::Answer) : mode_(mode) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, so parallel test runs do not collide. getsockname
    // then tells which one it was.
    address.sin_port = 0;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 16) != 0)
      std::abort();
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // Started in the body and not in the initializer list, because run() uses members that are
    // declared after thread_ and must exist first.
    thread_ = std::thread([this] { run(); });
  }

  ~LoopbackHttpServer() {
    // The thread sees the flag after its current wait, at most 20 ms when idle. It must have ended
    // before held_ is read and the listener is closed.
    stop_ = true;
    thread_.join();
    for (int fd : held_)
      ::close(fd);
    ::close(listener_);
  }

  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  std::string url(const std::string& path = "/collect") const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

  // Returns a copy, so a test can go through it while the server thread appends more.
  std::vector<HttpRequest> requests() const {
    std::lock_guard<std::mutex> hold(mutex_);
    return requests_;
  }

  std::vector<std::string> bodies() const {
    std::vector<std::string> out;
    for (const HttpRequest& r : requests())
      out.push_back(r.body);
    return out;
  }

 private:
  void run() {
    while (!stop_) {
      pollfd p{listener_, POLLIN, 0};
      // The short timeout lets the loop look at stop_ regularly even if no client connects.
      if (::poll(&p, 1, 20) <= 0)
        continue;
      const int fd = ::accept(listener_, nullptr, nullptr);
      if (fd < 0)
        continue;
      HttpRequest request;
      // A request that breaks off is not recorded, but its connection is still answered or held
      // like the others.
      if (readRequest(fd, request)) {
        std::lock_guard<std::mutex> hold(mutex_);
        requests_.push_back(request);
      }
      if (mode_ == Mode::Silent) {
        // Closing the socket would end the client's wait at once; held open, it makes the client
        // run into its own timeout.
        held_.push_back(fd);  // closed when the server goes
        continue;
      }
      static const char answer[] = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
      (void)!::write(fd, answer, sizeof answer - 1);
      ::close(fd);
    }
  }

  bool readRequest(int fd, HttpRequest& request) {
    std::string data;
    char buffer[4096];
    std::size_t headerEnd = std::string::npos;
    std::size_t contentLength = 0;
    for (;;) {
      // A request is complete once the head, the four bytes of the blank line and the announced
      // body have arrived: a 100-byte head with a length of 20 needs 124 bytes.
      if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + contentLength)
        break;
      pollfd p{fd, POLLIN, 0};
      // Gives up when no data comes for two seconds, so a stalled client cannot block the thread
      // for good.
      if (::poll(&p, 1, 2000) <= 0)
        return false;
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n <= 0)
        return false;
      data.append(buffer, std::size_t(n));
      // The head is parsed once, when its end first appears. The search covers all data so far, so
      // the blank line may be split between two reads.
      if (headerEnd == std::string::npos && (headerEnd = data.find("\r\n\r\n")) != std::string::npos) {
        parseHead(data.substr(0, headerEnd), request);
        const auto it = request.headers.find("content-length");
        contentLength = it == request.headers.end() ? 0 : std::stoul(it->second);
      }
    }
    request.body = data.substr(headerEnd + 4, contentLength);
    return true;
  }

  static void parseHead(const std::string& head, HttpRequest& request) {
    std::size_t start = 0;
    bool first = true;
    while (start <= head.size()) {
      std::size_t end = head.find("\r\n", start);
      // The last header has no line break, because the head was cut off in front of the blank
      // line.
      if (end == std::string::npos)
        end = head.size();
      const std::string line = head.substr(start, end - start);
      if (first) {
        // For "POST /collect HTTP/1.1" the spaces are at 4 and 13, so the target is the 13 - 4 - 1
        // = 8 characters from position 5.
        const std::size_t a = line.find(' ');
        const std::size_t b = line.find(' ', a + 1);
        request.method = line.substr(0, a);
        request.target = line.substr(a + 1, b - a - 1);
        first = false;
      } else if (const std::size_t colon = line.find(':'); colon != std::string::npos) {
        std::string name = line.substr(0, colon);
        // Header names ignore case in HTTP, and readRequest looks up "content-length" in lower
        // case.
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        std::size_t v = colon + 1;
        while (v < line.size() && line[v] == ' ')
          ++v;
        request.headers[name] = line.substr(v);
      }
      start = end + 2;
    }
  }

  Mode mode_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  std::vector<int> held_;  // silent connections, touched only by the server thread until it ends
  // Mutable so that the const method requests() can lock it.
  mutable std::mutex mutex_;
  std::vector<HttpRequest> requests_;
};

} // namespace settingstest
