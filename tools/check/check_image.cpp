// The image view block check.
#include "tools/check/check_image.h"

#include "tools/check/item_values.h"

#include <vector>

// Works in two stages. The first needs only the block's text: it resolves the texture, then reads
// position and size, with 0 for a missing number. The second compares the rectangle with the
// loaded texture's width and height. A fault in one step does not stop the next, so one block can
// give several reports.
void CheckImageBlock(const nsSourceText& source, const nsTextItem& block, const std::string& file,
                     bool needsSize, nsAssetCheck& assets, nsCheckReport& report) {
    const nsLevelItems keys = ItemsOf(source, block);
    const int line = source.LineOf(block.marker);
    const std::string shown = "\"$" + block.name + "\"";
    const nsTextItem* texture = FirstItem(keys, "texture", false);
    TTextureRef loaded;
    if (!texture) {
        report.Add(file, line, shown + " has no \"$texture\": it is drawn as a plain rectangle");
    } else if (const std::optional<std::string> name = ItemString(source, *texture)) {
        loaded = assets.Texture(*name, {file, source.LineOf(texture->marker), ""});
    }
    TVec2 pos;
    TVec2 size;
    if (const nsTextItem* key = FirstItem(keys, "tex_pos", false)) {
        // ItemNumbers can return fewer than two values, so each index is tested first; "$tex_pos
        // 16" gives x 16 and y 0.
        const std::vector<float> numbers = ItemNumbers(source, *key, 2);
        pos.x = numbers.size() > 0 ? numbers[0] : 0.0f;
        pos.y = numbers.size() > 1 ? numbers[1] : 0.0f;
    }
    const nsTextItem* sizeKey = FirstItem(keys, "tex_size", false);
    if (sizeKey) {
        const std::vector<float> numbers = ItemNumbers(source, *sizeKey, 2);
        size.x = numbers.size() > 0 ? numbers[0] : 0.0f;
        size.y = numbers.size() > 1 ? numbers[1] : 0.0f;
    }
    // One zero side is enough: 64 by 0 is reported too.
    if (needsSize && (size.x == 0.0f || size.y == 0.0f)) {
        report.Add(
            file, sizeKey ? source.LineOf(sizeKey->marker) : line,
            shown +
                " gives no \"$tex_size\" width and height: the control has no size and can not be clicked");
    }
    // Without a texture there are no bounds to compare the rectangle with.
    if (!loaded) {
        return;
    }
    // A size of 0 runs to the texture's edge, as the view reads it.
    const float w = float(loaded->GetWidth());
    const float h = float(loaded->GetHeight());
    // With a width of 256, x 64 and size 0, this is 64 + (256 - 64) = 256, which the test below
    // accepts, since an edge equal to the texture's still counts as inside.
    const float right = pos.x + (size.x == 0.0f ? w - pos.x : size.x);
    const float bottom = pos.y + (size.y == 0.0f ? h - pos.y : size.y);
    if (pos.x < 0.0f || pos.y < 0.0f || right > w || bottom > h) {
        report.Add(file, line,
                   shown + " takes " + NumberText(pos.x) + " " + NumberText(pos.y) + " to " +
                       NumberText(right) + " " + NumberText(bottom) + ", outside its texture (" +
                       std::to_string(loaded->GetWidth()) + " by " + std::to_string(loaded->GetHeight()) +
                       ")");
    }
}
