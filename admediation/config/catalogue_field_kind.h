// Reading and writing the catalogue enums in content: by member name or by catalogue key (not
// by position, as the engine's named enums are, since the keys do not start at 0). Include it
// before reading any record that holds them. Depends on the engine's field readers.
#pragma once

#include <string>

#include "admediation/config/korvale_ads_data.h"
#include "engine/field_io.h"

namespace Korvale {

template <class E>
struct CatalogueEnumKind : engine::NoReferences {
    static std::string name() { return "network"; }
    static void read(const engine::Json& j, E& out, engine::LoadContext& ctx,
                     const std::string& at) {
        const auto names = catalogue_names(E{});
        std::string list;
        for (const auto& n : names)
            list += (list.empty() ? "" : ", ") + std::string(n.name) + " (" +
                    std::to_string(n.key) + ")";
        if (j.is_string()) {
            for (const auto& n : names)
                if (n.name == j.get<std::string>()) {
                    out = static_cast<E>(n.key);
                    return;
                }
        } else if (j.is_number_integer()) {
            const auto v = engine::whole_number(j);
            for (const auto& n : names)
                if (v && *v == n.key) {
                    out = static_cast<E>(n.key);
                    return;
                }
        }
        engine::throw_expected(ctx, at, "one of the networks " + list, j);
    }
    static void write(E v, engine::Json& out) {
        const auto n = catalogue_name(v);
        if (n.empty())
            out = static_cast<int>(v);
        else
            out = std::string(n);
    }
};

}  // namespace Korvale

namespace engine {
template <>
struct FieldKind<Korvale::KorvaleAdsData::InterstitialAdType>
    : Korvale::CatalogueEnumKind<Korvale::KorvaleAdsData::InterstitialAdType> {};
template <>
struct FieldKind<Korvale::KorvaleAdsData::RewardedAdType>
    : Korvale::CatalogueEnumKind<Korvale::KorvaleAdsData::RewardedAdType> {};
template <>
struct FieldKind<Korvale::KorvaleAdsData::BannerAdType>
    : Korvale::CatalogueEnumKind<Korvale::KorvaleAdsData::BannerAdType> {};
template <>
struct FieldKind<Korvale::KorvaleAdsData::NativeAdType>
    : Korvale::CatalogueEnumKind<Korvale::KorvaleAdsData::NativeAdType> {};
}  // namespace engine
