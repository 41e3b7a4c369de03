// Arbitrary bytes through the configuration reader: every block, key and getter, checked against the
// plain reference comment removal and the C library's own number scanning.
#include "config/comment_strip.h"
#include "config/parse_reader.h"
#include "config/scan_float.h"
#include "tests/config/reader_walk.h"
#include "tests/config/reference_strip.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

// The reference removal searches from the start after every cut: keep its inputs small.
constexpr size_t kReferenceLimit = 4096;

void CheckNumberScan(const char* text) {
    float ours = 0.0f;
    const char* end = ScanFloat(text, &ours);
    float library = 0.0f;
    int taken = -1;
    const bool libraryOk = std::sscanf(text, "%f%n", &library, &taken) == 1;
    if (libraryOk != (end != nullptr)) {
        __builtin_trap();
    }
    if (libraryOk && (end - text != taken || (std::memcmp(&ours, &library, sizeof ours) != 0 &&
                                              !(std::isnan(ours) && std::isnan(library))))) {
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An exactly sized copy: a read past the terminating zero is caught by ASan.
    std::unique_ptr<char[]> text(new char[size + 1]);
    std::memcpy(text.get(), data, size);
    text[size] = '\0';

    const std::string original(text.get());
    CheckNumberScan(text.get());
    if (original.size() <= kReferenceLimit) {
        std::unique_ptr<char[]> stripped(new char[size + 1]);
        std::memcpy(stripped.get(), text.get(), size + 1);
        StripComments(stripped.get());
        if (ReferenceStrip(original) != stripped.get()) {
            __builtin_trap();
        }
    }

    nsParseReader* reader = CreateReader(text.get());
    const std::string first = WalkReader(reader);
    // A walk ends where it began, so walking again reads the same.
    if (reader && (reader->depth != 0 || WalkReader(reader) != first)) {
        __builtin_trap();
    }
    FreeReader(reader);
    return 0;
}
