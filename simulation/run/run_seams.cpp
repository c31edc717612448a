/*
 * Keeps one host pointer in a plain global without a lock; a later install replaces an earlier
 * one.
 */
#include "simulation/run/run_seams.h"

#include <utility>

namespace vel {
namespace {

RunWindowHost* g_windowHost = nullptr;

}  // namespace

RunWindowHost* InstallRunWindowHost(RunWindowHost* host) { return std::exchange(g_windowHost, host); }
RunWindowHost* GetRunWindowHost() { return g_windowHost; }

}  // namespace vel
