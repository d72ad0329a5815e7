/*
 * Checks the table of score badges and how badges are awarded against a temporary store. The first
 * test reads the table alone. The Badges fixture adds an open store and a recording host, so one
 * call to earnBadges is checked three ways: the count it returns, the count left in the store, and
 * the achievement numbers sent to the host, in order.
 */
#include "Missions/BadgesTable.h"

#include "../Persistence/TempStore.h"
#include "Common/StoredKeys.h"
#include "engine/host_calls.h"

namespace {

TEST(BadgesTable, TargetsAndEachScreensAnswerOutsideTheTiers) {
    const struct {
        int n, orZero, orTop;
    } cases[] = {
        {1, 10000, 10000},       {2, 100000, 100000}, {3, 1000000, 1000000}, {4, 5000000, 5000000},
        {5, 10000000, 10000000}, {0, 0, 10000000},    {6, 0, 10000000},      {-1, 0, 10000000},
    };
    // The second argument is the answer for an n outside 1 to 5, so each n is asked with two
    // fallbacks. For n = 6 the answers are 0 and 10000000; for n = 2 both are 100000.
    for (const auto& c : cases) {
        EXPECT_EQ(BadgesTable::getTargetScore(c.n, 0), c.orZero) << c.n;
        EXPECT_EQ(BadgesTable::getTargetScore(c.n, 10000000), c.orTop) << c.n;
    }
    EXPECT_STREQ(BadgesTable::getTier(4)->titlePicture, "platinum-title.png");
    EXPECT_STREQ(BadgesTable::getTier(5)->textPicture, "ultimate-text.png");
    EXPECT_EQ(BadgesTable::getTier(0), nullptr);
}

class Badges : public TempStore {
protected:
    void SetUp() override {
        TempStore::SetUp();
        openStore();
        engine::Platform::setHostCalls(&host);
    }
    void TearDown() override {
        // The platform holds a bare pointer to the host member, which dies with the fixture, so it
        // is taken back here.
        engine::Platform::setHostCalls(nullptr);
        TempStore::TearDown();
    }
    // Joins the arguments of the recorded calls into one list, and fails on a call of another
    // kind.
    std::vector<int> achievements() const {
        std::vector<int> out;
        for (const engine::HostCall& call : host.calls()) {
            EXPECT_EQ(call.classPath, "com/fernox/vantorel/Halvorin");
            EXPECT_EQ(call.method, "unlockGPlusAchievement");
            EXPECT_EQ(call.signature, "(I)V");
            out.insert(out.end(), call.args.begin(), call.args.end());
        }
        return out;
    }
    engine::RecordingHostCalls host;
};

TEST_F(Badges, EarnedInOrderUpToThePassCount) {
    const struct {
        const char* before;
        int score, passes, after;
        std::vector<int> unlocked;
    } cases[] = {
        {"0", 150000, 5, 2, {1, 2}},                              // a first run can earn several at once
        {"0", 10000, 5, 1, {1}},                                  // the target itself is enough
        {"0", 9999, 5, 0, {}},        {"0", 1000000, 1, 1, {1}},  // the badges popup makes one pass
        {"1", 1000000, 5, 3, {2, 3}}, {"2", 2000000000, 5, 5, {3, 4, 5}},
        {"5", 2000000000, 5, 5, {}},  {"-3", 10000, 5, 1, {1}},  // a damaged count starts from none
    };
    // Each pass awards at most one badge: 1000000 reaches the third target, but from "0" one pass
    // gives only badge 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " " + std::to_string(c.score));
        DatabaseManager::setDbValueWithkey(Key::BadgesEarned, c.before);
        // Drops the calls of the previous case, which would otherwise show up in this one's list.
        host.clear();
        EXPECT_EQ(BadgesTable::earnBadges(c.score, c.passes), c.after);
        EXPECT_EQ(value(Key::BadgesEarned), std::to_string(c.after == 0 ? std::stoi(c.before) : c.after));
        EXPECT_EQ(achievements(), c.unlocked);
    }
}

}  // namespace
