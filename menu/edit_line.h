// The text of a one-line edit field with its caret and its length limit.
#pragma once

#include <cstdint>

class nsEditLine {
  public:
    static constexpr int32_t kMaxChars = 255;

    // Copies at most 255 characters, cuts them to the max length and puts the caret at the end. A null
    // text gives an empty line.
    void SetText(const char* newText);
    // Types c at the caret; nothing when the line is full. A zero byte would end the line early, so it
    // is refused too.
    void InsertChar(char c);
    // Backspace: removes the character before the caret.
    void EraseLeft();
    // Delete: removes the character at the caret.
    void EraseRight();
    void MoveLeft();
    void MoveRight();
    int32_t Length() const;

    char text[kMaxChars + 1] = {};
    // Characters before the caret: 0 to the text's length.
    int32_t caret = 0;
    // 1 to 255.
    int32_t maxLen = kMaxChars;
};
