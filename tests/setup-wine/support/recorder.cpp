// Stand-in for programs that Setup starts (powershell.exe, the browser).
// Behaviour comes from environment variables named after the executable's
// base name in capitals, e.g. for powershell.exe:
//   REC_POWERSHELL_LOG     Windows path of a file; one JSON line is appended
//                          per call: the raw command line, its split by
//                          CommandLineToArgvW and by the C runtime, the cwd
//   REC_POWERSHELL_STDOUT  text written to standard output (UTF-8)
//   REC_POWERSHELL_STDERR  text written to standard error (UTF-8)
//   REC_POWERSHELL_EXIT    exit code (decimal), default 0
#include <windows.h>
#include <shellapi.h>
#include <string>

#include "json_text.h"

static std::wstring env(const std::wstring &name) {
    DWORD n = GetEnvironmentVariableW(name.c_str(), nullptr, 0);
    if (!n) return std::wstring();
    std::wstring v(n, L'\0');
    DWORD got = GetEnvironmentVariableW(name.c_str(), &v[0], n);
    v.resize(got);
    return v;
}

static void writeAll(HANDLE h, const std::string &s) {
    DWORD done = 0;
    if (h && h != INVALID_HANDLE_VALUE && !s.empty()) WriteFile(h, s.data(), (DWORD)s.size(), &done, nullptr);
}

int wmain(int crtArgc, wchar_t **crtArgv) {
    wchar_t self[MAX_PATH];
    DWORD len = GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring base(self, len);
    size_t slash = base.find_last_of(L"\\/");
    if (slash != std::wstring::npos) base = base.substr(slash + 1);
    size_t dot = base.rfind(L'.');
    if (dot != std::wstring::npos) base = base.substr(0, dot);
    CharUpperW(&base[0]);
    std::wstring pre = L"REC_" + base + L"_";

    const wchar_t *cmd = GetCommandLineW();
    int argc = 0;
    wchar_t **argv = CommandLineToArgvW(cmd, &argc);
    wchar_t cwd[MAX_PATH * 2];
    DWORD cwdLen = GetCurrentDirectoryW(MAX_PATH * 2, cwd);

    std::string line = "{\"cmdline\":" + jsonString(cmd) + ",\"argv\":[";
    for (int i = 0; i < argc; i++) line += (i ? "," : "") + jsonString(argv[i]);
    line += "],\"crtArgv\":[";
    for (int i = 0; i < crtArgc; i++) line += (i ? "," : "") + jsonString(crtArgv[i]);
    line += "],\"cwd\":" + jsonString(std::wstring(cwd, cwdLen)) + "}\n";

    std::wstring log = env(pre + L"LOG");
    if (!log.empty()) {
        HANDLE f = CreateFileW(log.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        writeAll(f, line);
        if (f != INVALID_HANDLE_VALUE) CloseHandle(f);
    }
    writeAll(GetStdHandle(STD_OUTPUT_HANDLE), utf8(env(pre + L"STDOUT")));
    writeAll(GetStdHandle(STD_ERROR_HANDLE), utf8(env(pre + L"STDERR")));
    std::wstring code = env(pre + L"EXIT");
    return code.empty() ? 0 : _wtoi(code.c_str());
}
