// A traffic light: cycles green, yellow, red, yellow on fixed timings and writes the global
// red-light flag that the traffic vehicles obey.
#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ref.h"

class trafic_light : public engine::Component {
public:
    // Seconds into the cycle; a scene starts with 1 s already counted.
    float lighting_time = 1;
    engine::Ref<engine::Object> green_light;
    engine::Ref<engine::Object> yellow_light;
    engine::Ref<engine::Object> red_light;

    template <class V>
    void describe(V& v) {
        v.field("lighting_time", lighting_time);
        v.field("green_light", green_light);
        v.required("green_light");
        v.field("yellow_light", yellow_light);
        v.required("yellow_light");
        v.field("red_light", red_light);
        v.required("red_light");
    }

    void on_start() override;
    void on_frame() override;

private:
    void show(const engine::Ref<engine::Object>& lamp);
};
