#include "engine/http_client.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <type_traits>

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

// A request that never reaches the worker still replies on the frame thread.
void failLater(std::string tag, std::string error, std::function<void(const HttpResponse&)> done) {
    FrameThread::post([tag = std::move(tag), error = std::move(error), done = std::move(done)] {
        HttpResponse response;
        response.error = error;
        response.tag = tag;
        if (done) done(response);
    });
}

long milliseconds(double seconds, long otherwise) { return seconds > 0 ? long(seconds * 1000) : otherwise; }

// libcurl is opened at the first fetch rather than linked: it brings two dozen
// libraries (TLS, Kerberos, LDAP, SSH, ...) whose loading and relocation before
// main took about a third of the player's start-up, and a launch may never
// fetch at all. Calls go through this table; curl's header makes
// curl_easy_setopt and curl_easy_getinfo type-checking macros, so the table's
// own names are used for them.
struct CurlApi {
    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_global_cleanup) globalCleanup = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_perform) easyPerform = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
};

// Logs on the frame thread, which the log's sink belongs to.
void logErrorOnFrameThread(std::string line) {
    FrameThread::post([line = std::move(line)] { logLevel(LogLevel::Error, "%s", line.c_str()); });
}

// Null, after one error line, when the library or one of its functions is missing.
const CurlApi* openCurl(const std::string& fileName) {
    void* library = dlopen(fileName.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        logErrorOnFrameThread("HTTP: cannot open \"" + fileName +
                              "\", nothing will be fetched: " + (why ? why : "no reason given"));
        return nullptr;
    }
    static CurlApi api;
    bool complete = true;
    auto take = [&](auto& function, const char* name) {
        if (!complete) return;
        dlerror();
        void* address = dlsym(library, name);
        if (!address) {
            const char* why = dlerror();
            logErrorOnFrameThread("HTTP: \"" + fileName + "\" has no " + name +
                                  ", nothing will be fetched: " + (why ? why : "the symbol is null"));
            complete = false;
            return;
        }
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(address);
    };
    take(api.globalInit, "curl_global_init");
    take(api.globalCleanup, "curl_global_cleanup");
    take(api.easyInit, "curl_easy_init");
    take(api.easySetopt, "curl_easy_setopt");
    take(api.easyPerform, "curl_easy_perform");
    take(api.easyGetinfo, "curl_easy_getinfo");
    take(api.easyStrerror, "curl_easy_strerror");
    take(api.easyCleanup, "curl_easy_cleanup");
    // The library stays open for the life of the process, complete or not.
    return complete ? &api : nullptr;
}

// Opened once a process, by the first caller's file name: a library that
// cannot be opened is reported once, not at every fetch.
const CurlApi* curlApi(const std::string& fileName) {
    static const CurlApi* const api = openCurl(fileName);
    return api;
}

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
    // The worker's own: the library is opened by its first fetch.
    const std::string libraryFileName;
    const CurlApi* curlLibrary = nullptr;
    bool looked = false;

    explicit Impl(std::string fileName) : libraryFileName(std::move(fileName)) {
        thread = std::thread([this] { run(); });
    }

    ~Impl() {
        Impl* self = this;
        stopAtExit.compare_exchange_strong(self, nullptr);
        shutDown();
    }

    // Stops the worker and then libcurl; a second call finds them stopped.
    void shutDown() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stop = true;
        }
        wake.notify_all();
        idle.notify_all();
        if (thread.joinable()) thread.join();
        if (curlLibrary) curlLibrary->globalCleanup();
        curlLibrary = nullptr;
    }

    // libcurl's start starts its TLS library, which registers its own clean-up
    // at exit. The worker must be gone before that runs, or a transfer still
    // going would use a torn-down library and the worker's own TLS state would
    // never be freed; a handler registered after it runs before it.
    static inline std::atomic<Impl*> stopAtExit{nullptr};

    // Worker only. Null when the library could not be opened (logged once).
    const CurlApi* library() {
        if (!looked) {
            looked = true;
            curlLibrary = curlApi(libraryFileName);
            if (curlLibrary && curlLibrary->globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
                logErrorOnFrameThread("HTTP: libcurl did not start, nothing will be fetched");
                curlLibrary = nullptr;
            }
            if (curlLibrary) {
                stopAtExit = this;
                std::atexit([] {
                    if (Impl* impl = stopAtExit.exchange(nullptr)) impl->shutDown();
                });
            }
        }
        return curlLibrary;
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
        const CurlApi* api = library();
        if (!api) {
            response.error = "the HTTP library is not available";
            return response;
        }
        CURL* curl = api->easyInit();
        if (!curl) {
            response.error = "cannot start a request";
            return response;
        }
        char errorText[CURL_ERROR_SIZE] = {0};
        Body body{response.body, request.request.maxBodyBytes};
        api->easySetopt(curl, CURLOPT_URL, request.request.url.c_str());
        // Redirects are followed (picture endpoints answer with one) but never to another scheme.
        api->easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        api->easySetopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        api->easySetopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        api->easySetopt(curl, CURLOPT_MAXREDIRS, 5L);
        api->easySetopt(curl, CURLOPT_TIMEOUT_MS, request.timeoutMs);
        api->easySetopt(curl, CURLOPT_CONNECTTIMEOUT_MS, request.connectTimeoutMs);
        // A declared length past the limit fails before the body comes.
        if (body.limit) api->easySetopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(body.limit));
        api->easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
        api->easySetopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
        api->easySetopt(curl, CURLOPT_WRITEDATA, &body);
        api->easySetopt(curl, CURLOPT_ERRORBUFFER, errorText);
        api->easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
        api->easySetopt(curl, CURLOPT_XFERINFOFUNCTION, abortWhenStopping);
        api->easySetopt(curl, CURLOPT_XFERINFODATA, this);
        const CURLcode code = api->easyPerform(curl);
        api->easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &response.statusCode);
        api->easyCleanup(curl);
        if (code != CURLE_OK) {
            response.tooLarge = body.tooLarge || code == CURLE_FILESIZE_EXCEEDED;
            if (response.tooLarge)
                response.error = "the reply is larger than " + std::to_string(body.limit) + " bytes";
            else
                response.error = errorText[0] ? errorText : api->easyStrerror(code);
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

void HttpClient::setLibraryFileName(const std::string& fileName) {
    if (fileName == libraryFileName_) return;
    if (impl_) {
        logLevel(LogLevel::Error, "HTTP: the library is chosen before the first request; \"%s\" is not used",
                 fileName.c_str());
        return;
    }
    libraryFileName_ = fileName;
}

void HttpClient::get(const std::string& url, std::function<void(const HttpResponse&)> done) {
    HttpRequest request;
    request.url = url;
    send(std::move(request), std::move(done));
}

void HttpClient::send(HttpRequest request, std::function<void(const HttpResponse&)> done) {
    const std::string& url = request.url;
    if (!hasScheme(url, "http://") && !hasScheme(url, "https://")) {
        log("HTTP: refusing \"%s\": only http and https are fetched", url.c_str());
        failLater(request.tag, "unsupported scheme", std::move(done));
        return;
    }
    if (!impl_) impl_ = new Impl(libraryFileName_);
    const long timeoutMs = milliseconds(request.timeout, timeoutMs_);
    const long connectTimeoutMs = milliseconds(request.connectTimeout, std::min(timeoutMs, 10000L));
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        // The worker has stopped: the process is exiting.
        if (impl_->stop) {
            failLater(request.tag, "the HTTP client has stopped", std::move(done));
            return;
        }
        impl_->queue.push_back({std::move(request), timeoutMs, connectTimeoutMs, std::move(done)});
    }
    impl_->wake.notify_one();
}

void HttpClient::waitForPending() {
    if (!impl_) return;
    std::unique_lock<std::mutex> lock(impl_->mutex);
    impl_->idle.wait(lock, [this] { return impl_->stop || (impl_->queue.empty() && !impl_->busy); });
}

}  // namespace engine
