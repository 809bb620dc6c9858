/*
 * Keeps, for each world, the lists of renderers, cameras and light sources that drawing reads.
 * Components enter and leave through their enable, disable and destructor code, and light sources
 * through attach and detach. Renderers and cameras remember their world and list index, so they
 * leave without a search; light sources are searched for.
 */
#include "engine/media/draw_registry.h"

#include <algorithm>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/media/camera.h"
#include "engine/media/light_source.h"
#include "engine/media/renderer.h"
#include "engine/process_state.h"
#include "engine/world.h"

namespace engine {

namespace {
struct Drawables {
    std::vector<Renderer*> renderers;
    std::vector<Camera*> cameras;
    std::vector<const LightSource*> lights;
};

// Keyed by address, like the sky: entries leave with their components, so a world's lists are
// empty by the time it is gone.
std::unordered_map<const World*, Drawables>& all() {
    static std::unordered_map<const World*, Drawables> lists;
    return lists;
}

const ProcessReset reset_drawables{[] { all().clear(); }};

// Never creates an entry, unlike the operator[] used when adding.
Drawables* find(const World& w) {
    auto it = all().find(&w);
    return it == all().end() ? nullptr : &it->second;
}

template <class T>
std::vector<T*>& list_of(Drawables& d) {
    if constexpr (std::is_same_v<T, Renderer>)
        return d.renderers;
    else
        return d.cameras;
}

}  // namespace

std::span<Renderer* const> listed_renderers(const World& w) {
    const Drawables* d = find(w);
    return d ? std::span<Renderer* const>(d->renderers) : std::span<Renderer* const>();
}

std::span<const LightSource* const> listed_light_sources(const World& w) {
    const Drawables* d = find(w);
    return d ? std::span<const LightSource* const>(d->lights)
             : std::span<const LightSource* const>();
}

std::span<Camera* const> listed_cameras(const World& w) {
    const Drawables* d = find(w);
    return d ? std::span<Camera* const>(d->cameras) : std::span<Camera* const>();
}

// Removal moves the last item into the gap, so order is not kept: taking A out of A, B, C leaves
// C, B, and C's index becomes 0. Calling it for an unlisted item does nothing.
template <class T>
void DrawRegistry::remove_listed(T& item) {
    if (!item.listed_in_) return;
    Drawables* d = find(*item.listed_in_);
    item.listed_in_ = nullptr;
    if (!d) return;
    // A process reset may have cleared the lists, and a new world may since have listed others.
    auto& list = list_of<T>(*d);
    // The stored index counts only if that slot still holds this item; otherwise another item
    // would be dropped.
    if (item.list_index_ >= list.size() || list[item.list_index_] != &item) return;
    T* last = list.back();
    list[item.list_index_] = last;
    last->list_index_ = item.list_index_;
    list.pop_back();
}

template <class T>
void DrawRegistry::add_listed(T& item, const World& w) {
    // Leaves the old list first, so an item is never listed twice and its one stored index stays
    // right.
    if (item.listed_in_) remove_listed(item);
    auto& list = list_of<T>(all()[&w]);
    item.listed_in_ = &w;
    item.list_index_ = list.size();
    list.push_back(&item);
}
void DrawRegistry::add(Renderer& r, const World& w) {
    add_listed(r, w);
}
void DrawRegistry::remove(Renderer& r) {
    remove_listed(r);
}
void DrawRegistry::add(Camera& c, const World& w) {
    add_listed(c, w);
}
void DrawRegistry::remove(Camera& c) {
    remove_listed(c);
}

namespace media_detail {
// Items that still point to this world are not touched; their later removal finds no entry or a
// slot that isn't theirs, and just clears their pointer.
void forget_drawables(const World& w) {
    all().erase(&w);
}
}  // namespace media_detail

// Covers a renderer freed while still listed; after on_disable this does nothing.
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

void LightSource::attach(const World& w) {
    // Detaching first makes a repeated attach to the same world leave a single entry.
    detach();
    all()[&w].lights.push_back(this);
    world_ = &w;
}

void LightSource::detach() {
    if (!world_) return;
    if (Drawables* d = find(*world_)) std::erase(d->lights, this);
    world_ = nullptr;
}

}  // namespace engine
