// An in-memory stand-in for Windows: files and folders, the registry, environment, scripted
// dialog answers and process results, and a record of every call the flows make.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform.h"

namespace fake {

using setup::Handle;

// A string the flows handed to Windows; nullopt when they passed no string at all.
using MaybeText = std::optional<std::string>;

struct ShownButton {
  std::int32_t id;
  MaybeText label;
};

struct ShownDialog {
  setup::TaskDialogConfig config;  // as received; its pointers are dead after the call
  MaybeText windowTitle;
  MaybeText title;
  MaybeText text;
  MaybeText footer;
  std::uintptr_t footerIcon;
  std::vector<ShownButton> buttons;
  bool buttonsArrayPresent;
  bool radioResultRequested;
  bool verificationResultRequested;
};

struct ShownMessageBox {
  Handle owner;
  MaybeText text;
  MaybeText caption;
  std::uint32_t style;
};

struct ProcessCall {
  std::string program;
  std::vector<std::string> args;
};

struct RegCreateCall {
  Handle root;
  MaybeText subKey;
  std::uint32_t reserved;
  bool classGiven;
  std::uint32_t options;
  std::uint32_t access;
  bool securityGiven;
  bool dispositionRequested;
};

struct RegSetCall {
  MaybeText name;
  std::uint32_t reserved;
  std::uint32_t type;
  bool dataGiven;
  std::vector<std::uint8_t> data;
  std::uint32_t size;
};

struct RegOpenCall {
  Handle root;
  MaybeText subKey;
  std::uint32_t options;
  std::uint32_t access;
};

struct ShfoCall {
  Handle hwnd;
  std::uint32_t func;
  std::vector<std::string> from;  // the list split at its zero units
  std::u16string fromUnits;       // every unit up to and including the double zero
  bool toGiven;
  std::uint16_t flags;
  std::int32_t aborted;
  bool mapsGiven;
  bool titleGiven;
};

struct RegValueData {
  std::uint32_t type;
  std::vector<std::uint8_t> data;
};

class FakePlatform : public setup::Platform {
 public:
  FakePlatform();

  // --- scripted behaviour -------------------------------------------------------------
  std::deque<std::int32_t> answers;  // pressed ids for task dialogs and message boxes, in order
  bool taskDialogPresent = true;
  bool loadIconPresent = true;
  std::int32_t loadIconResult = 0;  // HRESULT
  std::map<std::string, std::string> environment;
  std::string profile = "C:\\Users\\user";
  std::string temp = "C:\\Users\\user\\AppData\\Local\\Temp\\";
  std::string own = "C:\\Users\\user\\Downloads\\Setup.exe";
  std::deque<setup::ProcessRun> hiddenResults;  // default: started, exit 0, no output
  bool detachedStartSucceeds = true;
  std::map<std::uint32_t, std::string> messages;     // system messages by code
  std::map<std::string, std::uint32_t> mkdirFails;   // folder path -> error code
  std::map<std::string, std::pair<std::string, std::uint32_t>> writeFails;  // path -> op, code
  std::optional<std::uint64_t> copyLimit;            // a copy that stops early
  std::int32_t regCreateResult = 0;
  std::set<std::string> regSetFails;                 // value names whose write fails

  // --- the file system (paths compare without regard to case) -------------------------
  void addFile(const std::string& path, const std::string& bytes);
  void addFolder(const std::string& path);
  bool exists(const std::string& path) const;
  bool isFolder(const std::string& path) const;
  std::string read(const std::string& path) const;
  // File paths lying directly in a folder, in sorted order of their names.
  std::vector<std::string> filesIn(const std::string& folder) const;
  std::vector<std::string> recycleBin;

  // --- the registry --------------------------------------------------------------------
  std::map<std::string, std::map<std::string, RegValueData>> registry;  // key path -> values
  bool keyExists(const std::string& subKey) const;
  std::size_t openKeyCount() const { return openKeys_.size(); }

  // --- the record -------------------------------------------------------------------------
  std::vector<ShownDialog> dialogs;
  std::vector<ShownMessageBox> messageBoxes;
  std::vector<ProcessCall> hiddenRuns;
  std::vector<ProcessCall> detachedStarts;
  std::vector<RegCreateCall> regCreates;
  std::vector<RegSetCall> regSets;
  std::vector<RegOpenCall> regOpens;
  std::vector<MaybeText> regDeletes;
  std::vector<ShfoCall> fileOperations;
  std::vector<std::string> writes;  // paths written, in order
  struct IconCall {
    Handle module;
    std::uintptr_t resource;
    int width;
    int height;
  };
  std::vector<IconCall> iconLoads;
  // Titles of every dialog shown, task dialog or message box, in order.
  std::vector<std::string> shownTitles() const;

  static Handle moduleHandle() { return reinterpret_cast<Handle>(0x140000000); }
  static Handle iconHandle() { return reinterpret_cast<Handle>(0x1234); }

  // --- setup::Platform --------------------------------------------------------------------
  std::int32_t messageBoxW(Handle owner, const char16_t* text, const char16_t* caption,
                           std::uint32_t type) override;
  bool taskDialogIndirectPresent() override { return taskDialogPresent; }
  std::int32_t taskDialogIndirect(const setup::TaskDialogConfig* config, std::int32_t* button,
                                  std::int32_t* radioButton, std::int32_t* verification) override;
  bool loadIconWithScaleDownPresent() override { return loadIconPresent; }
  std::int32_t loadIconWithScaleDown(Handle module, const char16_t* name, int width, int height,
                                     Handle* icon) override;
  Handle getModuleHandleW(const char16_t* name) override;
  std::int32_t regCreateKeyExW(Handle key, const char16_t* subKey, std::uint32_t reserved,
                               const char16_t* keyClass, std::uint32_t options, std::uint32_t access,
                               void* security, Handle* result, std::uint32_t* disposition) override;
  std::int32_t regSetValueExW(Handle key, const char16_t* name, std::uint32_t reserved, std::uint32_t type,
                              const std::uint8_t* data, std::uint32_t size) override;
  std::int32_t regCloseKey(Handle key) override;
  std::int32_t regOpenKeyExW(Handle key, const char16_t* subKey, std::uint32_t options, std::uint32_t access,
                             Handle* result) override;
  std::int32_t regDeleteKeyW(Handle key, const char16_t* subKey) override;
  std::int32_t shFileOperationW(setup::Shfo* operation) override;

  std::string environmentVariable(const std::string& name) override;
  std::string profileFolder() override { return profile; }
  std::string tempFolder() override { return temp; }
  std::string ownPath() override { return own; }
  setup::FileStatus fileStatus(const std::string& path) override;
  setup::IoError makeFolders(const std::string& path) override;
  setup::IoError writeFile(const std::string& path, const char* data, std::size_t size) override;
  setup::CopyResult copyStream(const std::string& from, const std::string& to) override;
  std::string systemMessage(std::uint32_t code) override;
  setup::ProcessRun runHidden(const std::string& program, const std::vector<std::string>& args) override;
  bool startDetached(const std::string& program, const std::vector<std::string>& args) override;

 private:
  struct Node {
    std::string path;
    bool folder;
    std::string bytes;
  };
  static std::string keyOf(const std::string& path);
  std::int32_t nextAnswer();
  std::map<std::string, Node> nodes_;
  std::map<Handle, std::string> openKeys_;
  std::uintptr_t nextKey_ = 0x1000;
};

}  // namespace fake
