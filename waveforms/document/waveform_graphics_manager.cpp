#include "waveforms/document/waveform_graphics_manager.h"

#include "platform/serializable.h"

VEL_IMPLEMENT_SERIAL(TCWaveformGraphicsManager, 100)

void RegisterWaveformDocumentClasses() {
  vel::ClassRegistry::Instance().Register<TCWaveformGraphicsManager>();
}
