// The one door to the operating system. The flows see Windows only through this interface:
// the ten functions Setup binds by name, and a handful of file, process and environment
// services. Texts for the bound functions arrive as UTF-16 (null meaning "no string");
// the services take UTF-8 and convert on their own side.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace setup {

using Handle = void*;  // HWND, HINSTANCE, HMODULE, HICON and HKEY alike

// HKEY_CURRENT_USER: the predefined handle, sign-extended as on 64-bit Windows.
inline Handle hkeyCurrentUser() {
  return reinterpret_cast<Handle>(static_cast<std::intptr_t>(static_cast<std::int32_t>(0x80000001u)));
}

// MAKEINTRESOURCEW(id): a resource id passed where a string is expected.
inline const char16_t* intResource(std::uint16_t id) {
  return reinterpret_cast<const char16_t*>(static_cast<std::uintptr_t>(id));
}

// Mirrors of TASKDIALOG_BUTTON and TASKDIALOGCONFIG in their packed 64-bit layout, so the
// record built here is the record Windows reads, and tests on Linux can inspect it.
#pragma pack(push, 1)
struct TaskDialogButton {
  std::int32_t nButtonID;
  const char16_t* pszButtonText;
};

struct TaskDialogConfig {
  std::uint32_t cbSize;
  Handle hwndParent;
  Handle hInstance;
  std::uint32_t dwFlags;
  std::uint32_t dwCommonButtons;
  const char16_t* pszWindowTitle;
  Handle hMainIcon;
  const char16_t* pszMainInstruction;
  const char16_t* pszContent;
  std::uint32_t cButtons;
  const TaskDialogButton* pButtons;
  std::int32_t nDefaultButton;
  std::uint32_t cRadioButtons;
  const TaskDialogButton* pRadioButtons;
  std::int32_t nDefaultRadioButton;
  const char16_t* pszVerificationText;
  const char16_t* pszExpandedInformation;
  const char16_t* pszExpandedControlText;
  const char16_t* pszCollapsedControlText;
  const char16_t* pszFooterIcon;
  const char16_t* pszFooter;
  void* pfCallback;
  std::int64_t lpCallbackData;
  std::uint32_t cxWidth;
};
#pragma pack(pop)

static_assert(sizeof(TaskDialogButton) == 12, "TASKDIALOG_BUTTON is 12 bytes packed");
static_assert(sizeof(TaskDialogConfig) == 160, "TASKDIALOGCONFIG is 160 bytes packed");

// Mirror of SHFILEOPSTRUCTW (natural alignment on 64-bit Windows).
struct Shfo {
  Handle hwnd;
  std::uint32_t wFunc;
  const char16_t* pFrom;
  const char16_t* pTo;
  std::uint16_t fFlags;
  std::int32_t aborted;
  void* maps;
  const char16_t* title;
};

static_assert(sizeof(Shfo) == 56, "SHFILEOPSTRUCTW is 56 bytes on 64-bit Windows");

struct FileStatus {
  bool exists = false;
  bool isFolder = false;
};

// A failed file or folder operation: the operation word ("mkdir", "open", "write",
// "close"), the path concerned and the system's error code. No operation means success.
struct IoError {
  std::string operation;
  std::string path;
  std::uint32_t code = 0;
  bool failed() const { return !operation.empty(); }
};

struct CopyResult {
  bool sourceOpened = false;
  bool targetOpened = false;
  std::uint64_t bytesCopied = 0;  // counted also when the copy stopped early
};

struct ProcessRun {
  bool started = false;
  std::uint32_t exitCode = 0;
  std::string output;  // standard output and error, in arrival order, bytes unchanged
};

class Platform {
 public:
  virtual ~Platform() = default;

  // The Windows functions bound by name at first use. Only the two "present" tests are
  // ever consulted; the others are called as they are.
  virtual std::int32_t messageBoxW(Handle owner, const char16_t* text, const char16_t* caption,
                                   std::uint32_t type) = 0;
  virtual bool taskDialogIndirectPresent() = 0;
  virtual std::int32_t taskDialogIndirect(const TaskDialogConfig* config, std::int32_t* button,
                                          std::int32_t* radioButton, std::int32_t* verification) = 0;
  virtual bool loadIconWithScaleDownPresent() = 0;
  virtual std::int32_t loadIconWithScaleDown(Handle module, const char16_t* name, int width,
                                             int height, Handle* icon) = 0;
  virtual Handle getModuleHandleW(const char16_t* name) = 0;
  virtual std::int32_t regCreateKeyExW(Handle key, const char16_t* subKey, std::uint32_t reserved,
                                       const char16_t* keyClass, std::uint32_t options,
                                       std::uint32_t access, void* security, Handle* result,
                                       std::uint32_t* disposition) = 0;
  virtual std::int32_t regSetValueExW(Handle key, const char16_t* name, std::uint32_t reserved,
                                      std::uint32_t type, const std::uint8_t* data,
                                      std::uint32_t size) = 0;
  virtual std::int32_t regCloseKey(Handle key) = 0;
  virtual std::int32_t regOpenKeyExW(Handle key, const char16_t* subKey, std::uint32_t options,
                                     std::uint32_t access, Handle* result) = 0;
  virtual std::int32_t regDeleteKeyW(Handle key, const char16_t* subKey) = 0;
  virtual std::int32_t shFileOperationW(Shfo* operation) = 0;

  // Environment: an unset variable reads as the empty text.
  virtual std::string environmentVariable(const std::string& name) = 0;
  virtual std::string profileFolder() = 0;
  virtual std::string tempFolder() = 0;
  // Full path of the running executable; empty when it cannot be learnt.
  virtual std::string ownPath() = 0;

  virtual FileStatus fileStatus(const std::string& path) = 0;
  // Creates the folder and every missing parent.
  virtual IoError makeFolders(const std::string& path) = 0;
  // Creates or truncates the file and writes all bytes.
  virtual IoError writeFile(const std::string& path, const char* data, std::size_t size) = 0;
  // Opens `from` for reading, creates or truncates `to`, copies all bytes, closes both.
  virtual CopyResult copyStream(const std::string& from, const std::string& to) = 0;
  // The system's message for an error code, in US English where it has one, without the
  // trailing line break.
  virtual std::string systemMessage(std::uint32_t code) = 0;

  // Starts a program hidden, with empty input, captures its output and waits for it.
  virtual ProcessRun runHidden(const std::string& program, const std::vector<std::string>& args) = 0;
  // Starts a program and returns at once; true when it started.
  virtual bool startDetached(const std::string& program, const std::vector<std::string>& args) = 0;
};

}  // namespace setup

namespace setup {
// The real thing; defined only in the Windows build.
Platform& windowsPlatform();
}  // namespace setup
