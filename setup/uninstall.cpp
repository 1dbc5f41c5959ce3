/*
 * Removes the installed suite: shortcuts, files and the uninstall entry. uninstall first asks
 * needsRelocation whether this run comes from inside the app folder. If it does, the run copies
 * itself to the temp folder, starts the copy with relocatedArgument and returns. The run that goes
 * on asks for confirmation. It then runs removalScript through PowerShell, sends the existing
 * files of recycleList to the Recycle Bin through recycleSource, deletes the registry entry and
 * reports that it is done.
 */
#include "uninstall.h"

#include "dialogs.h"
#include "install.h"
#include "paths.h"
#include "registry.h"
#include "scripts.h"
#include "text.h"

namespace setup {

std::string tempCopyPath(const std::string& tempFolder) {
  return joinPath(tempFolder, "VaVarudidud-Uninstall.exe");
}

bool needsRelocation(bool relocated, const std::string& ownPath, const std::string& appFolder) {
  // An empty own path never calls for relocation, and the folder comparison ignores letter case.
  return !relocated && !ownPath.empty() && equalsIgnoreCase(folderPart(ownPath), appFolder);
}

std::vector<std::string> recycleList(const std::string& appFolder) {
  std::vector<std::string> list;
  for (const char* name : {"toolden.html", "skillwick.html", "tobbin.html", "toolden5.ico", "skillwick5.ico",
                           "tobbin.ico", "Uninstall.exe", "INSTALL.vbs"}) {
    list.push_back(joinPath(appFolder, name));
  }
  return list;
}

std::u16string recycleSource(const std::vector<std::string>& paths) {
  std::u16string list;
  for (const std::string& path : paths) {
    const WideText wide = u16(path);
    if (!wide.present()) continue;
    list += wide.units();
    list += u'\0';
  }
  // {"a", "b"} becomes a\0b\0\0.
  list += u'\0';
  return list;
}

std::string removalScript() {
  // Removes the Desktop shortcuts, older shortcuts left directly in Programs, and the whole
  // Start-menu folder with -Recurse.
  return "$desk=[Environment]::GetFolderPath('Desktop');$prog=[Environment]::GetFolderPath('Programs');"
         "foreach($p in @((Join-Path $desk 'Toolden.lnk'),(Join-Path $desk 'Skillwick.lnk'),"
         "(Join-Path $desk 'Tobbin.lnk'),(Join-Path $prog 'Toolden.lnk'),(Join-Path $prog 'Skillwick.lnk'),"
         "(Join-Path $prog " +
         q("Va Varudidud") + "))){if(Test-Path $p){Remove-Item $p -Recurse -Force}}";
}

void recycle(Platform& platform, const std::vector<std::string>& paths) {
  std::vector<std::string> present;
  for (const std::string& path : paths) {
    if (platform.fileStatus(path).exists) present.push_back(path);
  }
  // With no file left to recycle, the shell call is skipped.
  if (present.empty()) return;
  const std::u16string source = recycleSource(present);
  Shfo operation{};
  operation.wFunc = foDelete;
  // pFrom points into source's buffer, so source has to live until the call returns.
  operation.pFrom = source.c_str();
  operation.fFlags = recycleFlags;
  platform.shFileOperationW(&operation);  // whatever could not be recycled simply stays
}

void uninstall(Platform& platform, bool relocated) {
  const std::string folder = appDir(platform.profileFolder());
  const std::string self = platform.ownPath();

  if (needsRelocation(relocated, self, folder)) {
    const std::string copy = tempCopyPath(platform.tempFolder());
    const CopyResult copied = platform.copyStream(self, copy);
    // Any failure here leaves the work to this run, in place.
    if (copied.sourceOpened && copied.targetOpened && platform.startDetached(copy, {relocatedArgument})) {
      return;
    }
  }

  if (taskDialog(platform, confirmRemovalDialog()) != idRemove) return;

  powershell(platform, removalScript());  // missing shortcuts are no reason to stop
  recycle(platform, recycleList(folder));
  regDelete(platform);

  const Dialog d = removedDialog();
  info(platform, d.title, d.text);
}

}  // namespace setup
