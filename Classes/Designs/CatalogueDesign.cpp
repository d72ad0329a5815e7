/*
 * Lays the table that `designType` selects, so the type must be set before populating.
 */
#include "Designs/CatalogueDesign.h"

#include "Designs/DesignLayouts.h"

void CatalogueDesign::update(float dt) {
    CommonDesign::update(dt);
    addNextRecord();
}

void CatalogueDesign::populateDesignObjects() { DesignLayouts::layDesign(*this, designType); }
