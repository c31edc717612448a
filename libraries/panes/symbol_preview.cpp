/*
 * Fills a private preview page with one library symbol or one saved circuit. For a symbol, the
 * library record is copied, reduced to its bare drawing, shifted by an amount chosen from its name
 * and inserted. A circuit is first loaded into a temporary clipboard and then pasted. Both routes
 * empty the page before they add anything. A double click relies on the symbol copy kept from the
 * last symbol display to tell the registered editor opening what to open.
 */
#include "libraries/panes/symbol_preview.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "foundation/ascii_text.h"
#include "foundation/file_helpers.h"
#include "libraries/symbol_editor_opening_link.h"
#include "libraries/velmoranth_data_base.h"
#include "schematic/schematic_clipboard.h"
#include "schematic/schematic_manager.h"

namespace {

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// The square multi-pin blocks, by name, and the offset that centres each.
struct BlockOffset {
  // Compared for equality with a lower-cased symbol name, so entries must be lower case.
  std::string_view name;
  int32_t offset;
};
// Each offset is 8 times the pins per side plus 16: 4 gives 48, 16 gives 144.
constexpr std::array<BlockOffset, 6> kBlockOffsets{{
    {"4by4pin", 48}, {"6by6pin", 64}, {"8by8pin", 80}, {"10by10pin", 96}, {"12by12pin", 112}, {"16by16pin", 144},
}};

// The first match wins, so the specific names come before the general ones: "flyback triple" would
// otherwise take the "triple" offset of {-208, 88}.
vel::Point TransformerOffset(std::string_view name) {
  if (Contains(name, "tube output")) return {-32, 0};
  if (Contains(name, "flyback triple")) return {0, -32};
  if (Contains(name, "single")) return {-32, 0};
  if (Contains(name, "dual")) return {-128, 48};
  if (Contains(name, "triple")) return {-208, 88};
  if (Contains(name, "quad")) return {-288, 128};
  return {-32, 32};
}

}  // namespace

TCSymbolPreView::TCSymbolPreView() : page_(std::make_unique<TCSchematicManager>()) {
  page_->SetPreviewPage(true);
}

TCSymbolPreView::~TCSymbolPreView() = default;

vel::Point TCSymbolPreView::SymbolPlacementOffset(TCSchematicObjectData& record) {
  const std::string name = ToLowerAscii(record.symbol.symbolName);
  if (Contains(name, "humbuck")) return {-96, -16};
  for (std::string_view gate : {"digital or", "digital nor", "ex-or", "ex-nor", "analog or", "analog nor"}) {
    if (Contains(name, gate)) return {-96, 0};
  }
  if (Contains(name, "currentmodecontroller") || Contains(name, "voltagemodecontroller")) return {-64, 0};
  // These are whole-name matches, unlike the substring tests above; a longer name that merely
  // contains "pwm" falls through to the later rules.
  if (name == "dualnpn" || name == "dualpnp" || name == "dualnpnmat02") return {-32, 0};
  if (name == "quadnpnmat04" || name == "quadpnp") return {0, -128};
  if (name == "pwm") return {-32, 0};
  if (!Contains(name, "transformer")) {
    for (const BlockOffset& block : kBlockOffsets) {
      if (name == block.name) {
        record.rotation = 3;
        return {block.offset, block.offset};
      }
    }
    return {0, 0};
  }
  record.rotation = 2;
  return TransformerOffset(name);
}

vel::Rect TCSymbolPreView::SymbolLineBounds(const TCSchematicObjectData& record) {
  const std::vector<TCLineData>& lines = record.symbol.lines;
  if (lines.empty()) return {};
  // Seeded from a real point, not zero, so a drawing away from the origin does not get bounds
  // stretched to (0, 0).
  vel::Rect bounds(lines.front().first.x, lines.front().first.y, lines.front().first.x, lines.front().first.y);
  for (const TCLineData& line : lines) {
    for (const vel::Point& point : {line.first, line.second}) {
      bounds.left = std::min(bounds.left, point.x);
      bounds.top = std::min(bounds.top, point.y);
      bounds.right = std::max(bounds.right, point.x);
      bounds.bottom = std::max(bounds.bottom, point.y);
    }
  }
  return bounds;
}

// A record without lines comes back unchanged with empty bounds. The bounds are those of the
// stored points, taken without regard to rotation.
vel::Rect TCSymbolPreView::PrepareSymbolForPreview(TCSchematicObjectData& record) {
  const vel::Rect bounds = SymbolLineBounds(record);
  if (record.symbol.lines.empty()) return bounds;
  record.rotation = 1;
  record.mirrored = 0;
  // The two display flags of the record itself.
  record.flagA = 0;
  record.namedWire = 0;
  for (size_t i = 0; i < record.LabelCount(); ++i) record.LabelAt(i).visible = 0;
  for (TCSchematicPinData& pin : record.pins) {
    for (TCGraphicPinObjectData& part : pin.parts) part.visible = 0;
  }
  return bounds;
}

void TCSymbolPreView::ClearPage() {
  // The preview page holds nothing else, and nothing of it is kept for
  // an undelete.
  page_->DeselectAll(false);
  page_->ClearObjects();
}

bool TCSymbolPreView::ShowLibrarySymbol(const std::string& path, const std::string& name) {
  ClearPage();
  TCVelmoranthDataBase& db = GetVelmoranthDataBase();
  const TCSymbolDataBaseData* file = db.symbolDataBase.File(db.FindSymbolLibrary(path));
  const TCSchematicObjectData* symbol = file == nullptr ? nullptr : file->Symbol(file->FindSymbol(name));
  if (symbol == nullptr) return false;
  // The preview changes rotation and visibility, so it works on its own copy and leaves the
  // library record alone.
  shown_ = *symbol;
  const vel::Rect bounds = PrepareSymbolForPreview(shown_);
  if (shown_.symbol.lines.empty()) return false;
  const TCLineData& firstLine = shown_.symbol.lines.front();
  const vel::Point start = firstLine.first == firstLine.second ? vel::Point{32, 32} : firstLine.first;
  // Must follow PrepareSymbolForPreview, which resets the rotation to 1; in the opposite order the
  // 2 or 3 set here for transformers and blocks would be lost.
  const vel::Point offset = SymbolPlacementOffset(shown_);
  // With offset 0, start 10, width 64, second point 0 and left bound 10, x is 0 + 10 + 32 + 16 - 0
  // - 10 = 48.
  const int32_t x = offset.x + start.x + (shown_.width >> 1) + 16 - shown_.secondPoint.x - bounds.left;
  const int32_t y = offset.y + start.y + (shown_.height >> 1) + 16 - shown_.secondPoint.y - bounds.top;
  if (!page_->InsertNewObject(x, y, 0, -1, &shown_)) return false;
  page_->DeselectAll(false);
  page_->Redraw();
  return true;
}

bool TCSymbolPreView::ShowCircuitFile(const std::string& folder, const std::string& fileName) {
  std::string path = folder;
  // An empty folder gets no separator, so the file name is then used as the whole path.
  if (!path.empty() && path.back() != '\\' && path.back() != '/') path += '\\';
  path += fileName;
  if (!FileExists(path)) return false;
  TCVelmoranthClipboard circuit;
  // A damaged file throws the archive's exception: the page stays as it was.
  bool loaded = false;
  try {
    loaded = circuit.LoadFromFile(path);
  } catch (const std::exception&) {
    loaded = false;
  }
  if (!loaded) return false;
  // Cleared only after the load has succeeded, which is what keeps the previous contents on a
  // failed read.
  ClearPage();
  circuit.SetZoom(0.5f);
  vel::Rect bounds;
  if (circuit.GetPage() != nullptr) circuit.GetPage()->GetObjectsBounds(bounds);
  const bool pasted = circuit.PasteInto(page_.get(), bounds.left, bounds.top, {});
  page_->DeselectAll(true);
  return pasted;
}

bool TCSymbolPreView::OnDoubleClick(vel::Point point) {
  const SymbolEditorOpening& opening = GetSymbolEditorOpening();
  if (!opening) return false;
  constexpr int32_t kComponentHit = 1;
  const TCHitTestResult hit = page_->HitTest(point.x, point.y, false, true, false);
  if (hit.hitPart != kComponentHit) return false;
  const TCSymbolData& shown = shown_.symbol;
  if (shown.libraryFile.empty() || shown.symbolName.empty()) return false;
  TCSchematicObjectData found;
  found.symbol.symbolName = shown.symbolName;
  found.symbol.libraryFile = shown.libraryFile;
  found.symbol.libraryFolder = shown.libraryFolder;
  // Looked up again by name, file and folder, so a symbol no longer found in the library does not
  // open the editor.
  if (!GetVelmoranthDataBase().symbolDataBase.FindSymbol(found)) return false;
  return opening(shown.libraryFolder, shown.libraryFile, shown.symbolName);
}

void TCSymbolPreView::OnScrolled(vel::Point position) {
  // The origin moves against the scroll: position (100, 40) gives origin (-100, -40).
  page_->SetViewportOrigin({-position.x, -position.y});
  page_->SetScrollPosition(position);
}
