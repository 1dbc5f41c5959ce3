/*
 * Checks the setup dialogs at three levels: the Dialog values the setup factory functions build,
 * the TaskDialogConfig record that TaskDialogRequest fills from a Dialog, and the taskDialog and
 * info calls run against fake::FakePlatform. The fake records icon loads, shown task dialogs and
 * message boxes, and answers each one with the next id scripted in answers. When taskDialogPresent
 * is false, taskDialog shows a message box instead and maps its result back to the dialog's own
 * button ids. Texts and labels that are empty or hold a NUL byte reach the record as null string
 * pointers, never as cut-off strings.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

#include "dialogs.h"
#include "fake_platform.h"

namespace {

using setup::Button;
using setup::Dialog;

// Expected values for one factory call. buttons holds (id, label) pairs in display order, and
// common is the expected commonButtons mask: 1 for every row without its own buttons and 0 for
// every row with them.
struct TableRow {
  const char* name;
  Dialog dialog;
  std::string title;
  std::string text;
  std::string footer;
  std::vector<std::pair<int, std::string>> buttons;
  std::uint32_t common;
};

TEST(DialogTable, EveryDialogWithItsTexts) {
  // A three-byte UTF-8 sequence kept as escapes, so the done and footer texts below compare byte
  // for byte with what the factories build.
  const std::string arrow = "\xE2\x86\x92";
  const TableRow rows[] = {
      {"choice, install", setup::choiceDialog(false), "Install Va Varudidud Toolden",
       "Simple apps for solo tradespeople: jobs, quotes, money and a learning course.\nWorks offline. Your saved data is kept.",
       "Shortcuts go on your Desktop and in the Start menu.",
       {{101, "Install all apps\nRecommended. Toolden, Skillwick and Tobbin, your AI helper."},
        {102, "Install Toolden and Tobbin\nJobs, quotes, money, Coinwell and the AI helper. No learning app."},
        {2, "Cancel\nDon't change anything."}},
       0},
      {"choice, update", setup::choiceDialog(true), "Update Va Varudidud Toolden",
       "Simple apps for solo tradespeople: jobs, quotes, money and a learning course.\nWorks offline. Your saved data is kept.",
       "Shortcuts go on your Desktop and in the Start menu.",
       {{101, "Update all apps\nRecommended. Toolden, Skillwick and Tobbin, your AI helper."},
        {102, "Update Toolden and Tobbin\nJobs, quotes, money, Coinwell and the AI helper. No learning app."},
        {2, "Cancel\nDon't change anything."}},
       0},
      {"no browser", setup::noBrowserDialog(), "No web browser found",
       "Toolden runs inside Chrome, Edge, Brave or Avast browser.\nInstall one of them, then run Setup again.", "", {}, 1},
      {"folder failed", setup::folderFailedDialog("C:\\F", "mkdir C:\\F: Access is denied."),
       "Could not create the app folder", "C:\\F\n\nmkdir C:\\F: Access is denied.", "", {}, 1},
      {"copy failed", setup::copyFailedDialog("C:\\F\\t.html", "open C:\\F\\t.html: Access is denied."),
       "Could not copy the app files", "C:\\F\\t.html\n\nopen C:\\F\\t.html: Access is denied.", "", {}, 1},
      {"shortcuts failed", setup::shortcutsFailedDialog("C:\\F", "boom\r\n"), "Almost done",
       "The apps were copied to:\nC:\\F\n\nbut the shortcuts could not be made:\nboom\r\n", "", {}, 1},
      {"done, all", setup::doneDialog(true), "All set!",
       "Toolden, Skillwick and Tobbin are ready.\nFind the icons on your Desktop and in Start " + arrow + " Va Varudidud.",
       "To remove it later: Settings " + arrow + " Apps " + arrow + " Va Varudidud Toolden " + arrow + " Uninstall.",
       {{201, "Open Toolden now"}, {202, "Close"}},
       0},
      {"done, without the course", setup::doneDialog(false), "All set!",
       "Toolden and Tobbin are ready.\nFind the icons on your Desktop and in Start " + arrow + " Va Varudidud.",
       "To remove it later: Settings " + arrow + " Apps " + arrow + " Va Varudidud Toolden " + arrow + " Uninstall.",
       {{201, "Open Toolden now"}, {202, "Close"}},
       0},
      {"confirm removal", setup::confirmRemovalDialog(), "Remove Va Varudidud Toolden?",
       "This removes Toolden, Skillwick, Tobbin and their icons.\nThe files go to the Recycle Bin.",
       "Your saved jobs and money stay in the browser, so a new install shows them again.",
       {{301, "Remove\nUninstall the apps from this computer."}, {2, "Cancel"}},
       0},
      {"removed", setup::removedDialog(), "Removed",
       "Va Varudidud Toolden was removed.\nTo get it back, run Setup again.", "", {}, 1},
  };
  for (const TableRow& row : rows) {
    // Labels any failure inside this iteration with the row name, so a mismatch points at the
    // factory that produced it.
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.dialog.title, row.title);
    EXPECT_EQ(row.dialog.text, row.text);
    EXPECT_EQ(row.dialog.footer, row.footer);
    EXPECT_EQ(row.dialog.commonButtons, row.common);
    // An ASSERT here ends the whole test when the counts differ, so the loop below never indexes
    // past the end of either vector.
    ASSERT_EQ(row.dialog.buttons.size(), row.buttons.size());
    for (std::size_t i = 0; i < row.buttons.size(); ++i) {
      EXPECT_EQ(row.dialog.buttons[i].id, row.buttons[i].first);
      EXPECT_EQ(row.dialog.buttons[i].label, row.buttons[i].second);
    }
  }
}

// The record must match a packed layout: pointer-sized fields follow 4-byte fields directly, with
// no padding up to an 8-byte boundary.
TEST(TaskDialogConfig, LayoutMatchesThePacked64BitRecord) {
  using C = setup::TaskDialogConfig;
  // cbSize, checked in the next test, must carry this same 160.
  EXPECT_EQ(sizeof(C), 160u);
  EXPECT_EQ(sizeof(setup::TaskDialogButton), 12u);
  EXPECT_EQ(offsetof(setup::TaskDialogButton, pszButtonText), 4u);
  // Pairs of (actual, expected) offsets. hwndParent at 4 sits right after the 4-byte cbSize. The
  // step from 100 to 124 holds pszExpandedInformation plus the two control-text pointers that
  // FieldsOfADialogWithButtonsAndFooter checks by name. cxWidth at 156 plus its 4 bytes gives the
  // 160 total.
  const std::pair<std::size_t, std::size_t> offsets[] = {
      {offsetof(C, hwndParent), 4},           {offsetof(C, hInstance), 12},
      {offsetof(C, dwFlags), 20},             {offsetof(C, dwCommonButtons), 24},
      {offsetof(C, pszWindowTitle), 28},      {offsetof(C, hMainIcon), 36},
      {offsetof(C, pszMainInstruction), 44},  {offsetof(C, pszContent), 52},
      {offsetof(C, cButtons), 60},            {offsetof(C, pButtons), 64},
      {offsetof(C, nDefaultButton), 72},      {offsetof(C, cRadioButtons), 76},
      {offsetof(C, pRadioButtons), 80},       {offsetof(C, nDefaultRadioButton), 88},
      {offsetof(C, pszVerificationText), 92}, {offsetof(C, pszExpandedInformation), 100},
      {offsetof(C, pszFooterIcon), 124},      {offsetof(C, pszFooter), 132},
      {offsetof(C, pfCallback), 140},         {offsetof(C, lpCallbackData), 148},
      {offsetof(C, cxWidth), 156},
  };
  for (const auto& [actual, expected] : offsets) EXPECT_EQ(actual, expected);
}

std::string text(const char16_t* units) { return units ? setup::toUtf8(units) : "<none>"; }

TEST(TaskDialogConfig, FlagsForTheFourCases) {
  const setup::Handle icon = fake::FakePlatform::iconHandle();
  struct Case {
    bool buttons;
    setup::Handle icon;
    std::uint32_t flags;
  };
  // The flag word gains 0x2 when a main icon is given and 0x10 when the dialog has its own
  // buttons. For example, 0x01000008 + 0x2 + 0x10 gives 0x0100001A for the case with both.
  const Case cases[] = {
      {false, nullptr, 0x01000008}, {false, icon, 0x0100000A}, {true, nullptr, 0x01000018}, {true, icon, 0x0100001A}};
  for (const Case& c : cases) {
    // Dialog fields in order: title, text, footer, buttons, commonButtons. A case without buttons
    // gets mask 1, as the factories give to message dialogs.
    Dialog d{"T", "x", "", {}, c.buttons ? 0u : 1u};
    if (c.buttons) d.buttons = {{7, "Seven"}};
    const setup::TaskDialogRequest request(d, fake::FakePlatform::moduleHandle(), c.icon);
    EXPECT_EQ(request.config().dwFlags, c.flags);
    EXPECT_EQ(request.config().hMainIcon, c.icon);
  }
}

TEST(TaskDialogConfig, FieldsOfADialogWithButtonsAndFooter) {
  // Removal confirmation is used because it has both its own buttons and a footer.
  const Dialog d = setup::confirmRemovalDialog();
  const setup::TaskDialogRequest request(d, fake::FakePlatform::moduleHandle(), nullptr);
  const setup::TaskDialogConfig& c = request.config();
  EXPECT_EQ(c.cbSize, 160u);
  EXPECT_EQ(c.hwndParent, nullptr);
  EXPECT_EQ(c.hInstance, fake::FakePlatform::moduleHandle());
  EXPECT_EQ(c.dwCommonButtons, 0u);
  // The window caption is a fixed setup name. The dialog's own title becomes the main instruction
  // instead.
  EXPECT_EQ(text(c.pszWindowTitle), "Va Varudidud Toolden Setup");
  EXPECT_EQ(text(c.pszMainInstruction), d.title);
  EXPECT_EQ(text(c.pszContent), d.text);
  ASSERT_EQ(c.cButtons, 2u);
  ASSERT_NE(c.pButtons, nullptr);
  EXPECT_EQ(c.pButtons[0].nButtonID, 301);
  EXPECT_EQ(text(c.pButtons[0].pszButtonText), "Remove\nUninstall the apps from this computer.");
  EXPECT_EQ(c.pButtons[1].nButtonID, 2);
  EXPECT_EQ(text(c.pButtons[1].pszButtonText), "Cancel");
  // The default is the first button's id (301), not Cancel.
  EXPECT_EQ(c.nDefaultButton, 301);
  // The footer icon is an integer resource id placed in a pointer field, so it is compared as an
  // integer and never read as text.
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(c.pszFooterIcon), 0xFFFDu);
  EXPECT_EQ(text(c.pszFooter), d.footer);
  // Everything else stays zero: no radio buttons, check box, expanded text, callback or width.
  EXPECT_EQ(c.cRadioButtons, 0u);
  EXPECT_EQ(c.pRadioButtons, nullptr);
  EXPECT_EQ(c.nDefaultRadioButton, 0);
  EXPECT_EQ(c.pszVerificationText, nullptr);
  EXPECT_EQ(c.pszExpandedInformation, nullptr);
  EXPECT_EQ(c.pszExpandedControlText, nullptr);
  EXPECT_EQ(c.pszCollapsedControlText, nullptr);
  EXPECT_EQ(c.pfCallback, nullptr);
  EXPECT_EQ(c.lpCallbackData, 0);
  EXPECT_EQ(c.cxWidth, 0u);
}

TEST(TaskDialogConfig, EmptyAndNulTextsGiveNoString) {
  // The length argument keeps all 8 bytes, including the embedded NUL and the bytes after it.
  const std::string withNul("bad\0text", 8);
  struct Case {
    const char* name;
    Dialog dialog;
    bool title, content, footer, footerIcon;
  };
  // Flags give the expected presence of the title, content, footer string and footer icon. The
  // footer icon follows whether the footer is non-empty, so it stays even when the footer string
  // is dropped for holding a NUL.
  const Case cases[] = {
      {"message without footer", {"Removed", "Done.", "", {}, 1}, true, true, false, false},
      {"empty title", {"", "Only content.", "", {}, 1}, false, true, false, false},
      {"empty text", {"Only title", "", "", {}, 1}, true, false, false, false},
      {"nul in title", {withNul, "x", "f", {}, 1}, false, true, true, true},
      {"nul in text", {"t", withNul, "", {}, 1}, true, false, false, false},
      {"nul in footer: the icon stays, the string goes", {"t", "x", withNul, {}, 1}, true, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Null module and icon handles: building the record needs no platform, and the icon flag stays
    // off.
    const setup::TaskDialogRequest request(c.dialog, nullptr, nullptr);
    EXPECT_EQ(request.config().pszMainInstruction != nullptr, c.title);
    EXPECT_EQ(request.config().pszContent != nullptr, c.content);
    EXPECT_EQ(request.config().pszFooter != nullptr, c.footer);
    EXPECT_EQ(request.config().pszFooterIcon != nullptr, c.footerIcon);
    // With no buttons, the record carries a null array, a zero count and default id 0.
    EXPECT_EQ(request.config().pButtons, nullptr);
    EXPECT_EQ(request.config().cButtons, 0u);
    EXPECT_EQ(request.config().nDefaultButton, 0);
  }
}

TEST(TaskDialogConfig, ButtonLabelsEmptyOrWithNulHaveNoString) {
  // Only the third label is usable. The first two keep their ids, but their text pointers must
  // come out null.
  const Dialog d{"t", "x", "", {{5, ""}, {6, std::string("a\0b", 3)}, {7, "Seven\nnote"}}, 0};
  const setup::TaskDialogRequest request(d, nullptr, nullptr);
  ASSERT_EQ(request.config().cButtons, 3u);
  EXPECT_EQ(request.config().pButtons[0].pszButtonText, nullptr);
  EXPECT_EQ(request.config().pButtons[1].pszButtonText, nullptr);
  EXPECT_EQ(text(request.config().pButtons[2].pszButtonText), "Seven\nnote");
  // The default stays the first button's id (5) even though that button's label was dropped.
  EXPECT_EQ(request.config().nDefaultButton, 5);
}

// taskDialog loads icon resource 1 at 64×64 from the module handle, puts it in the record, and
// returns the id the dialog reports (102 here).
TEST(TaskDialog, ShowsWithTheIconAndReturnsThePressedId) {
  fake::FakePlatform p;
  p.answers = {102};
  EXPECT_EQ(setup::taskDialog(p, setup::choiceDialog(false)), 102);
  ASSERT_EQ(p.iconLoads.size(), 1u);
  EXPECT_EQ(p.iconLoads[0].module, fake::FakePlatform::moduleHandle());
  EXPECT_EQ(p.iconLoads[0].resource, 1u);
  EXPECT_EQ(p.iconLoads[0].width, 64);
  EXPECT_EQ(p.iconLoads[0].height, 64);
  ASSERT_EQ(p.dialogs.size(), 1u);
  EXPECT_EQ(p.dialogs[0].config.dwFlags, 0x0100001Au);
  EXPECT_EQ(p.dialogs[0].config.hMainIcon, fake::FakePlatform::iconHandle());
  // taskDialog asks for neither the radio-button result nor the verification-box result.
  EXPECT_FALSE(p.dialogs[0].radioResultRequested);
  EXPECT_FALSE(p.dialogs[0].verificationResultRequested);
  EXPECT_TRUE(p.messageBoxes.empty());
}

TEST(TaskDialog, IconMissingOrFailingLeavesNoMainIcon) {
  // With present false, the icon loader is missing and no load is attempted. With true, the load
  // is attempted and fails with the scripted error. Either way the dialog still shows, without a
  // main icon.
  for (const bool present : {false, true}) {
    fake::FakePlatform p;
    p.loadIconPresent = present;
    p.loadIconResult = static_cast<std::int32_t>(0x80070716);  // resource not found
    p.answers = {2};
    EXPECT_EQ(setup::taskDialog(p, setup::confirmRemovalDialog()), 2);
    EXPECT_EQ(p.iconLoads.size(), present ? 1u : 0u);
    ASSERT_EQ(p.dialogs.size(), 1u);
    // Buttons but no icon: 0x0100001A minus the 0x2 icon bit.
    EXPECT_EQ(p.dialogs[0].config.dwFlags, 0x01000018u);
    EXPECT_EQ(p.dialogs[0].config.hMainIcon, nullptr);
  }
}

TEST(TaskDialog, FailureGivesZero) {
  fake::FakePlatform p;  // no scripted answer: the dialog "could not be shown"
  // Zero is also what install treats as backing out at the choice dialog (see
  // BackingOutOfTheChoiceChangesNothing).
  EXPECT_EQ(setup::taskDialog(p, setup::choiceDialog(false)), 0);
}

TEST(TaskDialog, InfoHasOkAloneAndNoFooter) {
  fake::FakePlatform p;
  p.answers = {1};
  setup::info(p, "Removed", "Gone.");
  ASSERT_EQ(p.dialogs.size(), 1u);
  // info builds a message dialog: the common mask is 1 and there are no own buttons. The flag word
  // 0x0100000A is the icon case without buttons.
  EXPECT_EQ(p.dialogs[0].config.dwCommonButtons, 1u);
  EXPECT_EQ(p.dialogs[0].config.dwFlags, 0x0100000Au);
  // No footer text means no footer icon either. The button array pointer is null, not an empty
  // array.
  EXPECT_FALSE(p.dialogs[0].footer.has_value());
  EXPECT_EQ(p.dialogs[0].footerIcon, 0u);
  EXPECT_FALSE(p.dialogs[0].buttonsArrayPresent);
}

TEST(MessageBoxFallback, MapsButtonsAndAnswers) {
  struct Case {
    const char* name;
    Dialog dialog;
    std::int32_t pressed;
    std::uint32_t style;
    std::int32_t result;
  };
  // A box result of 6 maps to the first button's id. Results 7 and 2 both map to 2. Dialogs
  // without their own buttons use style 0x40 and always give 1, even when the box returns 0. A
  // single-button dialog also uses 0x40 and gives that button's id for result 1.
  const Case cases[] = {
      {"choice, Yes is all apps", setup::choiceDialog(false), 6, 0x24, 101},
      {"choice, No backs out", setup::choiceDialog(false), 7, 0x24, 2},
      {"choice, closed", setup::choiceDialog(true), 2, 0x24, 2},
      {"done, Yes opens Toolden", setup::doneDialog(true), 6, 0x24, 201},
      {"done, No", setup::doneDialog(false), 7, 0x24, 2},
      {"removal, Yes removes", setup::confirmRemovalDialog(), 6, 0x24, 301},
      {"no buttons", setup::noBrowserDialog(), 1, 0x40, 1},
      {"no buttons, box failed", setup::removedDialog(), 0, 0x40, 1},
      {"one button", {"t", "x", "", {{42, "Only"}}, 0}, 1, 0x40, 42},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fake::FakePlatform p;
    // Removing the task dialog forces the message-box path, so no icon is loaded either.
    p.taskDialogPresent = false;
    p.answers = {c.pressed};
    EXPECT_EQ(setup::taskDialog(p, c.dialog), c.result);
    EXPECT_TRUE(p.dialogs.empty());
    EXPECT_TRUE(p.iconLoads.empty());
    ASSERT_EQ(p.messageBoxes.size(), 1u);
    EXPECT_EQ(p.messageBoxes[0].owner, nullptr);
    EXPECT_EQ(p.messageBoxes[0].style, c.style);
    EXPECT_EQ(p.messageBoxes[0].caption, std::string("Va Varudidud Toolden Setup"));
    EXPECT_EQ(p.messageBoxes[0].text, c.dialog.title + "\n\n" + c.dialog.text);  // no footer, no labels
  }
}

TEST(MessageBoxFallback, NulTextReachesWindowsAsNoString) {
  fake::FakePlatform p;
  p.taskDialogPresent = false;
  p.answers = {1};
  // The 6-byte text holds an embedded NUL. The combined box text must then reach the platform as
  // no string at all, while the caption still goes through.
  setup::info(p, "Could not copy the app files", std::string("C:\\a\0b", 6));
  ASSERT_EQ(p.messageBoxes.size(), 1u);
  EXPECT_FALSE(p.messageBoxes[0].text.has_value());
  EXPECT_TRUE(p.messageBoxes[0].caption.has_value());
}

}  // namespace
