/*
 * Runs the install flow and holds the pure helpers it is built from. install words the choice as
 * an update when the main page or the uninstall entry already exists, maps the choice to app rows,
 * and finds a browser. It then creates the folder, writes the planned payload files, copies the
 * running executable in as the uninstaller and runs the shortcut script. Last, it writes the
 * uninstall entry with the byte total and offers to open the main app. Every failure before the
 * registry write shows a message and returns, so no entry is written for an install that stopped
 * early.
 */
#include "install.h"

#include <cstring>

#include "dialogs.h"
#include "paths.h"
#include "registry.h"
#include "scripts.h"
#include "text.h"

namespace setup {

std::string appDir(const std::string& profileFolder) {
  return joinPath(joinPath(profileFolder, "Documents"), "MyApps");
}

// Example: idWithoutSkillwick gives apps[0] and apps[2], skipping the middle row; idCancel, or 0
// when no dialog could be shown, gives none, which ends install.
std::vector<AppRow> selectedApps(std::int32_t choice) {
  if (choice == idAllApps) return {apps[0], apps[1], apps[2]};
  if (choice == idWithoutSkillwick) return {apps[0], apps[2]};
  return {};
}

std::vector<std::string> browserCandidates(const std::string& programFiles,
                                           const std::string& programFilesX86,
                                           const std::string& localAppData) {
  const std::string chrome = "\\Google\\Chrome\\Application\\chrome.exe";
  const std::string edge = "\\Microsoft\\Edge\\Application\\msedge.exe";
  const std::string brave = "\\BraveSoftware\\Brave-Browser\\Application\\brave.exe";
  const std::string avast = "\\AVAST Software\\Browser\\Application\\AvastBrowser.exe";
  // Plain concatenation: an unset variable leaves a path from the drive's root.
  return {programFiles + chrome,    programFilesX86 + chrome, localAppData + chrome,
          programFilesX86 + edge,   programFiles + edge,      programFiles + brave,
          localAppData + brave,     programFilesX86 + avast,  programFiles + avast,
          localAppData + avast};
}

// Candidates are checked in order; a folder that carries a browser's file name is passed over, not
// accepted.
std::string findBrowser(Platform& platform) {
  const std::vector<std::string> candidates = browserCandidates(
      platform.environmentVariable("ProgramFiles"), platform.environmentVariable("ProgramFiles(x86)"),
      platform.environmentVariable("LOCALAPPDATA"));
  for (const std::string& candidate : candidates) {
    const FileStatus status = platform.fileStatus(candidate);
    if (status.exists && !status.isFolder) return candidate;
  }
  return std::string();
}

// The skip compares only the first nine characters, so every payload file whose name starts with
// "skillwick" is left out for that choice; all other choices take the whole payload. Each step
// points into payload, which must outlive the plan.
std::vector<CopyStep> copyPlan(const Payload& payload, std::int32_t choice, const std::string& appFolder) {
  std::vector<CopyStep> plan;
  for (const PayloadFile& file : payload) {
    if (choice == idWithoutSkillwick && std::strncmp(file.name, "skillwick", 9) == 0) continue;
    plan.push_back({&file, joinPath(appFolder, file.name), std::strcmp(file.name, inboxFile) == 0});
  }
  return plan;
}

std::string errorDescription(Platform& platform, const IoError& error) {
  return error.operation + " " + error.path + ": " + platform.systemMessage(error.code);
}

// Example: 5,000,000 bytes give 4882 KB; a total beyond the 32-bit range is clamped to 0xFFFFFFFF
// instead of wrapping.
std::uint32_t estimatedSizeKB(std::uint64_t bytes) {
  const std::uint64_t kb = bytes / 1024;
  return kb > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<std::uint32_t>(kb);
}

// This is a text comparison only, with no path normalisation, so the same file written another way
// counts as different.
bool isAppUninstaller(const std::string& ownPath, const std::string& appFolder) {
  return equalsIgnoreCase(ownPath, joinPath(appFolder, uninstallerFile));
}

void install(Platform& platform, const Payload& payload) {
  const std::string folder = appDir(platform.profileFolder());
  const bool entryExists = regInstalled(platform);
  // Either marker makes this an update; only the wording of the choice dialog changes.
  const bool update = platform.fileStatus(joinPath(folder, mainPage)).exists || entryExists;

  const std::int32_t choice = taskDialog(platform, choiceDialog(update));
  const std::vector<AppRow> rows = selectedApps(choice);
  // An empty selection means cancel, a closed dialog or no dialog; nothing on disk has been
  // touched yet.
  if (rows.empty()) return;

  const std::string browser = findBrowser(platform);
  if (browser.empty()) {
    const Dialog d = noBrowserDialog();
    info(platform, d.title, d.text);
    return;
  }

  if (const IoError error = platform.makeFolders(folder); error.failed()) {
    const Dialog d = folderFailedDialog(folder, errorDescription(platform, error));
    info(platform, d.title, d.text);
    return;
  }

  std::uint64_t written = 0;
  for (const CopyStep& step : copyPlan(payload, choice, folder)) {
    // On an update the user's existing inbox file is kept; it is written only when it does not
    // exist yet.
    if (step.keepExisting && platform.fileStatus(step.target).exists) continue;
    if (const IoError error = platform.writeFile(step.target, step.file->data, step.file->size);
        error.failed()) {
      const Dialog d = copyFailedDialog(step.target, errorDescription(platform, error));
      info(platform, d.title, d.text);
      return;
    }
    // Only bytes actually written count toward the reported size; kept files add nothing.
    written += step.file->size;
  }

  // The uninstaller copy is a convenience: when it cannot be made the install goes on.
  const std::string self = platform.ownPath();
  // Skipped when Setup already runs as the installed uninstaller, which would otherwise be copied
  // onto itself. bytesCopied is added even for a partial copy.
  if (!self.empty() && !isAppUninstaller(self, folder)) {
    written += platform.copyStream(self, joinPath(folder, uninstallerFile)).bytesCopied;
  }

  // The script gets only the chosen rows, so apps that were not chosen get no shortcuts.
  const PowerShellRun run = powershell(platform, installScript(rows, browser, folder));
  if (run.failed) {
    const Dialog d = shortcutsFailedDialog(folder, run.output);
    info(platform, d.title, d.text);
    return;
  }

  // Written only after the shortcuts succeed; its outcome is not checked.
  regWrite(platform, folder, estimatedSizeKB(written));

  if (taskDialog(platform, doneDialog(choice == idAllApps)) == idOpenToolden) {
    // Whether the browser started is not checked: the install itself is complete.
    platform.startDetached(browser, {"--app=" + fileURL(joinPath(folder, mainPage))});
  }
}

}  // namespace setup
