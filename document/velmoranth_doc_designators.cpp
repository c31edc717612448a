// Reference designators: the device letter of an object's built-in entry
// followed by the next number of one of 28 counters, several kinds sharing
// a counter through the designator class table.

#include <stdexcept>

#include "document/document_strings.h"
#include "document/velmoranth_doc.h"
#include "foundation/ascii_text.h"
#include "libraries/velmoranth_data_base.h"
#include "platform/ui_services.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"

namespace {

constexpr int32_t kNoDesignator = -1;
constexpr int32_t kCommonClass = 19;
constexpr int kDesignatorLabel = 3;

// The kinds that leave the common class: first kind, last kind, class.
struct DesignatorClassRange {
  int first;
  int last;
  int32_t designatorClass;
};

constexpr DesignatorClassRange kDesignatorClassRanges[] = {
    {15, 15, kNoDesignator},  // Label
    {18, 21, 0},              // page connectors, subcircuit pin connector
    {22, 22, 1},              // Ground
    {13, 13, 2},              // Wire
    {16, 16, 3},              // TestMarker
    {23, 28, 4},              // voltage sources
    {29, 34, 5},              // current sources
    {35, 36, 6},              // Resistor, ICResistor
    {153, 153, 6},            // Fuse
    {37, 38, 7},              // Capacitor, ICCapacitor
    {39, 39, 8},              // Inductor
    {40, 42, 9},              // diodes
    {43, 46, 10},             // bipolar transistors
    {47, 50, 11},             // MOSFETs
    {51, 54, 12},             // JFETs
    {59, 59, 13},             // VCVS
    {61, 61, 14},             // VCIC
    {62, 62, 15},             // ICIC
    {60, 60, 16},             // ICVS
    {64, 64, 17},             // TransmissionLine
    {55, 56, 18},             // GaAsFETs
    {65, 65, 20},             // VSwitch
    {66, 66, 21},             // ISwitch
    {2, 2, 22},               // the graph box
    {81, 81, 23},             // Variable Resistor
    {84, 84, 23},             // Laplace Transform
    {117, 117, 23},
    {112, 112, 24},           // URC Transmission Line
    {63, 63, 25},             // NonlinearControlledSource
    {17, 17, 26},             // Power Connector
    {182, 182, 27},
};

std::string Lower(const std::string& text) { return ToLowerAscii(text); }

}  // namespace

void TCVelmoranthDoc::InitDesignatorClassTable() {
  const size_t size = GetVelmoranthDataBase().deviceLetters.size();
  m_designatorClasses.assign(size, kCommonClass);
  for (const DesignatorClassRange& range : kDesignatorClassRanges) {
    for (int kind = range.first; kind <= range.last; ++kind) {
      if (size_t(kind) < size) m_designatorClasses[size_t(kind)] = range.designatorClass;
    }
  }
}

std::string TCVelmoranthDoc::NextReferenceDesignator(int kind, bool take) {
  if (kind < 0 || size_t(kind) >= m_designatorClasses.size()) return {};
  const std::vector<std::string>& letters = GetVelmoranthDataBase().deviceLetters;
  const std::string prefix = size_t(kind) < letters.size() ? letters[size_t(kind)] : "X";
  const int32_t designatorClass = m_designatorClasses[size_t(kind)];
  if (designatorClass < 0) return {};
  std::vector<int32_t>& counters = m_data.m_designatorCounters;
  if (size_t(designatorClass) >= counters.size()) return "?";
  int32_t& counter = counters[size_t(designatorClass)];
  return prefix + std::to_string(take ? ++counter : counter + 1);
}

std::string TCVelmoranthDoc::MakeReferenceDesignator(const TCSchematicObjectData& record,
                                                     bool take) {
  // A block is netlisted as a subcircuit call whatever it is drawn as: a
  // block drawn as a resistor and named "R1" would be read by the engine
  // as a resistor valued with the block's name.
  if (record.modelKind == TCSchematicObjectData::kSchematicModel) return NextReferenceDesignator(0, take);
  if (record.objectKind != 0) return NextReferenceDesignator(record.objectKind, take);
  switch (record.modelKind) {
    case TCSchematicObjectData::kIndependentSource: {
      // The source type chooser keeps the source's built-in entry (23 to
      // 34) in the record's font-choice field.
      std::string designator = NextReferenceDesignator(record.textFontChoice, take);
      if (designator.empty()) {
        vel::Ui().AddLogLine(vel::doc_text::kError, vel::doc_text::kNoSourceType);
      }
      return designator;
    }
    case TCSchematicObjectData::kSubcircuitModel:
      return NextReferenceDesignator(0, take);
    default:
      return NextReferenceDesignator(TCVelmoranthDataBase::ModelTypeToBuiltinEntry(record), take);
  }
}

void TCVelmoranthDoc::ResetDesignatorCountersExceptWires() {
  std::vector<int32_t>& counters = m_data.m_designatorCounters;
  if (m_designatorClasses.size() <= size_t(kWireKind)) {
    throw std::invalid_argument("the designator class table has no wire entry");
  }
  const int32_t wireClass = m_designatorClasses[size_t(kWireKind)];
  if (wireClass < 0 || size_t(wireClass) >= counters.size()) {
    throw std::invalid_argument("the wire class lies outside the designator counters");
  }
  const int32_t wires = counters[size_t(wireClass)];
  counters.assign(TCVelmoranthDocData::kDesignatorCounterCount, 0);
  counters[size_t(wireClass)] = wires;
}

std::unordered_set<std::string> TCVelmoranthDoc::TakenDesignators(bool skipFloating) {
  RebuildPageList();
  std::unordered_set<std::string> taken;
  for (TCSchematicManager* page : m_pages) {
    const TCSchematicObject* floating = skipFloating ? page->GetCurrentObject() : nullptr;
    for (size_t i = 0; i < page->GetObjectCount(); ++i) {
      const TCSchematicObject& object = page->GetObjectAt(i);
      if (&object == floating) continue;
      if (object.GetKind() == kWireKind) continue;
      if (object.record.LabelCount() <= size_t(kDesignatorLabel)) continue;
      std::string designator = Lower(object.GetLabelText(kDesignatorLabel));
      if (!designator.empty()) taken.insert(std::move(designator));
    }
  }
  return taken;
}

std::string TCVelmoranthDoc::MakeFreeDesignator(const TCSchematicObjectData& record,
                                                std::unordered_set<std::string>& taken) {
  std::string designator = MakeReferenceDesignator(record);
  // A counter that lags the pages (a label typed by hand, a restored or
  // copied part) catches up here; a designator that does not move on with
  // its counter (a fixed one) is kept as it is.
  while (!designator.empty() && taken.count(Lower(designator)) != 0) {
    std::string next = MakeReferenceDesignator(record);
    if (next == designator) break;
    designator = std::move(next);
  }
  if (!designator.empty()) taken.insert(Lower(designator));
  return designator;
}

void TCVelmoranthDoc::GiveFreshDesignators(TCSchematicManager& page, size_t from,
                                           std::unordered_set<std::string>& taken, bool all) {
  std::vector<size_t> indexes;
  for (size_t i = from; i < page.GetObjectCount(); ++i) indexes.push_back(i);
  GiveFreshDesignators(page, indexes, taken, all);
}

void TCVelmoranthDoc::GiveFreshDesignators(TCSchematicManager& page,
                                           const std::vector<size_t>& indexes,
                                           std::unordered_set<std::string>& taken, bool all) {
  for (size_t i : indexes) {
    if (i >= page.GetObjectCount()) continue;
    const TCSchematicObject& object = page.GetObjectAt(i);
    if (object.GetKind() == kWireKind) continue;
    if (object.record.LabelCount() <= size_t(kDesignatorLabel)) continue;
    const std::string held = Lower(object.GetLabelText(kDesignatorLabel));
    if (held.empty()) continue;
    if (!all && taken.insert(held).second) continue;
    const std::string fresh = MakeFreeDesignator(object.record, taken);
    if (!fresh.empty()) SetLabelOnEveryCopy(page.GetPageNumber(), i, kDesignatorLabel, fresh);
  }
}

TCSchematicObject* TCVelmoranthDoc::FindComponentByName(const std::string& name,
                                                        TCSchematicManager*& manager) {
  RebuildPageList();
  const std::string wanted = Lower(name);
  for (TCSchematicManager* page : m_pages) {
    for (size_t i = 0; i < page->GetObjectCount(); ++i) {
      TCSchematicObject& object = page->GetObjectAt(i);
      // An object without a designator label (a damaged record) is passed
      // over rather than ending the search.
      if (object.record.LabelCount() <= size_t(kDesignatorLabel)) continue;
      if (Lower(object.GetLabelText(kDesignatorLabel)) == wanted) {
        manager = page;
        return &object;
      }
    }
  }
  manager = nullptr;
  return nullptr;
}
