/*
 * Transfers the program options between memory and the archive, one block nested in another. Each
 * field sequence is written once and serves both storing and loading, so the two directions cannot
 * drift apart. The outer record runs its parts in turn, and a change to any sequence shifts
 * everything read after it.
 */
#include "simulation/records/program_options.h"

#include <array>

#include "simulation/records/load_through_copy.h"

VEL_IMPLEMENT_SERIAL(TCProgramOptionsGeneral, 100)
VEL_IMPLEMENT_SERIAL(TCProgramOptionsErrors, 100)
VEL_IMPLEMENT_SERIAL(TCSpiceEngineOptions, 100)
VEL_IMPLEMENT_SERIAL(TCProgramOptions, 100)

namespace {

// The general switches in the order the file holds them.
std::array<int32_t*, 30> GeneralIntsInFileOrder(TCProgramOptionsGeneral& g) {
  // Position in this list is the file format. Dropping an entry still compiles but leaves a null
  // pointer at the end, which the transfer loop would dereference. The pointers refer into g and
  // are valid only while it lives.
  return {&g.SaveWorkspaceOnExit,
          &g.LoadLastWorkspace,
          &g.PromptSaveModels,
          &g.PromptSaveSymbols,
          &g.PromptSaveCircuits,
          &g.SpareA,
          &g.SaveModelsOnExit,
          &g.SaveSymbolsOnExit,
          &g.SaveCircuitsOnExit,
          &g.AutoDisplayGraphs,
          &g.GroundFloatingAnalogInputs,
          &g.GroundFloatingAnalogOutputs,
          &g.TieFloatingDigitalInputs,
          &g.LoadLastOutputData,
          &g.SpareG,
          &g.SpareH,
          &g.FlatNetlist,
          &g.InterpolatedPoints,
          &g.AddSubcktCurrentSources,
          &g.AlwaysUseGraphDefaults,
          &g.X2CursorMode,
          &g.AutoUpdateMathData,
          &g.CheckSources,
          &g.FlattenNestedSubckts,
          &g.LockGraphSize,
          &g.SpareB,
          &g.SpareC,
          &g.SpareD,
          &g.SpareE,
          &g.SpareF};
}

}  // namespace

void TCProgramOptionsGeneral::Serialize(vel::Archive& ar) {
  TransferFields(*this, ar, [&ar](TCProgramOptionsGeneral& g) {
    g.Reserved.Serialize(ar);
    for (int32_t* value : GeneralIntsInFileOrder(g)) ar.Transfer(*value);
    ar.Transfer(g.SpareText);
  });
}

void TCSpiceEngineOptions::Serialize(vel::Archive& ar) {
  TransferFields(*this, ar, [&ar](TCSpiceEngineOptions& e) {
    e.Reserved.Serialize(ar);
    ar.Transfer(e.Spice3Compatible);
    ar.Transfer(e.UseDefaultCommandLine);
    ar.Transfer(e.RunMinimised);
    // The two strings sit between the integer switches, unlike in the class declaration.
    ar.Transfer(e.EnginePath);
    ar.Transfer(e.CommandLine);
    ar.Transfer(e.BeepWhenFinished);
    ar.Transfer(e.ShowLoadingMeter);
    ar.Transfer(e.ShowStatusWindow);
  });
}

void TCProgramOptions::Serialize(vel::Archive& ar) {
  TransferFields(*this, ar, [&ar](TCProgramOptions& o) {
    o.Reserved.Serialize(ar);
    // When loading, o is already a copy, so a failure in Engine also discards the General block
    // read before it.
    o.General.Serialize(ar);
    o.Errors.Serialize(ar);
    o.Engine.Serialize(ar);
  });
}
