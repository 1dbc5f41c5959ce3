/*
 * Checks the uninstall flow against a fake platform, from relocation to a full
 * install-then-uninstall run. installedMachine builds a machine with the installed files, two
 * files the uninstaller must keep, the registry entry, and the running program inside the app
 * folder. A first run from the app folder that is not yet relocated copies itself to the temp
 * folder, starts the copy detached with /uninstall2 and stops. The copy then asks for
 * confirmation, removes shortcuts through one hidden PowerShell run, recycles the present
 * installed files in one shell file operation, deletes the key and shows a final dialog. Any
 * failure while relocating falls back to working in place.
 */
#include <gtest/gtest.h>

#include "fake_platform.h"
#include "install.h"
#include "registry.h"
#include "text.h"
#include "uninstall.h"

namespace {

const std::string app = "C:\\Users\\user\\Documents\\MyApps";
// These are exactly the files the uninstaller recycles, listed in the order the file operation is
// expected to receive them.
const std::string installedNames[] = {"toolden.html", "skillwick.html", "tobbin.html", "toolden5.ico",
                                      "skillwick5.ico", "tobbin.ico", "Uninstall.exe", "INSTALL.vbs"};

fake::FakePlatform installedMachine() {
  fake::FakePlatform p;
  for (const std::string& name : installedNames) p.addFile(app + "\\" + name, name);
  // Neither this file nor the next one is in the list, so both must survive the uninstall.
  p.addFile(app + "\\tobbin-inbox.js", "inbox");
  p.addFile(app + "\\my notes.txt", "mine");
  // Only the key's presence matters, so a type-1 value with empty data is enough.
  p.registry[setup::lowerCase(setup::uninstallKey)]["DisplayName"] = {1, {}};
  // own is the path of the running program, which decides whether relocation is needed.
  p.own = app + "\\Uninstall.exe";
  return p;
}

TEST(Relocation, OnlyFromTheAppFolderAndNotForTheCopy) {
  struct Case {
    bool relocated;
    std::string own;
    bool relocate;
  };
  const Case cases[] = {
      {false, app + "\\Uninstall.exe", true},
      {false, "c:\\USERS\\user\\documents\\MYAPPS\\Uninstall.exe", true},
      {false, app + "\\Setup.exe", true},  // any name, as long as it runs from the app folder
      {true, app + "\\Uninstall.exe", false},
      {false, "C:\\Users\\user\\Downloads\\Setup.exe", false},
      {false, app + "\\sub\\Uninstall.exe", false},
      {false, app + "X\\Uninstall.exe", false},
      {false, "", false},
  };
  // Relocation is needed only when not yet relocated and the program sits directly in the app
  // folder, compared without regard to letter case. A subfolder, a sibling folder whose name only
  // begins the same, or an empty path does not count.
  for (const Case& c : cases) EXPECT_EQ(setup::needsRelocation(c.relocated, c.own, app), c.relocate) << c.own;
  // A separator is added only when the temp path lacks one.
  EXPECT_EQ(setup::tempCopyPath("C:\\T\\"), "C:\\T\\VaVarudidud-Uninstall.exe");
  EXPECT_EQ(setup::tempCopyPath("C:\\T"), "C:\\T\\VaVarudidud-Uninstall.exe");
}

TEST(Relocation, HandsOverToTheTemporaryCopy) {
  fake::FakePlatform p = installedMachine();
  p.addFile(p.own, "THE-UNINSTALLER");
  setup::uninstall(p, false);
  // The fake's temp path ends in a separator, so plain concatenation gives the copy's path.
  const std::string copy = p.temp + "VaVarudidud-Uninstall.exe";
  EXPECT_EQ(p.read(copy), "THE-UNINSTALLER");
  ASSERT_EQ(p.detachedStarts.size(), 1u);
  EXPECT_EQ(p.detachedStarts[0].program, copy);
  EXPECT_EQ(p.detachedStarts[0].args, (std::vector<std::string>{"/uninstall2"}));
  // After handing over, the original process does nothing else: no dialog, no file operation, and
  // the key stays.
  EXPECT_TRUE(p.dialogs.empty());
  EXPECT_TRUE(p.fileOperations.empty());
  EXPECT_TRUE(p.keyExists(setup::uninstallKey));
}

TEST(Relocation, AnyFailureCarriesOnInPlace) {
  struct Case {
    const char* name;
    void (*prepare)(fake::FakePlatform&);
    std::size_t starts;
  };
  // Each case breaks a different step. Only the last one gets as far as a start attempt, hence one
  // recorded start. All three then carry on in place and show the confirmation dialog.
  const Case cases[] = {
      {"own file unreadable", [](fake::FakePlatform& p) { p.own = app + "\\Gone.exe"; }, 0},
      {"temporary copy not writable", [](fake::FakePlatform& p) { p.temp = "C:\\NoSuchFolder\\"; }, 0},
      {"temporary copy not startable", [](fake::FakePlatform& p) { p.detachedStartSucceeds = false; }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fake::FakePlatform p = installedMachine();
    c.prepare(p);
    // Answers are used in order, one per dialog; 2 backs out at the confirmation dialog.
    p.answers = {2};
    setup::uninstall(p, false);
    EXPECT_EQ(p.detachedStarts.size(), c.starts);
    EXPECT_EQ(p.shownTitles(), (std::vector<std::string>{"Remove Va Varudidud Toolden?"}));
  }
}

TEST(Uninstall, RemovesShortcutsFilesAndEntry) {
  fake::FakePlatform p = installedMachine();
  p.own = p.temp + "VaVarudidud-Uninstall.exe";  // the relocated copy
  // 301 confirms the removal, and 1 dismisses the final "Removed" dialog.
  p.answers = {301, 1};
  setup::uninstall(p, true);

  EXPECT_EQ(p.shownTitles(), (std::vector<std::string>{"Remove Va Varudidud Toolden?", "Removed"}));
  ASSERT_EQ(p.hiddenRuns.size(), 1u);
  // The desktop shortcuts of all three apps, the older shortcuts directly in Programs, and the
  // whole menu folder (with -Recurse) are removed; paths that do not exist are skipped.
  EXPECT_EQ(p.hiddenRuns[0].args.back(),
            "$desk=[Environment]::GetFolderPath('Desktop');$prog=[Environment]::GetFolderPath('Programs');"
            "foreach($p in @((Join-Path $desk 'Toolden.lnk'),(Join-Path $desk 'Skillwick.lnk'),"
            "(Join-Path $desk 'Tobbin.lnk'),(Join-Path $prog 'Toolden.lnk'),(Join-Path $prog 'Skillwick.lnk'),"
            "(Join-Path $prog 'Va Varudidud'))){if(Test-Path $p){Remove-Item $p -Recurse -Force}}");

  ASSERT_EQ(p.fileOperations.size(), 1u);
  const fake::ShfoCall& op = p.fileOperations[0];
  EXPECT_EQ(op.hwnd, nullptr);
  // FO_DELETE, with flags FOF_SILENT, FOF_NOCONFIRMATION, FOF_ALLOWUNDO and FOF_NOERRORUI (0x4 +
  // 0x10 + 0x40 + 0x400 = 0x454); FOF_ALLOWUNDO sends the files to the recycle bin rather than
  // deleting them.
  EXPECT_EQ(op.func, 3u);
  EXPECT_EQ(op.flags, 0x0454);
  EXPECT_FALSE(op.toGiven);
  EXPECT_EQ(op.aborted, 0);
  EXPECT_FALSE(op.mapsGiven);
  EXPECT_FALSE(op.titleGiven);
  std::vector<std::string> expected;
  for (const std::string& name : installedNames) expected.push_back(app + "\\" + name);
  EXPECT_EQ(op.from, expected);
  EXPECT_EQ(p.recycleBin, expected);
  // Only the two files outside the recycle list remain, listed in name order.
  EXPECT_EQ(p.filesIn(app), (std::vector<std::string>{"my notes.txt", "tobbin-inbox.js"}));
  EXPECT_FALSE(p.keyExists(setup::uninstallKey));
  EXPECT_EQ(p.regDeletes.size(), 1u);
}

TEST(Uninstall, BackingOutChangesNothing) {
  // Any answer other than the confirming 301 must back out; own is outside the app folder, so
  // there is no relocation.
  for (const std::int32_t answer : {2, 0, 7}) {
    fake::FakePlatform p = installedMachine();
    p.own = "C:\\Users\\user\\Downloads\\Setup.exe";
    p.answers = {answer};
    setup::uninstall(p, false);
    EXPECT_EQ(p.dialogs.size(), 1u);
    EXPECT_TRUE(p.hiddenRuns.empty()) << "not even the shortcuts";
    EXPECT_TRUE(p.fileOperations.empty());
    EXPECT_TRUE(p.regDeletes.empty());
    // Ten files: the eight installed ones plus the inbox script and the user's notes.
    EXPECT_EQ(p.filesIn(app).size(), 10u);
    EXPECT_TRUE(p.keyExists(setup::uninstallKey));
  }
}

TEST(Uninstall, NothingToRecycleStillDeletesTheEntry) {
  fake::FakePlatform p;
  p.registry[setup::lowerCase(setup::uninstallKey)];
  p.own = "C:\\Users\\user\\Downloads\\Setup.exe";
  // The shortcut script exits with 1 here, and the uninstall still goes on.
  p.hiddenResults = {{true, 1, "errors are ignored"}};
  p.answers = {301, 1};
  setup::uninstall(p, false);
  // With none of the listed files present, no file operation is issued at all, yet the key is
  // still deleted.
  EXPECT_TRUE(p.fileOperations.empty());
  EXPECT_FALSE(p.keyExists(setup::uninstallKey));
  EXPECT_EQ(p.shownTitles().back(), "Removed");
}

TEST(Recycle, OnlyPresentFilesInOrderWithADoubleZeroEnd) {
  fake::FakePlatform p;
  p.addFile(app + "\\toolden.html", "t");
  // Files that are missing are skipped, and the rest keep the order given by recycleList.
  p.addFile(app + "\\tobbin.ico", "i");  // the learning app's files are missing after choice 102
  p.addFile(app + "\\Uninstall.exe", "u");
  setup::recycle(p, setup::recycleList(app));
  ASSERT_EQ(p.fileOperations.size(), 1u);
  // The source list of a shell file operation is a series of NUL-terminated paths ended by one
  // more NUL.
  const std::u16string units = setup::toUtf16(app + "\\toolden.html") + u'\0' + setup::toUtf16(app + "\\tobbin.ico") +
                               u'\0' + setup::toUtf16(app + "\\Uninstall.exe") + u'\0' + u'\0';
  EXPECT_EQ(p.fileOperations[0].fromUnits, units);
}

TEST(Recycle, SourceListForm) {
  // The unit count is 4+1 for "C:\a", 4+1 for the second path, plus the final NUL, which is 11. An
  // empty list gives a lone NUL. A path containing a NUL is dropped whole, so the last case gives
  // "C:\c" plus two NULs, which is 6.
  EXPECT_EQ(setup::recycleSource({"C:\\a", "C:\\\xD0\x96"}), std::u16string(u"C:\\a\0C:\\\u0416\0\0", 11));
  EXPECT_EQ(setup::recycleSource({}), std::u16string(1, u'\0'));
  EXPECT_EQ(setup::recycleSource({std::string("C:\\a\0b", 6), "C:\\c"}), std::u16string(u"C:\\c\0\0", 6));
}

TEST(Uninstall, AfterAnInstallOnlyTheInboxStays) {
  fake::FakePlatform p;
  p.environment = {{"ProgramFiles", "C:\\Program Files"}};
  // The install finds this browser under the ProgramFiles variable; 101 and 202 are the answers to
  // its two dialogs.
  p.addFile("C:\\Program Files\\Microsoft\\Edge\\Application\\msedge.exe", "edge");
  p.own = "C:\\Users\\user\\Downloads\\Setup.exe";
  p.addFile(p.own, "SETUP");
  p.answers = {101, 202};
  setup::install(p, setup::embeddedPayload());
  ASSERT_TRUE(p.keyExists(setup::uninstallKey));

  // The installed uninstaller hands over to its temporary copy, which does the work.
  p.own = app + "\\Uninstall.exe";
  setup::uninstall(p, false);
  ASSERT_EQ(p.detachedStarts.size(), 1u);
  // The started copy's path becomes own, and relocated is true, so the second call does the actual
  // removal.
  p.own = p.detachedStarts[0].program;
  p.answers = {301, 1};
  setup::uninstall(p, true);
  // The inbox script is not on the recycle list, so it alone remains, while the installed
  // uninstaller itself goes to the recycle bin.
  EXPECT_EQ(p.filesIn(app), (std::vector<std::string>{"tobbin-inbox.js"}));
  EXPECT_FALSE(p.keyExists(setup::uninstallKey));
  EXPECT_NE(std::find(p.recycleBin.begin(), p.recycleBin.end(), app + "\\Uninstall.exe"), p.recycleBin.end());
}

}  // namespace
