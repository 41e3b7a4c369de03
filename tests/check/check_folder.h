// A throwaway data folder for checker tests: the baked art, fonts and sounds of the build, with the small
// clean scripts of fixtures/ in place of the game's own, so that each case breaks one known thing.
#pragma once

#include "app/pflib.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

class nsCheckFolder {
  public:
    nsCheckFolder() : mOldRoot(TFile::GetDataRoot()) {
        namespace fs = std::filesystem;
        std::string pattern = (fs::temp_directory_path() / "vorpelund-check-XXXXXX").string();
        if (mkdtemp(pattern.data())) {
            mFolder = pattern;
        }
        fs::copy(VORPELUND_DATA_DIR, mFolder,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        fs::remove_all(mFolder / "scripts");
        fs::copy(fs::path(VORPELUND_SOURCE_DIR) / "tests/check/fixtures", mFolder,
                 fs::copy_options::recursive);
        TFile::SetDataRoot(mFolder.string());
    }
    ~nsCheckFolder() {
        TFile::SetDataRoot(mOldRoot);
        std::error_code ignored;
        std::filesystem::remove_all(mFolder, ignored);
    }
    nsCheckFolder(const nsCheckFolder&) = delete;
    nsCheckFolder& operator=(const nsCheckFolder&) = delete;

    const std::filesystem::path& Path() const { return mFolder; }
    std::string Read(const std::string& name) const {
        std::ifstream in(mFolder / name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void Write(const std::string& name, const std::string& text) const {
        std::filesystem::create_directories((mFolder / name).parent_path());
        std::ofstream(mFolder / name, std::ios::binary | std::ios::trunc) << text;
    }

  private:
    std::string mOldRoot;
    std::filesystem::path mFolder;
};
