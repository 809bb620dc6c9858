// Feeds one input to each content reader: as a scene (built, put in a world and ticked), as a
// template and as a build list. Content errors are the expected outcome of most inputs; any
// other exception, a crash, a hang or a sanitizer report is a finding.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "engine/asset_store.h"
#include "engine/content_error.h"
#include "engine/scene_format.h"
#include "engine/scene_manager.h"
#include "engine/testing/harness.h"
#include "engine/testing/temp_dir.h"

namespace {

template <class F>
void expect_content_error_only(const char* reader, F&& read) {
    try {
        read();
    } catch (const engine::ContentError&) {
    } catch (const std::exception& e) {
        std::cerr << reader << ": an error that is not a content error escaped: " << e.what()
                  << "\n";
        std::abort();
    }
}

struct Setup {
    engine::testing::Harness harness;
    engine::testing::TempDir dir{"qd-fuzz"};
    Setup() { engine::assets().set_root(QD_FUZZ_ASSETS); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Setup setup;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    expect_content_error_only("scene", [&] {
        setup.harness.world().scenes().load_scene_from_text(text, "fuzz-scene.json");
        setup.harness.tick(2);
    });
    expect_content_error_only("template", [&] {
        (void)engine::build_tree(engine::parse_json(text, "fuzz-template.json"),
                                 "fuzz-template.json");
    });
    expect_content_error_only("build list", [&] {
        const auto file = setup.dir.path() / "build.json";
        std::ofstream(file, std::ios::binary).write(text.data(), static_cast<long>(size));
        (void)engine::BuildList::load(file);
    });
    return 0;
}
