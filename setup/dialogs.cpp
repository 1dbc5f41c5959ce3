/*
 * Builds each Dialog value the setup flows show, and turns one into a native task dialog, or into
 * a plain message box when the task dialog function cannot be bound. The factory functions only
 * fill a Dialog record. taskDialog asks the Platform which path is available. On the task dialog
 * path it builds a TaskDialogRequest, whose converted UTF-16 texts and button array the config
 * points into, so the request must outlive the blocking taskDialogIndirect call. On the message
 * box path, messageBoxFallback flattens title and text into one message, and messageBoxResult maps
 * the pressed Yes or No back to the dialog's own ids.
 */
#include "dialogs.h"

namespace setup {
namespace {

// An empty text becomes a default WideText instead of a converted empty string, so that part of
// the dialog is handed over as no string at all.
WideText optionalText(const std::string& text) { return text.empty() ? WideText() : u16(text); }

}  // namespace

// The result is the pressed link's id, or idCancel, which is also what closing the dialog gives
// because cancellation is allowed. install treats anything but the first two ids as stop. The text
// after each line break becomes the link's note, and the first link is the default button.
Dialog choiceDialog(bool update) {
  const std::string verb = update ? "Update" : "Install";
  return {verb + " Va Varudidud Toolden",
          "Simple apps for solo tradespeople: jobs, quotes, money and a learning course.\n"
          "Works offline. Your saved data is kept.",
          "Shortcuts go on your Desktop and in the Start menu.",
          {{idAllApps, verb + " all apps\nRecommended. Toolden, Skillwick and Tobbin, your AI helper."},
           {idWithoutSkillwick,
            verb + " Toolden and Tobbin\nJobs, quotes, money, Coinwell and the AI helper. No learning app."},
           {idCancel, "Cancel\nDon't change anything."}},
          0};
}

// No custom buttons and only the OK common button, so the request is built without command links.
Dialog noBrowserDialog() {
  return {"No web browser found",
          "Toolden runs inside Chrome, Edge, Brave or Avast browser.\nInstall one of them, then run Setup again.",
          "",
          {},
          okButton};
}

// The path and the system's error description are separated by a blank line; callers pass only
// title and text on to info.
Dialog folderFailedDialog(const std::string& appFolder, const std::string& description) {
  return {"Could not create the app folder", appFolder + "\n\n" + description, "", {}, okButton};
}

Dialog copyFailedDialog(const std::string& target, const std::string& description) {
  return {"Could not copy the app files", target + "\n\n" + description, "", {}, okButton};
}

// Used when the files are already in place but the shortcut script failed; the captured script
// output is appended as it came.
Dialog shortcutsFailedDialog(const std::string& appFolder, const std::string& scriptOutput) {
  return {"Almost done",
          "The apps were copied to:\n" + appFolder + "\n\nbut the shortcuts could not be made:\n" + scriptOutput,
          "",
          {},
          okButton};
}

// withSkillwick picks which sentence names the installed apps. The first button is the default,
// and install opens the main page only when idOpenToolden comes back.
Dialog doneDialog(bool withSkillwick) {
  return {"All set!",
          std::string(withSkillwick ? "Toolden, Skillwick and Tobbin are" : "Toolden and Tobbin are") +
              " ready.\nFind the icons on your Desktop and in Start \u2192 Va Varudidud.",
          "To remove it later: Settings \u2192 Apps \u2192 Va Varudidud Toolden \u2192 Uninstall.",
          {{idOpenToolden, "Open Toolden now"}, {idClose, "Close"}},
          0};
}

// Gives idRemove only when the first link is pressed; the Cancel link carries idCancel, the same
// id that closing the dialog gives.
Dialog confirmRemovalDialog() {
  return {"Remove Va Varudidud Toolden?",
          "This removes Toolden, Skillwick, Tobbin and their icons.\nThe files go to the Recycle Bin.",
          "Your saved jobs and money stay in the browser, so a new install shows them again.",
          {{idRemove, "Remove\nUninstall the apps from this computer."}, {idCancel, "Cancel"}},
          0};
}

Dialog removedDialog() {
  return {"Removed", "Va Varudidud Toolden was removed.\nTo get it back, run Setup again.", "", {}, okButton};
}

// Every pointer placed in config_ points into this object's own members, which is why copying is
// deleted. Both vectors are reserved to the full button count before any push_back, so no
// reallocation moves a label or the button array after its address has been taken.
TaskDialogRequest::TaskDialogRequest(const Dialog& dialog, Handle module, Handle icon)
    : windowTitle_(u16(windowTitle)),
      title_(optionalText(dialog.title)),
      text_(optionalText(dialog.text)),
      footer_(optionalText(dialog.footer)) {
  labels_.reserve(dialog.buttons.size());
  buttons_.reserve(dialog.buttons.size());
  for (const Button& button : dialog.buttons) {
    labels_.push_back(optionalText(button.label));
    // labels_.back() is the label just added; the reserve above keeps its text pointer valid while
    // later labels are pushed.
    buttons_.push_back({button.id, labels_.back().get()});
  }

  config_.cbSize = sizeof(TaskDialogConfig);
  config_.hInstance = module;
  // Size-to-content lets the dialog's width follow its texts; allowing cancellation lets Escape or
  // the close box end the dialog with idCancel.
  config_.dwFlags = tdfSizeToContent | tdfAllowDialogCancellation;
  // The main icon flag is set only when an icon was actually loaded; otherwise hMainIcon stays
  // null.
  if (icon != nullptr) config_.dwFlags |= tdfUseHiconMain;
  // Custom buttons are shown as command links, which split each label into a caption and a note at
  // the first line break.
  if (!buttons_.empty()) config_.dwFlags |= tdfUseCommandLinks;
  config_.dwCommonButtons = dialog.commonButtons;
  config_.pszWindowTitle = windowTitle_.get();
  config_.hMainIcon = icon;
  config_.pszMainInstruction = title_.get();
  config_.pszContent = text_.get();
  if (!buttons_.empty()) {
    config_.cButtons = static_cast<std::uint32_t>(buttons_.size());
    config_.pButtons = buttons_.data();
    config_.nDefaultButton = buttons_.front().nButtonID;
  }
  // The footer and its information icon are set together, and only when there is footer text;
  // footer_ is absent otherwise.
  if (!dialog.footer.empty()) {
    config_.pszFooterIcon = intResource(tdInformationIcon);
    config_.pszFooter = footer_.get();
  }
}

// Two or more buttons become a Yes/No question; fewer become an information box with its single
// OK.
MessageBoxRequest messageBoxFallback(const Dialog& dialog) {
  return {dialog.title + "\n\n" + dialog.text,
          dialog.buttons.size() >= 2 ? mbYesNoQuestion : mbIconInformation};
}

// Example: the choice dialog has three buttons, so Yes gives idAllApps and anything else,
// including 0 from an unbound message box, gives idCancel; its second link cannot be picked this
// way. A dialog with no buttons reports idOk whatever was pressed, and one with a single button
// reports that button's id.
std::int32_t messageBoxResult(const Dialog& dialog, std::int32_t pressed) {
  if (dialog.buttons.empty()) return idOk;
  if (dialog.buttons.size() == 1) return dialog.buttons.front().id;
  return pressed == idYes ? dialog.buttons.front().id : idCancel;
}

// When the task dialog function cannot be bound, the message box path is taken. Otherwise a 64 by
// 64 icon is loaded from this executable's own module if the scale-down loader exists, and the
// request is built on the stack so its pointers live through the call.
std::int32_t taskDialog(Platform& platform, const Dialog& dialog) {
  if (!platform.taskDialogIndirectPresent()) {
    const MessageBoxRequest box = messageBoxFallback(dialog);
    const WideText message = u16(box.message);
    const WideText caption = u16(windowTitle);
    const std::int32_t pressed = platform.messageBoxW(nullptr, message.get(), caption.get(), box.style);
    return messageBoxResult(dialog, pressed);
  }
  const Handle module = platform.getModuleHandleW(nullptr);
  Handle icon = nullptr;
  if (platform.loadIconWithScaleDownPresent()) {
    // A failed load may leave anything behind; only success counts.
    if (platform.loadIconWithScaleDown(module, intResource(1), 64, 64, &icon) < 0) icon = nullptr;
  }
  const TaskDialogRequest request(dialog, module, icon);
  // pressed starts at 0, so a call that never writes a button leaves 0, the header's result for no
  // dialog shown.
  std::int32_t pressed = 0;
  platform.taskDialogIndirect(&request.config(), &pressed, nullptr, nullptr);  // status not read
  return pressed;
}

// Packs the parts into a Dialog so both overloads take the same path.
std::int32_t taskDialog(Platform& platform, const std::string& title, const std::string& text,
                        const std::string& footer, const std::vector<Button>& buttons,
                        std::uint32_t commonButtons) {
  return taskDialog(platform, Dialog{title, text, footer, buttons, commonButtons});
}

// The result is dropped: with OK alone, any way of closing means the same.
void info(Platform& platform, const std::string& title, const std::string& text) {
  taskDialog(platform, title, text, "", {}, okButton);
}

}  // namespace setup
