/*
 * Saves the library's changes at exit in two separate steps. The first walks a table that pairs
 * each group of files with its options, messages and save method, so one loop serves them all; the
 * second writes the set-up with its databases. In both, a save that throws a std::exception counts
 * as one that returned false, and the exception's text is added to the message.
 */
#include "app/library_shutdown.h"

#include <exception>
#include <string>
#include <string_view>

#include "libraries/library_files.h"
#include "libraries/velmoranth_data_base.h"
#include "platform/ui_services.h"
#include "simulation/records/program_options.h"

namespace {

// Pointers to members keep the table constexpr and free of any object: they are applied to the
// options the caller passes and to the library object when the loop runs.
struct LibraryGroup {
  int32_t TCProgramOptionsGeneral::*prompt;
  int32_t TCProgramOptionsGeneral::*saveOnExit;
  std::string_view question;
  std::string_view failure;
  bool (TCVelmoranthDataBase::*save)();
};

// In the order the exit handles them.
constexpr LibraryGroup kLibraryGroups[] = {
    {&TCProgramOptionsGeneral::PromptSaveModels, &TCProgramOptionsGeneral::SaveModelsOnExit,
     "Save all model changes?", "Unable to save models", &TCVelmoranthDataBase::SaveModelFiles},
    {&TCProgramOptionsGeneral::PromptSaveSymbols, &TCProgramOptionsGeneral::SaveSymbolsOnExit,
     "Save all symbol changes?", "Unable to save symbols",
     &TCVelmoranthDataBase::SaveSymbolFiles},
    {&TCProgramOptionsGeneral::PromptSaveCircuits, &TCProgramOptionsGeneral::SaveCircuitsOnExit,
     "Save all component changes?", "Unable to save circuits",
     &TCVelmoranthDataBase::SaveCircuitFiles},
};

void ShowFailure(std::string_view text) {
  vel::Ui().ShowMessage(text, vel::MessageButtons::Ok, vel::MessageIcon::Warning);
}

}  // namespace

bool SaveLibraryChangesAtExit(const TCProgramOptionsGeneral& options) {
  bool allSaved = true;
  for (const LibraryGroup& group : kLibraryGroups) {
    // The prompt option outranks save-on-exit: with both set the user is still asked. Any answer
    // but Yes skips the group without counting as a failure.
    if (options.*group.prompt != 0) {
      if (vel::Ui().ShowMessage(group.question, vel::MessageButtons::YesNo,
                                vel::MessageIcon::Question) != vel::MessageAnswer::Yes) {
        continue;
      }
    } else if (options.*group.saveOnExit == 0) {
      continue;
    }
    // A silent save that fails is reported too: the user would otherwise
    // believe the changes were kept. Each save writes only what changed.
    bool saved = false;
    std::string reason;
    try {
      saved = (GetVelmoranthDataBase().*group.save)();
    } catch (const std::exception& e) {
      reason = e.what();
    }
    // A failed group turns the result false but the loop goes on to the next one. An exception
    // saying "disk full" gives "Unable to save models (disk full)".
    if (!saved) {
      allSaved = false;
      ShowFailure(reason.empty() ? std::string(group.failure)
                                 : std::string(group.failure) + " (" + reason + ")");
    }
  }
  return allSaved;
}

bool SaveLibrarySetupAndDataBases() {
  const std::string setupPath = GetLibrarySetupPath();
  std::string reason;
  try {
    // Success returns here, so the message below serves both a false result, with an empty reason,
    // and an exception.
    if (GetVelmoranthDataBase().SaveAll(setupPath)) return true;
  } catch (const std::exception& e) {
    reason = " (" + std::string(e.what()) + ")";
  }
  ShowFailure("Unable to save the library set-up " + setupPath + " or one of its databases" +
              reason + ". A file that could not be written was left as it was.");
  return false;
}
