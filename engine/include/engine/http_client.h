// HTTP GET on a worker thread (libcurl); the reply is handed back on the frame thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct HttpResponse {
    bool succeeded = false;  // transport worked and the status was 2xx
    long statusCode = 0;
    std::vector<uint8_t> body;
    std::string error;
};

class HttpClient {
public:
    static HttpClient& getInstance();
    // Only http:// and https:// URLs are fetched; `done` runs on the frame thread.
    void get(const std::string& url, std::function<void(const HttpResponse&)> done);
    // Whole-request limit for requests sent from now on (30 s unless changed).
    void setTimeout(double seconds);
    // Blocks until requests already sent have replied (their completions still wait for a tick).
    void waitForPending();
    ~HttpClient();

private:
    HttpClient() = default;
    struct Impl;
    Impl* impl_ = nullptr;
    long timeoutMs_ = 30000;
};

}  // namespace engine
