/*
 * Checks copies of objects, made either from a live object in the scene or from a template asset.
 * Each test loads its content, calls instantiate and then compares values, addresses or recorded
 * hook events with the source. Probe components must be registered before any content naming them
 * is read, which SetUp does.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/asset_store.h"
#include "engine/testing/harness.h"
#include "engine/testing/temp_dir.h"
#include "probe.h"

using engine::testing::Harness;

namespace {

class Templates : public ::testing::Test {
protected:
    void SetUp() override { probe::register_all(); }
    Harness h;
};

}  // namespace

TEST_F(Templates, CopyRemapsInsideReferencesAndKeepsOutsideOnes) {
    h.load_scene(R"({"name": "s", "objects": [
      {"name": "Outside"},
      {"name": "Car", "components": [{"type": "Probe", "fields": {
          "label": "car", "other": "/Outside", "partner": "/Car/Kid:Probe",
          "targets": ["/Car/Kid", "/Outside"]}}],
       "children": [{"name": "Kid", "components": [{"type": "Probe", "fields": {"label": "kid", "partner": "/Car:Probe"}}]}]}
    ]})");
    engine::Object& original = h.object("/Car");
    // glm::quat takes w first, so this is the identity rotation.
    engine::Object& copy =
        h.world().instantiate(original, glm::vec3(5, 0, 2), glm::quat(1, 0, 0, 0));
    auto& car = *copy.get_component<probe::Probe>();
    // Found through the copy's own tree, so the address checks below tell its parts from the
    // original's.
    auto& kid = *copy.find("Kid")->get_component<probe::Probe>();
    EXPECT_EQ(car.other.get(), &h.object("/Outside"));
    EXPECT_EQ(car.partner.get(), &kid);
    EXPECT_EQ(kid.partner.get(), &car);
    ASSERT_EQ(car.targets.size(), 2u);
    EXPECT_EQ(car.targets[0].get(), copy.find("Kid"));
    EXPECT_EQ(car.targets[1].get(), &h.object("/Outside"));
    EXPECT_EQ(copy.name(), "Car");
    EXPECT_FLOAT_EQ(copy.transform().position().x, 5.0f);
}

TEST_F(Templates, CopyOfLiveObjectCarriesCurrentValues) {
    h.load_scene(R"({"name": "s", "objects": [
      {"name": "A", "tag": "Player", "layer": 3, "components": [
          {"type": "Probe", "fields": {"label": "a", "value": 1}},
          {"type": "Quiet", "enabled": false}]}]})");
    auto& live = h.component<probe::Probe>("/A");
    // Changed after the load: finding 42 and not the authored 1 shows that the copy is taken from
    // the live component.
    live.value = 42;
    live.speed = 2.5f;
    engine::Object& copy = h.world().instantiate(h.object("/A"));
    EXPECT_EQ(copy.get_component<probe::Probe>()->value, 42);
    EXPECT_FLOAT_EQ(copy.get_component<probe::Probe>()->speed, 2.5f);
    EXPECT_FALSE(copy.get_component<probe::Quiet>()->enabled());
    EXPECT_EQ(copy.tag(), "Player");
    EXPECT_EQ(copy.layer(), 3);
    EXPECT_EQ(live.value, 42) << "the original is untouched";
}

TEST_F(Templates, TemplateFromAssetsIsSharedAndNeverRuns) {
    const engine::testing::TempDir dir{"qd-template"};
    const auto& root = dir.path();
    std::filesystem::create_directories(root / "templates");
    // The temporary stream is destroyed at the end of this statement, so the file is flushed and
    // closed before the store reads it.
    std::ofstream(root / "templates" / "crate.json")
        << R"({"name": "Crate", "components": [{"type": "Probe", "fields": {"label": "crate"}}]})";
    engine::assets().set_root(root);
    const auto first = engine::assets().get<engine::Template>("templates/crate.json");
    const auto again = engine::assets().get<engine::Template>("templates/crate.json");
    // The same address means that the second request reused the loaded template.
    EXPECT_EQ(first.get(), again.get());
    h.tick();
    EXPECT_TRUE(probe::events_of("crate").empty()) << "a template's components run no hooks";
    h.world().instantiate(*first);
    h.world().instantiate(*first);
    // Two copies give two pairs in order, and the earlier tick added nothing.
    EXPECT_EQ(probe::events_of("crate"),
              (std::vector<std::string>{"create", "enable", "create", "enable"}));
    // A name that climbs out of the root is refused with an exception.
    EXPECT_THROW(engine::assets().get<engine::Template>("../outside.json"), engine::ContentError);
}
