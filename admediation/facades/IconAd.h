// Shows the configured icon ad of its sequence index while its object is enabled. Depends on
// the mediation core.
#pragma once

#include "engine/component.h"

class IconAd : public engine::Component {
public:
    int SequenceIndex = 0;

    template <class V>
    void describe(V& v) {
        v.field("SequenceIndex", SequenceIndex);
    }

    void on_enable() override;
    void on_disable() override;
};
