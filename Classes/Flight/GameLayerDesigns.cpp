// GameLayer: the hand-over from one design to the next, and the handlers of
// the power-ups, the booster stretch, the head start and the pause.
#include "Designs/CommonDesign.h"
#include "Designs/SimpleDesign1.h"
#include "Flight/GameLayer.h"

namespace {
constexpr int DesignCount = 12;
bool isDesignId(int id) { return id >= 1 && id <= DesignCount; }
}  // namespace

CommonDesign* GameLayer::createDesign(int id) {
    if (!isDesignId(id)) return nullptr;
    // Only the first design of the catalogue exists so far: every id flies it.
    return SimpleDesign1::create();
}

CommonDesign* GameLayer::getDesignInSlot(int id) const {
    return isDesignId(id) ? static_cast<CommonDesign*>(designSlots[id - 1].get()) : nullptr;
}

void GameLayer::addNextDesign() {
    const int id = nextDesignId;
    if (!isDesignId(id)) return;
    currentDesignId = id;
    // Any design but the one just added comes next, each with the same chance.
    do {
        nextDesignId = getRandomNumber(1, DesignCount);
    } while (nextDesignId == id);

    CommonDesign* design = createDesign(id);
    designSlots[id - 1].reset(design);
    if (!design) return;
    design->setPosition(0, 0);
    addChild(design, 10);
}

void GameLayer::removeDesignInSlot(bool withChildren) {
    if (!isDesignId(oldDesignId)) return;
    engine::RefPtr<engine::Node>& slot = designSlots[oldDesignId - 1];
    if (!slot) return;
    // The design asks for its own removal from inside its update: keep it
    // alive until the end of the frame.
    slot->retain();
    slot->autorelease();
    if (withChildren) slot->removeAllChildren();
    if (slot->getParent() == this) removeChild(slot.get(), true);
    slot.reset();
}

void GameLayer::removeCurrentDesign() {
    removeDesignInSlot(true);
    oldDesignId = currentDesignId;
}

void GameLayer::removeRunningDesign() {
    removeDesignInSlot(false);
    oldDesignId = currentDesignId;
}

void GameLayer::forgetAllDesigns() {
    for (engine::RefPtr<engine::Node>& slot : designSlots) slot.reset();
}

// --- Not built yet: the booster stretch, the power-up timers, the head start
// and the pause. The run registers them; so far they leave the run as it is.

void GameLayer::addBoosterDesign() {}
void GameLayer::removeBoostersSpritesCallback() {}
void GameLayer::magnetPowerUpCallback() {}
void GameLayer::multiplierPowerUpCallback() {}
void GameLayer::redcoinsPowerUpCallback() {}
void GameLayer::gameResumedListnerGamePlay() {}
void GameLayer::gamePausedListnerGamePlay() {}
void GameLayer::addHeadStart() {}
void GameLayer::removeHeadStart(float dt) {}
