#pragma once
// The component record: everything that describes one component, wire,
// text, graph, connector or probe apart from how it is drawn. Page objects
// embed one; the built-in table, the libraries, the clipboards and the
// property sheets hand records about by value.
//
// The base record is the record's header: object kind (the built-in table
// index: 2 graph, 13 wire, 15 text, 16 probe, 18 to 21 connectors, 22
// ground, 168 title block, 23 to 34 sources, components from 35), the
// symbol's size, the orientation, the position on the page (second point),
// the vector-symbol and named-wire flags and, for a text object, its text.
//
// Labels are capped at 255: a page object writes one drawn label per label
// record behind a one-byte count, so a longer list could not reach a file
// intact. Adding beyond the cap is refused, and a file that claims more
// keeps the first 255 (the rest is read past, so the file stays in step).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "dialogs/records/generator_data.h"
#include "foundation/name_value_data.h"
#include "foundation/spice_parameters.h"
#include "foundation/string_list.h"
#include "platform/archive.h"
#include "platform/geometry.h"
#include "results/model/output_waveform_data_header.h"
#include "schematic/records/graphic_object_data.h"
#include "schematic/records/schematic_pin_data.h"
#include "schematic/records/symbol_data.h"
#include "simulation/records/reserved.h"
#include "simulation/records/version_info.h"

class TCNetList;

class TCSchematicObjectData : public TCGraphicObjectData {
  VEL_DECLARE_SERIAL(TCSchematicObjectData)
 public:
  static constexpr int32_t kEndMarker = 654321;
  static constexpr size_t kMaxLabels = 255;
  static constexpr size_t kInitialLabelCount = 5;
  // What the load fix-ups complete the extension lists to.
  static constexpr size_t kExtensionTextCount = 2;
  static constexpr size_t kExtensionValueCount = 7;

  static constexpr int16_t kGraphObject = 2;
  static constexpr int16_t kWireObject = 13;
  static constexpr int16_t kTextObject = 15;
  static constexpr int16_t kTitleBlockObject = 168;

  // Model kinds; the same numbers as the entry kinds of a parameter set.
  static constexpr uint8_t kSpiceModel = 0;
  static constexpr uint8_t kSubcircuitModel = 1;
  static constexpr uint8_t kSchematicModel = 2;
  static constexpr uint8_t kIndependentSource = 3;

  // Also sets the program-wide format versions: read "1", write "2".
  TCSchematicObjectData();
  // An empty record given the full copy.
  TCSchematicObjectData(const TCSchematicObjectData& other);
  TCSchematicObjectData(TCSchematicObjectData&&) = default;
  ~TCSchematicObjectData() override = default;
  // The full copy, drawing included. Assigning from a temporary copies as
  // well: there is no second, plain form of assignment.
  TCSchematicObjectData& operator=(const TCSchematicObjectData& other);
  // The copy that keeps the target's drawing: the symbol's lines and each
  // pin's own record stay, the pins take only the source's drawn texts,
  // and the model's has-values flag is left as it is.
  void CopyFrom(const TCSchematicObjectData& other);
  // The base record's Copy would take the header alone; say which copy.
  void Copy(const TCGraphicObjectData&) = delete;
  // Base-record comparison would ignore everything this record adds.
  friend bool operator==(const TCSchematicObjectData&, const TCSchematicObjectData&) = delete;

  // The 17 items closed by kEndMarker (schematic_object_data_file.cpp); a wrong
  // marker is reported and the load fix-ups are skipped.
  void Serialize(vel::Archive& ar) override;

  // True when the waveform header is linked to a run and its signal list;
  // otherwise clears both links (when there is a header) and answers false.
  bool ValidateWaveformHeader();
  // True when no symbol line is an arc.
  bool SymbolHasNoArcs() const;

  bool IsGraph() const { return objectKind == kGraphObject; }
  bool IsIndependentSource() const { return modelKind == kIndependentSource; }

  // Labels: at most kMaxLabels. std::invalid_argument for an index outside.
  const std::vector<TCGraphicObjectData>& Labels() const { return labels_; }
  size_t LabelCount() const { return labels_.size(); }
  TCGraphicObjectData& LabelAt(size_t index);
  const TCGraphicObjectData& LabelAt(size_t index) const;
  // False (and nothing added) when kMaxLabels are held.
  bool AddLabel(const TCGraphicObjectData& label);
  // Keeps the first `count` labels and adds empty ones. False (and nothing
  // changed) beyond kMaxLabels.
  bool SetLabelCount(size_t count);

  // std::invalid_argument for an index outside the pins.
  TCSchematicPinData& PinAt(size_t index);
  const TCSchematicPinData& PinAt(size_t index) const;

  TCVersionInfo version;
  TCSymbolData symbol;
  std::vector<TCSchematicPinData> pins;
  uint8_t storedFlag = 1;      // carried only; nothing interprets it
  uint8_t modelLabelSync = 1;  // labels 1 and 2 follow the model name
  uint8_t componentKind = 0;   // selects the SPICE text and the label list
  int16_t textFontChoice = -1;  // which font draws a text object
  uint8_t modelKind = kSpiceModel;
  uint8_t netlistFlag = 0;     // the netlister's; copied, never stored
  std::vector<TCNameValueData> parameterPairs;  // copied, never stored
  // Only graphs keep a header.
  std::unique_ptr<TCOutputWaveformDataHeader> waveformHeader;
  // Kept only while the model kind is kIndependentSource.
  std::unique_ptr<TCGeneratorData> sourceData;
  TCSpiceParameters model;     // stored in its header form
  vel::Point drawingOffset;    // of the drawing's rectangle, page units
  TCComponentInfo componentInfo;
  // Set by the netlister while it writes this component; neither copied
  // nor stored.
  int32_t netlistMode = 0;
  int32_t netlistValue = 0;
  TCNetList* netlister = nullptr;
  // Texts: 0 the package ("SMD"), 1 a copy of label 1's text; seven values.
  TCReserved extension;
  int32_t spareInt = 0;        // copied, never stored

 private:
  enum class CopyKind { Full, KeepDrawing };
  void CopyRecord(const TCSchematicObjectData& other, CopyKind kind);
  void StoreParts(vel::Archive& ar);
  // False when the end marker is wrong (the message has been shown).
  bool LoadParts(vel::Archive& ar);
  void ApplyLoadFixUps();

  std::vector<TCGraphicObjectData> labels_;
};
