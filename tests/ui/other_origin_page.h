#pragma once
// A page of another origin on this machine: a small server on another port of 127.0.0.1 that
// answers every request with one HTML page, as any other program of the user could serve.
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <stdexcept>
#include <string>
#include <thread>

class OtherOriginPage {
public:
    explicit OtherOriginPage(std::string html) : html_(std::move(html)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof a;
        if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
            ::listen(listener_, 8) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &size) != 0)
            throw std::runtime_error("no port for the other page");
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~OtherOriginPage() {
        stop_ = true;
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        thread_.join();
    }
    OtherOriginPage(const OtherOriginPage&) = delete;
    OtherOriginPage& operator=(const OtherOriginPage&) = delete;

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    void serve() {
        while (!stop_) {
            const int c = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (c < 0) return;
            // The browser may open a connection ahead and send nothing on it: its read wakes up
            // now and then, so that the page stops when it is asked to and not when the browser
            // lets the connection go.
            const timeval wake{0, 200000};
            ::setsockopt(c, SOL_SOCKET, SO_RCVTIMEO, &wake, sizeof wake);
            std::string request;
            char buffer[4096];
            while (!stop_ && request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = ::read(c, buffer, sizeof buffer);
                if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) continue;
                if (n <= 0) break;
                request.append(buffer, static_cast<size_t>(n));
            }
            if (request.find("\r\n\r\n") == std::string::npos) {
                ::close(c);
                continue;
            }
            const std::string reply = "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
                                      std::to_string(html_.size()) + "\r\nConnection: close\r\n\r\n" + html_;
            for (size_t sent = 0; sent < reply.size();) {
                const ssize_t n = ::write(c, reply.data() + sent, reply.size() - sent);
                if (n <= 0) break;
                sent += static_cast<size_t>(n);
            }
            ::close(c);
        }
    }

    std::string html_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};
