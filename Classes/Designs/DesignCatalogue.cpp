#include "Designs/DesignCatalogue.h"

#include "Designs/SimpleDesign1.h"
#include "engine/log.h"

CommonDesign* createDesignById(int designType) {
    if (designType < 1 || designType > DesignCatalogue::BoosterDesignId) {
        engine::log("DESIGN: no design has the id %d", designType);
        return nullptr;
    }
    // The designs not laid yet fly the first simple design meanwhile.
    return SimpleDesign1::create();
}

CommonDesign* createBoosterDesign() { return createDesignById(DesignCatalogue::BoosterDesignId); }
