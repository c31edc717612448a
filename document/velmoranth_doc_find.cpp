// Find On Schematic: the objects of a page whose chosen label matches a
// text are selected on every copy of the page, so that what a later
// Delete or turn does is the same whichever view's copy is saved.

#include <algorithm>
#include <cctype>
#include <string>

#include "dialogs/sheets/search_on_schematic_dialog.h"
#include "document/velmoranth_doc.h"
#include "document/velmoranth_view_port.h"
#include "platform/dialog_results.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"

namespace {

constexpr const char* kSearchResultsTitle = "Search results";
constexpr const char* kNoMatch = "No match for text found.";
constexpr int32_t kIdle = 0;
constexpr int32_t kSelected = 1;
constexpr size_t kDesignatorLabel = 3;

std::string LowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  return text;
}

std::string Trimmed(const std::string& text) {
  const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
  auto first = std::find_if_not(text.begin(), text.end(), blank);
  auto last = std::find_if_not(text.rbegin(), std::make_reverse_iterator(first), blank).base();
  return std::string(first, last);
}

// The label the search type compares: types 0 to 2 name their own label,
// the designator's and the net name's are both label 3.
size_t LabelOfSearchType(int32_t type) {
  return type >= 0 && type <= 2 ? size_t(type) : kDesignatorLabel;
}

struct Search {
  std::string text;  // trimmed and lower-cased
  size_t label;
  bool wires;
  bool contains;
};

bool Matches(const TCSchematicObject& object, const Search& search) {
  if (object.IsWire() != search.wires) return false;
  // A part drawn with fewer labels than the search needs has nothing to
  // compare: it is passed over, and the search goes on.
  if (search.label >= object.record.LabelCount()) return false;
  const std::string label = LowerCase(object.GetLabelText(search.label));
  return search.contains ? label.find(search.text) != std::string::npos : label == search.text;
}

}  // namespace

void TCVelmoranthDoc::OnFindOnSchematic(TCVelmoranthViewPort* view) {
  if (!IsOwnView(view) || view->GetManager() == nullptr) return;
  vel::TCSearchOnSchematic& dialog = *m_pFindDlg;
  if (dialog.DoModal() != vel::kIdOk) return;
  TCSchematicManager* own = view->GetManager();
  if (own == nullptr) return;
  const Search search{LowerCase(Trimmed(dialog.GetText())), LabelOfSearchType(dialog.GetSearchType()),
                      dialog.GetSearchType() == vel::TCSearchOnSchematic::kSearchWires,
                      dialog.GetMatchMode() == vel::TCSearchOnSchematic::kContains};
  const int32_t pageId = view->GetPageId();
  bool matched = false;
  Guarded(false, [&] {
    // Every copy chooses from its own objects: copies of one page hold
    // the same list, and each keeps the selection its commands act on.
    for (TCSchematicManager* manager : ManagersOfPage(own->GetPageNumber())) {
      manager->DeselectAll(true);
      for (size_t i = 0; i < manager->GetObjectCount(); ++i) {
        if (!Matches(manager->GetObjectAt(i), search)) continue;
        manager->SelectObjectAt(int32_t(i), false);
        if (manager == own) matched = true;
      }
    }
    return true;
  });
  SetModeOfPage(pageId, matched ? kSelected : kIdle);
  if (!matched) ReportMessage(kSearchResultsTitle, kNoMatch);
}
