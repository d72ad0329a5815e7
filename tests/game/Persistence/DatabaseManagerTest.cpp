/*
 * Drives the settings store through DatabaseManager and checks the outcome by other routes:
 * separate SQLite connections, the raw bytes of the file and the captured log lines. A new store
 * is measured against kSeedKeys and seedValue, whose 52 rows are also the count that repeated
 * launches and completed stores must end with. Where a case needs a prepared file, the test writes
 * it before opening the store, because opening is the step that creates, seeds, completes or
 * replaces it. CountedSyncs slips under SQLite as its default file system to see disk flushes,
 * which no query would show.
 */
#include <climits>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "Common/StoredKeys.h"
#include "TempStore.h"

namespace {

// The keys of a new store in insertion order; the `tzzt` series skips 10.
const std::vector<std::string> kSeedKeys = {
    Key::FacebookRewarded,
    Key::TwitterRewarded,
    Key::YouTubeRewarded,
    Key::GooglePlusRewarded,
    Key::LoggedIn,
    Key::Relics,
    Key::BadgesEarned,
    "dxtx",
    Key::BestScore,
    Key::SoundOn,
    Key::MusicOn,
    Key::TutorialDone,
    Key::Coins,
    Key::MissionId,
    Key::TaskProgress1,
    Key::TaskProgress2,
    Key::TaskProgress3,
    Key::MagnetLevel,
    Key::RedCoinsLevel,
    Key::BoosterLevel,
    Key::MultiplierLevel,
    Key::DailyCount,
    Key::DailyUnlockTime,
    "isFL",
    Key::DailyDay1,
    Key::DailyDay2,
    Key::DailyDay3,
    Key::DailyDay4,
    Key::DailyDay5,
    Key::IntegrityCheck,
    Key::PlaneInUse,
    Key::SecondPlaneOwned,
    Key::ThirdPlaneOwned,
    Key::HeadStarts,
    "tzzt6",
    "tzzt7",
    "tzzt8",
    "tzzt9",
    "tzzt11",
    "tzzt12",
    "tzzt13",
    "tzzt14",
    "tzzt15",
    "tzzt16",
    "tzzt17",
    "tzzt18",
    "tzzt19",
    "tzzt111",
    "tzzt112",
    "tzzt113",
    "tzzt114",
    "tzzt115",
};

std::string seedValue(const std::string& key) {
    if (key == Key::Relics) return "7";
    if (key == Key::MissionId || key == Key::SoundOn || key == Key::MusicOn || key == "isFL") return "1";
    return "0";
}

// Binary mode keeps the bytes exact for comparison. A file that cannot be opened reads as an empty
// string, so a missing file fails a comparison with known content instead of throwing.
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
    DatabaseManager::setDbValueWithkey(Key::Coins, "4321");
    DatabaseManager::setDbValueWithkey(Key::MissionId, "12");
    reopenStore();
    EXPECT_EQ(value(Key::Coins), "4321");
    EXPECT_EQ(value(Key::MissionId), "12");
    EXPECT_EQ(query("select count(*) from settings"), std::vector<std::string>{"52"});
    EXPECT_EQ(countLines("Database connection is opened successfully."), 1);
}

TEST_F(Store, AnEmptyTableIsSeeded) {
    execute("create table settings(key text,value text)");
    openStore();
    // The table is already there, so creating it fails and is logged once, yet opening goes on to
    // fill the empty table with all seed rows.
    EXPECT_EQ(countLines("create table failed"), 1);
    EXPECT_EQ(countLines("insert data failed!"), 0);
    EXPECT_EQ(query("select key from settings order by rowid"), kSeedKeys);
}

// A first launch that died midway, or a file of an earlier version: the
// missing keys get their seed values, present ones keep theirs.
TEST_F(Store, MissingSeedKeysAreAddedAndPresentOnesKept) {
    // Three of the 52 seed keys are present, so 49 are added. The relics stay at 23 instead of the
    // seed 7, while the absent mission id gets its seed 1.
    execute(
        "create table settings(key text,value text);"
        "insert into settings values('tfta','1'),('fxtx','23'),('sfxs','990');");
    openStore();
    EXPECT_EQ(query("select count(*) from settings"), std::vector<std::string>{"52"});
    EXPECT_EQ(value(Key::FacebookRewarded), "1");
    EXPECT_EQ(value(Key::Relics), "23");
    EXPECT_EQ(value(Key::Coins), "990");
    EXPECT_EQ(value(Key::MissionId), "1");
    EXPECT_EQ(value("tzzt115"), "0");
    EXPECT_EQ(countLines("added 49 missing keys"), 1);
}

TEST_F(Store, UnusableFilesAreMovedAsideAndAFreshStoreStarts) {
    // A real store whose table pages are overwritten with noise.
    openStore();
    // Closing brings the log's content into the named file, so the bytes read next are the whole
    // store.
    DatabaseManager::getInstance()->close();
    std::string damaged = readFile(storePath());
    ASSERT_GE(damaged.size(), 8192u);
    // The first 4096 bytes stay intact, so the file still begins like a SQLite database and the
    // damage lies further in. The pattern is the same on every run: offset 4096 becomes 0, offset
    // 4097 becomes 37.
    for (std::size_t i = 4096; i < damaged.size(); ++i) damaged[i] = static_cast<char>(i * 37);
    // The same damage in a file of the rollback journal, as older installs wrote
    // them: it must be moved aside as found, not switched to the log first.
    std::string damagedRollback = damaged;
    // Offsets 18 and 19 of the SQLite header hold the write and read format versions: 1 stands for
    // the rollback journal, 2 for the write-ahead log.
    damagedRollback[18] = damagedRollback[19] = 1;

    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"text file", "these are not the settings you are looking for\n"},
        {"damaged pages", damaged},
        {"damaged pages, rollback journal", damagedRollback},
    };
    // The folder is not emptied between cases, so each file moved aside takes the next free
    // number: .damaged-1, then -2, then -3.
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ++n;
        logLines.clear();
        writeFile(storePath(), c.bytes);
        // A log left from the previous round belongs to other content and could be applied to the
        // bytes just written.
        std::remove((storePath() + "-wal").c_str());
        std::remove((storePath() + "-shm").c_str());
        openStore();
        const std::string aside = storePath() + ".damaged-" + std::to_string(n);
        EXPECT_TRUE(readFile(aside) == c.bytes) << "the file moved aside differs from the one found";
        EXPECT_EQ(countLines("moved it to " + aside), 1);
        EXPECT_EQ(countLines("took 0 stored values from " + aside + "; the rest cannot be read"), 1);
        EXPECT_EQ(logLines.size(), 2u);
        EXPECT_EQ(query("select key from settings order by rowid"), kSeedKeys);
        DatabaseManager::setDbValueWithkey(Key::Coins, "5");
        EXPECT_EQ(value(Key::Coins), "5");
        DatabaseManager::getInstance()->close();
    }
}

// A store whose only damage is pages no table uses: every row still reads, so
// the fresh store takes the game's values from it, not the seed.
TEST_F(Store, ReadableRowsOfADamagedFileGoIntoTheFreshStore) {
    // Forty blobs of 500 bytes make 20,000 bytes, enough to spread over several pages of SQLite's
    // default 4096 bytes, so dropping the table leaves pages on the free list.
    execute(
        "create table settings(key text,value text);"
        "insert into settings values('sfxs','98765'),('CM_ID','17'),('Secs','1700000000.0'),"
        "('fxtx','lots'),('tzzt10','5'),('dxt','40'),('dxt','41');"
        "create table scratch(x);"
        "with recursive n(i) as (select 1 union all select i+1 from n where i<40)"
        " insert into scratch select zeroblob(500) from n;"
        "drop table scratch;");
    // Forgetting the free-page list leaves the dropped table's pages unused.
    std::string bytes = readFile(storePath());
    // Offset 32 of the SQLite header holds the first free-list page and offset 36 the number of
    // free pages, four bytes each. If both were zero, the drop would have freed nothing and the
    // edit below would damage nothing.
    ASSERT_NE(bytes.substr(32, 8), std::string(8, '\0'));
    bytes.replace(32, 8, std::string(8, '\0'));
    writeFile(storePath(), bytes);
    ASSERT_NE(query("PRAGMA quick_check")[0].find("is never used"), std::string::npos);

    openStore();
    const std::string aside = storePath() + ".damaged-1";
    EXPECT_TRUE(readFile(aside) == bytes) << "the file moved aside was changed";
    EXPECT_EQ(countLines("moved it to " + aside), 1);
    // Of the seven rows, four values are taken: coins, mission, unlock time and the later best
    // score. The text under fxtx is no number, tzzt10 is no seed key, and the first dxt row gives
    // way to the second.
    EXPECT_EQ(countLines("took 4 stored values from " + aside), 1);
    const struct {
        const char* key;
        const char* value;
    } cases[] = {
        {Key::Coins, "98765"},     {Key::MissionId, "17"}, {Key::DailyUnlockTime, "1700000000.0"},
        {Key::BestScore, "41"},  // the last of two rows, as a read would take it
        {Key::Relics, "7"},      // not a number: the seed value
        {Key::TaskProgress1, "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(value(c.key), c.value) << c.key;
    EXPECT_EQ(query("select key from settings order by rowid"), kSeedKeys);
    EXPECT_EQ(query("PRAGMA integrity_check"), std::vector<std::string>{"ok"});
}

// The first column of `sql` run on the file at `path` alone.
std::vector<std::string> queryFile(const std::string& path, const char* sql) {
    std::vector<std::string> out;
    sqlite3* db = nullptr;
    // Read-only, so a wrong path is an error here and not a newly created empty database.
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            const unsigned char* t = sqlite3_column_text(st, 0);
            out.push_back(t ? reinterpret_cast<const char*>(t) : "<null>");
        }
    } else {
        // The error text becomes the only row, so a failed open or statement shows up in the
        // comparison with its cause.
        out.push_back(sqlite3_errmsg(db));
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

// A backup, or a copy taken while the app is away, holds only "sr.sqlite":
// after a checkpoint or a close it alone has every value.
TEST_F(Store, TheNamedFileAloneIsCompleteAfterACheckpointOrAClose) {
    for (const bool closeIt : {false, true}) {
        SCOPED_TRACE(closeIt ? "close" : "checkpoint");
        std::filesystem::remove(storePath());
        openStore();
        for (int i = 1; i <= 300; ++i) DatabaseManager::setDbValueWithkey(Key::Coins, std::to_string(i));
        DatabaseManager::setDbValueWithkey(Key::MissionId, "9");
        if (closeIt) {
            DatabaseManager::getInstance()->close();
        } else {
            DatabaseManager::getInstance()->checkpoint();
        }
        const std::string copy = dir + "/copy.sqlite";
        // Only the named file is copied, without its -wal companion, so a value still waiting in
        // the log would be missing or stale in the copy. In the checkpoint round the connection is
        // still open here, so closing cannot have done the work.
        std::filesystem::copy_file(storePath(), copy, std::filesystem::copy_options::overwrite_existing);
        // SQLite compares text bytewise by default, so CM_ID sorts before sfxs and the mission's 9
        // comes first.
        EXPECT_EQ(queryFile(copy, "select value from settings where key in ('sfxs','CM_ID') order by key"),
                  (std::vector<std::string>{"9", "300"}));
        std::filesystem::remove(copy);
        // Writes after a checkpoint go on as before.
        if (!closeIt) {
            DatabaseManager::setDbValueWithkey(Key::Coins, "301");
            EXPECT_EQ(value(Key::Coins), "301");
        }
        DatabaseManager::getInstance()->close();
    }
    EXPECT_EQ(countLines("write-ahead log"), 0);
}

// The default file system of SQLite, counting the flushes of write-ahead logs
// to the disk while it is registered as the default.
class CountedSyncs {
public:
    // Starts from a copy of the default file system, so the operations not replaced here keep its
    // functions. Open files keep pointers into this object, so it must exist before the store
    // opens and outlive every connection made through it.
    CountedSyncs() {
        base_ = sqlite3_vfs_find(nullptr);
        vfs_ = *base_;
        vfs_.zName = "counted-syncs";
        // SQLite allocates this many bytes for each file it opens: one File in front and the real
        // file's structure right behind it.
        vfs_.szOsFile = int(sizeof(File)) + base_->szOsFile;
        vfs_.pAppData = this;
        vfs_.xOpen = &CountedSyncs::open;
        methods_ = {};
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~CountedSyncs() {
        sqlite3_vfs_unregister(&vfs_);
        // Makes the original file system the default again explicitly, since unregistering does
        // not promise which one takes over.
        sqlite3_vfs_register(base_, 1);
    }
    // SQLite holds the address of vfs_, and vfs_.pAppData points back at this object; a copy would
    // still lead to the original.
    CountedSyncs(const CountedSyncs&) = delete;
    CountedSyncs& operator=(const CountedSyncs&) = delete;

    int logSyncs = 0;

private:
    // head must stay the first member, because SQLite knows the file only as a sqlite3_file
    // pointer and of() casts that pointer back.
    struct File {
        sqlite3_file head;
        CountedSyncs* owner;
        bool log;
        sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };
    static File* of(sqlite3_file* file) { return reinterpret_cast<File*>(file); }
    static sqlite3_file* real(sqlite3_file* file) { return of(file)->real(); }

    static int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        auto* self = static_cast<CountedSyncs*>(vfs->pAppData);
        File* counted = of(file);
        // SQLite may call xClose after a failed open if the methods are set, so they stay null
        // until the real open has succeeded.
        counted->head.pMethods = nullptr;
        const int rc = self->base_->xOpen(self->base_, name, counted->real(), flags, outFlags);
        if (rc != SQLITE_OK) return rc;
        // The shared table is built at the first successful open, with an empty xClose as the sign
        // that this is still to do. Later files reuse it, and each forwarded call looks up the
        // real methods of its own file.
        if (!self->methods_.xClose) self->wrap(*counted->real()->pMethods);
        counted->owner = self;
        // Only files opened as a write-ahead log are marked, so flushes of the database file
        // itself are not counted.
        counted->log = (flags & SQLITE_OPEN_WAL) != 0;
        counted->head.pMethods = &self->methods_;
        return rc;
    }

    // Every call goes to the real file; a log's xSync is counted first.
    void wrap(const sqlite3_io_methods& m) {
        // The copy keeps iVersion, which tells SQLite how many of the methods it may use. Each
        // function pointer is then replaced, since the copied ones would take the File in front
        // for their own structure. The lambdas capture nothing, as plain function pointers
        // require.
        methods_ = m;
        methods_.xClose = [](sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); };
        methods_.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
            return real(f)->pMethods->xRead(real(f), b, n, o);
        };
        methods_.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
            return real(f)->pMethods->xWrite(real(f), b, n, o);
        };
        methods_.xTruncate = [](sqlite3_file* f, sqlite3_int64 n) {
            return real(f)->pMethods->xTruncate(real(f), n);
        };
        methods_.xSync = [](sqlite3_file* f, int flags) {
            if (of(f)->log) ++of(f)->owner->logSyncs;
            return real(f)->pMethods->xSync(real(f), flags);
        };
        methods_.xFileSize = [](sqlite3_file* f, sqlite3_int64* n) {
            return real(f)->pMethods->xFileSize(real(f), n);
        };
        methods_.xLock = [](sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); };
        methods_.xUnlock = [](sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); };
        methods_.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            return real(f)->pMethods->xCheckReservedLock(real(f), out);
        };
        methods_.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            return real(f)->pMethods->xFileControl(real(f), op, arg);
        };
        methods_.xSectorSize = [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); };
        methods_.xDeviceCharacteristics = [](sqlite3_file* f) {
            return real(f)->pMethods->xDeviceCharacteristics(real(f));
        };
        methods_.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
            return real(f)->pMethods->xShmMap(real(f), page, size, extend, out);
        };
        methods_.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
            return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
        };
        methods_.xShmBarrier = [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); };
        methods_.xShmUnmap = [](sqlite3_file* f, int drop) {
            return real(f)->pMethods->xShmUnmap(real(f), drop);
        };
        methods_.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** out) {
            return real(f)->pMethods->xFetch(real(f), o, n, out);
        };
        methods_.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) {
            return real(f)->pMethods->xUnfetch(real(f), o, p);
        };
    }

    sqlite3_vfs* base_ = nullptr;
    sqlite3_vfs vfs_{};
    sqlite3_io_methods methods_{};
};

// A store write is one append to the log and waits for no disk flush: not
// the first write after a launch, nor the first after the app comes back
// from the background. The flushes happen at the checkpoints.
TEST_F(Store, NoStoreWriteWaitsForTheDiskAfterALaunchOrACheckpoint) {
    // Declared before the store opens so that its files go through the counter. The first round
    // measures writes after a launch, the second after a checkpoint of the same open store.
    CountedSyncs syncs;
    for (const bool launch : {true, false}) {
        SCOPED_TRACE(launch ? "launch" : "checkpoint");
        if (launch) {
            openStore();
        } else {
            DatabaseManager::getInstance()->checkpoint();
        }
        // Taken after the open or checkpoint, whose own flushes must not be charged to the writes.
        // The 20 single writes and the grouped one, 21 commits in all, must leave the count
        // unchanged.
        const int atStart = syncs.logSyncs;
        for (int i = 1; i <= 20; ++i) DatabaseManager::setDbValueWithkey(Key::Coins, std::to_string(i));
        DatabaseManager::setDbValuesWithKeys({{Key::MissionId, "3"}, {Key::BestScore, "900"}});
        EXPECT_EQ(syncs.logSyncs, atStart) << "a write waited for the disk";
        EXPECT_EQ(value(Key::Coins), "20");
    }
    // The values are in the named file after the checkpoint of the background.
    DatabaseManager::getInstance()->checkpoint();
    // This also proves that the counter works; without it, the comparisons in the loop would pass
    // even if nothing were counted.
    EXPECT_GT(syncs.logSyncs, 0) << "the checkpoints flush the log";
    EXPECT_EQ(
        queryFile(storePath(), "select value from settings where key in ('sfxs','CM_ID','dxt') order by key"),
        (std::vector<std::string>{"3", "900", "20"}));
    EXPECT_EQ(countLines("write-ahead log"), 0);
    // Closed while the counting file system still stands.
    DatabaseManager::getInstance()->close();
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
    // %f gives 1700000000.000000. The store keeps the number, not the spelling, so it reads back
    // as 1700000000.0, just as 007 becomes 7.
    std::snprintf(secs, sizeof secs, "%f", 1700000000.0);
    const struct {
        const char* key;
        std::string written;
        std::string stored;
    } cases[] = {
        {Key::Coins, "1250", "1250"},
        {Key::BestScore, "-5", "-5"},
        {Key::Relics, "2147483647", "2147483647"},
        {Key::DailyUnlockTime, secs, "1700000000.0"},
        {Key::DailyDay1, "007", "7"},
    };
    for (const auto& c : cases) {
        DatabaseManager::setDbValueWithkey(c.key, c.written);
        EXPECT_EQ(value(c.key), c.stored) << c.key;
    }
    EXPECT_EQ(DatabaseManager::getDbValueForKey(Key::DailyUnlockTime).doubleValue(), 1700000000.0);
    EXPECT_TRUE(logLines.empty());
}

TEST_F(Store, RefusedWritesAreLoggedAndChangeNothing) {
    openStore();
    // No number at all, nothing, a number with a tail, and SQL text: each is refused whole, so
    // 12abc does not store 12.
    for (const char* bad : {"abc", "", "12abc", "1); drop table settings; --"}) {
        logLines.clear();
        errorLines.clear();
        DatabaseManager::setDbValueWithkey(Key::Coins, bad);
        EXPECT_EQ(value(Key::Coins), "0") << bad;
        EXPECT_EQ(logLines.size(), 1u) << bad;
        EXPECT_EQ(errorLines, logLines) << bad;
    }
    // A key without a row: nothing changes, nothing to report.
    logLines.clear();
    DatabaseManager::setDbValueWithkey("tzzt10", "5");
    // Pasted into the statement's text, this key would close the quote and could make the
    // condition hold for every row. That no row holds 5 afterwards shows it is matched as an
    // ordinary string.
    DatabaseManager::setDbValueWithkey("sfxs') or ('1", "5");
    EXPECT_EQ(query("select count(*) from settings where value = '5'"), std::vector<std::string>{"0"});
    EXPECT_TRUE(logLines.empty());
}

TEST_F(Store, AWriteBlockedByAnotherConnectionIsLogged) {
    openStore();
    sqlite3* other = nullptr;
    sqlite3_open(storePath().c_str(), &other);
    // BEGIN IMMEDIATE takes the write lock at once, before anything is written, so the store's own
    // write finds it taken.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    DatabaseManager::setDbValueWithkey(Key::Coins, "100");
    EXPECT_EQ(countLines("DB:: storing 100 under sfxs failed"), 1);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(value(Key::Coins), "0");
}

TEST_F(Store, ReadsOfMissingKeysAreEmptyAndTheLastOfSeveralRowsWins) {
    openStore();
    EXPECT_TRUE(DatabaseManager::getDbValueForKey("tzzt10").isEmpty());
    EXPECT_EQ(DatabaseManager::getDbValueForKey("tzzt10").intValue(), 0);
    // The table allows several rows with one key. This one comes after the seed row, so reads give
    // 77 and not 0.
    execute("insert into settings values('dxt','77')");
    EXPECT_EQ(value(Key::BestScore), "77");
}

TEST_F(Store, GroupedWritesAreAllOrNothing) {
    openStore();
    DatabaseManager::setDbValuesWithKeys({{Key::TaskProgress1, "3"}, {Key::TaskProgress2, "4"}});
    EXPECT_EQ(value(Key::TaskProgress1), "3");
    EXPECT_EQ(value(Key::TaskProgress2), "4");
    // The first value is valid and the second is not. The whole group is refused, so CMS_1 stays 3
    // and does not become 8.
    DatabaseManager::setDbValuesWithKeys({{Key::TaskProgress1, "8"}, {Key::TaskProgress2, "oops"}});
    EXPECT_EQ(value(Key::TaskProgress1), "3");
    EXPECT_EQ(countLines("was undone"), 1);
}

TEST_F(Store, TheCommitObserverIsToldBeforeAndAfterEachCommitAndOfNoRefusedWrite) {
    openStore();
    std::vector<std::string> told;
    DatabaseManager::setCommitObserver([&told](const DatabaseManager::Values& values, bool committed) {
        std::string line = committed ? "done" : "begin";
        for (const auto& [key, value] : values) line += " " + key + "=" + value;
        told.push_back(line);
    });
    DatabaseManager::setDbValueWithkey(Key::Coins, "5");
    DatabaseManager::setDbValuesWithKeys({{Key::TaskProgress1, "3"}, {Key::TaskProgress2, "4"}});
    // Neither refused write appears in the list: the values are checked before the observer hears
    // of a commit.
    DatabaseManager::setDbValueWithkey(Key::Coins, "abc");
    DatabaseManager::setDbValuesWithKeys({{Key::TaskProgress1, "8"}, {Key::TaskProgress2, "oops"}});
    // A commit SQLite does not finish is begun and never done.
    sqlite3* other = nullptr;
    sqlite3_open(storePath().c_str(), &other);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    DatabaseManager::setDbValueWithkey(Key::Relics, "9");
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // The observer refers to a local vector, so it is taken out before the test returns. The write
    // of 6 that follows shows that it is no longer told.
    DatabaseManager::setCommitObserver(nullptr);
    DatabaseManager::setDbValueWithkey(Key::Coins, "6");
    EXPECT_EQ(told, (std::vector<std::string>{"begin sfxs=5", "done sfxs=5", "begin CMS_1=3 CMS_2=4",
                                              "done CMS_1=3 CMS_2=4", "begin fxtx=9"}));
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
    // In the last case 2147483000 + 5000 would be 2147488000, beyond the int range, and the
    // balance stops at 2147483647. A negative amount is subtracted, even below zero.
    for (const auto& c : cases) {
        DatabaseManager::setDbValueWithkey(Key::Coins, c.before);
        DatabaseManager::persistCoinsAndBadgeScore(c.amount);
        EXPECT_EQ(value(Key::Coins), c.after) << c.before << " + " << c.amount;
    }
    EXPECT_EQ(value(Key::BadgesEarned), "0");
}

// Numbers are read from the front of the text: 12.5 gives 12 as an int, x1 gives 0, and a value
// too large for int, such as 99999999999, gives INT_MAX.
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
        DatabaseManager::setDbValueWithkey(Key::Coins, std::to_string(i));
        ASSERT_EQ(DatabaseManager::getDbValueForKey(Key::Coins).intValue(), i);
    }
    // Statements made afresh per call would be gone, or would each have run once.
    int kept = 0, reads = 0, writes = 0;
    // Walks every prepared statement still open on the store's connection, so a statement that was
    // never finalized also shows in the count.
    for (sqlite3_stmt* s = sqlite3_next_stmt(DatabaseManager::getInstance()->getDatabase(), nullptr); s;
         s = sqlite3_next_stmt(DatabaseManager::getInstance()->getDatabase(), s)) {
        ++kept;
        const std::string sql = sqlite3_sql(s);
        const int runs = sqlite3_stmt_status(s, SQLITE_STMTSTATUS_RUN, 0);
        // rfind at position 0 is a prefix test. It depends on lowercase SQL: a statement beginning
        // with SELECT would count as kept but not as a read.
        if (sql.rfind("select", 0) == 0) reads += runs;
        if (sql.rfind("update", 0) == 0) writes += runs;
    }
    EXPECT_EQ(kept, 2);
    EXPECT_GE(reads, Calls);
    EXPECT_GE(writes, Calls);
}

}  // namespace
