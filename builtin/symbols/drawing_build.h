#pragma once
// One run of the built-in drawing build over the library object's table.
// Builders write in half units; the scale pass at the end turns them into
// page units exactly once. An entry the saved table replaced already holds
// page units in every drawing value no builder rewrites, so the build
// keeps, per entry, which values are in half units: all of them for an
// entry this start's definitions made, and for a loaded entry just what
// the builders wrote. A copy takes its source's marks with its fields, so
// it is scaled exactly as the source would have been.

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "builtin/symbols/symbol_rows.h"

class TCSchematicObjectData;
class TCVelmoranthDataBase;

namespace vel::builtin {

class DrawingBuild {
 public:
  explicit DrawingBuild(TCVelmoranthDataBase& library);

  TCVelmoranthDataBase& Library() { return library_; }
  // The entry, index checked (std::invalid_argument outside the table).
  TCSchematicObjectData& Entry(int index);
  // The entry with its object kind written: the start of every builder.
  TCSchematicObjectData& BeginEntry(int index);

  void WriteSize(int index, int16_t width, int16_t height);
  void WritePlacement(int index, vel::Point anchor, vel::Point frameOffset);
  // Pins from `first` on: kind, offset, the given anchor, shown. An entry
  // loaded with fewer pins is grown to the count first (see GrowPins).
  void WritePins(int index, std::span<const PinPlace> pins, vel::Point anchor, size_t first = 0);
  // The line array resized to `count`; the given lines written from
  // `first` on as fresh records. Lines below `first` stay as they are.
  void WriteLines(int index, size_t count, size_t first, std::span<const SymbolLine> lines);
  // Resizes the pins of a copy that adds pins; new pins get five labels
  // with empty texts. The added pins are marked as the builder's.
  void ResizePins(int index, size_t count);
  // Copy builders' pin edits: a whole pin record (with its pin labels and
  // its units mark) copied onto another place, and a pin taken out.
  void CopyPin(int index, size_t to, size_t from);
  void ErasePin(int index, size_t at);
  // The pin's labels grown to five (what it held kept), then its name and
  // number written.
  void NamePin(int index, size_t pin, const std::string& name, const std::string& number);
  // `wanted` when no pin of the entry carries that number, else the lowest
  // number none carries: a PCB netlist keys pins by number.
  std::string FreePinNumber(int index, const std::string& wanted);
  std::string LowestFreePinNumber(int index);
  // Line `from` copied onto place `to`, moved by `shift` (a straight line
  // both ends, an arc its centre), with its units mark.
  void CopyLine(int index, size_t to, size_t from, vel::Point shift);
  // The copy builders write the SPICE device letter of their entry.
  void SetDeviceLetter(int index, const std::string& letter);
  // Every drawing value of the entry counts as half units (the graph box,
  // which is halved in place so that the scale pass restores it).
  void MarkWhole(int index);

  // The copy-and-edit rule: the target keeps its own name, takes the whole
  // source record (and the source's marks), gets its object kind back.
  TCSchematicObjectData& CopyEntry(int target, int source);

  // The two passes that end the build.
  void ResetPinProbeLabelOffsets();
  void ScaleBuiltinEntries(float factor);

 private:
  struct HalfUnits {
    bool whole = false;
    bool size = false;
    bool placement = false;  // anchor and frame offset
    std::vector<bool> lines;
    std::vector<bool> pins;
  };

  // A loaded entry holding fewer than `count` pins: grown, each new pin
  // with the lowest pin number the entry does not use, and one warning
  // naming the entry.
  void GrowPins(int index, size_t count);
  HalfUnits& Marks(int index);

  TCVelmoranthDataBase& library_;
  std::vector<HalfUnits> marks_;
};

}  // namespace vel::builtin
