// Design 5 of the catalogue: eight enemy planes, three floating platforms and four ceiling pieces. Its
// records come from its layout table.
#pragma once

#include "Designs/CommonDesign.h"

class MediumDesign1 : public CommonDesign {
public:
    static MediumDesign1* create();
    bool init() override;
    void update(float dt) override;
    void populateDesignObjects() override;

protected:
    MediumDesign1() = default;
};
