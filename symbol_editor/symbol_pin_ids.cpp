// Pin ids of a symbol page: a pin object's pin 0 keeps its name (label 0),
// number (label 1) and id (label 4, decimal). The ids of a symbol are its
// pins' places in the compiled pin list, so they must be exactly 0 to n-1.
//
// The duplicate check looks each id up in a set: a symbol of many pins is
// checked in one pass, not a scan of the page per pin.

#include <cctype>
#include <charconv>
#include <cstdint>
#include <string>
#include <unordered_set>

#include "foundation/number_stack.h"
#include "platform/ui_services.h"
#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "symbol_editor/symbol_editor_doc.h"
#include "symbol_editor/symbol_editor_strings.h"

namespace {

namespace text = vel::symbol_text;

constexpr size_t kIdLabel = 4;

// Label `part` of pin 0 of a pin object; null for other objects and for a
// pin object whose pin 0 lacks it (a damaged file).
const TCGraphicPinObjectData* PinLabel(const TCSchematicObject* object, size_t part) {
  if (object == nullptr || !object->IsSymbolEditorPin() || object->record.pins.empty()) return nullptr;
  const std::vector<TCGraphicPinObjectData>& parts = object->record.pins[0].parts;
  return part < parts.size() ? &parts[part] : nullptr;
}

// Leading blanks skipped, an optional sign, then digits; -1 when the text
// does not begin with a number (or holds one no int32 holds).
int32_t ReadDecimal(const std::string& text) {
  size_t at = 0;
  while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
  if (at < text.size() && text[at] == '+') ++at;
  int32_t value = -1;
  const char* begin = text.data() + at;
  const auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
  if (error != std::errc() || end == begin) return -1;
  return value;
}

}  // namespace

int32_t TCSymbolEditorDoc::CountPins(const TCSchematicManager* page) {
  if (page == nullptr) return 0;
  int32_t count = 0;
  for (size_t i = 0; i < page->GetObjectCount(); ++i) {
    if (page->GetObjectAt(i).IsSymbolEditorPin()) ++count;
  }
  return count;
}

int32_t TCSymbolEditorDoc::GetPinId(const TCSchematicObject* object) {
  // A pin without its id label (a damaged file) has no readable id: the
  // checks then refuse the drawing with their message.
  const TCGraphicPinObjectData* label = PinLabel(object, kIdLabel);
  return label != nullptr ? ReadDecimal(label->text) : -1;
}

std::string TCSymbolEditorDoc::GetPinName(const TCSchematicObject* object) {
  const TCGraphicPinObjectData* label = PinLabel(object, 0);
  return label != nullptr ? label->text : std::string();
}

std::string TCSymbolEditorDoc::GetPinNumber(const TCSchematicObject* object) {
  const TCGraphicPinObjectData* label = PinLabel(object, 1);
  return label != nullptr ? label->text : std::string();
}

int32_t TCSymbolEditorDoc::NextPinId(const TCSchematicManager* page) {
  if (page == nullptr) return -1;
  int32_t largest = -1;
  for (size_t i = 0; i < page->GetObjectCount(); ++i) largest = std::max(largest, GetPinId(&page->GetObjectAt(i)));
  return largest + 1;
}

void TCSymbolEditorDoc::ResetPinNumbering(TCSchematicManager* page, int32_t n) {
  if (page == nullptr || uint32_t(n) > uint32_t(kLargestPinCount)) return;
  TCNumberStack& pool = page->PinNumberPool();
  pool.Reset();
  for (int32_t i = 0; i < n; ++i) pool.Take();
}

bool TCSymbolEditorDoc::CheckPins(TCSchematicManager* page) {
  if (page == nullptr) return false;
  const int32_t next = NextPinId(page);
  if (next < 0) {
    vel::Ui().ShowMessage(text::kInvalidPinData, vel::MessageButtons::Ok, vel::MessageIcon::Warning);
    return false;
  }
  return !CheckPinIds(page, next);
}

bool TCSymbolEditorDoc::CheckPinIds(TCSchematicManager* page, int32_t expectedCount) {
  const int32_t count = CountPins(page);
  if (count == 0) return true;
  if (count != expectedCount) {
    vel::Ui().ShowMessage(text::kIdsConsecutive, vel::MessageButtons::Ok, vel::MessageIcon::Warning);
    vel::Ui().AddLogLine(text::kErrorTitle, text::kIdsConsecutive);
    vel::Ui().AddLogLine(text::kErrorTitle, text::kDuplicateOrMissing);
    return true;
  }
  std::unordered_set<int32_t> seen;
  seen.reserve(size_t(count));
  for (size_t i = 0; i < page->GetObjectCount(); ++i) {
    const int32_t id = GetPinId(&page->GetObjectAt(i));
    if (id < 0) continue;
    if (!seen.insert(id).second) {
      vel::Ui().ShowMessage(text::kDuplicateIds, vel::MessageButtons::Ok, vel::MessageIcon::Warning);
      return true;
    }
  }
  return false;
}
