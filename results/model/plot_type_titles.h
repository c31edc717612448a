#pragma once
// The name a plot type goes by where a window or list names the kind of
// graph it shows ("AC Analysis", "Transient Analysis", ...).

#include <string>

// "Graph" for a type no analysis writes.
std::string PlotTypeTitle(int plotType);
