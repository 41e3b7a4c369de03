// One data file as the game reads it (comments removed), with the way back to the lines of the original.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// A place in the text where removing a comment glued two tokens into one, e.g. "5// note" + "7" -> "57".
struct nsGluedTokens {
    size_t offset = 0; // in the stripped text: the first character after the cut
};

class nsSourceText {
  public:
    // Reads the file at the relative name through the engine's files, exactly as the game loads it (up to a
    // first zero byte). False when it cannot be opened or read whole.
    bool Load(const char* name);
    // Takes the text directly (tests).
    void SetText(const std::string& original);

    bool Loaded() const { return mLoaded; }
    // The bytes as read, up to a first zero byte.
    const std::string& Original() const { return mOriginal; }
    // What the reader searches: the text with its comments removed.
    const std::string& Stripped() const { return mStripped; }
    // 1-based line in the original of a character of the stripped text (the end maps to the last line).
    int LineOf(size_t strippedOffset) const;
    // Every cut after which two non-blank characters meet that stood apart in the original.
    const std::vector<nsGluedTokens>& Glued() const { return mGlued; }
    // The file held a zero byte: everything after it is unseen by the game.
    bool HasZeroByte() const { return mZeroByte; }
    int ZeroByteLine() const { return mZeroLine; }

  private:
    std::string mOriginal;
    std::string mStripped;
    std::vector<size_t> mOrigin;     // for each stripped character, its offset in mOriginal
    std::vector<size_t> mLineStarts; // offsets in mOriginal where lines begin
    std::vector<nsGluedTokens> mGlued;
    bool mLoaded = false;
    bool mZeroByte = false;
    int mZeroLine = 0;
};

// Comment removal exactly as the reader does it (find the first opener outside quotes, cut through its
// closer, search again from the start; "//", then "/*", then ";"), keeping for each remaining character its
// offset in the input.
void StripCommentsMapped(const std::string& input, std::string& output, std::vector<size_t>& origin);
