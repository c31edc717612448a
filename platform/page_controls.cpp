/*
 * Keeps the state of controls and lists in two separate maps keyed by id. The setters create a
 * missing entry, while the const getters only look it up and answer a default, so asking about an
 * unknown id leaves the maps unchanged.
 */
#include "platform/page_controls.h"

namespace vel {

std::string InMemoryControls::GetText(int id) const {
  const auto found = controls_.find(id);
  return found == controls_.end() ? std::string() : found->second.text;
}

bool InMemoryControls::GetCheck(int id) const {
  const auto found = controls_.find(id);
  return found != controls_.end() && found->second.checked;
}

bool InMemoryControls::IsEnabled(int id) const {
  const auto found = controls_.find(id);
  // An unknown id counts as enabled, the same as a freshly made Control.
  return found == controls_.end() || found->second.enabled;
}

bool InMemoryControls::IsReadOnly(int id) const {
  const auto found = controls_.find(id);
  return found != controls_.end() && found->second.readOnly;
}

void InMemoryControls::SetListColumns(int id, const std::vector<std::string>& titles) {
  lists_[id].columns = titles;
}

void InMemoryControls::SetListRows(int id, const std::vector<ListRow>& rows) {
  List& list = lists_[id];
  list.rows = rows;
  // The old index could name a different row or none, so new rows start unselected; the top row is
  // kept.
  list.selection = -1;
}

void InMemoryControls::SetListCell(int id, size_t row, size_t column, std::string_view text) {
  List& list = lists_[id];
  if (row >= list.rows.size()) return;
  ListRow& cells = list.rows[row];
  // A short row grows to reach the column: writing column 2 of a one-cell row leaves column 1
  // empty.
  if (cells.size() <= column) cells.resize(column + 1);
  cells[column] = text;
}

size_t InMemoryControls::GetListRowCount(int id) const {
  const auto found = lists_.find(id);
  return found == lists_.end() ? 0 : found->second.rows.size();
}

std::string InMemoryControls::GetListCell(int id, size_t row, size_t column) const {
  const auto found = lists_.find(id);
  if (found == lists_.end() || row >= found->second.rows.size()) return {};
  const ListRow& cells = found->second.rows[row];
  return column < cells.size() ? cells[column] : std::string();
}

int InMemoryControls::GetListSelection(int id) const {
  const auto found = lists_.find(id);
  return found == lists_.end() ? -1 : found->second.selection;
}

void InMemoryControls::SetListSelection(int id, int row) {
  List& list = lists_[id];
  // The sign is tested before the cast, which would turn -1 into a huge index. With three rows, 3
  // clears the selection.
  list.selection = row >= 0 && size_t(row) < list.rows.size() ? row : -1;
}

int InMemoryControls::ListTopRow(int id) const {
  const auto found = lists_.find(id);
  return found == lists_.end() ? -1 : found->second.topRow;
}

}  // namespace vel
