/*
 * Runs design 2 on the shared design code: set-up must succeed before the design number is
 * applied, and each frame's base update comes before the next record.
 */
#include "Designs/SimpleDesign2.h"

#include "Designs/DesignLayouts.h"

SimpleDesign2* SimpleDesign2::create() {
    auto* design = new SimpleDesign2();
    if (design->init()) {
        design->autorelease();
        return design;
    }
    delete design;
    return nullptr;
}

bool SimpleDesign2::init() {
    if (!CommonDesign::init()) return false;
    return initDesign(2);
}

void SimpleDesign2::update(float dt) {
    CommonDesign::update(dt);
    addNextRecord();
}

void SimpleDesign2::populateDesignObjects() { DesignLayouts::layDesign(*this, 2); }
