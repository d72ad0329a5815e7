// A child process writes a stream of values and is killed with SIGKILL at a
// random moment; everything it had been told was stored must be in the file.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>

#include "Common/StoredKeys.h"
#include "TempStore.h"

namespace {

const char* const kKeys[] = {"tzzt6", "tzzt7", "tzzt8", "tzzt9", "tzzt11", "tzzt12", "tzzt13"};
constexpr int kKeyCount = sizeof kKeys / sizeof kKeys[0];

// Write i: one key of the rotation gets i, then CMS_1 and CMS_2 get i together.
[[noreturn]] void writeStream(const std::string& path, int first, int out) {
    DatabaseManager::getInstance()->openAtPath(path);
    for (int i = first; i < first + 1000000; ++i) {
        DatabaseManager::setDbValueWithkey(kKeys[i % kKeyCount], std::to_string(i));
        DatabaseManager::setDbValuesWithKeys(
            {{Key::TaskProgress1, std::to_string(i)}, {Key::TaskProgress2, std::to_string(i)}});
        if (write(out, &i, sizeof i) != sizeof i) break;
    }
    _exit(0);
}

// Runs the writer, kills it after `delay` and returns every value it reported.
std::vector<int> killWriterAfter(const std::string& path, int first, std::chrono::milliseconds delay) {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        writeStream(path, first, fds[1]);
    }
    close(fds[1]);
    std::vector<int> reported;
    auto drain = [&](int timeoutMs) {
        pollfd p{fds[0], POLLIN, 0};
        while (poll(&p, 1, timeoutMs) > 0) {
            int v;
            if (read(fds[0], &v, sizeof v) != sizeof v) return;
            reported.push_back(v);
            timeoutMs = 0;
        }
    };
    // Start the clock once the writer is running.
    drain(10000);
    auto end = std::chrono::steady_clock::now() + delay;
    while (std::chrono::steady_clock::now() < end) drain(1);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    drain(0);
    close(fds[0]);
    return reported;
}

using StoreKill = TempStore;

TEST_F(StoreKill, EveryReportedWriteSurvivesSigkill) {
    openStore();
    DatabaseManager::getInstance()->close();
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    int expected[kKeyCount] = {0, 0, 0, 0, 0, 0, 0};
    int first = 1;
    for (int round = 0; round < 4; ++round) {
        auto delay = std::chrono::milliseconds(std::uniform_int_distribution<int>(5, 150)(random));
        SCOPED_TRACE("seed " + std::to_string(seed) + ", round " + std::to_string(round) + ", kill after " +
                     std::to_string(delay.count()) + " ms");
        std::vector<int> reported = killWriterAfter(storePath(), first, delay);
        ASSERT_FALSE(reported.empty());
        const int last = reported.back();

        EXPECT_EQ(query("PRAGMA integrity_check"), std::vector<std::string>{"ok"});
        openStore();
        EXPECT_EQ(query("select count(*) from settings"), std::vector<std::string>{"52"});
        for (int v : reported) expected[v % kKeyCount] = v;
        // The write after the last report may or may not have landed.
        for (int k = 0; k < kKeyCount; ++k) {
            int stored = DatabaseManager::getDbValueForKey(kKeys[k]).intValue();
            if ((last + 1) % kKeyCount == k && stored == last + 1) expected[k] = stored;
            EXPECT_EQ(stored, expected[k]) << kKeys[k];
        }
        int cms1 = DatabaseManager::getDbValueForKey(Key::TaskProgress1).intValue();
        EXPECT_EQ(DatabaseManager::getDbValueForKey(Key::TaskProgress2).intValue(), cms1);
        EXPECT_TRUE(cms1 == last || cms1 == last + 1) << cms1 << " after " << last;
        DatabaseManager::getInstance()->close();
        first = last + 2;
    }
}

}  // namespace
