/*
 * Shows the live state of ad mediation as a text panel over the game. Frame by frame, the
 * component watches for the Tab key or a run of corner taps, which open or close the panel, and
 * while it is open its text is rebuilt from scratch. The text comes from the loaded configuration,
 * the mediation core's flag, the adapter registry and the networks' own status, all of which are
 * read and not changed. Row objects are kept between refreshes and reused for the new lines.
 */
#include "admediation/core/MediationDebugger.h"

#include <algorithm>

#include "admediation/adapters/network_initialization.h"
#include "admediation/config/ad_sequence.h"
#include "admediation/core/KorvaleAdsMediation.h"
#include "engine/input/input.h"
#include "engine/ui/image.h"
#include "engine/ui/rect.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "platform/gads/gads.h"
#include "platform/nimbo/nimbo.h"

namespace Korvale {

namespace {

constexpr float kRowHeight = 26;

adsim::AdKind sim_kind(AdKind kind) {
    switch (kind) {
        case AdKind::Interstitial:
            return adsim::AdKind::Interstitial;
        case AdKind::Rewarded:
            return adsim::AdKind::Rewarded;
        case AdKind::Banner:
            return adsim::AdKind::Banner;
        case AdKind::Native:
            return adsim::AdKind::Native;
    }
    // Reached only by a value outside the four enumerators, which is then treated as an
    // interstitial.
    return adsim::AdKind::Interstitial;
}

// The simulated network behind a catalogue key; nullptr for networks without an SDK here.
adsim::Network* network_of(int key) {
    // Member names repeat across the ad kinds, so keys 1, 11 and 21 all give "Nimbo" and lead to
    // the same network; the kind is chosen later, when its status is asked for.
    const std::string_view member = catalogue_member_name(key);
    if (member == "Admob") return &gads::network();
    if (member == "Nimbo") return &nimbo::network();
    return nullptr;
}

std::string state_text(const adsim::KindStatus& s) {
    if (s.state == adsim::AdState::Failed)
        return "failed (code " + std::to_string(s.last_error) + ")";
    if (s.state == adsim::AdState::NotInitialized) return "not initialized";
    return std::string(adsim::state_name(s.state));
}

std::string network_row(int key, AdKind kind) {
    std::string row = std::string(catalogue_member_name(key)) + " " +
                      std::string(adsim::kind_name(sim_kind(kind))) + ": ";
    const auto it = NetworkInitialization::dictionaryNetworks.find(key);
    const bool registered = it != NetworkInitialization::dictionaryNetworks.end();
    // A key the registry does not hold yet passes this test and ends as "not initialized" below,
    // provided its network has an SDK here.
    if (registered && !it->second) return row + "no adapter";
    adsim::Network* n = network_of(key);
    if (!n) return row + "no adapter";
    if (!NetworkInitialization::initializedKeys.count(key)) return row + "not initialized";
    return row + state_text(n->status(sim_kind(kind)));
}

// Nimbo then Admob with fail-over KorvaleAds reads "Nimbo > Admob > fail-over KorvaleAds"; an
// empty sequence leaves just the fail-over part.
template <class Key>
std::string plan(const std::vector<Key>& sequence, Key failOver) {
    std::string out;
    for (const Key k : sequence) out += std::string(catalogue_name(k)) + " > ";
    return out + "fail-over " + std::string(catalogue_name(failOver));
}

}  // namespace

std::vector<std::string> MediationDebugger::rows() {
    std::vector<std::string> out;
    const AdSequence* c = AdSequence::Instance();
    if (!c) return {"Ads are off: no usable \"Ad Sequence\""};
    if (c->hideAds) out.push_back("Ads hidden by the configuration");
    const KorvaleAdsMediation* core = KorvaleAdsMediation::Instance.get();
    out.push_back(std::string("Core: ") + (!core                 ? "none"
                                           : core->isInitialized ? "initialized"
                                                                 : "not initialized"));

    // Each configured key once, in catalogue order.
    std::vector<int> keys;
    // Catalogue keys are unique across the four enums, so one int list can hold all kinds: Admob's
    // interstitial (0) and banner (20) stay separate entries.
    auto note = [&](auto key) {
        if (std::find(keys.begin(), keys.end(), static_cast<int>(key)) == keys.end())
            keys.push_back(static_cast<int>(key));
    };
    for (const auto& r : c->sequence) {
        for (auto k : r.interstitial.sequence) note(k);
        note(r.interstitial.failOver);
        for (auto k : r.rewarded.sequence) note(k);
        note(r.rewarded.failOver);
        for (auto k : r.banner.sequence) note(k);
        note(r.banner.failOver);
        if (r.nativeAd._enable) note(r.nativeAd.sequence);
    }
    // The keys were gathered in order of first mention; walking the catalogue instead keeps the
    // rows in a fixed order however the plans are arranged.
    for (const CatalogueEntry& e : KorvaleAdsData::catalogue())
        if (std::find(keys.begin(), keys.end(), e.key) != keys.end())
            out.push_back(network_row(e.key, e.kind));
    // This kind has no catalogue key, so its status is asked of the network directly.
    out.push_back("Admob rewarded_interstitial: " +
                  state_text(gads::network().status(adsim::AdKind::RewardedInterstitial)));

    for (std::size_t i = 0; i < c->sequence.size(); ++i) {
        const auto& r = c->sequence[i];
        // The scene name's numeric value is the index into its names, so it must lie within that
        // table.
        out.push_back("Index " + std::to_string(i) + " (" +
                      std::string(enum_names(r.sceneName)[static_cast<std::size_t>(r.sceneName)]) +
                      ")");
        out.push_back("  interstitial: " + plan(r.interstitial.sequence, r.interstitial.failOver));
        out.push_back("  rewarded: " + plan(r.rewarded.sequence, r.rewarded.failOver));
        out.push_back("  banner: " + plan(r.banner.sequence, r.banner.failOver));
        out.push_back(
            std::string("  native: ") +
            (r.nativeAd._enable ? std::string(catalogue_name(r.nativeAd.sequence)) : "off") +
            ", icon: " + (r.iconAd._enable ? "on" : "off"));
    }
    return out;
}

void MediationDebugger::on_frame() {
    if (engine::input().key_pressed(engine::Key::Tab) || corner_tapped()) toggle();
    // Runs after the toggle, so a panel closed in this frame is skipped.
    if (panel_) refresh();
}

bool MediationDebugger::corner_tapped() {
    const auto& in = engine::input();
    const engine::ui::Box corner = engine::ui::canvas_to_screen(
        {0, engine::ui::kCanvasHeight - kCornerSide, kCornerSide, kCornerSide}, in.screen_size());
    const double now = world().time().real_time();
    for (const engine::Touch& t : in.touches()) {
        if (t.phase != engine::TouchPhase::Began) continue;
        if (!corner.contains(t.position)) {
            corner_taps_ = 0;  // a tap anywhere else starts the count again
            continue;
        }
        // The time limit runs from the first tap of the series, not from the previous one. A tap
        // that comes too late is not lost: it becomes the first of a new series.
        if (corner_taps_ == 0 || now - first_corner_tap_ > kCornerTapSeconds) {
            corner_taps_ = 0;
            first_corner_tap_ = now;
        }
        if (++corner_taps_ == kCornerTaps) {
            corner_taps_ = 0;
            return true;
        }
    }
    return false;
}

void MediationDebugger::on_destroy() {
    // The panel is kept across scenes, so it would outlive this component if it were not destroyed
    // here.
    if (panel_) world().destroy(*panel_);
}

void MediationDebugger::toggle() {
    if (panel_) {
        world().destroy(*panel_);
        panel_.reset();
        // Must be emptied along with the panel: refresh creates rows only when this list is
        // shorter than the text, so stale entries would leave a reopened panel without rows.
        row_objects_.clear();
    } else {
        build();
    }
}

void MediationDebugger::build() {
    auto& w = world();
    engine::Object& root = w.create_object("Mediation Debugger");
    w.keep_across_scenes(root);
    auto& rect = root.add_component<engine::ui::Rect>();
    rect.set_anchors({0, 0}, {0.6f, 1});
    rect.set_size({0, 0});
    root.add_component<engine::ui::Image>().color = {0, 0, 0, 0.8f};
    // Set before refresh, which uses it as the parent of the new rows.
    panel_ = &root;
    refresh();
}

void MediationDebugger::refresh() {
    const std::vector<std::string> lines = rows();
    auto& w = world();
    while (row_objects_.size() < lines.size()) {
        engine::Object& row =
            w.create_object("Row " + std::to_string(row_objects_.size()), panel_.get());
        auto& r = row.add_component<engine::ui::Rect>();
        r.set_anchors({0, 1}, {1, 1});
        r.set_pivot({0, 1});
        r.set_size({0, kRowHeight});
        // The list's size is the new row's index, since the row is appended afterwards: rows 0, 1
        // and 2 sit at -8, -34 and -60.
        r.set_anchored_position({8, -8 - kRowHeight * static_cast<float>(row_objects_.size())});
        row.add_component<engine::ui::Text>().font_size = 18;
        row_objects_.emplace_back(&row);
    }
    for (std::size_t i = 0; i < row_objects_.size(); ++i) {
        engine::Object* row = row_objects_[i].get();
        // A row destroyed elsewhere keeps its slot, so its line stays unseen until the panel is
        // closed and opened again.
        if (!row) continue;
        // Surplus rows are hidden, not destroyed, and come back when the text grows again.
        row->set_active(i < lines.size());
        if (i < lines.size()) row->get_component<engine::ui::Text>()->text = lines[i];
    }
}

}  // namespace Korvale
