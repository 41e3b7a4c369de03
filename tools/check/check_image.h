// An image view's block ("texture", "tex_pos", "tex_size"): its texture and the rectangle taken from it.
#pragma once

#include "tools/check/check_assets.h"
#include "tools/check/check_report.h"
#include "tools/check/source_text.h"
#include "tools/check/text_items.h"

#include <string>

// Reports a texture that does not load, a missing "$texture" (the image draws as a plain rectangle) and a
// rectangle that reaches outside its texture. With needsSize, a missing "$tex_size" is reported too: the
// view's size is then 0 (a control of that style has no size and can not be clicked).
void CheckImageBlock(const nsSourceText& source, const nsTextItem& block, const std::string& file,
                     bool needsSize, nsAssetCheck& assets, nsCheckReport& report);
