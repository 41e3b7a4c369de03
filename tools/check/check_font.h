// Font descriptions: each one checked once, with what texts drawn with it need to know.
#pragma once

#include "tools/check/check_assets.h"
#include "tools/check/check_report.h"

#include <map>
#include <string>

struct nsFontFacts {
    bool loads = false;
    std::string fault; // why it does not load, for the places that name it
};

struct nsFont;

// Reports the characters of text that the font does not draw, at the given place.
void CheckCharacters(const nsFont* font, const std::string& fontName, const std::string& text,
                     const std::string& what, const std::string& file, int line, nsCheckReport& report);

class nsFontCheck {
  public:
    nsFontCheck(nsCheckReport& report, nsAssetCheck& assets) : mReport(report), mAssets(assets) {}

    // Checks the font description once (its own problems are reported in it) and gives what it holds.
    const nsFontFacts& Check(const std::string& name);

  private:
    nsFontFacts Examine(const std::string& name);

    nsCheckReport& mReport;
    nsAssetCheck& mAssets;
    std::map<std::string, nsFontFacts> mFonts;
};
