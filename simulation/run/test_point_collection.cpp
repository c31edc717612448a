/*
 * Turns the probe objects on a document's pages into list entries, and walks the linked documents
 * below a root so that a caller can collect from each in turn. Entries are keyed by lower-cased
 * node name, and the list carries over between calls, so the document collected first decides the
 * form of a shared node.
 */
#include "simulation/run/test_point_collection.h"

#include <algorithm>
#include <unordered_set>

#include "document/velmoranth_doc.h"
#include "foundation/ascii_text.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "schematic/wire_connectivity.h"

namespace vel {
namespace {

// The node a marker sits on is the net name of its one pin.
constexpr size_t kMarkerPin = 0;
constexpr size_t kNetNameLabel = 4;

TCTestPointData EntryOf(const TCSchematicObject& marker) {
  TCTestPointData entry;
  entry.firstName = ToLowerAscii(marker.GetPinLabelText(kMarkerPin, kNetNameLabel));
  entry.value1 = marker.GetSubKind();
  entry.value5 = 1;
  entry.value6 = marker.GetSubKind();
  return entry;
}

}  // namespace

bool CollectTestPoints(TCVelmoranthDoc& doc, std::vector<TCTestPointData>& list) {
  bool found = false;
  for (TCSchematicManager* manager : doc.GetPages()) {
    if (!manager) continue;
    for (size_t i = 0; i < manager->GetObjectCount(); ++i) {
      const TCSchematicObject& object = manager->GetObjectAt(i);
      if (object.record.objectKind != kProbeObjectKind) continue;
      // Set before the duplicate check, so a page whose markers are all listed already still
      // counts.
      found = true;
      TCTestPointData entry = EntryOf(object);
      const bool listed = std::any_of(list.begin(), list.end(), [&](const TCTestPointData& known) {
        return known.firstName == entry.firstName;
      });
      if (!listed) list.push_back(std::move(entry));
    }
  }
  return found;
}

std::vector<TCVelmoranthDoc*> SubSchematicsBelow(TCVelmoranthDoc& root) {
  std::vector<TCVelmoranthDoc*> below;
  std::unordered_set<const TCVelmoranthDoc*> visited{&root};
  std::vector<TCVelmoranthDoc*> pending = root.GetLinkedChildren();
  // The stack is popped from its back, so children go on in reverse. With root linking A and B,
  // and A linking C, pending goes from [B, A] to [B, C], giving A, C, B.
  std::reverse(pending.begin(), pending.end());
  while (!pending.empty()) {
    TCVelmoranthDoc* doc = pending.back();
    pending.pop_back();
    if (!visited.insert(doc).second) continue;
    below.push_back(doc);
    const std::vector<TCVelmoranthDoc*> children = doc->GetLinkedChildren();
    pending.insert(pending.end(), children.rbegin(), children.rend());
  }
  return below;
}

}  // namespace vel
