/*
 * Checks how Model::from_json turns parsed JSON into vertices, indices, bounds and an optional
 * coarse model. Good input is checked by its counts, its bounds and its serial numbers. Bad input
 * must throw a ContentError whose text names the file, the place inside it and what was expected
 * there.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/content_error.h"
#include "engine/media/model.h"

namespace {
// Eight numbers make one vertex, so these 24 give three. The first three of each are the position:
// their largest values are 1, 1 and 0, which is the upper bound the test expects.
const char* kTriangle = R"({"vertices": [0,0,0, 0,0, 1,1,1,  1,0,0, 1,0, 1,0,0,  0,1,0, 0,1, 0,1,0],
                            "indices": [0, 1, 2]})";
}

TEST(Models, AGoodFileGivesItsVerticesAndBounds) {
    const auto m = engine::Model::from_json(nlohmann::json::parse(kTriangle), "m.json", "m");
    EXPECT_EQ(m->vertex_count(), 3u);
    EXPECT_EQ(m->indices().size(), 3u);
    EXPECT_EQ(m->high(), glm::vec3(1, 1, 0));
    EXPECT_EQ(m->low(), glm::vec3(0, 0, 0));
    // The same JSON read twice gives two serials, so a serial stands for one loaded model and
    // equal content does not make it equal.
    const auto again = engine::Model::from_json(nlohmann::json::parse(kTriangle), "m.json", "m");
    EXPECT_NE(m->serial(), again->serial());
}

TEST(Models, ACoarseCutIsReadAsAModelOfItsOwn) {
    const auto m = engine::Model::from_json(
        nlohmann::json::parse(R"({"vertices": [0,0,0,0,0,1,1,1, 1,0,0,0,0,1,1,1, 0,1,0,0,0,1,1,1,
                                               0,0,1,0,0,1,1,1],
                                  "indices": [0,1,2, 0,2,3],
                                  "coarse": {"vertices": [0,0,0,0,0,1,1,1, 1,0,0,0,0,1,1,1,
                                                          0,1,0,0,0,1,1,1], "indices": [0,1,2]}})"),
        "m.json", "m");
    // The assert must come first, as the lines below follow this pointer. The full model has two
    // triangles, six indices, and the coarse one a single triangle.
    ASSERT_NE(m->coarse(), nullptr);
    EXPECT_EQ(m->indices().size(), 6u);
    EXPECT_EQ(m->coarse()->indices().size(), 3u);
    // The coarse cut has no coarse cut of its own, and the last bad case below shows that a file
    // may not nest one.
    EXPECT_EQ(m->coarse()->coarse(), nullptr);
    EXPECT_NE(m->coarse()->serial(), m->serial());
}

TEST(Models, BadFilesNameThePlaceAndWhatWasExpected) {
    struct Case {
        const char* json;
        const char* place;
        const char* expected;
    };
    // With a single vertex only index 0 is valid, so 1 and -1 are both refused as not below 1.
    // Faults inside the coarse part carry its name in front, as in /coarse/indices/2.
    const Case cases[] = {
        {R"({"vertices": [0,0,0,0,0,1,1], "indices": [0,0,0]})", "/vertices", "whole vertices"},
        {R"({"vertices": [0,0,0,0,0,1,1,1], "indices": [0,0]})", "/indices", "whole triangles"},
        {R"({"vertices": [0,0,0,0,0,1,1,1], "indices": [0,0,1]})", "/indices/2", "below 1"},
        {R"({"vertices": [0,0,0,0,0,1,1,1], "indices": [0,0,-1]})", "/indices/2", "below 1"},
        {R"({"vertices": [0,0,0,0,0,1,2,1], "indices": [0,0,0]})", "/vertices/6", "from 0 to 1"},
        {R"({"vertices": [0,0,"x",0,0,1,1,1], "indices": [0,0,0]})", "/vertices/2", "number"},
        {R"({"indices": [0,0,0]})", "", "needs \"vertices\""},
        {R"({"vertices": [0,0,0,0,0,1,1,1], "indices": [0,0,0], "normals": []})", "/normals",
         "unknown model key"},
        {R"({"vertices": [0,0,0,0,0,1,1,1], "indices": [0,0,0],
             "coarse": {"vertices": [0,0,0,0,0,1,1,1], "indices": [0,0,4]}})",
         "/coarse/indices/2", "below 1"},
        {R"({"vertices": [0,0,0,0,0,1,1,1], "indices": [0,0,0],
             "coarse": {"vertices": [0,0,0,0,0,1,1,1], "indices": [0,0,0], "coarse": {}}})",
         "/coarse/coarse", "unknown model key"},
    };
    for (const Case& c : cases) {
        try {
            engine::Model::from_json(nlohmann::json::parse(c.json), "bad.json", "bad");
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const engine::ContentError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("bad.json"), std::string::npos) << what;
            // Place and expected words are looked for anywhere in the message, so a case pins down
            // its content but not its full wording.
            EXPECT_NE(what.find(c.place), std::string::npos) << c.json << ": " << what;
            EXPECT_NE(what.find(c.expected), std::string::npos) << c.json << ": " << what;
        }
    }
}
