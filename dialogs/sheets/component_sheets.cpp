/*
 * Builds the property sheet of each component kind from a table row that gives its caption, its
 * settings group and its pages. The constructor makes the pages that are known at once and binds
 * them to the sheet's own m_record. Where a row holds kModelOrSymbol, the page depends on the
 * record's model kind, so DoModal completes the page list just before the sheet runs; m_record
 * must be filled by then. Every page gets a place number as it is added, and the remembered place
 * of the group is matched against these to choose the opening page.
 */
#include "dialogs/sheets/component_sheets.h"

#include <array>
#include <stdexcept>

#include "dialogs/records/generator_data.h"
#include "dialogs/sheets/device_labels_pages.h"
#include "dialogs/sheets/generic_labels_pages.h"
#include "dialogs/sheets/line_labels_pages.h"
#include "dialogs/sheets/passive_labels_pages.h"
#include "dialogs/sheets/pcb_component_page.h"
#include "dialogs/sheets/pins_pages.h"
#include "dialogs/sheets/resistor_labels_page.h"
#include "dialogs/sheets/source_value_pages.h"
#include "dialogs/sheets/spice_model_page.h"
#include "dialogs/sheets/subcircuit_pages.h"
#include "dialogs/sheets/symbol_property_page.h"
#include "dialogs/sheets/transistor_labels_pages.h"
#include "dialogs/sheets/two_pins_page.h"
#include "dialogs/sheets/urc_labels_page.h"
#include "dialogs/sheets/value_labels_page.h"

namespace vel {

namespace {

using S = ComponentSheet;
using P = SheetPage;
constexpr SheetGroup kPart = SheetGroup::kComponent;
constexpr SheetGroup kSource = SheetGroup::kSource;

// The rows must stand in the order of the ComponentSheet values: GetComponentSheetRow indexes by
// the value and does not compare the row's own sheet field. A missing row can still compile, as
// the array size is fixed by kCount and the tail would be filled with empty rows.
const std::array<ComponentSheetRow, size_t(S::kCount)>& Rows() {
  // kModelOrSymbol stands last in its rows, and those rows do not list kPcb: PrepareRun adds the
  // chosen page and then the PCB page.
  static const std::array<ComponentSheetRow, size_t(S::kCount)> rows = {{
      {S::kBipolar, "TCMasterBipolarDlg", 138, "Bipolar Properties",
       {P::kBipolarLabels, P::kSpicePins, P::kModelOrSymbol}, kPart},
      {S::kCapacitor, "TCMasterCapacitorDlg", 213, "Capacitor Properties",
       {P::kCapacitorLabels, P::kTwoPins, P::kSpiceModel, P::kPcb}, kPart},
      {S::kControlledSource, "TCMasterControlledSourceDlg", 221, "Controlled Source Properties",
       {P::kControlledSourceLabels, P::kSpicePins}, kPart},
      {S::kDiode, "TCMasterDiodeDlg", 215, "Diode  Properties",
       {P::kDiodeLabels, P::kTwoPins, P::kSpiceModel, P::kPcb}, kPart},
      {S::kFet, "TCMasterFetDlg", 139, "FET Properties",
       {P::kFetLabels, P::kSpicePins, P::kModelOrSymbol}, kPart},
      {S::kGenericModel, "TCMasterGenericModelDlg", 223, "Generic component",
       {P::kSubcircuitLabelsLarge, P::kSubcircuitPinsLarge, P::kSpiceModel, P::kPcb}, kPart},
      {S::kGenericSubcircuit, "TCMasterGenericSubcircuitDlg", 223, "Generic component",
       {P::kSubcircuitLabelsLarge, P::kSubcircuitPinsLarge, P::kSubcircuitModel, P::kPcb}, kPart},
      {S::kInductor, "TCMasterInductorDlg", 214, "Inductor Properties",
       {P::kInductorLabels, P::kTwoPins, P::kSpiceModel, P::kPcb}, kPart},
      {S::kLaplace, "TCMasterLaplaceDlg", 224, "Laplace Transform",
       {P::kLaplaceLabels, P::kTwoPins, P::kSpiceModel, P::kPcb}, kPart},
      {S::kLosslessTransmissionLine, "TCMasterLosslessTransmissionLineDlg", 218,
       "Transmission Line Properties", {P::kLosslessLineLabels, P::kSpicePins, P::kSpiceModel, P::kPcb},
       kPart},
      {S::kMosfet, "TCMasterMOSFETDlg", 139, "FET Properties",
       {P::kMosfetLabels, P::kSpicePins, P::kModelOrSymbol}, kPart},
      {S::kResistor, "TCMasterResistorDlg", 212, "Resistor Properties",
       {P::kResistorLabels, P::kTwoPins, P::kSpiceModel, P::kPcb}, kPart},
      {S::kSubcircuit, "TCMasterSubcircuitDlg", 137, "Subckt Properties",
       {P::kSubcircuitLabels, P::kSubcircuitPins, P::kModelOrSymbol}, kPart},
      {S::kSubcircuitLarge, "TCMasterSubcircuitLargeDlg", 137, "Subckt Properties",
       {P::kSubcircuitLabelsLarge, P::kSubcircuitPinsLarge, P::kModelOrSymbol}, kPart},
      {S::kSwitch, "TCMasterSwitchDlg", 220, "Switch Properties",
       {P::kSwitchLabels, P::kSpicePins, P::kSpiceModel, P::kPcb}, kPart},
      {S::kTransformer, "TCMasterTransformerDlg", 216, "Transformer Properties",
       {P::kSubcircuitLabels, P::kSpicePins, P::kSubcircuitModel, P::kPcb}, kPart},
      {S::kTransmissionLine, "TCMasterTransmissionLineDlg", 218, "Transmission Line Properties",
       {P::kLineLabels, P::kSpicePins, P::kSpiceModel, P::kPcb}, kPart},
      {S::kUrc, "TCMasterURCDlg", 421, "URC properties",
       {P::kUrcLabels, P::kTwoPins, P::kSpiceModel, P::kPcb}, kPart},
      {S::kValue, "TCMasterValueDlg", 222, "Labels",
       {P::kValueLabels, P::kTwoPins, P::kSpiceModel}, kPart},
      {S::kVariableResistor, "TCMasterVariableResistorDlg", 228, "Variable Resistor",
       {P::kVariableResistorLabels, P::kSpicePins, P::kSpiceModel}, kPart},
      {S::kSourceDc, "TCMasterGeneratorDCVoltDlg", 200, "DC Source",
       {P::kSourceLabels, P::kSourceValue, P::kPcb}, kSource},
      {S::kSourceSine, "TCMasterGeneratorSineVoltDlg", 210, "Sine Source",
       {P::kSourceLabels, P::kSourceValue, P::kPcb}, kSource},
      {S::kSourcePulse, "TCMasterGeneratorPulseVoltDlg", 201, "Pulse  Source",
       {P::kSourceLabels, P::kSourceValue, P::kPcb}, kSource},
      {S::kSourceExp, "TCMasterGeneratorExpVoltDlg", 202, "Exponential  Source",
       {P::kSourceLabels, P::kSourceValue, P::kPcb}, kSource},
      {S::kSourcePwl, "TCMasterGeneratorPWLVoltDlg", 203, "Piecewise Linear Source",
       {P::kSourceLabels, P::kSourceValue, P::kPcb}, kSource},
      {S::kSourceSffm, "TCMasterGeneratorSFFMVoltDlg", 204, "F.M  Source",
       {P::kSourceLabels, P::kSourceValue, P::kPcb}, kSource},
  }};
  return rows;
}

SourceShape ShapeOf(ComponentSheet sheet) {
  switch (sheet) {
    case S::kSourceSine: return SourceShape::kSine;
    case S::kSourcePulse: return SourceShape::kPulse;
    case S::kSourceExp: return SourceShape::kExponential;
    case S::kSourcePwl: return SourceShape::kPwl;
    case S::kSourceSffm: return SourceShape::kSffm;
    // The DC sheet comes here, as would any part sheet. Part sheets do not ask, because only the
    // source rows list kSourceValue.
    default: return SourceShape::kDc;
  }
}

// One page value, kSourceValue, stands for six editors, and the sheet decides which is made.
std::unique_ptr<TCComponentPage> MakeSourceValuePage(ComponentSheet sheet) {
  switch (ShapeOf(sheet)) {
    case SourceShape::kDc: return std::make_unique<TCGeneratorDCVoltDlg>();
    case SourceShape::kSine: return std::make_unique<TCGeneratorSineVoltDlg>();
    case SourceShape::kPulse: return std::make_unique<TCGeneratorPulseVoltDlg>();
    case SourceShape::kExponential: return std::make_unique<TCGeneratorExpVoltDlg>();
    case SourceShape::kPwl: return std::make_unique<TCGeneratorPWLVoltDlg>();
    case SourceShape::kSffm: return std::make_unique<TCGeneratorSFFMVoltDlg>();
  }
  return nullptr;
}

// The sheet matters for kSourceValue alone; every other page value names its editor by itself.
std::unique_ptr<TCComponentPage> MakePage(SheetPage page, ComponentSheet sheet) {
  switch (page) {
    case P::kResistorLabels: return std::make_unique<TCResistorLabelsDlg>();
    case P::kCapacitorLabels: return std::make_unique<TCCapacitorLabelsDlg>();
    case P::kInductorLabels: return std::make_unique<TCInductorLabelsDlg>();
    case P::kVariableResistorLabels: return std::make_unique<TCVariableResistorLabelsDlg>();
    case P::kValueLabels: return std::make_unique<TCValueLabelsDlg>();
    case P::kUrcLabels: return std::make_unique<TCURCLabels>();
    case P::kTwoPins: return std::make_unique<TC2PinsDlg>();
    case P::kPcb: return std::make_unique<TCPCBComponentDlg>();
    // Asked for only by PrepareRun, once the record is known to hold a schematic model, so the
    // symbol editor is the right half of the pair.
    case P::kModelOrSymbol: return std::make_unique<TCSymbolPropertyPage>();
    case P::kBipolarLabels: return std::make_unique<TCBipolarLabelsDlg>();
    case P::kControlledSourceLabels: return std::make_unique<TCControlledSourceLabelsDlg>();
    case P::kDiodeLabels: return std::make_unique<TCDiodeLabelsDlg>();
    case P::kFetLabels: return std::make_unique<TCFetLablesDlg>();
    case P::kLaplaceLabels: return std::make_unique<TCLaplaceLabelsDlg>();
    case P::kLosslessLineLabels: return std::make_unique<TCLosslessTransmissionLineLabelsDlg>();
    case P::kMosfetLabels: return std::make_unique<TCMOSFETLabelsDlg>();
    case P::kSwitchLabels: return std::make_unique<TCSwitchLabelsDlg>();
    case P::kLineLabels: return std::make_unique<TCTransmissionLineLabelsDlg>();
    case P::kSubcircuitLabels: return std::make_unique<TCSubcircuitLabelsDlg>();
    case P::kSubcircuitLabelsLarge: return std::make_unique<TCSubcircuitLabelsLargeDlg>();
    case P::kSourceLabels: return std::make_unique<TCGenericLabelsDlg>();
    case P::kSpicePins: return std::make_unique<TCSpiceComponentPinsDlg>();
    case P::kSubcircuitPins: return std::make_unique<TCSubcircuitPinsDlg>();
    case P::kSubcircuitPinsLarge: return std::make_unique<TCSubcircuitPinsLargeDlg>();
    case P::kSpiceModel: return std::make_unique<TCSpiceComponentModelDlg>();
    case P::kSubcircuitModel: return std::make_unique<TCSubcircuitModelDlg>();
    case P::kSourceValue: return MakeSourceValuePage(sheet);
  }
  // A page value without a case throws here instead of handing AddSheetPage a null page to use.
  throw std::invalid_argument("a sheet page without an editor");
}

}  // namespace

const ComponentSheetRow& GetComponentSheetRow(ComponentSheet sheet) {
  // The at() call throws std::out_of_range for kCount or anything beyond it.
  return Rows().at(size_t(sheet));
}

// The base class is built before row_, so the caption needs a lookup of its own.
TCMasterSheet::TCMasterSheet(ComponentSheet sheet)
    : TCPropertySheet(GetComponentSheetRow(sheet).caption), row_(GetComponentSheetRow(sheet)) {
  for (SheetPage page : row_.pages) {
    // The record is not filled yet while the sheet is being built, so this page has to wait for
    // PrepareRun.
    if (page != P::kModelOrSymbol) AddSheetPage(page);
  }
  // A sheet that still lacks pages sets its start page in PrepareRun; here a remembered place of a
  // later page would not be found and would fall back to the first.
  if (!ChoosesPagesWhenRun()) SetStartPage(BuiltIndexOf(GetLastSheetPage(row_.group)));
}

// The whole group shares one remembered place, so a place left by a sheet of four pages can reach
// one with fewer, such as the controlled source with two. With places 0, 1 and 2, a remembered 2
// gives index 2 and a remembered 3 gives 0, the first page.
int TCMasterSheet::BuiltIndexOf(int remembered) const {
  for (size_t i = 0; i < places_.size(); ++i) {
    if (places_[i] == remembered) return int(i);
  }
  return 0;
}

TCMasterSheet::~TCMasterSheet() = default;

bool TCMasterSheet::ChoosesPagesWhenRun() const {
  for (SheetPage page : row_.pages) {
    if (page == P::kModelOrSymbol) return true;
  }
  return false;
}

// The sheet owns the page through pages_, and AddPage gets a reference to the page itself, which
// stays put when the vector grows. The record is bound before the page is added. Pages hold the
// address of m_record, so the sheet must not move while they live.
void TCMasterSheet::AddSheetPage(SheetPage page) {
  const int place = nextPlace_++;
  places_.push_back(place);
  pages_.push_back(MakePage(page, row_.sheet));
  pages_.back()->SetRecord(&m_record);
  AddPage(*pages_.back());
}

void TCMasterSheet::PrepareRun() {
  // A second run must not append the pages again, so the choice made on the first run stands for
  // later ones.
  if (prepared_ || !ChoosesPagesWhenRun()) return;
  prepared_ = true;
  if (m_record.modelKind == TCSchematicObjectData::kSchematicModel) {
    // The symbol page stands third where the model page would.
    if (GetLastSheetPage(kPart) == kSymbolOrPcbPageIndex) {
      // With places counted from 0, the pages here are labels 0, pins 1, symbol 2 and PCB 3. A
      // remembered 3 is rewritten to 2 in the settings themselves, so the start page below becomes
      // the symbol page.
      SetLastSheetPage(kPart, kModelPageIndex);
    }
    AddSheetPage(P::kModelOrSymbol);
  } else {
    // The two subcircuit sheets get the subcircuit editor; the bipolar, FET and MOSFET sheets get
    // the SPICE model editor.
    AddSheetPage(row_.sheet == S::kSubcircuit || row_.sheet == S::kSubcircuitLarge
                     ? P::kSubcircuitModel
                     : P::kSpiceModel);
  }
  // Added last on both branches, so the PCB page has the same place whichever page was chosen
  // before it.
  AddSheetPage(P::kPcb);
  // This can be set only now that all pages have their places. The fixed group is enough, since
  // every row with kModelOrSymbol belongs to kPart.
  SetStartPage(BuiltIndexOf(GetLastSheetPage(kPart)));
}

void TCMasterSheet::FinishRun() {
  // Brings the labels in line with source values the pages may have changed. A record without
  // source data is left alone. The dialog result is not asked, so this happens however the sheet
  // was closed.
  if (row_.group == kSource && m_record.sourceData != nullptr) m_record.RefreshLabels();
}

int TCMasterSheet::DoModal() {
  // The page list and start page must be settled before the base class shows the sheet, and the
  // labels are refreshed only after it returns.
  PrepareRun();
  const int result = TCPropertySheet::DoModal();
  FinishRun();
  return result;
}

}  // namespace vel
