// Test reads of the media components by object path: how often an audio source played, what
// one-shots it played, and an animator's parameters and state. Depends on the harness and the
// media module.
#pragma once

#include <string>
#include <string_view>

#include "engine/media/animator.h"
#include "engine/media/audio_source.h"
#include "engine/media/particle_system.h"
#include "engine/testing/harness.h"

namespace engine::testing {

// The component on the object; throws std::out_of_range naming the object when it has none.
AudioSource& audio_source(const Object& object);
Animator& animator(const Object& object);
ParticleSystem& particle_system(const Object& object);

// Plays of the source's own clip.
int audio_plays(const Harness& h, std::string_view path);
int audio_plays(const Object& object);
int one_shot_plays(const Harness& h, std::string_view path);
int one_shot_plays(const Object& object);
// The clip name of the last one-shot; empty before the first.
std::string last_one_shot(const Harness& h, std::string_view path);
std::string last_one_shot(const Object& object);
bool audio_playing(const Harness& h, std::string_view path);
bool audio_playing(const Object& object);

int particle_plays(const Harness& h, std::string_view path);
bool particles_playing(const Harness& h, std::string_view path);

bool animator_bool(const Harness& h, std::string_view path, std::string_view parameter);
int animator_int(const Harness& h, std::string_view path, std::string_view parameter);
float animator_float(const Harness& h, std::string_view path, std::string_view parameter);
std::string animator_state(const Harness& h, std::string_view path);
std::string animator_state(const Object& object);

}  // namespace engine::testing
