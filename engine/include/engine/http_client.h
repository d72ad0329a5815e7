// HTTP GET on a worker thread (libcurl, opened by the first fetch); the reply
// is handed back on the frame thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// A GET request. Zero limits take the client's own.
struct HttpRequest {
    std::string url;
    std::string tag;               // handed back in the response, for the caller
    double timeout = 0;            // whole request, seconds
    double connectTimeout = 0;     // seconds
    std::size_t maxBodyBytes = 0;  // a longer body fails the request; 0: no limit
};

struct HttpResponse {
    bool succeeded = false;  // transport worked, the status was 2xx and the body was whole
    long statusCode = 0;
    std::vector<uint8_t> body;  // empty unless succeeded
    std::string error;
    std::string tag;        // the request's
    bool tooLarge = false;  // the body passed the request's maxBodyBytes
};

class HttpClient {
public:
    static HttpClient& getInstance();
    // Only http:// and https:// URLs are fetched; `done` runs on the frame thread.
    void get(const std::string& url, std::function<void(const HttpResponse&)> done);
    void send(HttpRequest request, std::function<void(const HttpResponse&)> done);
    // Whole-request limit for requests sent from now on (30 s unless changed);
    // connecting takes at most 10 s of it.
    void setTimeout(double seconds);
    // The file libcurl is opened from ("libcurl.so.4"), once a process, by the
    // first request; set before it (a later call is logged and has no effect).
    // Without it every fetch fails, after one logged error.
    void setLibraryFileName(const std::string& fileName);
    // Blocks until requests already sent have replied (their completions still wait for a tick).
    void waitForPending();
    ~HttpClient();

private:
    HttpClient() = default;
    struct Impl;
    Impl* impl_ = nullptr;
    long timeoutMs_ = 30000;
    std::string libraryFileName_ = "libcurl.so.4";
};

}  // namespace engine
