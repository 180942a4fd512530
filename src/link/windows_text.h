/*
 * Converts between UTF-8 std::string and the UTF-16 wide strings of the Windows API. Each
 * direction makes two calls: the first learns the output length, the second fills a buffer of
 * exactly that size.
 */
#pragma once
// Texts between our UTF-8 and the wide characters of the Windows API.

#include <windows.h>

#include <string>

namespace consolelink {

inline std::wstring toWide(const std::string& text)
{
    // An empty input returns early, because a zero length makes the sizing call fail.
    if (text.empty())
        return {};
    int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
    return wide;
}

inline std::string fromWide(const std::wstring& wide)
{
    if (wide.empty())
        return {};
    int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), text.data(), n, nullptr, nullptr);
    return text;
}

} // namespace consolelink
