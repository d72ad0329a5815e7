// The overlay the HUD opens over a paused run (the pause button, the Back key,
// or the app going to the background). Opening it freezes the run, saves the
// run's progress so far (coins, mission progress, a beaten best score), and
// shows the three open mission tasks with what is left of each. Its buttons:
// resume (the HUD then counts down), settings, and home.
//
// Ownership: the pictures, labels and menu are descendants of this layer.
#pragma once

#include <array>

#include "engine/layer_color.h"

namespace engine {
class Label;
class Menu;
class Ref;
class Scene;
class Sprite;
}  // namespace engine

class PauseScreen : public engine::LayerColor {
public:
    // Button tags.
    enum Button { HomeTag = 1, ResumeTag = 2, SettingsTag = 3 };
    // The tag of the settings popup opened from here.
    static constexpr int SettingsPopUpTag = 1000;

    static PauseScreen* create();
    // A new scene holding only a pause screen.
    static engine::Scene* scene();
    bool init() override;

    // The three buttons, told apart by tag.
    void menuCloseCallback(engine::Ref* sender);
    // Resumes, as the resume button does (once; not while settings are open).
    void keyBackClicked() override;
    // One second after opening: the Back key starts working.
    void keyEnablingSchedular(float dt);

    // --- For tests
    engine::Menu* getMenu() const { return menu; }
    // The panel the rows and lines stand on.
    engine::Sprite* getPanel() const { return panel; }
    // Row `k` (1-3): the mission picture, its "Left" label (null once removed)
    // and its done mark.
    engine::Sprite* getRow(int k) const { return rows[k - 1]; }
    engine::Label* getLeftLabel(int k) const { return leftLabels[k - 1]; }
    engine::Label* getTaskLabel(int k) const { return taskLabels[k - 1]; }
    engine::Sprite* getDoneMark(int k) const { return doneMarks[k - 1]; }
    engine::Label* getUpgradeLine1() const { return upgradeLine1; }
    engine::Label* getUpgradeLine2() const { return upgradeLine2; }
    bool isClosing() const { return closing; }

protected:
    PauseScreen() = default;

private:
    void saveProgress();
    void saveBestScore();
    void buildButtons();
    void buildMissionRows();
    void markDoneTasks();
    void resume();
    void goHome();
    void openSettings();

    // The screen is already being closed by the Back key.
    bool closing = false;

    engine::Menu* menu = nullptr;
    engine::Sprite* panel = nullptr;
    std::array<engine::Sprite*, 3> rows{};
    std::array<engine::Label*, 3> taskLabels{};
    std::array<engine::Label*, 3> leftLabels{};
    std::array<engine::Sprite*, 3> doneMarks{};
    engine::Label* upgradeLine1 = nullptr;
    engine::Label* upgradeLine2 = nullptr;
};
