/*
 * Looks pane texts up in the shared message table, holding none itself.
 */
#include "app/reports/log_pane_strings.h"

#include "foundation/message_strings.h"

std::string_view LogPaneString(int id) { return MessageString(id); }
