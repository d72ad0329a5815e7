/*
 * Supplies the common design with layout 11; each update finishes the base class's step first and
 * then calls addNextRecord, so that call sees the base's updated state.
 */
#include "Designs/HardDesign3.h"

#include "Designs/DesignLayouts.h"

HardDesign3* HardDesign3::create() {
    auto* design = new HardDesign3();
    if (design->init()) {
        design->autorelease();
        return design;
    }
    delete design;
    return nullptr;
}

bool HardDesign3::init() {
    if (!CommonDesign::init()) return false;
    return initDesign(11);
}

void HardDesign3::update(float dt) {
    CommonDesign::update(dt);
    addNextRecord();
}

void HardDesign3::populateDesignObjects() { DesignLayouts::layDesign(*this, 11); }
