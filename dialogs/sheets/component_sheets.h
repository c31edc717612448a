#pragma once
// The component property sheets: one per family of parts and one per
// source shape, each a fixed list of pages over the sheet's own copy of
// the component record. The caller fills the copy, runs the sheet and
// takes the copy back only on OK. A sheet opens on the page its group
// (component or source) was last left on.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "dialogs/sheets/component_page.h"
#include "platform/property_sheet.h"
#include "schematic/records/schematic_object_data.h"

namespace vel {

// The sheets, in the order of their table.
enum class ComponentSheet : uint8_t {
  kBipolar, kCapacitor, kControlledSource, kDiode, kFet, kGenericModel, kGenericSubcircuit,
  kInductor, kLaplace, kLosslessTransmissionLine, kMosfet, kResistor, kSubcircuit,
  kSubcircuitLarge, kSwitch, kTransformer, kTransmissionLine, kUrc, kValue, kVariableResistor,
  kSourceDc, kSourceSine, kSourcePulse, kSourceExp, kSourcePwl, kSourceSffm, kCount
};

// The pages a sheet row names.
enum class SheetPage : uint8_t {
  kResistorLabels, kCapacitorLabels, kInductorLabels, kVariableResistorLabels, kValueLabels,
  kUrcLabels, kTwoPins, kPcb,
  // Pages chosen when the sheet is run: the symbol page for a part with a
  // schematic attached, else the SPICE or subcircuit model page.
  kModelOrSymbol,
  kBipolarLabels, kControlledSourceLabels, kDiodeLabels, kFetLabels, kLaplaceLabels,
  kLosslessLineLabels, kMosfetLabels, kSwitchLabels, kLineLabels, kSubcircuitLabels,
  kSubcircuitLabelsLarge, kSourceLabels, kSpicePins, kSubcircuitPins, kSubcircuitPinsLarge,
  kSpiceModel, kSubcircuitModel,
  // The value page of the sheet's source shape.
  kSourceValue,
};

struct ComponentSheetRow {
  ComponentSheet sheet;
  const char* className;
  int captionId;
  const char* caption;
  std::vector<SheetPage> pages;  // in order; kModelOrSymbol and the rest added when run
  SheetGroup group;
};

const ComponentSheetRow& GetComponentSheetRow(ComponentSheet sheet);

class TCMasterSheet : public TCPropertySheet {
 public:
  explicit TCMasterSheet(ComponentSheet sheet);
  ~TCMasterSheet() override;

  // The sheets that choose pages when run add them here; the source
  // sheets refresh the copy's labels after the run, OK or Cancel.
  int DoModal() override;

  ComponentSheet GetSheet() const { return row_.sheet; }
  TCSchematicObjectData& Record() { return m_record; }
  // The pages built so far, in order, as added so far. A page whose editor
  // is not built yet is left out; the remembered page still counts every
  // page's place, and one not built opens the sheet on its first page.
  const std::vector<std::unique_ptr<TCComponentPage>>& Pages() const { return pages_; }
  // What DoModal adds before the run (tests and hosts that drive the
  // sheet themselves call it in place of DoModal).
  void PrepareRun();
  // What DoModal does after the run.
  void FinishRun();

 private:
  void AddSheetPage(SheetPage page);
  bool ChoosesPagesWhenRun() const;
  // The index among the built pages of the page at place `remembered` of
  // the full sheet; 0 when that page is not built.
  int BuiltIndexOf(int remembered) const;

  const ComponentSheetRow& row_;
  TCSchematicObjectData m_record;
  std::vector<std::unique_ptr<TCComponentPage>> pages_;
  std::vector<int> places_;  // per built page, its place in the full sheet
  int nextPlace_ = 0;
  bool prepared_ = false;
};

}  // namespace vel
