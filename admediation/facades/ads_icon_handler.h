// A marker on icon ad objects; it has no behaviour.
#pragma once

#include "engine/component.h"

class ads_icon_handler : public engine::Component {
public:
    template <class V>
    void describe(V&) {}
};
