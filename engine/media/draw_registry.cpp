#include "engine/media/draw_registry.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/media/light_source.h"
#include "engine/media/renderer.h"
#include "engine/process_state.h"
#include "engine/world.h"

namespace engine {

namespace {
struct Drawables {
    std::vector<Renderer*> renderers;
    std::vector<const LightSource*> lights;
};

// Keyed by address, like the sky: entries leave with their components, so a world's lists are
// empty by the time it is gone.
std::unordered_map<const World*, Drawables>& all() {
    static std::unordered_map<const World*, Drawables> lists;
    return lists;
}

const ProcessReset reset_drawables{[] { all().clear(); }};

Drawables* find(const World& w) {
    auto it = all().find(&w);
    return it == all().end() ? nullptr : &it->second;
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

void RendererList::add(Renderer& r, const World& w) {
    if (r.listed_in_) remove(r);
    auto& list = all()[&w].renderers;
    r.listed_in_ = &w;
    r.list_index_ = list.size();
    list.push_back(&r);
}

void RendererList::remove(Renderer& r) {
    if (!r.listed_in_) return;
    Drawables* d = find(*r.listed_in_);
    r.listed_in_ = nullptr;
    // A process reset may have cleared the lists, and a new world may since have listed others.
    if (!d || r.list_index_ >= d->renderers.size() || d->renderers[r.list_index_] != &r) return;
    Renderer* last = d->renderers.back();
    d->renderers[r.list_index_] = last;
    last->list_index_ = r.list_index_;
    d->renderers.pop_back();
}

namespace media_detail {
void forget_drawables(const World& w) {
    all().erase(&w);
}

void add_light_source(const LightSource& source, const World& w) {
    all()[&w].lights.push_back(&source);
}

void remove_light_source(const LightSource& source, const World& w) {
    if (Drawables* d = find(w)) std::erase(d->lights, &source);
}
}  // namespace media_detail

Renderer::~Renderer() {
    RendererList::remove(*this);
}

void Renderer::on_enable() {
    RendererList::add(*this, world());
}

void Renderer::on_disable() {
    RendererList::remove(*this);
}

LightSource::~LightSource() {
    detach();
}

void LightSource::attach(const World& w) {
    detach();
    media_detail::add_light_source(*this, w);
    world_ = &w;
}

void LightSource::detach() {
    if (!world_) return;
    media_detail::remove_light_source(*this, *world_);
    world_ = nullptr;
}

}  // namespace engine
