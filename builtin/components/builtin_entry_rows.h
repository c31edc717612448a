#pragma once
// The built-in entries are written as tables: one row per entry for its
// model and kinds, one row per label that differs from the common
// defaults, one row per pin and one per default model parameter. Each
// family's definition routine hands its tables to ApplyEntryRows, which
// sets only the fields a row names; everything else keeps the common
// defaults.

#include <cstdint>
#include <span>

class TCVelmoranthDataBase;

namespace vel::builtin {

// A field the row leaves as it is.
inline constexpr int kKeep = -1000;

// A label or pin flag: keep, clear or set.
enum class Flag : int8_t { Keep, Off, On };

struct EntryRow {
  int index;
  const char* letter;      // device letter; nullptr keeps "X"
  int componentKind;
  int modelKind;
  int entryKind;           // kKeep keeps 0
  const char* keyword;     // nullptr keeps ""
  const char* modelType;   // nullptr keeps ""
  const char* label1;      // the default model name; nullptr keeps ""
  int labelCount;          // kKeep keeps 4
  int modelLabelSync;      // kKeep keeps 1
  int hasValues;           // kKeep keeps 1
};

struct LabelRow {
  int entry;
  int label;
  const char* name;   // nullptr keeps the name
  const char* text;   // the shown text; nullptr keeps it
  const char* value;  // nullptr keeps it
  Flag shown;
  Flag readOnly;
};

struct PinRow {
  int entry;
  const char* name;
  const char* number;
  uint8_t type;  // 0 analog terminal, 1 analog output, 2 digital input, 3 digital output
  const char* voltage;
  const char* current;
  const char* net;
  Flag netShown;
  Flag nameShown = Flag::Keep;
};

struct ParameterRow {
  int entry;
  const char* name;
  double value;
};

struct OrientationRow {
  int entry;
  uint8_t mirrored;
  uint8_t rotation;
};

// A label's own position point; kKeep leaves that coordinate.
struct LabelPositionRow {
  int entry;
  int label;
  int x;
  int y;
};

// The whole record of one entry copied into another, field for field.
struct CopyRow {
  int entry;
  int source;
};

struct EntryTables {
  std::span<const EntryRow> entries;
  std::span<const LabelRow> labels = {};
  std::span<const PinRow> pins = {};
  std::span<const ParameterRow> parameters = {};
  std::span<const OrientationRow> orientations = {};
  std::span<const LabelPositionRow> positions = {};
  std::span<const CopyRow> copies = {};
};

// Entries first (letters, kinds, model, label count), then labels, pins in
// row order, parameters in row order, orientations and label positions;
// copies last and in row order, so that each copy takes a complete source
// and a copy may be the source of a later one.
void ApplyEntryRows(TCVelmoranthDataBase& library, const EntryTables& tables);

}  // namespace vel::builtin
