/*
 * Registers the module's component types by name and hooks the audio mixer's clean-up into the
 * frame start of worlds.
 */
#include "engine/media/media_components.h"

#include "engine/media/animator.h"
#include "engine/media/audio_mixer.h"
#include "engine/media/audio_source.h"
#include "engine/media/camera.h"
#include "engine/media/flash.h"
#include "engine/media/particle_system.h"
#include "engine/media/renderer.h"
#include "engine/media/sky_settings.h"
#include "engine/media/snowfall.h"
#include "engine/media/street_lamp.h"
#include "engine/reflect.h"
#include "engine/world.h"

namespace engine::media {

namespace {
void attach(World& world) {
    // Voices store ends_at in real time, so prune must be given real time too; scaled time would
    // drop them at the wrong moment while the game is slowed or paused.
    world.frame_started().connect([&world] { mixer().prune(world.time().real_time()); });
}
}  // namespace

void register_components() {
    // The initialiser of a function static runs once, so repeated calls register nothing twice.
    static const bool once = [] {
        register_component<Animator>("Animator");
        register_component<AudioSource>("AudioSource");
        register_component<ParticleSystem>("ParticleSystem");
        register_component<Flash>("Flash");
        register_component<Renderer>("Renderer");
        register_component<SkySettings>("SkySettings");
        register_component<Snowfall>("Snowfall");
        register_component<Camera>("Camera");
        register_component<StreetLamp>("StreetLamp");
        World::add_extension(attach);
        return true;
    }();
    (void)once;
}

}  // namespace engine::media
