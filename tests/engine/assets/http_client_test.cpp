#include "engine/http_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "asset_test_support.h"

namespace engine {
namespace {

using testing::LogCapture;

// A one-connection HTTP server on 127.0.0.1 that answers with `reply` (or
// holds the connection silent when `reply` is empty). It waits for its client
// as long as the test runs.
class LoopbackServer {
public:
    explicit LoopbackServer(std::string reply) : reply_(std::move(reply)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(listener_, 1) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~LoopbackServer() {
        done_ = true;
        if (thread_.joinable()) thread_.join();
        if (listener_ >= 0) ::close(listener_);
    }
    int port() const { return port_; }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    const std::string& request() const { return request_; }  // read after the reply has arrived

private:
    bool waitReadable(int fd, int ms) {
        pollfd p{fd, POLLIN, 0};
        return ::poll(&p, 1, ms) > 0;
    }
    void serve() {
        while (!done_) {  // until the client connects or the test ends
            if (!waitReadable(listener_, 50)) continue;
            int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0) return;
            char buffer[4096];
            while (request_.find("\r\n\r\n") == std::string::npos && waitReadable(client, 2000)) {
                ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                request_.append(buffer, std::size_t(n));
            }
            if (!reply_.empty()) {
                ::send(client, reply_.data(), reply_.size(), MSG_NOSIGNAL);
            } else {
                while (!done_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            ::close(client);
            return;
        }
    }

    std::string reply_;
    std::string request_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> done_{false};
    std::thread thread_;
};

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Loopback requests must not go through a proxy from the environment.
        setenv("NO_PROXY", "127.0.0.1", 1);
        setenv("no_proxy", "127.0.0.1", 1);
        FrameThread::runPending();
    }
    void TearDown() override { client.setTimeout(30); }

    // Sends the request and returns its reply, checking it arrives only on runPending.
    HttpResponse fetch(const std::string& url) {
        int calls = 0;
        HttpResponse result;
        client.get(url, [&](const HttpResponse& response) {
            ++calls;
            result = response;
        });
        client.waitForPending();
        EXPECT_EQ(calls, 0) << "replies wait for the frame thread";
        FrameThread::runPending();
        EXPECT_EQ(calls, 1);
        return result;
    }

    HttpClient& client = HttpClient::getInstance();
};

TEST_F(HttpClientTest, GetsTheBodyOfAnOkReply) {
    LoopbackServer server("HTTP/1.1 200 OK\r\nContent-Length: 5\r\nConnection: close\r\n\r\nhello");
    ASSERT_NE(server.port(), 0);
    HttpResponse response = fetch(server.url("/picture?id=7"));
    EXPECT_TRUE(response.succeeded) << response.error;
    EXPECT_EQ(response.statusCode, 200);
    EXPECT_EQ(std::string(response.body.begin(), response.body.end()), "hello");
    EXPECT_EQ(server.request().rfind("GET /picture?id=7 HTTP/1.1\r\n", 0), 0u) << server.request();
}

TEST_F(HttpClientTest, ErrorStatusIsAFailureWithItsCode) {
    LoopbackServer server("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    ASSERT_NE(server.port(), 0);
    HttpResponse response = fetch(server.url("/missing"));
    EXPECT_FALSE(response.succeeded);
    EXPECT_EQ(response.statusCode, 404);
    EXPECT_FALSE(response.error.empty());
}

TEST_F(HttpClientTest, SilentServerTimesOut) {
    LoopbackServer server("");
    ASSERT_NE(server.port(), 0);
    client.setTimeout(0.5);
    const auto start = std::chrono::steady_clock::now();
    HttpResponse response = fetch(server.url("/slow"));
    // Far below the 30 s a transfer may take by default, even on a busy machine.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    EXPECT_FALSE(response.succeeded);
    EXPECT_FALSE(response.error.empty());
}

TEST_F(HttpClientTest, OnlyHttpAndHttpsAreFetched) {
    for (const char* url :
         {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/", "httpx://a", "http:/x", ""}) {
        SCOPED_TRACE(url);
        LogCapture log;
        HttpResponse response = fetch(url);
        EXPECT_FALSE(response.succeeded);
        EXPECT_TRUE(response.body.empty());
        EXPECT_EQ(log.lines.size(), 1u);
    }
}

TEST_F(HttpClientTest, RedirectToAnotherSchemeIsNotFollowed) {
    LoopbackServer server(
        "HTTP/1.1 302 Found\r\nLocation: file:///etc/passwd\r\nContent-Length: 0\r\nConnection: "
        "close\r\n\r\n");
    ASSERT_NE(server.port(), 0);
    HttpResponse response = fetch(server.url("/jump"));
    EXPECT_FALSE(response.succeeded);
    EXPECT_TRUE(response.body.empty());
}

}  // namespace
}  // namespace engine
