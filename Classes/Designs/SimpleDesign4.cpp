/*
 * Runs design 4 on the shared design code: create hands out an autoreleased object or null, and
 * each update lets the base go first, then adds a record.
 */
#include "Designs/SimpleDesign4.h"

#include "Designs/DesignLayouts.h"

SimpleDesign4* SimpleDesign4::create() {
    auto* design = new SimpleDesign4();
    if (design->init()) {
        design->autorelease();
        return design;
    }
    delete design;
    return nullptr;
}

bool SimpleDesign4::init() {
    if (!CommonDesign::init()) return false;
    return initDesign(4);
}

void SimpleDesign4::update(float dt) {
    CommonDesign::update(dt);
    addNextRecord();
}

void SimpleDesign4::populateDesignObjects() { DesignLayouts::layDesign(*this, 4); }
