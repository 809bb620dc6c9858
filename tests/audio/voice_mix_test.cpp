/*
 * Tests the output side of audio: mixing voices into interleaved stereo floats, converting those
 * to 16-bit samples, and merging game snapshots into the list of playing voices. Mixing moves each
 * voice's cursor and marks a finished one-time clip, so the tests check the voices afterwards as
 * well as the buffer. Clips are synthetic, with values that can be computed from a position, which
 * lets expected samples be worked out without a reference file. The merge test is one running
 * sequence in which each step builds on the cursors left by the last.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/voice_mix.h"

using engine::SoundClip;
using engine::audio::mix_voices;
using engine::audio::MixVoice;

namespace {

// Also the output rate in most of these tests, so at pitch 1 one output frame moves the cursor by
// exactly one clip frame.
constexpr int kRate = 8000;
constexpr int kFrames = 100;

// A mono ramp: frame k holds k × 100, so any position's value is position × 100.
std::shared_ptr<const SoundClip> ramp() {
    std::vector<std::int16_t> samples(kFrames);
    for (int k = 0; k < kFrames; ++k) samples[k] = static_cast<std::int16_t>(k * 100);
    return std::make_shared<SoundClip>("ramp", 1, kRate, std::move(samples));
}

// The serial is fixed at 1. A test that merges several voices must give each its own, as merging
// matches voices by serial.
MixVoice voice(std::shared_ptr<const SoundClip> clip, float gain = 1, float pitch = 1,
               bool loop = false, double position = 0) {
    return {.serial = 1,
            .clip = std::move(clip),
            .gain = gain,
            .pitch = pitch,
            .loop = loop,
            .position = position};
}

float sample(double position) {
    return static_cast<float>(position * 100.0 / 32768.0);
}

}  // namespace

TEST(VoiceMix, VolumeMuteLoopEndAndPitchResampleTheClip) {
    struct Case {
        const char* label;
        float gain, pitch;
        bool loop;
        int out_frames;
        int sounding;  // output frames that carry the clip
        double end_position;
        bool finished;
    };
    // End positions are output frames × pitch, wrapped or stopped at the clip's 100 frames. A loop
    // of 250 frames ends at 250 - 200 = 50; at pitch 2 the clip is used up after 50 output frames;
    // at pitch 0.5, 80 frames reach position 40.
    const Case cases[] = {
        {"full volume", 1, 1, false, 60, 60, 60, false},
        {"half volume", 0.5f, 1, false, 60, 60, 60, false},
        {"muted: silent, but it moves on", 0, 1, true, 250, 0, 50, false},
        {"a loop wraps round", 1, 1, true, 250, 250, 50, false},
        {"a one-time clip ends", 1, 1, false, 250, kFrames, kFrames, true},
        {"pitch 2 plays twice as fast", 1, 2, false, 80, kFrames / 2, kFrames, true},
        {"pitch 0.5 interpolates between frames", 1, 0.5f, false, 80, 80, 40, false},
        {"pitch 0 stands still, silent", 1, 0, true, 80, 0, 0, false},
    };
    const auto clip = ramp();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        MixVoice v = voice(clip, c.gain, c.pitch, c.loop);
        // Filled with 7 so that stale content shows: the mixer must overwrite the whole buffer,
        // including the silent part after a clip ends.
        std::vector<float> out(2 * c.out_frames, 7.0f);
        mix_voices({&v, 1}, out, kRate);
        for (int i = 0; i < c.out_frames; ++i) {
            double at = i * static_cast<double>(c.pitch);
            if (c.loop) at = std::fmod(at, kFrames);
            const float expected = i < c.sounding ? c.gain * sample(at) : 0.0f;
            ASSERT_NEAR(out[2 * i], expected, 1e-6f) << "frame " << i;
            ASSERT_EQ(out[2 * i + 1], out[2 * i]) << "a mono clip plays on both sides";
        }
        EXPECT_NEAR(v.position, c.end_position, 1e-9);
        EXPECT_EQ(v.finished, c.finished);
    }
}

TEST(VoiceMix, ResamplesToTheOutputRateAndKeepsStereoSidesApart) {
    // Left climbs, right falls, at a quarter of the output rate: each frame lasts four.
    std::vector<std::int16_t> samples;
    for (int k = 0; k < 10; ++k) {
        samples.push_back(static_cast<std::int16_t>(k * 1000));
        samples.push_back(static_cast<std::int16_t>(-k * 1000));
    }
    MixVoice v = voice(std::make_shared<SoundClip>("lr", 2, 2000, samples));
    std::vector<float> out(2 * 8);
    mix_voices({&v, 1}, out, 8000);
    for (int i = 0; i < 8; ++i) {
        // One output frame is 2000 / 8000 = 0.25 clip frames, so frame 2 lies halfway between
        // samples 0 and 1000 and must read 500 / 32768. Taking a sample from the wrong side would
        // flip the sign.
        const float left = static_cast<float>(i) / 4 * 1000 / 32768;
        EXPECT_NEAR(out[2 * i], left, 1e-6f) << i;
        EXPECT_NEAR(out[2 * i + 1], -left, 1e-6f) << i;
    }
    EXPECT_DOUBLE_EQ(v.position, 2.0);
}

TEST(VoiceMix, VoicesAddUpAndTheSumIsClipped) {
    const auto loud =
        std::make_shared<SoundClip>("loud", 1, kRate, std::vector<std::int16_t>(8, 30000));
    std::vector<MixVoice> voices{voice(loud), voice(loud, 0.25f)};
    std::vector<float> out(2 * 4);
    mix_voices(voices, out, kRate);
    EXPECT_FLOAT_EQ(out[0], 1.0f) << "1.25 × 0.73 is past full scale";
    voices = {voice(loud, 0.5f), voice(loud, 0.25f)};
    // The same buffer is mixed into again. The result is 0.75 × 30000 / 32768, about 0.687, only
    // if the first mix is not added to.
    mix_voices(voices, out, kRate);
    EXPECT_NEAR(out[0], 0.75f * 30000 / 32768, 1e-6f);

    std::vector<std::int16_t> s16(out.size());
    // Full scale maps to 32767 on both sides, so -1 gives -32767 and not -32768. Half scale is
    // 16383.5, which rounds up to 16384.
    engine::audio::to_s16(std::vector<float>{1.0f, -1.0f, 0.5f, 2.0f}, s16);
    EXPECT_EQ(s16[0], 32767);
    EXPECT_EQ(s16[1], -32767);
    EXPECT_EQ(s16[2], 16384);
    EXPECT_EQ(s16[3], 32767) << "clamped";
}

TEST(VoiceMix, MergeKeepsCursorsAcrossSnapshotsAndResyncsOnlyFarOff) {
    using engine::audio::merge_snapshot;
    const auto long_clip =
        std::make_shared<SoundClip>("long", 1, kRate, std::vector<std::int16_t>(kRate * 2, 100));
    std::vector<MixVoice> playing;
    MixVoice a = voice(long_clip);
    a.serial = 1;
    MixVoice b = voice(long_clip, 1, 1, true, 30);
    b.serial = 2;
    merge_snapshot(playing, std::vector{a, b});
    ASSERT_EQ(playing.size(), 2u);
    EXPECT_EQ(playing[1].position, 30) << "a new voice starts where the game has it";

    // The output ran ahead of the game's clock by a few buffers: that is latency, not drift.
    playing[0].position = 1000;
    // The cursor is 800 frames ahead of this, or 0.1 s of the clip at 8000 frames a second, which
    // is still within the margin.
    a.position = 200;
    a.gain = 0.5f;
    a.pitch = 1.5f;
    merge_snapshot(playing, std::vector{a, b});
    EXPECT_EQ(playing[0].position, 1000);
    EXPECT_EQ(playing[0].gain, 0.5f) << "volume and pitch are taken from every snapshot";
    EXPECT_EQ(playing[0].pitch, 1.5f);

    // Past the margin (a stalled frame, a seek) the game's position wins.
    a.position = 1000 + engine::audio::kResyncSeconds * 1.5 * kRate + 10;
    // The margin is in seconds of output, so in clip frames it grows with the pitch, here 1.5. The
    // extra 10 frames put the gap just past it.
    merge_snapshot(playing, std::vector{a, b});
    EXPECT_EQ(playing[0].position, a.position);

    // Round a loop the short way: its last frame and its second are two frames apart.
    playing[1].position = 2 * kRate - 1;
    b.position = 1;
    // The clip has 16000 frames, so a plain subtraction would give 15998 and force a resync. The
    // cursor must stay where it is.
    merge_snapshot(playing, std::vector{a, b});
    EXPECT_EQ(playing[1].position, 2 * kRate - 1);

    // A one-time voice the output has played out stays over; a voice the game dropped stops.
    playing[0].finished = true;
    a.position = 0;
    // Position 0 is far from the cursor, yet it must not restart the voice while its serial is the
    // same. Voice b is left out of this snapshot and so must leave the list.
    merge_snapshot(playing, std::vector{a});
    ASSERT_EQ(playing.size(), 1u);
    EXPECT_TRUE(playing[0].finished);
    merge_snapshot(playing, std::vector<MixVoice>{});
    EXPECT_TRUE(playing.empty());
}
