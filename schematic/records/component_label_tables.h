#pragma once
// The label list of every component kind, as tables: which labels a kind
// carries, which of them get a name, which are composed into "name=value"
// shown texts and in what order, and what follows. The builder that walks
// the rows is TCSchematicObjectData::BuildLabelList (component_labels.cpp).
//
// Labels 0 to 3 mean the same for every component (symbol name, value or
// model name, model name with corner suffix or a source's SPICE text,
// reference designator); from label 4 on they hold the device parameters
// of the kind.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TCGeneratorData;

// A label index with a text (a name or a value) for it.
struct LabelText {
  uint8_t label;
  std::string_view text;
};

// What a row does after its labels are composed.
enum class LabelListFinish : uint8_t {
  None,
  SyncModelLabels,         // labels 1 and 2 follow the model name
  UpdateHasValues,         // the model's has-values flag is worked out again
  SemiconductorResistor,   // label 10's value := R/Sq x L / W
  SemiconductorCapacitor,  // label 11's value := label 4 x L x W
};

// One row per group of component kinds that share a label list. Steps run
// in the order of the fields.
struct ComponentLabelList {
  static constexpr int kKeepLabelCount = -1;
  static constexpr int kNoLabel = -1;

  std::vector<uint8_t> kinds;
  int labelCount = kKeepLabelCount;  // the list is resized to this
  std::vector<LabelText> names;
  std::vector<uint8_t> clearedNames;
  std::vector<uint8_t> clearedTexts;
  std::vector<LabelText> values;
  std::vector<uint8_t> composed;     // in this order
  int textFromValue = kNoLabel;      // this label's shown text := its value
  LabelListFinish finish = LabelListFinish::None;
};

// The row of a component kind that is no independent source; kinds
// without a row of their own get the row that resizes to five labels and
// lets the model name through.
const ComponentLabelList& FindComponentLabelList(uint8_t componentKind);

// All rows, for whoever lists them (and the tests).
const std::vector<ComponentLabelList>& ComponentLabelLists();

// A text of a source's settings.
using SourceTextOf = const std::string& (*)(const TCGeneratorData& source);

struct LabelSourceText {
  uint8_t label;
  SourceTextOf text;
};

// The labels of one shape of independent source (model kind 3). The DC
// row runs first for every shape.
struct SourceLabelList {
  uint8_t voltageKind;  // component kinds of the voltage and current source
  uint8_t currentKind;
  int labelCount;
  bool growOnly;        // grow to labelCount, never shrink
  std::vector<LabelText> names;
  std::vector<LabelSourceText> values;  // copied from the settings
  std::vector<uint8_t> composed;        // in this order
  std::string_view symbolText;          // label 0's shown text; empty: kept
};

// The DC row that every source shape starts with.
const SourceLabelList& DCSourceLabelList();
// The row of a source's component kind; null for a kind that is no
// source shape (such a record gets no labels built).
const SourceLabelList* FindSourceLabelList(uint8_t componentKind);
