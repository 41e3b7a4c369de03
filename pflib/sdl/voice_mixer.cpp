// The mixing loop and the limiter behind every sound the game plays.
#include "pflib/sdl/voice_mixer.h"

#include <algorithm>
#include <cmath>

namespace sdlbackend {

namespace {

// Mute and unmute ramp over 5 ms: a cut in the middle of a sound would click.
constexpr float kGainStep = 1.0f / (0.005f * VoiceMixer::kRate);

} // namespace

void VoiceMixer::PanGains(float pan, float& left, float& right) {
    // Pan maps to an angle from 0 to a quarter turn, so left and right are its cosine and sine.
    // The middle, pan 0, gives 45 degrees and about 0.707 on each side.
    const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * 3.14159265f;
    left = std::cos(angle);
    right = std::sin(angle);
}

int VoiceMixer::Play(const MixSound* sound, float left, float right) {
    // An empty sound never gets a voice: Mix relies on a held voice having at least one frame
    // left.
    if (!sound || sound->Frames() == 0) {
        return -1;
    }
    std::lock_guard<std::mutex> hold(mLock);
    // The first free voice ends the search. Otherwise chosen ends on the smallest start number,
    // the oldest play, which is cut off.
    int chosen = 0;
    for (int i = 0; i < kVoices; ++i) {
        if (!mVoices[i].sound) {
            chosen = i;
            break;
        }
        if (mVoices[i].started < mVoices[chosen].started) {
            chosen = i;
        }
    }
    mVoices[chosen] = Voice{sound, 0, ++mPlays, left, right};
    return chosen;
}

void VoiceMixer::Stop(const MixSound* sound) {
    // Mix holds the same lock for its whole pass, so once this returns no mix is still reading the
    // samples.
    std::lock_guard<std::mutex> hold(mLock);
    for (auto& voice : mVoices) {
        if (voice.sound == sound) {
            voice = Voice();
        }
    }
}

void VoiceMixer::StopAll() {
    std::lock_guard<std::mutex> hold(mLock);
    for (auto& voice : mVoices) {
        voice = Voice();
    }
}

void VoiceMixer::SetMuted(bool muted) {
    std::lock_guard<std::mutex> hold(mLock);
    // Only the target changes here; Mix walks mGain towards it. IsMuted therefore answers true
    // while the fade is still sounding.
    mTargetGain = muted ? 0.0f : 1.0f;
}

bool VoiceMixer::IsMuted() const {
    std::lock_guard<std::mutex> hold(mLock);
    return mTargetGain == 0.0f;
}

int VoiceMixer::ActiveVoices() const {
    std::lock_guard<std::mutex> hold(mLock);
    return int(std::count_if(std::begin(mVoices), std::end(mVoices), [](const Voice& v) { return v.sound; }));
}

float VoiceMixer::Limit(float sample) {
    const float level = std::fabs(sample);
    if (level <= kKnee) {
        return sample;
    }
    const float room = kCeiling - kKnee;
    // The curve leaves the knee with slope 1, so there is no corner. A level of 1.0 gives 0.6 +
    // 0.35 * tanh(0.4 / 0.35), about 0.885.
    const float bent = kKnee + room * std::tanh((level - kKnee) / room);
    return std::copysign(std::min(bent, kCeiling), sample);
}

void VoiceMixer::Mix(float* out, size_t frames) {
    std::fill(out, out + frames * 2, 0.0f);
    std::lock_guard<std::mutex> hold(mLock);
    for (auto& voice : mVoices) {
        if (!voice.sound) {
            continue;
        }
        const MixSound& sound = *voice.sound;
        // The subtraction can't wrap, because a voice that reaches its sound's end is freed below
        // in the same call.
        const size_t count = std::min(frames, sound.Frames() - voice.at);
        // The position counts frames, the samples are interleaved, hence the factor.
        const float* from = sound.samples.data() + voice.at * size_t(sound.channels);
        const float left = voice.left;
        const float right = voice.right;
        if (sound.channels == 1) {
            for (size_t i = 0; i < count; ++i) {
                out[2 * i] += left * from[i];
                out[2 * i + 1] += right * from[i];
            }
        } else {
            for (size_t i = 0; i < count; ++i) {
                out[2 * i] += left * from[2 * i];
                out[2 * i + 1] += right * from[2 * i + 1];
            }
        }
        voice.at += count;
        if (voice.at >= sound.Frames()) {
            voice = Voice();
        }
    }
    for (size_t i = 0; i < frames; ++i) {
        // One step of 1/240 per frame makes a full fade 240 frames long, across calls if need be.
        // Clamping lands exactly on the target, which ends the ramp.
        if (mGain != mTargetGain) {
            mGain = mGain < mTargetGain ? std::min(mTargetGain, mGain + kGainStep)
                                        : std::max(mTargetGain, mGain - kGainStep);
        }
        const float gain = kHeadroom * mGain;
        // Limiting comes after the voices are summed and scaled: two samples of 0.5 add to 1.0,
        // become 0.5 and pass unbent.
        out[2 * i] = Limit(out[2 * i] * gain);
        out[2 * i + 1] = Limit(out[2 * i + 1] * gain);
    }
}

} // namespace sdlbackend
