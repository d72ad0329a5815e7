/*
 * Specialises the common design for layout 8 by number alone: init and the populate step both name
 * it, while update adds one addNextRecord call after the base step.
 */
#include "Designs/MediumDesign4.h"

#include "Designs/DesignLayouts.h"

MediumDesign4* MediumDesign4::create() {
    auto* design = new MediumDesign4();
    if (design->init()) {
        design->autorelease();
        return design;
    }
    delete design;
    return nullptr;
}

bool MediumDesign4::init() {
    if (!CommonDesign::init()) return false;
    return initDesign(8);
}

void MediumDesign4::update(float dt) {
    CommonDesign::update(dt);
    addNextRecord();
}

void MediumDesign4::populateDesignObjects() { DesignLayouts::layDesign(*this, 8); }
