// The uninstall flow: relocation out of the app folder, confirmation, shortcut removal,
// Recycle Bin and the uninstall entry.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform.h"

namespace setup {

inline constexpr char relocatedArgument[] = "/uninstall2";

inline constexpr std::uint32_t foDelete = 3;
inline constexpr std::uint16_t recycleFlags = 0x0454;  // silent, no confirmation, undo, no error UI

std::string tempCopyPath(const std::string& tempFolder);

// A copy running from the app folder cannot recycle itself, so it hands over to a temporary
// copy first; the temporary copy itself never does.
bool needsRelocation(bool relocated, const std::string& ownPath, const std::string& appFolder);

// The installed files, in the order they go to the Recycle Bin; the inbox file stays.
std::vector<std::string> recycleList(const std::string& appFolder);

// The paths as one list for SHFileOperationW: each ended by a zero unit, and one more zero at
// the end. A path that holds NUL has no such form and is left out.
std::u16string recycleSource(const std::vector<std::string>& paths);

std::string removalScript();

void recycle(Platform& platform, const std::vector<std::string>& paths);

void uninstall(Platform& platform, bool relocated);

}  // namespace setup
