#pragma once
// Component records built the way the program builds them, for the tests of
// the record's file form and copies.

#include <memory>

#include "schematic/records/schematic_object_data.h"

namespace vel::testing {

// Lines are rasterised when a drawing is made, as loading does.
inline TCLineData Drawn(TCLineData line) {
  line.Rasterise();
  return line;
}

inline void CompleteExtension(TCSchematicObjectData& record) {
  record.extension.Texts = {"SMD", record.LabelAt(1).text};
  record.extension.Values.assign(7, 0.0f);
}

inline TCSchematicPinData ComponentPin(int16_t kind, vel::Point offset, const char* number) {
  TCSchematicPinData pin;
  pin.objectKind = kind;
  pin.visible = 1;
  pin.firstPoint = offset;
  for (const char* text : {"", number, "?V", "?A", ""}) {
    TCGraphicPinObjectData part;
    part.kind = int16_t(pin.parts.size());
    part.text = text;
    pin.parts.push_back(part);
  }
  return pin;
}

inline TCSchematicObjectData ResistorRecord() {
  TCSchematicObjectData record;
  record.objectKind = 47;
  record.componentKind = 4;
  record.vectorSymbol = 1;
  record.width = 48;
  record.height = 16;
  record.rotation = 2;
  record.secondPoint = {320, 160};
  record.drawingOffset = {-24, -8};
  record.model.hasValues = 0;  // what loading and copying leave on a resistor
  record.symbol.symbolName = "Resistor";
  record.symbol.lines.push_back(Drawn(TCLineData::Line({-24, 0}, {24, 0})));
  record.pins = {ComponentPin(5, {-24, 0}, "1"), ComponentPin(6, {24, 0}, "2")};
  record.SetLabelCount(11);
  record.LabelAt(0).text = "Resistor";
  record.LabelAt(1).text = "1k";
  record.LabelAt(3).text = "R1";
  record.LabelAt(3).visible = 1;
  TCGraphicObjectData& m = record.LabelAt(9);
  m.name = "M";
  m.value = "1";
  m.text = "M=1";
  TCGraphicObjectData& r = record.LabelAt(10);
  r.name = "R";
  r.value = "1k";
  r.text = "R=1k";
  r.visible = 1;
  CompleteExtension(record);
  return record;
}

// A DC voltage source: object kind 23, component kind 21, model kind 3.
inline TCSchematicObjectData DCSourceRecord() {
  TCSchematicObjectData record;
  record.objectKind = 23;
  record.componentKind = 21;
  record.modelKind = TCSchematicObjectData::kIndependentSource;
  record.model.identity.kind = 3;
  record.SetLabelCount(9);
  record.LabelAt(1).text = "V";
  record.LabelAt(3).text = "V1";
  CompleteExtension(record);
  auto& source = record.sourceData = std::make_unique<TCGeneratorData>();
  source->sourceKind = TCGeneratorData::kDCVoltage;
  source->dc.dcValue = 5;
  source->dc.dcText = "5";
  source->dc.acText = "1";
  source->dc.phaseText = "0";
  source->sine.amplitudeText = "1";
  source->sine.frequencyText = "1K";
  source->pwl.points.pairs = {{0, 0}, {1e-3, 5}};
  return record;
}

// The DC source in the form of a format version: "1" holds every source
// value as an 8-byte double, later versions as texts.
// A graph with a waveform header of its own.
inline TCSchematicObjectData Graph(const char* title) {
  TCSchematicObjectData graph;
  graph.objectKind = TCSchematicObjectData::kGraphObject;
  graph.waveformHeader = std::make_unique<TCOutputWaveformDataHeader>();
  graph.waveformHeader->GraphTitle = title;
  return graph;
}

}  // namespace vel::testing
