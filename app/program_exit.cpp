/*
 * Runs the saves of the exit in sequence and joins their results into one answer, whether the
 * program may close. The setup part can also be run by itself through SaveProgramSettings. A
 * failed save does not stop the later ones; it is carried along in a flag until the closing
 * question.
 */
#include "app/program_exit.h"

#include <exception>
#include <string>

#include "app/library_shutdown.h"
#include "app/settings/program_settings.h"
#include "app/settings/settings_views.h"
#include "libraries/schematic_clipboard_link.h"
#include "platform/ui_services.h"
#include "simulation/settings/velmoranth_global_data.h"

namespace {

constexpr const char* kSaveSetupQuestion = "Save all program setup changes?";

bool SaveSchematicClipboard(const std::string& path) {
  SchematicClipboardLink* clipboard = GetSchematicClipboardLink();
  // With no clipboard registered there is nothing to save, which counts as success.
  if (clipboard == nullptr) return true;
  std::string reason;
  try {
    if (clipboard->SaveToFile(path)) return true;
  } catch (const std::exception& e) {
    reason = " (" + std::string(e.what()) + ")";
  }
  vel::Ui().ShowMessage("Unable to save the schematic clipboard to " + path + reason +
                            ". The previous clipboard file was left as it was.",
                        vel::MessageButtons::Ok, vel::MessageIcon::Warning);
  return false;
}

}  // namespace

bool SaveProgramSettings() {
  TakeBackSettingsViews(GetVelmoranthGlobalData());
  bool ok = SaveSettingsFile();
  // The call stands left of && so that it runs even when ok is already false; the other way round,
  // a failed settings file would skip the library set-up.
  ok = SaveLibrarySetupAndDataBases() && ok;
  ok = SaveSchematicClipboard(GetVelmoranthGlobalData().Generic.ClipboardPath) && ok;
  return ok;
}

bool SaveAllOnExit(const std::function<bool()>& closeSchematics) {
  const TCProgramOptionsGeneral& options = GetVelmoranthGlobalData().ProgramOptions.General;
  bool allSaved = SaveLibraryChangesAtExit(options);
  // The library changes are already handled here, so cancelling now does not take them back. An
  // empty function skips this step.
  if (closeSchematics && !closeSchematics()) return false;
  // The schematics step may have written the last schematic's path into
  // the options: read them again.
  const TCProgramOptionsGeneral& setupOptions = GetVelmoranthGlobalData().ProgramOptions.General;
  // With the option set, the || keeps the question from being shown. Answering No leaves allSaved
  // as it was, so declining is not a failure.
  if (setupOptions.SaveWorkspaceOnExit != 0 ||
      vel::Ui().ShowMessage(kSaveSetupQuestion, vel::MessageButtons::YesNo,
                            vel::MessageIcon::Question) == vel::MessageAnswer::Yes) {
    allSaved = SaveProgramSettings() && allSaved;
  }
  if (allSaved) return true;
  // Also reached when the setup was saved but a library group failed earlier.
  return vel::Ui().ShowMessage(kCloseAfterFailedSaveQuestion, vel::MessageButtons::YesNo,
                               vel::MessageIcon::Warning) == vel::MessageAnswer::Yes;
}
