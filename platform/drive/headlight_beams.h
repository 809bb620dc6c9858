// A car's headlights as the renderer's spot lights: two low beams and two high beams at the
// front corners of the car, cast while their beam is on and the car's object is active. Depends
// on the engine core and the media module's light sources.
#pragma once

#include "engine/media/light_source.h"
#include "platform/drive/headlights.h"

namespace engine {
class Component;
}

namespace drive {

class HeadlightBeams : public engine::LightSource {
public:
    // `car` is the car's component: its object is looked up when the lights are asked for.
    HeadlightBeams(const engine::Component& car, const Headlights& state)
        : car_(car), state_(state) {}
    void add_spot_lights(std::vector<engine::SpotLight>& out) const override;

private:
    const engine::Component& car_;
    const Headlights& state_;
};

}  // namespace drive
