// A plain quit action for buttons.
#pragma once

#include "engine/component.h"

class ApplicationManager : public engine::Component {
public:
    template <class V>
    void describe(V& v) {
        v.method("Quit", &ApplicationManager::Quit);
    }

    void Quit();
};
