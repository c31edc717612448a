#pragma once
// The "Program Options" sheet's records: the general switches (saving on
// exit, floating pins, graphs, netlist form), an empty errors record kept
// for its place in the file, and the engine program with its command line.

#include <cstdint>
#include <string>

#include "platform/archive.h"
#include "simulation/records/reserved.h"

class TCProgramOptionsGeneral : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCProgramOptionsGeneral)
 public:
  // Reserved, 30 ints in the file's own order (not the declaration
  // order), then SpareText.
  void Serialize(vel::Archive& ar) override;
  void Copy(const TCProgramOptionsGeneral& source) { *this = source; }
  friend bool operator==(const TCProgramOptionsGeneral&, const TCProgramOptionsGeneral&) = default;

  int32_t SaveWorkspaceOnExit = 1;
  int32_t LoadLastWorkspace = 1;
  int32_t PromptSaveModels = 0;
  int32_t PromptSaveSymbols = 0;
  int32_t PromptSaveCircuits = 0;
  int32_t SpareA = 1;
  int32_t SaveModelsOnExit = 1;
  int32_t SaveSymbolsOnExit = 1;
  int32_t SaveCircuitsOnExit = 1;
  // Show the graphs when a simulation ends.
  int32_t AutoDisplayGraphs = 1;
  // Floating pins: analog ones to ground through 1/GMIN, digital inputs
  // tied to a logic level.
  int32_t GroundFloatingAnalogInputs = 1;
  int32_t GroundFloatingAnalogOutputs = 1;
  int32_t TieFloatingDigitalInputs = 0;
  int32_t AlwaysUseGraphDefaults = 0;
  // 0 the X2 cursor shows phase, 1 it shows X2.
  int32_t X2CursorMode = 0;
  int32_t AutoUpdateMathData = 0;
  // "Check for V/I sources".
  int32_t CheckSources = 1;
  int32_t SpareB = 0;
  int32_t SpareC = 0;
  int32_t SpareD = 0;
  int32_t SpareE = 0;
  int32_t SpareF = 0;
  int32_t LoadLastOutputData = 1;
  int32_t SpareG = 0;
  int32_t SpareH = 0;
  // Every sub-schematic instance a flat netlist of its own, so that
  // sub-circuit currents can be probed.
  int32_t FlatNetlist = 1;
  int32_t InterpolatedPoints = 0;
  int32_t AddSubcktCurrentSources = 1;
  int32_t FlattenNestedSubckts = 1;
  int32_t LockGraphSize = 1;
  std::string SpareText;
  TCReserved Reserved;
};

// No fields: it writes and reads nothing.
class TCProgramOptionsErrors : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCProgramOptionsErrors)
 public:
  void Serialize(vel::Archive&) override {}
  friend bool operator==(const TCProgramOptionsErrors&, const TCProgramOptionsErrors&) = default;
};

class TCSpiceEngineOptions : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCSpiceEngineOptions)
 public:
  // Reserved, Spice3Compatible, UseDefaultCommandLine, RunMinimised,
  // EnginePath, CommandLine, BeepWhenFinished, ShowLoadingMeter,
  // ShowStatusWindow.
  void Serialize(vel::Archive& ar) override;
  void Copy(const TCSpiceEngineOptions& source) { *this = source; }
  friend bool operator==(const TCSpiceEngineOptions&, const TCSpiceEngineOptions&) = default;

  int32_t Spice3Compatible = 1;
  // While set, CommandLine is not used (and the page shows it read-only).
  int32_t UseDefaultCommandLine = 1;
  int32_t RunMinimised = 1;
  int32_t BeepWhenFinished = 1;
  int32_t ShowLoadingMeter = 0;
  int32_t ShowStatusWindow = 0;
  // The engine program; the settings record sets it at every start to the
  // engine beside the program, whatever the file held.
  std::string EnginePath;
  // Custom engine arguments.
  std::string CommandLine;
  TCReserved Reserved;
};

class TCProgramOptions : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCProgramOptions)
 public:
  // Reserved, General, Errors (nothing), Engine.
  void Serialize(vel::Archive& ar) override;
  // General, Engine and Reserved.
  void Copy(const TCProgramOptions& source) { *this = source; }
  friend bool operator==(const TCProgramOptions&, const TCProgramOptions&) = default;

  TCProgramOptionsGeneral General;
  TCProgramOptionsErrors Errors;
  TCSpiceEngineOptions Engine;
  TCReserved Reserved;
};
