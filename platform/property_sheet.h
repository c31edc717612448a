#pragma once
// The framework's property sheet and its pages, without widgets. A page
// keeps its values in members, exchanges them with its controls
// (DoDataExchange) and with the record it edits in its steps: OnInitDialog
// on its first activation, OnSetActive on every one, OnKillActive when it
// is left (false keeps the user there), OnOK when the sheet closes with OK.
// A sheet holds its pages (not owned: they are the sheet's members) and is
// driven by a host, which gives each page its controls the first time the
// page is shown: the Qt sheet in the program, in-memory controls in tests.
// A dialog is a sheet of one page.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/dialog_exchange.h"
#include "platform/dialog_results.h"
#include "platform/page_controls.h"

namespace vel {

// Dialogs ask for help with this base above their template id.
inline constexpr int kHelpContextBase = 0x20000;

class TCPropertyPage {
 public:
  TCPropertyPage(int templateId, std::string caption)
      : templateId_(templateId), caption_(std::move(caption)) {}
  virtual ~TCPropertyPage() = default;
  TCPropertyPage(const TCPropertyPage&) = delete;
  TCPropertyPage& operator=(const TCPropertyPage&) = delete;

  int GetTemplateId() const { return templateId_; }
  const std::string& GetCaption() const { return caption_; }
  bool IsCreated() const { return controls_ != nullptr; }
  // Null until the page was first shown.
  PageControls* Controls() const { return controls_; }

  virtual void DoDataExchange(DataExchange& /*dx*/) {}
  // The base loads the members into the controls.
  virtual bool OnInitDialog();
  // The base loads the members into the controls on every activation but
  // the first (OnInitDialog did it then).
  virtual bool OnSetActive();
  // The base reads the controls into the members; false when one could
  // not be read.
  virtual bool OnKillActive() { return UpdateData(true); }
  virtual void OnOK() {}
  // Control events: a button or radio button pressed, the focus leaving
  // an edit box.
  virtual void OnCommand(int /*id*/) {}
  virtual void OnKillFocus(int /*id*/) {}
  // The user changed the text of an editable drop-down list by typing.
  virtual void OnEditChange(int /*id*/) {}
  // F1 with the focus on control `id`: the base opens the page's own help
  // topic (kHelpContextBase + its template id); pages with help for each
  // control answer that instead.
  virtual void OnHelpInfo(int id);
  // A double click on a line of list `id`; true when it acts as OK.
  virtual bool OnDoubleClick(int /*id*/) { return false; }

  // One exchange pass; false when saving met a control it could not read.
  bool UpdateData(bool save);

  // For the sheet: binds the controls and initialises the page once per
  // opening of the sheet.
  bool Create(PageControls& controls);
  // For the sheet: forgets the controls of an earlier opening (they may be
  // gone), so the next showing binds and initialises afresh.
  void Unbind() {
    controls_ = nullptr;
    activations_ = 0;
  }
  // For the sheet: the activation step (OnSetActive) counted.
  bool Activate();

 protected:
  // True during the first activation, while OnInitDialog's loading stands.
  bool IsFirstActivation() const { return activations_ <= 1; }

 private:
  int templateId_;
  std::string caption_;
  PageControls* controls_ = nullptr;
  int activations_ = 0;
};

// Where a host keeps the controls of each page.
class PageControlsSource {
 public:
  virtual ~PageControlsSource() = default;
  virtual PageControls& ControlsForPage(size_t index) = 0;
};

class TCPropertySheet {
 public:
  explicit TCPropertySheet(std::string caption, int startPage = 0)
      : caption_(std::move(caption)), startPage_(startPage) {}
  virtual ~TCPropertySheet() = default;
  TCPropertySheet(const TCPropertySheet&) = delete;
  TCPropertySheet& operator=(const TCPropertySheet&) = delete;

  const std::string& GetCaption() const { return caption_; }
  void AddPage(TCPropertyPage& page) { pages_.push_back(&page); }
  size_t GetPageCount() const { return pages_.size(); }
  TCPropertyPage& GetPage(size_t index) const { return *pages_.at(index); }
  void SetStartPage(int index) { startPage_ = index; }
  // The page the sheet opens on: the start page, or the first when the
  // start page is not one of the sheet's.
  size_t GetStartIndex() const;

  // The modal run through the UI services; kIdOk or kIdCancel. A sheet
  // without pages is not shown and answers kIdCancel.
  virtual int DoModal();

  // ---- the host's side. A fault inside a page is logged under "System
  // error" and ends the sheet as Cancel.
  // Shows the start page, every page bound afresh to `source`'s controls;
  // false when the sheet ended at once.
  bool Open(PageControlsSource& source);
  // Leaves the current page for `index`; false (the current page stays)
  // when the current page refuses to be left or the new one to be shown.
  bool SetActivePage(size_t index);
  // The current page left, then every page shown so far told OK: the
  // sheet ends with kIdOk. False, the sheet open, when the page refused.
  bool PressOk();
  // The sheet ends with kIdCancel; no page is called.
  void PressCancel();
  void Command(int id);
  void KillFocus(int id);
  void EditChange(int id);
  void HelpRequest(int id);
  // A double click on a line of list `id`: the page's answer may press OK.
  void DoubleClick(int id);

  size_t GetActiveIndex() const { return active_; }
  TCPropertyPage& GetActivePage() const { return GetPage(active_); }
  bool IsEnded() const { return ended_; }
  int GetResult() const { return result_; }

 private:
  bool ShowPage(size_t index);
  // `step` run with faults ending the sheet as Cancel.
  template <class Step>
  bool Guard(Step step);

  std::string caption_;
  int startPage_;
  std::vector<TCPropertyPage*> pages_;
  PageControlsSource* source_ = nullptr;
  size_t active_ = 0;
  bool ended_ = false;
  int result_ = kIdCancel;
};

// A sheet run on controls kept in memory: what tests, scripted answers
// and benchmarks type into.
class InMemorySheetRun final : public PageControlsSource {
 public:
  explicit InMemorySheetRun(TCPropertySheet& sheet);
  PageControls& ControlsForPage(size_t index) override;
  InMemoryControls& Controls(size_t index);
  InMemoryControls& ActiveControls() { return Controls(sheet_.GetActiveIndex()); }
  TCPropertySheet& Sheet() { return sheet_; }
  bool Open() { return sheet_.Open(*this); }

 private:
  TCPropertySheet& sheet_;
  std::vector<std::unique_ptr<InMemoryControls>> controls_;
};

}  // namespace vel
