// The values of keys as the game's reader takes them, and small lookups over a level's items.
#pragma once

#include "tools/check/source_text.h"
#include "tools/check/text_items.h"

#include <optional>
#include <string>
#include <vector>

// The key's string as GetString gives it (character codes expanded, cut to 255), or none when the value
// is not a closed quoted string.
std::optional<std::string> ItemString(const nsSourceText& source, const nsTextItem& key);
// Up to max numbers scanned after the key the way the reader scans them; fewer when they stop scanning.
std::vector<float> ItemNumbers(const nsSourceText& source, const nsTextItem& key, int max);
// The first key (or block) of that name, as the reader's search finds it; null when there is none.
const nsTextItem* FirstItem(const nsLevelItems& level, const char* name, bool block);
// Every key (or block) of that name, in file order.
std::vector<const nsTextItem*> AllItems(const nsLevelItems& level, const char* name, bool block);
// The items inside a block.
nsLevelItems ItemsOf(const nsSourceText& source, const nsTextItem& block);
// The whole file's top level.
nsLevelItems TopItems(const nsSourceText& source);

// A short, one-line quotation of text for a message, with unprintable bytes shown as codes.
std::string Quote(const std::string& text, size_t maxLength = 40);
// A character for a message: 'A', or its code when it does not print.
std::string CharName(unsigned char c);
// A number as a person would write it: 10, 0.5, 1e+30.
std::string NumberText(float value);
