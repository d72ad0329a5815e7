// Design 12 of the catalogue: twelve floating platforms, fifteen barrels and two broken bridges with
// loose ropes, between ceiling edges. Its records come from its layout table.
#pragma once

#include "Designs/CommonDesign.h"

class HardDesign4 : public CommonDesign {
public:
    static HardDesign4* create();
    bool init() override;
    void update(float dt) override;
    void populateDesignObjects() override;

protected:
    HardDesign4() = default;
};
