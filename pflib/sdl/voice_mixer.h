// Mixing up to 16 sounds at once into stereo float, with fixed headroom and a soft limiter, so that no
// combination of plays ever reaches full scale. Knows nothing of devices: the audio callback and the
// offline tests drive it alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace sdlbackend {

// One sound ready to mix: mono or stereo frames at the mixer's rate.
struct MixSound {
    int channels = 1;
    std::vector<float> samples; // interleaved
    size_t Frames() const { return samples.size() / size_t(channels); }
};

class VoiceMixer {
  public:
    static constexpr int kVoices = 16;
    static constexpr int kRate = 48000;
    // Every sound is played 6 dB down: two sounds peaking at -6 dBFS together stay at -6 dBFS.
    static constexpr float kHeadroom = 0.5f;
    // Below this level the output is the plain sum; above it bends smoothly towards kCeiling.
    static constexpr float kKnee = 0.6f;
    static constexpr float kCeiling = 0.95f;

    // Starts a play from the sound's beginning and returns its voice, each side scaled by its gain (a
    // mono sound goes to both sides, at 1 and 1 as it is). With every voice busy the oldest play gives
    // way. The sound must stay alive until Stop(sound) or the play's end.
    int Play(const MixSound* sound, float left = 1.0f, float right = 1.0f);
    // Constant-power gains for a place from -1 (left) through 0 (middle) to 1 (right), beyond clamped:
    // left² + right² = 1, so a sound moved across keeps its loudness and is never louder on one side than
    // it is alone.
    static void PanGains(float pan, float& left, float& right);
    // Ends every play of the sound at once; after this it may be freed.
    void Stop(const MixSound* sound);
    void StopAll();
    // Muting fades the whole output out (and back in) within a few milliseconds, playing sounds too.
    void SetMuted(bool muted);
    bool IsMuted() const;
    int ActiveVoices() const;

    // Writes frames stereo frames (left, right) of the mix and moves every play on.
    void Mix(float* out, size_t frames);

    // The limiter's curve on one sample: identity below kKnee, never beyond kCeiling.
    static float Limit(float sample);

  private:
    struct Voice {
        const MixSound* sound = nullptr;
        size_t at = 0;
        uint64_t started = 0;
        float left = 1.0f;
        float right = 1.0f;
    };
    mutable std::mutex mLock;
    Voice mVoices[kVoices];
    uint64_t mPlays = 0;
    float mTargetGain = 1.0f;
    float mGain = 1.0f;
};

} // namespace sdlbackend
