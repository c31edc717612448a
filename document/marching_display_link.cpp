/*
 * Holds one program-wide pointer without owning it, so a link must be uninstalled before it is
 * destroyed.
 */
#include "document/marching_display_link.h"

#include <utility>

namespace {
TCMarchingDisplayLink* g_marchingDisplayLink = nullptr;
}  // namespace

TCMarchingDisplayLink* InstallMarchingDisplayLink(TCMarchingDisplayLink* link) {
  return std::exchange(g_marchingDisplayLink, link);
}

TCMarchingDisplayLink* GetMarchingDisplayLink() { return g_marchingDisplayLink; }
