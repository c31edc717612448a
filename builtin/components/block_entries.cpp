// The generic blocks of 6 to 16 pins: rectangles tied to a schematic of
// their own. Their pins differ only in count, so the rows give the count
// and the pins are numbered from 1 in pin order; the second pin is the
// inverting "-" and the others are unnamed until the user names them.

#include <string>
#include <vector>

#include "builtin/components/builtin_definitions.h"
#include "builtin/components/builtin_entry_rows.h"
#include "libraries/velmoranth_data_base.h"

namespace vel::builtin {

namespace {

constexpr Flag K = Flag::Keep, On = Flag::On;

struct BlockRow {
  int index;
  int pinCount;
  const char* valueText;  // the PCB value before the names routine shows the block name
};

// The 12- and 13-pin blocks read plain "Generic"; saved tables have it so.
// clang-format off
constexpr BlockRow kBlocks6To10[] = {
  // index pins value
  {123,    6,   "Generic6"},
  {124,    7,   "Generic7"},
  {125,    8,   "Generic8"},
  {126,    9,   "Generic9"},
  {127,    10,  "Generic10"},
};

constexpr BlockRow kBlocks11To16[] = {
  // index pins value
  {128,    11,  "Generic11"},
  {129,    12,  "Generic"},
  {130,    13,  "Generic"},
  {131,    14,  "Generic14"},
  {132,    15,  "Generic15"},
  {133,    16,  "Generic16"},
};
// clang-format on

constexpr int kValueLabelX = 30, kValueLabelY = -4;
constexpr int kDesignatorLabelX = 20, kDesignatorLabelY = -16;
constexpr size_t kNamedPin = 1;

void DefineBlock(TCVelmoranthDataBase& library, const BlockRow& row) {
  const EntryRow entries[] = {
      {row.index, nullptr, 0, TCSchematicObjectData::kSchematicModel, 1, nullptr, nullptr, nullptr, kKeep,
       kKeep, kKeep}};
  const LabelRow labels[] = {{row.index, 1, nullptr, nullptr, nullptr, On, K},
                             {row.index, 2, nullptr, row.valueText, nullptr, K, K},
                             {row.index, 3, nullptr, "X?", nullptr, On, K}};
  const LabelPositionRow positions[] = {{row.index, 2, kValueLabelX, kValueLabelY},
                                        {row.index, 3, kDesignatorLabelX, kDesignatorLabelY}};
  std::vector<std::string> numbers;
  for (int pin = 1; pin <= row.pinCount; ++pin) numbers.push_back(std::to_string(pin));
  std::vector<PinRow> pins;
  for (size_t pin = 0; pin < numbers.size(); ++pin) {
    pins.push_back({row.index, pin == kNamedPin ? "-" : "", numbers[pin].c_str(), 0, "?V", "?A", "", K});
  }
  ApplyEntryRows(library, {.entries = entries, .labels = labels, .pins = pins, .positions = positions});
}

}  // namespace

void DefineBuiltinBlocks6To10(TCVelmoranthDataBase& library) {
  for (const BlockRow& row : kBlocks6To10) DefineBlock(library, row);
}

void DefineBuiltinBlocks11To16(TCVelmoranthDataBase& library) {
  DefineBuiltinBlocks6To10(library);
  for (const BlockRow& row : kBlocks11To16) DefineBlock(library, row);
}

}  // namespace vel::builtin
