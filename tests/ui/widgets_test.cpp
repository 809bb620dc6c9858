/*
 * Checks how widgets take their values from scene text and from setters: clamped, cut to a limit,
 * converted or refused with an error. Most cases load a scene holding one object, /W, with the
 * component under test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/content_error.h"
#include "engine/reflect.h"
#include "engine/testing/harness.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"

using engine::testing::Harness;
using engine::ui::Image;
using engine::ui::InputField;

namespace {

// `fields` goes in unquoted and must be the text of a JSON object.
std::string scene_with(const std::string& type, const std::string& fields) {
    return R"({"name": "s", "objects": [{"name": "W", "components": [{"type": ")" + type +
           R"(", "fields": )" + fields + "}]}]}";
}

}  // namespace

TEST(Image, FillAmountStaysWithinZeroAndOneHoweverItIsWritten) {
    Harness h;
    const std::pair<float, float> cases[] = {
        {1.3f, 1.0f}, {-0.2f, 0.0f}, {0.4f, 0.4f}, {0.0f, 0.0f}, {1.0f, 1.0f}};
    // Each value goes in through the setter and through scene text, then is read back directly,
    // through inspect() and from an instantiated copy. 1.3 must read as 1 on all those paths.
    for (const auto& [written, read] : cases) {
        Image image;
        image.set_fill_amount(written);
        EXPECT_FLOAT_EQ(image.fill_amount(), read) << "set " << written;

        h.load_scene(scene_with(
            "Image", R"({"type": "Filled", "fill_amount": )" + std::to_string(written) + "}"));
        auto& authored = h.component<Image>("/W");
        EXPECT_FLOAT_EQ(authored.fill_amount(), read) << "authored " << written;
        EXPECT_EQ(authored.type, engine::ui::ImageType::Filled);
        EXPECT_FLOAT_EQ(engine::inspect(authored)["fill_amount"].get<float>(), read);
        auto& copy = h.world().instantiate(h.object("/W"));
        EXPECT_FLOAT_EQ(copy.get_component<Image>()->fill_amount(), read) << "copied " << written;
    }
    Image image;
    // Comparisons with NaN are false, so a plain clamp could pass it through; it has to end up as
    // 0.
    image.set_fill_amount(std::nanf(""));
    EXPECT_EQ(image.fill_amount(), 0.0f);
}

TEST(InputField, AuthoredTextIsCutToTheCharacterLimitAndBadLimitsAreReported) {
    Harness h;
    h.load_scene(
        scene_with("InputField",
                   R"({"text": "Zo\u00eb Quarry", "character_limit": 3, "placeholder": "Name"})"));
    auto& field = h.component<InputField>("/W");
    EXPECT_EQ(field.text(), "Zo\xc3\xab") << "the limit counts characters, not bytes";
    field.set_text("Ann-Marie");
    EXPECT_EQ(field.text(), "Ann");

    try {
        h.load_scene(scene_with("InputField", R"({"character_limit": -1})"), "field.json");
        // Reached only when loading did not throw.
        FAIL() << "a negative limit loaded";
    } catch (const engine::ContentError& e) {
        // The location is the path to the bad value within the JSON built by scene_with().
        EXPECT_EQ(e.file(), "field.json");
        EXPECT_EQ(e.location(), "/objects/0/components/0/fields/character_limit");
    }
}

TEST(Text, LoadsItsFieldsByName) {
    Harness h;
    // The colour gives no alpha, which must then read as 1.
    h.load_scene(scene_with(
        "Text",
        R"({"text": "LAP 2/3", "font_size": 48, "color": "#ff0000", "alignment": "TopRight"})"));
    const auto& text = h.component<engine::ui::Text>("/W");
    EXPECT_EQ(text.text, "LAP 2/3");
    EXPECT_EQ(text.font_size, 48u);
    EXPECT_EQ(text.color, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(text.alignment, engine::ui::TextAlignment::TopRight);
}
