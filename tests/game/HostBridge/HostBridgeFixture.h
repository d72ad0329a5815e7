// A fresh settings store, recorded host calls, captured log lines and counted
// notifications, with the bridge's flags and the shared friends state reset.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Common/FtmUtil.h"
#include "Common/Notify.h"
#include "Common/StoredKeys.h"
#include "HostBridge/JavaCPPWrapper.h"
#include "Missions/MissionsManager.h"
#include "Persistence/DatabaseManager.h"
#include "engine/array.h"
#include "engine/dictionary.h"
#include "engine/host_calls.h"
#include "engine/log.h"
#include "engine/notification_center.h"
#include "engine/platform.h"
#include "engine/ref.h"

// Gives a bridge test its own temporary directory and database, and turns what the bridge does
// outwards into data the test can compare. Host calls land in host_, log lines in logs_, and three
// notifications are tallied by name in posted_. The bridge, FtmUtil and the database manager are
// shared between tests, so SetUp clears the state these tests read and TearDown clears or closes
// it again. The writable path has to be set before the database opens.
class HostBridgeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/vantorel-bridge-XXXXXX";
        // mkdtemp writes the generated name over the X characters, so the pattern must be a
        // writable array and not a string literal.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        engine::Platform::setWritablePath(dir_);
        DatabaseManager::getInstance()->open();
        engine::Platform::setHostCalls(&host_);
        engine::setLogSink([this](engine::LogLevel, const std::string& line) { logs_.push_back(line); });
        for (const char* name : {Notify::RewardsChanged, Notify::TaskCompleted, Notify::BestScoreChanged}) {
            // The name is captured by value because the loop variable is gone when the
            // notification arrives. It becomes a std::string key, so the tally goes by text and
            // not by pointer.
            engine::NotificationCenter::getInstance().addObserver(
                this, name, [this, name](engine::Ref*) { ++posted_[name]; });
        }
        JavaCPPWrapper* bridge = JavaCPPWrapper::sharedUtil();
        bridge->friendInviteSent = bridge->friendsRequested = bridge->logoVideoDone = false;
        FtmUtil::sharedUtil();
        FtmUtil::resetSession();
    }
    void TearDown() override {
        engine::NotificationCenter::getInstance().removeAllObservers(this);
        FtmUtil::resetSession();
        // The end of a frame: the friends the callbacks made are autoreleased.
        engine::AutoreleasePool::current().drain();
        DatabaseManager::getInstance()->close();
        // The sink holds this fixture and the host pointer refers to a member, so both are
        // withdrawn before the object is destroyed.
        engine::setLogSink(nullptr);
        engine::Platform::setHostCalls(nullptr);
        std::filesystem::remove_all(dir_);
    }

    static std::string stored(const std::string& key) {
        return DatabaseManager::getDbValueForKey(key).getString();
    }
    static void store(const std::string& key, const std::string& value) {
        DatabaseManager::setDbValueWithkey(key, value);
    }
    // Makes `mission` current with no progress.
    static void startMission(int mission) {
        DatabaseManager::setDbValuesWithKeys({{Key::MissionId, std::to_string(mission)},
                                              {Key::TaskProgress1, "0"},
                                              {Key::TaskProgress2, "0"},
                                              {Key::TaskProgress3, "0"}});
        // Writing the store is not enough here: the manager is told to read the new mission and
        // its zeroed progress back.
        MissionsManager::getInstance()->loadFromStore();
    }
    // Hands over the captured lines and leaves the list empty, so the next check sees just what
    // was logged in between.
    std::vector<std::string> takeLogs() { return std::exchange(logs_, {}); }

    std::string dir_;
    engine::RecordingHostCalls host_;
    std::vector<std::string> logs_;
    std::map<std::string, int> posted_;
};
