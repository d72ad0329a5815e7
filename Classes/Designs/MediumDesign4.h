// Design 8 of the catalogue: eight enemy planes and a broken bridge. Its records come from its layout table.
#pragma once

#include "Designs/CommonDesign.h"

class MediumDesign4 : public CommonDesign {
public:
    static MediumDesign4* create();
    bool init() override;
    void update(float dt) override;
    void populateDesignObjects() override;

protected:
    MediumDesign4() = default;
};
