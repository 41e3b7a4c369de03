// A throwaway data folder for one test: files written into it, the engine's data root pointed at it.
#pragma once

#include "app/pflib.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class TempDataRoot {
  public:
    TempDataRoot() : mOldRoot(TFile::GetDataRoot()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "vorpelund-test-XXXXXX").string();
        if (mkdtemp(pattern.data())) {
            mFolder = pattern;
        }
        TFile::SetDataRoot(mFolder.string());
    }
    ~TempDataRoot() {
        TFile::SetDataRoot(mOldRoot);
        std::error_code ignored;
        std::filesystem::remove_all(mFolder, ignored);
    }
    TempDataRoot(const TempDataRoot&) = delete;
    TempDataRoot& operator=(const TempDataRoot&) = delete;

    void Write(const std::string& name, const std::string& text) const {
        const std::filesystem::path path = mFolder / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    // Copies a file of the source tree (relative to its top) under the given name.
    void Copy(const std::string& name, const std::string& source) const {
        const std::filesystem::path path = mFolder / name;
        std::filesystem::create_directories(path.parent_path());
        std::filesystem::copy_file(std::filesystem::path(VORPELUND_SOURCE_DIR) / source, path,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    void Remove(const std::string& name) const { std::filesystem::remove(mFolder / name); }

  private:
    std::string mOldRoot;
    std::filesystem::path mFolder;
};
