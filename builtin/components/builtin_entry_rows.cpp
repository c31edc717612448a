/*
 * Writes rows of constant data into the library's built-in entries, changing only what a row asks
 * for. ApplyEntryRows passes each table in turn to the helpers, whose setters treat null, kKeep
 * and Flag::Keep as "leave alone". Pins and parameters are appended, while copies replace a whole
 * record.
 */
#include "builtin/components/builtin_entry_rows.h"

#include "libraries/velmoranth_data_base.h"

namespace vel::builtin {

namespace {

void SetFlag(uint8_t& field, Flag flag) {
  if (flag != Flag::Keep) field = flag == Flag::On ? 1 : 0;
}

void SetText(std::string& field, const char* text) {
  if (text != nullptr) field = text;
}

// The sentinel is compared before the cast, so -1000 itself can't be stored, while 0 and negatives
// such as a label y of -4 can.
template <class Number>
void SetNumber(Number& field, int value) {
  if (value != kKeep) field = static_cast<Number>(value);
}

// Both kinds are written without a keep test, so a row must give real values: kKeep would be
// stored as 24, which is -1000 modulo 256.
void ApplyEntry(TCVelmoranthDataBase& library, const EntryRow& row) {
  TCSchematicObjectData& entry = library.BuiltinEntryAt(row.index);
  if (row.letter != nullptr) library.deviceLetters.at(static_cast<size_t>(row.index)) = row.letter;
  entry.componentKind = static_cast<uint8_t>(row.componentKind);
  entry.modelKind = static_cast<uint8_t>(row.modelKind);
  TCDataBaseIdInfo& identity = entry.model.identity;
  SetNumber(identity.kind, row.entryKind);
  SetText(identity.keyword, row.keyword);
  SetText(identity.modelType, row.modelType);
  // Label rows rely on this count: entry 67 asks for 13 because its rows reach labels 4 to 6,
  // beyond the four common ones.
  if (row.labelCount != kKeep) entry.SetLabelCount(static_cast<size_t>(row.labelCount));
  SetText(entry.LabelAt(1).text, row.label1);
  SetNumber(entry.modelLabelSync, row.modelLabelSync);
  SetNumber(entry.model.hasValues, row.hasValues);
}

void ApplyLabel(TCVelmoranthDataBase& library, const LabelRow& row) {
  TCGraphicObjectData& label = library.BuiltinEntryAt(row.entry).LabelAt(static_cast<size_t>(row.label));
  SetText(label.name, row.name);
  SetText(label.text, row.text);
  SetText(label.value, row.value);
  SetFlag(label.visible, row.shown);
  SetFlag(label.flagA, row.readOnly);
}

// Appends without looking for an equal pin, so applying a table twice to one record doubles its
// pins. Pin texts have no null test; a row gives "" for none.
void ApplyPin(TCVelmoranthDataBase& library, const PinRow& row) {
  TCSchematicPinData pin;
  pin.parts.resize(TCSchematicPinData::kComponentPartCount);
  pin.PartAt(TCSchematicPinData::kPinName).text = row.name;
  pin.PartAt(TCSchematicPinData::kPinName).flagB = row.type;
  pin.PartAt(TCSchematicPinData::kPinNumber).text = row.number;
  pin.PartAt(TCSchematicPinData::kVoltage).text = row.voltage;
  pin.PartAt(TCSchematicPinData::kCurrent).text = row.current;
  pin.PartAt(TCSchematicPinData::kNetName).text = row.net;
  SetFlag(pin.PartAt(TCSchematicPinData::kNetName).visible, row.netShown);
  SetFlag(pin.PartAt(TCSchematicPinData::kPinName).visible, row.nameShown);
  library.BuiltinEntryAt(row.entry).pins.push_back(std::move(pin));
}

}  // namespace

void ApplyEntryRows(TCVelmoranthDataBase& library, const EntryTables& tables) {
  for (const EntryRow& row : tables.entries) ApplyEntry(library, row);
  for (const LabelRow& row : tables.labels) ApplyLabel(library, row);
  for (const PinRow& row : tables.pins) ApplyPin(library, row);
  for (const ParameterRow& row : tables.parameters) {
    library.BuiltinEntryAt(row.entry).model.items.emplace_back(row.name, row.value);
  }
  for (const OrientationRow& row : tables.orientations) {
    TCSchematicObjectData& entry = library.BuiltinEntryAt(row.entry);
    entry.mirrored = row.mirrored;
    entry.rotation = row.rotation;
  }
  for (const LabelPositionRow& row : tables.positions) {
    vel::Point& point = library.BuiltinEntryAt(row.entry).LabelAt(static_cast<size_t>(row.label)).firstPoint;
    SetNumber(point.x, row.x);
    SetNumber(point.y, row.y);
  }
  // Device letters live in library.deviceLetters, outside the record, so entry 139 copied from 67
  // keeps its own letter.
  for (const CopyRow& row : tables.copies) {
    library.BuiltinEntryAt(row.entry) = library.BuiltinEntryAt(row.source);
  }
}

}  // namespace vel::builtin
