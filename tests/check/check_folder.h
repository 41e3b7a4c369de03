// A scratch data folder for checker tests: the baked art, fonts and sounds of the build, with the small
// clean scripts of fixtures/ in place of the game's own, so that each case breaks one known thing.
#pragma once

#include "tests/support/temp_folder.h"

#include <filesystem>

class nsCheckFolder : public TempFolder {
  public:
    nsCheckFolder() {
        namespace fs = std::filesystem;
        fs::copy(VORPELUND_DATA_DIR, Path(),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        fs::remove_all(Path() / "scripts");
        fs::copy(fs::path(VORPELUND_SOURCE_DIR) / "tests/check/fixtures", Path(),
                 fs::copy_options::recursive);
    }
};
