/*
 * Checks the text that the installer hands to PowerShell, and how it runs PowerShell. q wraps text
 * in single quotes and doubles each character the tests treat as a single quote: the ASCII
 * apostrophe and U+2018 to U+201B. fileURL turns a Windows path into a file URL. installScript is
 * compared byte for byte against an expected script built from head, one block per app and tail,
 * using the same browser and folder. powershell is run on the fake platform to check its arguments
 * and how it reports failure.
 */
#include <gtest/gtest.h>

#include "fake_platform.h"
#include "scripts.h"

namespace {

TEST(Quote, DoublesEverySingleQuoteCharacter) {
  struct Case {
    std::string text;
    std::string quoted;
  };
  const Case cases[] = {
      {"it's", "'it''s'"},
      {"", "''"},
      {"O\xE2\x80\x99" "Brien", "'O\xE2\x80\x99\xE2\x80\x99" "Brien'"},  // U+2019
      {"\xE2\x80\x98", "'\xE2\x80\x98\xE2\x80\x98'"},                   // U+2018
      {"\xE2\x80\x9A", "'\xE2\x80\x9A\xE2\x80\x9A'"},                   // U+201A
      {"\xE2\x80\x9B", "'\xE2\x80\x9B\xE2\x80\x9B'"},                   // U+201B
      {"\xE2\x80\x9C" "x\xE2\x80\x9D", "'\xE2\x80\x9C" "x\xE2\x80\x9D'"},  // double quotes are no single quotes
      {"\xE2\x80\x94", "'\xE2\x80\x94'"},                               // a dash shares the lead bytes
      {"''", "''''''"},
      {"$env:TEMP `n %x% #y \"z\"", "'$env:TEMP `n %x% #y \"z\"'"},  // literal inside single quotes
      {"\xE2\x80", "'\xE2\x80'"},                                       // cut-off sequence left alone
  };
  // The text goes into the failure message so that a failing case can be identified.
  for (const Case& c : cases) EXPECT_EQ(setup::q(c.text), c.quoted) << c.text;
}

TEST(FileUrl, SlashesAndEscapes) {
  struct Case {
    std::string path;
    std::string url;
  };
  const Case cases[] = {
      {"C:\\Users\\user one\\Documents\\MyApps\\toolden.html",
       "file:///C:/Users/user%20one/Documents/MyApps/toolden.html"},
      {"C:\\Users\\C#dev\\x.html", "file:///C:/Users/C%23dev/x.html"},
      {"C:\\Users\\100%20off\\x.html", "file:///C:/Users/100%2520off/x.html"},
      {"C:\\Users\\O'Brien\\\xD7\xA9\xD7\x9C\\\xD0\x98\\x.html", "file:///C:/Users/O'Brien/\xD7\xA9\xD7\x9C/\xD0\x98/x.html"},
      {"C:\\a+b&c;d=e,f(g)$h`i~j\\x.html", "file:///C:/a+b&c;d=e,f(g)$h`i~j/x.html"},
      {"", "file:///"},
  };
  for (const Case& c : cases) EXPECT_EQ(setup::fileURL(c.path), c.url);
}

const std::string browser = "C:\\Program Files\\Google\\Chrome\\Application\\chrome.exe";
const std::string folder = "C:\\Users\\user one\\Documents\\MyApps";

// The expected start of the script: stop on the first error, get the shell COM object and the
// Desktop and Programs folders, create the menu folder, and remove older shortcuts that sit
// directly in Programs.
const std::string head =
    "$ErrorActionPreference='Stop';$s=New-Object -ComObject WScript.Shell;"
    "$desk=[Environment]::GetFolderPath('Desktop');$prog=[Environment]::GetFolderPath('Programs');"
    "$menu=Join-Path $prog 'Va Varudidud';New-Item -ItemType Directory -Force -Path $menu | Out-Null;"
    "foreach($o in 'Toolden.lnk','Skillwick.lnk'){$p=Join-Path $prog $o; if(Test-Path $p){Remove-Item $p -Force}};";

// One app's part: a shortcut in both the desktop and the menu folder that opens the browser with
// --app and the page's file URL, icon index 0 and the app folder as working directory.
std::string block(const std::string& name, const std::string& page, const std::string& icon) {
  return "foreach($f in @($desk,$menu)){$l=$s.CreateShortcut((Join-Path $f '" + name + ".lnk'));"
         "$l.TargetPath='C:\\Program Files\\Google\\Chrome\\Application\\chrome.exe';"
         "$l.Arguments='--app=\"file:///C:/Users/user%20one/Documents/MyApps/" + page + "\"';"
         "$l.IconLocation='C:\\Users\\user one\\Documents\\MyApps\\" + icon + ",0';"
         "$l.WorkingDirectory='C:\\Users\\user one\\Documents\\MyApps';$l.Description='" + name + "';$l.Save()};";
}

// The uninstall shortcut goes only in the menu folder and passes /uninstall.
const std::string tail =
    "$l=$s.CreateShortcut((Join-Path $menu 'Uninstall Va Varudidud.lnk'));"
    "$l.TargetPath='C:\\Users\\user one\\Documents\\MyApps\\Uninstall.exe';$l.Arguments='/uninstall';"
    "$l.WorkingDirectory='C:\\Users\\user one\\Documents\\MyApps';$l.Save();";

TEST(InstallScript, ByteForByte) {
  // apps[1] is left out; blocks appear in the order of the rows given, and head and tail do not
  // change.
  const std::vector<setup::AppRow> without = {setup::apps[0], setup::apps[2]};
  EXPECT_EQ(setup::installScript(without, browser, folder),
            head + block("Toolden", "toolden.html", "toolden5.ico") + block("Tobbin", "tobbin.html", "tobbin.ico") +
                tail);
  const std::vector<setup::AppRow> all = {setup::apps[0], setup::apps[1], setup::apps[2]};
  EXPECT_EQ(setup::installScript(all, browser, folder),
            head + block("Toolden", "toolden.html", "toolden5.ico") +
                block("Skillwick", "skillwick.html", "skillwick5.ico") +
                block("Tobbin", "tobbin.html", "tobbin.ico") + tail);
}

TEST(PowerShell, RunsHiddenWithTheScriptAsOneArgument) {
  struct Case {
    setup::ProcessRun run;
    bool failed;
  };
  // A nonzero exit code, or a false first field, must be reported as failed; the output is handed
  // back unchanged, including the non-UTF-8 byte.
  const Case cases[] = {
      {{true, 0, "ok\r\n"}, false},
      {{true, 1, "At line:1 char:5\r\n+ error \xA0\r\n"}, true},  // bytes come back unchanged
      {{false, 0, ""}, true},
  };
  for (const Case& c : cases) {
    fake::FakePlatform p;
    p.hiddenResults = {c.run};
    // The script contains quotes and must still arrive as a single argument after -Command, with
    // no extra quoting added.
    const setup::PowerShellRun result = setup::powershell(p, "$a='x \"y\"'");
    EXPECT_EQ(result.failed, c.failed);
    EXPECT_EQ(result.output, c.run.output);
    ASSERT_EQ(p.hiddenRuns.size(), 1u);
    EXPECT_EQ(p.hiddenRuns[0].program, "powershell.exe");
    EXPECT_EQ(p.hiddenRuns[0].args,
              (std::vector<std::string>{"-NoProfile", "-NonInteractive", "-Command", "$a='x \"y\"'"}));
  }
}

}  // namespace
