/*
 * Checks that preferences written by one object are read back by another from the same path, and
 * that missing or unreadable entries give the caller's fallback; each test gets its own temporary
 * directory.
 */
#include "engine/preferences.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

namespace engine {
namespace {

class UserPreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so this must be a writable array and is
        // copied only afterwards.
        char pattern[] = "/tmp/vantorel-prefs-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        path = dir + "/UserDefault.xml";
    }
    void TearDown() override {
        // Files go first because rmdir removes only an empty directory.
        std::remove(path.c_str());
        std::remove((path + ".tmp").c_str());
        rmdir(dir.c_str());
    }
    std::string dir;
    std::string path;
};

TEST_F(UserPreferencesTest, ValuesSurviveAWriteAndARead) {
    {
        UserPreferences prefs(path);
        EXPECT_FALSE(prefs.getBool("isRated"));
        EXPECT_TRUE(prefs.getBool("isRated", true));
        prefs.setBool("isRated", true);
        prefs.setInt("launches", -12);
        // Separators and line breaks inside keys and values must not split entries.
        prefs.setString("odd=key\\", "line one\nline=two\\");
        prefs.setString("empty", "");
        ASSERT_TRUE(prefs.flush());
    }
    UserPreferences again(path);
    EXPECT_TRUE(again.getBool("isRated"));
    EXPECT_EQ(again.getInt("launches"), -12);
    EXPECT_EQ(again.getString("odd=key\\"), "line one\nline=two\\");
    // A stored empty string counts as present, so the fallback is not used.
    EXPECT_EQ(again.getString("empty", "fallback"), "");
    EXPECT_EQ(again.getString("absent", "fallback"), "fallback");
}

TEST_F(UserPreferencesTest, MissingOrDamagedFileGivesFallbacks) {
    UserPreferences none(path);
    EXPECT_EQ(none.getInt("launches", 5), 5);
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // the next object reads it.
    std::ofstream(path) << "garbage without separator\nlaunches=not a number\nisRated=true\n";
    UserPreferences damaged(path);
    // A bad line costs only its own entry: the third line is still read.
    EXPECT_EQ(damaged.getInt("launches", 5), 5);
    EXPECT_TRUE(damaged.getBool("isRated"));
}

}  // namespace
}  // namespace engine
