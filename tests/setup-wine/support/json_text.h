// UTF-16 from Windows to UTF-8, and to a JSON string, for the helpers' reports.
#pragma once
#include <windows.h>
#include <string>

// Converts UTF-16 to UTF-8 in two passes: the first call only measures the UTF-8 length n, and the
// second fills exactly n bytes.
static std::string utf8(const std::wstring &w) {
    if (w.empty()) return std::string();
    int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), (int)w.size(), nullptr, 0, nullptr, nullptr);
    std::string s(n, '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.data(), (int)w.size(), &s[0], n, nullptr, nullptr);
    return s;
}

static std::string jsonString(const std::wstring &w) {
    std::string in = utf8(w), out = "\"";
    for (unsigned char c : in) {
        if (c == '"') out += "\\\"";
        else if (c == '\\') out += "\\\\";
        else if (c < 0x20) {
            char buf[8];
            wsprintfA(buf, "\\u%04x", c);
            out += buf;
        } else out += (char)c;
    }
    return out + "\"";
}
