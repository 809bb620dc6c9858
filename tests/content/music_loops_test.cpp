// The music loops the media tool makes, read back as the game reads them: a few tens of seconds,
// small, with headroom under the effects, and with no seam or gap where the loop comes round.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <span>

#include "app/quarry-media/media_files.h"
#include "engine/media/sound_clip.h"

namespace {

double rms(std::span<const std::int16_t> samples) {
    double sum = 0;
    for (std::int16_t s : samples) sum += static_cast<double>(s) * s;
    return std::sqrt(sum / static_cast<double>(samples.size())) / 32768.0;
}

}  // namespace

TEST(MusicLoops, AreAFewTensOfSecondsSmallAndComeRoundWithoutASeam) {
    const auto loops = media_gen::make_music();
    ASSERT_EQ(loops.size(), 2u);
    for (const auto& file : loops) {
        SCOPED_TRACE(file.name);
        const auto clip =
            engine::SoundClip::parse(std::as_bytes(std::span(file.bytes)), file.name, file.name);
        EXPECT_GE(clip->duration(), 20.0);
        EXPECT_LE(clip->duration(), 40.0);
        EXPECT_LT(file.bytes.size(), 600u * 1024u);

        const auto& s = clip->samples();
        int loudest = 0, biggest_step = 0;
        for (std::size_t i = 0; i < s.size(); ++i) {
            loudest = std::max(loudest, std::abs(static_cast<int>(s[i])));
            if (i > 0) biggest_step = std::max(biggest_step, std::abs(s[i] - s[i - 1]));
        }
        EXPECT_LE(loudest, 32768 / 2) << "half scale at most, under the effects";
        // The last sample leads into the first like any two neighbours.
        EXPECT_LE(std::abs(s.front() - s.back()), biggest_step);
        // No fade at either end: the loop does not dip as it comes round.
        const auto quarter = static_cast<std::size_t>(clip->sample_rate() / 4);
        const double whole = rms(s);
        EXPECT_GT(rms(std::span(s).first(quarter)), 0.3 * whole);
        EXPECT_GT(rms(std::span(s).last(quarter)), 0.3 * whole);
    }
}
