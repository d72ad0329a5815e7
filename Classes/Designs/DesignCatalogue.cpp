/*
 * Turns a design id into a new design by indexing a table of maker functions, which the booster
 * shortcut also goes through.
 */
#include "Designs/DesignCatalogue.h"

#include <iterator>

#include "Designs/BoosterDesign.h"
#include "Designs/CatalogueDesign.h"
#include "Designs/SimpleDesign1.h"
#include "engine/log.h"

namespace {

// Gives every design class's create() the one signature the table can hold.
template <class D>
CommonDesign* make() {
    return D::create();
}

// By design type, from 1.
constexpr CommonDesign* (*Makers[])() = {
    make<SimpleDesign1>, make<SimpleDesign2>, make<SimpleDesign3>, make<SimpleDesign4>, make<MediumDesign1>,
    make<MediumDesign2>, make<MediumDesign3>, make<MediumDesign4>, make<HardDesign1>,   make<HardDesign2>,
    make<HardDesign3>,   make<HardDesign4>,   make<BoosterDesign>};
// Keeps the range check below in step with the table's length.
static_assert(std::size(Makers) == DesignCatalogue::BoosterDesignId, "one maker per design type");

}  // namespace

CommonDesign* createDesignById(int designType) {
    if (designType < 1 || designType > DesignCatalogue::BoosterDesignId) {
        engine::logLevel(engine::LogLevel::Error, "DESIGN: no design has the id %d", designType);
        return nullptr;
    }
    // Ids start at 1, so 13 reads Makers[12], the booster.
    return Makers[designType - 1]();
}

CommonDesign* createBoosterDesign() { return createDesignById(DesignCatalogue::BoosterDesignId); }
