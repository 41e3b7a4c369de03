// A scratch folder for one test, removed with it, and the data root pointed at it meanwhile.
#include "tests/support/temp_folder.h"

#include "app/pflib.h"

#include <fstream>
#include <random>

TempFolder::TempFolder() : mOldRoot(TFile::GetDataRoot()) {
    std::random_device seed;
    mPath = std::filesystem::temp_directory_path() / ("pflib-test-" + std::to_string(seed()));
    std::filesystem::create_directories(mPath);
    TFile::SetDataRoot(mPath.string());
}

TempFolder::~TempFolder() {
    TFile::SetDataRoot(mOldRoot);
    std::error_code ignored;
    std::filesystem::remove_all(mPath, ignored);
}

void TempFolder::Write(const std::string& name, const std::string& bytes) const {
    const std::filesystem::path file = mPath / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << bytes;
}
