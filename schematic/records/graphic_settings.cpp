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

}  // namespace vel
