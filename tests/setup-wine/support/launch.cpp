// launch.exe NAME=VALUE... -- PROGRAM [ARGS...]
// Sets the variables, then starts PROGRAM with the rest of the command line
// as typed and waits for it. Wine resets USERPROFILE for every process it
// starts from Linux, so a custom profile folder has to be set from inside.
#include <windows.h>
#include <shellapi.h>
#include <string>

int wmain(int argc, wchar_t **argv) {
    int i = 1;
    for (; i < argc && wcscmp(argv[i], L"--") != 0; i++) {
        std::wstring kv = argv[i];
        size_t eq = kv.find(L'=');
        if (eq == std::wstring::npos || eq == 0) return 120;
        SetEnvironmentVariableW(kv.substr(0, eq).c_str(), kv.substr(eq + 1).c_str());
    }
    if (i + 1 >= argc) return 121;
    // Hand the tail of our own command line over untouched, so quoting under
    // test is exactly what the caller wrote.
    std::wstring cmd = GetCommandLineW();
    size_t at = cmd.find(L" -- ");
    if (at == std::wstring::npos) return 122;
    std::wstring tail = cmd.substr(at + 4);
    STARTUPINFOW si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessW(nullptr, &tail[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return 123;
    WaitForSingleObject(pi.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(pi.hProcess, &code);
    return (int)code;
}
