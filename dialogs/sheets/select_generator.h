#pragma once
// The source-type chooser: twelve radio buttons, one per source kind, with
// which a library symbol becomes a source. Choice i stands for entry
// number (source kind) 23 + i and component kind 21 + i. OK is taken only
// once a button is checked, so a caller never gets "no choice".

#include <cstdint>

#include "platform/property_sheet.h"

namespace vel {

class TCSelectGenerator final : public TCPropertyPage {
 public:
  static constexpr int kTemplateId = 251;
  static constexpr int kFirstButton = 1353;
  static constexpr int kChoices = 12;

  TCSelectGenerator();
  void DoDataExchange(DataExchange& dx) override;
  // OK is enabled once a button is checked.
  bool OnInitDialog() override;
  void OnCommand(int id) override;
  // Refuses OK while no button is checked.
  bool OnKillActive() override;

  int32_t m_choice = -1;
};

// The choice that shows entry number `entry`; -1 for no source entry.
int32_t GeneratorChoiceForEntry(int entry);
inline int GeneratorEntryForChoice(int32_t choice) { return 23 + choice; }
inline int GeneratorComponentKindForChoice(int32_t choice) { return 21 + choice; }

// The chooser run as a dialog over `choice` (preset by the caller): kIdOk
// with a choice 0 to 11, or kIdCancel with `choice` unchanged.
int RunSelectGenerator(int32_t& choice);

}  // namespace vel
