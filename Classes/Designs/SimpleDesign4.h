// Design 4 of the catalogue: four top platforms, a bridge and the first storm clouds of the
// other two shapes. Its records come from its layout table.
#pragma once

#include "Designs/CommonDesign.h"

class SimpleDesign4 : public CommonDesign {
public:
    static SimpleDesign4* create();
    bool init() override;
    void update(float dt) override;
    void populateDesignObjects() override;

protected:
    SimpleDesign4() = default;
};
