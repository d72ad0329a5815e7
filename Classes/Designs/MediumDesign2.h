// Design 6 of the catalogue: eight enemy planes, two wooden tower tops, a bridge and a hanging tree. Its
// records come from its layout table.
#pragma once

#include "Designs/CommonDesign.h"

class MediumDesign2 : public CommonDesign {
public:
    static MediumDesign2* create();
    bool init() override;
    void update(float dt) override;
    void populateDesignObjects() override;

protected:
    MediumDesign2() = default;
};
