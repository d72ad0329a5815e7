// The run's screens with the largest values the game can reach: every label
// keeps to its panel or box and runs over no neighbour. Checked on the boxes
// of the node tree, in screen points: the HUD through every distance stage,
// the pause screen on every mission, the game-over summary and the
// new-high-score screen, and the relic tutorial's respawn offer.
#include <algorithm>
#include <string>
#include <vector>

#include "Common/Notify.h"
#include "Common/StoredKeys.h"
#include "Missions/MissionTable.h"
#include "RunInterface/GameOverScreen.h"
#include "RunInterface/PauseScreen.h"
#include "ScreenFixture.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "engine/sprite_batch.h"

namespace {

// The worst values: a 7-digit distance and score, 6-digit coins, and the
// largest best score a store can hold (10 digits).
constexpr int WorstDistance = 8888888;
constexpr int WorstCoins = 999999;
constexpr int WorstBest = 2147483647;
static_assert(WorstDistance + WorstCoins < 10000000, "the score keeps 7 digits");

struct Box {
    std::string name;
    engine::Rect rect;
};

// The node's rectangle on the screen.
engine::Rect screenRect(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->getNodeToWorldTransform().applyToRect({0, 0, size.width, size.height});
}

Box box(const std::string& name, const engine::Node* node) { return {name, screenRect(node)}; }

// Shown: the node and every parent above it are visible.
bool shown(const engine::Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

std::string describe(const engine::Rect& r) {
    return "(" + std::to_string(r.getMinX()) + ", " + std::to_string(r.getMinY()) + ")-(" +
           std::to_string(r.getMaxX()) + ", " + std::to_string(r.getMaxY()) + ")";
}

// Rounding in the transforms is forgiven up to this, in points.
constexpr float Slack = 0.01f;

// Rectangles that share more than an edge.
bool overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.getMinX() < b.getMaxX() - Slack && b.getMinX() < a.getMaxX() - Slack &&
           a.getMinY() < b.getMaxY() - Slack && b.getMinY() < a.getMaxY() - Slack;
}

void expectInside(const Box& inner, const Box& outer) {
    const engine::Rect& i = inner.rect;
    const engine::Rect& o = outer.rect;
    EXPECT_TRUE(i.getMinX() >= o.getMinX() - Slack && i.getMaxX() <= o.getMaxX() + Slack &&
                i.getMinY() >= o.getMinY() - Slack && i.getMaxY() <= o.getMaxY() + Slack)
        << inner.name << " " << describe(i) << " leaves " << outer.name << " " << describe(o);
}

// Only across: a label's line may stand taller than the strip its text sits in.
void expectInsideAcross(const Box& inner, float minX, float maxX, const std::string& what) {
    EXPECT_TRUE(inner.rect.getMinX() >= minX - Slack && inner.rect.getMaxX() <= maxX + Slack)
        << inner.name << " " << describe(inner.rect) << " leaves " << what << " (" << minX << " to " << maxX
        << ")";
}

void expectApart(const std::vector<Box>& boxes) {
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(overlap(boxes[i].rect, boxes[j].rect))
                << boxes[i].name << " " << describe(boxes[i].rect) << " runs over " << boxes[j].name << " "
                << describe(boxes[j].rect);
}

// A button's box at the peak of its pulse.
Box pulsed(const std::string& name, engine::Node* item, float grow) {
    const float sx = item->getScaleX(), sy = item->getScaleY();
    item->setScale(sx + grow, sy + grow);
    Box peak = box(name + " at its pulse's peak", item);
    item->setScale(sx, sy);
    return peak;
}

// The visible labels under `node`, named by their text.
void collectLabels(engine::Node* node, std::vector<Box>& out) {
    for (engine::Node* child : node->getChildren()) {
        if (!child->isVisible()) continue;
        if (auto* label = dynamic_cast<engine::Label*>(child))
            out.push_back(box("\"" + label->getString() + "\"", label));
        collectLabels(child, out);
    }
}

}  // namespace

class ScreenLayoutTest : public ScreenFixture {
protected:
    void TearDown() override {
        FtmUtil::isRelicTutorial = false;
        ScreenFixture::TearDown();
    }

    // The current mission `mission` with each task's progress at its target
    // (`done`) or at nothing.
    static void setMissionProgress(int mission, bool done) {
        setMission(mission);
        if (!done) return;
        MissionsManager* missions = MissionsManager::getInstance();
        DatabaseManager::setDbValuesWithKeys(
            {{Key::TaskProgress1, std::to_string(missions->getTotalAmountForTaskType(1))},
             {Key::TaskProgress2, std::to_string(missions->getTotalAmountForTaskType(2))},
             {Key::TaskProgress3, std::to_string(missions->getTotalAmountForTaskType(3))}});
        missions->loadFromStore();
    }

    // The (mission, task) whose text is the widest in the pause screen's font.
    static std::pair<int, int> widestTask() {
        std::pair<int, int> widest{1, 1};
        float widestWidth = 0;
        for (int mission = 1; mission <= MissionTable::kMissionCount; ++mission) {
            for (int task = 1; task <= MissionTable::kTasksPerMission; ++task) {
                engine::Label* label = engine::Label::createWithBMFont(
                    "white-export.fnt", MissionTable::getTask(mission, task)->text);
                if (label && label->getContentSize().width > widestWidth) {
                    widestWidth = label->getContentSize().width;
                    widest = {mission, task};
                }
            }
        }
        return widest;
    }

    const float W = 960, H = 640;
};

// Each row passes the distance stage its value reaches, with the widest
// number of that stage; the coins, the level (the last mission complete,
// doubled by the multiplier), the "x2" of red coins and the race against a
// 10-digit best all show at once.
TEST_F(ScreenLayoutTest, TheHudKeepsEveryCounterToItsRoomThroughEveryDistanceStage) {
    DatabaseManager::setDbValueWithkey(Key::BestScore, std::to_string(WorstBest));
    setMissionProgress(30, true);
    makeHud();
    ASSERT_NE(hud->getRaceLabel(), nullptr);
    EXPECT_EQ(hud->getRaceLabel()->getString(), std::to_string(WorstBest));
    engine::Sprite* mask = hud->getBarMask();
    ASSERT_NE(mask, nullptr);
    const float fullScaleY = mask->getScaleY() * 1.05f;

    hud->activatePowerUpFiller(HUD::Multiplier);
    hud->activatePowerUpFiller(HUD::RedCoins);
    hud->updateCoins(WorstCoins);
    ASSERT_EQ(hud->getLevelLabel()->getString(), "x62");
    ASSERT_TRUE(hud->getDoubleCoinsLabel()->isVisible());
    // Six digits keep their full size: the "x2" makes way for them.
    EXPECT_FLOAT_EQ(hud->getCoinsLabel()->getScaleX(), 0.7f);

    const int distances[] = {999, 9999, 99999, 999999, WorstDistance, 99999999, 999999999, WorstBest};
    for (int distance : distances) {
        SCOPED_TRACE("distance " + std::to_string(distance));
        for (int frame = 0; frame < 9; ++frame) hud->updateDistance(distance);
        ASSERT_EQ(hud->getDistanceLabel()->getString(), std::to_string(distance) + "m");

        std::vector<Box> boxes;
        collectLabels(hud, boxes);
        // The mission banner waits above the screen.
        boxes.erase(std::remove_if(boxes.begin(), boxes.end(),
                                   [this](const Box& b) { return b.rect.getMinY() >= H; }),
                    boxes.end());
        ASSERT_GE(boxes.size(), 6u);
        for (const Box& label : boxes) expectInsideAcross(label, 0, W, "the screen");
        boxes.push_back(box("the pause button", hud->getPauseMenu()->getChildren()[0]));
        // Once the best score is passed, the race is over and its frame gone.
        if (hud->getRaceFrame()) boxes.push_back(box("the race's frame", hud->getRaceFrame()));
        for (engine::Node* child : hud->getChildren()) {
            if (auto* batch = dynamic_cast<engine::SpriteBatchNode*>(child); batch && shown(batch)) {
                for (engine::Node* icon : batch->getChildren())
                    if (icon->isVisible()) boxes.push_back(box("a counter's icon", icon));
            }
        }
        expectApart(boxes);
    }

    // The bar's fill, full, stands inside the bar, and the power-up icons above it.
    mask->stopAllActions();
    mask->setScaleY(fullScaleY);
    const Box fill = box("the full bar's fill", mask);
    expectInside(fill, box("the power-up bar", hud->getPowerUpBar()));
    for (int kind = 0; kind <= HUD::RedCoins; ++kind) {
        engine::Sprite* icon = hud->getPowerUpIcon(kind);
        ASSERT_NE(icon, nullptr) << kind;
        expectApart({fill, box("the icon of power-up " + std::to_string(kind), icon)});
    }
}

TEST_F(ScreenLayoutTest, TheMissionBannerHoldsTheLongestTaskText) {
    const auto [mission, task] = widestTask();
    setMission(mission);
    makeHud();
    MissionsManager::done_Mission_Id = task;
    engine::NotificationCenter::getInstance().postNotification(Notify::TaskCompleted);
    app->advanceSeconds(2.0f);
    ASSERT_TRUE(hud->isBannerShowing());
    ASSERT_NE(hud->getInfoLabel()->getString().find(MissionTable::getTask(mission, task)->text),
              std::string::npos);
    expectInside(box("the banner's text", hud->getInfoLabel()), box("the banner", hud->getInfoBar()));
}

// Every mission's rows with nothing done (mission 30 leaves "Left: 5000000"
// and promises "x31"), then the widest task's mission with everything done,
// where the done marks stand in for what is left.
TEST_F(ScreenLayoutTest, ThePauseScreenKeepsEveryMissionRowInsideItsPanel) {
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    app->advanceFrames(1);
    struct Case {
        int mission;
        bool done;
    };
    std::vector<Case> cases;
    for (int mission = 1; mission <= MissionTable::kMissionCount; ++mission)
        cases.push_back({mission, false});
    cases.push_back({widestTask().first, true});

    bool sawLongestLeft = false;
    for (const Case& c : cases) {
        SCOPED_TRACE("mission " + std::to_string(c.mission) + (c.done ? ", all done" : ""));
        setMissionProgress(c.mission, c.done);
        PauseScreen* screen = PauseScreen::create();
        ASSERT_NE(screen, nullptr);
        scene->addChild(screen, 10000, 199);
        ASSERT_NE(screen->getPanel(), nullptr);
        const Box panel = box("the panel", screen->getPanel());

        std::vector<Box> boxes;
        collectLabels(screen, boxes);
        for (int k = 1; k <= 3; ++k) {
            ASSERT_NE(screen->getRow(k), nullptr);
            boxes.push_back(box("the picture of row " + std::to_string(k), screen->getRow(k)));
            if (shown(screen->getDoneMark(k)))
                boxes.push_back(box("the done mark of row " + std::to_string(k), screen->getDoneMark(k)));
            if (engine::Label* left = screen->getLeftLabel(k); left && left->getString() == "Left: 5000000")
                sawLongestLeft = true;
        }
        for (const Box& inside : boxes) expectInside(inside, panel);
        if (c.mission == 30 && !c.done) {
            EXPECT_EQ(screen->getUpgradeLine2()->getString(), "upgrade multiplier to x31");
        }

        engine::Menu* menu = screen->getMenu();
        for (engine::Node* item : menu->getChildren()) {
            const std::string name = "button " + std::to_string(item->getTag());
            boxes.push_back(item->getTag() == PauseScreen::ResumeTag ? pulsed(name, item, 0.1f)
                                                                     : box(name, item));
        }
        expectApart(boxes);
        screen->removeFromParent();
    }
    EXPECT_TRUE(sawLongestLeft);
}

// A run of the worst distance and coins under a 10-digit best goes straight to
// the summary; the buttons keep apart, the retry button also at its pulse's peak.
TEST_F(ScreenLayoutTest, TheSummaryKeepsItsNumbersInTheirBoxesAndClearOfTheButtons) {
    DatabaseManager::setDbValueWithkey(Key::BestScore, std::to_string(WorstBest));
    FtmUtil::distance = WorstDistance;
    FtmUtil::coins = WorstCoins;
    engine::Scene* scene = GameOverScreen::scene();
    engine::Director::getInstance()->runWithScene(scene);
    auto* screen = dynamic_cast<GameOverScreen*>(scene->getChildren()[0]);
    ASSERT_NE(screen, nullptr);
    ASSERT_FALSE(screen->isHighScoreShown());
    for (int frame = 0; frame < 600 && screen->getTallyStage() != 4; ++frame) app->advanceFrames(1);
    ASSERT_EQ(screen->getTallyStage(), 4);
    ASSERT_EQ(screen->getScoreLabel()->getString(), std::to_string(WorstDistance + WorstCoins));
    ASSERT_NE(screen->getBestLabel(), nullptr);
    ASSERT_EQ(screen->getBestLabel()->getString(), std::to_string(WorstBest));

    // The background draws the numbers' boxes from 0.605 W to 0.835 W and the
    // best score's dark box 160 points wide at 0.25 W, all on a board from 0.14 W to 0.86 W.
    const Box best = box("the best score", screen->getBestLabel());
    expectInsideAcross(best, W * 0.25f - 80, W * 0.25f + 80, "the best score's box");
    std::vector<Box> boxes = {best};
    for (engine::Label* number :
         {screen->getDistanceLabel(), screen->getCoinsLabel(), screen->getScoreLabel()}) {
        boxes.push_back(box("\"" + number->getString() + "\"", number));
        expectInsideAcross(boxes.back(), W * 0.605f, W * 0.835f, "its box");
    }
    for (const Box& label : boxes) expectInsideAcross(label, W * 0.14f, W * 0.86f, "the board");
    for (engine::Node* item : screen->getMenu()->getChildren()) {
        const std::string name = "button " + std::to_string(item->getTag());
        boxes.push_back(box(name, item));
        if (item->getTag() == GameOverScreen::RetryTag) {
            std::vector<Box> peak = {pulsed(name, item, 0.05f)};
            for (engine::Node* other : screen->getMenu()->getChildren())
                if (other != item) peak.push_back(box("button " + std::to_string(other->getTag()), other));
            expectApart(peak);
        }
    }
    expectApart(boxes);
}

// A new best of the worst score, with every badge owned (the longest rank title).
TEST_F(ScreenLayoutTest, TheNewHighScoreScreenFillsTheScreenAndKeepsItsWordsInPlace) {
    DatabaseManager::setDbValueWithkey(Key::BadgesEarned, "5");
    FtmUtil::distance = WorstDistance;
    FtmUtil::coins = WorstCoins;
    engine::Scene* scene = GameOverScreen::scene();
    engine::Director::getInstance()->runWithScene(scene);
    auto* screen = dynamic_cast<GameOverScreen*>(scene->getChildren()[0]);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->isHighScoreShown());
    app->advanceFrames(1);

    engine::Node* layer = screen->getHighScoreLayer();
    ASSERT_NE(layer, nullptr);
    ASSERT_FALSE(layer->getChildren().empty());
    // The backdrop is the layer's first child (z 0).
    expectInside({"the screen", {0, 0, W, H}}, box("the backdrop", layer->getChildren()[0]));

    ASSERT_NE(screen->getRankLabel(), nullptr);
    ASSERT_EQ(screen->getRankLabel()->getString(), "Champion");
    expectInsideAcross(box("the rank title", screen->getRankLabel()), W * 0.36f, W * 0.64f,
                       "the room between the wings");
    engine::Label* score = screen->getHighScoreLabel();
    ASSERT_NE(score, nullptr);
    ASSERT_EQ(score->getString(), std::to_string(WorstDistance + WorstCoins));
    expectInside(box("the score", score), box("its plate", score->getParent()));
    expectApart({box("the rank title", screen->getRankLabel()),
                 box("the rank's badge", screen->getRankBadge()),
                 box("the score's plate", score->getParent())});
}

TEST_F(ScreenLayoutTest, TheRelicTutorialsLineStaysClearOfTheRespawnOffer) {
    FtmUtil::isRelicTutorial = true;
    ASSERT_NE(startEmptyRun(), nullptr);
    finishEntrance();
    FtmUtil::isCrashed = true;
    engine::NotificationCenter::getInstance().postNotification(Notify::PlaneCrashed);
    app->advanceFrames(55);
    engine::Node* offer = layer->getRespawnLayer();
    ASSERT_NE(offer, nullptr);
    engine::Node* panel = offer->getChildByTag(11);
    ASSERT_NE(panel, nullptr);
    std::vector<Box> labels;
    collectLabels(offer, labels);
    const auto hint = std::find_if(labels.begin(), labels.end(), [](const Box& b) {
        return b.name == "\"Use plane relics to continue your journey!\"";
    });
    ASSERT_NE(hint, labels.end());
    expectInside(*hint, {"the screen", {0, 0, W, H}});
    expectApart({*hint, box("the offer's panel", panel)});
}
