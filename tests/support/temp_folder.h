// A scratch data folder for one test, removed with it, and the data root pointed at it meanwhile.
#pragma once

#include <filesystem>
#include <string>

class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return mPath; }
    // Writes a file (folders made as needed) relative to the folder.
    void Write(const std::string& name, const std::string& bytes) const;
    // Copies a file under the given name; a relative source is read from the top of the source tree.
    void Copy(const std::string& name, const std::filesystem::path& source) const;
    std::string Read(const std::string& name) const;
    void Remove(const std::string& name) const;

  private:
    std::filesystem::path mPath;
    std::string mOldRoot;
};
