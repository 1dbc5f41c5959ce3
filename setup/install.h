// The install flow: choice, browser, app folder, payload copy, uninstaller copy, shortcuts,
// uninstall entry, and the offer to open the main app.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "payload.h"
#include "platform.h"

namespace setup {

// The profile folder, then Documents, then MyApps (not the shell's Documents folder, so a
// moved Documents folder is not followed).
std::string appDir(const std::string& profileFolder);

// The apps a choice installs, in table order; none for any other result.
std::vector<AppRow> selectedApps(std::int32_t choice);

// The ten browser paths, in the order they are tried.
std::vector<std::string> browserCandidates(const std::string& programFiles,
                                           const std::string& programFilesX86,
                                           const std::string& localAppData);

// The first candidate that exists and is not a folder; empty when none fits.
std::string findBrowser(Platform& platform);

struct CopyStep {
  const PayloadFile* file;
  std::string target;
  bool keepExisting;  // the inbox file belongs to the user once it exists
};

// The payload files a choice writes, in the payload's order.
std::vector<CopyStep> copyPlan(const Payload& payload, std::int32_t choice, const std::string& appFolder);

// "open C:\...\x: Access is denied." and the like.
std::string errorDescription(Platform& platform, const IoError& error);

// Kilobytes, rounded down, as the uninstall entry reports them.
std::uint32_t estimatedSizeKB(std::uint64_t bytes);

// True when the own path already is the app folder's uninstaller, in any letter case.
bool isAppUninstaller(const std::string& ownPath, const std::string& appFolder);

void install(Platform& platform, const Payload& payload);

}  // namespace setup
