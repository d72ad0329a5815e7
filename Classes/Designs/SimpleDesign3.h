// Design 3 of the catalogue: six floating platforms, slopes and two storm clouds. Its records come from its
// layout table.
#pragma once

#include "Designs/CommonDesign.h"

class SimpleDesign3 : public CommonDesign {
public:
    static SimpleDesign3* create();
    bool init() override;
    void update(float dt) override;
    void populateDesignObjects() override;

protected:
    SimpleDesign3() = default;
};
