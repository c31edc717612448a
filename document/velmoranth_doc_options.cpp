// The page's options sheet: the page record of the view's page and the
// program's drawing, colour and font records, edited together.

#include <memory>
#include <set>
#include <string>

#include "dialogs/sheets/schematic_options_sheet.h"
#include "document/schematic_template.h"
#include "document/drawing_settings_views.h"
#include "document/later_editor_hooks.h"
#include "document/velmoranth_doc.h"
#include "document/velmoranth_view_port.h"
#include "platform/guarded.h"
#include "schematic/schematic_manager.h"
#include "simulation/settings/velmoranth_global_data.h"

namespace {

// The colours are the program's, not the page's: every page of every open
// schematic takes them (with `objects`: the objects' own colours changed),
// or pages not shown now would keep the old colours beside objects placed
// later, on screen and in print. Shown pages take them and repaint at once
// (the views in `redrawn` already did); a page not shown takes them when it
// is next drawn anywhere, so a change costs what the user sees, not every
// page of every schematic.
void RecolourEverySchematic(TCVelmoranthDoc& here, bool objects, std::set<const TCSchematicManager*>& redrawn) {
  std::vector<TCVelmoranthDoc*> documents;
  if (const TCSchematicTemplate* schematics = GetSchematicTemplate()) documents = schematics->Documents();
  bool hereListed = false;
  for (const TCVelmoranthDoc* doc : documents) hereListed = hereListed || doc == &here;
  if (!hereListed) documents.push_back(&here);
  for (TCVelmoranthDoc* doc : documents) {
    for (const auto& manager : doc->GetManagers()) {
      if (redrawn.count(manager.get()) != 0) continue;
      if (manager->IsShown()) {
        if (objects) manager->ApplyColourSettings();
        manager->Redraw();
      } else if (objects) {
        manager->MarkColoursStale();
      }
      redrawn.insert(manager.get());
    }
  }
}

}  // namespace

std::string TCVelmoranthDoc::PageEntryName(const TCSchematicPageData& page) {
  return page.pageTitle + " " + std::to_string(page.pageNumber);
}

void TCVelmoranthDoc::RenamePageEntry(const TCSchematicPageData& page, int32_t pageId) {
  const int index = m_pageIds.FindIdIndex(pageId);
  if (index < 0) return;
  m_pageIds.SetEntry(index, {pageId, PageEntryName(page)});
}

void TCVelmoranthDoc::OnSchematicOptionsOfFirstView() {
  TCVelmoranthViewPort* first = GetFirstView();
  if (first != nullptr && first->GetManager() != nullptr) OnSchematicOptions(first, first->GetManager());
}

void TCVelmoranthDoc::OnSchematicOptions(TCVelmoranthViewPort* view, TCSchematicManager* manager) {
  vel::ReportLaterEditor(vel::LaterEditor::kSchematicOptions, nullptr);
  if (manager == nullptr) return;
  vel::GuardedRun([&] {
    TCVelmoranthGlobalData& program = GetVelmoranthGlobalData();
    // The settings record is large: the local one lives on the heap.
    auto local = std::make_unique<TCVelmoranthGlobalData>();
    local->PageData = manager->GetPageData();
    local->PageData.fileName = GetSchematicPath();
    local->Draw.Copy(program.Draw);
    local->Colors.Copy(program.Colors);
    local->Fonts.Copy(program.Fonts);
    const TCSchematicPageData shown = local->PageData;

    vel::TCVelmoranthSchematicProperty sheet;
    sheet.SetSettings(*local);
    if (sheet.DoModal() != vel::kIdOk) return;
    const TCVelmoranthGlobalData& edited = sheet.GetSettings();
    local->PageData = edited.PageData;
    local->Draw.Copy(edited.Draw);
    local->Colors.Copy(edited.Colors);
    local->Fonts.Copy(edited.Fonts);

    const bool dots = local->Draw.ConnectionDots != 0 &&
                      local->Draw.ConnectionDotSize != program.Draw.ConnectionDotSize;
    // The page's background and grid are painted from the record as they
    // are; only the objects' own colours (words 2 to 19) are kept in each
    // object. The black-and-white flag is for printing alone.
    bool objectColours = false;
    bool pageColours = false;
    for (size_t word = 0; word + 1 < TCVelmoranthColorData::kColorCount; ++word) {
      if (local->Colors.Colors[word] == program.Colors.Colors[word]) continue;
      (word < 2 ? pageColours : objectColours) = true;
    }
    const bool colours = objectColours || pageColours;
    const bool pageChanged = !(local->PageData == shown);

    program.Draw.Copy(local->Draw);
    program.Colors.Copy(local->Colors);
    program.Fonts.Copy(local->Fonts);
    vel::ApplyDrawingSettingsViews(program);

    // Every copy of the page takes the record and repaints in the colours
    // as they are now; the selection and the views' modes stay as the user
    // left them.
    std::set<const TCSchematicManager*> redrawn;
    const auto refresh = [&](TCSchematicManager& page) {
      page.SetPageData(local->PageData);
      page.ApplyColourSettings();
      if (dots) page.MarkWireEnds();
      page.Redraw();
      redrawn.insert(&page);
    };
    // A page of another document (the symbol editor's) is refreshed alone:
    // this document's pages and names stay as they are.
    if (view == nullptr || !IsOwnView(view) || view->GetManager() != manager) {
      refresh(*manager);
      if (colours) RecolourEverySchematic(*this, objectColours, redrawn);
      return;
    }
    // The title shows the mark of a modified document: set before the
    // titles are rebuilt.
    if (pageChanged) SetModifiedFlag(true);
    const int32_t pageId = view->GetPageId();
    RenamePageEntry(local->PageData, pageId);
    for (TCVelmoranthViewPort* each : std::vector(GetViews())) {
      TCSchematicManager* page = each->GetManager();
      if (page == nullptr || each->GetPageId() != pageId) continue;
      refresh(*page);
      UpdateFrameTitle(each);
    }
    if (colours) RecolourEverySchematic(*this, objectColours, redrawn);
  });
}
