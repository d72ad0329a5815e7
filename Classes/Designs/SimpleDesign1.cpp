#include "Designs/SimpleDesign1.h"

#include "Common/FtmUtil.h"
#include "Common/MenuParts.h"
#include "Common/StoredKeys.h"
#include "Persistence/DatabaseManager.h"
#include "engine/actions.h"
#include "engine/sprite.h"

SimpleDesign1* SimpleDesign1::create() { return createInitialised(new SimpleDesign1()); }

bool SimpleDesign1::init() {
    showTutorial = DatabaseManager::getDbValueForKey(Key::TutorialDone).intValue() == 0;
    firstArrow = nullptr;
    secondArrow = nullptr;
    if (!CommonDesign::init()) return false;
    return initDesign(1);
}

void SimpleDesign1::update(float dt) {
    if (showTutorial && !isRemoved()) runTutorial();
    CatalogueDesign::update(dt);
}

void SimpleDesign1::runTutorial() {
    const float half = FtmUtil::screenHeight / 2;
    // First a swipe down as the first coins come, then a swipe up for the climb over the rock.
    if (moveCount > 2700 && !firstArrowShown) {
        firstArrow = makeArrow(true, half, half + 100);
        firstArrowShown = true;
    } else if (moveCount > 4000 && !secondArrowShown) {
        secondArrow = makeArrow(false, half + 100, half + 200);
        secondArrowShown = true;
    }

    if (moveCount > 3300 && firstArrow) {
        firstArrow->removeFromParent();
        firstArrow = nullptr;
    } else if (secondArrowShown && moveCount > 4600) {
        // Marked as seen even when the arrow's picture could not be made.
        if (secondArrow) secondArrow->removeFromParent();
        secondArrow = nullptr;
        DatabaseManager::setDbValueWithkey(Key::TutorialDone, "1");
        showTutorial = false;
    }
}

engine::Sprite* SimpleDesign1::makeArrow(bool mirrored, float low, float high) {
    engine::Sprite* arrow = MenuParts::picture("t_arr.png");
    if (!arrow) return nullptr;
    const float x = FtmUtil::screenWidth / 2;
    arrow->setFlipY(mirrored);
    // The down arrow starts low and the up arrow high: each bounces towards the other end.
    const float start = mirrored ? low : high, other = mirrored ? high : low;
    arrow->setPosition(x, start);
    arrow->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::MoveTo::create(0.2f, {x, other}), engine::MoveTo::create(0.2f, {x, start})})));
    addChild(arrow, 9999);
    return arrow;
}
