/*
 * Holds one program-wide pointer, null at start; installing the returned previous source again
 * restores what stood before a swap.
 */
#include "schematic/graph_cursor_source.h"

namespace vel {
namespace {
const GraphCursorSource* installed = nullptr;
}  // namespace

const GraphCursorSource* GetGraphCursorSource() { return installed; }

const GraphCursorSource* InstallGraphCursorSource(const GraphCursorSource* source) {
  const GraphCursorSource* previous = installed;
  installed = source;
  return previous;
}

}  // namespace vel
