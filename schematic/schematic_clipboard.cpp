#include "schematic/schematic_clipboard.h"

#include "foundation/object_file.h"

TCVelmoranthClipboard::TCVelmoranthClipboard() : page_(std::make_unique<TCSchematicManager>()) {}

TCVelmoranthClipboard::~TCVelmoranthClipboard() = default;

bool TCVelmoranthClipboard::LoadFromFile(const std::string& path) {
  if (!page_) return false;
  page_->DeleteAllObjects();
  return LoadObjectFromFile(*page_, path);
}

bool TCVelmoranthClipboard::SaveToFile(const std::string& path) {
  if (!page_) return false;
  return SaveObjectToFile(*page_, path);
}

void TCVelmoranthClipboard::SetZoom(float zoom) {
  if (page_) page_->RescaleObjects(zoom);
}

bool TCVelmoranthClipboard::PasteInto(TCSchematicManager* target, int32_t x, int32_t y,
                                      const std::string& targetPath) {
  if (!page_ || page_->GetObjectCount() == 0) return false;
  // Held objects are pasted as a selection; a load leaves them unselected.
  if (!page_->HasSelection()) page_->SelectAll();
  return page_->PasteIntoPage(target, x, y, targetPath);
}

std::string TCVelmoranthClipboard::PageTitle() const {
  return page_ ? page_->GetPageData().pageTitle : std::string();
}

std::string TCVelmoranthClipboard::PageInfo() const {
  return page_ ? page_->GetPageData().pageInfo : std::string();
}

void TCVelmoranthClipboard::SetPageTitleAndInfo(std::string_view title, std::string_view info) {
  if (!page_) return;
  TCSchematicPageData& data = page_->GetPageData();
  data.pageTitle = title;
  data.pageInfo = info;
}
