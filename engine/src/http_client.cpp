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

std::size_t appendBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* body = static_cast<std::vector<uint8_t>*>(user);
    body->insert(body->end(), data, data + size * count);
    return size * count;
}

}  // namespace

// One worker thread owns every curl handle; only the request queue is shared,
// and replies go back through FrameThread.
struct HttpClient::Impl {
    struct Request {
        std::string url;
        long timeoutMs;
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
        CURL* curl = curl_easy_init();
        if (!curl) {
            response.error = "cannot start a request";
            return response;
        }
        char errorText[CURL_ERROR_SIZE] = {0};
        curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
        // Redirects are followed (picture endpoints answer with one) but never to another scheme.
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, request.timeoutMs);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, std::min(request.timeoutMs, 10000L));
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response.body);
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, abortWhenStopping);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
        const CURLcode code = curl_easy_perform(curl);
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.statusCode);
        curl_easy_cleanup(curl);
        if (code != CURLE_OK) {
            response.error = errorText[0] ? errorText : curl_easy_strerror(code);
            response.body.clear();
            return response;
        }
        response.succeeded = response.statusCode >= 200 && response.statusCode < 300;
        if (!response.succeeded) response.error = "HTTP status " + std::to_string(response.statusCode);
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
    if (!hasScheme(url, "http://") && !hasScheme(url, "https://")) {
        log("HTTP: refusing \"%s\": only http and https are fetched", url.c_str());
        FrameThread::post([done = std::move(done)] {
            HttpResponse response;
            response.error = "unsupported scheme";
            if (done) done(response);
        });
        return;
    }
    if (!impl_) impl_ = new Impl();
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        impl_->queue.push_back({url, timeoutMs_, std::move(done)});
    }
    impl_->wake.notify_one();
}

void HttpClient::waitForPending() {
    if (!impl_) return;
    std::unique_lock<std::mutex> lock(impl_->mutex);
    impl_->idle.wait(lock, [this] { return impl_->queue.empty() && !impl_->busy; });
}

}  // namespace engine
