// The first simple design: ground platforms and slopes, one top platform, one
// rock and one tree on a floating platform, with coin rows in the three
// lanes. On a fresh installation it also shows the two tutorial arrows that
// teach the swipes; once they have been shown, `isTu` keeps them away.
#pragma once

#include "Designs/CatalogueDesign.h"

namespace engine {
class Sprite;
}

class SimpleDesign1 : public CatalogueDesign {
public:
    static SimpleDesign1* create();
    bool init() override;
    void update(float dt) override;

    bool isShowingTutorial() const { return showTutorial; }
    // The arrow on screen; null when none is (or the design has been taken down).
    engine::Sprite* getFirstArrow() const { return isRemoved() ? nullptr : firstArrow; }
    engine::Sprite* getSecondArrow() const { return isRemoved() ? nullptr : secondArrow; }

protected:
    SimpleDesign1() = default;

private:
    void runTutorial();
    engine::Sprite* makeArrow(bool mirrored, float low, float high);

    bool showTutorial = false;
    bool firstArrowShown = false;
    // Children of the design while shown; they go with its other children.
    engine::Sprite* firstArrow = nullptr;
    engine::Sprite* secondArrow = nullptr;
    bool secondArrowShown = false;
};
