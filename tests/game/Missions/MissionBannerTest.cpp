// The banner text of a completed task or mission, with mission 6 announcing
// its second and third tasks the other way round.
#include "Missions/MissionBanner.h"

#include <gtest/gtest.h>

#include "MissionsFixture.h"

class MissionBannerTest : public MissionsFixture {};

TEST_F(MissionBannerTest, TextsByCompletionEvent) {
    struct Case {
        int doneId, mission;
        const char* expected;
    };
    // Ids 1 to 3 name one task and carry its text. Id 4 means the whole mission and drops the
    // text, and ids outside 1 to 4 give an empty banner.
    const Case cases[] = {
        {1, 3, "Mission 1 Completed: task"},
        {2, 3, "Mission 2 Completed: task"},
        {3, 3, "Mission 3 Completed: task"},
        {1, 6, "Mission 1 Completed: task"},
        {2, 6, "Mission 3 Completed: task"},
        {3, 6, "Mission 2 Completed: task"},
        {4, 6, "All Missions Completed!"},
        {4, 30, "All Missions Completed!"},
        {0, 3, ""},
        {5, 3, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MissionBanner::text(c.doneId, c.mission, "task"), c.expected)
            << c.doneId << " in mission " << c.mission;
    }
}

TEST_F(MissionBannerTest, TheLastCompletionIsAnnouncedWithItsTaskText) {
    startMission(6);
    // Skipping task 2 leaves the other two open, so the id stays 2. Mission 6 announces that as
    // "Mission 3", but with the text of task 2 itself.
    manager->persistTaskOnSkip(2);
    EXPECT_EQ(MissionBanner::textForLastCompletion(), "Mission 3 Completed: Pick up 10 magnets");
}
