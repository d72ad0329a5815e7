// The main menu under test: the run fixture (fresh store, recorded host calls
// and sounds, captured log, the headless director) plus a clock the calendar
// reads and a preferences file of its own. The flags the menu shares with the
// other screens start from a new session with the run fixture's.
#pragma once

#include <memory>
#include <string>

#include "../Flight/RunFixture.h"
#include "Economy/DailyBonusCalendar.h"
#include "Economy/InfoPopUp.h"
#include "Menus/BadgesInfo.h"
#include "Menus/SplashUI.h"
#include "Menus/UpdateAvailable.h"
#include "engine/label.h"
#include "engine/layer_color.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/preferences.h"
#include "engine/texture_cache.h"
#include "engine/wall_clock.h"

class MenuFixture : public RunFixture {
protected:
    // 1 January 2027, 00:00 UTC.
    static constexpr double Now = 1798761600;

    void SetUp() override {
        RunFixture::SetUp();
        engine::setLogSink([this](engine::LogLevel level, const std::string& line) {
            logLines.push_back(line);
            if (level == engine::LogLevel::Error) errorLines.push_back(line);
        });
        clock.setNow(Now);
        engine::Platform::setWallClock(&clock);
        preferences = std::make_unique<engine::UserPreferences>(preferencesPath());
        engine::Platform::setPreferences(preferences.get());
    }

    void TearDown() override {
        RunFixture::TearDown();
        engine::Platform::setPreferences(nullptr);
        preferences.reset();
        engine::Platform::setWallClock(nullptr);
    }

    std::string preferencesPath() const { return dir + "/UserDefault.xml"; }

    static void store(const char* key, const std::string& value) {
        DatabaseManager::setDbValueWithkey(key, value);
    }
    static std::string stored(const char* key) { return DatabaseManager::getDbValueForKey(key).getString(); }

    // A new menu scene, run (or put in place of the running one) and entered.
    SplashUI* showMenu() {
        engine::Scene* scene = SplashUI::scene();
        HeadlessGame::show(*app, scene);
        menu = scene->getChildrenCount() ? dynamic_cast<SplashUI*>(scene->getChildren()[0]) : nullptr;
        EXPECT_NE(menu, nullptr);
        return menu;
    }

    // The asynchronous loads queued so far have finished and been handed back.
    void finishLoads() {
        engine::TextureCache::getInstance().waitForQueuedLoads();
        app->advanceFrames(1);
    }

    // A finger on the centre of the main-menu button `tag`, down and up.
    void tapButton(int tag) {
        ASSERT_NE(menu->getMainMenu(), nullptr);
        engine::Node* item = menu->getMainMenu()->getChildByTag(tag);
        ASSERT_NE(item, nullptr) << "no button " << tag;
        app->tap(centreOf(item));
    }
    void tapBadge(int n) {
        ASSERT_NE(menu->getBadgeMenu(), nullptr);
        engine::Node* item = menu->getBadgeMenu()->getChildByTag(SplashUI::FirstBadgeTag + n - 1);
        ASSERT_NE(item, nullptr) << "no badge " << n;
        app->tap(centreOf(item));
    }

    static engine::Vec2 centreOf(engine::Node* node) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    }
    // The node's rectangle on the screen.
    static engine::Rect worldBox(engine::Node* node) {
        const engine::Size size = node->getContentSize();
        const engine::Vec2 a = node->convertToWorldSpace(engine::Vec2(0, 0));
        const engine::Vec2 b = node->convertToWorldSpace(engine::Vec2(size.width, size.height));
        return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
    }
    static bool inside(const engine::Rect& inner, const engine::Rect& outer) {
        return inner.getMinX() >= outer.getMinX() - 0.01f && inner.getMaxX() <= outer.getMaxX() + 0.01f &&
               inner.getMinY() >= outer.getMinY() - 0.01f && inner.getMaxY() <= outer.getMaxY() + 0.01f;
    }
    static bool overlap(const engine::Rect& a, const engine::Rect& b) {
        return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
               b.getMinY() < a.getMaxY();
    }

    // The popup of type T the menu holds; null when there is none.
    template <class T>
    T* menuChild() const {
        for (engine::Node* child : menu->getChildren())
            if (auto* found = dynamic_cast<T*>(child)) return found;
        return nullptr;
    }

    int logCount(const std::string& line) const {
        return int(std::count(logLines.begin(), logLines.end(), line));
    }

    // The reminders asked of the host, as (kind, number).
    std::vector<std::vector<int>> reminders() const {
        std::vector<std::vector<int>> out;
        for (const auto& call : callsOf("scheduleNotification")) out.push_back(call.args);
        return out;
    }

    // The lines logged as errors, in order.
    std::vector<std::string> errorLines;
    engine::ManualWallClock clock{Now};
    std::unique_ptr<engine::UserPreferences> preferences;
    SplashUI* menu = nullptr;
};
