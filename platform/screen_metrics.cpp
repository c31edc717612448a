/*
 * Holds one process-wide pointer that installing swaps, handing back the old one so that a caller
 * can reinstall it.
 */
#include "platform/screen_metrics.h"

namespace vel {
namespace {

const ScreenMetrics* g_installed = nullptr;

}  // namespace

const ScreenMetrics* InstalledScreenMetrics() { return g_installed; }

const ScreenMetrics* InstallScreenMetrics(const ScreenMetrics* metrics) {
  const ScreenMetrics* previous = g_installed;
  g_installed = metrics;
  return previous;
}

}  // namespace vel
