// Design 7 of the catalogue: eight enemy planes, a bridge and two hanging trees. Its records come from its
// layout table.
#pragma once

#include "Designs/CommonDesign.h"

class MediumDesign3 : public CommonDesign {
public:
    static MediumDesign3* create();
    bool init() override;
    void update(float dt) override;
    void populateDesignObjects() override;

protected:
    MediumDesign3() = default;
};
