/*
 * Builds the PowerShell text that Setup runs and runs it in a hidden window. q and fileURL make
 * names and paths fit to embed, installScript strings one command line together that creates the
 * shortcuts, and powershell hands a script to Platform::runHidden and keeps only its output and a
 * failure flag.
 */
#include "scripts.h"

#include "paths.h"

namespace setup {

std::string q(std::string_view text) {
  std::string out = "'";
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    out += c;
    // A curly quote's lead byte is already out, so its two remaining bytes finish the first copy,
    // all three bytes follow as the second, and i skips past them: "it’s" becomes 'it’’s'.
    if (c == '\'') {
      out += c;
    } else if (static_cast<unsigned char>(c) == 0xE2 && i + 2 < text.size() &&
               static_cast<unsigned char>(text[i + 1]) == 0x80) {
      const unsigned char last = static_cast<unsigned char>(text[i + 2]);
      if (last >= 0x98 && last <= 0x9B) {  // U+2018 .. U+201B
        const std::string_view quote = text.substr(i, 3);
        out += quote.substr(1);
        out += quote;
        i += 2;
      }
    }
  }
  out += '\'';
  return out;
}

std::string fileURL(std::string_view path) {
  std::string out = "file:///";
  for (const char c : path) {
    switch (c) {
      case '\\': out += '/'; break;
      case ' ': out += "%20"; break;
      case '%': out += "%25"; break;
      case '#': out += "%23"; break;
      default: out += c;
    }
  }
  return out;
}

std::string installScript(const std::vector<AppRow>& rows, const std::string& browser,
                          const std::string& appFolder) {
  const std::string& f = appFolder;
  std::string s;
  // With 'Stop', the first failing command ends the script with an error instead of letting it go
  // on.
  s += "$ErrorActionPreference='Stop';$s=New-Object -ComObject WScript.Shell;";
  s += "$desk=[Environment]::GetFolderPath('Desktop');$prog=[Environment]::GetFolderPath('Programs');";
  s += "$menu=Join-Path $prog " + q("Va Varudidud") +
       ";New-Item -ItemType Directory -Force -Path $menu | Out-Null;";
  // Shortcuts left directly in the Programs folder are removed before the new ones go into the
  // $menu subfolder.
  s += "foreach($o in 'Toolden.lnk','Skillwick.lnk'){$p=Join-Path $prog $o; if(Test-Path $p){Remove-Item $p -Force}};";
  for (const AppRow& row : rows) {
    const std::string name = row.name;
    // Each app gets the same shortcut in both $desk and $menu, which starts the browser with
    // --app= and the page's file URL in double quotes.
    s += "foreach($f in @($desk,$menu)){$l=$s.CreateShortcut((Join-Path $f " + q(name + ".lnk") + "));";
    s += "$l.TargetPath=" + q(browser) + ";$l.Arguments=" +
         q("--app=\"" + fileURL(joinPath(f, row.page)) + "\"") + ";";
    // The ",0" suffix selects the first icon in the file.
    s += "$l.IconLocation=" + q(joinPath(f, row.icon) + ",0") + ";$l.WorkingDirectory=" + q(f) +
         ";$l.Description=" + q(name) + ";$l.Save()};";
  }
  s += "$l=$s.CreateShortcut((Join-Path $menu 'Uninstall Va Varudidud.lnk'));$l.TargetPath=" +
       q(joinPath(f, uninstallerFile)) + ";$l.Arguments='/uninstall';$l.WorkingDirectory=" + q(f) +
       ";$l.Save();";
  return s;
}

PowerShellRun powershell(Platform& platform, const std::string& script) {
  // The whole script is one -Command argument, and -NoProfile keeps the user's profile scripts out
  // of the run.
  ProcessRun run = platform.runHidden("powershell.exe", {"-NoProfile", "-NonInteractive", "-Command", script});
  return {std::move(run.output), !run.started || run.exitCode != 0};
}

}  // namespace setup
