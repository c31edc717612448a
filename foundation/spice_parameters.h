#pragma once
// One SPICE parameter set: a .MODEL statement (its name/value pairs), a
// .SUBCKT definition (its text lines, line 0 the header) or a .LIB block;
// inside a component record it may also stand for a subcircuit schematic,
// an independent source or no model at all.
//
// Two stored forms: the full form of model library databases, and the
// header form that every component record carries (identity and flags,
// no items). Text-valued items are evaluated against the evaluator's
// variables and become numbers for good once that succeeds.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/database_id_info.h"
#include "foundation/name_value_data.h"
#include "platform/archive.h"

class TCSpiceParameters : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCSpiceParameters)
 public:
  void Copy(const TCSpiceParameters& source) { *this = source; }
  // Everything but the items and the string list.
  void CopyHeader(const TCSpiceParameters& source);

  // The full form.
  void Serialize(vel::Archive& ar) override;
  // The form inside a component record: identity, mark flag, the two
  // spare ints and has-values.
  void SerializeHeader(vel::Archive& ar);

  // Index of the first item named `name` ignoring case, or -1.
  int FindParameter(std::string_view name) const;

  // False when absent. A text item is evaluated first against the
  // assignment context; when that fails its stored number is answered.
  bool GetValue(std::string_view name, double& value);
  // False (nothing changed) for a zero L or W of a MOS model; an absent
  // name is appended as a numeric item.
  bool SetValue(std::string_view name, double value);
  // The item's text value, empty for numeric items; false when absent.
  bool GetText(std::string_view name, std::string& text) const;
  // GetText without quotes, brackets and braces.
  bool GetPlainText(std::string_view name, std::string& text) const;
  // An existing item keeps its is-text flag; an absent name is appended
  // as a text item.
  bool SetText(std::string_view name, std::string_view text);
  void SetParameterEnabled(std::string_view name, bool flag);

  void UpdateHasValues();

  // "name=value " for every item, the last included.
  std::string GetAssignmentText() const;
  // Replaces the items by the pairs of a "name=value ..." text; an empty
  // text leaves them alone.
  void SetFromAssignmentText(std::string_view text);

  // Defines the variables of `assignmentList`, then evaluates every text
  // item (or the one at `index`) against them.
  void EvaluateExpressionParameters(std::string_view assignmentList);
  void EvaluateExpressionParameter(std::string_view assignmentList, int index);

  // True when the entry carries nothing but symbol annotation.
  bool HasOnlySymbolInfo() const;

  friend bool operator==(const TCSpiceParameters&, const TCSpiceParameters&) = default;

  // Cleared when the entry is read from text; otherwise only kept.
  int32_t markFlag = 0;
  // Some value of the model text holds "{"; the netlist writer needs to
  // define parameters before the model.
  bool hasExpressions = false;
  int32_t spareInt1 = 0;
  int32_t spareInt2 = 0;
  int32_t hasValues = 1;
  // The entry's item in the model tree pane; never stored.
  int32_t treeItem = 0;
  TCDataBaseIdInfo identity;
  std::vector<TCNameValueData> items;
  // Copied only; never stored.
  std::vector<std::string> stringList;
  // name=value pairs that text items are evaluated against (the netlist
  // writer puts a part's instance assignments here); never stored.
  std::string assignmentContext;
  // For subcircuits the device type they stand for, upper-case ("SUB"
  // when they name none); never stored.
  std::string subcktModelType;
};
