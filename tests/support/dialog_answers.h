#pragma once
// Scripted answers to the one-text dialogs: the next one shown is typed
// into (its edit box) and confirmed, or cancelled. What each showed is
// kept for the test to read.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/sheets/text_dialogs.h"
#include "platform/property_sheet.h"
#include "tests/support/scripted_ui_services.h"

namespace vel::testing {

// What one one-text dialog showed before it was answered.
struct ShownOneText {
  std::string caption;
  std::string text;
  std::string prompt;  // of the prompt's static; "" where the form has none
  bool readOnly = false;
};

// Queues the answer of the next sheet: a one-text dialog gets `typed`
// (nothing: Cancel) and OK; a read-only edit box is left as it is. Any
// other sheet is cancelled. `shown`, when given, receives what it showed.
inline void QueueOneTextAnswer(ScriptedUiServices& ui, std::optional<std::string> typed,
                               std::shared_ptr<std::vector<ShownOneText>> shown = nullptr) {
  ui.QueueSheet([typed, shown](TCPropertySheet& sheet) {
    auto* dialog = dynamic_cast<TCOneTextDialog*>(&sheet);
    if (dialog == nullptr) return kIdCancel;
    InMemorySheetRun run(sheet);
    if (!run.Open()) return kIdCancel;
    const OneTextForm& form = dialog->Page().Form();
    InMemoryControls& controls = run.Controls(0);
    if (shown != nullptr) {
      shown->push_back({sheet.GetCaption(), controls.GetText(form.editId),
                        form.promptId != 0 ? controls.GetText(form.promptId) : std::string(),
                        controls.IsReadOnly(form.editId)});
    }
    if (!typed) {
      sheet.PressCancel();
      return kIdCancel;
    }
    if (!controls.IsReadOnly(form.editId)) controls.SetText(form.editId, *typed);
    if (!sheet.PressOk()) {
      sheet.PressCancel();
      return kIdCancel;
    }
    return sheet.GetResult();
  });
}

}  // namespace vel::testing
