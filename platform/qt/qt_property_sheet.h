#pragma once
// The Qt host of the property sheets: a tabbed dialog with OK and Cancel
// whose tabs are the pages' forms, each scrolling when the sheet is held to
// the screen. Each page's form is made by the factory
// registered for its template id (a Qt Designer form); its controls are
// found by the id their object name ends with ("value_1061"). A page
// without a registered form shows an empty tab. Lists are QTreeWidgets
// (a click is the list's command; the form builder's lists tell a row
// chosen with the keys as a click), multi-line texts QPlainTextEdits.

#include <QDialog>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/page_controls.h"
#include "platform/property_sheet.h"

class QTabWidget;
class QWidget;

namespace vel {

using PageFormFactory = std::function<std::unique_ptr<QWidget>()>;
void RegisterPageForm(int templateId, PageFormFactory factory);
// The form of template `templateId`, or an empty widget when none is known.
std::unique_ptr<QWidget> MakePageForm(int templateId);
// Every template id with a registered form, in increasing order.
std::vector<int> RegisteredPageFormIds();

// The controls of one form, by the id at the end of their object names.
class QtPageControls final : public PageControls {
 public:
  QtPageControls(QWidget* form, TCPropertySheet& sheet);
  std::string GetText(int id) const override;
  void SetText(int id, std::string_view text) override;
  bool GetCheck(int id) const override;
  void SetCheck(int id, bool checked) override;
  void SetEnabled(int id, bool enabled) override;
  void SetReadOnly(int id, bool readOnly) override;
  void SetFocus(int id) override;
  void SetListColumns(int id, const std::vector<std::string>& titles) override;
  void SetListRows(int id, const std::vector<ListRow>& rows) override;
  void SetListCell(int id, size_t row, size_t column, std::string_view text) override;
  size_t GetListRowCount(int id) const override;
  std::string GetListCell(int id, size_t row, size_t column) const override;
  int GetListSelection(int id) const override;
  void SetListSelection(int id, int row) override;
  void SetListTopRow(int id, int row) override;
  // A step the rule allows moves the selection and is told to the page as
  // the list's command.
  void SetListLineStepRule(int id, LineStepRule rule) override;
  // The id an object name ends with ("_1061"), or 0.
  static int IdOfName(const QString& name);
  // A control of the dialog around the form (the OK button as kIdOk),
  // which pages may enable and disable but whose clicks are the dialog's.
  void AddOuterControl(int id, QWidget* control) { controls_[id] = control; }

 private:
  QWidget* Find(int id) const;
  TCPropertySheet& sheet_;
  std::map<int, QWidget*> controls_;
};

class QtPropertySheetDialog final : public QDialog, public PageControlsSource {
 public:
  QtPropertySheetDialog(TCPropertySheet& sheet, QWidget* parent);
  ~QtPropertySheetDialog() override;
  PageControls& ControlsForPage(size_t index) override { return *controls_.at(index); }
  QTabWidget* Tabs() const { return tabs_; }
  // Shows the start page; false when the sheet ended at once.
  bool Start();
  void PressOk();
  void done(int result) override;

 private:
  void AfterSheetCall();
  TCPropertySheet& sheet_;
  QTabWidget* tabs_ = nullptr;
  std::vector<std::unique_ptr<QtPageControls>> controls_;
};

// The sheet run modally over `parent`: kIdOk or kIdCancel.
int RunPropertySheetInQt(TCPropertySheet& sheet, QWidget* parent);

}  // namespace vel
