/*
 * Plays generated WAV files through an AudioSource and compares its clock, counters and state with
 * the voices in the shared mixer. The fixture writes two sounds into a temporary assets folder,
 * and each test then loads a scene whose one source has the fields it needs. Time moves only by
 * harness ticks of 1/60 s, so ends and positions are worked out in frames. The SoundClip tests
 * need no scene: they parse WAV images straight from memory, both sound and malformed ones.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "asset_folder.h"
#include "engine/media/audio_mixer.h"
#include "engine/media/audio_source.h"
#include "engine/media/media_log_items.h"
#include "engine/testing/harness.h"
#include "engine/testing/media_probe.h"

using engine::testing::Harness;
using media_test::wav;

namespace {

// A view, not a copy: the string must outlive the returned span.
std::span<const std::byte> bytes(const std::string& s) {
    return std::as_bytes(std::span(s.data(), s.size()));
}

// A half-second click and a quarter-second horn under a test's own assets folder.
class Audio : public ::testing::Test {
protected:
    // The lengths come from frames over rate: 4000 / 8000 is 0.5 s and 2000 / 8000 is 0.25 s. The
    // files must be there before a scene that names them is loaded.
    void SetUp() override {
        folder.write("sounds/click.wav", wav(1, 8000, 16, 4000));
        folder.write("sounds/horn.wav", wav(2, 8000, 8, 2000));
    }
    // Takes the source's fields as a JSON object, braces included. A test may call it several
    // times, each time getting a source with fresh counters.
    void load(const std::string& source_fields) {
        h.load_scene(R"({"name": "s", "objects": [{"name": "Car", "components": [
            {"type": "AudioSource", "fields": )" +
                     source_fields + "}]}]}");
    }
    engine::AudioSource& source() { return h.component<engine::AudioSource>("/Car"); }

    Harness h;
    media_test::AssetFolder folder;
};

}  // namespace

TEST_F(Audio, ClipPlaysOutAfterItsLengthOverPitchInRealTime) {
    struct Case {
        float pitch;
        float time_scale;
        int frames;  // at 1/60 s
    };
    // The frame count is 0.5 s over pitch, times 60: pitch 2 gives 0.25 s, or 15 frames. The last
    // row stops game time and still needs 30 frames, since the clip runs on real time.
    for (const Case c : {Case{1, 1, 30}, Case{2, 1, 15}, Case{0.5f, 1, 60}, Case{1, 0, 30}}) {
        SCOPED_TRACE("pitch " + std::to_string(c.pitch) + ", time scale " +
                     std::to_string(c.time_scale));
        // Without play_on_awake false the clip would start during the load, and the explicit play
        // would no longer be the only one counted.
        load(R"({"clip": "sounds/click.wav", "play_on_awake": false, "pitch": )" +
             std::to_string(c.pitch) + "}");
        h.time().set_time_scale(c.time_scale);
        source().play();
        // Stopping one frame short and then ticking once pins the end to an exact frame.
        h.tick(c.frames - 1);
        EXPECT_TRUE(source().is_playing());
        EXPECT_EQ(engine::mixer().voices().size(), 1u);
        h.tick();
        EXPECT_FALSE(source().is_playing()) << "half a second of clip at this pitch";
        h.tick();
        EXPECT_TRUE(engine::mixer().voices().empty()) << "the mixer drops played-out voices";
        EXPECT_EQ(engine::testing::audio_plays(h, "/Car"), 1);
    }
}

TEST_F(Audio, LoopPauseStopAndDisable) {
    load(R"({"clip": "sounds/click.wav", "loop": true})");
    EXPECT_TRUE(source().is_playing()) << "plays on awake";
    EXPECT_EQ(source().play_count(), 1);
    h.tick(75);
    EXPECT_TRUE(source().is_playing()) << "a loop never plays out";
    EXPECT_NEAR(source().playback_position(), 0.25, 1e-6) << "1.25 s into a 0.5 s loop";

    source().pause();
    EXPECT_FALSE(source().is_playing());
    EXPECT_TRUE(source().is_paused());
    EXPECT_TRUE(engine::mixer().voices().empty());
    h.tick(30);
    source().unpause();
    EXPECT_TRUE(source().is_playing());
    EXPECT_NEAR(source().playback_position(), 0.25, 1e-6) << "resumes where it paused";

    source().stop();
    EXPECT_FALSE(source().is_playing());
    EXPECT_TRUE(engine::mixer().voices().empty());

    // The count goes from 1 on awake to 2 here. Unpausing did not add to it, the play while
    // disabled will not either, and re-enabling makes it 3.
    source().play();
    source().set_enabled(false);
    EXPECT_FALSE(source().is_playing()) << "disabling stops it";
    source().play();
    EXPECT_EQ(source().play_count(), 2) << "a disabled source does not play";
    EXPECT_TRUE(h.log().has(engine::log_items::audio_inactive, "cannot play"));
    source().set_enabled(true);
    EXPECT_EQ(source().play_count(), 3) << "re-enabling plays on awake again";
}

TEST_F(Audio, PitchChangesBendTheClipInPlayFromWhereItHasGot) {
    load(R"({"clip": "sounds/click.wav", "loop": true})");
    // Copied before the pitch changes, so the later comparison shows that the running voice was
    // altered and not replaced by a new one.
    const std::uint64_t serial = engine::mixer().voices().at(0).serial;
    h.tick(15);  // 0.25 s at pitch 1
    source().set_pitch(1.5f);
    EXPECT_NEAR(source().playback_position(), 0.25, 1e-6) << "a change does not jump";
    h.tick(15);  // 0.25 s at 1.5
    EXPECT_NEAR(source().playback_position(), 0.125, 1e-6) << "0.625 s into a 0.5 s loop";
    const engine::Voice& v = engine::mixer().voices().at(0);
    EXPECT_EQ(v.serial, serial) << "the same play goes on";
    EXPECT_FLOAT_EQ(v.pitch, 1.5f);
    // Works out the position from the voice alone. A new pitch therefore has to come with a new
    // start: applied to the whole 0.5 s played, 1.5 would give 0.75, or 0.25 in the loop, instead
    // of 0.125.
    EXPECT_NEAR(std::fmod(v.start_position + (h.time().real_time() - v.started_at) * v.pitch, 0.5),
                source().playback_position(), 1e-6)
        << "the voice carries the source's clock";

    // Paused at 0.125, the source gains nothing from the first 30 ticks. The next 30 add 0.5 s at
    // 0.5, which is 0.25, to reach 0.375.
    source().pause();
    source().set_pitch(0.5f);
    h.tick(30);
    source().unpause();
    h.tick(30);  // 0.5 s at 0.5
    EXPECT_NEAR(source().playback_position(), 0.375, 1e-6)
        << "a paused play resumes at its new pitch";

    // A one-time play ends when the new pitch has played the rest.
    load(R"({"clip": "sounds/click.wav"})");
    h.tick(15);
    source().set_pitch(2.0f);  // 0.25 s left: 0.125 s
    EXPECT_NEAR(engine::mixer().voices().at(0).ends_at, h.time().real_time() + 0.125, 1e-9);
    // 0.125 s is 7.5 frames, so the clip still plays after 7 ticks and is over after 8.
    h.tick(7);
    EXPECT_TRUE(source().is_playing());
    h.tick(1);
    EXPECT_FALSE(source().is_playing());
}

TEST_F(Audio, OneShotsAreCountedAndPlayOutOnTheirOwn) {
    // The source has no clip of its own, which one-shots do not need.
    load(R"({"play_on_awake": false})");
    source().play_one_shot(engine::load_sound("horn"), 0.5f);
    source().play_one_shot(engine::load_sound("horn"));
    EXPECT_TRUE(source().call("PlayOneShot", std::string("sounds/click.wav")))
        << "content plays one-shots by asset name";
    EXPECT_EQ(engine::testing::one_shot_plays(h, "/Car"), 3);
    EXPECT_EQ(engine::testing::last_one_shot(h, "/Car"), "sounds/click.wav");
    EXPECT_EQ(engine::testing::audio_plays(h, "/Car"), 0) << "one-shots are not plays of the clip";
    EXPECT_FALSE(source().is_playing());
    ASSERT_EQ(engine::mixer().voices().size(), 3u);
    EXPECT_FLOAT_EQ(engine::mixer().voices()[0].volume_scale, 0.5f);

    // 16 ticks are about 0.27 s, past the horns' 0.25 s but not the click's 0.5 s. Another 16 make
    // about 0.53 s and end the click too.
    h.tick(16);
    EXPECT_EQ(engine::mixer().voices().size(), 1u) << "the quarter-second horns are over";
    h.tick(16);
    EXPECT_TRUE(engine::mixer().voices().empty());

    // Neither an empty one-shot nor a play without a clip raises its counter.
    source().play_one_shot({});
    source().play();
    EXPECT_EQ(source().one_shot_count(), 3) << "nothing to play";
    EXPECT_EQ(source().play_count(), 0);
    EXPECT_TRUE(h.log().has(engine::log_items::audio_no_clip));
}

TEST_F(Audio, VolumeClampsAndContentOutsideTheRangeIsAnError) {
    load("{}");
    // Both ends of the range are allowed values. At run time a volume outside it is pulled to the
    // nearer end, while the same value in content fails the load below.
    for (const auto& [set, read] :
         {std::pair{-0.5f, 0.0f}, {0.0f, 0.0f}, {0.3f, 0.3f}, {1.0f, 1.0f}, {1.5f, 1.0f}}) {
        source().set_volume(set);
        EXPECT_FLOAT_EQ(source().volume(), read) << "set to " << set;
    }
    try {
        load(R"({"volume": 1.5})");
        FAIL() << "a volume above 1 loaded";
    } catch (const engine::ContentError& e) {
        EXPECT_EQ(e.location(), "/objects/0/components/0/fields/volume");
        EXPECT_NE(std::string(e.what()).find("0..1"), std::string::npos) << e.what();
    }
}

TEST(SoundClip, ReadsPcmWaveHeadersAndSamples) {
    struct Case {
        int channels, rate, bits, frames;
    };
    for (const Case c : {Case{1, 8000, 16, 4000}, Case{2, 44100, 16, 441}, Case{1, 22050, 8, 10},
                         Case{2, 11025, 8, 0}}) {
        SCOPED_TRACE(std::to_string(c.channels) + " ch, " + std::to_string(c.bits) + " bits");
        const auto image = wav(c.channels, c.rate, c.bits, c.frames);
        const auto clip = engine::SoundClip::parse(bytes(image), "t.wav", "t");
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->sample_rate(), c.rate);
        EXPECT_EQ(clip->frame_count(), static_cast<std::size_t>(c.frames));
        EXPECT_DOUBLE_EQ(clip->duration(), double(c.frames) / c.rate);
        // A file with no frames is valid and has a duration of 0, but it has no sample to index.
        if (c.frames > 0) {
            // The ramp wav() writes, as 16-bit samples.
            const int third = c.bits == 16 ? 300 : 3 * 256;
            // Index 3 counts samples across channels, so it is the same ramp step in mono and
            // stereo. The 8-bit byte there is 131, which is 3 above the midpoint of 128 and
            // becomes 3 * 256 = 768.
            EXPECT_EQ(clip->samples()[3], third);
        }
    }
}

TEST(SoundClip, MalformedWaveNamesTheByteAndWhatWasExpected) {
    const std::string good = wav(1, 8000, 16, 10);
    // Overwrites bytes in place without changing the length, so the offsets of all later fields
    // stay as they were.
    auto patch = [&](std::size_t at, std::string with) {
        std::string s = good;
        s.replace(at, with.size(), with);
        return s;
    };
    // The explicit length is needed because the text contains zero bytes, at which a plain literal
    // would end.
    auto no_fmt = std::string("RIFF\x0c\0\0\0WAVEdata\0\0\0\0", 20);
    struct Case {
        const char* label;
        std::string image;
        const char* location;
        const char* expected;
    };
    // Each location is where the broken field or chunk starts. The cut-short file is reported at
    // byte 36, the data chunk's header, and not where the bytes run out. The half-frame row claims
    // 19 bytes for 2-byte frames and is trimmed to just those 19, so it is not also a file cut
    // short.
    const Case cases[] = {
        {"empty", "", "byte 0", "'RIFF'"},
        {"not RIFF", patch(0, "RIFX"), "byte 0", "'RIFF'"},
        {"not WAVE", patch(8, "AVI "), "byte 8", "'WAVE'"},
        {"compressed", patch(20, std::string("\x03\0", 2)), "byte 20", "format 3"},
        {"six channels", patch(22, std::string("\x06\0", 2)), "byte 22", "1 or 2 channels"},
        {"24 bits", patch(34, std::string("\x18\0", 2)), "byte 34", "8 or 16 bits"},
        {"cut short", good.substr(0, good.size() - 4), "byte 36", "past the end"},
        {"half a frame", patch(40, std::string("\x13\0", 2)).substr(0, 44 + 19), "byte 44",
         "whole frames"},
        {"data first", no_fmt, "byte 12", "'fmt ' chunk before"},
        {"header only", good.substr(0, 36), "byte 36", "'data' chunk"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        try {
            engine::SoundClip::parse(bytes(c.image), "sounds/bad.wav", "bad");
            ADD_FAILURE() << "parsed";
        } catch (const engine::ContentError& e) {
            EXPECT_EQ(e.file(), "sounds/bad.wav");
            EXPECT_EQ(e.location(), c.location) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

TEST_F(Audio, ClipsLoadOnceFromAssetsAndBadFilesFailTheScene) {
    const auto click = engine::load_sound("click");
    // The first handle is still held here, so equal addresses mean one shared clip and not memory
    // used again.
    EXPECT_EQ(click.get(), engine::load_sound("click").get()) << "one instance per name";
    EXPECT_EQ(click->name(), "sounds/click.wav");
    EXPECT_DOUBLE_EQ(click->duration(), 0.5);
    EXPECT_EQ(engine::load_sound("horn")->channels(), 2);

    try {
        engine::load_sound("missing");
        FAIL() << "a missing clip loaded";
    } catch (const engine::ContentError& e) {
        EXPECT_NE(e.file().find("sounds/missing.wav"), std::string::npos) << e.what();
    }
    folder.write("sounds/bad.wav", std::string("RIFF\x04\0\0\0AVI ", 12));
    try {
        load(R"({"clip": "sounds/bad.wav"})");
        FAIL() << "a scene with a broken clip loaded";
    } catch (const engine::ContentError& e) {
        EXPECT_NE(e.file().find("sounds/bad.wav"), std::string::npos) << e.what();
        // The location is a byte in the sound file, not a path in the scene: the clip's own error
        // comes through the scene load unchanged.
        EXPECT_EQ(e.location(), "byte 8");
    }
}
