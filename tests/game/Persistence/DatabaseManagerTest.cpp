#include <climits>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "TempStore.h"

namespace {

// The keys of a new store in insertion order; the `tzzt` series skips 10.
const std::vector<std::string> kSeedKeys = {
    "tfta",     "tftx",     "tftu",    "tftp",    "spk",     "fxtx",    "sfxst",    "dxtx",     "dxt",
    "sOnOff",   "mOnOff",   "isTu",    "sfxs",    "CM_ID",   "CMS_1",   "CMS_2",    "CMS_3",    "Ma_Bars",
    "R_Bars",   "B_Bars",   "Mu_Bars", "D_count", "Secs",    "isFL",    "dlb_day1", "dlb_day2", "dlb_day3",
    "dlb_day4", "dlb_day5", "tzzt1",   "tzzt2",   "tzzt3",   "tzzt4",   "tzzt5",    "tzzt6",    "tzzt7",
    "tzzt8",    "tzzt9",    "tzzt11",  "tzzt12",  "tzzt13",  "tzzt14",  "tzzt15",   "tzzt16",   "tzzt17",
    "tzzt18",   "tzzt19",   "tzzt111", "tzzt112", "tzzt113", "tzzt114", "tzzt115",
};

std::string seedValue(const std::string& key) {
    if (key == "fxtx") return "7";
    if (key == "CM_ID" || key == "sOnOff" || key == "mOnOff" || key == "isFL") return "1";
    return "0";
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

using Store = TempStore;

TEST_F(Store, FirstLaunchCreatesExactlyTheSeedRowsInWalMode) {
    openStore();
    EXPECT_EQ(query("select key from settings order by rowid"), kSeedKeys);
    for (const std::string& key : kSeedKeys) EXPECT_EQ(value(key.c_str()), seedValue(key)) << key;
    EXPECT_EQ(query("PRAGMA journal_mode"), std::vector<std::string>{"wal"});
    EXPECT_EQ(countLines("Database connection is opened successfully."), 0);
    EXPECT_EQ(countLines("failed"), 0);
}

TEST_F(Store, SecondLaunchKeepsValuesAndInsertsNothing) {
    openStore();
    DatabaseManager::setDbValueWithkey("sfxs", "4321");
    DatabaseManager::setDbValueWithkey("CM_ID", "12");
    reopenStore();
    EXPECT_EQ(value("sfxs"), "4321");
    EXPECT_EQ(value("CM_ID"), "12");
    EXPECT_EQ(query("select count(*) from settings"), std::vector<std::string>{"52"});
    EXPECT_EQ(countLines("Database connection is opened successfully."), 1);
}

TEST_F(Store, AnEmptyTableIsSeeded) {
    execute("create table settings(key text,value text)");
    openStore();
    EXPECT_EQ(countLines("create table failed"), 1);
    EXPECT_EQ(countLines("insert data failed!"), 0);
    EXPECT_EQ(query("select key from settings order by rowid"), kSeedKeys);
}

// A first launch that died midway, or a file of an earlier version: the
// missing keys get their seed values, present ones keep theirs.
TEST_F(Store, MissingSeedKeysAreAddedAndPresentOnesKept) {
    execute(
        "create table settings(key text,value text);"
        "insert into settings values('tfta','1'),('fxtx','23'),('sfxs','990');");
    openStore();
    EXPECT_EQ(query("select count(*) from settings"), std::vector<std::string>{"52"});
    EXPECT_EQ(value("tfta"), "1");
    EXPECT_EQ(value("fxtx"), "23");
    EXPECT_EQ(value("sfxs"), "990");
    EXPECT_EQ(value("CM_ID"), "1");
    EXPECT_EQ(value("tzzt115"), "0");
    EXPECT_EQ(countLines("added 49 missing keys"), 1);
}

TEST_F(Store, UnusableFilesAreMovedAsideAndAFreshStoreStarts) {
    // A real store whose table pages are overwritten with noise.
    openStore();
    DatabaseManager::getInstance()->close();
    std::string damaged = readFile(storePath());
    ASSERT_GE(damaged.size(), 8192u);
    for (std::size_t i = 4096; i < damaged.size(); ++i) damaged[i] = static_cast<char>(i * 37);
    // The same damage in a file of the rollback journal, as older installs wrote
    // them: it must be moved aside as found, not switched to the log first.
    std::string damagedRollback = damaged;
    damagedRollback[18] = damagedRollback[19] = 1;

    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"text file", "these are not the settings you are looking for\n"},
        {"damaged pages", damaged},
        {"damaged pages, rollback journal", damagedRollback},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ++n;
        logLines.clear();
        writeFile(storePath(), c.bytes);
        std::remove((storePath() + "-wal").c_str());
        std::remove((storePath() + "-shm").c_str());
        openStore();
        const std::string aside = storePath() + ".damaged-" + std::to_string(n);
        EXPECT_TRUE(readFile(aside) == c.bytes) << "the file moved aside differs from the one found";
        EXPECT_EQ(countLines("moved it to " + aside), 1);
        EXPECT_EQ(logLines.size(), 1u);
        EXPECT_EQ(query("select key from settings order by rowid"), kSeedKeys);
        DatabaseManager::setDbValueWithkey("sfxs", "5");
        EXPECT_EQ(value("sfxs"), "5");
        DatabaseManager::getInstance()->close();
    }
}

TEST_F(Store, AnEmptyFileIsANewStoreNotADamagedOne) {
    writeFile(storePath(), "");
    openStore();
    EXPECT_FALSE(std::filesystem::exists(storePath() + ".damaged-1"));
    EXPECT_EQ(query("select count(*) from settings"), std::vector<std::string>{"52"});
}

TEST_F(Store, WritesStoreSqliteTextFormOfTheNumber) {
    openStore();
    char secs[32];
    std::snprintf(secs, sizeof secs, "%f", 1700000000.0);
    const struct {
        const char* key;
        std::string written;
        std::string stored;
    } cases[] = {
        {"sfxs", "1250", "1250"},       {"dxt", "-5", "-5"},      {"fxtx", "2147483647", "2147483647"},
        {"Secs", secs, "1700000000.0"}, {"dlb_day1", "007", "7"},
    };
    for (const auto& c : cases) {
        DatabaseManager::setDbValueWithkey(c.key, c.written);
        EXPECT_EQ(value(c.key), c.stored) << c.key;
    }
    EXPECT_EQ(DatabaseManager::getDbValueForKey("Secs").doubleValue(), 1700000000.0);
    EXPECT_TRUE(logLines.empty());
}

TEST_F(Store, RefusedWritesAreLoggedAndChangeNothing) {
    openStore();
    for (const char* bad : {"abc", "", "12abc", "1); drop table settings; --"}) {
        logLines.clear();
        DatabaseManager::setDbValueWithkey("sfxs", bad);
        EXPECT_EQ(value("sfxs"), "0") << bad;
        EXPECT_EQ(logLines.size(), 1u) << bad;
    }
    // A key without a row: nothing changes, nothing to report.
    logLines.clear();
    DatabaseManager::setDbValueWithkey("tzzt10", "5");
    DatabaseManager::setDbValueWithkey("sfxs') or ('1", "5");
    EXPECT_EQ(query("select count(*) from settings where value = '5'"), std::vector<std::string>{"0"});
    EXPECT_TRUE(logLines.empty());
}

TEST_F(Store, AWriteBlockedByAnotherConnectionIsLogged) {
    openStore();
    sqlite3* other = nullptr;
    sqlite3_open(storePath().c_str(), &other);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    DatabaseManager::setDbValueWithkey("sfxs", "100");
    EXPECT_EQ(countLines("DB:: storing 100 under sfxs failed"), 1);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(value("sfxs"), "0");
}

TEST_F(Store, ReadsOfMissingKeysAreEmptyAndTheLastOfSeveralRowsWins) {
    openStore();
    EXPECT_TRUE(DatabaseManager::getDbValueForKey("tzzt10").isEmpty());
    EXPECT_EQ(DatabaseManager::getDbValueForKey("tzzt10").intValue(), 0);
    execute("insert into settings values('dxt','77')");
    EXPECT_EQ(value("dxt"), "77");
}

TEST_F(Store, GroupedWritesAreAllOrNothing) {
    openStore();
    DatabaseManager::setDbValuesWithKeys({{"CMS_1", "3"}, {"CMS_2", "4"}});
    EXPECT_EQ(value("CMS_1"), "3");
    EXPECT_EQ(value("CMS_2"), "4");
    DatabaseManager::setDbValuesWithKeys({{"CMS_1", "8"}, {"CMS_2", "oops"}});
    EXPECT_EQ(value("CMS_1"), "3");
    EXPECT_EQ(countLines("was undone"), 1);
}

TEST_F(Store, PersistCoinsAddsToTheBalance) {
    openStore();
    const struct {
        const char* before;
        int amount;
        const char* after;
    } cases[] = {
        {"1000", 250, "1250"},
        {"1000", 0, "1000"},
        {"0", -40, "-40"},
        {"2147483000", 5000, "2147483647"},
    };
    for (const auto& c : cases) {
        DatabaseManager::setDbValueWithkey("sfxs", c.before);
        DatabaseManager::persistCoinsAndBadgeScore(c.amount);
        EXPECT_EQ(value("sfxs"), c.after) << c.before << " + " << c.amount;
    }
    EXPECT_EQ(value("sfxst"), "0");
}

TEST(DatabaseValue, ConvertsLikeTheEngineString) {
    const struct {
        const char* text;
        int i;
        double d;
    } cases[] = {
        {"", 0, 0},
        {"42", 42, 42},
        {"-7", -7, -7},
        {"12.5", 12, 12.5},
        {"1700000000.0", 1700000000, 1.7e9},
        {"99999999999", INT_MAX, 99999999999.0},
        {"x1", 0, 0},
    };
    for (const auto& c : cases) {
        DatabaseValue v{std::string(c.text)};
        EXPECT_EQ(v.intValue(), c.i) << c.text;
        EXPECT_EQ(v.doubleValue(), c.d) << c.text;
        EXPECT_EQ(v.floatValue(), static_cast<float>(c.d)) << c.text;
    }
}

TEST_F(Store, ReadsAndWritesRunTheTwoStatementsKeptOpen) {
    openStore();
    constexpr int Calls = 200;
    for (int i = 0; i < Calls; ++i) {
        DatabaseManager::setDbValueWithkey("sfxs", std::to_string(i));
        ASSERT_EQ(DatabaseManager::getDbValueForKey("sfxs").intValue(), i);
    }
    // Statements made afresh per call would be gone, or would each have run once.
    int kept = 0, reads = 0, writes = 0;
    for (sqlite3_stmt* s = sqlite3_next_stmt(DatabaseManager::getInstance()->getDatabase(), nullptr); s;
         s = sqlite3_next_stmt(DatabaseManager::getInstance()->getDatabase(), s)) {
        ++kept;
        const std::string sql = sqlite3_sql(s);
        const int runs = sqlite3_stmt_status(s, SQLITE_STMTSTATUS_RUN, 0);
        if (sql.rfind("select", 0) == 0) reads += runs;
        if (sql.rfind("update", 0) == 0) writes += runs;
    }
    EXPECT_EQ(kept, 2);
    EXPECT_GE(reads, Calls);
    EXPECT_GE(writes, Calls);
}

}  // namespace
