/*
 * Holds the one settings view in a function-local static, built with the defaults on first use and
 * replaced whole.
 */
#include "schematic/records/graphic_settings.h"

namespace vel {
namespace {

GraphicSettings& Current() {
  static GraphicSettings settings;
  return settings;
}

}  // namespace

const GraphicSettings& GetGraphicSettings() { return Current(); }

void SetGraphicSettings(const GraphicSettings& settings) { Current() = settings; }

SnappingSuspended::SnappingSuspended() : was_(GetGraphicSettings().draw.snappingSuspended) { Set(1); }

// Puts back the value found, not 0, so an inner guard's end leaves an outer suspension standing.
SnappingSuspended::~SnappingSuspended() { Set(was_); }

void SnappingSuspended::Set(uint8_t value) {
  // Read afresh, so other settings changed meanwhile survive.
  GraphicSettings settings = GetGraphicSettings();
  settings.draw.snappingSuspended = value;
  SetGraphicSettings(settings);
}

}  // namespace vel
