#pragma once
// One page of the simulation setup sheet: a record copy, its page values and
// its controls. Page values are loaded from the record copy when the page is
// first shown and written back only when leaving it validates.

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "simulation/records/spice_node_list.h"
#include "simulation/setup/setup_controls.h"

class TCSetupPage {
 public:
  TCSetupPage(int32_t index, std::string caption) : index_(index), caption_(std::move(caption)) {}
  virtual ~TCSetupPage() = default;
  TCSetupPage(const TCSetupPage&) = delete;
  TCSetupPage& operator=(const TCSetupPage&) = delete;

  int32_t Index() const { return index_; }
  const std::string& Caption() const { return caption_; }
  // The page's dialog template, for a renderer.
  virtual std::span<const TCControlRow> ControlTable() const = 0;
  TCSetupControls& Controls() { return controls_; }
  const TCSetupControls& Controls() const { return controls_; }

  // The page's window exists: its values were loaded.
  bool IsCreated() const { return created_; }
  // The first showing: OnInitDialog once.
  void Create();
  // Writes the page's index into `lastActive`.
  virtual void OnSetActive(int32_t& lastActive) { lastActive = index_; }
  // Validates and stores; false keeps the user on the page.
  virtual bool OnKillActive();
  // The sheet's OK was accepted.
  virtual void OnOK() {}
  // A button, check box, radio or list selection the user changed.
  virtual void OnCommand(int /*id*/) {}
  // The focus left an edit the page watches.
  virtual void OnKillFocus(int /*id*/) {}

  bool UpdateData(bool save);

 protected:
  virtual void OnInitDialog();
  virtual bool DoDataExchange(bool save) = 0;
  // Page values into the record copy, after a successful exchange.
  virtual void StoreValues() = 0;

  bool ExchangeValue(bool save, int id, double& value);
  void ExchangeText(bool save, int id, std::string& value);
  void ExchangeCheck(bool save, int id, int32_t& value);
  // A group with no radio checked keeps the value it had.
  void ExchangeRadio(bool save, std::initializer_list<int> ids, int32_t& value);
  bool ExchangeNumber(bool save, int id, double& value);
  bool ExchangeUnsigned(bool save, int id, uint32_t& value);
  // The position a list shows: loading selects it (a position outside the
  // list selects nothing), saving reads the selection (none keeps the value).
  void ExchangeListIndex(bool save, int id, int32_t& value);

 private:
  int32_t index_;
  std::string caption_;
  bool created_ = false;
  TCSetupControls controls_;
};

// The entries of a page's name list; the sheet's working setup holds the
// lists for the whole showing, so pages only point at them.
const std::vector<TCOutput>& EntriesOf(const TCSpiceNodeList* list);

// Whether `index` names an entry of `list`: stored positions come from
// files and may point anywhere.
template <typename Entry>
bool IsListIndex(const std::vector<Entry>& list, int32_t index) {
  return index >= 0 && static_cast<size_t>(index) < list.size();
}

// Locale-independent number texts of the plain numeric edits.
std::string FormatPlainNumber(double value);
bool ParsePlainNumber(std::string_view text, double& value);
