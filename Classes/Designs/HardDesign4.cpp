/*
 * Sets the common design up with layout 12; init gives up before initDesign when the base init
 * fails, and create then deletes the object and returns null.
 */
#include "Designs/HardDesign4.h"

#include "Designs/DesignLayouts.h"

HardDesign4* HardDesign4::create() {
    auto* design = new HardDesign4();
    if (design->init()) {
        design->autorelease();
        return design;
    }
    delete design;
    return nullptr;
}

bool HardDesign4::init() {
    if (!CommonDesign::init()) return false;
    return initDesign(12);
}

void HardDesign4::update(float dt) {
    CommonDesign::update(dt);
    addNextRecord();
}

void HardDesign4::populateDesignObjects() { DesignLayouts::layDesign(*this, 12); }
