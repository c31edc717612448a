/*
 * Edits the library's built-in entries in place while keeping, for each entry, marks of the parts
 * that are in half units. The write, copy and erase methods change a record and its marks
 * together, so that a loaded part already in page units is not scaled by mistake. The scale pass
 * reads the marks at the end: it scales a whole entry or just its marked parts. The marks are
 * sized once from the table, so the table must keep its size for as long as the build object is in
 * use.
 */
#include "builtin/symbols/drawing_build.h"

#include <algorithm>
#include <climits>
#include <set>
#include <stdexcept>
#include <string>

#include "libraries/velmoranth_data_base.h"
#include "platform/ui_services.h"
#include "schematic/records/point_helpers.h"
#include "schematic/records/schematic_object_data.h"

namespace vel::builtin {

namespace {

constexpr size_t kPinLabelCount = TCSchematicPinData::kComponentPartCount;

// As the record's own scale: a product beyond the 16-bit field is held at
// its limit.
int16_t ScaleSide(int16_t side, float factor) {
  // Clamping before the cast keeps a large side from wrapping to a negative one: 20000 at factor 2
  // gives 40000, which is stored as 32767.
  const int32_t scaled = vel::ScaleCoordinate(side, factor);
  return int16_t(std::clamp<int32_t>(scaled, INT16_MIN, INT16_MAX));
}

// Sets texts only. Kind, place and visibility are left for WritePins to fill in.
TCSchematicPinData NewPin(const std::string& number) {
  TCSchematicPinData pin;
  pin.parts.resize(kPinLabelCount);
  pin.PartAt(TCSchematicPinData::kPinNumber).text = number;
  pin.PartAt(TCSchematicPinData::kVoltage).text = "?V";
  pin.PartAt(TCSchematicPinData::kCurrent).text = "?A";
  return pin;
}

std::set<std::string> UsedPinNumbers(const TCSchematicObjectData& entry) {
  std::set<std::string> used;
  for (const TCSchematicPinData& pin : entry.pins) {
    // A pin with too few parts has no number to read and reserves none.
    if (pin.parts.size() > TCSchematicPinData::kPinNumber) {
      used.insert(pin.PartAt(TCSchematicPinData::kPinNumber).text);
    }
  }
  return used;
}

// Counts up from 1, so pins numbered 1, 2 and 4 give 3. The loop ends because the set of used
// numbers is finite.
std::string LowestUnusedPinNumber(const TCSchematicObjectData& entry) {
  const std::set<std::string> used = UsedPinNumbers(entry);
  for (int number = 1;; ++number) {
    std::string text = std::to_string(number);
    if (used.count(text) == 0) return text;
  }
}

}  // namespace

DrawingBuild::DrawingBuild(TCVelmoranthDataBase& library)
    : library_(library), marks_(library.builtinTable.size()) {
  for (size_t i = 0; i < marks_.size(); ++i) {
    // An index past the end of the loaded flags counts as not loaded. Such an entry starts out
    // whole, so all of it is scaled.
    const bool loaded = i < library.builtinEntriesFromTable.size() && library.builtinEntriesFromTable[i];
    marks_[i].whole = !loaded;
  }
}

TCSchematicObjectData& DrawingBuild::Entry(int index) { return library_.BuiltinEntryAt(index); }

DrawingBuild::HalfUnits& DrawingBuild::Marks(int index) {
  Entry(index);  // the index check
  return marks_[static_cast<size_t>(index)];
}

// Clears nothing: pins, lines and texts already in the entry stay until a later call replaces
// them.
TCSchematicObjectData& DrawingBuild::BeginEntry(int index) {
  TCSchematicObjectData& entry = Entry(index);
  entry.objectKind = static_cast<int16_t>(index);
  return entry;
}

void DrawingBuild::WriteSize(int index, int16_t width, int16_t height) {
  TCSchematicObjectData& entry = Entry(index);
  entry.width = width;
  entry.height = height;
  Marks(index).size = true;
}

void DrawingBuild::WritePlacement(int index, vel::Point anchor, vel::Point frameOffset) {
  TCSchematicObjectData& entry = Entry(index);
  entry.secondPoint = anchor;
  entry.drawingOffset = frameOffset;
  Marks(index).placement = true;
}

// Overwrites kind, place, anchor and visibility but leaves the texts of pins already there.
// Writing starts at first, so 3 pins from first 2 need 5 in the entry; pins outside that range
// keep their places and marks.
void DrawingBuild::WritePins(int index, std::span<const PinPlace> pins, vel::Point anchor, size_t first) {
  TCSchematicObjectData& entry = Entry(index);
  HalfUnits& marks = Marks(index);
  const size_t needed = first + pins.size();
  if (entry.pins.size() < needed) GrowPins(index, needed);
  if (marks.pins.size() < entry.pins.size()) marks.pins.resize(entry.pins.size());
  for (size_t j = 0; j < pins.size(); ++j) {
    TCSchematicPinData& pin = entry.PinAt(first + j);
    pin.objectKind = pins[j].kind;
    pin.firstPoint = pins[j].offset;
    pin.secondPoint = anchor;
    pin.visible = 1;
    marks.pins[first + j] = true;
  }
}

// Each number is chosen after the previous pin is in place, so the added pins never share one. An
// entry holding only pin "2" that must grow to 3 gains "1" and "3".
void DrawingBuild::GrowPins(int index, size_t count) {
  TCSchematicObjectData& entry = Entry(index);
  const size_t held = entry.pins.size();
  while (entry.pins.size() < count) entry.pins.push_back(NewPin(LowestUnusedPinNumber(entry)));
  vel::Ui().AddLogLine("Warning", "Built-in entry " + std::to_string(index) + " \"" + entry.symbol.symbolName +
                                      "\" held " + std::to_string(held) + " of its " + std::to_string(count) +
                                      " pins; the missing pins were added");
}

// Unlike GrowPins this adds pins without numbers or a warning, so the builder has to name them.
// Added pins are marked as half units; those kept retain their marks.
void DrawingBuild::ResizePins(int index, size_t count) {
  TCSchematicObjectData& entry = Entry(index);
  HalfUnits& marks = Marks(index);
  const size_t held = entry.pins.size();
  entry.pins.resize(count);
  for (size_t j = held; j < count; ++j) entry.pins[j].parts.resize(kPinLabelCount);
  marks.pins.resize(count);
  for (size_t j = held; j < count; ++j) marks.pins[j] = true;
}

// Makes the entry hold exactly count lines. Lines before first keep their content and marks, and
// older lines past count are dropped.
void DrawingBuild::WriteLines(int index, size_t count, size_t first, std::span<const SymbolLine> lines) {
  TCSchematicObjectData& entry = Entry(index);
  HalfUnits& marks = Marks(index);
  std::vector<TCLineData>& drawn = entry.symbol.lines;
  drawn.resize(count);
  marks.lines.resize(count);
  // Lines added beyond what the source held are constructed in half units
  // whatever happens to them, so they scale with the rest.
  for (size_t j = first; j < count; ++j) marks.lines[j] = true;
  // Given lines that would fall past count are ignored: with count 6 and first 4, only two of
  // three are written.
  for (size_t j = 0; j < lines.size() && first + j < count; ++j) drawn[first + j] = MakeLine(lines[j]);
}

void DrawingBuild::CopyPin(int index, size_t to, size_t from) {
  TCSchematicObjectData& entry = Entry(index);
  HalfUnits& marks = Marks(index);
  entry.PinAt(to) = entry.PinAt(from);
  if (marks.pins.size() < entry.pins.size()) marks.pins.resize(entry.pins.size());
  // The mark travels with the pin, so a copy of a loaded pin stays unscaled like its source.
  marks.pins[to] = marks.pins[from];
}

// Later pins move down one place, so their marks must move too. Marks can be shorter than the pin
// list, in which case there is none to erase.
void DrawingBuild::ErasePin(int index, size_t at) {
  TCSchematicObjectData& entry = Entry(index);
  HalfUnits& marks = Marks(index);
  entry.PinAt(at);  // the index check
  entry.pins.erase(entry.pins.begin() + static_cast<std::ptrdiff_t>(at));
  if (at < marks.pins.size()) marks.pins.erase(marks.pins.begin() + static_cast<std::ptrdiff_t>(at));
}

void DrawingBuild::NamePin(int index, size_t pin, const std::string& name, const std::string& number) {
  TCSchematicPinData& held = Entry(index).PinAt(pin);
  if (held.parts.size() < kPinLabelCount) held.parts.resize(kPinLabelCount);
  held.PartAt(TCSchematicPinData::kPinName).text = name;
  held.PartAt(TCSchematicPinData::kPinNumber).text = number;
}

// Reserves nothing: write the number with NamePin before asking again, or the same answer comes
// back. With 1 and 3 in use, a wish for "3" gives "2".
std::string DrawingBuild::FreePinNumber(int index, const std::string& wanted) {
  const TCSchematicObjectData& entry = Entry(index);
  if (UsedPinNumbers(entry).count(wanted) == 0) return wanted;
  return LowestUnusedPinNumber(entry);
}

std::string DrawingBuild::LowestFreePinNumber(int index) { return LowestUnusedPinNumber(Entry(index)); }

// Both lines must already exist, so WriteLines sets the count first. The shift is in the units of
// the source line.
void DrawingBuild::CopyLine(int index, size_t to, size_t from, vel::Point shift) {
  std::vector<TCLineData>& lines = Entry(index).symbol.lines;
  HalfUnits& marks = Marks(index);
  if (to >= lines.size() || from >= lines.size()) {
    throw std::invalid_argument("built-in entry " + std::to_string(index) + " has no line " +
                                std::to_string(std::max(to, from)));
  }
  TCLineData line = lines[from];
  line.first.x += shift.x;
  line.first.y += shift.y;
  // An arc's second point is not a position to move, so only its first point takes the shift.
  if (!line.IsArc()) {
    line.second.x += shift.x;
    line.second.y += shift.y;
  }
  lines[to] = line;
  if (marks.lines.size() < lines.size()) marks.lines.resize(lines.size());
  marks.lines[to] = marks.lines[from];
}

void DrawingBuild::SetDeviceLetter(int index, const std::string& letter) {
  // Called for its index check, which must come before the cast to size_t below. The letters list
  // has its own length and needs its own test.
  Entry(index);
  std::vector<std::string>& letters = library_.deviceLetters;
  if (static_cast<size_t>(index) >= letters.size()) {
    throw std::invalid_argument("no device letter for built-in entry " + std::to_string(index));
  }
  letters[static_cast<size_t>(index)] = letter;
}

// For a builder that leaves the entire entry in half units; this overrides the marks of single
// parts.
void DrawingBuild::MarkWhole(int index) { Marks(index).whole = true; }

TCSchematicObjectData& DrawingBuild::CopyEntry(int target, int source) {
  const TCSchematicObjectData& from = Entry(source);
  TCSchematicObjectData& to = Entry(target);
  // Held by value because the assignment below overwrites the target's name.
  const std::string name = to.symbol.symbolName;
  to = from;
  to.objectKind = static_cast<int16_t>(target);
  to.symbol.symbolName = name;
  // Replaces the target's own marks, so the copy is scaled exactly as its source will be.
  marks_[static_cast<size_t>(target)] = marks_[static_cast<size_t>(source)];
  return to;
}

void DrawingBuild::ResetPinProbeLabelOffsets() {
  for (TCSchematicObjectData& entry : library_.builtinTable) {
    for (TCSchematicPinData& pin : entry.pins) {
      // Passes over pins that lack the full set of labels.
      if (pin.parts.size() != kPinLabelCount) continue;
      pin.PartAt(TCSchematicPinData::kVoltage).firstPoint = {0, 0};
      pin.PartAt(TCSchematicPinData::kCurrent).firstPoint = {0, 0};
    }
  }
}

// Must run once per build: the marks are not cleared, so a second call would multiply the same
// parts again.
void DrawingBuild::ScaleBuiltinEntries(float factor) {
  for (size_t i = 0; i < marks_.size(); ++i) {
    TCSchematicObjectData& entry = library_.builtinTable[i];
    const HalfUnits& marks = marks_[i];
    if (marks.whole) {
      entry.Scale(factor);
      // Skips the part marks, which would otherwise scale the same values twice.
      continue;
    }
    if (marks.size) {
      entry.width = ScaleSide(entry.width, factor);
      entry.height = ScaleSide(entry.height, factor);
    }
    if (marks.placement) {
      ScalePoint(entry.secondPoint, factor);
      ScalePoint(entry.drawingOffset, factor);
    }
    for (size_t j = 0; j < entry.symbol.lines.size(); ++j) {
      TCLineData& line = entry.symbol.lines[j];
      // A line without a mark counts as unmarked and keeps its coordinates; it is only rasterised.
      if (j < marks.lines.size() && marks.lines[j]) {
        line.Scale(factor);
      } else {
        line.Rasterise();
      }
    }
    for (size_t j = 0; j < entry.pins.size() && j < marks.pins.size(); ++j) {
      if (!marks.pins[j]) continue;
      ScalePoint(entry.pins[j].firstPoint, factor);
      ScalePoint(entry.pins[j].secondPoint, factor);
    }
  }
}

}  // namespace vel::builtin
