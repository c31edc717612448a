#pragma once
// The one program-wide settings record: drawing, colours, fonts, the
// default test point and page, the default analysis setup for new
// schematics, the program and engine options, the printer and waveform
// window settings, and the values other parts of the program keep from one
// run to the next. It lives in the settings file "Velmoranth.qvi" of the
// Default data folder, closed by the double 1237.6489.
//
// There is one per process (GetVelmoranthGlobalData), used from the
// user-interface thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/archive.h"
#include "schematic/records/schematic_page_data.h"
#include "simulation/records/analysis_setup.h"
#include "simulation/records/printer_data.h"
#include "simulation/records/program_options.h"
#include "simulation/records/reserved.h"
#include "simulation/records/velmoranth_color_data.h"
#include "simulation/records/velmoranth_draw_data.h"
#include "simulation/records/velmoranth_font_data.h"
#include "simulation/records/velmoranth_generic.h"
#include "simulation/records/version_info.h"
#include "simulation/records/waveform_data.h"
#include "simulation/settings/velmoranth_config_data.h"

inline constexpr double kSettingsTrailer = 1237.6489;
inline constexpr std::string_view kSettingsFileName = "Velmoranth.qvi";
// The design tools' files beside the settings file, read and written first.
inline constexpr std::string_view kFormulaCalculatorsFileName = "Velmoranth.jff";
inline constexpr std::string_view kFilterDesignerFileName = "Velmoranth.jef";
// The engine program beside velmoranth.
inline constexpr std::string_view kEngineProgramName = "xspice";

// Values that other parts of the program keep between runs and that travel
// in the settings file after the record: the page each kind of property
// sheet opened last, tree selections, and three schematic view toggles.
// A companion file (a design tool's file beside the settings) that could
// not be read.
struct SettingsCompanionFault {
  std::string path;
  std::string reason;
  std::string keptPath;   // where the damaged file was kept; empty when it could not be
  std::string keepError;  // why it could not be kept aside
};

struct TCRememberedSettings {
  enum Page : size_t {
    LastSchematicOptionsPage,
    LastProgramOptionsPage,
    LastSimulationSetupPage,
    LastComponentSheetPage,
    LastSourceSheetPage,
    LastSymbolSheetPage,
    LastWaveformSheetPage,
    LastFilterSheetPage,
    LastSignalAnalysisPage,
    SpareSetting,
    kPageCount
  };
  friend bool operator==(const TCRememberedSettings&, const TCRememberedSettings&) = default;

  std::array<int32_t, kPageCount> LastPages{};
  std::string SymbolTreeSelection1;
  std::string SymbolTreeSelection2;
  std::string ModelTreeSelection;
  std::string SpareText;
  std::string FileTreeFileSelection;
  std::string FileTreeSchematicSelection;
  int32_t ShowPinNetNames = 0;    // "&Pin/Net Names"
  int32_t ShowDCPinVoltages = 0;  // "&DC Pin Voltages"
  int32_t ShowDCPinCurrents = 0;  // "DC &Pin Currents"
};

class TCVelmoranthGlobalData : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCVelmoranthGlobalData)
 public:
  TCVelmoranthGlobalData();
  TCVelmoranthGlobalData(const TCVelmoranthGlobalData&) = delete;
  TCVelmoranthGlobalData& operator=(const TCVelmoranthGlobalData&) = delete;

  // The records in file order, the remembered values, and the trailer.
  // Loading sets Valid to 1 when the trailer is 1237.6489 exactly, else 0;
  // a short file raises the archive's exception with what was read so far
  // left in place.
  void Serialize(vel::Archive& ar) override;

  // The companion files beside `path` first (their results do not count),
  // then the record. False when the settings file could not be opened or
  // created; a fault inside the file reaches the caller as an
  // ArchiveException. A failed save leaves the old file as it was.
  // The companion files first, then the record. A companion file that
  // cannot be read does not stop the load: its object starts from its
  // defaults, the file is kept aside as "<file>.damaged" (numbered when
  // taken) and the fault is added to `companionFaults`; a damaged file
  // that cannot be kept aside is never written over by SaveToFile.
  bool LoadFromFile(const std::string& path,
                    std::vector<SettingsCompanionFault>* companionFaults = nullptr);
  bool SaveToFile(const std::string& path);

  // The library set-up, model, component, clipboard and schematic paths
  // from the data folders, the engine beside this program, and the default
  // SPICE option table of the analysis setup; replaces what the file held.
  void SetDefaultPaths();

  // Everything the schematic options edit: not the program options, the
  // zoom index, Valid or the remembered values.
  void Copy(const TCVelmoranthGlobalData& source);
  // Every member, for putting a record loaded elsewhere in place.
  void CopyAll(const TCVelmoranthGlobalData& source);

  // The first step of the schematic zoom table that is not below `factor`;
  // 8 when every step is.
  static int FindZoomIndex(float factor);

  std::string ParameterListName = "SchParams";
  TCVersionInfo VersionInfo;
  TCVelmoranthGeneric Generic;
  TCSchematicPageData PageData;
  TCVelmoranthDrawData Draw;
  TCVelmoranthColorData Colors;
  TCVelmoranthConfigData Config;
  TCVelmoranthFontData Fonts;
  TCAnalysisSetup AnalysisSetup;
  TCProgramOptions ProgramOptions;
  TCPrinterData Printer;
  TCWaveformData Waveform;
  TCReserved Reserved;
  TCRememberedSettings Remembered;
  // The default zoom step; not stored.
  int32_t ZoomIndex = 10;
  // The last load found the trailer; not stored.
  uint8_t Valid = 0;
};

// The program's settings.
TCVelmoranthGlobalData& GetVelmoranthGlobalData();

// The design tools put their objects here, so that they are read from and
// written to their files beside the settings file before the record
// itself: the formula calculators' file, then the filter designer's, in
// that order whatever order they register in, then any other. `object` is
// not owned and must outlive its registration.
// A companion whose file cannot be read starts from its defaults: the
// tool says how through `restoreDefaults`, which every tool must give, as
// the object would otherwise keep whatever the failed read left in it
// (std::invalid_argument without one).
void RegisterSettingsCompanion(std::string_view fileName, vel::Serializable& object,
                               std::function<void()> restoreDefaults);
void ClearSettingsCompanions();
