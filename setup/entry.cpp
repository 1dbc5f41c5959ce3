/*
 * Decides which flow a start of Setup runs, then runs it. An uninstall switch or the relocated
 * argument in the first place wins, then the executable's own file name decides, and install is
 * the default.
 */
#include "entry.h"

#include "install.h"
#include "paths.h"
#include "text.h"
#include "uninstall.h"

namespace setup {

Mode chooseMode(const std::vector<std::string>& args, const std::string& ownPath) {
  if (!args.empty()) {
    // Lower-casing first lets the switches match in any letter case, so "/UNINSTALL" selects
    // uninstall.
    const std::string first = lowerCase(args.front());
    if (first == "-uninstall" || first == "/uninstall") return Mode::uninstall;
    if (first == relocatedArgument) return Mode::uninstallRelocated;
  }
  // Any other argument falls through to the name; an unknown own path means install.
  if (!ownPath.empty() && equalsIgnoreCase(lastComponent(ownPath), uninstallerFile)) return Mode::uninstall;
  return Mode::install;
}

void runSetup(Platform& platform, const std::vector<std::string>& args, const Payload& payload) {
  switch (chooseMode(args, platform.ownPath())) {
    case Mode::install: install(platform, payload); break;
    // The flag passed to uninstall separates a direct uninstall from a run under the relocated
    // argument.
    case Mode::uninstall: uninstall(platform, false); break;
    case Mode::uninstallRelocated: uninstall(platform, true); break;
  }
}

}  // namespace setup
