/*
 * Gathers the run lists' message texts as compile-time constants, so that code reporting a run
 * shares one wording. Some are whole messages, others are pieces to be joined with more text.
 */
#pragma once
// The run lists' texts, as the user reads them in the log pane.

#include "simulation/records/run_list_kinds.h"

namespace vel::run_list_text {

inline constexpr const char* kStatus = "Status";
inline constexpr const char* kWarning = "Warning";
// The trailing space lets the disabled item follow directly, as kTextOutDefaulted would.
inline constexpr const char* kMarchingDisables = "Marching transient waveform disables ";
inline constexpr const char* kNotMaximumSpeed = "Simulation not set to maxiumum speed.";
inline constexpr const char* kTextOutDefaulted = "text out file, defaulted to binary instead";
// This text and the next are aliases of constants declared outside this namespace, so their
// wording is changed there and not here.
inline constexpr const char* kCannotCreateFromGenerator = kReRunGenerationFailed;
inline constexpr const char* kNoGeneratorFile = kReRunGeneratorMissing;
inline constexpr const char* kNoReRunFile = "Unable to find ReRun file";
inline constexpr const char* kInvalidParameterFile = "Invalid parameter file";
inline constexpr const char* kNoMonteCarloFile = "Unable to find Monte Carlo ReRun file. Run a MC first.";
inline constexpr const char* kNoSweepFile =
    "Unable to find Parameter sweep reun file. You must run a parameter sweep first.";
inline constexpr const char* kNoWorstCaseFile = "Unable to find worst case rerun file.";
// A sweep entry of one instance's part ("R2:X1") in the .SUBCKT form.
inline constexpr const char* kInstanceSweepNeedsFlatNetlist =
    "A part inside one block instance is swept in the flat netlist form only (Program Options, Flat Netlist):";
inline constexpr const char* kBaseRun = "Base Run";
inline constexpr const char* kSingleRun = "Single Run";

}  // namespace vel::run_list_text
