/*
 * Turns a frame's touches into calls on buttons and text fields. A finger going down is matched to
 * the element drawn last under it, and a button that accepts it is stored in `holds_` with the
 * finger's id. The lift is looked up by that id, so it reaches the button that took the finger,
 * whatever lies under the finger by then. Moves are ignored.
 */
#include "engine/ui/pointer_router.h"

#include "engine/input/input.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/draw_order.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect.h"
#include "engine/world.h"

namespace engine::ui {

namespace {

// Asked twice per press: while searching for the target, and again after end-edit hooks have run.
bool takes_pointer(Component& c) {
    if (!c.is_active_and_enabled()) return false;
    if (auto* b = dynamic_cast<Button*>(&c)) return b->interactable;
    if (auto* f = dynamic_cast<InputField*>(&c)) return f->interactable;
    if (auto* i = dynamic_cast<Image*>(&c)) return i->blocks_taps;
    return false;
}

// The first taking component in list order wins: a tap-blocking Image listed before a Button on
// the same object gets the finger.
Component* candidate_of(const Object& o) {
    for (const auto& c : o.components())
        if (takes_pointer(*c)) return c.get();
    return nullptr;
}

// Pre-order, so whatever is found later is drawn over what was found before.
void find_target(const Object& o, glm::vec2 point, Component*& found) {
    if (!o.active_in_hierarchy()) return;
    if (Component* c = candidate_of(o))
        if (const Rect* rect = o.get_component<Rect>(); rect && rect->screen_rect().contains(point))
            found = c;
    // Children are searched even when this object has no Rect or misses the point, so a child
    // reaching outside its parent can still be hit.
    for (const auto& child : o.children()) find_target(*child, point, found);
}

template <class F>
void for_each_editing_field(const Object& o, F&& f) {
    for (const auto& c : o.components())
        if (auto* field = dynamic_cast<InputField*>(c.get()); field && field->is_editing())
            f(*field);
    for (const auto& child : o.children()) for_each_editing_field(*child, f);
}

}  // namespace

Component* pointer_target(const World& world, glm::vec2 screen_point) {
    Component* found = nullptr;
    for_each_root_in_draw_order(
        world, [&](const Object& root) { find_target(root, screen_point, found); });
    return found;
}

void PointerRouter::route() {
    // The input advances with the current world only; another world would see stale touches.
    if (World::current() != &world_) return;
    for (const Touch& t : input().touches()) {
        switch (t.phase) {
            case TouchPhase::Began:
                finger_down(t.finger_id, t.position);
                break;
            case TouchPhase::Ended:
                finger_up(t.finger_id, t.position, false);
                break;
            case TouchPhase::Canceled:
                finger_up(t.finger_id, t.position, true);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                break;
        }
    }
}

void PointerRouter::finger_down(int finger_id, glm::vec2 position) {
    Component* target = pointer_target(world_, position);
    // A tap anywhere but on the field being edited ends its editing first, so a "done" button
    // under the finger sees the finished text.
    for (const auto& root : world_.roots())
        for_each_editing_field(*root, [&](InputField& field) {
            if (&field != target) field.end_edit();
        });
    // Destruction is deferred, so `target` is still there; an end-edit may have disabled it.
    if (!target || !takes_pointer(*target)) return;
    if (auto* button = dynamic_cast<Button*>(target)) {
        // A button already held refuses a second finger; with no hold stored, that finger's lift
        // does nothing.
        if (button->pointer_down(finger_id)) holds_.push_back({finger_id, Ref<Button>(button)});
    } else if (auto* field = dynamic_cast<InputField*>(target)) {
        field->begin_edit();
    }
}

void PointerRouter::finger_up(int finger_id, glm::vec2 position, bool canceled) {
    for (std::size_t i = 0; i < holds_.size(); ++i) {
        if (holds_[i].finger_id != finger_id) continue;
        Ref<Button> button = std::move(holds_[i].button);
        // The hold goes before `pointer_up` runs listeners, so they never run with this finger
        // still recorded.
        holds_.erase(holds_.begin() + static_cast<std::ptrdiff_t>(i));
        // Empty when the button was destroyed while held; the hold is dropped and nothing is
        // called.
        if (Button* b = button.get()) {
            const Rect* rect = b->object().get_component<Rect>();
            // A canceled touch counts as not over, even inside the Rect, so the button is released
            // without a click.
            const bool over = !canceled && rect && rect->screen_rect().contains(position);
            b->pointer_up(finger_id, over);
        }
        return;
    }
}

}  // namespace engine::ui
