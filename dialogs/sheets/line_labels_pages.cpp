/*
 * Edits the line parameters held in the labels from 4 upward. The lossless page moves four text
 * and check pairs straight between boxes and labels. The lossy page takes Z0, delay and frequency
 * from labels 4 to 6, but R, L, C and LEN from the model found in the library. Its StoreOwn writes
 * the labels and sets stored_, which from then on stops ReloadOwn from re-reading the model and
 * lets OnOK write to it.
 */
#include "dialogs/sheets/line_labels_pages.h"

#include "dialogs/sheets/device_labels_pages.h"
#include "foundation/spice_value.h"
#include "libraries/velmoranth_data_base.h"
#include "schematic/records/schematic_object_data.h"

namespace vel {

namespace {

// Row i belongs to label 4 + i, so the frequency in row 2 is label 6. The three loops below rely
// on this order.
constexpr int kLosslessBoxes[][2] = {{kLineZ0, kLineZ0Visible},
                                     {kLineDelay, kLineDelayVisible},
                                     {kLineFrequency, kLineFrequencyVisible},
                                     {kLineLength, kLineLengthVisible}};

}  // namespace

// ---- lossless ---------------------------------------------------------------------

void TCLosslessTransmissionLineLabelsDlg::ExchangeOwn(DataExchange& dx) {
  for (size_t i = 0; i < 4; ++i) {
    DDX_Text(dx, kLosslessBoxes[i][0], m_texts[i]);
    DDX_Check(dx, kLosslessBoxes[i][1], m_visible[i]);
  }
}

void TCLosslessTransmissionLineLabelsDlg::LoadOwn() {
  for (size_t i = 0; i < 4; ++i) LoadLabelValue(Label(4 + i), m_texts[i], m_visible[i]);
}

void TCLosslessTransmissionLineLabelsDlg::StoreOwn() {
  for (size_t i = 0; i < 4; ++i) {
    StoreLabelValue(Label(4 + i), TrimmedText(m_texts[i]), m_visible[i]);
  }
}

// ---- lossy ------------------------------------------------------------------------

void TCTransmissionLineLabelsDlg::ExchangeOwn(DataExchange& dx) {
  // The index into m_visible is the label number less 4: resistance uses m_visible[4] and label 8.
  // LoadOwn and StoreOwn count the same way.
  DDX_Text(dx, kLineZ0, m_z0);
  DDX_Check(dx, kLineZ0Visible, m_visible[0]);
  DDX_Text(dx, kLineDelay, m_delay);
  DDX_Check(dx, kLineDelayVisible, m_visible[1]);
  DDX_Text(dx, kLineFrequency, m_frequency);
  DDX_Check(dx, kLineFrequencyVisible, m_visible[2]);
  DDX_Text(dx, kLineLength, m_length);
  DDX_Check(dx, kLineLengthVisible, m_visible[3]);
  DDX_Text(dx, kLineResistance, m_resistance);
  DDX_Check(dx, kLineResistanceVisible, m_visible[4]);
  DDX_Text(dx, kLineInductance, m_inductance);
  DDX_Check(dx, kLineInductanceVisible, m_visible[5]);
  DDX_Text(dx, kLineCapacitance, m_capacitance);
  DDX_Check(dx, kLineCapacitanceVisible, m_visible[6]);
}

// Looks the model up afresh on each call and needs a record. Both callers handle a null result.
TCSpiceParameters* TCTransmissionLineLabelsDlg::SharedModel() const {
  return GetVelmoranthDataBase().FindModelParameters(m_pRecord->model);
}

void TCTransmissionLineLabelsDlg::ReadModel() {
  TCSpiceParameters* model = SharedModel();
  if (model == nullptr) return;
  const std::pair<const char*, std::string*> fields[] = {
      {"R", &m_resistance}, {"L", &m_inductance}, {"C", &m_capacitance}, {"LEN", &m_length}};
  for (const auto& [name, text] : fields) {
    double value = 0.0;
    // A parameter the model does not give leaves its box text as it was.
    if (model->GetValue(name, value)) *text = FormatSpiceValue(value);
  }
}

// Visibility comes from labels 4 to 10, but only labels 4 to 6 supply values. The other four texts
// come from the model, so without a model they stay as they were.
void TCTransmissionLineLabelsDlg::LoadOwn() {
  for (size_t i = 0; i < 7; ++i) m_visible[i] = Label(4 + i).visible;
  m_z0 = Label(4).value;
  m_delay = Label(5).value;
  m_frequency = Label(6).value;
  ReadModel();
}

void TCTransmissionLineLabelsDlg::AfterInit() {
  // The base class handles the value box; the three boxes below follow the flagA of their own
  // labels in the same way.
  TCLabelsPage::AfterInit();
  ApplyReadOnly(kLineFrequency, Label(6).flagA);
  ApplyReadOnly(kLineDelay, Label(5).flagA);
  ApplyReadOnly(kLineZ0, Label(4).flagA);
}

// What the user typed since the page was last left stands over the model.
void TCTransmissionLineLabelsDlg::ReloadOwn() {
  if (!stored_) ReadModel();
}

// Fixes which label holds what: 4 Z0, 5 delay, 6 frequency, 7 length, 8 resistance, 9 inductance,
// 10 capacitance. Label 11 has no box here and its value is emptied.
void TCTransmissionLineLabelsDlg::StoreOwn() {
  for (size_t i = 0; i < 7; ++i) Label(4 + i).visible = m_visible[i] != 0 ? 1 : 0;
  Label(5).value = m_delay;
  Label(4).value = m_z0;
  Label(6).value = m_frequency;
  Label(10).value = m_capacitance;
  Label(8).value = m_resistance;
  Label(11).value.clear();
  Label(9).value = m_inductance;
  Label(7).value = m_length;
  stored_ = true;
}

// Until StoreOwn has run there are no accepted texts to write, so the model is left alone. A model
// no longer found in the library is skipped silently.
void TCTransmissionLineLabelsDlg::OnOK() {
  if (m_pRecord == nullptr || !stored_) return;
  TCSpiceParameters* model = SharedModel();
  if (model == nullptr) return;
  model->SetValue("R", ParseSpiceValue(std::string(m_resistance)));
  model->SetValue("L", ParseSpiceValue(std::string(m_inductance)));
  model->SetValue("C", ParseSpiceValue(std::string(m_capacitance)));
  model->SetValue("LEN", ParseSpiceValue(std::string(m_length)));
}

}  // namespace vel
