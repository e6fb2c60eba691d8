/*
 * Builds a request as text, sends it over a new IPv4 socket and splits the reply at the first
 * blank line. Failures are reported as a reply whose status stays 0, so callers check that before
 * head or body.
 */
#pragma once
// A plain HTTP/1.1 client over a socket for the display's server tests: one request per
// connection, the whole reply read.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

struct HttpReply {
    int status = 0;  // 0: no connection
    std::string head;
    std::string body;
};

inline HttpReply http_request(const std::string& address, int port, const std::string& method, const std::string& target,
                              const std::string& headers = "", const std::string& body = "") {
    HttpReply reply;
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return reply;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(port));
    ::inet_pton(AF_INET, address.c_str(), &to.sin_addr);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
        ::close(fd);
        return reply;
    }
    // A Host of the caller's own replaces the address's.
    const bool own_host = headers.rfind("Host: ", 0) == 0 || headers.find("\r\nHost: ") != std::string::npos;
    // The caller's headers are followed directly by Content-Length, so each must end with its own
    // line break.
    std::string request = method + " " + target + " HTTP/1.1\r\n" +
                          (own_host ? "" : "Host: " + address + ":" + std::to_string(port) + "\r\n") +
                          "Connection: close\r\n" + headers + "Content-Length: " + std::to_string(body.size()) +
                          "\r\nContent-Type: application/json\r\n\r\n" + body;
    for (size_t sent = 0; sent < request.size();) {
        // MSG_NOSIGNAL turns a connection closed by the server into an error here instead of a
        // SIGPIPE that would end the test program.
        ssize_t n = ::send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
    }
    std::string all;
    char buffer[8192];
    // "Connection: close" makes end of file mark the end of the reply.
    for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;) all.append(buffer, static_cast<size_t>(n));
    ::close(fd);
    size_t end = all.find("\r\n\r\n");
    if (all.size() < 12 || end == std::string::npos) return reply;
    // In "HTTP/1.1 200" the code occupies positions 9 to 11, hence the minimum of 12 characters.
    reply.status = std::stoi(all.substr(9, 3));
    reply.head = all.substr(0, end);
    reply.body = all.substr(end + 4);
    return reply;
}
