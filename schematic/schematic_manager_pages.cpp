// Whole-page operations: the first objects of a new schematic page (title
// block and ground), keeping the title block in its corner, copying one
// page onto another, refreshing one object from a changed record, new
// colours for every object and the operating-point texts of a component.

#include <memory>
#include <string>
#include <vector>

#include "foundation/spice_value.h"
#include "libraries/velmoranth_data_base.h"
#include "schematic/object_bounds_index.h"
#include "schematic/schematic_manager.h"

#include "schematic/records/tracked_rect.h"
#include "schematic/schematic_object.h"

namespace {

constexpr int kTitleBlockEntry = TCSchematicObjectData::kTitleBlockObject;
constexpr int kGroundEntry = 22;
constexpr vel::Point kGroundPlace{64, 64};

}  // namespace

vel::Point TCSchematicManager::TitleBlockCorner() const {
  const TCSchematicObjectData& entry = GetVelmoranthDataBase().BuiltinEntryAt(kTitleBlockEntry);
  const double zoom = GetZoom();
  return vel::Point(innerBorder_.right - int32_t(entry.width / 2.0 * zoom),
                    innerBorder_.bottom - int32_t(entry.height / 2.0 * zoom));
}

bool TCSchematicManager::PlaceTitleBlock() {
  const bool placed = InsertTitleBlock();
  if (placed) Redraw();
  return placed;
}

bool TCSchematicManager::PlaceGround() {
  const bool placed = InsertGround();
  if (placed) Redraw();
  return placed;
}

bool TCSchematicManager::PlaceFirstObjects() {
  // One repaint shows both: a new page is drawn once instead of twice. It
  // is the page's first drawing, so it runs whatever went in.
  const bool titleBlock = InsertTitleBlock();
  const bool ground = InsertGround();
  Redraw();
  return titleBlock && ground;
}

bool TCSchematicManager::InsertTitleBlock() {
  ComputePageBorder();
  const vel::Point corner = TitleBlockCorner();
  if (!InsertNewObject(corner.x, corner.y, kTitleBlockEntry, 0, nullptr)) return false;
  if (currentObject_ != nullptr) currentObject_->Deselect();
  return true;
}

bool TCSchematicManager::InsertGround() {
  if (!InsertNewObject(kGroundPlace.x, kGroundPlace.y, kGroundEntry, 0, nullptr)) return false;
  if (currentObject_ != nullptr) currentObject_->Deselect();
  return true;
}

void TCSchematicManager::MoveTitleBlockToCorner() {
  // Finding the title block touches every object, at every repaint; while
  // the painted areas still file this very list it is where it was.
  const bool listUnchanged = titleBlockFound_.known &&
                             titleBlockFound_.filing == paintedAreas_.BuildCount() &&
                             paintedAreas_.Current(settings_.objects);
  if (!listUnchanged) titleBlockFound_ = {true, paintedAreas_.BuildCount(), IndexOfTitleBlock()};
  const int32_t index = titleBlockFound_.index;
  if (index < 0) return;
  // A title block the user placed elsewhere on purpose says so in value C.
  if (settings_.objects[size_t(index)]->record.valueC != 0) return;
  DrawObjectAt(index, TitleBlockCorner(), false);
}

bool TCSchematicManager::CopyPageFrom(const TCSchematicManager& source) {
  if (!HasLiveView() || &source == this) return false;
  settings_.CopyFrom(source.settings_);
  runData_ = source.runData_;
  // The copies keep the source's colours: old ones stay marked old.
  coloursStale_ = coloursStale_ || source.coloursStale_;
  DeleteAllObjects();
  settings_.objects.reserve(source.settings_.objects.size());
  const TCPictureBudgetScope atWork(pictureBudget_.Get());
  for (const auto& original : source.settings_.objects) {
    auto copy = std::make_unique<TCSchematicObject>();
    copy->symbolEditor = original->symbolEditor;
    // The copy takes the original's picture and parts whatever the record
    // builds to at this zoom; building first only sizes its parts.
    copy->CreateFromRecord(nullptr, original->record, GetZoom());
    copy->CopyFrom(*original);
    settings_.objects.push_back(std::move(copy));
  }
  return true;
}

bool TCSchematicManager::RefreshObjectAt(int32_t index, const TCSchematicObjectData& record) {
  if (index < 0 || size_t(index) >= settings_.objects.size()) return false;
  TCSchematicObject& object = *settings_.objects[size_t(index)];
  // `record` may be the object's own record, which the rebuild replaces.
  const TCSchematicObjectData source(record);
  // Only this object changes: it is filed again in this page's indexes,
  // and no other page's or view's indexes go out of date for it.
  bool rebuilt = false;
  vel::Rect painted;
  bool alwaysAsked = false;
  // The hover frame would be painted over in part and inverted back later.
  ClearHoverMark();
  const CollectedRepaint collecting(*this);
  // Its pins may move, come or go: the wire ends at either place may need
  // other dots, and no later pass walks the page to find them.
  const vel::Rect before = vel::ObjectHitBounds(object);
  vel::Rect after;
  {
    const vel::AccountedGeometryChange ownChange;
    NoteRepaintOf(object);
    rebuilt = object.RebuildFromData(nullptr, source);
    if (rebuilt) {
      const vel::Point at = object.GetScreenPosition();
      object.DrawWithParts(nullptr, at.x, at.y, false);
      painted = PaintedPageAreaOf(object, alwaysAsked);
    }
    NoteRepaintOf(object);
    after = vel::ObjectHitBounds(object);
  }
  hitIndex_.Refile(settings_.objects, size_t(index));
  paintedAreas_.Refile(settings_.objects, size_t(index), painted, alwaysAsked);
  wireEnds_.Touch(before);
  wireEnds_.Touch(after);
  // Shown at once: every view of the page has its own page, each rebuilt
  // by this call.
  if (!symbolEditorPage_) ShowWireEndsAfterEdit();
  RedrawArea(repaintArea_);
  // The rebuilt object may have become the title block, or stopped being it.
  titleBlockFound_.known = false;
  return rebuilt;
}

void TCSchematicManager::ApplyColourSettings() {
  coloursStale_ = false;
  for (auto& object : settings_.objects) object->ApplyColours();
}

void TCSchematicManager::RefreshStaleColours() {
  if (coloursStale_) ApplyColourSettings();
}

std::string TCSchematicManager::ParameterListText(const TCSchematicObject* object) {
  std::string text;
  if (object == nullptr) return text;
  for (const TCNameValueData& pair : object->record.parameterPairs) {
    text += '\n';
    text += pair.name;
    text += '=';
    text += pair.isText && !pair.textValue.empty() ? pair.textValue
                                                   : FormatSpiceValue(pair.value);
  }
  return text;
}

int32_t TCSchematicManager::AppendNameValue(std::vector<TCNameValueData>& list,
                                            const TCNameValueData& pair) {
  list.push_back(pair);
  return int32_t(list.size() - 1);
}
