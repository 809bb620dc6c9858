// Test components that record their hooks, for the engine's lifecycle and frame tests.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/reflect.h"
#include "engine/template.h"
#include "engine/world.h"

namespace probe {

// Every hook of every Probe, as "label:hook", in the order they ran.
inline std::vector<std::string>& events() {
    static std::vector<std::string> all;
    return all;
}

inline std::vector<std::string> events_of(const std::string& label) {
    std::vector<std::string> out;
    for (const auto& e : events())
        if (e.rfind(label + ":", 0) == 0) out.push_back(e.substr(label.size() + 1));
    return out;
}

class Probe : public engine::Component {
public:
    std::string label = "probe";
    std::string throw_in;  // a hook name that throws
    int value = 0;
    float speed = 0;
    engine::Ref<engine::Object> other;
    engine::Ref<Probe> partner;
    std::vector<engine::Ref<engine::Object>> targets;

    template <class V>
    void describe(V& v) {
        v.field("label", label);
        v.field("throw_in", throw_in);
        v.field("value", value);
        v.field("speed", speed);
        v.field("other", other);
        v.field("partner", partner);
        v.field("targets", targets);
        v.method("Bump", &Probe::Bump);
        v.method("Add", &Probe::Add);
        v.method("Say", &Probe::Say);
        v.method("UseOther", &Probe::UseOther);
        v.method("Point", &Probe::Point);
    }

    void Bump() {
        record("Bump");
        ++value;
    }
    void Add(int n) {
        record("Add " + std::to_string(n));
        value += n;
    }
    void Say(std::string text) { record("Say " + text); }
    void UseOther() { record("UseOther " + other->name()); }
    void Point(engine::Ref<engine::Object> at) { record("Point " + (at ? at->name() : "none")); }

    void on_create() override { record("create"); }
    void on_enable() override { record("enable"); }
    void on_disable() override { record("disable"); }
    void on_start() override { record("start"); }
    void on_frame() override { record("frame"); }
    void on_destroy() override { record("destroy"); }

private:
    void record(const std::string& hook) {
        events().push_back(label + ":" + hook);
        if (hook == throw_in) throw std::runtime_error("probe failed in " + hook);
    }
};

// A component with no frame hook, to show that it is never visited for frames.
class Quiet : public engine::Component {
public:
    int value = 0;
    template <class V>
    void describe(V& v) {
        v.field("value", value);
    }
};

// A component that names a template, for asset references in content.
class TemplateUser : public engine::Component {
public:
    engine::Asset<engine::Template> prefab;
    template <class V>
    void describe(V& v) {
        v.field("prefab", prefab);
    }
};

inline void register_all() {
    engine::register_component<Probe>("Probe");
    engine::register_component<Quiet>("Quiet");
    engine::register_component<TemplateUser>("TemplateUser");
    events().clear();
}

}  // namespace probe
