// Locale-independent %f: the data files read the same under a locale with a decimal comma.
#include "config/scan_float.h"

#include <clocale>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsHexDigit(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Takes the letters of word (lower case) from p, any case; false at the first one that differs.
bool TakeWord(const char*& p, const char* word, std::string& taken) {
    for (; *word; ++word, ++p) {
        if (Lower(*p) != *word) {
            return false;
        }
        taken += *p;
    }
    return true;
}

// The "C" locale, made once; strtof_l then never sees the process's decimal comma.
locale_t NumericLocale() {
    static locale_t locale = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
    return locale;
}

float Convert(const std::string& taken, const char** end) {
    locale_t locale = NumericLocale();
    if (locale) {
        return strtof_l(taken.c_str(), const_cast<char**>(end), locale);
    }
    return std::strtof(taken.c_str(), const_cast<char**>(end));
}

} // namespace

const char* ScanFloat(const char* text, float* value) {
    const char* p = text;
    while (IsSpace(*p)) {
        ++p;
    }
    // The characters %f takes are gathered first and converted afterwards, as the C library does: what
    // is taken but does not convert (the "e" of "1e") is still used up.
    std::string taken;
    if (*p == '-' || *p == '+') {
        taken += *p++;
    }
    if (*p == '\0') {
        return nullptr;
    }
    if (Lower(*p) == 'n') {
        if (!TakeWord(p, "nan", taken)) {
            return nullptr;
        }
    } else if (Lower(*p) == 'i') {
        if (!TakeWord(p, "inf", taken)) {
            return nullptr;
        }
        if (Lower(*p) == 'i' && !TakeWord(p, "inity", taken)) {
            return nullptr;
        }
    } else {
        bool hex = false;
        bool gotDigit = false;
        bool gotDot = false;
        bool gotExponent = false;
        if (*p == '0') {
            taken += *p++;
            if (Lower(*p) == 'x') {
                taken += *p++;
                hex = true;
            } else {
                gotDigit = true;
            }
        }
        const char exponentChar = hex ? 'p' : 'e';
        for (;; ++p) {
            const char c = *p;
            if (IsDigit(c) || (hex && !gotExponent && IsHexDigit(c))) {
                taken += c;
                gotDigit = true;
            } else if (gotExponent && Lower(taken.back()) == exponentChar && (c == '-' || c == '+')) {
                taken += c;
            } else if (gotDigit && !gotExponent && Lower(c) == exponentChar) {
                taken += c;
                gotExponent = true;
                gotDot = true;
            } else if (c == '.' && !gotDot) {
                taken += c;
                gotDot = true;
            } else {
                break;
            }
        }
        // "0x" with nothing of the number after it fails; "0x." is taken and reads as 0.
        if (taken.empty() || (hex && Lower(taken.back()) == 'x')) {
            return nullptr;
        }
    }
    const char* end = nullptr;
    const float result = Convert(taken, &end);
    if (end == taken.c_str()) {
        return nullptr;
    }
    *value = result;
    return p;
}
