/*
 * Drives HttpClient against a server on the loopback address and checks the reply for success,
 * error status, timeout, refused schemes and a redirect. Each request goes through fetch, which
 * waits for the transfer and then lets FrameThread::runPending deliver the callback, so a test
 * reads the reply as a return value. The client is one shared instance, so TearDown puts its
 * timeout back.
 */
#include "engine/http_client.h"

#include <chrono>
#include <cstdlib>

#include "asset_test_support.h"
#include "loopback_http_server.h"

namespace engine {
namespace {

using testing::LogCapture;

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Loopback requests must not go through a proxy from the environment.
        setenv("NO_PROXY", "127.0.0.1", 1);
        // Both spellings are set because the environment may already define either; the final 1
        // overwrites an old value.
        setenv("no_proxy", "127.0.0.1", 1);
        FrameThread::runPending();
    }
    void TearDown() override { client.setTimeout(30); }

    // Sends the request and returns its reply, checking it arrives only on runPending.
    HttpResponse fetch(const std::string& url) {
        int calls = 0;
        HttpResponse result;
        // The callback refers to locals of fetch, so it has to run before fetch returns.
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
    LoopbackHttpServer server;
    ASSERT_NE(server.port(), 0);
    server.reply("/picture?id=7", LoopbackHttpServer::ok("hello", "text/plain"));
    HttpResponse response = fetch(server.url("/picture?id=7"));
    EXPECT_TRUE(response.succeeded) << response.error;
    EXPECT_EQ(response.statusCode, 200);
    EXPECT_EQ(std::string(response.body.begin(), response.body.end()), "hello");
    EXPECT_EQ(server.lastRequest().rfind("GET /picture?id=7 HTTP/1.1\r\n", 0), 0u) << server.lastRequest();
}

TEST_F(HttpClientTest, ErrorStatusIsAFailureWithItsCode) {
    LoopbackHttpServer server;  // answers 404 to a path it was given no reply for
    ASSERT_NE(server.port(), 0);
    // The exchange itself works here; the status alone makes it a failure, and the code still
    // reaches the caller.
    HttpResponse response = fetch(server.url("/missing"));
    EXPECT_FALSE(response.succeeded);
    EXPECT_EQ(response.statusCode, 404);
    EXPECT_FALSE(response.error.empty());
}

TEST_F(HttpClientTest, SilentServerTimesOut) {
    LoopbackHttpServer server;
    ASSERT_NE(server.port(), 0);
    server.silent("/slow");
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
    LoopbackHttpServer server;
    ASSERT_NE(server.port(), 0);
    server.reply("/jump",
                 "HTTP/1.1 302 Found\r\nLocation: file:///etc/passwd\r\nContent-Length: 0\r\nConnection: "
                 "close\r\n\r\n");
    // The first address is plain http and passes the scheme check, so the redirect target needs a
    // check of its own.
    HttpResponse response = fetch(server.url("/jump"));
    EXPECT_FALSE(response.succeeded);
    EXPECT_TRUE(response.body.empty());
}

}  // namespace
}  // namespace engine
