// Design 10 of the catalogue: fourteen enemy planes, five barrels on ropes and eight storm clouds,
// between ceiling edges. Its records come from its layout table.
#pragma once

#include "Designs/CommonDesign.h"

class HardDesign2 : public CommonDesign {
public:
    static HardDesign2* create();
    bool init() override;
    void update(float dt) override;
    void populateDesignObjects() override;

protected:
    HardDesign2() = default;
};
