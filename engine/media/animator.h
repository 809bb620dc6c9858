// An object's animation state: named bool/int/float parameters that game code and content set
// by name, and the state it is in (with its clock in game time). Authored defaults come back on
// rebind. Depends on the component core and the field readers.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/component.h"
#include "engine/content_error.h"
#include "engine/enum_names.h"
#include "engine/method_arg.h"

namespace engine {

enum class ParameterKind { Bool, Int, Float };
QD_ENUM_NAMES(ParameterKind, "bool", "int", "float")

// How a state shows its object's UI subtree when drawn (see Animator::look): Fade changes its
// opacity, Slide raises it into place from below as it fades, Scale grows it round its Rect's
// centre as it fades.
enum class StateEffect { None, Fade, Slide, Scale };
QD_ENUM_NAMES(StateEffect, "None", "Fade", "Slide", "Scale")

// In: the state brings its object into view over its length and then holds it shown. Out: it
// takes the object out of view (a closing) and then holds it hidden.
enum class StateDirection { In, Out };
QD_ENUM_NAMES(StateDirection, "In", "Out")

// What the current state does to the drawing of its object and its children.
struct AnimatorLook {
    float alpha = 1;
    // Round the centre of the object's Rect.
    float scale = 1;
    // Canvas units, upwards (negative: below its place).
    float rise = 0;
    friend bool operator==(const AnimatorLook&, const AnimatorLook&) = default;
};

struct AnimatorParameter {
    std::string name;
    ParameterKind kind = ParameterKind::Bool;
    // Matching the kind: true/false, a whole number, or a number; null for false/0.
    MethodArg value;

    template <class V>
    void describe(V& v) {
        v.field("name", name);
        v.field("kind", kind);
        v.field("value", value);
        v.check("value", [this] { return problem(); });
    }

private:
    ContentProblem problem() const;
};

struct AnimatorState {
    std::string name;
    StateEffect effect = StateEffect::None;
    StateDirection direction = StateDirection::In;
    // Seconds one run of the state lasts; 0 for a state that holds.
    float length = 0.0f;

    template <class V>
    void describe(V& v) {
        v.field("name", name);
        v.field("effect", effect);
        v.field("direction", direction);
        v.field("length", length);
    }
};

// A bool parameter that has the name of a state plays that state from its start each time it is
// set to true ("back" plays the closing state "back"). An object shown again (it or an ancestor
// was deactivated) starts over in the default state, so a panel opens each time it shows; the
// parameters keep their values.
class Animator : public Component {
public:
    // How far a Slide starts below its place, and the size a Scale starts at.
    static constexpr float kSlideDistance = 60;
    static constexpr float kScaleFrom = 0.8f;

    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    // Empty: the first state, if any.
    std::string default_state;

    template <class V>
    void describe(V& v) {
        v.field("parameters", parameters);
        v.field("states", states);
        v.field("default_state", default_state);
        v.method("Play", &Animator::play_named);
        v.method("Rebind", &Animator::rebind);
        v.check("", [this] { return problem(); });
    }

    // Unknown names read false/0; a parameter of another kind reads converted.
    bool get_bool(std::string_view name) const;
    int get_integer(std::string_view name) const;
    float get_float(std::string_view name) const;
    // Setting an unknown name makes the parameter; one of another kind is left as it is, with
    // a warning.
    void set_bool(std::string_view name, bool value);
    void set_integer(std::string_view name, int value);
    void set_float(std::string_view name, float value);
    bool has_parameter(std::string_view name) const;

    // Enters the state at `normalized_time` of its length and restarts its clock there. The
    // animator has one layer, so `layer` -1 and 0 mean the same. An unknown state is a warning.
    void play(std::string_view state, int layer = -1, float normalized_time = 0.0f);
    // The current state's name; empty when there are no states.
    const std::string& current_state() const;
    const AnimatorState* current_state_info() const;
    // Game seconds spent in the current state (frozen while the animator is disabled).
    double state_time() const { return state_time_; }
    // state_time ÷ length, 0 for a state without length.
    double normalized_time() const;
    // Back to the authored parameter values and the default state, clock at 0.
    void rebind();
    // The current state's effect at its clock: eased in over the state's length (a state without
    // length is at its end at once); no state or the effect None looks as authored.
    AnimatorLook look() const;

    void on_create() override;
    void on_enable() override;
    void on_disable() override;
    void on_frame() override;

private:
    struct Value {
        std::string name;
        ParameterKind kind;
        double number;  // bools as 0/1; exact for every int and float
    };

    ContentProblem problem() const;
    void play_named(std::string state) { play(state); }
    void bind() const;
    int default_index() const;
    const Value* find(std::string_view name) const;
    void set(std::string_view name, ParameterKind kind, double value);
    const AnimatorState* find_state(std::string_view name) const;

    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };

    // Runtime values; bound from the authored ones on first use.
    mutable std::vector<Value> values_;
    mutable std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> value_index_;
    mutable int state_ = -1;
    mutable bool bound_ = false;
    double state_time_ = 0;
    // Its object was deactivated: the next enable starts the default state over.
    bool hidden_ = false;
};

}  // namespace engine
