/*
 * Runs design 3 on the shared design code, passing its number at set-up and again when the records
 * are laid; a failed set-up makes create return null.
 */
#include "Designs/SimpleDesign3.h"

#include "Designs/DesignLayouts.h"

SimpleDesign3* SimpleDesign3::create() {
    auto* design = new SimpleDesign3();
    if (design->init()) {
        design->autorelease();
        return design;
    }
    delete design;
    return nullptr;
}

bool SimpleDesign3::init() {
    if (!CommonDesign::init()) return false;
    return initDesign(3);
}

void SimpleDesign3::update(float dt) {
    CommonDesign::update(dt);
    addNextRecord();
}

void SimpleDesign3::populateDesignObjects() { DesignLayouts::layDesign(*this, 3); }
