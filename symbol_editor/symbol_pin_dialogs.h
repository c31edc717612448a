#pragma once
// The symbol editor's three pin dialogs, as page logic on controls: "Pin
// Properties" (one pin's name, number and id), "Pins" (every pin of a
// copy of the page in a list) and "Set Pin Id Counter" (where the ids of
// new pins start). The windows lay them out from their form tables
// (symbol_editor/ui/); tests drive them on controls kept in memory.
//
// A pin object keeps its texts in pin 0 of its record: label 0 the name
// (shown: name visible), label 1 the number (shown: number visible),
// label 4 the id. A pin whose pin 0 lacks one of those labels (a damaged
// file) is shown with empty cells and never written.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/page_form_table.h"
#include "platform/property_sheet.h"

class TCSchematicManager;
class TCSchematicObject;
class SchematicPageView;

namespace vel {

namespace pin_dialog {
inline constexpr int kPinNumber = 1084;
inline constexpr int kPinName = 1085;
inline constexpr int kPinId = 1086;
inline constexpr int kNameVisible = 1068;
inline constexpr int kNumberVisible = 1069;
inline constexpr int kPinList = 1092;
inline constexpr int kStartId = 1465;
inline constexpr int kHelp = 9;
inline constexpr int kPinPropertiesHelp = 0x20135;
inline constexpr int kPinsHelp = 0x20108;
// The largest id "Pin Properties" takes, and the largest start id.
inline constexpr int32_t kLargestPinId = 65536;
inline constexpr int32_t kLargestStartId = 8196;
}  // namespace pin_dialog

// The list columns of "Pins", left to right, sized from the list font's
// width of "Number Visable".
inline constexpr std::array<FormColumn, 5> kPinListColumns{{
    {"Pin ID", "Number Visable", 0.8},
    {"Pin Number", "Number Visable", 1.2},
    {"Number Visible", "Number Visable", 1.2},
    {"Name    ", "Number Visable", 0.8},
    {"Name Visible", "Number Visable", 1.2},
}};
// The widths of those columns for a text width `w`.
std::array<int, 5> PinListColumnWidths(int w);

// The pin's texts as the dialogs show them; false for a pin object whose
// pin 0 lacks a label the dialogs edit (or for no pin object at all).
struct PinTexts {
  std::string name;
  std::string number;
  std::string id;
  bool nameVisible = false;
  bool numberVisible = false;
};
bool ReadPinTexts(const TCSchematicObject& object, PinTexts& out);

// ---- "Pin Properties" -----------------------------------------------------------------
class TCSymEdPinPage final : public TCPropertyPage {
 public:
  TCSymEdPinPage() : TCPropertyPage(309, "Pin Properties") {}
  void DoDataExchange(DataExchange& dx) override;
  void OnCommand(int id) override;

  std::string m_pinName;
  std::string m_pinNumber;
  int32_t m_pinId = 0;
};

class TCSymEdPinDlg final : public TCPropertySheet {
 public:
  TCSymEdPinDlg() : TCPropertySheet("Pin Properties") { AddPage(page_); }
  TCSymEdPinPage& Page() { return page_; }

 private:
  TCSymEdPinPage page_;
};

// ---- "Set Pin Id Counter" ------------------------------------------------------------------
class TCSymEdPinStartPage final : public TCPropertyPage {
 public:
  TCSymEdPinStartPage() : TCPropertyPage(265, "Set Pin Id Counter") {}
  // The counter cannot start outside 0 to 8196: such a value is refused
  // with the range message and the dialog stays open.
  void DoDataExchange(DataExchange& dx) override;

  int32_t m_startId = 0;
};

class TCSymEdPinStart final : public TCPropertySheet {
 public:
  TCSymEdPinStart() : TCPropertySheet("Set Pin Id Counter") { AddPage(page_); }
  TCSymEdPinStartPage& Page() { return page_; }

 private:
  TCSymEdPinStartPage page_;
};

// ---- "Pins" ------------------------------------------------------------------------------------
class TCSymbolEditorPinsPage final : public TCPropertyPage {
 public:
  TCSymbolEditorPinsPage();
  ~TCSymbolEditorPinsPage() override;

  // The dialog's own page: attached to `view` and made a full copy of
  // `source`. False when the copy could not be made.
  bool TakeCopyOf(const TCSchematicManager& source, SchematicPageView* view);
  TCSchematicManager& GetPage() { return *page_; }
  // True once a row's store changed a pin of the copy.
  bool ChangedAnyPin() const { return changed_; }

  void DoDataExchange(DataExchange& dx) override;
  bool OnInitDialog() override;
  void OnOK() override;
  void OnCommand(int id) override;

  void SetUpList();
  void SelectFirstRow();
  void RefreshRows();
  void LoadCurrentRow();
  // False when the ID box could not be read (the row stays current).
  bool StoreCurrentRow();
  void OnClickPinList();

  const std::vector<int32_t>& Rows() const { return rows_; }
  int32_t CurrentRow() const { return currentRow_; }

  std::string m_pinName;
  int32_t m_nameVisible = 0;
  int32_t m_numberVisible = 0;
  std::string m_pinNumber;
  int32_t m_pinId = 0;

 private:
  // The pin object of row `row`; null for a row outside the list or the page.
  TCSchematicObject* PinOfRow(int32_t row);
  // The cells of row `row`, empty for a pin without its labels.
  PageControls::ListRow CellsOfRow(int32_t row);
  void RefreshRow(int32_t row);

  std::unique_ptr<TCSchematicManager> page_;
  std::vector<int32_t> rows_;
  int32_t currentRow_ = 0;
  bool changed_ = false;
};

class TCSymbolEditorPinsDlg final : public TCPropertySheet {
 public:
  TCSymbolEditorPinsDlg() : TCPropertySheet("Pins") { AddPage(page_); }
  TCSymbolEditorPinsPage& Page() { return page_; }

 private:
  TCSymbolEditorPinsPage page_;
};

// The form tables of the three dialogs, for the window's layout.
const PageFormTable& SymEdPinForm();
const PageFormTable& SymEdPinStartForm();
const PageFormTable& SymbolEditorPinsForm();

}  // namespace vel
