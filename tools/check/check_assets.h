// Textures and sounds named by the data: each checked once, reported where it is named.
#pragma once

#include "app/pflib.h"
#include "tools/check/check_report.h"

#include <map>
#include <set>
#include <string>
#include <vector>

// Where a file is named: a line of a data file, or nowhere (the game's code names it); then a problem is
// reported on the named file itself, with what it is for.
struct nsNamedAt {
    std::string file;
    int line = 0;
    std::string purpose; // for files the code names: what goes missing, e.g. "the board's cells"
};

// The files the game's additions bring (the speaker, the refused click's sound): the game plays without
// them, so their problems are warnings.
bool IsAdditionFile(const std::string& name);

class nsAssetCheck {
  public:
    explicit nsAssetCheck(nsCheckReport& report) : mReport(report) {}

    // The texture as the game gets it; empty (and reported) when it does not exist or decode. A texture
    // that loads has its sharper variants checked too (name@2x.png, name@3x.png beside it): each must
    // decode and be exactly that many times the 1x size; a fault there is reported once, at the first name,
    // as a warning (the game magnifies the 1x image instead).
    TTextureRef Texture(const std::string& name, const nsNamedAt& at);
    // Whether the sound exists and decodes; reported when it does not.
    bool Sound(const std::string& name, const nsNamedAt& at);

  private:
    void Report(const std::string& kind, const std::string& name, const std::string& fault,
                const nsNamedAt& at);
    // What is wrong with each variant of the loaded texture, one line per faulty variant.
    std::vector<std::string> VariantFaults(const std::string& name, const TTextureRef& texture) const;

    // Adds the problem of that file: a warning for the files of the game's own additions.
    void Note(const std::string& name, const std::string& file, int line, const std::string& message);

    nsCheckReport& mReport;
    std::map<std::string, TTextureRef> mTextures; // every texture asked for, kept so it decodes once
    std::set<std::string> mVariantsChecked; // textures whose variants are checked (and reported) already
    std::map<std::string, std::string> mSoundFaults;
};
