#include "Persistence/DatabaseManager.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "Common/StoredKeys.h"
#include "engine/log.h"
#include "engine/platform.h"

namespace {

constexpr const char* kFileName = "sr.sqlite";

bool fileExists(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::fclose(f);
    return true;
}

// The files SQLite keeps beside a store: its log, the log's index and the rollback journal.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

// Runs a one-row statement on `database`. `text` gets the row's first column,
// or the error when there is no row. Returns the step's result code.
int firstText(sqlite3* database, const char* sql, std::string& text) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(database, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        const unsigned char* column = sqlite3_column_text(statement, 0);
        text = column ? reinterpret_cast<const char*>(column) : "";
    } else {
        text = sqlite3_errmsg(database);
    }
    sqlite3_finalize(statement);
    return rc;
}

// A value the store takes: a decimal integer or a finite real, with nothing
// before or after it.
struct Number {
    bool isInteger = true;
    long long integer = 0;
    double real = 0;
};

std::optional<Number> parseNumber(const std::string& text) {
    const char* start = text.c_str();
    char* end = nullptr;
    errno = 0;
    long long integer = std::strtoll(start, &end, 10);
    if (end != start && *end == '\0' && errno == 0) return Number{true, integer, 0};
    double real = std::strtod(start, &end);
    if (end == start || *end != '\0' || !std::isfinite(real)) return std::nullopt;
    return Number{false, 0, real};
}

bool isDamageCode(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

}  // namespace

int DatabaseValue::intValue() const {
    long long v = std::strtoll(text_.c_str(), nullptr, 10);
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

float DatabaseValue::floatValue() const { return std::strtof(text_.c_str(), nullptr); }

double DatabaseValue::doubleValue() const { return std::strtod(text_.c_str(), nullptr); }

DatabaseManager* DatabaseManager::getInstance() {
    static DatabaseManager* instance = new DatabaseManager();
    return instance;
}

const std::vector<std::pair<std::string, std::string>>& DatabaseManager::seedRows() {
    static const std::vector<std::pair<std::string, std::string>> rows = [] {
        // In insertion order; the rest of the `tzzt` series, all at 0, follows them (it skips 10).
        const char* const keys[] = {Key::FacebookRewarded,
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
                                    Key::HeadStarts};
        // Every key starts at 0 but these.
        const std::map<std::string, std::string> starts = {{Key::Relics, "7"},
                                                           {Key::SoundOn, "1"},
                                                           {Key::MusicOn, "1"},
                                                           {Key::MissionId, "1"},
                                                           {"isFL", "1"}};
        std::vector<std::pair<std::string, std::string>> seeded;
        for (const char* key : keys) {
            const auto start = starts.find(key);
            seeded.emplace_back(key, start != starts.end() ? start->second : "0");
        }
        for (int n : {6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19, 111, 112, 113, 114, 115})
            seeded.emplace_back("tzzt" + std::to_string(n), "0");
        return seeded;
    }();
    return rows;
}

int DatabaseManager::open() { return openAtPath(engine::Platform::writablePath() + kFileName); }

int DatabaseManager::openAtPath(const std::string& path) {
    if (database_) close();
    path_ = path;
    openConnection();
    if (!database_) return 1;
    // The check comes before the switch to the write-ahead log, which would
    // rewrite the header of a damaged file before it is moved aside.
    std::string aside;
    if (std::string damage = findDamage(); !damage.empty()) aside = moveAsideAndReopen(damage);
    if (!database_) return 1;
    setJournalMode();
    seed();
    prepareStatements();
    if (!aside.empty()) salvage(aside);
    // Whatever an earlier process left in the log, and a first launch's seed,
    // go into the named file now.
    checkpoint();
    return 1;
}

void DatabaseManager::openConnection() {
    int rc = sqlite3_open(path_.c_str(), &database_);
    if (rc != SQLITE_OK) {
        engine::logLevel(engine::LogLevel::Error, "open database failed,  number%d", rc);
        // The handle of a failed open is only good for its error message.
        sqlite3_close(database_);
        database_ = nullptr;
    }
}

// A commit is one append to the log, flushed to the disk only at
// checkpoints: it survives the process being killed, and costs a frame no
// disk flush. Only a power cut can lose the last few commits.
void DatabaseManager::setJournalMode() {
    std::string granted;
    firstText(database_, "PRAGMA journal_mode=WAL", granted);
    writeAheadLog_ = granted == "wal";
    if (!writeAheadLog_) {
        // The store still works with the rollback journal, each commit then
        // waiting for the disk.
        engine::logLevel(engine::LogLevel::Warning,
                         "DB:: %s cannot use a write-ahead log (%s); keeping the rollback journal",
                         path_.c_str(), granted.c_str());
        execute("PRAGMA synchronous=FULL");
        return;
    }
    execute("PRAGMA synchronous=NORMAL");
}

// What makes the file unusable (not a database, damaged pages); empty when it is sound.
std::string DatabaseManager::findDamage() {
    std::string text;
    const int rc = firstText(database_, "PRAGMA quick_check", text);
    if (isDamageCode(rc)) return text;
    if (rc == SQLITE_ROW && text != "ok") return text.empty() ? "no verdict" : text;
    return "";
}

// Keeps the damaged file (and its log) under a new name, never deleting it,
// and starts a fresh store so that the game goes on.
std::string DatabaseManager::moveAsideAndReopen(const std::string& reason) {
    sqlite3_close(database_);
    database_ = nullptr;

    std::string aside;
    for (int n = 1;; ++n) {
        aside = path_ + ".damaged-" + std::to_string(n);
        bool taken = fileExists(aside);
        for (const char* suffix : kCompanionSuffixes) taken = taken || fileExists(aside + suffix);
        if (!taken) break;
    }
    if (std::rename(path_.c_str(), aside.c_str()) != 0) {
        engine::logLevel(engine::LogLevel::Error,
                         "DB:: %s is not a usable database (%s) and could not be moved aside", path_.c_str(),
                         reason.c_str());
        return "";
    }
    for (const char* suffix : kCompanionSuffixes) {
        std::string from = path_ + suffix;
        if (fileExists(from)) std::rename(from.c_str(), (aside + suffix).c_str());
    }
    engine::logLevel(engine::LogLevel::Warning,
                     "DB:: %s is not a usable database (%s); moved it to %s and started a fresh store",
                     path_.c_str(), reason.c_str(), aside.c_str());
    openConnection();
    return aside;
}

// Damage is often local (orphan pages, one bad page of another table): the
// rows still readable in the file moved aside go into the fresh store, so
// only what cannot be read is lost. Only the game's own keys holding numbers
// are taken, in one transaction; the file moved aside is opened read-only.
void DatabaseManager::salvage(const std::string& aside) {
    std::set<std::string> known;
    for (const auto& row : seedRows()) known.insert(row.first);

    // The last row of a key wins, as it does for a read.
    std::map<std::string, std::string> found;
    std::string stopped;
    sqlite3* damaged = nullptr;
    int rc = sqlite3_open_v2(aside.c_str(), &damaged, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* rows = nullptr;
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(damaged, "select key,value from settings", -1, &rows, nullptr);
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(rows);
        if (rc != SQLITE_ROW) break;
        const unsigned char* key = sqlite3_column_text(rows, 0);
        const unsigned char* value = sqlite3_column_text(rows, 1);
        if (!key || !value) continue;
        std::string keyText = reinterpret_cast<const char*>(key);
        std::string valueText = reinterpret_cast<const char*>(value);
        if (known.count(keyText) && parseNumber(valueText)) found[keyText] = valueText;
    }
    if (rc != SQLITE_DONE) stopped = damaged ? sqlite3_errmsg(damaged) : "cannot open";
    sqlite3_finalize(rows);
    sqlite3_close(damaged);

    int copied = 0;
    if (!found.empty()) {
        if (!execute("BEGIN IMMEDIATE")) {
            engine::logLevel(engine::LogLevel::Error, "DB:: cannot take the values of %s: %s", aside.c_str(),
                             sqlite3_errmsg(database_));
            return;
        }
        for (const auto& [key, value] : found) copied += writeOne(key, value);
        if (!execute("COMMIT")) {
            engine::logLevel(engine::LogLevel::Error, "DB:: taking the values of %s failed: %s",
                             aside.c_str(), sqlite3_errmsg(database_));
            execute("ROLLBACK");
            return;
        }
    }
    if (stopped.empty()) {
        engine::log("DB:: took %d stored values from %s", copied, aside.c_str());
    } else {
        engine::logLevel(engine::LogLevel::Warning,
                         "DB:: took %d stored values from %s; the rest cannot be read (%s)", copied,
                         aside.c_str(), stopped.c_str());
    }
}

// The first launch creates the table and its seed rows; a later one adds any
// seed key the file lacks (a first launch that died midway, an older file).
// Either way in one transaction, so a crash leaves all of it or nothing.
void DatabaseManager::seed() {
    if (!execute("BEGIN IMMEDIATE")) {
        engine::logLevel(engine::LogLevel::Error, "DB:: seeding %s cannot start: %s", path_.c_str(),
                         sqlite3_errmsg(database_));
        return;
    }

    std::set<std::string> present;
    sqlite3_stmt* all = nullptr;
    bool hasRows = false;
    if (sqlite3_prepare_v2(database_, "select * from settings", -1, &all, nullptr) == SQLITE_OK) {
        while (sqlite3_step(all) == SQLITE_ROW) {
            hasRows = true;
            const unsigned char* key = sqlite3_column_text(all, 0);
            if (key) present.insert(reinterpret_cast<const char*>(key));
        }
    }
    sqlite3_finalize(all);

    if (hasRows) {
        engine::log("Database connection is opened successfully.");
    } else if (!execute("create table settings(key text,value text)")) {
        engine::logLevel(engine::LogLevel::Warning, "create table failed");
    }

    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(database_, "insert into settings(key,value) values(?1,?2)", -1, &insert, nullptr);
    int added = 0;
    for (const auto& [key, value] : seedRows()) {
        if (present.count(key)) continue;
        sqlite3_bind_text(insert, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, value.c_str(), -1, SQLITE_TRANSIENT);
        if (!insert || sqlite3_step(insert) != SQLITE_DONE) {
            engine::logLevel(engine::LogLevel::Error, "insert data failed!");
        } else {
            ++added;
        }
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);

    if (!execute("COMMIT")) {
        engine::logLevel(engine::LogLevel::Error, "DB:: seeding %s failed: %s", path_.c_str(),
                         sqlite3_errmsg(database_));
        execute("ROLLBACK");
    } else if (hasRows && added > 0) {
        engine::logLevel(engine::LogLevel::Warning, "DB:: added %d missing keys with their seed values",
                         added);
    }
}

void DatabaseManager::prepareStatements() {
    sqlite3_prepare_v3(database_, "select value from settings where key in (?1)", -1,
                       SQLITE_PREPARE_PERSISTENT, &select_, nullptr);
    sqlite3_prepare_v3(database_, "update settings set value=?1 where key in (?2)", -1,
                       SQLITE_PREPARE_PERSISTENT, &update_, nullptr);
}

void DatabaseManager::finalizeStatements() {
    sqlite3_finalize(select_);
    sqlite3_finalize(update_);
    select_ = nullptr;
    update_ = nullptr;
}

bool DatabaseManager::execute(const char* sql) {
    return sqlite3_exec(database_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

void DatabaseManager::checkpoint() {
    if (foldLog()) startLog();
}

bool DatabaseManager::foldLog() {
    if (!database_) return false;
    // Outside write-ahead-log mode there is no log and this does nothing.
    if (sqlite3_wal_checkpoint_v2(database_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) !=
        SQLITE_OK) {
        engine::logLevel(engine::LogLevel::Warning, "DB:: %s cannot take in its write-ahead log yet: %s",
                         path_.c_str(), sqlite3_errmsg(database_));
        return false;
    }
    return true;
}

// The first commit into an empty log writes the log's header and waits for
// the disk to hold it before anything is appended. A commit that changes no
// value (the schema's user version written as it is) does that here, beside
// the checkpoint, instead of in the next store write of a frame. The named
// file still holds every value on its own.
void DatabaseManager::startLog() {
    if (!writeAheadLog_) return;
    std::string version;
    if (firstText(database_, "PRAGMA user_version", version) != SQLITE_ROW ||
        !execute(("PRAGMA user_version=" + std::to_string(std::atoi(version.c_str()))).c_str())) {
        engine::logLevel(engine::LogLevel::Warning, "DB:: %s cannot start its write-ahead log: %s",
                         path_.c_str(), sqlite3_errmsg(database_));
    }
}

void DatabaseManager::close() {
    finalizeStatements();
    foldLog();
    if (database_) sqlite3_close(database_);
    database_ = nullptr;
    engine::log("DB:: Database is closed.");
}

DatabaseValue DatabaseManager::getDbValueForKey(const std::string& key) {
    DatabaseManager* self = getInstance();
    sqlite3_stmt* select = self->select_;
    if (!select) return {};
    sqlite3_bind_text(select, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_STATIC);
    // With several rows for one key, the last one wins.
    std::string result;
    for (;;) {
        int rc = sqlite3_step(select);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) {
            engine::logLevel(engine::LogLevel::Error,
                             "DB:: Value does not exist for Key == %s due to following error.", key.c_str());
            engine::logLevel(engine::LogLevel::Error, "error: %s!\n", sqlite3_errmsg(self->database_));
            break;
        }
        const unsigned char* text = sqlite3_column_text(select, 0);
        if (text) result.assign(reinterpret_cast<const char*>(text), sqlite3_column_bytes(select, 0));
    }
    sqlite3_reset(select);
    sqlite3_clear_bindings(select);
    return DatabaseValue(std::move(result));
}

// Values are bound as the number they spell, so the column holds SQLite's own
// text form of it: "%d" integers keep their digits, a "%f" real is stored in
// its shortest form ("1700000000.0").
void DatabaseManager::setCommitObserver(CommitObserver observer) {
    getInstance()->commitObserver_ = std::move(observer);
}

void DatabaseManager::tellCommit(const Values& values, bool committed) const {
    if (commitObserver_) commitObserver_(values, committed);
}

bool DatabaseManager::writeOne(const std::string& key, const std::string& value) {
    if (!update_) {
        engine::logLevel(engine::LogLevel::Error, "DB:: cannot store %s: the store is not open", key.c_str());
        return false;
    }
    const char* text = value.c_str();
    const std::optional<Number> number = parseNumber(value);
    if (!number) {
        engine::logLevel(engine::LogLevel::Error, "DB:: cannot store \"%s\" under %s: not a number", text,
                         key.c_str());
        return false;
    }
    if (number->isInteger) {
        sqlite3_bind_int64(update_, 1, number->integer);
    } else {
        sqlite3_bind_double(update_, 1, number->real);
    }
    sqlite3_bind_text(update_, 2, key.c_str(), static_cast<int>(key.size()), SQLITE_STATIC);
    // Outside a transaction the statement is its own commit.
    const bool ownCommit = commitObserver_ && sqlite3_get_autocommit(database_);
    if (ownCommit) tellCommit({{key, value}}, false);
    int rc = sqlite3_step(update_);
    sqlite3_reset(update_);
    sqlite3_clear_bindings(update_);
    if (rc != SQLITE_DONE) {
        engine::logLevel(engine::LogLevel::Error, "DB:: storing %s under %s failed: %s", text, key.c_str(),
                         sqlite3_errmsg(database_));
        return false;
    }
    if (ownCommit) tellCommit({{key, value}}, true);
    return true;
}

void DatabaseManager::setDbValueWithkey(const std::string& key, const std::string& value) {
    getInstance()->writeOne(key, value);
}

void DatabaseManager::setDbValuesWithKeys(std::initializer_list<std::pair<std::string, std::string>> values) {
    DatabaseManager* self = getInstance();
    if (!self->database_ || !self->execute("BEGIN IMMEDIATE")) {
        engine::logLevel(engine::LogLevel::Error, "DB:: cannot start a write of %zu values: %s",
                         values.size(),
                         self->database_ ? sqlite3_errmsg(self->database_) : "the store is not open");
        return;
    }
    bool ok = true;
    for (const auto& [key, value] : values) ok = self->writeOne(key, value) && ok;
    const Values all(values.begin(), values.end());
    if (ok) self->tellCommit(all, false);
    if (ok && self->execute("COMMIT")) {
        self->tellCommit(all, true);
        return;
    }
    engine::logLevel(engine::LogLevel::Error, "DB:: a write of %zu values was undone: %s", values.size(),
                     sqlite3_errmsg(self->database_));
    self->execute("ROLLBACK");
}

std::string DatabaseManager::valueAfterAdding(const std::string& key, int amount) {
    long long sum = static_cast<long long>(getDbValueForKey(key).intValue()) + amount;
    return std::to_string(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

void DatabaseManager::addToValue(const std::string& key, int amount) {
    if (amount == 0) return;
    setDbValueWithkey(key, valueAfterAdding(key, amount));
}

void DatabaseManager::persistCoinsAndBadgeScore(int amount) { addToValue(Key::Coins, amount); }
