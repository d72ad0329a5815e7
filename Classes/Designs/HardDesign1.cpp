/*
 * Ties the common design to layout 9, the number that init passes to initDesign and the populate
 * step passes to layDesign; the two have to agree.
 */
#include "Designs/HardDesign1.h"

#include "Designs/DesignLayouts.h"

HardDesign1* HardDesign1::create() {
    auto* design = new HardDesign1();
    if (design->init()) {
        design->autorelease();
        return design;
    }
    delete design;
    return nullptr;
}

bool HardDesign1::init() {
    if (!CommonDesign::init()) return false;
    return initDesign(9);
}

void HardDesign1::update(float dt) {
    CommonDesign::update(dt);
    addNextRecord();
}

void HardDesign1::populateDesignObjects() { DesignLayouts::layDesign(*this, 9); }
