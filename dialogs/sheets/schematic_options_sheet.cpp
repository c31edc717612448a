/*
 * Lets the user edit page data, drawing options, colours and fonts on four pages that work on
 * copies. SetSettings hands each page its copy, and GetSettings gathers the copies into the
 * sheet's own record. The first two pages write their copy through DoDataExchange, while the
 * colour and font pages write theirs only in OnOK. Each page's OnSetActive notes its index in the
 * global remembered settings, which the constructor and DoModal read to choose the start page.
 */
#include "dialogs/sheets/schematic_options_sheet.h"

#include <utility>

#include "platform/ui_services.h"

namespace vel {
namespace {

// Answers a reference into the global settings, so an assignment to the result is what remembers
// the page.
int32_t& LastOptionsPageShown() {
  return GetVelmoranthGlobalData().Remembered.LastPages[TCRememberedSettings::LastSchematicOptionsPage];
}

// One arrow step of a spin on the number in `editId`: the up arrow raises
// it. A text that is no number stays for the exchange to refuse.
void StepSpin(TCPropertyPage& page, int editId, int step) {
  PageControls* controls = page.Controls();
  if (controls == nullptr) return;
  int32_t value = 0;
  if (!ParseIntegerText(controls->GetText(editId), value)) return;
  // The sum is made in 64 bits, so a step up from 2147483647 gives 2147483648 and is dropped
  // instead of overflowing.
  const int64_t next = int64_t(value) + step;
  if (next > INT32_MAX || next < INT32_MIN) return;
  // Only the int32 range is enforced here. A field's own limits are left to the exchange: a grid
  // size of 1 can be stepped down to 0 in the box, which lies outside the 1 to 32765 tested there.
  controls->SetText(editId, std::to_string(next));
}

// The edit box of each spin of the drawing page.
struct SpinBuddy {
  int spin;
  int edit;
};
constexpr SpinBuddy kDrawSpins[] = {
    {TCVelmoranthSchematicProperty2::kGridSizeSpin, TCVelmoranthSchematicProperty2::kGridSize},
    {TCVelmoranthSchematicProperty2::kGrabDistanceSpin, TCVelmoranthSchematicProperty2::kGrabDistance},
    {TCVelmoranthSchematicProperty2::kSymbolGridSizeSpin, TCVelmoranthSchematicProperty2::kSymbolGridSize},
    {TCVelmoranthSchematicProperty2::kSymbolGrabDistanceSpin,
     TCVelmoranthSchematicProperty2::kSymbolGrabDistance},
};

}  // namespace

// ---- "Page Properties" -------------------------------------------------------

void TCVelmoranthSchematicProperty1::DoDataExchange(DataExchange& dx) {
  DDX_Text(dx, kFileName, Page.fileName);
  DDX_Int(dx, kPageNumber, Page.pageNumber);
  DDX_Text(dx, kPageTitle, Page.pageTitle);
  DDX_Text(dx, kPageInfo, Page.pageInfo);
}

bool TCVelmoranthSchematicProperty1::OnInitDialog() {
  const bool shown = TCPropertyPage::OnInitDialog();
  // Done after the base initialisation and only if there are controls; the name is shown, not
  // edited.
  if (PageControls* controls = Controls()) controls->SetReadOnly(kFileName, true);
  return shown;
}

bool TCVelmoranthSchematicProperty1::OnSetActive() {
  // This number must match the page's place in the sheet constructor's AddPage calls, as must
  // those of the other three pages.
  LastOptionsPageShown() = 0;
  return TCPropertyPage::OnSetActive();
}

void TCVelmoranthSchematicProperty1::OnCommand(int id) {
  if (id == kPageNumberSpin) StepSpin(*this, kPageNumber, 1);
  // The down arrow arrives as 1007 + 100000 = 101007.
  if (id == kPageNumberSpin + kSpinDownOffset) StepSpin(*this, kPageNumber, -1);
}

// ---- "Draw Options" ----------------------------------------------------------

void TCVelmoranthSchematicProperty2::DoDataExchange(DataExchange& dx) {
  TCVelmoranthDrawData& d = Draw;
  DDX_Int(dx, kGridSize, d.GridSize);
  // The range test follows the exchange of the same field, so on a save it sees the number just
  // read.
  DDV_MinMaxInt(dx, kGridSize, d.GridSize, 1, kLargestGrid);
  DDX_Check(dx, 1036, d.DisplayGrid);
  DDX_Check(dx, 1037, d.PlaceOnGrid);
  DDX_Check(dx, 1040, d.Rubberband);
  DDX_Check(dx, 1039, d.OrthogonalWires);
  DDX_Check(dx, 1038, d.MoveInGridSteps);
  DDX_Int(dx, kGrabDistance, d.GrabDistance);
  DDX_Check(dx, 1152, d.SelectionEnclosesAll);
  DDX_Check(dx, 1153, d.HideLabelsOnMove);
  DDX_Check(dx, 1154, d.FastestDrawing);
  DDX_Check(dx, 1155, d.DrawSchematicBorder);
  DDX_Check(dx, 1459, d.DrawWaveformBorder);
  DDX_Check(dx, 1472, d.ConnectionDots);
  DDX_Int(dx, kConnectionDotSize, d.ConnectionDotSize);
  // Unlike the grid size, a dot size of 0 is within range.
  DDV_MinMaxInt(dx, kConnectionDotSize, d.ConnectionDotSize, 0, kLargestDotSize);
  DDX_Check(dx, 1156, d.RepeatPasting);
  DDX_Int(dx, kSymbolGridSize, d.SymbolEditorGridSize);
  DDX_Int(dx, kSymbolGrabDistance, d.SymbolEditorGrabDistance);
  DDX_Check(dx, 1501, d.FloatingLabelsSchematic);
  DDX_Check(dx, 1502, d.FloatingLabelsGraphs);
  DDX_Int(dx, 1505, d.LabelOffset1X);
  DDX_Int(dx, 1506, d.LabelOffset1Y);
  DDX_Int(dx, 1503, d.LabelOffset2X);
  DDX_Int(dx, 1504, d.LabelOffset2Y);
}

bool TCVelmoranthSchematicProperty2::OnSetActive() {
  LastOptionsPageShown() = 1;
  return TCPropertyPage::OnSetActive();
}

void TCVelmoranthSchematicProperty2::OnCommand(int id) {
  // The offset is far larger than the gaps between the spin ids, so a command matches at most one
  // arrow of one spin.
  for (const SpinBuddy& spin : kDrawSpins) {
    if (id == spin.spin) StepSpin(*this, spin.edit, 1);
    if (id == spin.spin + kSpinDownOffset) StepSpin(*this, spin.edit, -1);
  }
}

// ---- "Colors" ----------------------------------------------------------------

// Colour words 0 to 19: background and grid, then normal, selected and
// highlighted of symbols, pins, component text, pin text, user text and
// wires.
const std::array<int, TCVelmoranthSchematicProperty3::kListCount> TCVelmoranthSchematicProperty3::kListIds = {
    1043, 1045,        // "Schematic Page"
    1046, 1047, 1048,  // "Component Symbol"
    1052, 1053, 1054,  // "Component Pin"
    1049, 1050, 1051,  // "Component Text"
    1061, 1062, 1063,  // "Pin Text"
    1055, 1056, 1057,  // "UserText"
    1058, 1059, 1060,  // "Wire"
};

namespace {

template <size_t... I>
std::array<ColourListPageBinding, sizeof...(I)> MakeColourBindings(std::index_sequence<I...>) {
  // Expands to one binding for each index, in order, which ties lists_[i] to kListIds[i] and so to
  // colour word i.
  return {ColourListPageBinding(TCVelmoranthSchematicProperty3::kListIds[I])...};
}

}  // namespace

TCVelmoranthSchematicProperty3::TCVelmoranthSchematicProperty3()
    : TCPropertyPage(kTemplateId, "Colors"), lists_(MakeColourBindings(std::make_index_sequence<kListCount>())) {}

bool TCVelmoranthSchematicProperty3::OnInitDialog() {
  const bool shown = TCPropertyPage::OnInitDialog();
  PageControls* controls = Controls();
  if (controls == nullptr) return shown;
  // Word 20, just past the twenty list colours, holds the black-and-white switch.
  controls->SetCheck(kBlackAndWhite, Colors.Colors[20] != 0);
  for (size_t i = 0; i < kListCount; ++i) {
    // The rows must be in the list before one of them can be selected.
    lists_[i].Fill(*controls);
    lists_[i].Select(*controls, Colors.Colors[i]);
  }
  return shown;
}

bool TCVelmoranthSchematicProperty3::OnSetActive() {
  LastOptionsPageShown() = 2;
  const bool shown = TCPropertyPage::OnSetActive();
  // Only the first list, the page background, is scrolled, and again at each activation.
  if (PageControls* controls = Controls()) lists_[0].ScrollTo(*controls, ColourListPageBinding::kShownFromRow);
  return shown;
}

void TCVelmoranthSchematicProperty3::OnOK() {
  PageControls* controls = Controls();
  // A page without controls has nothing to read, so Colors stays as SetSettings left it.
  if (controls == nullptr) return;
  // A list showing no real colour (the highlight pinks are in no named
  // row) keeps the record's colour rather than turning it into another.
  for (size_t i = 0; i < kListCount; ++i) Colors.Colors[i] = lists_[i].Picked(*controls, Colors.Colors[i]);
  Colors.Colors[20] = controls->GetCheck(kBlackAndWhite) ? 1 : 0;
}

// ---- "Select Fonts" ----------------------------------------------------------

std::string TCVelmoranthSchematicProperty4::SizeText(int32_t tenths) {
  const bool negative = tenths < 0;
  // Widened before the sign is changed, because the negative of INT32_MIN does not fit in 32 bits.
  const int64_t magnitude = negative ? -int64_t(tenths) : int64_t(tenths);
  // The sign is written apart from the digits, or it would be lost when the whole part is 0: -5
  // gives "-0.5", 95 gives "9.5" and 120 gives "12".
  std::string text = (negative ? "-" : "") + std::to_string(magnitude / 10);
  if (magnitude % 10 != 0) text += "." + std::to_string(magnitude % 10);
  return text;
}

void TCVelmoranthSchematicProperty4::Fill(const TCVelmoranthFontData& fonts) {
  // The constructor passes the page's own Fonts, so source and target can be the same object here.
  Fonts.Copy(fonts);
  for (size_t i = 0; i < kRowCount; ++i) {
    // Rows and font slots are numbered differently: row 1 edits slot 2, row 2 slot 1 and row 3
    // slot 4. Slot 3 has no row and passes through unchanged.
    const size_t entry = kRows[i].entry;
    faces_[i] = Fonts.Faces[entry];
    tenths_[i] = Fonts.PointSizes[entry];
    working_[i] = Fonts.Fonts[entry];
  }
}

void TCVelmoranthSchematicProperty4::ShowRows() {
  PageControls* controls = Controls();
  if (controls == nullptr) return;
  for (size_t i = 0; i < kRowCount; ++i) {
    controls->SetText(kRows[i].faceId, faces_[i]);
    controls->SetText(kRows[i].sizeId, SizeText(tenths_[i]));
  }
}

bool TCVelmoranthSchematicProperty4::OnInitDialog() {
  const bool shown = TCPropertyPage::OnInitDialog();
  if (PageControls* controls = Controls()) {
    // Face and size are for display only; a row changes through its button and SelectFont.
    for (const Row& row : kRows) {
      controls->SetEnabled(row.faceId, false);
      controls->SetEnabled(row.sizeId, false);
    }
  }
  ShowRows();
  return shown;
}

bool TCVelmoranthSchematicProperty4::OnSetActive() {
  LastOptionsPageShown() = 3;
  return TCPropertyPage::OnSetActive();
}

void TCVelmoranthSchematicProperty4::OnCommand(int id) {
  for (size_t i = 0; i < kRowCount; ++i) {
    if (kRows[i].buttonId == id) SelectFont(i);
  }
}

void TCVelmoranthSchematicProperty4::SelectFont(size_t row) {
  // The dialog starts from the font the sheet was filled with, at the
  // row's size as it shows now.
  LogFont font = Fonts.Fonts[kRows[row].entry];
  int32_t tenths = tenths_[row];
  // The dialog works on local copies, so a refusal leaves the row as it was.
  if (!Ui().ChooseFont(font, tenths)) return;
  // With an empty face name the row keeps its face and font, but the size below is still taken.
  if (!font.FaceName().empty()) {
    faces_[row] = font.FaceName();
    working_[row] = font;
  }
  tenths_[row] = tenths;
  ShowRows();
}

void TCVelmoranthSchematicProperty4::OnOK() {
  // Until this runs, chosen fonts live only in the row arrays, so leaving the sheet without it
  // keeps Fonts as filled. A page that was never created has no choices to write.
  if (!IsCreated()) return;
  for (size_t i = 0; i < kRowCount; ++i) {
    const size_t entry = kRows[i].entry;
    Fonts.Faces[entry] = faces_[i];
    Fonts.PointSizes[entry] = tenths_[i];
    Fonts.Fonts[entry] = working_[i];
  }
}

// ---- the sheet ----------------------------------------------------------------

TCVelmoranthSchematicProperty::TCVelmoranthSchematicProperty()
    : TCPropertySheet(kCaption, LastOptionsPageShown()) {
  // The order gives the pages their indexes 0 to 3, which the remembered start page relies on.
  AddPage(PageProperties);
  AddPage(DrawOptions);
  AddPage(ColourPage);
  AddPage(FontPage);
}

void TCVelmoranthSchematicProperty::SetSettings(const TCVelmoranthGlobalData& settings) {
  PageProperties.Page = settings.PageData;
  DrawOptions.Draw.Copy(settings.Draw);
  ColourPage.Colors.Copy(settings.Colors);
  FontPage.Fill(settings.Fonts);
}

const TCVelmoranthGlobalData& TCVelmoranthSchematicProperty::GetSettings() {
  // Reads the pages' records, not their controls, so colour and font changes appear only after
  // those pages' OnOK. The reference answered is to a member: it lives as long as the sheet, and
  // the next call overwrites its contents.
  settings_.PageData = PageProperties.Page;
  settings_.Draw.Copy(DrawOptions.Draw);
  settings_.Colors.Copy(ColourPage.Colors);
  settings_.Fonts.Copy(FontPage.Fonts);
  return settings_;
}

int TCVelmoranthSchematicProperty::DoModal() {
  // The page last shown may have changed since the sheet was made.
  SetStartPage(LastOptionsPageShown());
  return TCPropertySheet::DoModal();
}

}  // namespace vel
