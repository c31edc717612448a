/*
 * Keeps one hooks pointer for the whole program, null until the first install.
 */
#include "schematic/graph_waveform_hooks.h"

namespace vel {
namespace {
const GraphWaveformHooks* installed = nullptr;
}  // namespace

const GraphWaveformHooks* GetGraphWaveformHooks() { return installed; }

const GraphWaveformHooks* InstallGraphWaveformHooks(const GraphWaveformHooks* source) {
  // Read before the overwrite, so the caller can reinstall it.
  const GraphWaveformHooks* previous = installed;
  installed = source;
  return previous;
}

}  // namespace vel
