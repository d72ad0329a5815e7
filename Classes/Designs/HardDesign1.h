// Design 9 of the catalogue: twenty enemy planes in pairs, three barrels on ropes, opened and
// closed by ceiling edges. Its records come from its layout table.
#pragma once

#include "Designs/CommonDesign.h"

class HardDesign1 : public CommonDesign {
public:
    static HardDesign1* create();
    bool init() override;
    void update(float dt) override;
    void populateDesignObjects() override;

protected:
    HardDesign1() = default;
};
