// Every authored text of the boot and menu scenes fits its box at the reference size, drawn as
// the canvas draws it (wrapped at the box's width): a title that needs more lines than its box
// holds runs over its card.
#include <gtest/gtest.h>

#include "engine/asset_store.h"
#include "engine/object.h"
#include "engine/render/text_rasterizer.h"
#include "engine/scene_manager.h"
#include "engine/testing/harness.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "frontend/register_frontend.h"
#include "tests/content/content_test_support.h"

namespace {

void check_texts(const engine::Object& o, engine::render::TextRasterizer& font, int& checked) {
    // The level screens' entry 0, kept for the arrays' indexing and never shown.
    if (o.name() == "Unused") return;
    const auto* text = o.get_component<engine::ui::Text>();
    const auto* rect = o.get_component<engine::ui::Rect>();
    if (text && rect && !text->text.empty() && !o.get_component<engine::ui::InputField>()) {
        const engine::ui::Box box = rect->reference_rect();
        engine::render::RgbaImage picture;
        engine::render::TextMetrics metrics;
        ASSERT_TRUE(font.rasterize(text->text, static_cast<int>(text->font_size),
                                   static_cast<int>(box.w), engine::render::LineAlign::Centre,
                                   picture, metrics))
            << o.path();
        EXPECT_LE(metrics.size.x, box.w + 1) << o.path() << ": \"" << text->text << "\"";
        EXPECT_LE(metrics.size.y, box.h + 1)
            << o.path() << ": \"" << text->text << "\" takes " << metrics.size.y
            << " px of height in a box of " << box.h;
        ++checked;
    }
    for (const auto& child : o.children()) check_texts(*child, font, checked);
}

}  // namespace

TEST(MenuTexts, EveryTextFitsItsBox) {
    engine::testing::Harness h;
    register_frontend_components();
    engine::assets().set_root(content_test::assets_root());
    h.world().scenes().set_build_list(
        engine::BuildList::load(content_test::assets_root() / "build.json"));
    engine::render::TextRasterizer font;
    for (const int scene : {0, 1}) {
        SCOPED_TRACE(scene);
        h.world().scenes().load_scene_now(scene);
        int checked = 0;
        for (const auto& root : h.world().roots()) check_texts(*root, font, checked);
        EXPECT_GT(checked, 5);
    }
}
