#pragma once
// What every page of a component property sheet shares: the sheet's copy
// of the component record it edits (bound by the sheet, never owned), and
// the remembered page each sheet group opens on next.

#include <string>

#include "platform/property_sheet.h"

class TCSchematicObjectData;
class TCGraphicObjectData;
class TCGraphicPinObjectData;

namespace vel {

// The two last-page entries of the settings.
enum class SheetGroup { kComponent, kSource };
// The fixed index a page records when it becomes active.
inline constexpr int kLabelsPageIndex = 0;
inline constexpr int kPinsPageIndex = 1;
inline constexpr int kModelPageIndex = 2;
inline constexpr int kSymbolOrPcbPageIndex = 3;

int GetLastSheetPage(SheetGroup group);
void SetLastSheetPage(SheetGroup group, int index);

class TCComponentPage : public TCPropertyPage {
 public:
  using TCPropertyPage::TCPropertyPage;
  void SetRecord(TCSchematicObjectData* record) { m_pRecord = record; }
  TCSchematicObjectData* GetRecord() const { return m_pRecord; }

 protected:
  // Label `index` of the record; std::invalid_argument outside its labels.
  TCGraphicObjectData& Label(size_t index) const;
  // Pin label `part` of pin `pin`.
  TCGraphicPinObjectData& PinLabel(size_t pin, size_t part) const;
  // The edit box `id` read-only when `readOnlyFlag` is set, else editable.
  void ApplyReadOnly(int id, uint8_t readOnlyFlag);

  TCSchematicObjectData* m_pRecord = nullptr;
};

}  // namespace vel
