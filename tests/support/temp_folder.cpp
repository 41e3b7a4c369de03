// A scratch data folder for one test, removed with it, and the data root pointed at it meanwhile.
#include "tests/support/temp_folder.h"

#include "app/pflib.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

TempFolder::TempFolder() : mOldRoot(TFile::GetDataRoot()) {
    // mkdtemp makes the folder itself, so two tests running at once never share one.
    std::string pattern = (std::filesystem::temp_directory_path() / "vorpelund-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        throw std::runtime_error("no scratch folder in " + std::filesystem::temp_directory_path().string());
    }
    mPath = pattern;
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
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

void TempFolder::Copy(const std::string& name, const std::filesystem::path& source) const {
    const std::filesystem::path file = mPath / name;
    std::filesystem::create_directories(file.parent_path());
    std::filesystem::copy_file(std::filesystem::path(VORPELUND_SOURCE_DIR) / source, file,
                               std::filesystem::copy_options::overwrite_existing);
}

std::string TempFolder::Read(const std::string& name) const {
    std::ifstream in(mPath / name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void TempFolder::Remove(const std::string& name) const {
    std::filesystem::remove(mPath / name);
}
