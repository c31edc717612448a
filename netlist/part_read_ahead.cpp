/*
 * Sends cache hints for parts that lie ahead of a walk, in one to three stages at different
 * distances. Before asks for the farthest part's own fields, then for the array entries of a
 * nearer part, and for the longest walk also for the pin texts of the nearest one. Each later
 * stage follows addresses that the stage before it asked for, so the order of the distances
 * matters.
 */
#include "netlist/part_read_ahead.h"

#include <vector>

#include "schematic/read_ahead_hints.h"
#include "schematic/schematic_object.h"
#include "schematic/schematic_pin_object.h"
#include "schematic/wire_connectivity.h"

namespace {

using vel::read_ahead::Ask;
using vel::read_ahead::AskText;
using Reads = vel::PartReadAhead::Reads;

// The helpers are forced inline, as the hints are (see there).

// The part's own lines the walk reads: the array addresses and the
// record's fields.
[[gnu::always_inline]] inline void AskPart(const TCSchematicObject& part, Reads reads) {
  switch (reads) {
    case Reads::kMark:
      Ask(&part.record.netlister);
      return;
    case Reads::kPinPlaces:
      Ask(&part.pinObjects);
      return;
    case Reads::kRecord:
    case Reads::kLine:
      Ask(&part);
      Ask(&part.objectKind);
      Ask(&part.pinObjects);
      Ask(&part.record.pins);
      Ask(&part.record.Labels());
      Ask(&part.record.componentKind);
      Ask(&part.record.netlister);
      Ask(&part.record.extension.Values);
      Ask(&part.record.model);
      AskText(part.record.model.identity.modelType);
      return;
  }
}

[[gnu::always_inline]] inline void AskLabels(const TCSchematicObject& part) {
  for (const TCGraphicObjectData& label : part.record.Labels()) {
    AskText(label.text);
    AskText(label.value);
  }
}

// The array entries whose addresses the last stage reads, or what the
// walk reads of them.
[[gnu::always_inline]] inline void AskEntries(const TCSchematicObject& part, Reads reads) {
  switch (reads) {
    case Reads::kMark:
      return;
    case Reads::kRecord:
      AskLabels(part);
      // Taken only when there are values, as an empty array has no entry to fetch.
      if (!part.record.extension.Values.empty()) Ask(part.record.extension.Values.data());
      return;
    case Reads::kPinPlaces:
      for (const TCSchematicPinObject& pin : part.pinObjects) {
        Ask(&pin);
        Ask(&pin.screenRect);
      }
      return;
    case Reads::kLine:
      AskLabels(part);
      for (const TCSchematicPinObject& pin : part.pinObjects) {
        Ask(&pin.pinRecord.parts);
        Ask(&pin.pinLabels);
      }
      for (const TCSchematicPinData& pin : part.record.pins) Ask(&pin.parts);
      return;
  }
}

// A template because the pin records and the pin labels may hold different element types; it needs
// only a text member.
template <typename Texts>
[[gnu::always_inline]] inline void AskNodeTexts(const std::vector<Texts>& parts) {
  for (const size_t slot : {vel::kPinVoltageSlot, vel::kPinNetSlot}) {
    // The hint reads the entry to find its text, so a pin with too few entries must be passed
    // over.
    if (slot < parts.size()) AskText(parts[slot].text);
  }
}

[[gnu::always_inline]] inline void AskTexts(const TCSchematicObject& part) {
  for (const TCSchematicPinObject& pin : part.pinObjects) {
    AskNodeTexts(pin.pinRecord.parts);
    AskNodeTexts(pin.pinLabels);
  }
  for (const TCSchematicPinData& pin : part.record.pins) AskNodeTexts(pin.parts);
}

}  // namespace

namespace vel {

void PartReadAhead::Before(size_t index) const {
  const size_t count = parts_.size();
  // With steps of 4, a kLine walk at part 0 asks for the fields of part 12, the entries of part 8
  // and the texts of part 4.
  const size_t stages = reads_ == Reads::kMark ? 1 : reads_ == Reads::kLine ? 3 : 2;
  // Each stage checks the end for itself, so the nearer ones go on after the farthest has run out
  // of parts.
  if (index + stages * kStep < count) AskPart(*parts_[index + stages * kStep], reads_);
  if (stages >= 2 && index + (stages - 1) * kStep < count) {
    AskEntries(*parts_[index + (stages - 1) * kStep], reads_);
  }
  if (stages == 3 && index + kStep < count) AskTexts(*parts_[index + kStep]);
}

}  // namespace vel
