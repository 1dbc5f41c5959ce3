// The PowerShell side of Setup: quoting texts into scripts, file URLs, the shortcut script
// and the hidden runner.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "payload.h"
#include "platform.h"

namespace setup {

// A PowerShell single-quoted string. PowerShell takes U+0027 and U+2018 to U+201B all as
// single quotes, so each of them is doubled.
std::string q(std::string_view text);

// "file:///" and the path with slashes; spaces, percent and hash signs percent-encoded so
// the browser reads the URL back as the same path.
std::string fileURL(std::string_view path);

// Makes the Desktop and Start-menu shortcuts of the given apps and the uninstall shortcut.
std::string installScript(const std::vector<AppRow>& rows, const std::string& browser,
                          const std::string& appFolder);

struct PowerShellRun {
  std::string output;
  bool failed = false;  // not started, or a non-zero exit code
};

PowerShellRun powershell(Platform& platform, const std::string& script);

}  // namespace setup
