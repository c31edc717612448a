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
