// Lines of the parts the device designer sizes: while a designer run is on,
// a selected resistor or MOSFET is written as a designer line that names
// the quantity to reach and the node to watch.

#include <algorithm>
#include <cmath>

#include "foundation/spice_text_value.h"
#include "foundation/spice_value.h"
#include "netlist/component_spice_text.h"
#include "netlist/label_text.h"
#include "netlist/net_list.h"

namespace kind = vel::part_kind;

namespace {

constexpr size_t kDesignerRunValue = 32;
constexpr size_t kDesignModeValue = 33;
constexpr size_t kSelectionValue = 4;
constexpr size_t kDesignerTargetValue = 5;

// Reads a slot as a whole number, with 0 for a missing or non-finite one, which the caller takes
// as switched off. The clamp comes before the cast because converting a float outside the range of
// int is undefined. Fractions are cut toward zero: 2.9 gives 2.
int WholeValue(const std::vector<float>& values, size_t index) {
  if (index >= values.size() || !std::isfinite(values[index])) return 0;
  return int(std::trunc(std::clamp(values[index], -1e6f, 1e6f)));
}

}  // namespace

// Returns false, without a report and with lines_ untouched, for a part that gets no designer
// line.
bool TCNetList::BuildDesignerLine(size_t part) {
  const TCSchematicObject& object = *parts_[part];
  const int k = object.record.componentKind;
  const auto& runValues = setup_.ReRun.Reserved.Values;
  if (runValues.size() <= kDesignerRunValue || runValues[kDesignerRunValue] == 0.0f) return false;
  if (k != kind::kResistor && k != kind::kMosfet) return false;
  const int mode = WholeValue(runValues, kDesignModeValue);
  const auto& partValues = object.record.extension.Values;
  const int selection = WholeValue(partValues, kSelectionValue);
  // Mode 1 passes over MOSFETs and mode 2 passes over resistors; any other non-zero mode admits
  // both.
  if (selection == 0 || mode == 0 || (mode == 1 && k == kind::kMosfet) ||
      (mode == 2 && k == kind::kResistor)) {
    return false;
  }
  // The line spans two nodes: the first and second of a resistor, but the first and third of a
  // MOSFET.
  const size_t secondIndex = k == kind::kMosfet ? 2 : 1;
  if (currentNodes_.size() <= secondIndex || currentNodes_[0].empty() ||
      currentNodes_[secondIndex].empty()) {
    return false;
  }
  const std::string& name = LabelTextOf(object, 3);
  const std::string& first = currentNodes_[0];
  const std::string& second = currentNodes_[secondIndex];
  const std::string prefix = k == kind::kMosfet ? "M$#" : "R$#";
  const std::string tag = selection == 3 ? "qvdesi" : "qvdesv";
  double value = 0.0;
  // Selections 1 and 2 read the target from the label of the first or second of these pins. Any
  // other selection takes the part's own value with its sign turned: 0.01 becomes -0.01, and a
  // missing slot counts as 0.
  if (selection == 1 || selection == 2) {
    std::string voltage = object.GetPinLabelText(selection == 1 ? 0 : secondIndex, 2);
    value = ParseSpiceValueWithMeg(voltage);
  } else {
    value = (partValues.size() > kDesignerTargetValue ? double(partValues[kDesignerTargetValue]) : 0.0) * -1.0;
  }
  // For R1 between nodes 4 and 7, selection 2 gives "R$#R1 4 7 $R1 qvdesv $" and the value;
  // selection 1 swaps the nodes to 7 4.
  const bool firstThenSecond = selection == 2 || selection == 3;
  std::string text = prefix + name + " " + (firstThenSecond ? first : second) + " " +
                     (firstThenSecond ? second : first) + " $" + name + " " + tag + " $" +
                     FormatSpiceTextValue(value);
  // Must come before the line is added: the current size is the index the new line will get.
  componentLineIndex_.emplace(prefix + name, int(lines_.size()));
  TCNetListLine& line = lines_.emplace_back();
  line.ElementName = prefix + name;
  line.Text = std::move(text);
  return true;
}
