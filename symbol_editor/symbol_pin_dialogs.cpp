/*
 * Connects the three pin dialogs to their controls and, for "Pins", edits the pin labels of a
 * private copy of the page. The "Pins" list is reached through rows_, which maps each list row to
 * an object's index on that copy. Leaving a row stores its boxes into the pin's labels before the
 * next row is loaded, so the members, the boxes and currentRow_ must change together. The form
 * tables at the end describe the same controls by the same ids for the window's layout.
 */
#include "symbol_editor/symbol_pin_dialogs.h"

#include <cstdio>

#include "platform/dialog_exchange.h"
#include "platform/ui_services.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "symbol_editor/symbol_editor_doc.h"

namespace vel {

namespace {

namespace id = pin_dialog;

constexpr size_t kNameLabel = 0;
constexpr size_t kNumberLabel = 1;
constexpr size_t kIdLabel = 4;
constexpr size_t kColumnCount = kPinListColumns.size();
// These positions must follow the order of kPinListColumns; reordering that table alone would put
// texts under the wrong titles.
constexpr size_t kIdColumn = 0;
constexpr size_t kNumberColumn = 1;
constexpr size_t kNumberVisibleColumn = 2;
constexpr size_t kNameColumn = 3;
constexpr size_t kNameVisibleColumn = 4;

// Pin 0's labels of a pin object that has all the dialogs edit; null
// otherwise.
std::vector<TCGraphicPinObjectData>* EditableLabels(TCSchematicObject& object) {
  if (!object.IsSymbolEditorPin() || object.record.pins.empty()) return nullptr;
  std::vector<TCGraphicPinObjectData>& parts = object.record.pins[0].parts;
  // The id is the highest label used, so having more than 4 parts proves that labels 0, 1 and 4
  // all exist.
  return parts.size() > kIdLabel ? &parts : nullptr;
}

std::string Decimal(int32_t value) {
  // The longest value, -2147483648, takes 11 characters and a terminator, so 16 bytes hold every
  // int32_t.
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  return text;
}

const char* YesNo(bool yes) { return yes ? "Yes" : "No"; }

}  // namespace

std::array<int, 5> PinListColumnWidths(int w) {
  std::array<int, 5> widths{};
  for (size_t i = 0; i < kPinListColumns.size(); ++i) {
    // The product is cut down, not rounded: a text width of 101 gives 80 for factor 0.8 and 121
    // for factor 1.2.
    widths[i] = int(double(w) * kPinListColumns[i].widthFactor);
  }
  return widths;
}

bool ReadPinTexts(const TCSchematicObject& object, PinTexts& out) {
  // EditableLabels takes a non-const object because StoreCurrentRow writes through its result;
  // here the labels are only read. When it gives null, `out` is left untouched.
  std::vector<TCGraphicPinObjectData>* parts = EditableLabels(const_cast<TCSchematicObject&>(object));
  if (parts == nullptr) return false;
  out.name = (*parts)[kNameLabel].text;
  out.number = (*parts)[kNumberLabel].text;
  out.id = (*parts)[kIdLabel].text;
  out.nameVisible = (*parts)[kNameLabel].visible != 0;
  out.numberVisible = (*parts)[kNumberLabel].visible != 0;
  return true;
}

// ---- "Pin Properties" -----------------------------------------------------------------

void TCSymEdPinPage::DoDataExchange(DataExchange& dx) {
  DDX_Int(dx, id::kPinId, m_pinId);
  // The range is tested only on the way from box to member, and only if the number could be read,
  // so filling the box never raises a range message.
  if (dx.IsSaving() && !dx.Failed()) DDV_MinMaxInt(dx, id::kPinId, m_pinId, 0, id::kLargestPinId);
  DDX_Text(dx, id::kPinName, m_pinName);
  DDX_Text(dx, id::kPinNumber, m_pinNumber);
}

void TCSymEdPinPage::OnCommand(int command) {
  if (command == id::kHelp) Ui().OpenHelpTopic(id::kPinPropertiesHelp);
}

// ---- "Set Pin Id Counter" ------------------------------------------------------------------

void TCSymEdPinStartPage::DoDataExchange(DataExchange& dx) {
  DDX_Int(dx, id::kStartId, m_startId);
  if (dx.IsSaving() && !dx.Failed()) DDV_MinMaxInt(dx, id::kStartId, m_startId, 0, id::kLargestStartId);
}

// ---- "Pins" ------------------------------------------------------------------------------------

TCSymbolEditorPinsPage::TCSymbolEditorPinsPage()
    : TCPropertyPage(264, "Pins"), page_(std::make_unique<TCSchematicManager>()) {}

// Defined here, where TCSchematicManager is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete the page.
TCSymbolEditorPinsPage::~TCSymbolEditorPinsPage() = default;

bool TCSymbolEditorPinsPage::TakeCopyOf(const TCSchematicManager& source, SchematicPageView* view) {
  // The flag and the view are set before the copy, so both are already in place while the objects
  // arrive.
  page_->SetSymbolEditorPage(true);
  page_->SetView(view);
  return page_->CopyPageFrom(source);
}

void TCSymbolEditorPinsPage::DoDataExchange(DataExchange& dx) {
  DDX_Int(dx, id::kPinId, m_pinId);
  DDX_Text(dx, id::kPinNumber, m_pinNumber);
  DDX_Check(dx, id::kNumberVisible, m_numberVisible);
  DDX_Text(dx, id::kPinName, m_pinName);
  DDX_Check(dx, id::kNameVisible, m_nameVisible);
}

bool TCSymbolEditorPinsPage::OnInitDialog() {
  TCPropertyPage::OnInitDialog();
  // SetUpList must come first: it fills rows_, which SelectFirstRow uses to find the pins.
  SetUpList();
  SelectFirstRow();
  return true;
}

// The current row is otherwise stored only when the list is clicked, so its last edits would be
// lost without this.
void TCSymbolEditorPinsPage::OnOK() { StoreCurrentRow(); }

void TCSymbolEditorPinsPage::OnCommand(int command) {
  if (command == id::kPinList) OnClickPinList();
  if (command == id::kHelp) Ui().OpenHelpTopic(id::kPinsHelp);
}

TCSchematicObject* TCSymbolEditorPinsPage::PinOfRow(int32_t row) {
  if (row < 0 || size_t(row) >= rows_.size()) return nullptr;
  // The index is checked against the page as well, since rows_ holds plain numbers that do not
  // follow later changes to the page's objects.
  const int32_t index = rows_[size_t(row)];
  if (index < 0 || size_t(index) >= page_->GetObjectCount()) return nullptr;
  return &page_->GetObjectAt(size_t(index));
}

void TCSymbolEditorPinsPage::SetUpList() {
  PageControls* controls = Controls();
  if (controls == nullptr) return;
  controls->SetListColumns(id::kPinList, ColumnTitles(kPinListColumns));
  rows_.clear();
  std::vector<PageControls::ListRow> rows;
  for (size_t i = 0; i < page_->GetObjectCount(); ++i) {
    if (!page_->GetObjectAt(i).IsSymbolEditorPin()) continue;
    PageControls::ListRow row(kColumnCount);
    // This is the object's index on the page, not its pin id; RefreshRows replaces it with the
    // real cells.
    row[kIdColumn] = Decimal(int32_t(i));
    rows.push_back(std::move(row));
    // Kept in step with `rows`: for a page holding wire, pin, wire, pin, rows_ becomes {1, 3}, and
    // list row 1 means object 3.
    rows_.push_back(int32_t(i));
  }
  controls->SetListRows(id::kPinList, rows);
}

PageControls::ListRow TCSymbolEditorPinsPage::CellsOfRow(int32_t row) {
  PageControls::ListRow cells(kColumnCount);
  PinTexts pin;
  const TCSchematicObject* object = PinOfRow(row);
  if (object != nullptr && ReadPinTexts(*object, pin)) {
    // The list shows the id text as stored, so "1k" stays "1k" here while the ID box shows 1000.
    cells[kIdColumn] = std::move(pin.id);
    cells[kNameColumn] = std::move(pin.name);
    cells[kNameVisibleColumn] = YesNo(pin.nameVisible);
    cells[kNumberColumn] = std::move(pin.number);
    cells[kNumberVisibleColumn] = YesNo(pin.numberVisible);
  }
  return cells;
}

void TCSymbolEditorPinsPage::RefreshRow(int32_t row) {
  PageControls* controls = Controls();
  if (controls == nullptr || row < 0 || size_t(row) >= rows_.size()) return;
  const PageControls::ListRow cells = CellsOfRow(row);
  for (size_t column = 0; column < cells.size(); ++column) {
    controls->SetListCell(id::kPinList, size_t(row), column, cells[column]);
  }
}

void TCSymbolEditorPinsPage::RefreshRows() {
  PageControls* controls = Controls();
  if (controls == nullptr) return;
  // The texts of every row at once: one list update, however many pins.
  std::vector<PageControls::ListRow> rows;
  rows.reserve(rows_.size());
  for (size_t row = 0; row < rows_.size(); ++row) rows.push_back(CellsOfRow(int32_t(row)));
  // Read before the rows are replaced and set again after, so the selection does not depend on
  // what the replacement does to it.
  const int selection = controls->GetListSelection(id::kPinList);
  controls->SetListRows(id::kPinList, rows);
  controls->SetListSelection(id::kPinList, selection);
}

void TCSymbolEditorPinsPage::LoadCurrentRow() {
  if (currentRow_ < 0) currentRow_ = 0;
  if (size_t(currentRow_) >= rows_.size()) return;
  PinTexts pin;
  const TCSchematicObject* object = PinOfRow(currentRow_);
  if (object == nullptr || !ReadPinTexts(*object, pin)) {
    // A pin without its labels loads as empty texts, id 0 and both boxes unchecked, so nothing of
    // the previous row remains in the members.
    pin = PinTexts{};
    pin.id = "0";
  }
  m_pinName = pin.name;
  m_pinNumber = pin.number;
  // ReadPinId gives -1 for text that is no number; the box then shows 0, as it does for a negative
  // id.
  m_pinId = std::max<int32_t>(TCSymbolEditorDoc::ReadPinId(pin.id), 0);
  m_nameVisible = pin.nameVisible ? 1 : 0;
  m_numberVisible = pin.numberVisible ? 1 : 0;
}

void TCSymbolEditorPinsPage::SelectFirstRow() {
  RefreshRows();
  LoadCurrentRow();
  if (PageControls* controls = Controls()) controls->SetListSelection(id::kPinList, rows_.empty() ? -1 : 0);
  // Comes last because it carries the members LoadCurrentRow has just filled into the boxes.
  UpdateData(false);
}

bool TCSymbolEditorPinsPage::StoreCurrentRow() {
  if (!UpdateData(true)) return false;
  TCSchematicObject* object = PinOfRow(currentRow_);
  std::vector<TCGraphicPinObjectData>* parts = object != nullptr ? EditableLabels(*object) : nullptr;
  // A row with no editable pin counts as stored, so the user can still move to another row.
  if (parts == nullptr) return true;
  const std::string idText = Decimal(m_pinId);
  const uint8_t nameShown = m_nameVisible != 0 ? 1 : 0;
  const uint8_t numberShown = m_numberVisible != 0 ? 1 : 0;
  TCGraphicPinObjectData& name = (*parts)[kNameLabel];
  TCGraphicPinObjectData& number = (*parts)[kNumberLabel];
  TCGraphicPinObjectData& pinId = (*parts)[kIdLabel];
  // A row left as it was shown is not rebuilt: "1k" shown as 1000 stays
  // "1k", and the document is not marked changed by a mere click.
  // Compared as the row showed it: an id that reads as no number shows 0.
  const bool sameId = std::max<int32_t>(TCSymbolEditorDoc::ReadPinId(pinId.text), 0) == m_pinId;
  if (name.text == m_pinName && number.text == m_pinNumber && sameId && name.visible == nameShown &&
      number.visible == numberShown) {
    return true;
  }
  name.text = m_pinName;
  number.text = m_pinNumber;
  // Only a changed number rewrites the id: renaming a pin with id "1k" keeps "1k", while entering
  // 1001 stores "1001".
  if (!sameId) pinId.text = idText;
  name.visible = nameShown;
  number.visible = numberShown;
  changed_ = true;
  // A copy is passed so that the argument does not refer into the object being refreshed.
  const TCSchematicObjectData record = object->record;
  page_->RefreshObjectAt(rows_[size_t(currentRow_)], record);
  return true;
}

void TCSymbolEditorPinsPage::OnClickPinList() {
  PageControls* controls = Controls();
  if (controls == nullptr) return;
  const int clicked = controls->GetListSelection(id::kPinList);
  const bool changedBefore = changed_;
  // Cleared for the length of the store, to learn whether this one row changed. The earlier value
  // is merged back below, so ChangedAnyPin stays true once any row has changed.
  changed_ = false;
  const int32_t left = currentRow_;
  const bool stored = StoreCurrentRow();
  const bool leftChanged = changed_;
  changed_ = changedBefore || leftChanged;
  if (!stored) {
    // The ID box could not be read: the user stays on the row being left.
    controls->SetListSelection(id::kPinList, currentRow_);
    return;
  }
  // A click that selects nothing falls back to row 0. This runs only after the store, which still
  // needs the old currentRow_.
  currentRow_ = clicked < 0 ? 0 : clicked;
  controls->SetListSelection(id::kPinList, rows_.empty() ? -1 : currentRow_);
  LoadCurrentRow();
  // Only the row left can have changed: the list of a large symbol is not
  // written again whole at every click.
  if (leftChanged) RefreshRow(left);
  UpdateData(false);
}

// ---- form tables ------------------------------------------------------------------------------

const PageFormTable& SymEdPinForm() {
  using K = FormRowKind;
  // Built on the first call and kept for the rest of the run, so the returned reference stays
  // valid. The number 309 is the one TCSymEdPinPage passes to its base and must stay equal to it.
  static const PageFormTable table{
      309,
      {{nullptr,
        {{K::kField, "Pin ID:", id::kPinId},
         {K::kField, "Pin Name:", id::kPinName},
         {K::kField, "Pin Number:", id::kPinNumber},
         {K::kNote, "The pin id is the .subckt model pin location, starting"},
         {K::kNote, " from position 0"},
         {K::kButton, "Help", id::kHelp}}}}};
  return table;
}

const PageFormTable& SymEdPinStartForm() {
  using K = FormRowKind;
  static const PageFormTable table{
      265,
      {{nullptr,
        {{K::kNote, "Enter the pin id that you wish the "},
         {K::kNote, "automatic pin id'ing to begin with."},
         {K::kNote, "New symbols must start with 0"},
         {K::kField, "", id::kStartId}}}}};
  return table;
}

const PageFormTable& SymbolEditorPinsForm() {
  using K = FormRowKind;
  static const PageFormTable table{
      264,
      {{"Component Pin Labels", {{K::kList, nullptr, id::kPinList, 0, 0, nullptr, 0, false, kPinListColumns}}},
       {"Pin Data",
        {{K::kField, "ID:", id::kPinId},
         {K::kField, "Number:", id::kPinNumber, id::kNumberVisible},
         {K::kField, "Name:", id::kPinName, id::kNameVisible}}},
       {nullptr, {{K::kButton, "Help", id::kHelp}}}}};
  return table;
}

}  // namespace vel
