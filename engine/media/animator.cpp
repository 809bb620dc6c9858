/*
 * Keeps an object's named parameters and its one current state with a clock, and turns that state
 * and clock into opacity, scale and rise for drawing. Authored lists are copied into runtime
 * values by bind(), which by-name reads and state queries run first, so they work even before
 * on_create. Setting a bool to true can lead on to play(), which picks the state and places the
 * clock; on_frame then advances it and look() derives the drawing values from it on demand. States
 * do not follow one another by themselves: one holds until play(), a rebind or a fresh showing
 * changes it.
 */
#include "engine/media/animator.h"

#include <algorithm>
#include <unordered_set>

#include "engine/field_io.h"
#include "engine/log.h"
#include "engine/media/media_log_items.h"
#include "engine/world.h"

namespace engine {

namespace {
const char* kind_word(ParameterKind kind) {
    return enum_names(kind)[static_cast<std::size_t>(kind)].data();
}

// Fast at first, settling gently.
float ease_out(double p) {
    // The cube of what is left makes the start quick: p = 0.5 gives 1 - 0.125 = 0.875.
    const double q = 1 - p;
    return static_cast<float>(1 - q * q * q);
}

// As ease_out, with a small overshoot before it settles (a pop).
float ease_out_back(double p) {
    constexpr double kOvershoot = 1.70158;
    const double q = p - 1;
    // Starts at 0 and ends at 1 but passes 1 on the way: p = 0.5 gives about 1.088. Callers must
    // accept values above 1.
    return static_cast<float>(1 + (kOvershoot + 1) * q * q * q + kOvershoot * q * q);
}
}  // namespace

ContentProblem AnimatorParameter::problem() const {
    if (name.empty()) return {"/name", "expected a name"};
    const bool fits = std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // A null value suits every kind, since bind() leaves its number at 0.
            if constexpr (std::is_same_v<T, std::monostate>)
                return true;
            else if constexpr (std::is_same_v<T, bool>)
                return kind == ParameterKind::Bool;
            else if constexpr (std::is_same_v<T, int>)
                return kind == ParameterKind::Int || kind == ParameterKind::Float;
            else if constexpr (std::is_same_v<T, float>)
                return kind == ParameterKind::Float;
            else
                return false;
        },
        value);
    if (fits) return {};
    // Indexed by ParameterKind, so the order must stay Bool, Int, Float.
    static const char* expected[] = {"true or false", "a whole number", "a number"};
    Json shown;
    write_argument(value, shown);
    return {"/value", std::string("expected ") + expected[static_cast<int>(kind)] + " for a " +
                          kind_word(kind) + " parameter, found " + json_type_name(shown) + " " +
                          shown.dump()};
}

ContentProblem Animator::problem() const {
    std::unordered_set<std::string_view> seen;
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (!seen.insert(parameters[i].name).second)
            return {"/parameters/" + std::to_string(i),
                    "parameter '" + parameters[i].name + "' is listed twice"};
    // Parameters and states are checked for repeats separately: a bool parameter sharing a state's
    // name is legal, and set_bool relies on it to play that state.
    seen.clear();
    for (std::size_t i = 0; i < states.size(); ++i) {
        const std::string state_at = "/states/" + std::to_string(i);
        if (states[i].name.empty()) return {state_at + "/name", "expected a state name"};
        if (states[i].length < 0)
            return {state_at + "/length", "expected a length of 0 seconds or more"};
        if (!seen.insert(states[i].name).second)
            return {state_at, "state '" + states[i].name + "' is listed twice"};
    }
    if (!default_state.empty() && !find_state(default_state)) {
        std::string list;
        for (const auto& s : states) list += (list.empty() ? "" : ", ") + s.name;
        return {"/default_state", "expected one of the animator's states (" +
                                      (list.empty() ? std::string("it has none") : list) +
                                      "), found '" + default_state + "'"};
    }
    return {};
}

// ---------------------------------------------------------------- parameters

void Animator::bind() const {
    if (bound_) return;
    bound_ = true;
    values_.clear();
    value_index_.clear();
    for (const auto& p : parameters) {
        double number = 0;
        // At most one of these three matches; a null value matches none and stays 0.
        if (auto* b = std::get_if<bool>(&p.value)) number = *b ? 1 : 0;
        if (auto* i = std::get_if<int>(&p.value)) number = *i;
        if (auto* f = std::get_if<float>(&p.value)) number = *f;
        // A list built in code is not checked for repeats; the first of a name wins.
        if (value_index_.emplace(p.name, values_.size()).second)
            values_.push_back({p.name, p.kind, number});
    }
    state_ = default_index();
}

int Animator::default_index() const {
    if (default_state.empty()) return states.empty() ? -1 : 0;
    const AnimatorState* s = find_state(default_state);
    // The state's position in the vector. A default name that matches no state gives -1, which
    // reads as having no current state.
    return s ? static_cast<int>(s - states.data()) : -1;
}

const Animator::Value* Animator::find(std::string_view name) const {
    bind();
    auto it = value_index_.find(name);
    // The pointer goes into values_, so it is good only until set() adds a parameter or a rebind
    // refills the list.
    return it == value_index_.end() ? nullptr : &values_[it->second];
}

bool Animator::has_parameter(std::string_view name) const {
    return find(name) != nullptr;
}

bool Animator::get_bool(std::string_view name) const {
    const Value* v = find(name);
    return v && v->number != 0;
}

int Animator::get_integer(std::string_view name) const {
    const Value* v = find(name);
    // A float parameter is cut toward zero: 2.9 reads as 2.
    return v ? static_cast<int>(v->number) : 0;
}

float Animator::get_float(std::string_view name) const {
    const Value* v = find(name);
    return v ? static_cast<float>(v->number) : 0.0f;
}

void Animator::set(std::string_view name, ParameterKind kind, double value) {
    bind();
    if (auto it = value_index_.find(name); it != value_index_.end()) {
        Value& v = values_[it->second];
        if (v.kind != kind) {
            log().write(log_items::animator_parameter_kind,
                        "Animator on \"" + object().path() + "\": parameter '" + std::string(name) +
                            "' is " + kind_word(v.kind) + ", not " + kind_word(kind) +
                            "; left unchanged");
            return;
        }
        v.number = value;
        return;
    }
    // The index is taken before the push, so it is the new value's slot. A parameter made here is
    // not in the authored list and disappears on rebind.
    value_index_.emplace(std::string(name), values_.size());
    values_.push_back({std::string(name), kind, value});
}

void Animator::set_bool(std::string_view name, bool value) {
    set(name, ParameterKind::Bool, value ? 1 : 0);
    // find() cannot be null here, as set() has just found or added the name. The kind check skips
    // a parameter whose set() was refused, and the find_state check spares ordinary flags the
    // unknown-state warning. Setting true again restarts the state even if the value was already
    // true.
    if (value && find(name)->kind == ParameterKind::Bool && find_state(name)) play(name);
}

void Animator::set_integer(std::string_view name, int value) {
    set(name, ParameterKind::Int, value);
}

void Animator::set_float(std::string_view name, float value) {
    set(name, ParameterKind::Float, value);
}

// ---------------------------------------------------------------- states

const AnimatorState* Animator::find_state(std::string_view name) const {
    for (const auto& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

void Animator::play(std::string_view state, int layer, float normalized_time) {
    bind();
    if (layer > 0)
        log().write(log_items::animator_no_layer,
                    "Animator on \"" + object().path() + "\": it has one layer; layer " +
                        std::to_string(layer) + " is played as layer 0");
    const AnimatorState* s = find_state(state);
    // An unknown name leaves the current state and its clock running as they were.
    if (!s) {
        log().write(log_items::animator_no_state, "Animator on \"" + object().path() +
                                                      "\": no state '" + std::string(state) + "'");
        return;
    }
    state_ = static_cast<int>(s - states.data());
    // Starting at 0.5 of a 0.4 second state puts the clock at 0.2; a state of length 0 starts at 0
    // whatever the argument.
    state_time_ = static_cast<double>(normalized_time) * s->length;
}

const AnimatorState* Animator::current_state_info() const {
    bind();
    // The upper bound matters because states is public and may have shrunk since the index was
    // stored.
    return state_ >= 0 && state_ < static_cast<int>(states.size()) ? &states[state_] : nullptr;
}

const std::string& Animator::current_state() const {
    // Gives the returned reference something lasting to refer to when there is no state.
    static const std::string none;
    const AnimatorState* s = current_state_info();
    return s ? s->name : none;
}

double Animator::normalized_time() const {
    const AnimatorState* s = current_state_info();
    // Not clamped: 3 seconds into a 2 second state reads 1.5.
    return s && s->length > 0 ? state_time_ / s->length : 0.0;
}

void Animator::rebind() {
    // The flag must drop first, or bind() would return at once and keep the old values.
    bound_ = false;
    bind();
    state_time_ = 0;
}

AnimatorLook Animator::look() const {
    const AnimatorState* s = current_state_info();
    if (!s || s->effect == StateEffect::None) return {};
    // The clock runs on past the length, so the clamp holds the final look. Without a length p is
    // 1: In is fully shown at once, Out fully hidden.
    const double p = s->length > 0 ? std::clamp(state_time_ / s->length, 0.0, 1.0) : 1.0;
    const bool in = s->direction == StateDirection::In;
    const float shown = in ? ease_out(p) : 1 - ease_out(p);
    AnimatorLook look;
    look.alpha = shown;
    // Halfway in, shown is 0.875, so the object sits 0.125 * 60 = 7.5 units below its place.
    if (s->effect == StateEffect::Slide) look.rise = -(1 - shown) * kSlideDistance;
    // Only the way in overshoots: halfway, the scale is about 0.8 + 0.2 * 1.088 = 1.018, while
    // halfway out it is 0.8 + 0.2 * 0.125 = 0.825.
    if (s->effect == StateEffect::Scale)
        look.scale = kScaleFrom + (1 - kScaleFrom) * (in ? ease_out_back(p) : shown);
    return look;
}

void Animator::on_create() {
    bind();
}

void Animator::on_enable() {
    // If just the component was switched off and on, the state and clock carry on from where they
    // stopped.
    if (!hidden_) return;
    hidden_ = false;
    bind();
    state_ = default_index();
    state_time_ = 0;
}

void Animator::on_disable() {
    // Tells a hidden object from a component disabled on an object that is still active; only the
    // former starts over on the next enable.
    hidden_ = !object().active_in_hierarchy();
}

// Animators move the interface, which has to play while the game stands still: the pause,
// fail and success panels come up with the time scale at 0.
void Animator::on_frame() {
    state_time_ += world().time().unscaled_delta();
}

}  // namespace engine
