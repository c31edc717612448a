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
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/records/generator_data.h"
#include "foundation/name_value_data.h"
#include "foundation/spice_parameters.h"
#include "foundation/string_list.h"
#include "platform/archive.h"
#include "platform/geometry.h"
#include "results/model/output_waveform_data_header.h"
#include "schematic/records/component_label_services.h"
#include "schematic/records/graphic_object_data.h"
#include "schematic/records/schematic_pin_data.h"
#include "schematic/records/symbol_data.h"
#include "simulation/records/reserved.h"
#include "simulation/records/version_info.h"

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
  // marker is reported and, in place of the load fix-ups, the record is
  // repaired to usable counts (RepairPartialLoad).
  void Serialize(vel::Archive& ar) override;

  // True when the waveform header is linked to a run and its signal list;
  // otherwise clears both links (when there is a header) and answers false.
  bool ValidateWaveformHeader();
  // True when no symbol line is an arc.
  bool SymbolHasNoArcs() const;
  // Multiplies the drawing by `factor`, truncating toward zero: width and
  // height, the second point, the drawing offset, every symbol line and both
  // points of every pin (schematic_object_data_scale.cpp).
  void Scale(float factor);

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
  // A graph's captions from the plot it shows: the plot name into label 2,
  // then the run's date into label 1. std::invalid_argument with fewer
  // than three labels.
  void SetGraphTexts(const TCOutputWaveformDataHeader& header);
  // A graph's name (label 3) and the label under it (label 4) stand
  // kGraphSideLabelGap right of its right edge, so that a long title over
  // the graph's left edge never runs into them: their first anchors
  // follow the width. Labels or anchors the record lacks are left alone.
  static constexpr int32_t kGraphSideLabelGap = 8;
  void AnchorGraphSideLabels();

  // std::invalid_argument for an index outside the pins.
  TCSchematicPinData& PinAt(size_t index);
  const TCSchematicPinData& PinAt(size_t index) const;

  // Label lists and label values (component_labels.cpp). Labels 0 to 3:
  // symbol name, value or model name as the user sees it, model name with
  // corner suffix (a source's SPICE text), reference designator; device
  // parameters from 4 on. An operation that needs a label the list lacks
  // throws std::invalid_argument; queries answer 0, "" or false instead.

  // The label list of the component kind (component_label_tables.h).
  // Always true.
  bool BuildLabelList();
  // At least five labels (a wire exactly five), a source's SPICE text into
  // label 2, then BuildLabelList. Graphs, texts and the title block are
  // left alone.
  void RefreshLabels();
  // The model name from label 1 (corner suffix applied), or the symbol
  // name for a schematic.
  void SyncModelName();
  // With the model label sync flag set: label 2 shows the model name with
  // its corner suffix and label 1 the name without it.
  void SyncModelLabels();
  // Label 1 shows the model name without its corner suffix (the symbol
  // name for a schematic).
  void SyncValueLabelFromModel();
  // The symbol name; for a schematic also its file beside the present one
  // and labels 0 to 2; any other model kind loses its schematic path.
  void SetSubcircuitName(std::string_view name);
  // Label `index` shows "name=value". False, nothing changed, outside the
  // labels.
  bool ComposeLabelText(size_t index);
  // Label `index`'s shown text (GetLabelValue) or value (...Text) as a
  // number: through the root document while a netlister writes the
  // record, else as an engineering value. 0 outside the labels.
  double GetLabelValue(size_t index) const;
  double GetLabelValueText(size_t index) const;
  // Whether label 2 holds a number that the part's SPICE text writes: the
  // value of a resistor, capacitor or inductor, the gain of a controlled
  // source (a behavioural one writes its expression instead).
  bool ValueLabelMustBeNumber() const;
  // False when label 2 must be a number and its text does not read as one
  // (IsEngineeringValueText): the text would be written as 0.
  bool HasReadableValue() const;
  // The same numbers as engineering values, mega written "Meg".
  std::string FormatLabelValue(size_t index) const;
  std::string FormatLabelValueText(size_t index) const;
  // Through the netlister's root document; 0 without one.
  double EvaluateExpression(std::string_view text) const;
  // The root document's parameter list; "" without one.
  std::string GetParameterListText() const;
  // The device-quantity names of the record's device type as
  // "designator[name]"; false (and an empty list) when the library gives
  // none or there is no designator label.
  bool GetQualifiedQuantityNames(std::vector<std::string>& names) const;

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
  // nor stored. Through the netlister, label values are evaluated in the
  // root document of the schematic being written.
  int32_t netlistMode = 0;
  int32_t netlistValue = 0;
  NetlisterLink* netlister = nullptr;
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
  // Pin points read from a file kept where negating them is defined.
  void HoldPinCoordinates();
  // After a wrong end marker: the labels and extension lists completed to
  // their usual counts, and a log line.
  void RepairPartialLoad();

  std::vector<TCGraphicObjectData> labels_;
};
