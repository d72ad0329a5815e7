// The settings store: every value the game keeps between launches, as text
// under short fixed keys in the table `settings` of "sr.sqlite" in the
// writable directory.
//
// One connection for the life of the process, opened at start-up. Reads and
// writes go through two prepared statements that are kept and reused; every
// write is committed before the call returns. The file is kept in
// write-ahead-log mode with normal sync: a commit is one append to the log, so
// a write costs no flush to the disk and still survives the process being
// killed at any moment. The log is folded back into "sr.sqlite" at open, when
// the app goes to the background and at close, so that outside the
// foreground the named file alone holds every value (a backup or a copy of
// it is complete).
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// One value read from the store. A key without a row reads as the empty text,
// which converts to 0.
class DatabaseValue {
public:
    DatabaseValue() = default;
    explicit DatabaseValue(std::string text) : text_(std::move(text)) {}

    const std::string& getString() const { return text_; }
    const char* getCString() const { return text_.c_str(); }
    bool isEmpty() const { return text_.empty(); }

    // The leading decimal number of the text (0 when there is none); an
    // integer beyond the range of int is clamped to it.
    int intValue() const;
    float floatValue() const;
    double doubleValue() const;

    bool operator==(const DatabaseValue&) const = default;

private:
    std::string text_;
};

class DatabaseManager {
public:
    static DatabaseManager* getInstance();

    // Opens "sr.sqlite" in the writable directory, creating and seeding it on
    // the first launch and adding any seed key a file lacks. A file that is
    // not a usable database is moved aside under a new name, left as found,
    // and replaced by a freshly seeded one that takes every value still
    // readable in it (rows of known keys holding numbers). Returns 1.
    int open();
    // The same for a database file at `path` (tests, tools).
    int openAtPath(const std::string& path);
    // Closes the connection and logs "DB:: Database is closed.".
    void close();
    // Moves every commit from the write-ahead log into the named file and
    // empties the log; a failure is logged and the values stay in the log.
    // The emptied log is started again at once (its header written and
    // flushed to the disk with the checkpoint's own flushes), so that the
    // next write of the game appends to it without waiting for the disk.
    void checkpoint();
    sqlite3* getDatabase() { return database_; }
    // The file the connection was opened on (empty before open()).
    const std::string& getPath() const { return path_; }

    // The stored value of `key`; empty when the key has no row.
    static DatabaseValue getDbValueForKey(const std::string& key);
    // Stores `value` (a decimal number formatted with "%d" or "%f") under an
    // existing key. A key without a row changes nothing. A value that is not a
    // number, or a write SQLite refuses, is logged and changes nothing.
    static void setDbValueWithkey(const std::string& key, const std::string& value);
    // Several writes committed together: after a crash either all of them or
    // none are in the file.
    static void setDbValuesWithKeys(std::initializer_list<std::pair<std::string, std::string>> values);
    // Adds `amount` to the integer stored under `key`. Amounts may be any int
    // (the host's rewards included): the sum saturates at the int range.
    static void addToValue(const std::string& key, int amount);
    // The text addToValue would store, for a write grouped with others.
    static std::string valueAfterAdding(const std::string& key, int amount);
    // Adds `amount` to the coin balance `sfxs`.
    static void persistCoinsAndBadgeScore(int amount);

    // Told about every commit of values: first with `committed` false, just
    // before the commit is asked of SQLite, then with `committed` true once it
    // has returned done. Values as they were given, keys in the order written.
    // For tests and the player's commit log; empty to stop.
    using Values = std::vector<std::pair<std::string, std::string>>;
    using CommitObserver = std::function<void(const Values& values, bool committed)>;
    static void setCommitObserver(CommitObserver observer);

    // The keys of a new store with their seed values, in insertion order.
    static const std::vector<std::pair<std::string, std::string>>& seedRows();

private:
    DatabaseManager() = default;
    void openConnection();
    void setJournalMode();
    std::string findDamage();
    // Returns where the damaged file went; empty when it could not be moved.
    std::string moveAsideAndReopen(const std::string& reason);
    void salvage(const std::string& aside);
    void seed();
    void prepareStatements();
    void finalizeStatements();
    bool writeOne(const std::string& key, const std::string& value);
    void tellCommit(const Values& values, bool committed) const;
    bool execute(const char* sql);
    // The checkpoint alone, as the store closes; false (logged) when it failed.
    bool foldLog();
    void startLog();

    sqlite3* database_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* update_ = nullptr;
    std::string path_;
    bool writeAheadLog_ = false;
    CommitObserver commitObserver_;
};
