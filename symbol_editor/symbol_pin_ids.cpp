// Pin ids of a symbol page: a pin object's pin 0 keeps its name (label 0),
// number (label 1) and id (label 4, an engineering value). The ids of a symbol are its
// pins' places in the compiled pin list, so they must be exactly 0 to n-1.
//
// The duplicate check looks each id up in a set: a symbol of many pins is
// checked in one pass, not a scan of the page per pin.

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_set>

#include "foundation/number_stack.h"
#include "foundation/spice_value.h"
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

}  // namespace

int32_t TCSymbolEditorDoc::ReadPinId(const std::string& text) {
  // The page writes the ids of new pins as engineering values (1000 is
  // "1k"), so every reader takes them so; a decimal id reads the same.
  size_t at = 0;
  while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
  size_t digit = at;
  if (digit < text.size() && (text[digit] == '+' || text[digit] == '-')) ++digit;
  if (digit < text.size() && text[digit] == '.') ++digit;
  if (digit >= text.size() || !std::isdigit(static_cast<unsigned char>(text[digit]))) return -1;
  const double value = std::trunc(ParseSpiceValue(text.substr(at)));
  if (!std::isfinite(value) || value < double(INT32_MIN) || value > double(INT32_MAX)) return -1;
  return int32_t(value);
}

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
  return label != nullptr ? ReadPinId(label->text) : -1;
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
