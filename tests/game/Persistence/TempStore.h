// A settings store in a fresh temporary folder for one test, with the log
// lines captured (and the errors among them).
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Persistence/DatabaseManager.h"
#include "engine/log.h"
#include "engine/platform.h"

// Nothing is opened in SetUp, so a test can put a prepared file at storePath() before it calls
// openStore().
class TempStore : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp fills in the X's in place, so the name must be a writable array.
        char pattern[] = "/tmp/vantorel-store-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        engine::Platform::setWritablePath(dir);
        engine::setLogSink([this](engine::LogLevel level, const std::string& line) {
            logLines.push_back(line);
            if (level == engine::LogLevel::Error) errorLines.push_back(line);
        });
    }

    // The order matters: closing may still log into this fixture, so the sink goes after it; the
    // sink captures this and must be gone before the fixture is; and the folder is removed once
    // the store no longer uses it.
    void TearDown() override {
        DatabaseManager::getInstance()->close();
        engine::setLogSink(nullptr);
        std::filesystem::remove_all(dir);
    }

    std::string storePath() const { return dir + "/sr.sqlite"; }
    void openStore() { DatabaseManager::getInstance()->open(); }
    void reopenStore() {
        DatabaseManager::getInstance()->close();
        openStore();
    }

    // A line counts once, however often the text occurs in it.
    int countLines(const std::string& text) const {
        int n = 0;
        for (const std::string& line : logLines) n += line.find(text) != std::string::npos;
        return n;
    }

    // Runs `sql` on a connection of its own and returns the first column of
    // every row.
    std::vector<std::string> query(const std::string& sql) const {
        std::vector<std::string> out;
        sqlite3* db = nullptr;
        sqlite3_open(storePath().c_str(), &db);
        sqlite3_stmt* st = nullptr;
        // SQL that cannot be prepared gives an empty result without an error, so a mistyped query
        // looks like a table without rows.
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK) {
            while (sqlite3_step(st) == SQLITE_ROW) {
                const unsigned char* t = sqlite3_column_text(st, 0);
                out.push_back(t ? reinterpret_cast<const char*>(t) : "<null>");
            }
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
        return out;
    }

    void execute(const std::string& sql) const {
        sqlite3* db = nullptr;
        sqlite3_open(storePath().c_str(), &db);
        char* error = nullptr;
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
        EXPECT_EQ(error, nullptr) << error;
        sqlite3_free(error);
        sqlite3_close(db);
    }

    // Goes through the store's own read path and connection, unlike query().
    static std::string value(const char* key) { return DatabaseManager::getDbValueForKey(key).getString(); }

    std::string dir;
    std::vector<std::string> logLines;
    std::vector<std::string> errorLines;  // those of logLines logged as errors
};
