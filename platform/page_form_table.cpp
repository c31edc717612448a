/*
 * Copies the captions into owned strings in column order; each caption must be a non-null string.
 */
#include "platform/page_form_table.h"

namespace vel {

std::vector<std::string> ColumnTitles(std::span<const FormColumn> columns) {
  std::vector<std::string> titles;
  titles.reserve(columns.size());
  for (const FormColumn& column : columns) titles.emplace_back(column.caption);
  return titles;
}

}  // namespace vel
