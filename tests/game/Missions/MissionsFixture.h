// A fresh store, the missions manager loaded from it at a chosen mission, the
// shared state of a new session, and the "xx22" posts recorded with done_Mission_Id.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "../Persistence/TempStore.h"
#include "Common/FtmUtil.h"
#include "Common/Notify.h"
#include "Common/StoredKeys.h"
#include "Missions/MissionsManager.h"
#include "engine/notification_center.h"

class MissionsFixture : public TempStore {
protected:
    void SetUp() override {
        TempStore::SetUp();
        openStore();
        FtmUtil::resetSession();
        MissionsManager::done_Mission_Id = 0;
        engine::NotificationCenter::getInstance().addObserver(
            this, Notify::TaskCompleted,
            [this](engine::Ref*) { doneIds.push_back(MissionsManager::done_Mission_Id); });
        manager = MissionsManager::getInstance();
        manager->loadFromStore();
    }

    void TearDown() override {
        engine::NotificationCenter::getInstance().removeAllObservers(this);
        TempStore::TearDown();
    }

    // Starts `mission` with the given progress, as a launch would find it.
    void startMission(int mission, std::array<int, 3> progress = {0, 0, 0}) {
        DatabaseManager::setDbValueWithkey(Key::MissionId, std::to_string(mission));
        for (int i = 0; i < 3; ++i) {
            DatabaseManager::setDbValueWithkey("CMS_" + std::to_string(i + 1), std::to_string(progress[i]));
        }
        manager->loadFromStore();
        doneIds.clear();
    }

    std::array<int, 3> progress() const {
        return {manager->taskProgress[0], manager->taskProgress[1], manager->taskProgress[2]};
    }

    MissionsManager* manager = nullptr;
    std::vector<int> doneIds;  // done_Mission_Id at each Notify::TaskCompleted
};
