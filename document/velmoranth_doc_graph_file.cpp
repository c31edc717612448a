// A graph layout file made for the schematic without opening a window.

#include <stdexcept>

#include "document/graph_file_link.h"
#include "document/velmoranth_doc.h"

namespace {

// The designator class of graph boxes: a new layout starts its count.
constexpr size_t kGraphBoxCounter = 22;

}  // namespace

bool TCVelmoranthDoc::CreateGraphFile(const std::string& path) {
  // The layouts show the root's runs: only the root makes one.
  if (GetRootDocument() != this) return false;
  TCGraphFileMaker* maker = GetGraphFileMaker();
  if (maker == nullptr || !maker->HasGraphTemplate()) return false;
  std::vector<int32_t>& counters = m_data.m_designatorCounters;
  if (counters.size() <= kGraphBoxCounter) throw std::invalid_argument("the designator counters end before graph boxes");
  // Opening and saving make the layout: a schematic just read or written
  // must not come up modified, so the count starts again unmarked.
  counters[kGraphBoxCounter] = 1;
  return maker->MakeGraphFile(*this, path);
}
