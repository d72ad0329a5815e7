// Latency of one settings read and one settings write, median and 99th
// percentile, for the game's store (bound parameters, kept statements,
// write-ahead log with normal sync) side by side with a literal store that
// splices text into each statement, prepares it anew on every call and keeps
// SQLite's default rollback journal with full sync.
//
//   bench_settings_store [--benchmark_filter=...]
// The files live in a fresh folder under $TMPDIR (default /tmp): put it on the
// disk the game would write to, since the sync level is what is measured.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Common/StoredKeys.h"
#include "Persistence/DatabaseManager.h"
#include "engine/log.h"

namespace {

// The baseline: each call pays for building, preparing and finalizing its own statement. The table
// has no primary key or index, so both the select and the update scan the rows to find the key.
class LiteralStore {
public:
    // Fills the table from DatabaseManager::seedRows(), each insert committing on its own, before
    // any timing starts. The path must name a new file: on an existing one the create would fail
    // and the seed rows would go in a second time.
    explicit LiteralStore(const std::string& path) {
        sqlite3_open(path.c_str(), &db_);
        sqlite3_exec(db_, "create table settings(key text,value text)", nullptr, nullptr, nullptr);
        for (const auto& [key, value] : DatabaseManager::seedRows()) {
            std::string sql = "insert into settings values('" + key + "','" + value + "')";
            sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
        }
    }
    ~LiteralStore() { sqlite3_close(db_); }

    // Returns an empty string when no row matches or the value is null. If several rows matched,
    // the last one stepped would win.
    std::string get(const char* key) {
        char sql[256];
        std::snprintf(sql, sizeof sql, "select value from settings where key in ('%s')", key);
        sqlite3_stmt* st = nullptr;
        std::string result;
        if (sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) == SQLITE_OK) {
            while (sqlite3_step(st) == SQLITE_ROW) {
                // The text belongs to the statement and is gone after the next step or the
                // finalize, so it is copied here.
                if (const unsigned char* t = sqlite3_column_text(st, 0))
                    result = reinterpret_cast<const char*>(t);
            }
        }
        sqlite3_finalize(st);
        return result;
    }

    // The value goes in without quotes, so it has to read as an SQL literal by itself. The
    // benchmark passes digits, which the text column stores as text. A key with no row changes
    // nothing.
    void set(const char* key, const char* value) {
        char sql[256];
        std::snprintf(sql, sizeof sql, "update settings set value=%s where key in ('%s')", value, key);
        sqlite3_stmt* st = nullptr;
        // One step runs the whole update and, with no explicit transaction open, commits it, so
        // the journal work and the sync fall inside the timed call.
        if (sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) == SQLITE_OK) sqlite3_step(st);
        sqlite3_finalize(st);
    }

private:
    sqlite3* db_ = nullptr;
};

std::string gDir;
std::map<std::string, double> gMedians;  // microseconds, by benchmark name

// Starts each benchmark from a new database, with no journal or log left beside it. A store that
// used the same folder must be closed first.
std::string freshDir(const char* name) {
    std::string dir = gDir + "/" + name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

void openOurs(bool fullSync) {
    DatabaseManager::getInstance()->openAtPath(freshDir(fullSync ? "ours-full" : "ours") + "/sr.sqlite");
    if (fullSync)
        sqlite3_exec(DatabaseManager::getInstance()->getDatabase(), "PRAGMA synchronous=FULL", nullptr,
                     nullptr, nullptr);
}

// Times each call on its own and reports the median and 99th percentile.
template <class Call>
void measure(benchmark::State& state, const char* name, Call call) {
    std::vector<double> samples;
    // Reserved up front so that the vector does not reallocate between timed calls.
    samples.reserve(state.max_iterations);
    int i = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        call(i++);
        auto end = std::chrono::steady_clock::now();
        samples.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    std::sort(samples.begin(), samples.end());
    // Reads positions in the sorted samples: with 3000 of them the median is samples[1500] and the
    // 99th percentile samples[2970].
    double median = samples[samples.size() / 2];
    state.counters["median_us"] = median;
    state.counters["p99_us"] = samples[samples.size() * 99 / 100];
    gMedians[name] = median;
}

void BM_Write_Ours(benchmark::State& state) {
    openOurs(false);
    measure(state, "write-ours",
            [](int i) { DatabaseManager::setDbValueWithkey(Key::Coins, std::to_string(i % 100000)); });
    DatabaseManager::getInstance()->close();
}

void BM_Write_OursFullSync(benchmark::State& state) {
    openOurs(true);
    measure(state, "write-ours-full",
            [](int i) { DatabaseManager::setDbValueWithkey(Key::Coins, std::to_string(i % 100000)); });
    DatabaseManager::getInstance()->close();
}

void BM_Write_Literal(benchmark::State& state) {
    LiteralStore store(freshDir("literal") + "/sr.sqlite");
    measure(state, "write-literal",
            [&](int i) { store.set(Key::Coins, std::to_string(i % 100000).c_str()); });
}

void BM_Read_Ours(benchmark::State& state) {
    openOurs(false);
    // DoNotOptimize keeps the compiler from dropping a read whose result nobody uses.
    measure(state, "read-ours",
            [](int) { benchmark::DoNotOptimize(DatabaseManager::getDbValueForKey(Key::Coins)); });
    DatabaseManager::getInstance()->close();
}

void BM_Read_Literal(benchmark::State& state) {
    LiteralStore store(freshDir("literal") + "/sr.sqlite");
    measure(state, "read-literal", [&](int) { benchmark::DoNotOptimize(store.get(Key::Coins)); });
}

// Fixed, so that each percentile rests on the same number of samples. It also stays below the
// 100000 at which the written values would start to repeat.
constexpr int kCalls = 3000;
BENCHMARK(BM_Write_Ours)->Iterations(kCalls)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Write_OursFullSync)->Iterations(kCalls)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Write_Literal)->Iterations(kCalls)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Read_Ours)->Iterations(kCalls)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Read_Literal)->Iterations(kCalls)->Unit(benchmark::kMicrosecond);

// Prints nothing when --benchmark_filter left out either side. The count checks come first because
// operator[] would add a missing name with a median of 0. Medians of 20 and 400 us print as
// 1/20.0.
void printRatio(const char* what, const std::string& ours, const std::string& literal) {
    if (!gMedians.count(ours) || !gMedians.count(literal)) return;
    std::printf("%s median: ours %.2f us, literal %.2f us, ours / literal = 1/%.1f\n", what, gMedians[ours],
                gMedians[literal], gMedians[literal] / gMedians[ours]);
}

}  // namespace

int main(int argc, char** argv) {
    const char* tmp = std::getenv("TMPDIR");
    gDir = std::string(tmp ? tmp : "/tmp") + "/vantorel-bench-" + std::to_string(getpid());
    // An empty sink, set before the first store opens, keeps engine log output out of the results.
    engine::setLogSink([](engine::LogLevel, const std::string&) {});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printRatio("write", "write-ours", "write-literal");
    printRatio("write (ours with full sync)", "write-ours-full", "write-literal");
    printRatio("read", "read-ours", "read-literal");
    std::filesystem::remove_all(gDir);
    return 0;
}
