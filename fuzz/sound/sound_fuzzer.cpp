// Fuzzes the real backend's sound loading: the bytes go where a sound file's bytes go, and what loads is
// mixed to its end. Most mutations get their page checksums mended, as a crafted file would have them.
#include "pflib/backend.h"
#include "pflib/sdl/sound_mixer.h"
#include "pflib/sdl/voice_mixer.h"
#include "tests/support/ogg_pages.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
    const size_t mutated = LLVMFuzzerMutate(data, size, maxSize);
    // One in eight keeps its bad checksums, so the refusal of damaged pages is fuzzed as well.
    if (seed % 8 != 0) {
        oggpages::FixCrcs(data, mutated);
    }
    return mutated;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    void* sound = pfbackend::LoadSound(data, size, "fuzz.ogg");
    if (!sound) {
        return 0;
    }
    const auto* mix = static_cast<const sdlbackend::MixSound*>(sound);
    sdlbackend::VoiceMixer mixer;
    mixer.Play(mix);
    mixer.Play(mix);
    std::vector<float> out(2 * 1024);
    while (mixer.ActiveVoices() > 0) {
        mixer.Mix(out.data(), 1024);
        for (const float s : out) {
            if (!(std::fabs(s) < 1.0f)) {
                std::abort(); // full scale or NaN out of the mixer
            }
        }
    }
    pfbackend::FreeSound(sound);
    return 0;
}
