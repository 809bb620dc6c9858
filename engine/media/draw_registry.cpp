/*
 * Keeps, for each world, flat lists of the renderers, cameras and light sources to draw. Enabling
 * a renderer or camera adds it, and disabling or destroying it takes it out; light sources go in
 * and out through attach and detach. Each listed item points back to its world, and the lists
 * clear those pointers when they go, so either side may be destroyed first.
 */
#include "engine/media/draw_registry.h"

#include <algorithm>
#include <type_traits>
#include <vector>

#include "engine/media/camera.h"
#include "engine/media/light_source.h"
#include "engine/media/renderer.h"
#include "engine/world.h"

namespace engine {

struct DrawRegistry::Lists {
    std::vector<Renderer*> renderers;
    std::vector<Camera*> cameras;
    std::vector<const LightSource*> lights;

    Lists() = default;
    // A copy would, when destroyed, clear the back pointers of items still listed in the original.
    Lists(const Lists&) = delete;
    Lists& operator=(const Lists&) = delete;
    ~Lists() { release(*this); }
};

namespace {
using Lists = DrawRegistry::Lists;

template <class T>
std::vector<T*>& list_of(Lists& d) {
    if constexpr (std::is_same_v<T, Renderer>)
        return d.renderers;
    else
        return d.cameras;
}

}  // namespace

std::span<Renderer* const> listed_renderers(const World& w) {
    // A null slot, as in a world where nothing has been listed, reads as an empty list.
    const Lists* d = w.find_slot<Lists>();
    return d ? std::span<Renderer* const>(d->renderers) : std::span<Renderer* const>();
}

std::span<const LightSource* const> listed_light_sources(const World& w) {
    const Lists* d = w.find_slot<Lists>();
    return d ? std::span<const LightSource* const>(d->lights)
             : std::span<const LightSource* const>();
}

std::span<Camera* const> listed_cameras(const World& w) {
    const Lists* d = w.find_slot<Lists>();
    return d ? std::span<Camera* const>(d->cameras) : std::span<Camera* const>();
}

template <class T>
void DrawRegistry::remove_listed(T& item) {
    if (!item.listed_in_) return;
    Lists* d = item.listed_in_->template find_slot<Lists>();
    item.listed_in_ = nullptr;
    if (!d) return;
    auto& list = list_of<T>(*d);
    T* last = list.back();
    // The last item fills the gap, so removal takes constant time but changes the order: taking A
    // out of [A, B, C] leaves [C, B], with C's index now 0. When the item is itself the last, both
    // writes change nothing.
    list[item.list_index_] = last;
    last->list_index_ = item.list_index_;
    list.pop_back();
}

template <class T>
void DrawRegistry::add_listed(T& item, World& w) {
    if (item.listed_in_) remove_listed(item);
    auto& list = list_of<T>(w.slot<Lists>());
    item.listed_in_ = &w;
    item.list_index_ = list.size();
    list.push_back(&item);
}
void DrawRegistry::add(Renderer& r, World& w) {
    add_listed(r, w);
}
void DrawRegistry::remove(Renderer& r) {
    remove_listed(r);
}
void DrawRegistry::add(Camera& c, World& w) {
    add_listed(c, w);
}
void DrawRegistry::remove(Camera& c) {
    remove_listed(c);
}

void DrawRegistry::release(Lists& lists) {
    for (Renderer* r : lists.renderers) r->listed_in_ = nullptr;
    for (Camera* c : lists.cameras) c->listed_in_ = nullptr;
    // Listed as const for the renderer's reading; the sources themselves are not.
    for (const LightSource* l : lists.lights) const_cast<LightSource*>(l)->world_ = nullptr;
}

// Covers a renderer freed without on_disable; after one, listed_in_ is null and this does nothing.
Renderer::~Renderer() {
    DrawRegistry::remove(*this);
}

void Renderer::on_enable() {
    DrawRegistry::add(*this, world());
}

void Renderer::on_disable() {
    DrawRegistry::remove(*this);
}

Camera::~Camera() {
    DrawRegistry::remove(*this);
}

void Camera::on_enable() {
    DrawRegistry::add(*this, world());
}

void Camera::on_disable() {
    DrawRegistry::remove(*this);
}

LightSource::~LightSource() {
    detach();
}

void LightSource::attach(World& w) {
    // Leaves the old list first, so a source is never listed twice.
    detach();
    w.slot<Lists>().lights.push_back(this);
    world_ = &w;
}

void LightSource::detach() {
    if (!world_) return;
    if (Lists* d = world_->find_slot<Lists>()) std::erase(d->lights, this);
    world_ = nullptr;
}

}  // namespace engine
