#pragma once
// A tiny HTTP server on 127.0.0.1 for the client tests: it either answers
// every request with a fixed status, or accepts and never answers. It runs on
// its own thread and stops promptly when destroyed.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace tombola::test {

class LoopbackServer {
  public:
    // Answer: a status and a two-byte body. Silent: accepts and never answers.
    // Endless: a status, then a body as long as the client keeps reading.
    enum class Mode { Answer, Silent, Endless };

    explicit LoopbackServer(Mode mode, int status = 200) : mode_(mode), status_(status) {
        listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        if (listen_ < 0 || ::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            ::listen(listen_, 16) != 0)
            throw std::runtime_error("loopback server: cannot listen");
        socklen_t len = sizeof addr;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        if (::pipe(stop_) != 0) throw std::runtime_error("loopback server: no pipe");
        thread_ = std::thread([this] { serve(); });
    }

    ~LoopbackServer() {
        char b = 0;
        (void)!::write(stop_[1], &b, 1);
        thread_.join();
        for (int fd : held_) ::close(fd);
        ::close(listen_);
        ::close(stop_[0]);
        ::close(stop_[1]);
    }

    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    [[nodiscard]] int port() const { return port_; }
    [[nodiscard]] std::string url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    // Blocks up to `limit` until `n` connections were accepted.
    bool waitAccepted(int n, std::chrono::milliseconds limit) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, limit, [&] { return accepted_ >= n; });
    }
    int accepted() {
        std::lock_guard lock(mutex_);
        return accepted_;
    }

    // A loopback port with nothing listening on it (bound, then released).
    static int closedPort() {
        int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        ::close(fd);
        return ntohs(addr.sin_port);
    }

  private:
    void serve() {
        for (;;) {
            pollfd fds[2] = {{listen_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
            if (::poll(fds, 2, -1) < 0) continue;
            if (fds[1].revents) return;
            if (!(fds[0].revents & POLLIN)) continue;
            int client = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) continue;
            {
                std::lock_guard lock(mutex_);
                ++accepted_;
            }
            changed_.notify_all();
            if (mode_ == Mode::Silent) {
                held_.push_back(client);  // keep it open, say nothing
                continue;
            }
            if (mode_ == Mode::Endless) {
                if (readRequest(client)) sendEndless(client);
                ::close(client);
                continue;
            }
            if (readRequest(client)) {
                const std::string reply =
                    "HTTP/1.1 " + std::to_string(status_) +
                    " Test\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
                (void)!::write(client, reply.data(), reply.size());
            }
            ::close(client);
        }
    }

    // A 2 GB body in 64 KB pieces until the client stops reading (or the
    // server is stopped); counts what went out.
    void sendEndless(int fd) {
        const std::string head = "HTTP/1.1 " + std::to_string(status_) +
                                 " Test\r\nContent-Length: 2147483648\r\nConnection: close\r\n\r\n";
        (void)!::send(fd, head.data(), head.size(), MSG_NOSIGNAL);
        const std::vector<char> piece(64 * 1024, 'z');
        for (long long sent = 0; sent < (2LL << 30);) {
            pollfd p[2] = {{fd, POLLOUT, 0}, {stop_[0], POLLIN, 0}};
            if (::poll(p, 2, -1) < 0) continue;
            if (p[1].revents) return;
            if (p[0].revents & (POLLERR | POLLHUP)) return;
            const ssize_t n = ::send(fd, piece.data(), piece.size(), MSG_NOSIGNAL);
            if (n <= 0) return;
            sent += n;
            std::lock_guard lock(mutex_);
            bodySent_ = sent;
        }
    }

  public:
    // Body bytes the Endless server got out before the client let go.
    long long bodySent() {
        std::lock_guard lock(mutex_);
        return bodySent_;
    }

  private:
    // Reads up to the end of the request head, or gives up after a while.
    bool readRequest(int fd) {
        std::string head;
        char buf[1024];
        while (head.find("\r\n\r\n") == std::string::npos) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 5000) <= 0) return false;
            ssize_t n = ::read(fd, buf, sizeof buf);
            if (n <= 0) return false;
            head.append(buf, static_cast<size_t>(n));
        }
        return true;
    }

    Mode mode_;
    int status_;
    int listen_ = -1;
    int port_ = 0;
    int stop_[2] = {-1, -1};
    std::vector<int> held_;  // server thread only until joined
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable changed_;
    int accepted_ = 0;
    long long bodySent_ = 0;
};

}  // namespace tombola::test
