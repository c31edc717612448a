#pragma once
// The widgets of a page's form table, named so that the Qt sheet host
// finds each control by its id.

#include <QWidget>
#include <memory>

#include "platform/page_form_table.h"

namespace vel {

std::unique_ptr<QWidget> BuildPageForm(const PageFormTable& table);
// Registers the form of `table` under its template id; the table outlives
// every sheet shown (the pages' constant data).
void RegisterPageFormTable(const PageFormTable& table);

}  // namespace vel
