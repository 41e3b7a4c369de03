// Texture and sound checks: the engine's own guarded open and PNG decoding, and a full Ogg Vorbis decode.
#include "tools/check/check_assets.h"

#include "config/parse_file.h"
#include "pflib/backend.h"
#include "pflib/data_file.h"
#include "pflib/png_decode.h"
#include "pflib/read_file.h"
#include "pflib/texture_variant.h"
#include "tools/check/ogg_decode.h"

#include <filesystem>
#include <map>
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

// The decoded size of a variant, or false when it does not decode. Remembered for the process while the
// file keeps its size and time, so repeated checks of one data folder (the fuzzer's inputs, say) decode
// each variant once.
bool DecodedSize(const std::string& name, uint32_t& width, uint32_t& height) {
    struct Decoded {
        uintmax_t bytes = 0;
        std::filesystem::file_time_type written{};
        bool decodes = false;
        uint32_t width = 0;
        uint32_t height = 0;
    };
    static std::map<std::string, Decoded> known;
    const std::filesystem::path path = TFile::Resolve(name);
    std::error_code sizeError;
    std::error_code timeError;
    const uintmax_t bytes = std::filesystem::file_size(path, sizeError);
    const std::filesystem::file_time_type written = std::filesystem::last_write_time(path, timeError);
    const bool error = sizeError || timeError;
    auto entry = known.find(path.string());
    if (error || entry == known.end() || entry->second.bytes != bytes || entry->second.written != written) {
        Decoded decoded;
        decoded.bytes = bytes;
        decoded.written = written;
        std::vector<uint8_t> data;
        std::vector<uint8_t> rgba;
        decoded.decodes = pfcommon::ReadWholeFile(name, data) &&
                          DecodePng(data.data(), data.size(), decoded.width, decoded.height, rgba);
        if (error) {
            width = decoded.width;
            height = decoded.height;
            return decoded.decodes;
        }
        entry = known.insert_or_assign(path.string(), decoded).first;
    }
    width = entry->second.width;
    height = entry->second.height;
    return entry->second.decodes;
}

std::string SizeText(uint32_t width, uint32_t height) {
    return std::to_string(width) + " by " + std::to_string(height);
}

} // namespace

bool IsAdditionFile(const std::string& name) {
    return name == "textures/speaker.png" || name == "sounds/refuse.ogg";
}

void nsAssetCheck::Note(const std::string& name, const std::string& file, int line,
                        const std::string& message) {
    if (IsAdditionFile(name)) {
        mReport.Warn(file, line, message);
    } else {
        mReport.Add(file, line, message);
    }
}

void nsAssetCheck::Report(const std::string& kind, const std::string& name, const std::string& fault,
                          const nsNamedAt& at) {
    if (at.file.empty()) {
        Note(name, name, 0, "the file " + fault + ": " + at.purpose);
        return;
    }
    Note(name, at.file, at.line, kind + " \"" + name + "\" " + fault);
}

TTextureRef nsAssetCheck::Texture(const std::string& name, const nsNamedAt& at) {
    auto known = mTextures.find(name);
    if (known == mTextures.end()) {
        known = mTextures.emplace(name, TTexture::Get(name.c_str(), 0)).first;
    }
    if (!known->second) {
        const std::string fault = OpenFault(name);
        Report("texture", name, fault.empty() ? "is not a PNG image the game can decode" : fault, at);
        return known->second;
    }
    // A variant's fault is the file's, not the reference's: it is reported once, where the texture is
    // first named.
    if (mVariantsChecked.insert(name).second) {
        for (const std::string& fault : VariantFaults(name, known->second)) {
            // A texture the code names is reported on itself: the 1x file is the one a person looks for.
            if (at.file.empty()) {
                mReport.Warn(name, 0, fault);
            } else {
                mReport.Warn(at.file, at.line, "texture \"" + name + "\": " + fault);
            }
        }
    }
    return known->second;
}

std::vector<std::string> nsAssetCheck::VariantFaults(const std::string& name,
                                                     const TTextureRef& texture) const {
    std::vector<std::string> faults;
    // Every scale the engine may pick besides 1x, named as it names them.
    for (int scale = 2; scale <= pfcommon::kMaxVariant; ++scale) {
        const std::string variant = pfcommon::VariantName(str(name.c_str()), scale);
        const std::string shown = "its " + std::to_string(scale) + "x variant \"" + variant + "\" ";
        const std::string fault = OpenFault(variant);
        if (fault == "does not exist") {
            faults.push_back(shown + "is missing, so the 1x image is magnified on windows of that scale");
            continue;
        }
        if (!fault.empty()) {
            faults.push_back(shown + fault);
            continue;
        }
        uint32_t width = 0;
        uint32_t height = 0;
        if (!DecodedSize(variant, width, height)) {
            faults.push_back(shown + "is not a PNG image the game can decode");
            continue;
        }
        const uint32_t wantWidth = texture->GetWidth() * uint32_t(scale);
        const uint32_t wantHeight = texture->GetHeight() * uint32_t(scale);
        if (width != wantWidth || height != wantHeight) {
            faults.push_back(shown + "is " + SizeText(width, height) + ", not " + std::to_string(scale) +
                             " times the 1x image's " + SizeText(texture->GetWidth(), texture->GetHeight()) +
                             " (" + SizeText(wantWidth, wantHeight) + ")");
        }
    }
    return faults;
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
