/*
 * Checks named records kept as JSON files in the resources folder under the asset root. A record
 * is looked up by file name without the extension, loaded once and shared, then converted to a
 * described type on request. The test writes its files before pointing the asset store at them.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/asset_store.h"
#include "engine/resources.h"
#include "engine/testing/harness.h"

namespace {

struct Sequence {
    int interval = 0;
    std::vector<std::string> networks;
    template <class V>
    void describe(V& v) {
        v.field("interval", interval);
        v.field("networks", networks);
    }
};

}  // namespace

TEST(Resources, NamedRecordsLoadOnceAndReadAsDescribedTypes) {
    engine::testing::Harness h;
    const auto root = h.data_dir() / "assets";
    std::filesystem::create_directories(root / "resources");
    std::ofstream(root / "resources" / "Ad Sequence.json")
        << R"({"interval": 3, "networks": ["a", "b"]})";
    std::ofstream(root / "resources" / "Broken.json") << R"({"interval": "soon"})";
    engine::assets().set_root(root);

    const auto record = engine::load_resource("Ad Sequence");
    EXPECT_EQ(record.get(), engine::load_resource("Ad Sequence").get()) << "loaded once, shared";
    const Sequence s = record->read_as<Sequence>();
    EXPECT_EQ(s.interval, 3);
    EXPECT_EQ(s.networks, (std::vector<std::string>{"a", "b"}));

    EXPECT_FALSE(engine::find_resource("Nothing Here"));
    EXPECT_THROW(engine::load_resource("Nothing Here"), engine::ContentError);
    try {
        // The file is valid JSON with text where an int belongs, so the fault shows only against
        // the described type, and the error must still name the file.
        engine::load_resource("Broken")->read_as<Sequence>();
        FAIL() << "a wrong value type must be reported";
    } catch (const engine::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("Broken.json at /interval"), std::string::npos)
            << e.what();
    }
}
