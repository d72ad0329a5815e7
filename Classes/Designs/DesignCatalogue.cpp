#include "Designs/DesignCatalogue.h"

#include "Designs/BoosterDesign.h"
#include "Designs/HardDesign1.h"
#include "Designs/HardDesign2.h"
#include "Designs/HardDesign3.h"
#include "Designs/HardDesign4.h"
#include "Designs/MediumDesign1.h"
#include "Designs/MediumDesign2.h"
#include "Designs/MediumDesign3.h"
#include "Designs/MediumDesign4.h"
#include "Designs/SimpleDesign1.h"
#include "Designs/SimpleDesign2.h"
#include "Designs/SimpleDesign3.h"
#include "Designs/SimpleDesign4.h"
#include "engine/log.h"

CommonDesign* createDesignById(int designType) {
    switch (designType) {
        case 1:
            return SimpleDesign1::create();
        case 2:
            return SimpleDesign2::create();
        case 3:
            return SimpleDesign3::create();
        case 4:
            return SimpleDesign4::create();
        case 5:
            return MediumDesign1::create();
        case 6:
            return MediumDesign2::create();
        case 7:
            return MediumDesign3::create();
        case 8:
            return MediumDesign4::create();
        case 9:
            return HardDesign1::create();
        case 10:
            return HardDesign2::create();
        case 11:
            return HardDesign3::create();
        case 12:
            return HardDesign4::create();
        case DesignCatalogue::BoosterDesignId:
            return BoosterDesign::create();
        default:
            engine::log("DESIGN: no design has the id %d", designType);
            return nullptr;
    }
}

CommonDesign* createBoosterDesign() { return createDesignById(DesignCatalogue::BoosterDesignId); }
