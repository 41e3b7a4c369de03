// Texture and sound checks: the engine's own PNG decoding, and a full Ogg Vorbis decode for sounds.
#include "tools/check/check_assets.h"

#include "config/parse_file.h"
#include "tools/check/ogg_decode.h"

#include <memory>

namespace {

bool Exists(const std::string& name) {
    TFile file;
    return file.Open(name.c_str(), TFile::kRead);
}

} // namespace

void nsAssetCheck::Report(const std::string& kind, const std::string& name, const std::string& fault,
                          const nsNamedAt& at) {
    if (at.file.empty()) {
        mReport.Add(name, 0, "the file " + fault + ": " + at.purpose);
        return;
    }
    mReport.Add(at.file, at.line, kind + " \"" + name + "\" " + fault);
}

TTextureRef nsAssetCheck::Texture(const std::string& name, const nsNamedAt& at) {
    auto known = mTextures.find(name);
    if (known == mTextures.end()) {
        known = mTextures.emplace(name, TTexture::Get(name.c_str(), 0)).first;
    }
    if (!known->second) {
        Report("texture", name, Exists(name) ? "is not a PNG image the game can decode" : "does not exist",
               at);
    }
    return known->second;
}

bool nsAssetCheck::Sound(const std::string& name, const nsNamedAt& at) {
    auto known = mSoundFaults.find(name);
    if (known == mSoundFaults.end()) {
        std::string fault;
        std::unique_ptr<nsFile> file(nsFile::Load(name.c_str()));
        if (!file) {
            fault = "does not exist";
        } else if (!DecodesAsOggVorbis(reinterpret_cast<const uint8_t*>(file->data), size_t(file->size))) {
            fault = "is not an Ogg Vorbis sound the game can decode";
        }
        known = mSoundFaults.emplace(name, fault).first;
    }
    if (!known->second.empty()) {
        Report("sound", name, known->second, at);
    }
    return known->second.empty();
}
