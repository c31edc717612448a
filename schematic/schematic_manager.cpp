/*
 * Keeps one page's object list in step with the raw pointers that refer into it, and holds its
 * view, page number, zoom and grid pitch. The list owns the objects, while the hover, wire,
 * repaint and edit records hold plain addresses. AppendObject therefore enters a new object in
 * whichever records are collecting, and ForgetObject must take an address out of them before the
 * object is freed.
 */
#include "schematic/schematic_manager.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "schematic/records/graphic_settings.h"
#include "schematic/schematic_object.h"
#include "schematic/records/zoom_table.h"

VEL_IMPLEMENT_SERIAL(TCSchematicManager, 100)

TCSchematicManager::TCSchematicManager() {
  settings_.zoom = kInitialZoom;
  pinNumbers_.Init(kPinNumberBlockSize);
}

TCSchematicManager::~TCSchematicManager() {
  DeleteAllObjects();
  deletedObjects_.clear();
}

void TCSchematicManager::SetView(SchematicPageView* view) {
  settings_.view = view;
  settings_.viewAttached = view != nullptr ? 1 : 0;
  // A page shown again shows the colours the program has now.
  if (view != nullptr) RefreshStaleColours();
}

bool TCSchematicManager::SetPageNumber(int32_t number) {
  settings_.pageNumber = number;
  for (auto& object : settings_.objects) object->SetPageNumber(number);
  return true;
}

void TCSchematicManager::SetPageData(const TCSchematicPageData& data) {
  // Made on the first call if absent; later calls assign into the same record, so a reference from
  // GetPageData stays valid.
  if (!settings_.pageData) settings_.pageData = std::make_unique<TCSchematicPageData>();
  *settings_.pageData = data;
}

float TCSchematicManager::GetZoom() const {
  // The stored zoom is left as it is, so Settings().zoom can differ from this answer.
  return IsUsableZoom(settings_.zoom) ? settings_.zoom : kFallbackZoom;
}

int32_t TCSchematicManager::GetGridPitch() const {
  const vel::GraphicDrawSettings& draw = vel::GetGraphicSettings().draw;
  return std::max(1, symbolEditorPage_ ? draw.symbolEditorGridSize : draw.gridSize);
}

void TCSchematicManager::SetSymbolEditorDrawing() {
  // The whole record is copied, changed in one field and set again, so the other program-wide
  // settings keep their values.
  vel::GraphicSettings settings = vel::GetGraphicSettings();
  settings.draw.snappingSuspended = 1;
  vel::SetGraphicSettings(settings);
}

void TCSchematicManager::ClearSymbolEditorDrawing() {
  vel::GraphicSettings settings = vel::GetGraphicSettings();
  settings.draw.snappingSuspended = 0;
  vel::SetGraphicSettings(settings);
}

TCSchematicObject& TCSchematicManager::GetObjectAt(size_t index) {
  if (index >= settings_.objects.size()) throw std::invalid_argument("page object index out of range");
  return *settings_.objects[index];
}

const TCSchematicObject& TCSchematicManager::GetObjectAt(size_t index) const {
  if (index >= settings_.objects.size()) throw std::invalid_argument("page object index out of range");
  return *settings_.objects[index];
}

TCSchematicObject& TCSchematicManager::AppendObject(std::unique_ptr<TCSchematicObject> object) {
  if (!object) throw std::invalid_argument("no page object to append");
  {
    // A label that comes from another page (pasted, brought back) holds
    // its pictures where it was: from now on this page counts them.
    const TCPictureBudgetScope atWork(pictureBudget_.Get());
    object->FollowPictureBudgetWithParts();
  }
  // Moving the owner leaves the object at its address, so the pointers noted below and the
  // answered reference still hold when the vector grows later.
  settings_.objects.push_back(std::move(object));
  if (collectingRepaint_) repaintAfter_.push_back(settings_.objects.back().get());
  if (liveEdit_ != nullptr) liveEdit_->NoteAdded(settings_.objects.back().get());
  return *settings_.objects.back();
}

void TCSchematicManager::DeleteAllObjects() {
  for (auto& object : settings_.objects) ForgetObject(object.get());
  settings_.objects.clear();
}

void TCSchematicManager::ForgetObject(const TCSchematicObject* object) {
  if (object == nullptr) return;
  if (hoveredObject_ == object) hoveredObject_ = nullptr;
  if (currentObject_ == object) currentObject_ = nullptr;
  // Dropped whole, whichever object goes.
  dragSet_.Forget();
  if (lastSizedGraph_ == object) lastSizedGraph_ = nullptr;
  if (wireInProgress_ == object) {
    wireInProgress_ = nullptr;
    wireInProgressIndex_ = kNoIndex;
  }
  for (TCWireTags& tags : wireList_.entries) {
    if (tags.wire == object) tags.wire = nullptr;
  }
  std::erase(repaintAfter_, object);
  // AppendObject tells only the innermost edit, but an object that an outer edit noted may go
  // during an inner one, so the chain is walked to its end.
  for (FollowedEdit* edit = liveEdit_; edit != nullptr; edit = edit->Outer()) edit->NoteGone(object);
}
