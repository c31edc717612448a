#pragma once
// The settings values that decide how a run list is stepped, and the one
// question asked before a long list is built.

#include <cstdint>

// Who steps a sweep (TCSweepData::SweepTarget): the front end, the engine
// in one run, one engine run per value, or one engine run over a re-run
// file (the parameter list, or the sweep file of several parameters).
enum TCSweepTarget : int32_t {
  kSweepTargetFrontEnd = 0,
  kSweepTargetEngine = 1,
  kSweepTargetOneRunPerValue = 2,
  kSweepTargetParameterListFile = 3,
  kSweepTargetMultiParameterFile = 5,
};

// TCReRun::Mode that runs every worst-case corner in one engine run.
inline constexpr int32_t kReRunModeAllCornersInOneRun = 3;

// Lists longer than TCSweepData::kConfirmationThreshold are asked for.
inline constexpr const char* kManyRunsQuestion = "Do you wish to perform over 10,000 runs?";

// What the user reads when a re-run file cannot be made from its generator.
inline constexpr const char* kReRunGeneratorMissing = "Unable to find the external reun file geneator file";
inline constexpr const char* kReRunGenerationFailed =
    "Unable to create the external ReRun rrn file from a .rrg generator file";
