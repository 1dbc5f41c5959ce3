#include "fake_platform.h"

#include <algorithm>

#include "paths.h"
#include "text.h"

namespace fake {
namespace {

// A null pointer maps to nullopt, so the record tells a missing string from an empty one.
MaybeText textOf(const char16_t* text) {
  if (text == nullptr) return std::nullopt;
  return setup::toUtf8(text);
}

// Drive roots and the empty key count as folders that always exist without a node; "C:\" and "c:"
// both key to "c:".
bool isDriveRoot(const std::string& key) {
  return key.empty() || (key.size() == 2 && key[1] == ':');
}

}  // namespace

// Seeds the profile and temp folders, with their parents made by addFolder's recursion.
FakePlatform::FakePlatform() {
  addFolder(profile);
  addFolder(temp);
}

std::string FakePlatform::keyOf(const std::string& path) {
  std::string key = path;
  std::replace(key.begin(), key.end(), '/', '\\');
  while (key.size() > 3 && key.back() == '\\') key.pop_back();
  if (key.size() == 3 && key[1] == ':' && key[2] == '\\') key.pop_back();
  return setup::lowerCase(key);
}

// Creates missing ancestors first by recursing on folderPart; any node already at this key, file
// or folder, is replaced by an empty folder.
void FakePlatform::addFolder(const std::string& path) {
  const std::string parent = setup::folderPart(path);
  if (!parent.empty() && !exists(parent)) addFolder(parent);
  nodes_[keyOf(path)] = {path, true, {}};
}

// A folder added earlier at the same key becomes a file, since the node is replaced outright.
void FakePlatform::addFile(const std::string& path, const std::string& bytes) {
  const std::string parent = setup::folderPart(path);
  if (!parent.empty() && !exists(parent)) addFolder(parent);
  nodes_[keyOf(path)] = {path, false, bytes};
}

bool FakePlatform::exists(const std::string& path) const {
  // A path with an embedded NUL never exists, as writeFile also refuses such names.
  if (path.find('\0') != std::string::npos) return false;
  const std::string key = keyOf(path);
  return isDriveRoot(key) || nodes_.count(key) != 0;
}

bool FakePlatform::isFolder(const std::string& path) const {
  const std::string key = keyOf(path);
  if (isDriveRoot(key)) return true;
  const auto it = nodes_.find(key);
  return it != nodes_.end() && it->second.folder;
}

// Gives empty bytes both for a missing path and for a folder.
std::string FakePlatform::read(const std::string& path) const {
  const auto it = nodes_.find(keyOf(path));
  return it == nodes_.end() ? std::string() : it->second.bytes;
}

std::vector<std::string> FakePlatform::filesIn(const std::string& folder) const {
  const std::string key = keyOf(folder);
  std::vector<std::string> names;
  for (const auto& [nodeKey, node] : nodes_) {
    // Keeps only files whose parent key equals the folder's key, so files in subfolders are left
    // out; names keep their stored case.
    if (!node.folder && keyOf(setup::folderPart(node.path)) == key) names.push_back(setup::lastComponent(node.path));
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> FakePlatform::shownTitles() const {
  // Task dialogs and message boxes are never mixed within one run, so each list is in order.
  std::vector<std::string> titles;
  for (const ShownDialog& d : dialogs) titles.push_back(d.title.value_or("<none>"));
  for (const ShownMessageBox& m : messageBoxes) {
    const std::string text = m.text.value_or("");
    // A message box is known by its text up to the first blank line, or the whole text if there is
    // none.
    titles.push_back(text.substr(0, text.find("\n\n")));
  }
  return titles;
}

bool FakePlatform::keyExists(const std::string& subKey) const { return registry.count(keyOf(subKey)) != 0; }

std::int32_t FakePlatform::nextAnswer() {
  if (answers.empty()) return 0;  // as if the dialog could not be shown
  const std::int32_t answer = answers.front();
  answers.pop_front();
  return answer;
}

std::int32_t FakePlatform::messageBoxW(Handle owner, const char16_t* text, const char16_t* caption,
                                       std::uint32_t type) {
  messageBoxes.push_back({owner, textOf(text), textOf(caption), type});
  return nextAnswer();
}

std::int32_t FakePlatform::taskDialogIndirect(const setup::TaskDialogConfig* config, std::int32_t* button,
                                              std::int32_t* radioButton, std::int32_t* verification) {
  ShownDialog shown{};
  // The strings are converted now, while the config's pointers are still valid.
  shown.config = *config;
  shown.windowTitle = textOf(config->pszWindowTitle);
  shown.title = textOf(config->pszMainInstruction);
  shown.text = textOf(config->pszContent);
  shown.footer = textOf(config->pszFooter);
  shown.footerIcon = reinterpret_cast<std::uintptr_t>(config->pszFooterIcon);
  shown.buttonsArrayPresent = config->pButtons != nullptr;
  // Buttons are read only when the array pointer is non-null, whatever cButtons says.
  for (std::uint32_t i = 0; i < config->cButtons && config->pButtons != nullptr; ++i) {
    const setup::TaskDialogButton& b = config->pButtons[i];
    shown.buttons.push_back({b.nButtonID, textOf(b.pszButtonText)});
  }
  shown.radioResultRequested = radioButton != nullptr;
  shown.verificationResultRequested = verification != nullptr;
  dialogs.push_back(shown);
  const std::int32_t answer = nextAnswer();
  // The same queue feeds message boxes; an answer of 0 also makes the call fail.
  if (button != nullptr) *button = answer;
  return answer == 0 ? static_cast<std::int32_t>(0x80004005) : 0;  // E_FAIL when nothing was shown
}

std::int32_t FakePlatform::loadIconWithScaleDown(Handle module, const char16_t* name, int width, int height,
                                                 Handle* icon) {
  // The name pointer is kept as a number and never dereferenced.
  iconLoads.push_back({module, reinterpret_cast<std::uintptr_t>(name), width, height});
  // A negative HRESULT leaves *icon untouched.
  if (loadIconResult >= 0) *icon = iconHandle();
  return loadIconResult;
}

Handle FakePlatform::getModuleHandleW(const char16_t* name) {
  // Only the null name has a handle; any other name returns null.
  return name == nullptr ? moduleHandle() : nullptr;
}

std::int32_t FakePlatform::regCreateKeyExW(Handle key, const char16_t* subKey, std::uint32_t reserved,
                                           const char16_t* keyClass, std::uint32_t options, std::uint32_t access,
                                           void* security, Handle* result, std::uint32_t* disposition) {
  // Logged before any check, so failed creates appear in the record too.
  regCreates.push_back({key, textOf(subKey), reserved, keyClass != nullptr, options, access, security != nullptr,
                        disposition != nullptr});
  if (regCreateResult != 0) return regCreateResult;
  // Only subkeys of HKEY_CURRENT_USER are modelled.
  if (key != setup::hkeyCurrentUser() || subKey == nullptr) return 87;  // ERROR_INVALID_PARAMETER
  const std::string path = keyOf(setup::toUtf8(subKey));
  // Makes the key with no values, or keeps an existing key's values.
  registry[path];
  // Each open gets a fresh handle, even for a path already open.
  const Handle handle = reinterpret_cast<Handle>(nextKey_++);
  openKeys_[handle] = path;
  *result = handle;
  return 0;
}

std::int32_t FakePlatform::regSetValueExW(Handle key, const char16_t* name, std::uint32_t reserved,
                                          std::uint32_t type, const std::uint8_t* data, std::uint32_t size) {
  RegSetCall call{textOf(name), reserved, type, data != nullptr, {}, size};
  if (data != nullptr) call.data.assign(data, data + size);
  regSets.push_back(call);
  const auto open = openKeys_.find(key);
  if (open == openKeys_.end()) return 6;  // ERROR_INVALID_HANDLE
  // A listed value name fails with 5 after the call is logged; a null name is stored under the
  // empty name.
  if (call.name && regSetFails.count(*call.name)) return 5;
  registry[open->second][call.name.value_or("")] = {type, call.data};
  return 0;
}

// Closing an unknown or already closed handle returns 6.
std::int32_t FakePlatform::regCloseKey(Handle key) { return openKeys_.erase(key) ? 0 : 6; }

std::int32_t FakePlatform::regOpenKeyExW(Handle key, const char16_t* subKey, std::uint32_t options,
                                         std::uint32_t access, Handle* result) {
  regOpens.push_back({key, textOf(subKey), options, access});
  if (key != setup::hkeyCurrentUser() || subKey == nullptr) return 87;
  const std::string path = keyOf(setup::toUtf8(subKey));
  if (!registry.count(path)) return 2;  // ERROR_FILE_NOT_FOUND
  const Handle handle = reinterpret_cast<Handle>(nextKey_++);
  openKeys_[handle] = path;
  *result = handle;
  return 0;
}

std::int32_t FakePlatform::regDeleteKeyW(Handle key, const char16_t* subKey) {
  regDeletes.push_back(textOf(subKey));
  if (key != setup::hkeyCurrentUser() || subKey == nullptr) return 87;
  // Erases only this exact key; keys stored under longer paths stay.
  return registry.erase(keyOf(setup::toUtf8(subKey))) ? 0 : 2;
}

std::int32_t FakePlatform::shFileOperationW(setup::Shfo* operation) {
  ShfoCall call{operation->hwnd, operation->wFunc, {}, {}, operation->pTo != nullptr, operation->fFlags,
                operation->aborted, operation->maps != nullptr, operation->title != nullptr};
  const char16_t* p = operation->pFrom;
  if (p != nullptr) {
    // The list runs until an empty entry: the double zero.
    while (*p != 0) {
      // Each entry runs to its own zero unit; e.g. units a,0,b,0,0 give from {"a","b"} and all
      // five units in fromUnits.
      const std::u16string_view entry(p);
      call.from.push_back(setup::toUtf8(entry));
      call.fromUnits.append(entry);
      call.fromUnits += u'\0';
      p += entry.size() + 1;
    }
    // The final zero is added here, since the loop stops on it.
    call.fromUnits += u'\0';
  }
  fileOperations.push_back(call);
  for (const std::string& path : call.from) {
    // Only nodes at exactly the listed keys are removed, each moved to recycleBin; the call
    // returns 0 whatever was found.
    if (nodes_.erase(keyOf(path))) recycleBin.push_back(path);
  }
  return 0;
}

std::string FakePlatform::environmentVariable(const std::string& name) {
  for (const auto& [key, value] : environment) {
    // The first case-insensitive match in map order wins; an unset name gives empty.
    if (setup::equalsIgnoreCase(key, name)) return value;
  }
  return std::string();
}

setup::FileStatus FakePlatform::fileStatus(const std::string& path) { return {exists(path), isFolder(path)}; }

// Splits only at backslashes, e.g. C:\a\b checks C:, C:\a, then C:\a\b; the root is skipped, a
// scripted failure or an existing file stops with an error, and folders made before the failing
// step remain.
setup::IoError FakePlatform::makeFolders(const std::string& path) {
  std::string prefix;
  std::size_t start = 0;
  while (start <= path.size()) {
    // With no further backslash, npos is clamped so the last prefix is the whole path.
    const std::size_t end = std::min(path.find('\\', start), path.size());
    prefix = path.substr(0, end);
    start = end + 1;
    if (prefix.empty() || isDriveRoot(keyOf(prefix))) continue;
    for (const auto& [failing, code] : mkdirFails) {
      if (keyOf(failing) == keyOf(prefix)) return {"mkdir", prefix, code};
    }
    if (exists(prefix)) {
      if (!isFolder(prefix)) return {"mkdir", prefix, 183};  // ERROR_ALREADY_EXISTS
      continue;
    }
    nodes_[keyOf(prefix)] = {prefix, true, {}};
  }
  return {};
}

setup::IoError FakePlatform::writeFile(const std::string& path, const char* data, std::size_t size) {
  if (path.find('\0') != std::string::npos) return {"open", path, 123};  // ERROR_INVALID_NAME
  // A scripted failure reports its own operation and code, e.g. {"write", 5} returns {"write",
  // path, 5}.
  for (const auto& [failing, failure] : writeFails) {
    if (keyOf(failing) == keyOf(path)) return {failure.first, path, failure.second};
  }
  if (isFolder(path)) return {"open", path, 5};  // ERROR_ACCESS_DENIED
  // The parent must already be a folder; writeFile never creates folders.
  if (!isFolder(setup::folderPart(path))) return {"open", path, 3};  // ERROR_PATH_NOT_FOUND
  // Overwrites any earlier file; only successful writes reach writes.
  nodes_[keyOf(path)] = {path, false, std::string(data, size)};
  writes.push_back(path);
  return {};
}

setup::CopyResult FakePlatform::copyStream(const std::string& from, const std::string& to) {
  // A missing or folder source returns CopyResult{}, unlike the target failure below.
  if (!exists(from) || isFolder(from)) return {};
  if (isFolder(to) || !isFolder(setup::folderPart(to))) return {true, false, 0};
  std::string bytes = read(from);
  // E.g. a 10-byte source with limit 4 writes and reports 4 bytes.
  if (copyLimit && bytes.size() > *copyLimit) bytes.resize(*copyLimit);
  nodes_[keyOf(to)] = {to, false, bytes};
  writes.push_back(to);
  return {true, true, bytes.size()};
}

std::string FakePlatform::systemMessage(std::uint32_t code) {
  const auto it = messages.find(code);
  // Unscripted codes get generated text, e.g. 5 gives "system message 5".
  return it != messages.end() ? it->second : "system message " + std::to_string(code);
}

setup::ProcessRun FakePlatform::runHidden(const std::string& program, const std::vector<std::string>& args) {
  hiddenRuns.push_back({program, args});
  // Each call takes the next scripted result; once none remain, the run started, exited 0 and
  // printed nothing.
  if (hiddenResults.empty()) return {true, 0, ""};
  setup::ProcessRun result = hiddenResults.front();
  hiddenResults.pop_front();
  return result;
}

bool FakePlatform::startDetached(const std::string& program, const std::vector<std::string>& args) {
  // Every start is logged, even when scripted to fail.
  detachedStarts.push_back({program, args});
  return detachedStartSucceeds;
}

}  // namespace fake
