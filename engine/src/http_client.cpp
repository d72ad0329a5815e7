#include "engine/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/frame_thread.h"
#include "engine/log.h"

namespace engine {

namespace {

bool hasScheme(const std::string& url, const char* scheme) {
    const std::size_t n = std::strlen(scheme);
    if (url.size() <= n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    }
    return true;
}

struct Body {
    std::vector<uint8_t>& bytes;
    std::size_t limit;  // 0: none
    bool tooLarge = false;
};

std::size_t appendBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* body = static_cast<Body*>(user);
    const std::size_t n = size * count;
    if (body->limit && body->bytes.size() + n > body->limit) {
        body->tooLarge = true;
        return 0;  // ends the transfer
    }
    body->bytes.insert(body->bytes.end(), data, data + n);
    return n;
}

long milliseconds(double seconds, long otherwise) { return seconds > 0 ? long(seconds * 1000) : otherwise; }

}  // namespace

// One worker thread owns every curl handle; only the request queue is shared,
// and replies go back through FrameThread.
struct HttpClient::Impl {
    struct Request {
        HttpRequest request;
        long timeoutMs;
        long connectTimeoutMs;
        std::function<void(const HttpResponse&)> done;
    };

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<Request> queue;
    bool busy = false;
    std::atomic<bool> stop{false};  // also read by a transfer in progress, to give up at exit
    std::thread thread;

    Impl() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        thread = std::thread([this] { run(); });
    }

    ~Impl() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stop = true;
        }
        wake.notify_all();
        thread.join();
        curl_global_cleanup();
    }

    void run() {
        for (;;) {
            Request request;
            {
                std::unique_lock<std::mutex> lock(mutex);
                wake.wait(lock, [this] { return stop || !queue.empty(); });
                if (stop) return;
                request = std::move(queue.front());
                queue.pop_front();
                busy = true;
            }
            auto response = std::make_shared<HttpResponse>(fetch(request));
            FrameThread::post([response, done = std::move(request.done)] {
                if (done) done(*response);
            });
            {
                std::lock_guard<std::mutex> lock(mutex);
                busy = false;
                if (queue.empty()) idle.notify_all();
            }
        }
    }

    static int abortWhenStopping(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        return static_cast<Impl*>(user)->stop.load() ? 1 : 0;
    }

    HttpResponse fetch(const Request& request) {
        HttpResponse response;
        response.tag = request.request.tag;
        CURL* curl = curl_easy_init();
        if (!curl) {
            response.error = "cannot start a request";
            return response;
        }
        char errorText[CURL_ERROR_SIZE] = {0};
        Body body{response.body, request.request.maxBodyBytes};
        curl_easy_setopt(curl, CURLOPT_URL, request.request.url.c_str());
        // Redirects are followed (picture endpoints answer with one) but never to another scheme.
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, request.timeoutMs);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, request.connectTimeoutMs);
        // A declared length past the limit fails before the body comes.
        if (body.limit) curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(body.limit));
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, abortWhenStopping);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
        const CURLcode code = curl_easy_perform(curl);
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.statusCode);
        curl_easy_cleanup(curl);
        if (code != CURLE_OK) {
            response.tooLarge = body.tooLarge || code == CURLE_FILESIZE_EXCEEDED;
            if (response.tooLarge)
                response.error = "the reply is larger than " + std::to_string(body.limit) + " bytes";
            else
                response.error = errorText[0] ? errorText : curl_easy_strerror(code);
            response.body.clear();
            return response;
        }
        response.succeeded = response.statusCode >= 200 && response.statusCode < 300;
        if (!response.succeeded) {
            response.error = "HTTP status " + std::to_string(response.statusCode);
            response.body.clear();
        }
        return response;
    }
};

HttpClient& HttpClient::getInstance() {
    static HttpClient client;
    return client;
}

HttpClient::~HttpClient() { delete impl_; }

void HttpClient::setTimeout(double seconds) { timeoutMs_ = seconds > 0 ? long(seconds * 1000) : 30000L; }

void HttpClient::get(const std::string& url, std::function<void(const HttpResponse&)> done) {
    HttpRequest request;
    request.url = url;
    send(std::move(request), std::move(done));
}

void HttpClient::send(HttpRequest request, std::function<void(const HttpResponse&)> done) {
    const std::string& url = request.url;
    if (!hasScheme(url, "http://") && !hasScheme(url, "https://")) {
        log("HTTP: refusing \"%s\": only http and https are fetched", url.c_str());
        FrameThread::post([done = std::move(done), tag = request.tag] {
            HttpResponse response;
            response.error = "unsupported scheme";
            response.tag = tag;
            if (done) done(response);
        });
        return;
    }
    if (!impl_) impl_ = new Impl();
    const long timeoutMs = milliseconds(request.timeout, timeoutMs_);
    const long connectTimeoutMs = milliseconds(request.connectTimeout, std::min(timeoutMs, 10000L));
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        impl_->queue.push_back({std::move(request), timeoutMs, connectTimeoutMs, std::move(done)});
    }
    impl_->wake.notify_one();
}

void HttpClient::waitForPending() {
    if (!impl_) return;
    std::unique_lock<std::mutex> lock(impl_->mutex);
    impl_->idle.wait(lock, [this] { return impl_->queue.empty() && !impl_->busy; });
}

}  // namespace engine
