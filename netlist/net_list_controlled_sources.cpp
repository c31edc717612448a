// Current-controlled sources (F, H) of four pins: the controlling current
// flows through the last two. With those pins touching nothing, the engine
// would sense no current and put out 0 without a word; the part's own
// text names a controlling source, which is what the user meant. A part
// that names none cannot be written.

#include <cctype>

#include "netlist/label_text.h"
#include "netlist/net_list.h"
#include "netlist/netlist_strings.h"
#include "netlist/netlist_words.h"
#include "schematic/schematic_object.h"

namespace text = vel::netlist_text;

namespace {

constexpr int kControlledSource = 7;
constexpr int kOtherControlledSource = 14;
constexpr size_t kControllingSourceLabel = 4;

bool IsCurrentControlled(const TCSchematicObjectData& record) {
  if (record.componentKind != kControlledSource && record.componentKind != kOtherControlledSource) return false;
  const std::string& type = record.model.identity.modelType;
  const char letter = type.empty() ? '\0' : char(std::tolower(static_cast<unsigned char>(type[0])));
  return letter == 'f' || letter == 'h';
}

}  // namespace

TCNetList::ControlPins TCNetList::OpenControlPins(size_t part, std::string& nodes) {
  const TCSchematicObject& object = *parts_[part];
  const TCSchematicObjectData& record = object.record;
  if (!IsCurrentControlled(record) || pinRects_[part].size() != 4 || currentNodes_.size() < 4) {
    return ControlPins::kWired;
  }
  const auto touchesNothing = [&](size_t pin) {
    const PinTouch& touch = pinTouches_[part][pin];
    return touch.firstWire < 0 && touch.contact < 0;
  };
  if (!touchesNothing(2) || !touchesNothing(3) || currentNodes_[0].empty() || currentNodes_[1].empty()) {
    return ControlPins::kWired;
  }
  const std::string source =
      record.LabelCount() > kControllingSourceLabel
          ? vel::netlist_words::Trimmed(record.LabelAt(kControllingSourceLabel).text)
          : std::string();
  if (source.empty()) {
    Report(text::kNetlistError, "The controlling pins of " + LabelTextOf(object, 3) +
                                    " are not connected and it names no controlling source: "
                                    "wire the pins or name the source whose current controls it");
    return ControlPins::kRefused;
  }
  nodes = currentNodes_[0] + " " + currentNodes_[1] + " ";
  currentNodes_.resize(2);
  Report(text::kNetlistWarning, "The controlling pins of " + LabelTextOf(object, 3) +
                                    " are not connected: the current of " + source + " controls it");
  return ControlPins::kNamedSource;
}
