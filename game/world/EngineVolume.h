// Scales the vehicle's engine sound by the stored "Sound" volume every frame, so the effects
// volume of the settings panel reaches the engine as it reaches the other effects. Sits on the
// vehicle beside its CarController.
#pragma once

#include "engine/component.h"
#include "engine/ref.h"
#include "platform/drive/car_controller.h"

class EngineVolume : public engine::Component {
public:
    template <class V>
    void describe(V&) {}

    void on_start() override;
    void on_frame() override { apply(); }

private:
    void apply();
    engine::Ref<drive::CarController> car_;
};
