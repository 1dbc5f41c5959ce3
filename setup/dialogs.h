// Every question and message Setup shows: a task dialog with command links, or a plain
// message box where task dialogs are missing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform.h"
#include "text.h"

namespace setup {

inline constexpr char windowTitle[] = "Va Varudidud Toolden Setup";

// Ids the dialogs return beyond the buttons' own.
inline constexpr std::int32_t idOk = 1;
inline constexpr std::int32_t idCancel = 2;
inline constexpr std::int32_t idYes = 6;

inline constexpr std::uint32_t okButton = 0x1;  // TDCBF_OK_BUTTON

inline constexpr std::uint32_t tdfUseHiconMain = 0x2;
inline constexpr std::uint32_t tdfAllowDialogCancellation = 0x8;
inline constexpr std::uint32_t tdfUseCommandLinks = 0x10;
inline constexpr std::uint32_t tdfSizeToContent = 0x01000000;
inline constexpr std::uint16_t tdInformationIcon = 0xFFFD;

inline constexpr std::uint32_t mbIconInformation = 0x40;  // with MB_OK (0)
inline constexpr std::uint32_t mbYesNoQuestion = 0x24;    // MB_YESNO | MB_ICONQUESTION

// A command link: the first line of the label is its caption, the rest its note.
struct Button {
  std::int32_t id;
  std::string label;
};

struct Dialog {
  std::string title;
  std::string text;
  std::string footer;
  std::vector<Button> buttons;
  std::uint32_t commonButtons = 0;
};

// Ids of the dialog buttons.
inline constexpr std::int32_t idAllApps = 101;
inline constexpr std::int32_t idWithoutSkillwick = 102;
inline constexpr std::int32_t idOpenToolden = 201;
inline constexpr std::int32_t idClose = 202;
inline constexpr std::int32_t idRemove = 301;

Dialog choiceDialog(bool update);
Dialog noBrowserDialog();
Dialog folderFailedDialog(const std::string& appFolder, const std::string& description);
Dialog copyFailedDialog(const std::string& target, const std::string& description);
Dialog shortcutsFailedDialog(const std::string& appFolder, const std::string& scriptOutput);
Dialog doneDialog(bool withSkillwick);
Dialog confirmRemovalDialog();
Dialog removedDialog();

// The task-dialog configuration together with every string and the button array it points
// at; it stays in place (no copies, no moves) so those pointers stay valid for the call.
class TaskDialogRequest {
 public:
  TaskDialogRequest(const Dialog& dialog, Handle module, Handle icon);
  TaskDialogRequest(const TaskDialogRequest&) = delete;
  TaskDialogRequest& operator=(const TaskDialogRequest&) = delete;

  const TaskDialogConfig& config() const { return config_; }

 private:
  WideText windowTitle_;
  WideText title_;
  WideText text_;
  WideText footer_;
  std::vector<WideText> labels_;
  std::vector<TaskDialogButton> buttons_;
  TaskDialogConfig config_{};
};

struct MessageBoxRequest {
  std::string message;
  std::uint32_t style;
};

// The message box shown instead of a task dialog; footer and labels are left out.
MessageBoxRequest messageBoxFallback(const Dialog& dialog);
// What the flows read from a message box: with several buttons Yes stands for the first.
std::int32_t messageBoxResult(const Dialog& dialog, std::int32_t pressed);

// Shows the dialog and gives the id that closed it: a button's id, 1 for OK, 2 when
// cancelled, 0 when no dialog could be shown.
std::int32_t taskDialog(Platform& platform, const std::string& title, const std::string& text,
                        const std::string& footer, const std::vector<Button>& buttons,
                        std::uint32_t commonButtons);
std::int32_t taskDialog(Platform& platform, const Dialog& dialog);

// A message with the OK button alone.
void info(Platform& platform, const std::string& title, const std::string& text);

}  // namespace setup
