/*
 * Plays layout 6 through the common design: create returns null on a failed init, otherwise an
 * autoreleased object that a caller has to retain to keep.
 */
#include "Designs/MediumDesign2.h"

#include "Designs/DesignLayouts.h"

MediumDesign2* MediumDesign2::create() {
    auto* design = new MediumDesign2();
    if (design->init()) {
        design->autorelease();
        return design;
    }
    delete design;
    return nullptr;
}

bool MediumDesign2::init() {
    if (!CommonDesign::init()) return false;
    return initDesign(6);
}

void MediumDesign2::update(float dt) {
    CommonDesign::update(dt);
    addNextRecord();
}

void MediumDesign2::populateDesignObjects() { DesignLayouts::layDesign(*this, 6); }
