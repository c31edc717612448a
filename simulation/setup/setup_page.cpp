#include "simulation/setup/setup_page.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "foundation/spice_value.h"
#include "platform/ui_services.h"

namespace {

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

void RefuseField(TCSetupControls& controls, int id, const char* message) {
  controls.FocusId = id;
  vel::Ui().ShowMessage(message, vel::MessageButtons::Ok, vel::MessageIcon::Warning);
}

}  // namespace

const std::vector<TCOutput>& EntriesOf(const TCSpiceNodeList* list) {
  static const std::vector<TCOutput> kNoEntries;
  return list != nullptr ? list->Entries : kNoEntries;
}

std::string FormatPlainNumber(double value) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

bool ParsePlainNumber(std::string_view text, double& value) {
  text = TrimBlanks(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double parsed = 0.0;
  auto result = std::from_chars(text.data(), text.data() + text.size(), parsed);
  if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size() ||
      !std::isfinite(parsed)) {
    return false;
  }
  value = parsed;
  return true;
}

void TCSetupPage::Create() {
  if (created_) return;
  created_ = true;
  OnInitDialog();
}

void TCSetupPage::OnInitDialog() { UpdateData(false); }

bool TCSetupPage::OnKillActive() {
  if (!UpdateData(true)) return false;
  StoreValues();
  return true;
}

bool TCSetupPage::UpdateData(bool save) {
  controls_.FocusId = 0;
  return DoDataExchange(save);
}

bool TCSetupPage::ExchangeValue(bool save, int id, double& value) {
  if (DDX_SpiceValue(save, controls_[id].Text, value)) return true;
  controls_.FocusId = id;
  return false;
}

void TCSetupPage::ExchangeText(bool save, int id, std::string& value) {
  if (save) {
    value = controls_[id].Text;
  } else {
    controls_[id].Text = value;
  }
}

void TCSetupPage::ExchangeCheck(bool save, int id, int32_t& value) {
  if (save) {
    value = controls_[id].Checked != 0 ? 1 : 0;
  } else {
    controls_[id].Checked = value != 0 ? 1 : 0;
  }
}

void TCSetupPage::ExchangeRadio(bool save, std::initializer_list<int> ids, int32_t& value) {
  if (!save) {
    controls_.CheckRadio(ids, value);
    return;
  }
  int checked = controls_.CheckedRadio(ids);
  if (checked >= 0) value = checked;
}

bool TCSetupPage::ExchangeNumber(bool save, int id, double& value) {
  if (!save) {
    controls_[id].Text = FormatPlainNumber(value);
    return true;
  }
  if (ParsePlainNumber(controls_[id].Text, value)) return true;
  RefuseField(controls_, id, "Please enter a number.");
  return false;
}

bool TCSetupPage::ExchangeUnsigned(bool save, int id, uint32_t& value) {
  if (!save) {
    controls_[id].Text = std::to_string(value);
    return true;
  }
  std::string_view text = TrimBlanks(controls_[id].Text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  uint32_t parsed = 0;
  auto result = std::from_chars(text.data(), text.data() + text.size(), parsed);
  if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) {
    RefuseField(controls_, id, "Please enter a whole number from 0 to 4294967295.");
    return false;
  }
  value = parsed;
  return true;
}

void TCSetupPage::ExchangeListIndex(bool save, int id, int32_t& value) {
  TCControlState& state = controls_[id];
  if (save) {
    // A list box cannot be cleared by the user: nothing selected means the
    // stored position named no entry, and it stays as it was.
    if (state.Selection >= 0) value = state.Selection;
    return;
  }
  state.Selection = value >= 0 && value < static_cast<int32_t>(state.Items.size()) ? value : -1;
}
