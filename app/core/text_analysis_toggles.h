#pragma once
// The analysis toggles a text window offers for its schematic, as a table:
// each flips one flag of the linked schematic's own analysis setup and,
// when the flag comes on, settles what the flag cannot run with. They are
// the text window's own rules, kept apart from the schematic window's
// switches, which settle other things.

#include <cstdint>
#include <span>

class TCAnalysisSetup;

namespace vel {

struct TextAnalysisToggle {
  int32_t id;
  const char* text;
  // Flips the flag; answers whether it is now on.
  bool (*flip)(TCAnalysisSetup& setup);
  // What switching on settles.
  void (*whenOn)(TCAnalysisSetup& setup);
  bool (*checked)(const TCAnalysisSetup& setup);
};

// In the text window's menu order.
std::span<const TextAnalysisToggle> TextAnalysisToggles();
const TextAnalysisToggle* FindTextAnalysisToggle(int32_t id);
// The toggle on `setup`, its side effects only when it turned the flag on.
void ApplyTextAnalysisToggle(const TextAnalysisToggle& toggle, TCAnalysisSetup& setup);

}  // namespace vel
