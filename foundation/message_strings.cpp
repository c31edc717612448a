/*
 * Looks up message texts by number in a constant table. The table is checked for order at compile
 * time because MessageString finds an id by binary search. Texts come back exactly as stored, so a
 * caller has to fill in placeholders such as %d itself.
 */
#include "foundation/message_strings.h"

#include <algorithm>
#include <iterator>

namespace {

// The views refer to string literals, so a text handed out stays valid for the whole run.
struct MessageEntry {
  int id;
  std::string_view text;
};

// Sorted by id.
constexpr MessageEntry kMessages[] = {
    {40224, "Error"},
    {40225, "System error"},
    {40228, "Warning"},
    {40233, "Status"},
    {40272, "Help note"},
    {40280, "Load data error"},
    {40281, "Reading data point %d of %d"},
    {40284, "The data file is missing some data"},
    {40325, "Waveform data file load error, displaying Spice Engine Log"},
    {40347, "***Welcome***"},
    {40348, "Mouse pointer over the component/pin/label and 'q' or double click for properties"},
    {40349, "Left button drag to zoom waveforms"},
    {40350, "'a', right mouse click or green A button to zoom back out of the waveform"},
    {40351, "To delete component, cursor over and press delete"},
    {40352, "To delete graph, click on graph top, then press delete"},
    {40353, "To remove one waveform, cursor over it, then press delete"},
    {40354, "Double click on waveform graph to set the graph up"},
    {40355, "Shift click on waveform to reset/swap axis labels"},
    {40356, "Alt click on wire or pin to display signal"},
    {40357, "Shift click on wire or pin to undisplay signal"},
    {40358, "Shift click on waveform to select that signal for axis labels"},
    {40359, "Ctrl click on waveform to swap cursor"},
    {40360, "Double click on waveform and OK to reset labels"},
    {40361, "Decend: Keyboard 'd' when symbol mouse boxed or Ctrl dbl-click symbol to create or descend into it"},
    {40362, "ESC, resets the schematic state and may redraw screen"},
    {40363, "Read the Windows Help (green ? button)!"},
    {40364, "Unable to open log file"},
    {40365, "Start of XSpice log file:"},
    {40366, "Unknown XSpice error"},
    {40367, "End of XSpice log file:"},
    {40374, "Model found"},
    {40377, "Reading data point %d of %d"},
    {40389, "Number of points is zero"},
    {40390, "Invalid waveform header in xspice output file."},
    {40391, "Invalid waveform data in xspice output file."},
};

// An entry added out of order stops the build; at run time it could make the search miss ids that
// are present. Equal ids pass this check, and the search would then find the first of them.
static_assert(std::is_sorted(std::begin(kMessages), std::end(kMessages),
                             [](const MessageEntry& a, const MessageEntry& b) { return a.id < b.id; }));

}  // namespace

std::string_view MessageString(int id) {
  // Finds the first entry whose id is not below the one asked for, which need not be a match:
  // 40226 lands on 40228.
  const auto found = std::lower_bound(std::begin(kMessages), std::end(kMessages), id,
                                      [](const MessageEntry& e, int key) { return e.id < key; });
  // The end test comes first because an id above the last entry, such as 40400, leaves nothing to
  // dereference.
  return found != std::end(kMessages) && found->id == id ? found->text : std::string_view();
}
