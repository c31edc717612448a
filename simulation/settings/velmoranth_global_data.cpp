/*
 * Reads and writes the program-wide settings record together with the companion files that tools
 * have registered. Both directions walk the companion list first and then pass the record to the
 * object file functions, with Serialize fixing the layout. A companion that fails to load is reset
 * on the spot, and its flag tells a later SaveToFile whether the file may be written. Faults in
 * the record's own file are not caught here and reach the caller.
 */
#include "simulation/settings/velmoranth_global_data.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "foundation/data_folders.h"
#include "foundation/library_setup_file.h"
#include "foundation/object_file.h"
#include "foundation/paths.h"
#include "schematic/records/zoom_table.h"
#include "simulation/settings/kept_aside_file.h"

VEL_IMPLEMENT_SERIAL(TCVelmoranthGlobalData, 100)

namespace {

struct Companion {
  std::string fileName;
  vel::Serializable* object;
  std::function<void()> restoreDefaults;
  // Its file failed to load and could not be kept aside: writing the
  // defaults over it would destroy the only copy.
  bool keepFileUnwritten = false;
};

// Built on the first call, so a registration made while another source file's statics are
// initialised still finds a constructed list.
std::vector<Companion>& Companions() {
  static std::vector<Companion> companions;
  return companions;
}

// The layout is purely positional: ten page numbers, six strings, three toggles. A new Page value
// raises kPageCount and so shifts whatever follows in files already written; the spare slots hold
// their places for the same reason.
void TransferRemembered(vel::Archive& ar, TCRememberedSettings& values) {
  for (int32_t& page : values.LastPages) ar.Transfer(page);
  for (std::string* text :
       {&values.SymbolTreeSelection1, &values.SymbolTreeSelection2, &values.ModelTreeSelection,
        &values.SpareText, &values.FileTreeFileSelection, &values.FileTreeSchematicSelection}) {
    ar.Transfer(*text);
  }
  ar.Transfer(values.ShowPinNetNames);
  ar.Transfer(values.ShowDCPinVoltages);
  ar.Transfer(values.ShowDCPinCurrents);
}

}  // namespace

// ParameterListName is declared before AnalysisSetup and has its initializer, so it already reads
// "SchParams" here.
TCVelmoranthGlobalData::TCVelmoranthGlobalData() {
  AnalysisSetup.ParameterSelect.ComponentName = ParameterListName;
}

// The call order is the file layout, for storing and loading alike. ParameterListName, ZoomIndex
// and Valid are not transferred.
void TCVelmoranthGlobalData::Serialize(vel::Archive& ar) {
  VersionInfo.Serialize(ar);
  Generic.Serialize(ar);
  PageData.Serialize(ar);
  Draw.Serialize(ar);
  Colors.Serialize(ar);
  Config.Serialize(ar);
  Fonts.Serialize(ar);
  AnalysisSetup.Serialize(ar);
  ProgramOptions.Serialize(ar);
  Printer.Serialize(ar);
  Waveform.Serialize(ar);
  Reserved.Serialize(ar);
  TransferRemembered(ar, Remembered);
  if (ar.IsStoring()) {
    ar << kSettingsTrailer;
  } else {
    // When an earlier read throws, this point is not reached and Valid keeps the value it had
    // before the load.
    double trailer = 0.0;
    ar >> trailer;
    Valid = trailer == kSettingsTrailer ? 1 : 0;
  }
}

bool TCVelmoranthGlobalData::LoadFromFile(const std::string& path,
                                          std::vector<SettingsCompanionFault>* companionFaults) {
  const std::string folder = GetFolderOfPath(path);
  for (Companion& companion : Companions()) {
    // A damaged design tool file must not keep the settings from loading.
    const std::string file = folder + companion.fileName;
    // Only an exception counts as damage. A false result is ignored, so the object is not reset
    // and no fault is recorded.
    try {
      LoadObjectFromFile(*companion.object, file);
      companion.keepFileUnwritten = false;
      continue;
    } catch (const std::exception& e) {
      SettingsCompanionFault fault{file, e.what(), {}, {}};
      companion.restoreDefaults();
      const KeptAsideFile kept = KeepFileAside(file, ".damaged");
      fault.keptPath = kept.keptPath;
      fault.keepError = kept.error;
      // Set when no copy could be kept, which makes SaveToFile skip this file until a later load
      // gets through without an exception.
      companion.keepFileUnwritten = kept.keptPath.empty();
      if (companionFaults != nullptr) companionFaults->push_back(std::move(fault));
    }
  }
  return LoadObjectFromFile(*this, path);
}

// One companion that cannot be written stops neither the others nor the record; the result speaks
// for the settings file alone.
bool TCVelmoranthGlobalData::SaveToFile(const std::string& path) {
  const std::string folder = GetFolderOfPath(path);
  for (const Companion& companion : Companions()) {
    if (companion.keepFileUnwritten) continue;
    try {
      SaveObjectToFile(*companion.object, folder + companion.fileName);
    } catch (const std::exception&) {
    }
  }
  return SaveObjectToFile(*this, path);
}

// The three patterns are a folder followed by an extension, with no file name between them.
void TCVelmoranthGlobalData::SetDefaultPaths() {
  const std::string defaults = GetDefaultFolder();
  Generic.LibrarySetupPath = defaults + std::string(kLibrarySetupFileName);
  Generic.ModelFilePattern = defaults + ".lib";
  Generic.ComponentFilePattern = defaults + ".qvm";
  Generic.ClipboardPath = defaults + "Velmoranth.jcb";
  Generic.SchematicPattern = GetExamplesFolder() + ".qvs";
  ProgramOptions.Engine.EnginePath = GetProgramFolder() + std::string(kEngineProgramName);
  AnalysisSetup.SpiceOptions.BuildDefaultOptions();
}

// Assignment is deleted, so members are copied by hand: a new one must be added here or in
// CopyAll, or it is silently left behind.
void TCVelmoranthGlobalData::Copy(const TCVelmoranthGlobalData& source) {
  VersionInfo.Copy(source.VersionInfo);
  Generic.Copy(source.Generic);
  PageData = source.PageData;
  Draw.Copy(source.Draw);
  Colors.Copy(source.Colors);
  Config.Copy(source.Config);
  Fonts.Copy(source.Fonts);
  AnalysisSetup.Copy(source.AnalysisSetup);
  Printer.Copy(source.Printer);
  Waveform.Copy(source.Waveform);
  Reserved.Copy(source.Reserved);
  ParameterListName = source.ParameterListName;
}

void TCVelmoranthGlobalData::CopyAll(const TCVelmoranthGlobalData& source) {
  Copy(source);
  ProgramOptions.Copy(source.ProgramOptions);
  Remembered = source.Remembered;
  ZoomIndex = source.ZoomIndex;
  Valid = source.Valid;
}

// The leading :: is needed; without it the name would find this member again and recurse without
// end.
int TCVelmoranthGlobalData::FindZoomIndex(float factor) { return ::FindZoomIndex(factor); }

TCVelmoranthGlobalData& GetVelmoranthGlobalData() {
  static TCVelmoranthGlobalData settings;
  return settings;
}

namespace {

// The formula calculators' file comes first and the filter designer's
// second, whichever tool registers first; any other file follows them in
// the order it was registered.
int CompanionRank(std::string_view fileName) {
  if (fileName == kFormulaCalculatorsFileName) return 0;
  if (fileName == kFilterDesignerFileName) return 1;
  return 2;
}

}  // namespace

void RegisterSettingsCompanion(std::string_view fileName, vel::Serializable& object,
                               std::function<void()> restoreDefaults) {
  // An empty function would otherwise only show up in LoadFromFile, throwing from inside the
  // handler of a failed read.
  if (!restoreDefaults) {
    throw std::invalid_argument("settings companion " + std::string(fileName) +
                                " registered without a way back to its defaults");
  }
  std::vector<Companion>& companions = Companions();
  const int rank = CompanionRank(fileName);
  // Finds the first entry of higher rank and inserts before it, so equal ranks keep their order of
  // registration. With ranks 0 and 2 present, a file of rank 1 goes between them, and another of
  // rank 2 goes to the end. Inserting can move the entries, so a restoreDefaults callback must not
  // register or clear companions while LoadFromFile is walking them.
  const auto later = std::find_if(companions.begin(), companions.end(), [rank](const Companion& c) {
    return CompanionRank(c.fileName) > rank;
  });
  companions.insert(later, {std::string(fileName), &object, std::move(restoreDefaults)});
}

// Drops the keepFileUnwritten flags too; a companion registered again starts as writable.
void ClearSettingsCompanions() { Companions().clear(); }
