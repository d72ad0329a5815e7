/*
 * Puts layout 7 on the common design; the base init must succeed before initDesign receives the
 * number, and the populate step lays the table of that same number.
 */
#include "Designs/MediumDesign3.h"

#include "Designs/DesignLayouts.h"

MediumDesign3* MediumDesign3::create() {
    auto* design = new MediumDesign3();
    if (design->init()) {
        design->autorelease();
        return design;
    }
    delete design;
    return nullptr;
}

bool MediumDesign3::init() {
    if (!CommonDesign::init()) return false;
    return initDesign(7);
}

void MediumDesign3::update(float dt) {
    CommonDesign::update(dt);
    addNextRecord();
}

void MediumDesign3::populateDesignObjects() { DesignLayouts::layDesign(*this, 7); }
