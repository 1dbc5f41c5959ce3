// The platform layer on Windows. The ten functions the dialogs, the registry entry and the
// Recycle Bin need are bound by name at first use, so Setup carries no import of comctl32,
// advapi32 or shell32 and runs where a task dialog is missing; the rest is plain kernel32.
#ifndef UNICODE
#define UNICODE
#endif
#ifndef _UNICODE
#define _UNICODE
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <cstddef>

#include "cmdline.h"
#include "paths.h"
#include "platform.h"
#include "text.h"

namespace setup {

// These checks stop the Windows build if the mirrors in platform.h drift from the SDK records,
// since the calls below reinterpret one as the other.
static_assert(sizeof(TASKDIALOGCONFIG) == sizeof(TaskDialogConfig), "task dialog record");
static_assert(sizeof(TASKDIALOG_BUTTON) == sizeof(TaskDialogButton), "task dialog button");
static_assert(offsetof(TASKDIALOGCONFIG, hInstance) == offsetof(TaskDialogConfig, hInstance), "layout");
static_assert(offsetof(TASKDIALOGCONFIG, dwFlags) == offsetof(TaskDialogConfig, dwFlags), "layout");
static_assert(offsetof(TASKDIALOGCONFIG, pszWindowTitle) == offsetof(TaskDialogConfig, pszWindowTitle), "layout");
static_assert(offsetof(TASKDIALOGCONFIG, hMainIcon) == offsetof(TaskDialogConfig, hMainIcon), "layout");
static_assert(offsetof(TASKDIALOGCONFIG, cButtons) == offsetof(TaskDialogConfig, cButtons), "layout");
static_assert(offsetof(TASKDIALOGCONFIG, pButtons) == offsetof(TaskDialogConfig, pButtons), "layout");
static_assert(offsetof(TASKDIALOGCONFIG, nDefaultButton) == offsetof(TaskDialogConfig, nDefaultButton), "layout");
// In the SDK record, hFooterIcon shares its place with pszFooterIcon; the mirror keeps only the
// string form, which intResource fills with a resource id.
static_assert(offsetof(TASKDIALOGCONFIG, hFooterIcon) == offsetof(TaskDialogConfig, pszFooterIcon), "layout");
static_assert(offsetof(TASKDIALOGCONFIG, pszFooter) == offsetof(TaskDialogConfig, pszFooter), "layout");
static_assert(offsetof(TASKDIALOGCONFIG, cxWidth) == offsetof(TaskDialogConfig, cxWidth), "layout");
static_assert(offsetof(TASKDIALOG_BUTTON, pszButtonText) == offsetof(TaskDialogButton, pszButtonText), "layout");
static_assert(sizeof(SHFILEOPSTRUCTW) == sizeof(Shfo), "file operation record");
static_assert(offsetof(SHFILEOPSTRUCTW, wFunc) == offsetof(Shfo, wFunc), "layout");
static_assert(offsetof(SHFILEOPSTRUCTW, pFrom) == offsetof(Shfo, pFrom), "layout");
static_assert(offsetof(SHFILEOPSTRUCTW, fFlags) == offsetof(Shfo, fFlags), "layout");
static_assert(offsetof(SHFILEOPSTRUCTW, fAnyOperationsAborted) == offsetof(Shfo, aborted), "layout");
static_assert(offsetof(SHFILEOPSTRUCTW, lpszProgressTitle) == offsetof(Shfo, title), "layout");
// The w() casts depend on this: UTF-16 units go to the wide API without any conversion.
static_assert(sizeof(wchar_t) == sizeof(char16_t), "UTF-16 wide characters");

namespace {

// Reinterprets the pointer and never converts the text; null stays null.
const wchar_t* w(const char16_t* text) { return reinterpret_cast<const wchar_t*>(text); }
const wchar_t* w(const WideText& text) { return w(text.get()); }

// A library loaded by file name on the first call of one of its functions.
struct Library {
  const wchar_t* file;
  HMODULE handle = nullptr;
  bool tried = false;
  // Loads at most once: tried is set before the attempt, so a failed load is never retried and
  // every later call returns the same null.
  HMODULE get() {
    if (!tried) {
      tried = true;
      handle = LoadLibraryW(file);
    }
    return handle;
  }
};

// Each library is loaded by name on the first use of one of its functions, and nothing here frees
// it, so the bound pointers stay usable.
Library user32{L"user32.dll"};
Library comctl32{L"comctl32.dll"};
Library kernel32{L"kernel32.dll"};
Library advapi32{L"advapi32.dll"};
Library shell32{L"shell32.dll"};

// A function looked up by name on its first call; null when it cannot be bound.
template <typename F>
struct Bound {
  Library& library;
  const char* name;
  F function = nullptr;
  bool tried = false;
  // Binds once, in the same way as Library::get; a missing library or a missing name leaves
  // function null for good. The cast through a plain function pointer type turns GetProcAddress's
  // result into F.
  F get() {
    if (!tried) {
      tried = true;
      if (HMODULE module = library.get()) {
        function = reinterpret_cast<F>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
      }
    }
    return function;
  }
};

// A null binding makes the matching Platform method return a failure value instead of calling
// anything.
Bound<int(WINAPI*)(HWND, LPCWSTR, LPCWSTR, UINT)> messageBox{user32, "MessageBoxW"};
Bound<HRESULT(WINAPI*)(const TASKDIALOGCONFIG*, int*, int*, BOOL*)> taskDialogIndirectFn{comctl32,
                                                                                         "TaskDialogIndirect"};
Bound<HRESULT(WINAPI*)(HINSTANCE, PCWSTR, int, int, HICON*)> loadIconFn{comctl32, "LoadIconWithScaleDown"};
Bound<HMODULE(WINAPI*)(LPCWSTR)> getModuleHandleFn{kernel32, "GetModuleHandleW"};
Bound<LSTATUS(WINAPI*)(HKEY, LPCWSTR, DWORD, LPWSTR, DWORD, REGSAM, LPSECURITY_ATTRIBUTES, PHKEY, LPDWORD)>
    regCreateKeyFn{advapi32, "RegCreateKeyExW"};
Bound<LSTATUS(WINAPI*)(HKEY, LPCWSTR, DWORD, DWORD, const BYTE*, DWORD)> regSetValueFn{advapi32, "RegSetValueExW"};
Bound<LSTATUS(WINAPI*)(HKEY)> regCloseKeyFn{advapi32, "RegCloseKey"};
Bound<LSTATUS(WINAPI*)(HKEY, LPCWSTR, DWORD, REGSAM, PHKEY)> regOpenKeyFn{advapi32, "RegOpenKeyExW"};
Bound<LSTATUS(WINAPI*)(HKEY, LPCWSTR)> regDeleteKeyFn{advapi32, "RegDeleteKeyW"};
Bound<int(WINAPI*)(LPSHFILEOPSTRUCTW)> shFileOperationFn{shell32, "SHFileOperationW"};

// Copies and pipe reads use a buffer on the stack, so the executable carries no data for it.
constexpr DWORD copyChunk = 64 * 1024;

// A path that cannot be converted to UTF-16 reads exactly like a path that does not exist.
DWORD attributesOf(const WideText& path) {
  return path.present() ? GetFileAttributesW(w(path)) : INVALID_FILE_ATTRIBUTES;
}

// True only for an existing folder; a file, a missing path or an unconvertible path gives false.
bool isFolderPath(const std::string& path) {
  const DWORD attributes = attributesOf(u16(path));
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// CreateProcessW may write into the command line, so it gets its own buffer.
struct CommandLineBuffer {
  std::u16string units;
  bool present;
  // present records whether the conversion succeeded, and units keeps a writable copy owned by
  // this buffer.
  explicit CommandLineBuffer(const std::string& text) {
    const WideText wide = u16(text);
    present = wide.present();
    units = wide.units();
  }
  // A std::u16string keeps a terminator after its data, so the pointer is a null-terminated,
  // writable wide string.
  wchar_t* data() { return reinterpret_cast<wchar_t*>(&units[0]); }
};

class WindowsPlatform final : public Platform {
 public:
  std::int32_t messageBoxW(Handle owner, const char16_t* text, const char16_t* caption,
                           std::uint32_t type) override {
    auto f = messageBox.get();
    // Gives 0 when the function cannot be bound; messageBoxResult then treats that result as not
    // Yes.
    return f ? f(static_cast<HWND>(owner), w(text), w(caption), type) : 0;
  }

  bool taskDialogIndirectPresent() override { return taskDialogIndirectFn.get() != nullptr; }

  std::int32_t taskDialogIndirect(const TaskDialogConfig* config, std::int32_t* button, std::int32_t* radioButton,
                                  std::int32_t* verification) override {
    auto f = taskDialogIndirectFn.get();
    if (!f) return E_NOTIMPL;
    return f(reinterpret_cast<const TASKDIALOGCONFIG*>(config), reinterpret_cast<int*>(button),
             reinterpret_cast<int*>(radioButton), reinterpret_cast<BOOL*>(verification));
  }

  bool loadIconWithScaleDownPresent() override { return loadIconFn.get() != nullptr; }

  std::int32_t loadIconWithScaleDown(Handle module, const char16_t* name, int width, int height,
                                     Handle* icon) override {
    auto f = loadIconFn.get();
    // E_NOTIMPL is a negative HRESULT, so taskDialog's "< 0" test treats an unbound loader as a
    // failed load.
    if (!f) return E_NOTIMPL;
    HICON handle = nullptr;
    // The handle is written back even when the call fails; taskDialog discards it when the result
    // is negative.
    const HRESULT result = f(static_cast<HINSTANCE>(module), w(name), width, height, &handle);
    *icon = handle;
    return result;
  }

  Handle getModuleHandleW(const char16_t* name) override {
    auto f = getModuleHandleFn.get();
    return f ? f(w(name)) : nullptr;
  }

  std::int32_t regCreateKeyExW(Handle key, const char16_t* subKey, std::uint32_t reserved, const char16_t* keyClass,
                               std::uint32_t options, std::uint32_t access, void* security, Handle* result,
                               std::uint32_t* disposition) override {
    auto f = regCreateKeyFn.get();
    // An unbound function is reported as a nonzero status, like any other registry failure.
    if (!f) return ERROR_PROC_NOT_FOUND;
    HKEY opened = nullptr;
    const LSTATUS status =
        f(static_cast<HKEY>(key), w(subKey), reserved, const_cast<LPWSTR>(w(keyClass)), options, access,
          static_cast<LPSECURITY_ATTRIBUTES>(security), &opened, reinterpret_cast<LPDWORD>(disposition));
    *result = opened;
    return status;
  }

  std::int32_t regSetValueExW(Handle key, const char16_t* name, std::uint32_t reserved, std::uint32_t type,
                              const std::uint8_t* data, std::uint32_t size) override {
    auto f = regSetValueFn.get();
    return f ? f(static_cast<HKEY>(key), w(name), reserved, type, data, size) : ERROR_PROC_NOT_FOUND;
  }

  std::int32_t regCloseKey(Handle key) override {
    auto f = regCloseKeyFn.get();
    return f ? f(static_cast<HKEY>(key)) : ERROR_PROC_NOT_FOUND;
  }

  std::int32_t regOpenKeyExW(Handle key, const char16_t* subKey, std::uint32_t options, std::uint32_t access,
                             Handle* result) override {
    auto f = regOpenKeyFn.get();
    if (!f) return ERROR_PROC_NOT_FOUND;
    HKEY opened = nullptr;
    const LSTATUS status = f(static_cast<HKEY>(key), w(subKey), options, access, &opened);
    *result = opened;
    return status;
  }

  std::int32_t regDeleteKeyW(Handle key, const char16_t* subKey) override {
    auto f = regDeleteKeyFn.get();
    return f ? f(static_cast<HKEY>(key), w(subKey)) : ERROR_PROC_NOT_FOUND;
  }

  std::int32_t shFileOperationW(Shfo* operation) override {
    auto f = shFileOperationFn.get();
    // SHFileOperationW reports success as zero; an unbound function gives the nonzero
    // ERROR_PROC_NOT_FOUND.
    return f ? f(reinterpret_cast<LPSHFILEOPSTRUCTW>(operation)) : ERROR_PROC_NOT_FOUND;
  }

  // Grows the buffer until the value fits. GetEnvironmentVariableW returns the length without the
  // terminator when the value fits, and the needed size with the terminator when it does not.
  // Example: a 300-unit value first returns 301 for the 256-unit buffer; after resizing to 301,
  // the second call returns 300, which is below 301, so the value is kept.
  std::string environmentVariable(const std::string& name) override {
    const WideText wideName = u16(name);
    // A name that cannot be converted reads as unset.
    if (!wideName.present()) return std::string();
    std::u16string value(256, u'\0');
    for (;;) {
      const DWORD length = GetEnvironmentVariableW(w(wideName), reinterpret_cast<wchar_t*>(&value[0]),
                                                   static_cast<DWORD>(value.size()));
      if (length == 0) return std::string();  // unset reads as empty
      if (length < value.size()) {
        value.resize(length);
        return toUtf8(value);
      }
      value.resize(length);  // the needed size, terminator included
    }
  }

  // Taken from USERPROFILE, so an unset variable gives an empty folder and appDir then yields the
  // relative path Documents\MyApps.
  std::string profileFolder() override { return environmentVariable("USERPROFILE"); }

  // GetTempPathW returns the length without the terminator on success, or the needed size when the
  // buffer is too small; anything over MAX_PATH + 1 is treated as no folder rather than retried.
  std::string tempFolder() override {
    wchar_t buffer[MAX_PATH + 2];
    const DWORD length = GetTempPathW(MAX_PATH + 1, buffer);
    if (length == 0 || length > MAX_PATH + 1) return std::string();
    return toUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(buffer), length));
  }

  // A completely filled buffer means the path was cut off, so the buffer doubles until the path
  // fits. Example: 260, 520, and so on up to 16640 units are tried; the next size, 33280, passes
  // the 32768 cap and gives empty.
  std::string ownPath() override {
    std::u16string path(MAX_PATH, u'\0');
    while (path.size() <= 32768) {
      const DWORD length =
          GetModuleFileNameW(nullptr, reinterpret_cast<wchar_t*>(&path[0]), static_cast<DWORD>(path.size()));
      if (length == 0) return std::string();
      if (length < path.size()) {
        path.resize(length);
        return toUtf8(path);
      }
      path.resize(path.size() * 2);  // truncated: try a larger buffer
    }
    return std::string();
  }

  // Any failure to read the attributes, including an unconvertible path, counts as missing.
  FileStatus fileStatus(const std::string& path) override {
    const DWORD attributes = attributesOf(u16(path));
    if (attributes == INVALID_FILE_ATTRIBUTES) return {};
    return {true, (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0};
  }

  // Creates the parents first, by recursion on folderPart, and then the folder itself. An existing
  // folder returns success at once, which ends the climb as soon as an existing ancestor is
  // reached.
  IoError makeFolders(const std::string& path) override {
    if (isFolderPath(path)) return {};
    const WideText wide = u16(path);
    if (!wide.present()) return {"mkdir", path, ERROR_INVALID_NAME};
    if (fileStatus(path).exists) return {"mkdir", path, ERROR_ALREADY_EXISTS};  // a file in the way
    // Example: for "C:\a\\b" the parent "C:\a\" is trimmed to "C:\a"; for "C:\a" the parent "C:"
    // is a drive, and the climb stops. The parent != path test keeps the recursion from calling
    // itself with the same text.
    std::string parent = folderPart(path);
    while (!parent.empty() && (parent.back() == '\\' || parent.back() == '/')) parent.pop_back();
    // Stop at a drive ("C:") or when nothing is left to climb.
    if (!parent.empty() && parent != path && !(parent.size() == 2 && parent[1] == ':')) {
      if (IoError error = makeFolders(parent); error.failed()) return error;
    }
    // A failure is forgiven when the folder exists afterwards, as when something else made it
    // meanwhile. The code is read first so that isFolderPath's own calls cannot overwrite it.
    if (!CreateDirectoryW(w(wide), nullptr)) {
      const DWORD code = GetLastError();
      if (!isFolderPath(path)) return {"mkdir", path, code};
    }
    return {};
  }

  // The handle is closed on every path, and a failing close is reported in its own right.
  IoError writeFile(const std::string& path, const char* data, std::size_t size) override {
    const WideText wide = u16(path);
    if (!wide.present()) return {"open", path, ERROR_INVALID_NAME};
    const HANDLE file =
        CreateFileW(w(wide), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {"open", path, GetLastError()};
    while (size > 0) {
      // WriteFile takes a 32-bit count, so large data goes in chunks of at most 1 GiB; 3 GiB takes
      // three writes when each completes in full. A write of zero bytes counts as failure, so the
      // loop cannot spin.
      const DWORD chunk = size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size);
      DWORD written = 0;
      if (!WriteFile(file, data, chunk, &written, nullptr) || written == 0) {
        const DWORD code = GetLastError();
        CloseHandle(file);
        return {"write", path, code};
      }
      data += written;
      size -= written;
    }
    if (!CloseHandle(file)) return {"close", path, GetLastError()};
    return {};
  }

  // sourceOpened and targetOpened record how far the copy got. The loop stops at a read error, at
  // end of file or at a short write, and bytesCopied still counts what reached the target.
  CopyResult copyStream(const std::string& from, const std::string& to) override {
    CopyResult result;
    const WideText source = u16(from);
    const WideText target = u16(to);
    if (!source.present()) return result;
    // A running executable is open for reading by the loader already; share everything.
    const HANDLE in = CreateFileW(w(source), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (in == INVALID_HANDLE_VALUE) return result;
    result.sourceOpened = true;
    // A target that cannot be converted counts as not opened; the source is closed before
    // returning.
    const HANDLE out = target.present() ? CreateFileW(w(target), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                                      CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr)
                                        : INVALID_HANDLE_VALUE;
    if (out == INVALID_HANDLE_VALUE) {
      CloseHandle(in);
      return result;
    }
    result.targetOpened = true;
    char buffer[copyChunk];
    for (;;) {
      DWORD read = 0;
      if (!ReadFile(in, buffer, copyChunk, &read, nullptr) || read == 0) break;
      DWORD written = 0;
      if (!WriteFile(out, buffer, read, &written, nullptr)) break;
      result.bytesCopied += written;
      if (written != read) break;
    }
    CloseHandle(out);
    CloseHandle(in);
    return result;
  }

  // Tries US English first, then the system's default language (language id 0); with neither, the
  // text gives only the number. Trailing CR and LF are trimmed, so "Access is denied.\r\n" becomes
  // "Access is denied.".
  std::string systemMessage(std::uint32_t code) override {
    wchar_t buffer[1024];
    const DWORD flags = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
    DWORD length = FormatMessageW(flags, nullptr, code, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), buffer,
                                  sizeof buffer / sizeof buffer[0], nullptr);
    if (length == 0) {
      length = FormatMessageW(flags, nullptr, code, 0, buffer, sizeof buffer / sizeof buffer[0], nullptr);
    }
    if (length == 0) return "Windows error " + std::to_string(code);
    while (length > 0 && (buffer[length - 1] == L'\n' || buffer[length - 1] == L'\r')) --length;
    return toUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(buffer), length));
  }

  // Builds the quoted command line, makes one inheritable pipe for both output streams, gives NUL
  // as input, starts the child hidden, reads until the pipe closes, then waits for the child and
  // takes its exit code.
  ProcessRun runHidden(const std::string& program, const std::vector<std::string>& args) override {
    ProcessRun run;
    CommandLineBuffer command(commandLine(program, args));
    if (!command.present) return run;

    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inheritable, 0)) return run;
    // Only the write end stays inheritable, so the child gets no copy of the read end.
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    // Reading NUL gives the child an input that ends at once; the handle is made inheritable
    // through the same attributes.
    const HANDLE empty = CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inheritable,
                                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW | STARTF_USESTDHANDLES;
    startup.wShowWindow = SW_HIDE;
    startup.hStdInput = empty;
    startup.hStdOutput = writeEnd;
    startup.hStdError = writeEnd;  // one pipe: output and errors in the order they come
    PROCESS_INFORMATION process{};
    // Inheritance is on so that the pipe and NUL handles reach the child; CREATE_NO_WINDOW keeps a
    // console program from opening a window.
    const BOOL started = CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                                        nullptr, &startup, &process);
    // Only the child may hold the write end now, so the reads below end when it exits.
    CloseHandle(writeEnd);
    if (empty != INVALID_HANDLE_VALUE) CloseHandle(empty);
    if (!started) {
      CloseHandle(readEnd);
      return run;
    }
    run.started = true;
    char buffer[copyChunk];
    for (;;) {
      DWORD read = 0;
      // Reading to the end before waiting keeps a child with more output than the pipe holds from
      // blocking on a full pipe.
      if (!ReadFile(readEnd, buffer, copyChunk, &read, nullptr) || read == 0) break;
      run.output.append(buffer, read);
    }
    CloseHandle(readEnd);
    WaitForSingleObject(process.hProcess, INFINITE);
    // When GetExitCodeProcess fails, the exit code reads as 1, so callers see a failure rather
    // than a success.
    DWORD exitCode = 1;
    if (GetExitCodeProcess(process.hProcess, &exitCode)) run.exitCode = exitCode;
    else run.exitCode = 1;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return run;
  }

  // Passes no handles to the child and closes its own process and thread handles at once; the
  // child runs on, and its exit is never observed.
  bool startDetached(const std::string& program, const std::vector<std::string>& args) override {
    CommandLineBuffer command(commandLine(program, args));
    if (!command.present) return false;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
      return false;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
  }
};

}  // namespace

// A single instance, created on the first call, so every caller gets the same object.
Platform& windowsPlatform() {
  static WindowsPlatform platform;
  return platform;
}

}  // namespace setup
