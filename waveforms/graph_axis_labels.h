#pragma once
// A graph's axis captions and value labels, written into its component
// record's labels from entry 5 on, measured with the graph label font at
// the graph's zoom.

class TCSchematicObject;

namespace vel {

bool BuildXAxisLabels(TCSchematicObject& graph);
bool BuildMagnitudeAxisLabels(TCSchematicObject& graph);
bool BuildPhaseAxisLabels(TCSchematicObject& graph);
// The axis caches, the record labels cut to the graph's own five, then
// the three builders; nothing without runs, header, signals or run 0.
void BuildGraphLabels(TCSchematicObject& graph);

}  // namespace vel
