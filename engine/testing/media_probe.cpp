/*
 * Lets tests read counters, flags and parameters from an object's audio, particle and animator
 * components. The path overloads find the object through the harness and pass it to the object
 * overload or the component getter, and the getters share one checked lookup. A missing object or
 * component therefore ends in an exception, not in a 0 or false that could pass for a real
 * reading.
 */
#include "engine/testing/media_probe.h"

#include <stdexcept>

namespace engine::testing {

namespace {
// `type` only feeds the message, so it has to be kept in step with T by hand. The reference
// returned is mutable although the object is const, so a caller can change the component through
// it.
template <class T>
T& require(const Object& object, const char* type) {
    if (T* c = object.get_component<T>()) return *c;
    throw std::out_of_range("\"" + object.path() + "\" has no " + type);
}
}  // namespace

AudioSource& audio_source(const Object& object) {
    return require<AudioSource>(object, "AudioSource");
}

Animator& animator(const Object& object) {
    return require<Animator>(object, "Animator");
}

ParticleSystem& particle_system(const Object& object) {
    return require<ParticleSystem>(object, "ParticleSystem");
}

int audio_plays(const Object& object) {
    return audio_source(object).play_count();
}

int audio_plays(const Harness& h, std::string_view path) {
    return audio_plays(h.object(path));
}

// One-shots have a counter apart from play_count, so a test of one-shot sounds must read this and
// not audio_plays.
int one_shot_plays(const Object& object) {
    return audio_source(object).one_shot_count();
}

int one_shot_plays(const Harness& h, std::string_view path) {
    return one_shot_plays(h.object(path));
}

// Returned by value, so a test can keep the name and compare it after later frames.
std::string last_one_shot(const Object& object) {
    return audio_source(object).last_one_shot_clip();
}

std::string last_one_shot(const Harness& h, std::string_view path) {
    return last_one_shot(h.object(path));
}

// Tells the state at the moment of the call, whereas audio_plays gives a count.
bool audio_playing(const Object& object) {
    return audio_source(object).is_playing();
}

bool audio_playing(const Harness& h, std::string_view path) {
    return audio_playing(h.object(path));
}

int particle_plays(const Harness& h, std::string_view path) {
    return particle_system(h.object(path)).play_count();
}

bool particles_playing(const Harness& h, std::string_view path) {
    return particle_system(h.object(path)).is_playing();
}

bool animator_bool(const Harness& h, std::string_view path, std::string_view parameter) {
    return animator(h.object(path)).get_bool(parameter);
}

int animator_int(const Harness& h, std::string_view path, std::string_view parameter) {
    return animator(h.object(path)).get_integer(parameter);
}

float animator_float(const Harness& h, std::string_view path, std::string_view parameter) {
    return animator(h.object(path)).get_float(parameter);
}

std::string animator_state(const Object& object) {
    return animator(object).current_state();
}

std::string animator_state(const Harness& h, std::string_view path) {
    return animator_state(h.object(path));
}

}  // namespace engine::testing
