#pragma once
// One parameter of a SPICE model (a name with a number, or with the text
// the number was written as), or one text line of a subcircuit or library
// block, held in the line's name.

#include <string>

#include "platform/archive.h"

class TCNameValueData : public vel::Serializable {
  VEL_DECLARE_SERIAL(TCNameValueData)
 public:
  TCNameValueData() = default;
  TCNameValueData(std::string itemName, double itemValue)
      : value(itemValue), name(std::move(itemName)) {}

  void Copy(const TCNameValueData& source) { *this = source; }
  // Only the number and the name are kept in files: a loaded item is
  // always numeric and enabled, whatever it was before.
  void Serialize(vel::Archive& ar) override;

  friend bool operator==(const TCNameValueData&, const TCNameValueData&) = default;

  // A bare word of a model card ("pchan", "nocontrol"): a text item without
  // text, written back as its name alone.
  static TCNameValueData Flag(std::string flagName) {
    TCNameValueData flag(std::move(flagName), 0.0);
    flag.isText = true;
    return flag;
  }
  bool IsFlag() const { return isText && textValue.empty(); }

  double value = 0.0;
  std::string name;
  // The value as written when it is not a plain number: an expression in
  // braces, a bracketed or quoted text.
  std::string textValue;
  bool isText = false;
  // Whether the parameter takes part in re-run files.
  bool enabled = true;
};
