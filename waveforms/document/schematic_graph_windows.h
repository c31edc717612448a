#pragma once
// A schematic's graph windows: the layout file beside the schematic opened
// or made, new numbered graph windows, and the results of a finished run
// shown in them. The run road calls ShowResultGraphs when a run list has
// loaded its results, and PrepareGraphsForRun before a run when the
// schematic's graphs are to start again.

#include <string>
#include <vector>

class TCOutputWaveformDoc;
class TCTestPointData;
class TCVelmoranthDoc;

namespace vel {

// The waveform document of the layout file `path`, owned by `doc` and kept
// in its windows list: the open one brought forward, else the file
// opened; a missing file is first made as an empty layout. Null when no
// template is registered or nothing could be opened or made.
TCOutputWaveformDoc* OpenGraphDocument(TCVelmoranthDoc& doc, const std::string& path);
// 32777 "&Graphical Display": the root opens this schematic's layout.
TCOutputWaveformDoc* OnGraphicalDisplay(TCVelmoranthDoc& doc);
// 33051 "New Graph": the next numbered layout beside the schematic's own
// ("ampGraph0.qvg", "ampGraph1.qvg", ...), made empty, listed and opened.
TCOutputWaveformDoc* OnNewGraphWindow(TCVelmoranthDoc& doc);

// After a run list has loaded its results into `doc`'s runs: the open
// layout document shows them with `testPoints`; without one, and with
// "Automatically display graphs" on, the layout is opened (or made) and
// shows them. A run without an analysis record closes the layout window.
// Answers the document showing the results, or null.
TCOutputWaveformDoc* ShowResultGraphs(TCVelmoranthDoc& doc,
                                      const std::vector<TCTestPointData>& testPoints);
// Before a run of a schematic whose graphs were edited: with results on
// hand the open layout clears its automatic graphs, without them it is
// closed; the graphs of the first view's page then start afresh.
void PrepareGraphsForRun(TCVelmoranthDoc& doc);
// The open layout window closed without saving and the layout file
// deleted: the graphs start again from their default setups.
void DiscardGraphLayout(TCVelmoranthDoc& doc);
// A run of `doc` ended without results: the signals pane and the cursor
// read-out are emptied, and the open layout window's graphs are drawn
// again from the emptied runs.
void ShowFailedRun(TCVelmoranthDoc& doc);

// Installs these operations as the document layer's result-graphs link,
// and the graph window as the display of marching runs, for the life of
// the program (idempotent).
void InstallSchematicGraphWindows();

}  // namespace vel
