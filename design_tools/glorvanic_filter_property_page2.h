#pragma once
// "Electronic Formulas - Passive ": the formula calculators' page of the
// filter designer sheet, on a copy of the calculators that the sheet fills
// and reads back. Each calculator is a group of value boxes and a radio
// group naming its unknown; a box that loses the focus stores the page and
// solves its own group, "&Update" solves them all.
//
// The page keeps what its boxes show in fields of its own, apart from its
// record: a "?" click changes the read-only boxes at once but reaches the
// record only at the next store.

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "design_tools/records/electronic_formulars.h"
#include "platform/property_sheet.h"

// One value box: its id, caption, unit label and the value it shows.
struct TCFormulaBox {
  int id;
  const char* label;
  const char* unit;  // null: no unit label
  double& (*value)(TCElectronicFormulars&);
};

// One calculator's boxes, "?" radios and caption. The radios are in the
// order of the unknown selector, as are the boxes: radio i names box i.
struct TCFormulaGroup {
  const char* title;
  const char* unknownTitle;  // the title of the "?" box
  const char* formula;
  std::vector<TCFormulaBox> boxes;
  std::vector<int> radios;
  std::vector<int> disabledRadios;
  int32_t& (*selector)(TCElectronicFormulars&);
  // The boxes shown read-only for each selector; the last entry serves
  // every selector past the table's end (and below 0).
  std::vector<std::vector<int>> unknownBoxes;
  std::vector<int> alwaysReadOnly;
  void (*solve)(TCElectronicFormulars&);
};

class TCGlorvanicFilterPropertyPage2 final : public vel::TCPropertyPage {
 public:
  enum : int { kTemplate = 250, kUpdate = 1405 };
  static constexpr const char* kCaption = "Electronic Formulas - Passive ";
  static constexpr const char* kDependantNote = "? = Dependant variable";

  TCGlorvanicFilterPropertyPage2() : TCPropertyPage(kTemplate, kCaption) {}

  // The capacitor, inductor, the two slewing and the two LRC calculators,
  // in the order "&Update" solves them.
  static std::span<const TCFormulaGroup> Groups();

  bool OnInitDialog() override;
  bool OnSetActive() override;
  // Stores the page; an invalid box keeps its old value, so the page is
  // always left.
  bool OnKillActive() override;
  void OnKillFocus(int id) override;
  void OnCommand(int id) override;

  // The record into the fields and boxes, then the read-only boxes.
  void ShowValues();
  // The boxes into the fields ("Invalid value" for a box that is not a
  // value, which keeps its old value), then the fields into the record.
  void StoreValues();
  // From the fields' selectors: each group's unknown read-only, the rest
  // writable.
  void SetReadOnlyFields();

  TCElectronicFormulars Formulars;

 private:
  void ReadBoxes();
  TCElectronicFormulars fields_;
  // The text each box was last given.
  std::map<int, std::string> shown_;
  // Whether each box of the present controls was last made read-only.
  std::map<int, bool> readOnly_;
};
