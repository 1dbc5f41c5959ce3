// Looks at the running Wine session from the inside and prints one JSON line.
//   probe.exe dialogs CAPTION  every visible top-level window with that
//                              caption and the class, id, style and text of
//                              each child control
//   probe.exe reg SUBKEY       the values of HKEY_CURRENT_USER\SUBKEY with
//                              type, size in bytes and data
// Wine's own reg.exe prints through the console code page, which mangles
// characters outside it; this keeps every value exact.
#include <windows.h>
#include <string>
#include <vector>

#include "json_text.h"

static std::string num(unsigned long long v) {
    char b[32];
    wsprintfA(b, "%I64u", v);
    return b;
}

static std::wstring textOf(HWND h) {
    // WM_GETTEXT is marshalled across processes; GetWindowText is not.
    LRESULT n = SendMessageW(h, WM_GETTEXTLENGTH, 0, 0);
    std::wstring t(n + 1, L'\0');
    LRESULT got = SendMessageW(h, WM_GETTEXT, n + 1, (LPARAM)&t[0]);
    t.resize(got);
    return t;
}

static std::wstring classOf(HWND h) {
    wchar_t c[256];
    int n = GetClassNameW(h, c, 256);
    return std::wstring(c, n);
}

struct Ctx {
    std::wstring caption;
    std::string out;
    bool firstChild = true;
};

static BOOL CALLBACK child(HWND h, LPARAM p) {
    Ctx *c = (Ctx *)p;
    if (!c->firstChild) c->out += ",";
    c->firstChild = false;
    c->out += "{\"class\":" + jsonString(classOf(h)) + ",\"id\":" + num((unsigned)GetDlgCtrlID(h)) +
              ",\"style\":" + num((DWORD)GetWindowLongW(h, GWL_STYLE)) +
              ",\"visible\":" + (IsWindowVisible(h) ? "true" : "false") + ",\"text\":" + jsonString(textOf(h)) + "}";
    return TRUE;
}

static BOOL CALLBACK top(HWND h, LPARAM p) {
    Ctx *c = (Ctx *)p;
    if (!IsWindowVisible(h) || textOf(h) != c->caption) return TRUE;
    DWORD pid = 0;
    GetWindowThreadProcessId(h, &pid);
    if (c->out.size() > 1) c->out += ",";
    c->out += "{\"hwnd\":" + num((ULONG_PTR)h) + ",\"pid\":" + num(pid) + ",\"children\":[";
    c->firstChild = true;
    EnumChildWindows(h, child, p);
    c->out += "]}";
    return TRUE;
}

static std::string dialogs(const std::wstring &caption) {
    Ctx c;
    c.caption = caption;
    c.out = "[";
    EnumWindows(top, (LPARAM)&c);
    return c.out + "]";
}

static std::string reg(const std::wstring &subkey) {
    HKEY k;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, subkey.c_str(), 0, KEY_READ, &k) != ERROR_SUCCESS)
        return "{\"exists\":false}";
    std::string out = "{\"exists\":true,\"values\":[";
    for (DWORD i = 0;; i++) {
        wchar_t name[512];
        DWORD nameLen = 512, type = 0, size = 0;
        if (RegEnumValueW(k, i, name, &nameLen, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) break;
        std::vector<BYTE> data(size + 2, 0);
        nameLen = 512;
        DWORD got = size;
        RegEnumValueW(k, i, name, &nameLen, nullptr, &type, data.data(), &got);
        std::string hex;
        for (DWORD j = 0; j < got; j++) {
            char b[4];
            wsprintfA(b, "%02x", data[j]);
            hex += b;
        }
        if (i) out += ",";
        out += "{\"name\":" + jsonString(std::wstring(name, nameLen)) + ",\"type\":" + num(type) + ",\"size\":" + num(got) +
               ",\"hex\":\"" + hex + "\"}";
    }
    RegCloseKey(k);
    return out + "]}";
}

int wmain(int argc, wchar_t **argv) {
    std::string out;
    if (argc == 3 && !wcscmp(argv[1], L"dialogs")) out = dialogs(argv[2]);
    else if (argc == 3 && !wcscmp(argv[1], L"reg")) out = reg(argv[2]);
    else return 2;
    out += "\n";
    DWORD done;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), out.data(), (DWORD)out.size(), &done, nullptr);
    return 0;
}
