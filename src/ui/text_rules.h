#pragma once
// Text rules shared by the window's parts: case-insensitive order of sorted
// lists, and lengths in characters rather than bytes (texts are UTF-8).

#include <algorithm>
#include <cctype>
#include <string>

namespace ui::detail {

inline bool lessNoCase(const std::string& a, const std::string& b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) < std::tolower(y);
    });
}

inline size_t utf8Length(const std::string& s)
{
    return std::count_if(s.begin(), s.end(), [](unsigned char c) { return (c & 0xC0) != 0x80; });
}

inline std::string utf8Prefix(const std::string& s, size_t chars)
{
    size_t count = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (count == chars)
                return s.substr(0, i);
            ++count;
        }
    }
    return s;
}

} // namespace ui::detail
