/*
 * Runs layout 10 on the common design: create hands out an autoreleased object only when init
 * succeeds, and deletes a failed one before returning null.
 */
#include "Designs/HardDesign2.h"

#include "Designs/DesignLayouts.h"

HardDesign2* HardDesign2::create() {
    auto* design = new HardDesign2();
    if (design->init()) {
        design->autorelease();
        return design;
    }
    delete design;
    return nullptr;
}

bool HardDesign2::init() {
    if (!CommonDesign::init()) return false;
    return initDesign(10);
}

void HardDesign2::update(float dt) {
    CommonDesign::update(dt);
    addNextRecord();
}

void HardDesign2::populateDesignObjects() { DesignLayouts::layDesign(*this, 10); }
