/*
 * Tests how setup picks its flow. chooseMode reads the first argument and then the program's own
 * path. runSetup then runs the chosen flow on the fake platform, either showing its first dialog
 * or handing over to a detached copy.
 */
#include <gtest/gtest.h>

#include "entry.h"
#include "fake_platform.h"

namespace {

using setup::Mode;

TEST(Dispatch, FirstArgumentThenOwnName) {
  const std::string setupExe = "C:\\Users\\user\\Downloads\\Setup.exe";
  const std::string appUninstaller = "C:\\Users\\user\\Documents\\MyApps\\Uninstall.exe";
  struct Case {
    std::vector<std::string> args;
    std::string own;
    Mode mode;
  };
  // From these cases: only the first argument counts. It must be exactly "uninstall" or
  // "uninstall2" after a '-' or '/', in any letter case; a trailing NUL or a longer word does not
  // match. Otherwise the own path decides: a final component of exactly Uninstall.exe, in any
  // case, means uninstall, and anything else means install.
  const Case cases[] = {
      {{}, setupExe, Mode::install},
      {{"-uninstall"}, setupExe, Mode::uninstall},
      {{"/uninstall"}, setupExe, Mode::uninstall},
      {{"/UNINSTALL"}, setupExe, Mode::uninstall},
      {{"-Uninstall"}, setupExe, Mode::uninstall},
      {{"/uninstall2"}, setupExe, Mode::uninstallRelocated},
      {{"/UnInstall2"}, setupExe, Mode::uninstallRelocated},
      {{"/uninstall2"}, appUninstaller, Mode::uninstallRelocated},  // typed by hand in the app folder
      {{}, "C:\\Users\\user\\Downloads\\uninstall.EXE", Mode::uninstall},
      {{"/foo"}, appUninstaller, Mode::uninstall},  // unknown argument falls through to the name
      {{"/uninstall", "extra"}, setupExe, Mode::uninstall},
      {{"extra", "/uninstall"}, setupExe, Mode::install},
      {{"extra", "/uninstall"}, appUninstaller, Mode::uninstall},
      {{"/uninstall3"}, setupExe, Mode::install},
      {{"uninstall"}, setupExe, Mode::install},
      {{""}, setupExe, Mode::install},
      {{}, "", Mode::install},  // own path unknown
      {{}, "Uninstall.exe", Mode::uninstall},
      {{}, "C:\\x\\Uninstall.exe.bak", Mode::install},
      {{}, "C:\\Uninstall.exe\\Setup.exe", Mode::install},
      {{std::string("/uninstall\0x", 12)}, setupExe, Mode::install},
  };
  for (const Case& c : cases) {
    // A label for failure messages, since an empty argument list has no front element.
    const std::string first = c.args.empty() ? "<none>" : c.args.front();
    EXPECT_EQ(setup::chooseMode(c.args, c.own), c.mode) << first << " / " << c.own;
  }
}

TEST(Dispatch, RunsTheChosenFlow) {
  // An empty payload. With no answers scripted, each flow stops at its first dialog, which returns
  // 0.
  const setup::Payload none{nullptr, 0};
  struct Case {
    std::vector<std::string> args;
    std::string own;
    std::string firstTitle;
    std::size_t detachedStarts;
  };
  const std::string inApp = "C:\\Users\\user\\Documents\\MyApps\\Uninstall.exe";
  // Started from the app folder's Uninstall.exe without an argument, runSetup starts a detached
  // process and shows nothing itself. With /uninstall2 it goes straight to the removal
  // confirmation.
  const Case cases[] = {
      {{}, "C:\\Users\\user\\Downloads\\Setup.exe", "Install Va Varudidud Toolden", 0},
      {{"/uninstall"}, "C:\\Users\\user\\Downloads\\Setup.exe", "Remove Va Varudidud Toolden?", 0},
      {{"/uninstall2"}, inApp, "Remove Va Varudidud Toolden?", 0},  // no relocation
      {{}, inApp, "", 1},                                            // hands over to the temp copy
  };
  for (const Case& c : cases) {
    fake::FakePlatform p;
    p.own = c.own;
    // The own file must exist with some content so it can be read or copied during the flow.
    p.addFile(c.own, "MZ");
    setup::runSetup(p, c.args, none);
    EXPECT_EQ(p.detachedStarts.size(), c.detachedStarts) << c.own;
    if (c.firstTitle.empty()) {
      EXPECT_TRUE(p.dialogs.empty());
    } else {
      ASSERT_FALSE(p.dialogs.empty());
      EXPECT_EQ(p.dialogs.front().title, c.firstTitle);
    }
  }
}

}  // namespace
