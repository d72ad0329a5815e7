/*
 * Connects the common design to layout 5, used by both init and the populate step, and follows
 * every base update with one call to addNextRecord.
 */
#include "Designs/MediumDesign1.h"

#include "Designs/DesignLayouts.h"

MediumDesign1* MediumDesign1::create() {
    auto* design = new MediumDesign1();
    if (design->init()) {
        design->autorelease();
        return design;
    }
    delete design;
    return nullptr;
}

bool MediumDesign1::init() {
    if (!CommonDesign::init()) return false;
    return initDesign(5);
}

void MediumDesign1::update(float dt) {
    CommonDesign::update(dt);
    addNextRecord();
}

void MediumDesign1::populateDesignObjects() { DesignLayouts::layDesign(*this, 5); }
