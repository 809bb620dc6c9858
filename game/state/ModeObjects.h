// Switches a scene's parts by the stored "mode", for a scene that hosts more than one mode
// (scene 3 holds both the night parking mode and the racing mode): in its mode the objects of
// `in_mode` are shown and those of `out_of_mode` hidden; in any other mode `in_mode` is hidden
// and the rest left as the scene has it. Put first in its scene, it acts when it is created,
// before the parts it hides are, so the other mode's level start and HUDs never run. Depends on
// the stored keys.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/ref.h"

class ModeObjects : public engine::Component {
public:
    int mode = 0;
    std::vector<engine::Ref<engine::Object>> in_mode;
    std::vector<engine::Ref<engine::Object>> out_of_mode;

    template <class V>
    void describe(V& v) {
        v.field("mode", mode);
        v.field("in_mode", in_mode);
        v.field("out_of_mode", out_of_mode);
    }

    void on_create() override;
};
