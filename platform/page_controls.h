#pragma once
// The controls of one dialog page, reached by their ids: the pages' logic
// reads and writes texts and checks through this and never sees a widget.
// The program hands a page the Qt widgets of its form; tests and scripted
// runs hand it controls kept in memory.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vel {

class PageControls {
 public:
  virtual ~PageControls() = default;
  // An id the page does not have reads as "" and unchecked, and ignores
  // writes: a page may be laid out with fewer controls than its logic names.
  // kIdOk names the OK button of the dialog around the page.
  virtual std::string GetText(int id) const = 0;
  virtual void SetText(int id, std::string_view text) = 0;
  virtual bool GetCheck(int id) const = 0;
  virtual void SetCheck(int id, bool checked) = 0;
  virtual void SetEnabled(int id, bool enabled) = 0;
  virtual void SetReadOnly(int id, bool readOnly) = 0;
  // The control the user is sent back to after a refused exchange.
  virtual void SetFocus(int /*id*/) {}

  // Report-style lists: column titles, rows of cell texts, and one row
  // that is both selected and focused (-1: none). A click in a list
  // reaches the page as a command with the list's id. Controls without
  // lists ignore these and answer no row.
  using ListRow = std::vector<std::string>;
  virtual void SetListColumns(int /*id*/, const std::vector<std::string>& /*titles*/) {}
  virtual void SetListRows(int /*id*/, const std::vector<ListRow>& /*rows*/) {}
  virtual void SetListCell(int /*id*/, size_t /*row*/, size_t /*column*/,
                           std::string_view /*text*/) {}
  virtual size_t GetListRowCount(int /*id*/) const { return 0; }
  // The text of one cell; "" outside the list.
  virtual std::string GetListCell(int /*id*/, size_t /*row*/, size_t /*column*/) const { return {}; }
  virtual int GetListSelection(int /*id*/) const { return -1; }
  virtual void SetListSelection(int /*id*/, int /*row*/) {}
  // The list scrolled so that `row` is its first visible row (as far as
  // the list can scroll).
  virtual void SetListTopRow(int /*id*/, int /*row*/) {}
  // A list's line steps by the user (arrow keys, the scroll bar's line
  // arrows) asked of `rule` first: given the selected row (-1: none) and
  // the direction, it answers the row selected after the step, or nothing
  // to refuse the step. A list without a rule steps freely.
  using LineStepRule = std::function<std::optional<int>(int selection, bool down)>;
  virtual void SetListLineStepRule(int /*id*/, LineStepRule /*rule*/) {}
};

// Controls kept in memory: every id exists once written or asked for.
class InMemoryControls final : public PageControls {
 public:
  struct Control {
    std::string text;
    bool checked = false;
    bool enabled = true;
    bool readOnly = false;
  };

  std::string GetText(int id) const override;
  void SetText(int id, std::string_view text) override { controls_[id].text = text; }
  bool GetCheck(int id) const override;
  void SetCheck(int id, bool checked) override { controls_[id].checked = checked; }
  void SetEnabled(int id, bool enabled) override { controls_[id].enabled = enabled; }
  void SetReadOnly(int id, bool readOnly) override { controls_[id].readOnly = readOnly; }
  void SetFocus(int id) override { focus_ = id; }
  void SetListColumns(int id, const std::vector<std::string>& titles) override;
  void SetListRows(int id, const std::vector<ListRow>& rows) override;
  void SetListCell(int id, size_t row, size_t column, std::string_view text) override;
  size_t GetListRowCount(int id) const override;
  std::string GetListCell(int id, size_t row, size_t column) const override;
  int GetListSelection(int id) const override;
  void SetListSelection(int id, int row) override;
  void SetListTopRow(int id, int row) override { lists_[id].topRow = row; }

  // The texts of list `id`: its rows and column titles.
  const std::vector<ListRow>& ListRows(int id) { return lists_[id].rows; }
  const std::vector<std::string>& ListColumns(int id) { return lists_[id].columns; }
  // The row list `id` was last scrolled to; -1 when it never was.
  int ListTopRow(int id) const;

  bool IsEnabled(int id) const;
  bool IsReadOnly(int id) const;
  int GetFocus() const { return focus_; }

 private:
  struct List {
    std::vector<std::string> columns;
    std::vector<ListRow> rows;
    int selection = -1;
    int topRow = -1;
  };
  std::map<int, Control> controls_;
  std::map<int, List> lists_;
  int focus_ = 0;
};

}  // namespace vel
