#pragma once
// The test markers of a schematic's pages, gathered before a run so that
// the graphs after it show the nodes the user marked, each in the display
// form chosen for its marker.

#include <vector>

#include "schematic/records/test_point_data.h"

class TCVelmoranthDoc;

namespace vel {

// Appends one entry per node name not yet in `list` (names lower-cased;
// the first marker met, in page and object order, gives the form). True
// when any page holds a marker, whether or not it added an entry.
bool CollectTestPoints(TCVelmoranthDoc& doc, std::vector<TCTestPointData>& list);
// The open sub-schematics linked below `root`: each child in the order it
// was linked, followed by its own children, each document once (a parent
// chain that loops back visits nobody twice). The run gathers their
// markers into the root's list, as their netlisting does.
std::vector<TCVelmoranthDoc*> SubSchematicsBelow(TCVelmoranthDoc& root);

}  // namespace vel
