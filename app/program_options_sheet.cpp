/*
 * Runs the program options dialog on copies of the settings. RunProgramOptions copies the live
 * options into the sheet, DoModal hands each page its part, the pages exchange it with their
 * controls, and on OK the values travel back the same way. Any other result leaves the live
 * options as they were, unless Save Now has already stored the pages' values. The engine page also
 * refuses this program itself as the engine, and the index of the page last shown is kept in the
 * global settings however the sheet is closed.
 */
#include "app/program_options_sheet.h"

#include <filesystem>

#include "app/program_exit.h"
#include "foundation/ascii_text.h"
#include "foundation/data_folders.h"
#include "platform/ui_services.h"
#include "simulation/run/engine_location.h"
#include "simulation/settings/velmoranth_global_data.h"

namespace fs = std::filesystem;

namespace vel {
namespace {

// The engine is a program without an extension here: the chooser offers
// every file, and the page checks that the one chosen can run.
constexpr const char* kEngineFilter = "Application Files (*)| *||";

// Returns a reference into the global settings, so the pages assign through it and the sheet reads
// its start page from it.
int32_t& LastPageShown() {
  return GetVelmoranthGlobalData().Remembered.LastPages[TCRememberedSettings::LastProgramOptionsPage];
}

}  // namespace

// ---- General ---------------------------------------------------------------

void TCProgramOptionsPages1::DoDataExchange(DataExchange& dx) {
  TCProgramOptionsGeneral& g = General;
  DDX_Check(dx, 1149, g.SaveWorkspaceOnExit);
  DDX_Check(dx, 1150, g.LoadLastWorkspace);
  DDX_Check(dx, 1151, g.PromptSaveModels);
  DDX_Check(dx, 1153, g.PromptSaveSymbols);
  DDX_Check(dx, 1157, g.PromptSaveCircuits);
  DDX_Check(dx, 1154, g.SaveModelsOnExit);
  DDX_Check(dx, 1155, g.SaveSymbolsOnExit);
  DDX_Check(dx, 1156, g.SaveCircuitsOnExit);
  DDX_Check(dx, 1280, g.AutoDisplayGraphs);
  DDX_Check(dx, 1355, g.GroundFloatingAnalogInputs);
  DDX_Check(dx, 1356, g.GroundFloatingAnalogOutputs);
  DDX_Check(dx, 1357, g.TieFloatingDigitalInputs);
  DDX_Check(dx, 1475, g.AlwaysUseGraphDefaults);
  // Held back because the radio exchange can overwrite the member with a negative number: with 1
  // stored and neither button checked, 1 is put back.
  const int32_t x2CursorMode = g.X2CursorMode;
  DDX_Radio(dx, {1479, 1480}, g.X2CursorMode);
  // A pair with neither button checked keeps the stored choice.
  if (g.X2CursorMode < 0) g.X2CursorMode = x2CursorMode;
  DDX_Check(dx, 1468, g.AutoUpdateMathData);
  DDX_Check(dx, 1510, g.CheckSources);
  DDX_Check(dx, 1358, g.LoadLastOutputData);
  DDX_Check(dx, 1371, g.FlatNetlist);
  DDX_Check(dx, 1467, g.InterpolatedPoints);
  DDX_Check(dx, 1474, g.AddSubcktCurrentSources);
  DDX_Check(dx, 1469, g.FlattenNestedSubckts);
  DDX_Check(dx, 1470, g.LockGraphSize);
}

bool TCProgramOptionsPages1::OnInitDialog() {
  const bool shown = TCPropertyPage::OnInitDialog();
  // The box for TieFloatingDigitalInputs is shown but cannot be changed; its value still passes
  // through the exchange like the others.
  if (PageControls* controls = Controls()) controls->SetEnabled(1357, false);
  return shown;
}

bool TCProgramOptionsPages1::OnSetActive() {
  LastPageShown() = 0;
  return TCPropertyPage::OnSetActive();
}

void TCProgramOptionsPages1::OnCommand(int id) {
  if (id == kSaveNow) SaveNow();
}

// Stores the pages' values in the live options without closing the sheet, so a later Cancel does
// not take them back. The live options are set before saveSettings runs, because that call writes
// the global settings and not the pages' copies.
void TCProgramOptionsPages1::SaveNow() {
  // When the controls cannot be read into the members, nothing is stored or saved.
  if (!UpdateData(true)) return;
  if (TCProgramOptions* live = surroundings_.liveOptions) {
    live->General = General;
    // The engine page's copy goes along, so that saving from the general page does not leave its
    // edits behind.
    if (EngineOptions != nullptr) live->Engine = *EngineOptions;
  }
  if (surroundings_.saveSettings) surroundings_.saveSettings();
}

// ---- Spice Engine\Program Folders -------------------------------------------

void TCProgramOptionsPages2::DoDataExchange(DataExchange& dx) {
  TCSpiceEngineOptions& e = Engine;
  DDX_Check(dx, kUseDefaultCommandLine, e.UseDefaultCommandLine);
  DDX_Check(dx, kRunMinimised, e.RunMinimised);
  DDX_Check(dx, kSpice3Compatible, e.Spice3Compatible);
  DDX_Check(dx, kBeepWhenFinished, e.BeepWhenFinished);
  DDX_Check(dx, kShowLoadingMeter, e.ShowLoadingMeter);
  DDX_Check(dx, kShowStatusWindow, e.ShowStatusWindow);
  DDX_Text(dx, kEnginePath, e.EnginePath);
  DDX_Text(dx, kCommandLine, e.CommandLine);
  // The folders are shown, never stored.
  DDX_Text(dx, kProgramFolder, programFolder_);
  DDX_Text(dx, kDataFolder, dataFolder_);
}

bool TCProgramOptionsPages2::OnInitDialog() {
  // Filled in before the base class's OnInitDialog, which, as in MFC, is where the first exchange
  // puts the members into the controls.
  programFolder_ = surroundings_.programFolder;
  dataFolder_ = surroundings_.dataFolder;
  const bool shown = TCPropertyPage::OnInitDialog();
  if (PageControls* controls = Controls()) {
    controls->SetReadOnly(kProgramFolder, true);
    controls->SetReadOnly(kDataFolder, true);
  }
  ShowCommandLineEditable();
  return shown;
}

bool TCProgramOptionsPages2::OnSetActive() {
  LastPageShown() = 1;
  return TCPropertyPage::OnSetActive();
}

// Makes the command line read-only while the default one is in use. It goes by the member and not
// the check box, so the member has to be up to date before the call.
void TCProgramOptionsPages2::ShowCommandLineEditable() {
  if (PageControls* controls = Controls()) {
    controls->SetReadOnly(kCommandLine, Engine.UseDefaultCommandLine != 0);
  }
}

void TCProgramOptionsPages2::OnCommand(int id) {
  if (id == kUseDefaultCommandLine) {
    // Brings the new state of the check box into Engine, which ShowCommandLineEditable reads next.
    UpdateData(true);
    ShowCommandLineEditable();
  } else if (id == kBrowse) {
    Browse();
  }
}

// Compares the file name without its folder and in lower case. kProgramFileName is used as it
// stands, so it must be lower case itself for a match.
bool IsProgramFile(const std::string& path) {
  const std::string name = ToLowerAscii(fs::path(path).filename().string());
  return name == kProgramFileName || name == std::string(kProgramFileName) + ".exe";
}

// True, after a warning, when the path names this program; the caller must then drop the path. The
// comparison is by file name alone: with the program file name "prog", both "/opt/Prog" and
// "/usr/bin/prog.exe" are refused. An empty program name refuses nothing.
bool TCProgramOptionsPages2::RefuseProgramFile(const std::string& path) const {
  const std::string name = ToLowerAscii(fs::path(path).filename().string());
  const std::string program = ToLowerAscii(surroundings_.programFileName);
  if (program.empty() || (name != program && name != program + ".exe")) return false;
  Ui().ShowMessage(kEngineIsThisProgram, MessageButtons::Ok, MessageIcon::Warning);
  return true;
}

void TCProgramOptionsPages2::Browse() {
  // Takes in what the controls hold first; the UpdateData(false) at the end rewrites them from the
  // members and would otherwise undo edits not yet read.
  UpdateData(true);
  FileChooserRequest request;
  request.filter = kEngineFilter;
  request.initialPath = Engine.EnginePath;
  const std::optional<std::string> chosen = Ui().ChooseFileToOpen(request);
  // A cancelled chooser keeps the engine path, as do both refusals below.
  if (!chosen || chosen->empty()) return;
  if (RefuseProgramFile(*chosen)) return;
  if (!IsRunnableEngineFile(*chosen)) {
    Ui().ShowMessage(kEngineNotExecutable, MessageButtons::Ok, MessageIcon::Warning);
    return;
  }
  Engine.EnginePath = *chosen;
  UpdateData(false);
  ShowCommandLineEditable();
}

// Checks a typed engine path when its field loses the focus. UpdateData overwrites the member, so
// the earlier path is saved first and, on a refusal, put back in both the member and the control.
// Edits to the page's other fields taken in by the same exchange are kept.
void TCProgramOptionsPages2::OnKillFocus(int id) {
  if (id != kEnginePath) return;
  const std::string previous = Engine.EnginePath;
  UpdateData(true);
  if (!RefuseProgramFile(Engine.EnginePath)) return;
  Engine.EnginePath = previous;
  if (PageControls* controls = Controls()) controls->SetText(kEnginePath, previous);
}

// ---- the sheet --------------------------------------------------------------

TCProgramOptionsMasterSheet::TCProgramOptionsMasterSheet(ProgramOptionsSurroundings surroundings)
    : TCPropertySheet("Program Options", LastPageShown()), surroundings_(std::move(surroundings)) {
  // The order of these calls sets the page indexes: general_ is 0 and engine_ is 1, the numbers
  // their OnSetActive methods store. A new page or another order must change those numbers too.
  AddPage(general_);
  AddPage(engine_);
}

int TCProgramOptionsMasterSheet::DoModal() {
  // The pages edit copies of their own, so Options changes only after an OK.
  general_.General = Options.General;
  engine_.Engine = Options.Engine;
  // Points at the engine page's working copy and not at Options.Engine, which gets no edits until
  // OK; Save Now on the general page reads it.
  general_.EngineOptions = &engine_.Engine;
  // The page last shown may have changed since the sheet was made.
  SetStartPage(LastPageShown());
  const int result = TCPropertySheet::DoModal();
  if (result == kIdOk) {
    Options.General = general_.General;
    Options.Engine = engine_.Engine;
  }
  return result;
}

int RunProgramOptions(int startPage) {
  TCVelmoranthGlobalData& settings = GetVelmoranthGlobalData();
  // A negative startPage keeps the page last shown; 1 opens the engine page. It is stored first
  // because the sheet takes its start page from there.
  if (startPage >= 0) LastPageShown() = startPage;
  ProgramOptionsSurroundings surroundings;
  // Save Now therefore writes the whole program setup, with the library set-up and the schematic
  // clipboard, and not just these options.
  surroundings.saveSettings = [] { return SaveProgramSettings(); };
  // Save Now writes through this pointer while the sheet is still open; the sheet's own Options
  // stay a separate copy.
  surroundings.liveOptions = &settings.ProgramOptions;
  surroundings.programFolder = GetProgramFolder();
  surroundings.dataFolder = GetDataFolder();
  surroundings.programFileName = kProgramFileName;
  TCProgramOptionsMasterSheet sheet(std::move(surroundings));
  sheet.Options.Copy(settings.ProgramOptions);
  const int result = sheet.DoModal();
  // OK changes the settings in memory; writing them to disk is left to Save Now or the exit.
  if (result == kIdOk) settings.ProgramOptions.Copy(sheet.Options);
  return result;
}

void InstallProgramOptionsSheet() {
  // The result is dropped, so code opening the sheet this way is not told whether OK or Cancel
  // closed it.
  InstallProgramOptionsOpener([](int startPage) { RunProgramOptions(startPage); });
}

}  // namespace vel
