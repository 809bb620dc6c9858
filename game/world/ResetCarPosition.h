// The vehicle reset: puts the vehicle back at the last respawn point, keeping its speed.
#pragma once

#include "engine/component.h"
#include "engine/process_state.h"
#include "engine/ref.h"

// Keeps one current respawn point, which SetCurrentSpawnPoint replaces and ResetTruckPosition
// reads. Other code reaches the component through the class-wide instance.
class ResetCarPosition : public engine::Component {
public:
    static inline engine::Ref<ResetCarPosition> instance;
    // Must be set, by the scene or by SetCurrentSpawnPoint, before a reset that finds a vehicle.
    engine::Ref<engine::Object> currentSpawnPoint;

    template <class V>
    void describe(V& v) {
        v.field("currentSpawnPoint", currentSpawnPoint);
        v.method("ResetTruckPosition", &ResetCarPosition::ResetTruckPosition);
        v.method("SetCurrentSpawnPoint", &ResetCarPosition::SetCurrentSpawnPoint);
    }

    void on_create() override;
    void on_start() override;
    void ResetTruckPosition();
    void SetCurrentSpawnPoint(engine::Object& point);

private:
    // Clears the class-wide reference on a process reset, so it does not carry over.
    static inline const engine::ProcessReset reset_{[] { instance = nullptr; }};
};
