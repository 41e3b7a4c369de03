// Editing one line of text in place: typing, backspace, delete and caret moves.
#include "menu/edit_line.h"

#include <cstring>

// Edits a zero-terminated string in a fixed buffer; the length is measured afresh, and edits rely
// on the caret staying between 0 and that length.
int32_t nsEditLine::Length() const {
    return static_cast<int32_t>(std::strlen(text));
}

void nsEditLine::SetText(const char* newText) {
    text[0] = '\0';
    if (newText) {
        // strncpy adds no terminator when the source has 255 characters or more, so one is set
        // after it.
        std::strncpy(text, newText, kMaxChars);
        text[kMaxChars] = '\0';
    }
    if (Length() > maxLen) {
        text[maxLen] = '\0';
    }
    caret = Length();
}

void nsEditLine::InsertChar(char c) {
    const int32_t length = Length();
    if (c == '\0' || length >= maxLen) {
        return;
    }
    // The tail moves with its terminating zero.
    std::memmove(text + caret + 1, text + caret, static_cast<size_t>(length - caret + 1));
    text[caret] = c;
    ++caret;
}

void nsEditLine::EraseLeft() {
    if (caret <= 0) {
        return;
    }
    const int32_t length = Length();
    // With "abcd" and the caret at 2, three bytes ("cd" and the zero) move down one place, giving
    // "acd".
    std::memmove(text + caret - 1, text + caret, static_cast<size_t>(length - caret + 1));
    --caret;
}

void nsEditLine::EraseRight() {
    const int32_t length = Length();
    if (caret >= length) {
        return;
    }
    std::memmove(text + caret, text + caret + 1, static_cast<size_t>(length - caret));
}

void nsEditLine::MoveLeft() {
    if (caret > 0) {
        --caret;
    }
}

void nsEditLine::MoveRight() {
    if (caret < Length()) {
        ++caret;
    }
}
