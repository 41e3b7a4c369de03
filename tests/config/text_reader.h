// A reader over its own exactly sized copy of a text, so ASan sees any read past the end.
#pragma once

#include "config/parse_reader.h"

#include <cstring>
#include <memory>
#include <string>

class TextReader {
  public:
    explicit TextReader(const std::string& text) : mText(new char[text.size() + 1]) {
        std::memcpy(mText.get(), text.data(), text.size());
        mText[text.size()] = '\0';
        mReader = CreateReader(mText.get());
    }
    ~TextReader() { FreeReader(mReader); }
    TextReader(const TextReader&) = delete;
    TextReader& operator=(const TextReader&) = delete;

    nsParseReader* get() const { return mReader; }
    // The text after comment removal.
    const char* text() const { return mText.get(); }

  private:
    std::unique_ptr<char[]> mText;
    nsParseReader* mReader = nullptr;
};
