// The HTTP client without a usable libcurl: every fetch fails through the
// normal failure path and the reason is logged once. The library is opened
// once a process, so each case runs in a fresh process of its own.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "engine/frame_thread.h"
#include "engine/http_client.h"
#include "engine/log.h"

namespace engine {
namespace {

// In the child: three fetches, each must fail with a reason; the error lines
// logged meanwhile are printed for the parent to match, and their count is
// the exit status.
[[noreturn]] void fetchWithLibrary(const char* fileName) {
    HttpClient& client = HttpClient::getInstance();
    client.setLibraryFileName(fileName);
    int errors = 0;
    int faults = 0;
    setLogSink([&](LogLevel level, const std::string& line) {
        if (level == LogLevel::Error) ++errors;
        std::fprintf(stderr, "%s\n", line.c_str());
    });
    for (int i = 0; i < 3; ++i) {
        int calls = 0;
        client.get("http://127.0.0.1:9/picture", [&](const HttpResponse& response) {
            ++calls;
            if (response.succeeded || response.error.empty()) ++faults;
        });
        client.waitForPending();
        FrameThread::runPending();
        if (calls != 1) ++faults;
    }
    setLogSink(nullptr);
    if (faults) std::fprintf(stderr, "%d fetches did not fail as they should\n", faults);
    std::exit(faults ? 100 : errors);
}

TEST(HttpClientLibraryTest, WithoutItEveryFetchFailsAfterOneError) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* fileName;
        const char* logged;  // the start of the one error line
    };
    const Case cases[] = {
        {"libcurl-missing.so.4",
         "HTTP: cannot open \"libcurl-missing.so.4\", nothing will be fetched: "
         ".*libcurl-missing.so.4: cannot open shared object file"},
        // A library that opens but is not libcurl.
        {"libm.so.6",
         "HTTP: \"libm.so.6\" has no curl_global_init, nothing will be fetched: .*undefined symbol"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileName);
        EXPECT_EXIT(fetchWithLibrary(c.fileName), ::testing::ExitedWithCode(1), c.logged);
    }
}

}  // namespace
}  // namespace engine
