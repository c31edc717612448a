#pragma once
// The schematic window's keys: one table, read by the main frame for its
// shortcuts and by the schematic view when it has the keyboard itself.

#include <cstdint>
#include <span>

// Commands of the schematic window's keys that the frame and the
// application take; the application's command table names them from here.
namespace vel::window_command {
inline constexpr int32_t kNewSchematic = 57600;
inline constexpr int32_t kOpen = 57601;
inline constexpr int32_t kSave = 57603;
inline constexpr int32_t kPrint = 57607;
inline constexpr int32_t kFindModel = 33399;
inline constexpr int32_t kProgramOptions = 32877;
// Writes the schematic's re-run file from its generator file.
inline constexpr int32_t kTestReRunFile = 32971;
inline constexpr int32_t kSignalAnalysis = 33386;
}  // namespace vel::window_command

namespace vel {

// A key and the command it sends; keys are written as Qt's portable key
// text ("Ctrl+N", "Esc", "W").
struct Accelerator {
  const char* key;
  int32_t command;
};

// In table order. A key bound twice acts on its first binding only, so the
// table holds that one; keys whose commands nothing in the program takes
// are left out, so they type nothing.
std::span<const Accelerator> Accelerators();

}  // namespace vel
