#pragma once
// The program's message texts by their string ids: one table for every
// layer that posts a numbered title or line (the results, the reader, the
// log pane).

#include <string_view>

// The text of `id`; empty for an id the table does not hold.
std::string_view MessageString(int id);
