#pragma once
// The commands a schematic's run road answers, dispatched alike from every
// window that offers them: the schematic's views, its waveform windows and
// its text windows. They always act on the root schematic's runner.

#include <cstdint>

#include "platform/command_target.h"

class TCDocumentRunner;
class TCVelmoranthViewPort;

namespace vel {

namespace run_command {
inline constexpr int32_t kRun = 32796;
inline constexpr int32_t kRunCurrentNetlist = 33050;
inline constexpr int32_t kRunDebug = 33132;
inline constexpr int32_t kStopSimulation = 32798;
inline constexpr int32_t kTerminateEngine = 33378;
inline constexpr int32_t kPauseContinue = 33407;
inline constexpr int32_t kCreateNetlist = 32975;
inline constexpr int32_t kRunDeviceDesigner = 33412;
inline constexpr int32_t kLoadResults = 33185;
// The PCB netlist commands, each with its format code.
inline constexpr int32_t kCreateGenericPcb = 33226;
inline constexpr int32_t kCreateOrcadPcb = 33229;
inline constexpr int32_t kCreateEaglePcb = 33234;
inline constexpr int32_t kCreateProtelPcb = 33230;
inline constexpr int32_t kCreateTangoPcb = 33231;
inline constexpr int32_t kCreatePCLogicPcb = 33232;
inline constexpr int32_t kEngineProgressRate = 33391;
}  // namespace run_command

// The PCB format code of a PCB netlist command, 0 for any other id.
int PcbFormatOfCommand(int32_t id);

bool IsRunCommand(int32_t id);
// `id` on `runner`; a run starts from `view`, through which the run road
// polls and whose pages it netlists.
void RunRunCommand(TCDocumentRunner& runner, TCVelmoranthViewPort* view, int32_t id);
// A second engine on the same files is never started: the starting
// commands while none lives, stop and terminate while one does, pause
// while a run is followed (checked while paused).
void UpdateRunCommandState(TCDocumentRunner& runner, int32_t id, CommandState& state);

}  // namespace vel
