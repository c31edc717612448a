#pragma once
// "Title Block": the thirteen texts of the page's title block and whether
// it may lie away from the page corner. Works on its own copy of the
// record, which the caller copies in before the dialog runs and takes
// back after OK.

#include <array>
#include <string>

#include "dialogs/sheets/component_page.h"
#include "schematic/records/schematic_object_data.h"

namespace vel {

class TCTitleBlockPage : public TCComponentPage {
 public:
  enum Control : int { kUnlockPosition = 1540 };
  // One edited text: its edit box and the title block's label it fills
  // (the labels between are the block's fixed captions).
  struct Field {
    int control;
    size_t label;
  };
  static constexpr std::array<Field, 13> kFields{{{1489, 1},
                                                  {1466, 4},
                                                  {1491, 6},
                                                  {1492, 8},
                                                  {1493, 10},
                                                  {1494, 12},
                                                  {1495, 13},
                                                  {1490, 15},
                                                  {1496, 17},
                                                  {1497, 19},
                                                  {1498, 21},
                                                  {1499, 23},
                                                  {1500, 25}}};
  // The block's own label count: a record of another shape is not one
  // this dialog knows how to fill.
  static constexpr size_t kLabelCount = 26;

  TCTitleBlockPage() : TCComponentPage(300, "Title Block") {}
  void DoDataExchange(DataExchange& dx) override;
  bool OnInitDialog() override;
  void OnOK() override;

  std::array<std::string, kFields.size()> m_texts;
  int32_t m_unlocked = 0;

 private:
  // True for a record of the block's own label count; fewer labels are the
  // invalid-argument error, more are left alone.
  bool HasBlockLabels() const;
};

class TCTitleBlockDlg : public TCPropertySheet {
 public:
  TCTitleBlockDlg();
  TCSchematicObjectData& Record() { return m_record; }
  TCTitleBlockPage& Page() { return page_; }

 private:
  TCSchematicObjectData m_record;
  TCTitleBlockPage page_;
};

}  // namespace vel
