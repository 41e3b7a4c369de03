// Whole-file loading through the engine's file layer, and the owner of the readers over the files.
#include "config/parse_file.h"

#include "app/pflib.h"

#include <cstdint>
#include <new>

nsFile::~nsFile() {
    delete[] data;
}

nsFile* nsFile::Load(const char* name) {
    if (!name) {
        return nullptr;
    }
    TFile file; // closed on every return path
    if (!file.Open(name, TFile::kRead)) {
        return nullptr;
    }
    nsFile* loaded = new (std::nothrow) nsFile;
    if (!loaded) {
        return nullptr;
    }
    file.Seek(0, TFile::kSeekEnd);
    const int64_t size = file.Tell();
    file.Seek(0, TFile::kSeekBegin);
    // The size and its terminating zero must fit the size field; a failed Tell gives a negative size.
    if (size < 0 || size >= INT32_MAX) {
        delete loaded;
        return nullptr;
    }
    loaded->size = static_cast<int32_t>(size);
    loaded->data = new (std::nothrow) char[static_cast<size_t>(size) + 1];
    if (!loaded->data ||
        file.Read(loaded->data, static_cast<uint32_t>(size)) != static_cast<uint32_t>(size)) {
        delete loaded;
        return nullptr;
    }
    loaded->data[size] = '\0';
    return loaded;
}

nsParseFile::~nsParseFile() {
    for (Entry& entry : mFiles) {
        FreeReader(entry.reader);
        entry.reader = nullptr;
    }
    // Releasing the last reference to each file frees its buffer, which the readers pointed into.
    mFiles.clear();
}

nsParseReader* nsParseFile::Open(const char* name) {
    if (!name || !*name) {
        return nullptr;
    }
    nsSmartPtr<nsFile> file(nsFile::Load(name));
    if (!file) {
        return nullptr;
    }
    // Comment removal rewrites the buffer in place; an empty file gives no reader but is still kept.
    nsParseReader* reader = CreateReader(file->data);
    mFiles.push_back(Entry{file, reader});
    return reader;
}
