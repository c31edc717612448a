#include "libraries/data_base_clipboard.h"

VEL_IMPLEMENT_SERIAL(TCDataBaseClipboard, 100)

namespace {

// The counts come from files: one at the top of the int range wraps
// instead of overflowing.
std::string MakeCopyName(int32_t& count, const std::string& name) {
  std::string result = "New" + std::to_string(count) + "of" + name;
  count = static_cast<int32_t>(static_cast<uint32_t>(count) + 1u);
  return result;
}

}  // namespace

void TCDataBaseClipboard::Serialize(vel::Archive& ar) {
  copiedEntry.Serialize(ar);
  entryTarget.Serialize(ar);
  copiedFile.Serialize(ar);
  fileTarget.Serialize(ar);
  ar.Transfer(modelCount);
  ar.Transfer(symbolCount);
  ar.Transfer(spareInt1);
  ar.Transfer(spareInt2);
}

std::string TCDataBaseClipboard::MakeModelCopyName() {
  return MakeCopyName(modelCount, copiedEntry.modelName);
}

std::string TCDataBaseClipboard::MakeSymbolCopyName() {
  return MakeCopyName(symbolCount, copiedEntry.symbolName);
}
