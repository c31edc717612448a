/*
 * Carries a source's values between its record and the boxes of its value page. A table row per
 * shape gives the template, the boxes and the label numbers, so the base class handles the shapes
 * with the same code: OnInitDialog copies the record into members, DoDataExchange moves members to
 * and from the boxes, and OnKillActive writes them back. The piecewise-linear page overrides these
 * three steps, because some of its boxes show one point of a list. Its list handlers edit the
 * record at once and then redraw from it, with the selected index kept in the record.
 */
#include "dialogs/sheets/source_value_pages.h"

#include <algorithm>
#include <array>

#include "dialogs/records/generator_data.h"
#include "foundation/spice_value.h"
#include "platform/ui_services.h"
#include "schematic/records/schematic_object_data.h"

namespace vel {

namespace {

using G = TCGeneratorData;

// The member pointers are template arguments, so the lambdas capture nothing and convert to the
// plain function pointers of SourceValueField. They return references, so one accessor serves both
// loading and storing.
template <auto Part, auto Text, auto Number>
SourceValueField Field(int id) {
  return {id, [](G& g) -> std::string& { return (g.*Part).*Text; },
          [](G& g) -> double& { return (g.*Part).*Number; }};
}

using Sine = TCSineGeneratorData;
using Pulse = TCPulseGeneratorData;
using Exp = TCExponentialGeneratorData;
using Sffm = TCSFFMGeneratorData;

// Every page's first three "Visible" boxes: labels "DC", "AC", "Phase".
std::vector<SourceLabelCheck> WithDcChecks(std::vector<SourceLabelCheck> own) {
  // The shared boxes go first, so in m_visible the indexes 0 to 2 stand for DC, AC and phase on
  // each page, and the shape's own boxes start at 3.
  std::vector<SourceLabelCheck> all = {
      {kSourceDcVisible, 4}, {kSourceAcVisible, 5}, {kSourcePhaseVisible, 8}};
  all.insert(all.end(), own.begin(), own.end());
  return all;
}

// The rows must keep the order of SourceShape, whose value is the index. In each row the threshold
// is the highest label number the row uses: a sine record needs at least 16 labels, because label
// 15 is touched. Control ids have a meaning only within their row: 1169 is a distortion box for
// DC, the amplitude for sine and the point value on the piecewise-linear page. The unit ids are
// the controls that get "Volts" or "Amps".
const std::array<SourceValueLayout, 6>& Layouts() {
  static const std::array<SourceValueLayout, 6> layouts = {{
      {198, 8, {}, WithDcChecks({{1203, 6}, {1204, 7}}), {{1169, 6}, {1170, 7}},
       {1180, 1181, 1348, 1349}},
      {200, 15,
       {Field<&G::sine, &Sine::amplitudeText, &Sine::amplitude>(1169),
        Field<&G::sine, &Sine::frequencyText, &Sine::frequency>(1170),
        Field<&G::sine, &Sine::offsetText, &Sine::offset>(1171),
        Field<&G::sine, &Sine::delayText, &Sine::delay>(1172),
        Field<&G::sine, &Sine::dampingText, &Sine::damping>(1173)},
       WithDcChecks({{1203, 9}, {1204, 10}, {1207, 11}, {1205, 12}, {1208, 15}, {1206, 13},
                     {1209, 14}}),
       {{1174, 13}, {1175, 14}},
       {1180, 1181, 1183, 1184, 1348, 1349}},
      {201, 17,
       {Field<&G::pulse, &Pulse::initialValueText, &Pulse::initialValue>(1178),
        Field<&G::pulse, &Pulse::pulsedValueText, &Pulse::pulsedValue>(1179),
        Field<&G::pulse, &Pulse::delayText, &Pulse::delay>(1172),
        Field<&G::pulse, &Pulse::riseTimeText, &Pulse::riseTime>(1177),
        Field<&G::pulse, &Pulse::fallTimeText, &Pulse::fallTime>(1176),
        Field<&G::pulse, &Pulse::pulseWidthText, &Pulse::pulseWidth>(1174),
        Field<&G::pulse, &Pulse::periodText, &Pulse::period>(1175)},
       WithDcChecks({{1203, 9}, {1204, 10}, {1205, 11}, {1206, 12}, {1207, 13}, {1208, 14},
                     {1209, 17}, {1210, 15}, {1211, 16}}),
       {{1169, 15}, {1170, 16}},
       {1180, 1181, 1182, 1183, 1184, 1185}},
      {202, 16,
       {Field<&G::exponential, &Exp::initialValueText, &Exp::initialValue>(1178),
        Field<&G::exponential, &Exp::pulsedValueText, &Exp::pulsedValue>(1179),
        Field<&G::exponential, &Exp::riseDelayText, &Exp::riseDelay>(1192),
        Field<&G::exponential, &Exp::riseTimeConstantText, &Exp::riseTimeConstant>(1193),
        Field<&G::exponential, &Exp::fallDelayText, &Exp::fallDelay>(1194),
        Field<&G::exponential, &Exp::fallTimeConstantText, &Exp::fallTimeConstant>(1195)},
       WithDcChecks({{1203, 9}, {1204, 10}, {1205, 11}, {1206, 12}, {1207, 13}, {1208, 16},
                     {1210, 14}, {1211, 15}}),
       {{1169, 14}, {1170, 15}},
       {1180, 1181, 1183, 1184, 1348, 1349}},
      {203, 10, {}, WithDcChecks({{1204, 9}, {1205, 10}}), {{1170, 9}, {1171, 10}},
       {1180, 1181, 1184, 1348, 1349}},
      {204, 15,
       {Field<&G::sffm, &Sffm::amplitudeText, &Sffm::amplitude>(1185),
        Field<&G::sffm, &Sffm::modulationIndexText, &Sffm::modulationIndex>(1186),
        Field<&G::sffm, &Sffm::carrierFrequencyText, &Sffm::carrierFrequency>(1187),
        Field<&G::sffm, &Sffm::signalFrequencyText, &Sffm::signalFrequency>(1188),
        Field<&G::sffm, &Sffm::offsetText, &Sffm::offset>(1171)},
       WithDcChecks({{1203, 9}, {1204, 10}, {1205, 11}, {1206, 12}, {1207, 15}, {1208, 13},
                     {1209, 14}}),
       {{1170, 13}, {1172, 14}},
       {1180, 1181, 1183, 1184, 1189, 1190, 1348, 1350}},
  }};
  return layouts;
}

// A text the SPICE text can be made from: an engineering value or a
// parameter expression in braces.
bool IsValueOrExpression(const std::string& text) {
  // A plain value is tried first. Otherwise only the outermost characters other than blanks and
  // tabs count, so " {2*A} " passes and "{2*A" does not. The npos test must come before the
  // indexing, for a text that is all blanks.
  double parsed = 0.0;
  if (ParseValueFromWindow(text, parsed)) return true;
  const size_t first = text.find_first_not_of(" \t");
  const size_t last = text.find_last_not_of(" \t");
  return first != std::string::npos && text[first] == '{' && text[last] == '}';
}

// An edit box holding a value text; "Invalid value" for anything else.
void DDX_ValueText(DataExchange& dx, int id, std::string& text) {
  // Once an earlier box has failed, the later ones are left alone, so the user gets one message
  // and the failure stays with the first bad box.
  if (dx.Failed()) return;
  if (!dx.IsSaving()) {
    dx.Controls().SetText(id, text);
    return;
  }
  // The text is checked in a local copy, so the member keeps its former text when the check fails.
  std::string typed = dx.Controls().GetText(id);
  if (!IsValueOrExpression(typed)) {
    Ui().ShowMessage("Invalid value", MessageButtons::Ok, MessageIcon::Warning);
    dx.Fail(id);
    return;
  }
  text = std::move(typed);
}

// The text a box starts with: the text, or for an empty one its number.
std::string ShownText(const std::string& text, double number) {
  // The text shown for an empty one is also what OnKillActive stores, so a record that had only a
  // number has a text as well after the page is left.
  return text.empty() ? FormatSpiceValue(number) : text;
}

// Text and number are written together, so the number is always the one parsed from the stored
// text.
void StoreValue(std::string& text, double& number, const std::string& typed) {
  text = typed;
  number = ParseSpiceValue(std::string(typed));
}

}  // namespace

const SourceValueLayout& GetSourceValueLayout(SourceShape shape) {
  // at() throws for a shape beyond the table, where [] would read past its end.
  return Layouts().at(size_t(shape));
}

const char* SourceUnitWord(const TCSchematicObjectData& record) {
  // This holds only while the voltage kinds are numbered below kDCCurrent and the current kinds
  // from it upwards.
  return record.valueC < TCGeneratorData::kDCCurrent ? "Volts" : "Amps";
}

// layout_ refers to a row of the static table, so it stays valid for the life of the page. Both
// vectors are sized here because DoDataExchange indexes them by layout position. The visibility
// flags start at 0 and stay so when the record has too few labels.
TCSourceValuePage::TCSourceValuePage(SourceShape shape)
    : TCComponentPage(GetSourceValueLayout(shape).templateId, "Value"),
      layout_(GetSourceValueLayout(shape)) {
  m_fields.resize(layout_.fields.size());
  m_visible.resize(layout_.visible.size());
}

// Texts are taken as typed here, without the value check the piecewise-linear page makes. The unit
// words only go out to the page and are never read back.
void TCSourceValuePage::DoDataExchange(DataExchange& dx) {
  DDX_Text(dx, kSourceDcValue, m_dcText);
  DDX_Text(dx, kSourceAcValue, m_acText);
  DDX_Text(dx, kSourceAcPhase, m_phaseText);
  for (size_t i = 0; i < layout_.fields.size(); ++i) DDX_Text(dx, layout_.fields[i].id, m_fields[i]);
  for (size_t i = 0; i < layout_.visible.size(); ++i) DDX_Check(dx, layout_.visible[i].id, m_visible[i]);
  DDX_Text(dx, layout_.imd[0].id, m_imd[0]);
  DDX_Text(dx, layout_.imd[1].id, m_imd[1]);
  if (!dx.IsSaving()) {
    for (int id : layout_.unitIds) dx.Controls().SetText(id, m_unit);
  }
}

bool TCSourceValuePage::HasPageLabels() const {
  // The comparison is strict because the threshold is itself a label number in use: the
  // exponential row has 16, so 16 labels (0 to 15) are too few and 17 are enough.
  return m_pRecord->LabelCount() > layout_.labelThreshold;
}

void TCSourceValuePage::LoadLabels() {
  if (!HasPageLabels()) return;
  for (size_t i = 0; i < layout_.visible.size(); ++i) {
    m_visible[i] = m_pRecord->LabelAt(layout_.visible[i].label).visible;
  }
  // A distortion input is kept as the value of its label, not in the source data, so a record
  // without these labels has nowhere to hold it.
  for (size_t i = 0; i < 2; ++i) m_imd[i] = m_pRecord->LabelAt(layout_.imd[i].label).value;
}

void TCSourceValuePage::StoreLabels() {
  if (!HasPageLabels()) return;
  for (size_t i = 0; i < layout_.visible.size(); ++i) {
    // Any checked state other than 0 is stored as 1.
    m_pRecord->LabelAt(layout_.visible[i].label).visible = m_visible[i] != 0 ? 1 : 0;
  }
  for (size_t i = 0; i < 2; ++i) m_pRecord->LabelAt(layout_.imd[i].label).value = m_imd[i];
  m_pRecord->RefreshLabels();
}

// The members are loaded before the base call, and nothing here sends them to the boxes
// afterwards, so a value set after that call would not be shown by this method.
bool TCSourceValuePage::OnInitDialog() {
  if (m_pRecord != nullptr && m_pRecord->sourceData) {
    TCGeneratorData& source = *m_pRecord->sourceData;
    m_dcText = source.dc.dcText;
    m_acText = source.dc.acText;
    m_phaseText = source.dc.phaseText;
    for (size_t i = 0; i < layout_.fields.size(); ++i) m_fields[i] = layout_.fields[i].text(source);
    LoadLabels();
  }
  // The unit word depends only on the record's entry number, so it is set even when the record has
  // no source data.
  if (m_pRecord != nullptr) m_unit = SourceUnitWord(*m_pRecord);
  return TCPropertyPage::OnInitDialog();
}

bool TCSourceValuePage::OnSetActive() {
  SetLastSheetPage(SheetGroup::kSource, 1);
  return TCPropertyPage::OnSetActive();
}

// A failed read returns before the record is touched, so the record never gets half of the page.
// Without source data there is nothing to store and the page may be left, with the label boxes not
// stored either.
bool TCSourceValuePage::OnKillActive() {
  if (!UpdateData(true)) return false;
  if (m_pRecord == nullptr || !m_pRecord->sourceData) return true;
  TCGeneratorData& source = *m_pRecord->sourceData;
  StoreValue(source.dc.dcText, source.dc.dcValue, m_dcText);
  StoreValue(source.dc.acText, source.dc.acMagnitude, m_acText);
  StoreValue(source.dc.phaseText, source.dc.acPhase, m_phaseText);
  for (size_t i = 0; i < layout_.fields.size(); ++i) {
    StoreValue(layout_.fields[i].text(source), layout_.fields[i].number(source), m_fields[i]);
  }
  StoreLabels();
  return true;
}

// ---- piecewise linear -------------------------------------------------------------

TCGeneratorData& TCGeneratorPWLVoltDlg::Source() const { return *m_pRecord->sourceData; }

// Replaces the base exchange instead of extending it, so that the three shared boxes go through
// the value check. The shape's fields need no loop, because the layout row for this shape has
// none.
void TCGeneratorPWLVoltDlg::DoDataExchange(DataExchange& dx) {
  DDX_ValueText(dx, kSourceDcValue, m_dcText);
  DDX_ValueText(dx, kSourceAcValue, m_acText);
  DDX_ValueText(dx, kSourceAcPhase, m_phaseText);
  for (size_t i = 0; i < layout_.visible.size(); ++i) DDX_Check(dx, layout_.visible[i].id, m_visible[i]);
  DDX_Text(dx, layout_.imd[0].id, m_imd[0]);
  DDX_Text(dx, layout_.imd[1].id, m_imd[1]);
  DDX_Int(dx, kPwlPoint, m_point);
  DDX_SpiceValue(dx, kPwlTime, m_time);
  DDX_SpiceValue(dx, kPwlValue, m_pointValue);
  if (!dx.IsSaving()) {
    for (int id : layout_.unitIds) dx.Controls().SetText(id, m_unit);
  }
}

bool TCGeneratorPWLVoltDlg::OnInitDialog() {
  // Source() dereferences the record and its source data without a test, so each use here depends
  // on this flag.
  const bool bound = m_pRecord != nullptr && m_pRecord->sourceData;
  if (bound) {
    const TCDCGeneratorData& dc = Source().dc;
    m_dcText = ShownText(dc.dcText, dc.dcValue);
    m_acText = ShownText(dc.acText, dc.acMagnitude);
    m_phaseText = ShownText(dc.phaseText, dc.acPhase);
    LoadLabels();
    m_point = Source().pwl.selectedPoint;
  }
  if (m_pRecord != nullptr) m_unit = SourceUnitWord(*m_pRecord);
  TCPropertyPage::OnInitDialog();
  if (Controls() != nullptr) {
    Controls()->SetEnabled(kPwlUnused, false);
    Controls()->SetListColumns(kPwlList, {"At time", "Value is"});
  }
  // The order matters: FillPointList creates the rows, then ShowSelectedPoint writes their cells
  // and fills the point boxes.
  if (bound) {
    FillPointList();
    ShowSelectedPoint();
  }
  return true;
}

// The number in the point box becomes the selection before the time and value are stored, so they
// go to the point named there. With point 2 shown and 0 typed over it, point 0 gets the values.
bool TCGeneratorPWLVoltDlg::StorePointEdits() {
  if (!UpdateData(true)) return false;
  TCPWLGeneratorData& pwl = Source().pwl;
  pwl.selectedPoint = m_point;
  // The typed number may name no point. It is then kept as the selection, but no point is written.
  if (pwl.HasSelectedPoint()) {
    TCXYArray& point = pwl.points.At(size_t(pwl.selectedPoint));
    point.x = m_time;
    point.y = m_pointValue;
  }
  return true;
}

// Expects the list to have one row per point already, so FillPointList must run first whenever the
// number of points has changed. With no point selected, the time and value members keep what they
// held.
void TCGeneratorPWLVoltDlg::ShowSelectedPoint() {
  TCPWLGeneratorData& pwl = Source().pwl;
  m_point = pwl.selectedPoint;
  if (pwl.HasSelectedPoint()) {
    const TCXYArray& point = pwl.points.At(size_t(pwl.selectedPoint));
    m_time = point.x;
    m_pointValue = point.y;
  }
  if (Controls() == nullptr) return;
  // All rows are rewritten, not just the selected one, because a preceding StorePointEdits may
  // have changed another point.
  for (size_t row = 0; row < pwl.points.Size(); ++row) {
    Controls()->SetListCell(kPwlList, row, 0, FormatSpiceValue(pwl.points.pairs[row].x));
    Controls()->SetListCell(kPwlList, row, 1, FormatSpiceValue(pwl.points.pairs[row].y));
  }
  UpdateData(false);
  Controls()->SetListSelection(kPwlList, pwl.selectedPoint);
}

// Gives each row its time only; the value column is filled by ShowSelectedPoint, which the
// handlers call next.
void TCGeneratorPWLVoltDlg::FillPointList() {
  if (Controls() == nullptr) return;
  const TCPWLGeneratorData& pwl = Source().pwl;
  std::vector<PageControls::ListRow> rows;
  rows.reserve(pwl.points.Size());
  for (const TCXYArray& point : pwl.points.pairs) rows.push_back({FormatSpiceValue(point.x)});
  Controls()->SetListRows(kPwlList, rows);
  Controls()->SetListSelection(kPwlList, pwl.selectedPoint);
}

void TCGeneratorPWLVoltDlg::OnInsertPoint() {
  // The boxes make the new point; the selected one keeps its values.
  if (!UpdateData(true)) return;
  TCPWLGeneratorData& pwl = Source().pwl;
  const size_t count = pwl.points.Size();
  // The new point goes behind the selected one. With 3 points and selection 1 it lands at 2;
  // selection -1 gives 0; a selection of 7 gives 8, which is cut to 3 and so appends.
  size_t at = count == 0 ? 0 : size_t(std::max(pwl.selectedPoint, -1) + 1);
  if (at > count) at = count;
  pwl.points.pairs.insert(pwl.points.pairs.begin() + ptrdiff_t(at), TCXYArray(m_time, m_pointValue));
  pwl.selectedPoint = int32_t(at);
  FillPointList();
  ShowSelectedPoint();
}

void TCGeneratorPWLVoltDlg::OnDeletePoint() {
  if (!StorePointEdits()) return;
  TCPWLGeneratorData& pwl = Source().pwl;
  if (pwl.points.Size() == 0 || !pwl.HasSelectedPoint()) return;
  // Deleting moves the selection to the point before: 2 becomes 1. At 0 it stays, so the point
  // that followed the deleted one is selected, and 0 also remains when the list becomes empty.
  pwl.points.pairs.erase(pwl.points.pairs.begin() + pwl.selectedPoint);
  if (pwl.selectedPoint > 0) --pwl.selectedPoint;
  FillPointList();
  ShowSelectedPoint();
}

void TCGeneratorPWLVoltDlg::OnDeleteAllPoints() {
  // The boxes are stored first even though the points are about to go: a box that does not read
  // stops the deletion.
  if (!StorePointEdits()) return;
  TCPWLGeneratorData& pwl = Source().pwl;
  pwl.points.pairs.clear();
  pwl.selectedPoint = 0;
  FillPointList();
  ShowSelectedPoint();
}

void TCGeneratorPWLVoltDlg::OnPointListClick() {
  // The clicked row is asked for first: storing refills nothing, but the
  // boxes belong to the point that was selected before the click.
  const int clicked = Controls() != nullptr ? Controls()->GetListSelection(kPwlList) : -1;
  if (!StorePointEdits()) return;
  if (clicked < 0) return;
  // Set only after storing, because StorePointEdits overwrites the selection with the number in
  // the point box.
  Source().pwl.selectedPoint = clicked;
  ShowSelectedPoint();
}

void TCGeneratorPWLVoltDlg::OnCommand(int id) {
  // The handlers below call Source() without testing, so this check must stay ahead of them.
  if (m_pRecord == nullptr || !m_pRecord->sourceData) return;
  switch (id) {
    case kPwlInsert: OnInsertPoint(); break;
    case kPwlDelete: OnDeletePoint(); break;
    case kPwlDeleteAll: OnDeleteAllPoints(); break;
    case kPwlList: OnPointListClick(); break;
    default: break;
  }
}

bool TCGeneratorPWLVoltDlg::OnKillActive() {
  if (m_pRecord == nullptr || !m_pRecord->sourceData) return UpdateData(true);
  // This also reads the boxes into the members, so it must come before the StoreValue calls; if it
  // fails, nothing is stored and the page stays.
  if (!StorePointEdits()) return false;
  TCDCGeneratorData& dc = Source().dc;
  StoreValue(dc.dcText, dc.dcValue, m_dcText);
  StoreValue(dc.acText, dc.acMagnitude, m_acText);
  StoreValue(dc.phaseText, dc.acPhase, m_phaseText);
  StoreLabels();
  return true;
}

}  // namespace vel
