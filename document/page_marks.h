#pragma once
// The page marks of a schematic: a page manager sets its mark while the
// user drags objects other than probes, so that the next run refits the
// graphs of that page.

class TCVelmoranthDoc;
class TCVelmoranthViewPort;

namespace vel {

// True when a view of the page of `doc`'s first view carries the mark.
bool IsPageMarked(const TCVelmoranthDoc& doc);
// Every view of `view`'s page refits its automatic graphs and repaints;
// then the marks of that page are cleared.
void ClearPageMarks(TCVelmoranthDoc& doc, const TCVelmoranthViewPort* view);

}  // namespace vel
