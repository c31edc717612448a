/*
 * Holds the one pointer through which graphs reach their waveform runs; installing swaps it and
 * returns the old one for restoring.
 */
#include "schematic/records/graph_trace_source.h"

namespace vel {
namespace {

const GraphTraceSource*& Installed() {
  static const GraphTraceSource* source = nullptr;
  return source;
}

}  // namespace

const GraphTraceSource* GetGraphTraceSource() { return Installed(); }

const GraphTraceSource* InstallGraphTraceSource(const GraphTraceSource* source) {
  const GraphTraceSource* previous = Installed();
  Installed() = source;
  return previous;
}

}  // namespace vel
