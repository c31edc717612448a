#include "libraries/model_types.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "foundation/ascii_text.h"
#include "libraries/velmoranth_data_base.h"
#include "schematic/records/component_label_services.h"

namespace {

// ---- the fixed tables ------------------------------------------------------

struct TypeToNumber {
  std::string_view type;
  int number;
};

// Upper-case model types; a type not listed gives kGenericBlockEntry.
constexpr int kGenericBlockEntry = 117;
constexpr TypeToNumber kModelTypeEntries[] = {
    {"", 0},        {"X", 0},       {"R", 35},      {"L", 39},     {"C", 37},
    {"SW", 65},     {"CSW", 66},    {"T", 112},     {"LTRA", 64},  {"D", 40},
    {"TST", 16},    {"NPN", 43},    {"PNP", 44},    {"NJF", 51},   {"PJF", 52},
    {"NMOS", 49},   {"PMOS", 50},   {"NMF", 55},    {"PMF", 56},   {"B", 63},
    {"E", 59},      {"G", 61},      {"H", 60},      {"F", 62},     {"S_XFER", 84},
    {"URC", 182},   {"W", 2},       {"NODE", 13},   {"CONT", 21},  {"A", 117},
};

// Lower-case model types; a type not listed gives kGenericComponentKind.
constexpr int kGenericComponentKind = 19;
constexpr TypeToNumber kModelTypeComponentKinds[] = {
    {"", 20},        {"x", 20},       {"a", 19},       {"r", 4},
    {"l", 6},        {"c", 5},        {"d", 1},        {"npn", 2},
    {"pnp", 2},      {"njf", 39},     {"pjf", 39},     {"nmf", 40},
    {"pmf", 40},     {"nmos", 3},     {"pmos", 3},     {"sw", 10},
    {"csw", 10},     {"t", 42},       {"ltra", 9},     {"s_xfer", 33},
    {"potentiometer", 36},            {"vdc", 21},     {"vsin", 22},
    {"vpulse", 23},  {"vpwl", 25},    {"vexp", 24},    {"vsffm", 26},
    {"tst", 16},     {"idc", 27},     {"isin", 28},    {"ipulse", 29},
    {"ipwl", 31},    {"iexp", 30},    {"isffm", 32},   {"b", 14},
    {"e", 7},        {"g", 7},        {"h", 7},        {"f", 7},
    {"cont", 15},    {"subcnt", 21},  {"urc", 45},
};

int LookUpType(std::span<const TypeToNumber> table, std::string_view type, int otherwise) {
  for (const TypeToNumber& row : table) {
    if (row.type == type) return row.number;
  }
  return otherwise;
}

struct EntryRange {
  int first;
  int last;
  int componentKind;
};

// The sources, entries 23 to 34, are handled apart: their component kind
// is the entry less two.
constexpr int kFirstSourceEntry = 23;
constexpr int kLastSourceEntry = 34;
constexpr int kSourceEntryOffset = 2;
constexpr EntryRange kEntryComponentKinds[] = {
    {0, 0, 0},       {16, 16, 16},    {17, 20, 15},   {21, 21, 18},   {35, 35, 4},
    {36, 36, 17},    {38, 38, 17},    {37, 37, 5},    {39, 39, 6},    {155, 155, 6},
    {40, 42, 1},     {43, 46, 2},     {47, 50, 3},    {51, 58, 39},   {59, 63, 7},
    {64, 64, 9},     {65, 66, 10},    {67, 67, 8},    {72, 72, 35},   {81, 81, 36},
    {84, 84, 33},    {87, 87, 34},    {112, 112, 42}, {117, 117, 19}, {182, 182, 45},
};

struct EntryFile {
  int first;
  int last;
  std::string_view file;
};

// Every entry not listed has no file of its own.
constexpr EntryFile kEntrySymbolFiles[] = {
    {23, 34, "Generators.qvm"},
    {35, 39, "Basic.qvm"},
    {64, 64, "Basic.qvm"},
    {81, 81, "Basic.qvm"},
    {112, 112, "Basic.qvm"},
    {155, 155, "Basic.qvm"},
    {182, 182, "Basic.qvm"},
    {40, 42, "Diodes.qvm"},
    {89, 89, "Diodes.qvm"},
    {43, 58, "Transistors.qvm"},
    {65, 66, "Functional.qvm"},
    {72, 72, "Functional.qvm"},
    {84, 84, "Functional.qvm"},
    {87, 87, "Functional.qvm"},
    {67, 67, "Transformers.qvm"},
    {139, 147, "Transformers.qvm"},
    {68, 71, "AmpsAndBuffers.qvm"},
    {73, 80, "Digital.qvm"},
    {174, 177, "Digital.qvm"},
    {82, 83, "MixedMode.qvm"},
    {98, 107, "MixedMode.qvm"},
    {178, 181, "MixedMode.qvm"},
    {95, 97, "Discretes.qvm"},
    {116, 116, "Discretes.qvm"},
    {151, 153, "Discretes.qvm"},
    {109, 111, "Vacume Tubes.qvm"},
    {156, 164, "Vacume Tubes.qvm"},
    {169, 171, "Vacume Tubes.qvm"},
    {119, 137, "SubcircuitBlocks.qvm"},
    {165, 167, "MotorsAndLamps.qvm"},
};

// Library helper models: annotations, placeholders and the corner
// machinery's working models.
constexpr std::string_view kHiddenModelPrefixes[] = {
    "virtual", "help_notes", "mixed_mode_demo", "dummyplaceholder", "qv_wc", "qv_note"};

// ---- label defaults by model type ------------------------------------------

// Whether `test` holds for one of the blank-separated words of `list`.
template <class Test>
bool AnyWord(std::string_view list, Test test) {
  size_t start = 0;
  while (start < list.size()) {
    size_t end = list.find(' ', start);
    if (end == std::string_view::npos) end = list.size();
    if (test(list.substr(start, end - start))) return true;
    start = end + 1;
  }
  return false;
}

bool ListHasWord(std::string_view list, std::string_view word) {
  return AnyWord(list, [word](std::string_view item) { return item == word; });
}

struct LabelText {
  int label = -1;  // -1: unused slot
  std::string_view text;
};

// One row of the defaults a model type gives a symbol record. The first
// row whose types hold the model type and whose parameter test M passes
// applies. -1 (or 0 labels) leaves a field as it is.
struct TypeDefaults {
  std::string_view types;       // blank-separated, lower case
  std::string_view needs;       // parameter M must have ("" none)
  std::string_view needsAnyOf;  // blank-separated; one must be in M
  int componentKind;
  int labelCount;
  int hasValues;
  int modelLabelFlagA;  // flag A of label 2
  bool refresh;         // keep labels 1 and 2 in step with the model name
  std::array<LabelText, 3> names;
  LabelText text;           // shown text, always
  LabelText textWhenEmpty;  // shown text, only when it has none
};

// clang-format off
constexpr TypeDefaults kTypeDefaults[] = {
//   types                          needs    needsAnyOf              kind labels hv  flagA refresh names                                    text          text when empty
    {"r res",                       "rsh",   "tcexp tca tcb tcc",    43,  0,     1,  1,    true,   {},                                      {},           {}},
    {"r res",                       "rsh",   "",                     17,  0,     1,  0,    true,   {},                                      {},           {}},
    {"r res",                       "xr",    "",                     19,  0,     1,  -1,   true,   {},                                      {},           {}},
    {"r res",                       "",      "",                     -1,  0,     -1, -1,   false,  {},                                      {2, "1k"},    {}},
    {"c cap",                       "cj",    "",                     38,  0,     1,  -1,   true,   {},                                      {},           {}},
    {"c cap",                       "",      "",                     -1,  0,     -1, -1,   false,  {},                                      {2, "1n"},    {}},
    {"l",                           "",      "",                     -1,  0,     -1, -1,   false,  {},                                      {2, "1u"},    {}},
    {"nmos pmos",                   "",      "",                     -1,  11,    1,  1,    true,   {{{4, "W"}, {5, "L"}, {6, "M"}}},        {},           {6, "1"}},
    {"npn pnp njf pjf nmf pmf",     "",      "",                     -1,  11,    1,  1,    true,   {{{6, "M"}, {10, "Param"}, {}}},         {},           {6, "1"}},
    {"d",                           "",      "",                     -1,  6,     1,  1,    true,   {{{4, "A"}, {5, "Bv"}, {}}},             {},           {}},
    {"t",                           "",      "",                     -1,  0,     0,  -1,   true,   {},                                      {},           {}},
    {"e g f h b",                   "",      "",                     -1,  0,     -1, -1,   false,  {},                                      {},           {}},
};
// clang-format on

bool PassesParameterTest(const TypeDefaults& row, const TCSpiceParameters& model) {
  if (!row.needs.empty() && model.FindParameter(row.needs) < 0) return false;
  if (row.needsAnyOf.empty()) return true;
  return AnyWord(row.needsAnyOf,
                 [&model](std::string_view name) { return model.FindParameter(name) >= 0; });
}

bool HasTypeDefaults(std::string_view type) {
  return std::any_of(std::begin(kTypeDefaults), std::end(kTypeDefaults),
                     [type](const TypeDefaults& row) { return ListHasWord(row.types, type); });
}

const TypeDefaults* FindTypeDefaults(std::string_view type, const TCSpiceParameters& model) {
  for (const TypeDefaults& row : kTypeDefaults) {
    if (ListHasWord(row.types, type) && PassesParameterTest(row, model)) return &row;
  }
  return nullptr;
}

void ApplyTypeDefaults(const TypeDefaults& row, TCSchematicObjectData& record) {
  if (row.componentKind >= 0) record.componentKind = uint8_t(row.componentKind);
  if (row.labelCount > 0) record.SetLabelCount(size_t(row.labelCount));
  if (row.hasValues >= 0) record.model.hasValues = row.hasValues;
  if (row.modelLabelFlagA >= 0) record.LabelAt(2).flagA = uint8_t(row.modelLabelFlagA);
  if (row.refresh) record.modelLabelSync = 1;
  for (const LabelText& name : row.names) {
    if (name.label >= 0) record.LabelAt(size_t(name.label)).name = name.text;
  }
  if (row.text.label >= 0) record.LabelAt(size_t(row.text.label)).text = row.text.text;
  if (row.textWhenEmpty.label >= 0) {
    TCGraphicObjectData& label = record.LabelAt(size_t(row.textWhenEmpty.label));
    if (label.text.empty()) label.text = row.textWhenEmpty.text;
  }
}

// Records from files may hold fewer labels than every component gets
// (RefreshLabels keeps at least five); the defaults below touch labels 1
// and 2, so such a record is brought up to that count first rather than
// failing half-way through.
void EnsureComponentLabels(TCSchematicObjectData& record) {
  if (record.LabelCount() < TCSchematicObjectData::kInitialLabelCount) {
    record.SetLabelCount(TCSchematicObjectData::kInitialLabelCount);
  }
}

// Types whose built-in entry shows a value rather than a model name.
constexpr std::string_view kValueTypes = "r l c e g f h b";

}  // namespace

// ---- the tables ------------------------------------------------------------

int TCVelmoranthDataBase::ModelTypeToBuiltinEntry(const TCSchematicObjectData& record) {
  if (record.modelKind != TCSchematicObjectData::kSpiceModel) return 0;
  return ModelTypeNameToBuiltinEntry(record.model.identity.modelType);
}

int TCVelmoranthDataBase::ModelTypeNameToBuiltinEntry(std::string_view modelType) {
  size_t first = 0;
  while (first < modelType.size() && IsAsciiSpace(modelType[first])) ++first;
  return LookUpType(kModelTypeEntries, ToUpperAscii(modelType.substr(first)), kGenericBlockEntry);
}

int TCVelmoranthDataBase::ModelTypeToComponentKind(std::string_view modelType) {
  return LookUpType(kModelTypeComponentKinds, ToLowerAscii(modelType), kGenericComponentKind);
}

int TCVelmoranthDataBase::BuiltinEntryToComponentKind(int entry) {
  if (entry >= kFirstSourceEntry && entry <= kLastSourceEntry) return entry - kSourceEntryOffset;
  for (const EntryRange& row : kEntryComponentKinds) {
    if (entry >= row.first && entry <= row.last) return row.componentKind;
  }
  return -1;
}

std::string TCVelmoranthDataBase::BuiltinSymbolFileOfType(int entry) {
  if (entry < 0 || entry >= kBuiltinEntryCount) return {};
  for (const EntryFile& row : kEntrySymbolFiles) {
    if (entry >= row.first && entry <= row.last) return std::string(row.file);
  }
  return {};
}

bool TCVelmoranthDataBase::IsVisibleModelName(std::string_view modelName) {
  return std::none_of(std::begin(kHiddenModelPrefixes), std::end(kHiddenModelPrefixes),
                      [modelName](std::string_view prefix) {
                        return StartsWithNoCase(modelName, prefix);
                      });
}

int SourceKindToBuiltinEntry(int componentKind) {
  constexpr int kFirstSourceKind = 21;
  constexpr int kLastSourceKind = 32;
  constexpr int kOtherSourceEntry = 24;
  if (componentKind >= kFirstSourceKind && componentKind <= kLastSourceKind) {
    return componentKind + kSourceEntryOffset;
  }
  return kOtherSourceEntry;
}

// ---- built-in entries and symbol records for a model ------------------------

int TCVelmoranthDataBase::BuiltinEntryForModel(const TCSpiceParameters& model) {
  const std::string type = ToLowerAscii(model.identity.modelType);
  const int entryIndex = ModelTypeNameToBuiltinEntry(type);
  // Graph parts, wires, connectors and the generic block are no symbol for
  // a library model.
  constexpr int kLastNonComponentEntry = 15;
  if (entryIndex <= kLastNonComponentEntry || entryIndex == kGenericBlockEntry) return 0;
  TCSchematicObjectData* entry = BuiltinEntry(entryIndex);
  if (entry == nullptr) return 0;

  // `model` may be a part of this very entry; take it before the entry
  // changes.
  const TCSpiceParameters source = model;
  entry->modelKind = uint8_t(source.identity.kind & 0xff);
  const int kind = BuiltinEntryToComponentKind(entryIndex);
  if (kind >= 0) {
    entry->componentKind = uint8_t(kind);
  } else if (entry->modelKind == TCSchematicObjectData::kSchematicModel) {
    entry->componentKind = 0;
  } else if (entry->modelKind == TCSchematicObjectData::kSpiceModel) {
    entry->componentKind = uint8_t(kGenericComponentKind);
  } else {
    entry->componentKind = 20;
  }
  entry->model = source;
  EnsureComponentLabels(*entry);
  entry->LabelAt(1).text = source.identity.name;
  if (ListHasWord(kValueTypes, type)) {
    entry->modelLabelSync = 0;
  } else {
    entry->modelLabelSync = 1;
    entry->SyncModelLabels();
  }
  return entryIndex;
}

void TCVelmoranthDataBase::SetModelTypeDefaults(TCSchematicObjectData& record,
                                                const TCSpiceParameters* model) {
  // Taken by value: the caller may pass the record's own parameter set.
  const TCSpiceParameters source = model != nullptr ? *model : record.model;
  const std::string type = ToLowerAscii(source.identity.modelType);
  record.componentKind = record.modelKind == TCSchematicObjectData::kSchematicModel
                             ? 0
                             : uint8_t(ModelTypeToComponentKind(type));
  record.model = source;
  EnsureComponentLabels(record);

  if (!HasTypeDefaults(type)) {
    // A subcircuit or another type shown by its model name.
    record.LabelAt(1).text = source.identity.name;
    record.model.hasValues = 1;
    record.LabelAt(2).flagA = 1;
    record.modelLabelSync = 1;
    record.SyncModelLabels();
    return;
  }

  record.model.hasValues = 0;
  record.LabelAt(2).flagA = 0;
  record.modelLabelSync = 0;
  const TCSpiceParameters* found = FindModelParameters(record.model);
  const TCSpiceParameters& decidingModel = found != nullptr ? *found : record.model;
  if (const TypeDefaults* row = FindTypeDefaults(type, decidingModel)) {
    ApplyTypeDefaults(*row, record);
  }
  if (record.modelLabelSync != 0) record.SyncModelLabels();
}

// ---- device quantities -----------------------------------------------------

int TCVelmoranthDataBase::DeviceTypeIndexOf(const TCSchematicObjectData& record) const {
  return DeviceTypeIndexOfName(record.model.identity.modelType);
}

int TCVelmoranthDataBase::DeviceTypeIndexOfName(std::string_view name) const {
  if (name.empty()) return 0;
  const std::string type = ToUpperAscii(name);
  for (size_t i = 0; i < deviceQuantityTable.size(); ++i) {
    if (deviceQuantityTable[i].typeName == type) return int(i);
  }
  return 0;
}

bool TCVelmoranthDataBase::GetDeviceQuantityNames(const TCSchematicObjectData* record,
                                                  std::vector<std::string>& names) const {
  names.clear();
  if (record == nullptr) return false;
  const int index = DeviceTypeIndexOf(*record);
  if (index == 0) {
    // A device the table does not know: one terminal current per pin.
    names.assign(record->pins.size(), "i");
    return true;
  }
  const TCSpiceNodeNames* row = DeviceQuantityRow(index);
  if (row == nullptr || row->quantityNames.empty()) return false;
  names = row->quantityNames;
  return true;
}

void InstallDeviceQuantityNames() {
  SetDeviceQuantityNamesFunction(
      [](const TCSchematicObjectData& record, std::vector<std::string>& names) {
        return GetVelmoranthDataBase().GetDeviceQuantityNames(&record, names);
      });
}
