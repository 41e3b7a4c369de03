// What both menu fuzzers share: their start-up, a data folder over the baked data, and a workout of a
// loaded window.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class nsMenuManager;
class nsMenuWnd;

// LLVMFuzzerInitialize, defined with these, makes the folder once (and the font manager, recording off).
// The folder it made.
const std::string& FuzzRoot();
// The menu manager made for one input, with the folder's style file read; the input destroys it.
nsMenuManager* FreshMenus();

// A fresh folder whose fonts/, textures/ and sounds/ are the baked data's and whose scripts/ is its own
// (with a copy of the game's style file); the engine's data root is pointed at it. Returns the folder.
std::string MakeFuzzDataRoot();
// Writes the bytes to the file, relative to the data root.
void WriteDataFile(const std::string& root, const char* name, const uint8_t* data, size_t size);
// Opens the window and puts every control through the pointer, the keyboard, updates and drawing.
void WorkOut(nsMenuWnd* window);
