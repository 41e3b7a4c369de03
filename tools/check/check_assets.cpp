// Texture and sound checks: the engine's own guarded open and PNG decoding, and a full Ogg Vorbis decode.
#include "tools/check/check_assets.h"

#include "config/parse_file.h"
#include "pflib/data_file.h"
#include "tools/check/ogg_decode.h"

#include <filesystem>
#include <memory>

namespace {

// Why the game's guarded open refuses the file, or "" when it opens. Looks without opening: a FIFO is
// never opened here either.
std::string OpenFault(const std::string& name) {
    if (!pfcommon::IsDataName(name)) {
        return "leaves the data folder (an absolute name, or one with \"..\")";
    }
    std::error_code error;
    const std::filesystem::path path = TFile::Resolve(name);
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status)) {
        return "does not exist";
    }
    if (!std::filesystem::is_regular_file(status)) {
        return "is not a plain file";
    }
    const int64_t cap = pfcommon::SizeCap(pfcommon::KindOfName(name));
    const uintmax_t size = std::filesystem::file_size(path, error);
    if (!error && size > uintmax_t(cap)) {
        return "is larger than the game reads (" + std::to_string(cap >> 20) + " MiB)";
    }
    TFile file;
    return file.Open(name.c_str(), TFile::kRead) ? "" : "can not be read";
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
        const std::string fault = OpenFault(name);
        Report("texture", name, fault.empty() ? "is not a PNG image the game can decode" : fault, at);
    }
    return known->second;
}

bool nsAssetCheck::Sound(const std::string& name, const nsNamedAt& at) {
    auto known = mSoundFaults.find(name);
    if (known == mSoundFaults.end()) {
        std::string fault;
        std::unique_ptr<nsFile> file(nsFile::Load(name.c_str()));
        if (!file) {
            fault = OpenFault(name);
            fault = fault.empty() ? "can not be read" : fault;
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
