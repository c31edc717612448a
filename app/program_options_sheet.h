#pragma once
// "Program Options": the program-wide switches of the settings record on
// two pages, "General" and the engine page. The sheet edits its own copy
// of the options; the caller copies the settings in before DoModal and
// takes them back only on OK. "&Save Now" is the exception: it puts the
// pages' edits into the live settings and saves them at once, so a later
// Cancel keeps what was saved.

#include <functional>
#include <string>

#include "platform/property_sheet.h"
#include "simulation/records/program_options.h"

namespace vel {

// What the sheet needs from the program around it.
struct ProgramOptionsSurroundings {
  // The program settings saved to disk at once; false when a save failed
  // (it has told the user).
  std::function<bool()> saveSettings;
  // Where the live options are; "&Save Now" writes the edits there.
  TCProgramOptions* liveOptions = nullptr;
  // Shown read-only on the engine page.
  std::string programFolder;
  std::string dataFolder;
  // The program's own file name, which can never be the engine.
  std::string programFileName;
};

class TCProgramOptionsPages2;

class TCProgramOptionsPages1 final : public TCPropertyPage {
 public:
  static constexpr int kTemplateId = 131;
  static constexpr int kSaveNow = 1152;
  TCProgramOptionsPages1(ProgramOptionsSurroundings& surroundings)
      : TCPropertyPage(kTemplateId, "General"), surroundings_(surroundings) {}

  void DoDataExchange(DataExchange& dx) override;
  bool OnInitDialog() override;
  bool OnSetActive() override;
  void OnCommand(int id) override;

  TCProgramOptionsGeneral General;
  // Page 2's copy, once the sheet is run.
  TCSpiceEngineOptions* EngineOptions = nullptr;

 private:
  void SaveNow();
  ProgramOptionsSurroundings& surroundings_;
};

class TCProgramOptionsPages2 final : public TCPropertyPage {
 public:
  static constexpr int kTemplateId = 127;
  enum Control : int {
    kBrowse = 1260,
    kEnginePath = 1261,
    kCommandLine = 1262,
    kUseDefaultCommandLine = 1264,
    kSpice3Compatible = 1341,
    kRunMinimised = 1340,
    kBeepWhenFinished = 1342,
    kShowLoadingMeter = 1343,
    kShowStatusWindow = 1344,
    kProgramFolder = 1581,
    kDataFolder = 1582,
  };
  TCProgramOptionsPages2(ProgramOptionsSurroundings& surroundings)
      : TCPropertyPage(kTemplateId, "Spice Engine\\Program Folders"), surroundings_(surroundings) {}

  void DoDataExchange(DataExchange& dx) override;
  bool OnInitDialog() override;
  bool OnSetActive() override;
  void OnCommand(int id) override;
  void OnKillFocus(int id) override;

  TCSpiceEngineOptions Engine;

 private:
  void ShowCommandLineEditable();
  void Browse();
  // True for the program's own file, which is refused with a message.
  bool RefuseProgramFile(const std::string& path) const;
  ProgramOptionsSurroundings& surroundings_;
  std::string programFolder_;
  std::string dataFolder_;
};

class TCProgramOptionsMasterSheet final : public TCPropertySheet {
 public:
  explicit TCProgramOptionsMasterSheet(ProgramOptionsSurroundings surroundings);
  // Runs the pages on copies of Options; OK copies the general and engine
  // options back (the other parts of the record are never touched).
  int DoModal() override;

  TCProgramOptions Options;

 private:
  ProgramOptionsSurroundings surroundings_;
  TCProgramOptionsPages1 general_{surroundings_};
  TCProgramOptionsPages2 engine_{surroundings_};
};

// The sheet run on the program's settings, opening on `startPage` (0
// General, 1 the engine page; -1 the page last shown); the settings take
// the edits on OK. Answers the sheet's result.
int RunProgramOptions(int startPage = -1);

// Makes the sheet what the engine search opens when the user agrees to
// look for a missing engine.
void InstallProgramOptionsSheet();

// The program's own file, which is never the engine.
inline constexpr const char* kProgramFileName = "velmoranth";
// True for `path` naming the program's own file ("velmoranth", with or
// without ".exe", in any letter case).
bool IsProgramFile(const std::string& path);

// The messages of the engine page.
inline constexpr const char* kEngineNotExecutable = "The Spice engine must be an executable program.";
inline constexpr const char* kEngineIsThisProgram =
    "This file appears to be the this program GUI, not a Spice Engine.";

}  // namespace vel
