// Design 2 of the catalogue: trees, low top platforms, a four-piece bridge over the low lane and a rock in
// the middle lane. Its records come from its layout table.
#pragma once

#include "Designs/CommonDesign.h"

class SimpleDesign2 : public CommonDesign {
public:
    static SimpleDesign2* create();
    bool init() override;
    void update(float dt) override;
    void populateDesignObjects() override;

protected:
    SimpleDesign2() = default;
};
