// The twelve designs of the catalogue are one design: each lays the records of
// its layout table (DesignLayouts), scrolls them by the common machinery and
// makes one more record live per frame until all are. They differ only in
// their type and table, and the first also teaches the swipes (SimpleDesign1).
#pragma once

#include "Designs/CommonDesign.h"

class CatalogueDesign : public CommonDesign {
public:
    // The common update, then the next record made live.
    void update(float dt) override;
    // The records of the layout table of `designType`.
    void populateDesignObjects() override;

protected:
    CatalogueDesign() = default;
};

// The catalogue design of type `Type`, under the name the game gives it below.
template <int Type>
class NumberedDesign final : public CatalogueDesign {
public:
    static NumberedDesign* create() { return createInitialised(new NumberedDesign()); }
    bool init() override { return CommonDesign::init() && initDesign(Type); }

private:
    NumberedDesign() = default;
};

// Trees, low top platforms, a four-piece bridge over the low lane and a rock in the middle lane.
using SimpleDesign2 = NumberedDesign<2>;
// Six floating platforms, slopes and two storm clouds.
using SimpleDesign3 = NumberedDesign<3>;
// Four top platforms, a bridge and the first storm clouds of the other two shapes.
using SimpleDesign4 = NumberedDesign<4>;
// Eight enemy planes, three floating platforms and four ceiling pieces.
using MediumDesign1 = NumberedDesign<5>;
// Eight enemy planes, two wooden tower tops, a bridge and a hanging tree.
using MediumDesign2 = NumberedDesign<6>;
// Eight enemy planes, a bridge and two hanging trees.
using MediumDesign3 = NumberedDesign<7>;
// Eight enemy planes and a broken bridge.
using MediumDesign4 = NumberedDesign<8>;
// Twenty enemy planes in pairs and three barrels on ropes, opened and closed by ceiling edges.
using HardDesign1 = NumberedDesign<9>;
// Fourteen enemy planes, five barrels on ropes and eight storm clouds, between ceiling edges.
using HardDesign2 = NumberedDesign<10>;
// Fifteen floating platforms, nine barrels (three on ropes) and nine storm clouds, between ceiling edges.
using HardDesign3 = NumberedDesign<11>;
// Twelve floating platforms, fifteen barrels and two broken bridges with loose ropes, between ceiling edges.
using HardDesign4 = NumberedDesign<12>;
