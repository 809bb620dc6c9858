// Building a 1,000-object scene from its file against parsing the same file with the JSON
// library alone.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/reflect.h"
#include "engine/scene_format.h"
#include "engine/testing/harness.h"

namespace {

class Marker : public engine::Component {
public:
    int value = 0;
    float speed = 0;
    std::string label;
    glm::vec3 offset{0};
    engine::Ref<engine::Object> other;
    template <class V>
    void describe(V& v) {
        v.field("value", value);
        v.field("speed", speed);
        v.field("label", label);
        v.field("offset", offset);
        v.field("other", other);
    }
};

// 100 roots with 9 children each; every object has a transform and one component that points
// at its root.
std::string thousand_object_scene() {
    std::ostringstream s;
    s << R"({"name": "bench", "objects": [)";
    for (int r = 0; r < 100; ++r) {
        if (r) s << ",";
        s << R"({"name": "R)" << r
          << R"(", "transform": {"position": [1, 0, 2], "rotation": [0, 90, 0]},)"
          << R"("components": [{"type": "Marker", "fields": {"value": 1, "label": "root"}}], "children": [)";
        for (int c = 0; c < 9; ++c) {
            if (c) s << ",";
            s << R"({"name": "C)" << c << R"(", "tag": "Prop", "transform": {"position": [0, 0, )"
              << c << R"(]}, "components": [{"type": "Marker", "fields": {"value": )" << c
              << R"(, "speed": 2.5, "label": "child", "offset": [1, 2, 3], "other": "/R)" << r
              << R"("}}]})";
        }
        s << "]}";
    }
    s << "]}";
    return s.str();
}

std::filesystem::path scene_file() {
    static const auto path = [] {
        auto p = std::filesystem::temp_directory_path() / "qd-bench-scene.json";
        std::ofstream(p) << thousand_object_scene();
        return p;
    }();
    return path;
}

void ParseSceneFileOnly(benchmark::State& state) {
    const auto file = scene_file();
    for (auto _ : state) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        auto doc = nlohmann::json::parse(text.str());
        benchmark::DoNotOptimize(doc);
    }
}
BENCHMARK(ParseSceneFileOnly)->Unit(benchmark::kMillisecond);

void BuildSceneFromFile(benchmark::State& state) {
    engine::register_component<Marker>("Marker");
    const auto file = scene_file();
    for (auto _ : state) {
        auto scene = engine::build_scene(engine::read_json_file(file), file.string());
        benchmark::DoNotOptimize(scene);
    }
}
BENCHMARK(BuildSceneFromFile)->Unit(benchmark::kMillisecond);

// Building plus adopting into a world with every create/enable hook. A frame runs between
// loads, untimed, as in a game: the previous scene has started before it is replaced.
void LoadSceneIntoWorld(benchmark::State& state) {
    engine::register_component<Marker>("Marker");
    engine::testing::Harness h;
    const auto file = scene_file();
    for (auto _ : state) {
        h.world().replace_scene(engine::build_scene(engine::read_json_file(file), file.string()));
        state.PauseTiming();
        h.tick();
        state.ResumeTiming();
    }
}
BENCHMARK(LoadSceneIntoWorld)->Unit(benchmark::kMillisecond);

}  // namespace
