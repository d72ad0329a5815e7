// The catalogue of designs: makes the design of a given id. Ids 1 to 12 are
// the twelve ordinary designs (SimpleDesign1..4, MediumDesign1..4,
// HardDesign1..4); id 13 is the booster (sky) stretch, which comes out empty
// when it is entered through a head start (`FtmUtil::skyTransitionTime` below
// 0.3 when it is made).
#pragma once

class CommonDesign;

namespace DesignCatalogue {

// Number of ordinary designs.
constexpr int DesignCount = 12;
// Id of the booster design.
constexpr int BoosterDesignId = 13;

// Whether `designType` names one of the twelve ordinary designs.
constexpr bool isOrdinaryDesign(int designType) { return designType >= 1 && designType <= DesignCount; }

}  // namespace DesignCatalogue

// An autoreleased design of `designType` (1 to 13), or null with one log line
// for any other id or when the design cannot be built (its textures missing).
CommonDesign* createDesignById(int designType);
// An autoreleased booster design: the coin stretch, or the empty head-start
// stretch while `FtmUtil::skyTransitionTime` is below 0.3.
CommonDesign* createBoosterDesign();
