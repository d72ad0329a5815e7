// Design 11 of the catalogue: fifteen floating platforms, nine barrels (three on ropes) and nine
// storm clouds, between ceiling edges. Its records come from its layout table.
#pragma once

#include "Designs/CommonDesign.h"

class HardDesign3 : public CommonDesign {
public:
    static HardDesign3* create();
    bool init() override;
    void update(float dt) override;
    void populateDesignObjects() override;

protected:
    HardDesign3() = default;
};
