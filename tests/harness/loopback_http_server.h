// An HTTP server on 127.0.0.1 for tests that fetch: it answers each GET by its
// path with a reply set beforehand (a whole HTTP response, sent as it is),
// holds the connection silent for the paths marked so, and answers 404
// otherwise. Each connection is served on a thread of its own; the server
// stops (and drops silent connections) when it is destroyed.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LoopbackHttpServer {
public:
    LoopbackHttpServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(listener_, 64) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        port_ = ntohs(address.sin_port);
        acceptor_ = std::thread([this] { acceptLoop(); });
    }
    ~LoopbackHttpServer() {
        done_ = true;
        if (acceptor_.joinable()) acceptor_.join();
        for (std::thread& t : connections_) t.join();
        if (listener_ >= 0) ::close(listener_);
    }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:<port>/", what a URL on this server starts with.
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    // The URL of `path` ("/picture?id=7") on this server.
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    // Set before the requests come.
    void reply(const std::string& path, std::string response) { replies_[path] = std::move(response); }
    void silent(const std::string& path) { replies_[path] = std::string(); }
    // A 200 reply carrying `body`.
    static std::string ok(const std::string& body, const char* type = "image/png") {
        return "HTTP/1.1 200 OK\r\nContent-Type: " + std::string(type) +
               "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    }

    // How many requests asked for `path` so far.
    int requests(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = counts_.find(path);
        return it == counts_.end() ? 0 : it->second;
    }
    // The head of the last request received, as the client sent it.
    std::string lastRequest() {
        std::lock_guard<std::mutex> lock(mutex_);
        return lastRequest_;
    }

private:
    static bool readable(int fd, int ms) {
        pollfd p{fd, POLLIN, 0};
        return ::poll(&p, 1, ms) > 0;
    }
    void acceptLoop() {
        while (!done_) {
            if (!readable(listener_, 20)) continue;
            const int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0) continue;
            connections_.emplace_back([this, client] { serve(client); });
        }
    }
    void serve(int client) {
        std::string request;
        char buffer[4096];
        while (request.find("\r\n\r\n") == std::string::npos && readable(client, 2000)) {
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            request.append(buffer, std::size_t(n));
        }
        // "GET <path> HTTP/1.1"
        const std::size_t start = request.find(' ') + 1;
        const std::string path = request.substr(start, request.find(' ', start) - start);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            ++counts_[path];
            lastRequest_ = request;
        }
        auto it = replies_.find(path);
        if (it != replies_.end() && it->second.empty()) {
            while (!done_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        } else {
            const std::string& out =
                it != replies_.end()
                    ? it->second
                    : "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
            for (std::size_t sent = 0; sent < out.size();) {
                const ssize_t n = ::send(client, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += std::size_t(n);
            }
        }
        ::close(client);
    }

    std::map<std::string, std::string> replies_;
    std::map<std::string, int> counts_;
    std::string lastRequest_;
    std::mutex mutex_;
    std::vector<std::thread> connections_;  // only the acceptor adds to it
    std::thread acceptor_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> done_{false};
};
