/*
 * Gives the pages of a component sheet access to the labels of the record bound to them, and keeps
 * the last page of each sheet group in the program-wide settings.
 */
#include "dialogs/sheets/component_page.h"

#include "schematic/records/schematic_object_data.h"
#include "simulation/settings/velmoranth_global_data.h"

namespace vel {

namespace {

size_t EntryOf(SheetGroup group) {
  return group == SheetGroup::kSource ? TCRememberedSettings::LastSourceSheetPage
                                      : TCRememberedSettings::LastComponentSheetPage;
}

}  // namespace

int GetLastSheetPage(SheetGroup group) {
  return GetVelmoranthGlobalData().Remembered.LastPages[EntryOf(group)];
}

void SetLastSheetPage(SheetGroup group, int index) {
  GetVelmoranthGlobalData().Remembered.LastPages[EntryOf(group)] = index;
}

// The record pointer is not checked, so SetRecord must come first.
TCGraphicObjectData& TCComponentPage::Label(size_t index) const {
  return m_pRecord->LabelAt(index);
}

TCGraphicPinObjectData& TCComponentPage::PinLabel(size_t pin, size_t part) const {
  return m_pRecord->PinAt(pin).PartAt(part);
}

void TCComponentPage::ApplyReadOnly(int id, uint8_t readOnlyFlag) {
  // Without controls the call does nothing, and the flag is not kept for later.
  if (Controls() != nullptr) Controls()->SetReadOnly(id, readOnlyFlag != 0);
}

}  // namespace vel
