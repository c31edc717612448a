#pragma once
// "Velmoranth Properties": one page's own record (number, title, note) and
// the program-wide drawing options, colours and fonts of schematics, on
// four pages. Each page edits a copy taken by SetSettings; GetSettings
// hands the four back. A page never shown gives back its copy unchanged,
// and so does every field no control shows (the drawing record's spare
// ints carry switches of other commands, Probe Mode among them).

#include <array>
#include <cstdint>
#include <string>

#include "dialogs/sheets/colour_list_page_binding.h"
#include "platform/log_font.h"
#include "platform/property_sheet.h"
#include "schematic/records/schematic_page_data.h"
#include "simulation/settings/velmoranth_global_data.h"

namespace vel {

// A spin control's arrows reach the page as commands: the up arrow under
// the spin's own id, the down arrow under that id plus this offset.
inline constexpr int kSpinDownOffset = 100000;

class TCVelmoranthSchematicProperty1 final : public TCPropertyPage {
 public:
  static constexpr int kTemplateId = 106;
  enum Control : int {
    kFileName = 1466,
    kPageNumberSpin = 1007,
    kPageNumber = 1008,
    kPageTitle = 1010,
    kPageInfo = 1011,
  };
  TCVelmoranthSchematicProperty1() : TCPropertyPage(kTemplateId, "Page Properties") {}
  void DoDataExchange(DataExchange& dx) override;
  bool OnInitDialog() override;
  bool OnSetActive() override;
  void OnCommand(int id) override;

  TCSchematicPageData Page;
};

class TCVelmoranthSchematicProperty2 final : public TCPropertyPage {
 public:
  static constexpr int kTemplateId = 107;
  enum Control : int {
    kGridSize = 1027,
    kGridSizeSpin = 1035,
    kGrabDistance = 1028,
    kGrabDistanceSpin = 1041,
    kSymbolGridSize = 1029,
    kSymbolGridSizeSpin = 1042,
    kSymbolGrabDistance = 1030,
    kSymbolGrabDistanceSpin = 1043,
    kConnectionDotSize = 1473,
  };
  static constexpr int32_t kLargestGrid = 32765;
  static constexpr int32_t kLargestDotSize = 256;
  TCVelmoranthSchematicProperty2() : TCPropertyPage(kTemplateId, "Draw Options") {}
  void DoDataExchange(DataExchange& dx) override;
  bool OnSetActive() override;
  void OnCommand(int id) override;

  // The whole record: fields without a control travel through unchanged.
  TCVelmoranthDrawData Draw;
};

class TCVelmoranthSchematicProperty3 final : public TCPropertyPage {
 public:
  static constexpr int kTemplateId = 108;
  static constexpr int kBlackAndWhite = 1543;
  static constexpr size_t kListCount = 20;
  // The list of each colour word 0 to 19, by group and column.
  static const std::array<int, kListCount> kListIds;
  TCVelmoranthSchematicProperty3();
  bool OnInitDialog() override;
  bool OnSetActive() override;
  void OnOK() override;

  TCVelmoranthColorData Colors;

 private:
  std::array<ColourListPageBinding, kListCount> lists_;
};

class TCVelmoranthSchematicProperty4 final : public TCPropertyPage {
 public:
  static constexpr int kTemplateId = 109;
  static constexpr size_t kRowCount = 4;
  struct Row {
    int faceId;
    int sizeId;
    int buttonId;
    size_t entry;  // the font slot the row edits
  };
  static constexpr std::array<Row, kRowCount> kRows = {{
      {1053, 1050, 1047, 0},  // "Component" "Labels:"
      {1054, 1052, 1049, 2},  // "Component Pin" "Labels:"
      {1055, 1051, 1048, 1},  // "Added text"
      {1056, 1058, 1057, 4},  // "Graph Titles:"
  }};
  TCVelmoranthSchematicProperty4() : TCPropertyPage(kTemplateId, "Select Fonts") { Fill(Fonts); }
  // Takes a copy of `fonts` and fills the rows from it.
  void Fill(const TCVelmoranthFontData& fonts);
  bool OnInitDialog() override;
  bool OnSetActive() override;
  void OnCommand(int id) override;
  void OnOK() override;

  TCVelmoranthFontData Fonts;

  // How a size in tenths of a point shows: whole points without a
  // decimal, else with one ("9.5").
  static std::string SizeText(int32_t tenths);

 private:
  void ShowRows();
  void SelectFont(size_t row);
  std::array<std::string, kRowCount> faces_;
  // Kept in tenths, not whole points: a size the user never chose is given
  // back as it came.
  std::array<int32_t, kRowCount> tenths_{};
  std::array<LogFont, kRowCount> working_{};
};

class TCVelmoranthSchematicProperty final : public TCPropertySheet {
 public:
  static constexpr const char* kCaption = "Velmoranth Properties";
  TCVelmoranthSchematicProperty();
  // Each page takes its copy; the sheet's own record is not touched.
  void SetSettings(const TCVelmoranthGlobalData& settings);
  // The four edited parts written into the sheet's own record, which is
  // answered; its other parts keep their constructor values.
  const TCVelmoranthGlobalData& GetSettings();
  // Opens on the page last shown.
  int DoModal() override;

  TCVelmoranthSchematicProperty1 PageProperties;
  TCVelmoranthSchematicProperty2 DrawOptions;
  TCVelmoranthSchematicProperty3 ColourPage;
  TCVelmoranthSchematicProperty4 FontPage;

 private:
  TCVelmoranthGlobalData settings_;
};

}  // namespace vel
