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

// How a state shows itself when drawn; the animator only keeps its clock.
enum class StateEffect { None, Fade, Slide, Scale };
QD_ENUM_NAMES(StateEffect, "None", "Fade", "Slide", "Scale")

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
    // Seconds one run of the state lasts; 0 for a state that holds.
    float length = 0.0f;

    template <class V>
    void describe(V& v) {
        v.field("name", name);
        v.field("effect", effect);
        v.field("length", length);
    }
};

class Animator : public Component {
public:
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

    void on_create() override;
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
};

}  // namespace engine
