#pragma once
// What the label operations of a component record need from the parts of
// the program that are built on top of the records: the document a value
// is evaluated in, the netlister that is writing the component, the
// library's device-quantity names and a source's SPICE text.
//
// The records must not depend on the document, the netlister or the
// library, so those reach the records through the two interfaces below and
// through two functions installed at start-up. Until a function is
// installed it answers nothing: no quantity names, and a source's label 2
// is left as it is.

#include <string>
#include <string_view>
#include <vector>

class TCGeneratorData;
class TCSchematicObjectData;

// A schematic document as far as parameter expressions go. The root
// document of a netlist implements it.
class ParameterExpressionContext {
 public:
  virtual ~ParameterExpressionContext() = default;
  // The text as a parameter expression over the document's parameters;
  // never fails, what cannot be read is 0.
  virtual double EvaluateParameterExpression(std::string_view text) = 0;
  // The text of the document's schematic parameter list.
  virtual std::string FormatParameterList() = 0;
};

// The netlister as a component record sees it while it is being written.
class NetlisterLink {
 public:
  virtual ~NetlisterLink() = default;
  // The root document of the schematic being written; null when the
  // netlister knows no document or that document has no root.
  virtual ParameterExpressionContext* RootDocument() const = 0;
};

// The device-quantity names of the record's device type ("i", "-i", "p"
// ...); false when the library gives none. The library object installs it.
using DeviceQuantityNamesFunction = bool (*)(const TCSchematicObjectData& record,
                                             std::vector<std::string>& names);
// The SPICE value text of an independent source, expressions evaluated in
// `document` (none: read as plain values).
using SourceSpiceTextFunction = std::string (*)(const TCGeneratorData& source,
                                                ParameterExpressionContext* document);

// Installing null takes a function away again.
void SetDeviceQuantityNamesFunction(DeviceQuantityNamesFunction function);
DeviceQuantityNamesFunction GetDeviceQuantityNamesFunction();
void SetSourceSpiceTextFunction(SourceSpiceTextFunction function);
SourceSpiceTextFunction GetSourceSpiceTextFunction();
