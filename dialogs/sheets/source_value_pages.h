#pragma once
// The "Value" pages of the six source sheets: the DC level and AC
// excitation every shape shares, the shape's own parameters, the
// visibility of the source's labels and the two distortion (I.M.D.)
// inputs. One page class serves voltage and current sources; only the
// unit words differ. Each page is a row of its layout table.

#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/sheets/component_page.h"

class TCGeneratorData;

namespace vel {

// One shape parameter: its edit box and where its text and number live.
struct SourceValueField {
  int id;
  std::string& (*text)(TCGeneratorData&);
  double& (*number)(TCGeneratorData&);
};

// A "Visible" box and the label it shows or hides.
struct SourceLabelCheck {
  int id;
  size_t label;
};

struct SourceValueLayout {
  int templateId;
  // The page touches labels only when the record has more than this.
  size_t labelThreshold;
  std::vector<SourceValueField> fields;
  std::vector<SourceLabelCheck> visible;
  // The I.M.D. boxes: edit ids to the value fields of their labels.
  SourceLabelCheck imd[2];
  std::vector<int> unitIds;
};

enum class SourceShape : uint8_t { kDc, kSine, kPulse, kExponential, kPwl, kSffm };
const SourceValueLayout& GetSourceValueLayout(SourceShape shape);

// Control ids every value page shares.
enum SourceValueControl : int {
  kSourceDcValue = 1166, kSourceAcValue = 1167, kSourceAcPhase = 1168,
  kSourceDcVisible = 1200, kSourceAcVisible = 1201, kSourcePhaseVisible = 1202,
  // The PWL page's own.
  kPwlList = 1189, kPwlPoint = 1196, kPwlTime = 1190, kPwlValue = 1169,
  kPwlInsert = 1191, kPwlDelete = 1192, kPwlDeleteAll = 1193, kPwlUnused = 1203,
};

// "Volts", or "Amps" for an entry number of a current source.
const char* SourceUnitWord(const TCSchematicObjectData& record);

class TCSourceValuePage : public TCComponentPage {
 public:
  explicit TCSourceValuePage(SourceShape shape);

  void DoDataExchange(DataExchange& dx) override;
  bool OnInitDialog() override;
  bool OnSetActive() override;
  bool OnKillActive() override;

  std::string m_dcText, m_acText, m_phaseText;
  std::vector<std::string> m_fields;  // per shape field, in layout order
  std::vector<int32_t> m_visible;     // per "Visible" box, in layout order
  std::string m_imd[2];
  std::string m_unit;

 protected:
  bool HasPageLabels() const;
  void LoadLabels();
  void StoreLabels();
  const SourceValueLayout& layout_;
};

class TCGeneratorDCVoltDlg final : public TCSourceValuePage {
 public:
  TCGeneratorDCVoltDlg() : TCSourceValuePage(SourceShape::kDc) {}
};
class TCGeneratorSineVoltDlg final : public TCSourceValuePage {
 public:
  TCGeneratorSineVoltDlg() : TCSourceValuePage(SourceShape::kSine) {}
};
class TCGeneratorPulseVoltDlg final : public TCSourceValuePage {
 public:
  TCGeneratorPulseVoltDlg() : TCSourceValuePage(SourceShape::kPulse) {}
};
class TCGeneratorExpVoltDlg final : public TCSourceValuePage {
 public:
  TCGeneratorExpVoltDlg() : TCSourceValuePage(SourceShape::kExponential) {}
};
class TCGeneratorSFFMVoltDlg final : public TCSourceValuePage {
 public:
  TCGeneratorSFFMVoltDlg() : TCSourceValuePage(SourceShape::kSffm) {}
};

// The PWL page: the shared DC boxes, checked as values or expressions in
// braces, and the list of points with the one shown in the boxes. A list
// operation whose boxes do not read does nothing.
class TCGeneratorPWLVoltDlg final : public TCSourceValuePage {
 public:
  TCGeneratorPWLVoltDlg() : TCSourceValuePage(SourceShape::kPwl) {}

  void DoDataExchange(DataExchange& dx) override;
  bool OnInitDialog() override;
  bool OnKillActive() override;
  void OnCommand(int id) override;

  // The boxes into the selected point; false (nothing stored) when they
  // do not read.
  bool StorePointEdits();
  void ShowSelectedPoint();
  void FillPointList();
  void OnInsertPoint();
  void OnDeletePoint();
  void OnDeleteAllPoints();
  void OnPointListClick();

  int32_t m_point = 0;
  double m_time = 0.0;
  double m_pointValue = 0.0;

 private:
  TCGeneratorData& Source() const;
};

}  // namespace vel
