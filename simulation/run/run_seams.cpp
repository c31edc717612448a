#include "simulation/run/run_seams.h"

#include <utility>

namespace vel {
namespace {

RunWindowHost* g_windowHost = nullptr;
MarchingHooks g_marching;

}  // namespace

RunWindowHost* InstallRunWindowHost(RunWindowHost* host) { return std::exchange(g_windowHost, host); }
RunWindowHost* GetRunWindowHost() { return g_windowHost; }

MarchingHooks InstallMarchingHooks(MarchingHooks hooks) { return std::exchange(g_marching, std::move(hooks)); }
const MarchingHooks& GetMarchingHooks() { return g_marching; }

}  // namespace vel
