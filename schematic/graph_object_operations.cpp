// What a graph object does around the graph code's own drawing: its plot
// background and its colour, its view reset, its redraw test and its
// mouse value, each kept in step with the runs it shows.

#include <algorithm>
#include <cstdint>

#include "platform/draw_context.h"
#include "results/model/output_waveform_data_header.h"
#include "results/model/waveform_data_runs.h"
#include "schematic/schematic_object.h"

namespace {

constexpr int16_t kGraphKind = 2;

// Steps of `spacing` pixels that fit in `extent`, at most `wanted` of them.
int32_t DotsThatFit(int32_t wanted, int32_t spacing, int32_t extent) {
  if (wanted <= 0 || extent < 0) return 0;
  if (spacing <= 0) return 1;
  return std::min(wanted, extent / spacing + 1);
}

}  // namespace

void TCSchematicObject::DrawGraphBackground(vel::DrawContext* context, int32_t x,
                                            int32_t y) const {
  const TCOutputWaveformDataHeader* header = record.waveformHeader.get();
  if (context == nullptr || header == nullptr || objectKind != kGraphKind) return;
  const int32_t w = width;
  const int32_t h = height;
  if (w <= 0 || h <= 0) return;
  // A graph a file placed at the end of the coordinates is cut there.
  context->FillSolidRect(vel::Rect(vel::Point(x, y), vel::Size(w, h)), header->BackgroundColour);
  // Dots at the division corners: columns from the left edge, rows from
  // the bottom edge up. A file's division counts cannot put more dots on
  // the page than fit inside the plot.
  const int32_t columnSpacing = int32_t(float(header->XPixelsPerDivision) * zoom);
  const int32_t rowSpacing = int32_t(float(header->MagnitudePixelsPerDivision) * zoom);
  const int32_t columns = DotsThatFit(header->XDivisions, columnSpacing, w - 1);
  const int32_t rows = DotsThatFit(header->MagnitudeDivisions, rowSpacing, h);
  for (int32_t c = 0; c < columns; ++c) {
    const int64_t dotX = int64_t(x) + int64_t(c) * columnSpacing;
    if (dotX > INT32_MAX) break;
    for (int32_t r = 0; r < rows; ++r) {
      const int64_t dotY = int64_t(y) + h - int64_t(r) * rowSpacing;
      if (dotY <= INT32_MAX) context->SetPixel(int32_t(dotX), int32_t(dotY), header->GridColour);
    }
  }
}

bool TCSchematicObject::ResetGraphView() {
  TCOutputWaveformDataHeader* header = record.waveformHeader.get();
  if (header == nullptr || header->RunsLink == nullptr) return false;
  // Back to the automatic scale of every axis over the whole plot.
  header->XManualScale = 0;
  header->MagnitudeManualScale = 0;
  header->PhaseManualScale = 0;
  header->PlotRect = vel::Rect();
  header->CopySettingsToAllRuns();
  return true;
}

bool TCSchematicObject::GraphNeedsRedraw() const {
  const TCOutputWaveformDataHeader* header = record.waveformHeader.get();
  if (header == nullptr || header->Signals == nullptr) return false;
  return header->MagnitudeAxisSignal != graphState[0] ||
         header->PhaseAxisSignal != graphState[1];
}

bool TCSchematicObject::SetGraphMouseValue(int32_t value) {
  TCOutputWaveformDataHeader* header = record.waveformHeader.get();
  if (objectKind != kGraphKind || header == nullptr) return false;
  header->MouseValue = value;
  if (header->RunsLink != nullptr) header->RunsLink->SetGraphMouseValueAllRuns(value);
  return true;
}

bool TCSchematicObject::SetGraphBackgroundColour(vel::Color colour) {
  TCOutputWaveformDataHeader* header = record.waveformHeader.get();
  if (objectKind != kGraphKind || header == nullptr) return false;
  header->BackgroundColour = colour;
  if (header->RunsLink != nullptr) header->RunsLink->SetBackgroundColourAllRuns(header, colour);
  return true;
}
