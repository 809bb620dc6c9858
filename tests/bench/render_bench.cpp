// Drawing a yard of 2,000 renderers in 20 materials at 1280x720 on the offscreen context (Mesa's
// software renderer where there is no graphics card): whole frames, the CPU share of preparing
// them (collect, sort, upload), and World::tick of the same scene for comparison. A tenth of the
// objects drift each frame, so the scene is not entirely at rest. GameFrame and MenuFrame draw
// the game's own scenes from assets/ as the app does, the canvas over the 3D scene.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/asset_store.h"
#include "engine/media/camera.h"
#include "engine/media/draw_registry.h"
#include "engine/media/material.h"
#include "engine/media/renderer.h"
#include "engine/media/snowfall.h"
#include "engine/reflect.h"
#include "engine/render/canvas_pass.h"
#include "engine/render/draw_list.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/offscreen_context.h"
#include "engine/render/view.h"
#include "engine/scene_manager.h"
#include "engine/settings.h"
#include "engine/testing/harness.h"
#include "engine/ui/image.h"
#include "engine/ui/rect.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "frontend/register_frontend.h"
#include "game/state/GameManager1.h"
#include "game/state/first_run_seeding.h"
#include "game/state/stored_keys.h"
#include "platform/drive/car_controller.h"

namespace {

constexpr glm::ivec2 kSize{1280, 720};
constexpr int kRenderers = 2000;
constexpr int kMaterials = 20;

class Drift : public engine::Component {
public:
    template <class V>
    void describe(V&) {}
    void on_frame() override {
        phase_ += 0.05f;
        glm::vec3 p = transform().local_position();
        p.y = 0.5f + 0.3f * std::sin(phase_);
        transform().set_local_position(p);
    }

private:
    float phase_ = 0;
};

// 2,000 props in a 50 x 40 grid on a ground plane, seen from above at an angle: four shapes,
// twenty materials, every prop in view.
struct Yard {
    Yard() {
        engine::register_component<Drift>("Drift");
        engine::World& w = h.world();
        std::vector<engine::Asset<engine::Material>> materials;
        for (int i = 0; i < kMaterials; ++i) {
            auto m = std::make_shared<engine::Material>("m" + std::to_string(i));
            m->set_color({0.3f + 0.035f * static_cast<float>(i),
                          0.8f - 0.03f * static_cast<float>(i), 0.5f, 1});
            materials.emplace_back(m->name(), m);
        }
        const engine::Shape shapes[] = {engine::Shape::Box, engine::Shape::Cylinder,
                                        engine::Shape::Sphere, engine::Shape::RoundedBox};
        auto& ground = w.create_object("Ground").add_component<engine::Renderer>();
        ground.shape = engine::Shape::Plane;
        ground.size = {200, 1, 200};
        ground.set_material(materials[0]);
        for (int i = 0; i < kRenderers - 1; ++i) {
            engine::Object& o = w.create_object("Prop" + std::to_string(i));
            o.transform().set_position({static_cast<float>(i % 50) * 2.0f - 49.0f, 0.5f,
                                        static_cast<float>(i / 50) * 2.0f});
            auto& r = o.add_component<engine::Renderer>();
            r.shape = shapes[i % 20 % 4];
            r.set_material(materials[static_cast<std::size_t>(i % kMaterials)]);
            if (i % 10 == 0) o.add_component<Drift>();
        }
        engine::Object& camera = w.create_object("Camera");
        camera.transform().set_position({0, 45, -30});
        camera.transform().set_rotation(glm::quat(glm::radians(glm::vec3(45, 0, 0))));
        camera.add_component<engine::Camera>().main = true;
        h.tick();
    }
    engine::testing::Harness h;
};

// A driving HUD over the yard: a top bar and a bottom bar, gauges, a mini map frame, pedal
// and arrow buttons, with their labels: 40 images and 16 texts.
void add_hud(engine::World& w) {
    auto add = [&](const std::string& name, glm::vec2 at, glm::vec2 size) -> engine::Object& {
        engine::Object& o = w.create_object(name);
        auto& rect = o.add_component<engine::ui::Rect>();
        rect.set_anchors({0, 0}, {0, 0});
        rect.set_anchored_position(at);
        rect.set_size(size);
        auto& image = o.add_component<engine::ui::Image>();
        image.color = {0.1f, 0.1f, 0.15f, 0.6f};
        return o;
    };
    for (int i = 0; i < 40; ++i) {
        engine::Object& o = add("Hud" + std::to_string(i),
                                {70.0f + static_cast<float>(i % 10) * 125.0f,
                                 60.0f + static_cast<float>(i / 10) * 180.0f},
                                {110, 90});
        if (i % 4 == 1) o.get_component<engine::ui::Image>()->type = engine::ui::ImageType::Filled;
    }
    for (int i = 0; i < 16; ++i) {
        engine::Object& o = w.create_object("Label" + std::to_string(i));
        auto& rect = o.add_component<engine::ui::Rect>();
        rect.set_anchors({0, 0}, {0, 0});
        rect.set_anchored_position({90.0f + static_cast<float>(i % 8) * 150.0f,
                                    40.0f + static_cast<float>(i / 8) * 640.0f});
        rect.set_size({140, 40});
        o.add_component<engine::ui::Text>().text = "Label " + std::to_string(i * 37);
    }
}

std::unique_ptr<engine::render::OffscreenContext> context(benchmark::State& state) {
    std::string why;
    auto c = engine::render::OffscreenContext::create(kSize, why);
    if (!c) state.SkipWithError(why.c_str());
    return c;
}

// Whole frames, finished: what the frame rate would be. The argument is the share of the
// target drawn, in percent: at 100 the frame is 1280x720, smaller shows what the vertices
// cost apart from the pixels.
void RenderFrame(benchmark::State& state) {
    auto gl = context(state);
    if (!gl) return;
    const glm::ivec2 size = kSize * static_cast<int>(state.range(0)) / 100;
    Yard yard;
    engine::render::FrameRenderer renderer;
    // The first frames compile the software renderer's shader variants.
    for (int i = 0; i < 3; ++i) renderer.draw(yard.h.world(), size);
    glFinish();
    double prepare_ms = 0;
    for (auto _ : state) {
        renderer.draw(yard.h.world(), size);
        glFinish();
        prepare_ms += renderer.stats().prepare_ms;
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["fps"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = renderer.stats().draw_calls;
    state.counters["objects"] = renderer.stats().objects;
    state.counters["triangles"] = renderer.stats().triangles;
    state.counters["prepare_us"] = prepare_ms * 1000.0 / n;
}
BENCHMARK(RenderFrame)->Arg(100)->Arg(25)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same frame with the game's canvas drawn over it, as the app draws it: the yard and a
// full HUD.
void RenderFrameWithHud(benchmark::State& state) {
    auto gl = context(state);
    if (!gl) return;
    Yard yard;
    add_hud(yard.h.world());
    yard.h.tick();
    engine::render::FrameRenderer renderer;
    renderer.add_pass(std::make_unique<engine::render::CanvasPass>());
    for (int i = 0; i < 3; ++i) renderer.draw(yard.h.world(), kSize);
    glFinish();
    for (auto _ : state) {
        renderer.draw(yard.h.world(), kSize);
        glFinish();
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["fps"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = renderer.stats().draw_calls;
    state.counters["objects"] = renderer.stats().objects;
}
BENCHMARK(RenderFrameWithHud)->Unit(benchmark::kMillisecond)->UseRealTime();

// The sky alone over the whole target: the floor of a frame's pixel work.
void RenderSkyOnly(benchmark::State& state) {
    auto gl = context(state);
    if (!gl) return;
    engine::testing::Harness h;
    engine::Object& camera = h.world().create_object("Camera");
    camera.add_component<engine::Camera>().main = true;
    engine::render::FrameRenderer renderer;
    renderer.draw(h.world(), kSize);
    for (auto _ : state) {
        renderer.draw(h.world(), kSize);
        glFinish();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(RenderSkyOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

// The CPU preparation alone: collecting the visible renderers, sorting them into batches (the
// upload is in RenderFrame's prepare_us).
void PrepareDraws(benchmark::State& state) {
    Yard yard;
    engine::render::MeshLibrary meshes;
    engine::render::DrawList draws;
    const auto* camera = engine::Camera::main_camera(yard.h.world());
    for (auto _ : state) {
        const auto view = engine::render::View::of(*camera, kSize);
        draws.build(engine::listed_renderers(yard.h.world()), view, meshes);
        benchmark::DoNotOptimize(draws.batches().data());
    }
    state.counters["batches"] = static_cast<double>(draws.batches().size());
}
BENCHMARK(PrepareDraws)->Unit(benchmark::kMicrosecond);

// The frame of the game itself on the same scene, to weigh the preparation against.
void WorldTick(benchmark::State& state) {
    Yard yard;
    for (auto _ : state) yard.h.world().tick(1.0 / 60.0);
}
BENCHMARK(WorldTick)->Unit(benchmark::kMicrosecond);

// The game's frames, drawn as the app draws them. The game is ticked between frames, outside
// the timing; after the timed frames a few more wait for each pass, for the split of a frame
// into preparation (collecting, sorting, uploading), 3D drawing and UI drawing.
const std::filesystem::path kAssets = QD_BENCH_ASSETS;
constexpr int kMenuScene = 1;
constexpr int kParkingScene = 2;
constexpr int kNightScene = 3;

void open_assets(engine::testing::Harness& h) {
    register_frontend_components();
    engine::assets().set_root(kAssets);
    h.world().scenes().set_build_list(engine::BuildList::load(kAssets / "build.json"));
    seed_missing_keys();
}

void measure_game_frames(benchmark::State& state, engine::testing::Harness& h) {
    engine::render::FrameRenderer renderer;
    renderer.add_pass(std::make_unique<engine::render::CanvasPass>());
    for (int i = 0; i < 3; ++i) renderer.draw(h.world(), kSize);
    glFinish();
    for (auto _ : state) {
        state.PauseTiming();
        h.tick();
        state.ResumeTiming();
        renderer.draw(h.world(), kSize);
        glFinish();
    }
    const engine::render::FrameStats last = renderer.stats();
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = last.draw_calls;
    state.counters["objects"] = last.objects;
    state.counters["triangles"] = last.triangles;
    state.counters["scene_skipped"] = last.scene_skipped ? 1 : 0;

    constexpr int kSplitFrames = 30;
    renderer.set_finish_each_pass(true);
    double prepare = 0, draw_3d = 0, ui = 0;
    for (int i = 0; i < kSplitFrames; ++i) {
        h.tick();
        renderer.draw(h.world(), kSize);
        prepare += renderer.stats().prepare_ms;
        draw_3d += renderer.stats().draw_3d_ms();
        ui += renderer.stats().ui_ms;
    }
    state.counters["prepare_ms"] = prepare / kSplitFrames;
    state.counters["draw_3d_ms"] = draw_3d / kSplitFrames;
    state.counters["ui_ms"] = ui / kSplitFrames;
}

// A parking level (the argument), a second after its start panel was tapped: level 1 is the
// bare lot, level 30 the busiest (the most parked cars, traffic, zones and renderers).
void GameFrame(benchmark::State& state) {
    auto gl = context(state);
    if (!gl) return;
    engine::testing::Harness h;
    open_assets(h);
    const int level = static_cast<int>(state.range(0));
    engine::settings().set_int(keys::mode, 4);
    engine::settings().set_int(keys::parking_level, level);
    GameManager1::level_no = level;
    h.world().scenes().load_scene_now(kParkingScene);
    h.tick();
    if (!h.press("/Canvas/Start")) return state.SkipWithError("the start panel took no press");
    h.tick_seconds(1.0);
    measure_game_frames(state, h);
}
BENCHMARK(GameFrame)->Arg(1)->Arg(30)->Unit(benchmark::kMillisecond)->UseRealTime();

// A night level (the argument) a second after its start: the spot lights' shader variant, the
// headlights and the lit street lamps.
void NightFrame(benchmark::State& state) {
    auto gl = context(state);
    if (!gl) return;
    engine::testing::Harness h;
    open_assets(h);
    const int level = static_cast<int>(state.range(0));
    engine::settings().set_int(keys::mode, 1);
    engine::settings().set_int(keys::level_no, level);
    GameManager1::level_no = level;
    h.world().scenes().load_scene_now(kNightScene);
    h.tick();
    if (!h.press("/Canvas/Start")) return state.SkipWithError("the start panel took no press");
    h.tick_seconds(1.0);
    measure_game_frames(state, h);
}
BENCHMARK(NightFrame)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// GameFrame's frames on snow: the same level (the argument) and view, the car's ground made
// loose snow and the snow scene's falling flakes added (a pool of 1,500 round the camera).
// Against GameFrame of the same level it is what the snowfall costs.
void SnowFrame(benchmark::State& state) {
    auto gl = context(state);
    if (!gl) return;
    engine::testing::Harness h;
    open_assets(h);
    const int level = static_cast<int>(state.range(0));
    engine::settings().set_int(keys::mode, 4);
    engine::settings().set_int(keys::parking_level, level);
    GameManager1::level_no = level;
    h.world().scenes().load_scene_now(kParkingScene);
    h.tick();
    if (!h.press("/Canvas/Start")) return state.SkipWithError("the start panel took no press");
    engine::Object* player = h.world().find_with_tag("Player");
    auto* car = player ? player->get_component<drive::CarController>() : nullptr;
    if (!car) return state.SkipWithError("no player car");
    car->set_ground({0.4f, true});
    auto& snow = h.world().create_object("Snow").add_component<engine::Snowfall>();
    snow.set_material(engine::load_material("fx_snowflake"));
    h.tick_seconds(1.0);
    measure_game_frames(state, h);
    state.counters["flakes"] = snow.live_flakes();
}
BENCHMARK(SnowFrame)->Arg(1)->Arg(30)->Unit(benchmark::kMillisecond)->UseRealTime();

// The snowfall's own frame, apart from drawing: 1,500 flakes moved, wrapped and placed round
// a camera that drives on, in a world of nothing else.
void SnowfallTick(benchmark::State& state) {
    engine::testing::Harness h;
    engine::Object& camera = h.world().create_object("Camera");
    camera.transform().set_position({0, 3, 0});
    camera.add_component<engine::Camera>().main = true;
    h.world().create_object("Snow").add_component<engine::Snowfall>();
    h.tick();
    float x = 0;
    for (auto _ : state) {
        x += 0.2f;
        camera.transform().set_position({x, 3, 0});
        h.world().tick(1.0 / 60.0);
    }
}
BENCHMARK(SnowfallTick)->Unit(benchmark::kMicrosecond);

// The main menu a second after it opened.
void MenuFrame(benchmark::State& state) {
    auto gl = context(state);
    if (!gl) return;
    engine::testing::Harness h;
    open_assets(h);
    h.world().scenes().load_scene_now(kMenuScene);
    h.tick_seconds(1.0);
    measure_game_frames(state, h);
}
BENCHMARK(MenuFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
