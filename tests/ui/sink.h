// A component that records the calls made to it by name, for the UI tests.
#pragma once

#include <string>
#include <vector>

#include "engine/reflect.h"

namespace ui_test {

class Sink : public engine::Component {
public:
    std::vector<std::string> calls;

    template <class V>
    void describe(V& v) {
        v.method("Int", &Sink::Int);
        v.method("Float", &Sink::Float);
        v.method("Flag", &Sink::Flag);
        v.method("Say", &Sink::Say);
        v.method("Bump", &Sink::Bump);
    }

    void Int(int n) { calls.push_back("Int " + std::to_string(n)); }
    void Float(float f) { calls.push_back("Float " + std::to_string(f)); }
    void Flag(bool b) { calls.push_back(b ? "Flag true" : "Flag false"); }
    void Say(std::string text) { calls.push_back("Say " + text); }
    void Bump() { calls.push_back("Bump"); }

    static void register_type() { engine::register_component<Sink>("Sink"); }
};

}  // namespace ui_test
