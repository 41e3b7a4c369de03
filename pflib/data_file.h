// The one guarded way into a data file: every reader of the game, its engine and its tools opens here.
//
// A data file may be anything a user or a broken install put in its place: a FIFO, a device, a folder, a
// sparse file of gigabytes, or a name that points out of the data folder. None of these may hang, flood or
// stop the game, so the open never blocks, takes only plain files, and refuses sizes far above what the
// game ships for the file's kind.
#pragma once

#include "app/pflib.h"

#include <cstdint>

namespace pfcommon {

enum class FileKind { kText, kImage, kSound };

// The kind by the name's extension: ".png" images, ".ogg" sounds, everything else text.
FileKind KindOfName(const str& name);
// The largest file of a kind the game reads (the shipped ones are a few dozen kilobytes).
int64_t SizeCap(FileKind kind);
// A relative name that stays inside the data folder: not absolute, no ".." part.
bool IsDataName(const str& name);

// Opens the named data file for reading. The descriptor (close it with close()) and the file's size, or -1
// when the name is refused, the file is missing, not a plain file, larger than its kind's cap, or reached
// through a link that leads out of the data folder.
int OpenDataFile(const str& name, int64_t& size);

} // namespace pfcommon
