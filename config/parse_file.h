// Whole-file loading: a data file read into one buffer, and the short-lived owner of its readers.
#pragma once

#include "config/parse_reader.h"
#include "config/smart_ptr.h"

#include <cstdint>
#include <vector>

// One file's bytes followed by a zero byte (size + 1 bytes in all).
class nsFile {
  public:
    // Reads the file at the relative name in one call; null when it cannot be opened or read whole.
    static nsFile* Load(const char* name);

    nsFile() = default;
    nsFile(const nsFile&) = delete;
    nsFile& operator=(const nsFile&) = delete;
    virtual ~nsFile();

    char* data = nullptr; // owned; null until loaded
    int32_t size = 0;
};

// Loads files for one loading function and hands out readers over them. Create it as a local object:
// every reader and file it holds is freed when it goes out of scope. Nothing is cached: each Open reads
// the file from disk again.
class nsParseFile {
  public:
    nsParseFile() = default;
    nsParseFile(const nsParseFile&) = delete;
    nsParseFile& operator=(const nsParseFile&) = delete;
    virtual ~nsParseFile();

    // A reader over the file's text, valid until this object is destroyed; null when the name is null
    // or empty, the file is missing or unreadable, or it is empty.
    nsParseReader* Open(const char* name);

  private:
    struct Entry {
        nsSmartPtr<nsFile> file;         // the entry is its only holder
        nsParseReader* reader = nullptr; // null when the file was empty
    };
    std::vector<Entry> mFiles; // in the order of the Open calls
};
