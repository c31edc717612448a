/*
 * Looks up pin names by id, and brings the side texts of a create-symbol record into line with its
 * known pins by way of the side lists.
 */
#include "document/create_symbol_pins.h"

#include <array>
#include <utility>
#include <vector>

#include "dialogs/records/create_symbol_from_schematic_data.h"
#include "foundation/words.h"

namespace vel {

std::string PinNameOfId(const TCCreateSymbolFromSchematicData& data, int32_t id) {
  if (id < 0 || size_t(id) >= data.pinNames.size()) return {};
  // Names and ids are parallel lists; the shorter one bounds the search. With names A, B and ids
  // 1, 0, id 0 gives B.
  const size_t count = std::min(data.pinNames.size(), data.pinIds.size());
  for (size_t i = 0; i < count; ++i) {
    if (data.pinIds[i] == id) return data.pinNames[i];
  }
  return {};
}

void CleanSidePinNames(TCCreateSymbolFromSchematicData& data) {
  const std::array<std::pair<std::string*, std::vector<std::string>*>, 4> sides = {{
      {&data.topPinNames, &data.topPins},
      {&data.bottomPinNames, &data.bottomPins},
      {&data.leftPinNames, &data.leftPins},
      {&data.rightPinNames, &data.rightPins},
  }};
  for (const auto& [text, list] : sides) {
    list->clear();
    std::string word = GetFirstWord(*text);
    std::string rest = GetRestAfterFirstWord(*text);
    while (!word.empty()) {
      list->push_back(word);
      // The next word is taken before `rest` is cut; the other order would skip words.
      word = GetFirstWord(rest);
      rest = GetRestAfterFirstWord(rest);
    }
  }
  for (const auto& [text, list] : sides) {
    text->clear();
    for (const std::string& name : *list) {
      // With X unknown, "A X B" becomes "A B " while the list keeps all three.
      if (data.GetPinId(name) < 0) continue;
      *text += name;
      *text += ' ';
    }
    const size_t first = text->find_first_not_of(" \t\r\n");
    text->erase(0, first == std::string::npos ? text->size() : first);
  }
}

}  // namespace vel
