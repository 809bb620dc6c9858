// The order the UI canvas is drawn in, which is also the order a finger looks for its target
// (the element found last is the one on top). Depends on the World's roots.
#pragma once

#include "engine/object.h"
#include "engine/world.h"

namespace engine::ui {

// Calls `f` for each root: first the scene's own roots in order, then the roots kept across
// scenes (ad panels, banners, debug panels) in order. Kept roots are made while a scene runs
// and outlive it, so a scene loaded after one would otherwise cover a shown ad. Within a tree
// the order is depth first: parents before children, siblings in order.
template <class F>
void for_each_root_in_draw_order(const World& world, F&& f) {
    for (const auto& root : world.roots())
        if (!root->kept_across_scenes()) f(*root);
    for (const auto& root : world.roots())
        if (root->kept_across_scenes()) f(*root);
}

}  // namespace engine::ui
