/*
 * Runs a sheet of pages over controls supplied by a host. Open takes the source of controls and
 * shows a start page; later events reach the active page through Guard. Once ended_ is set, by OK,
 * Cancel or a throw, Guard refuses further steps until the sheet is opened again.
 */
#include "platform/property_sheet.h"

#include "platform/guarded.h"
#include "platform/ui_services.h"

namespace vel {

bool TCPropertyPage::OnInitDialog() {
  UpdateData(false);
  return true;
}

bool TCPropertyPage::OnSetActive() {
  // The first activation skips the fill because OnInitDialog has already done it at creation.
  if (!IsFirstActivation()) UpdateData(false);
  return true;
}

bool TCPropertyPage::UpdateData(bool save) {
  // Without bound controls there is nothing to exchange, which counts as success.
  if (controls_ == nullptr) return true;
  DataExchange dx(*controls_, save);
  DoDataExchange(dx);
  return !dx.Failed();
}

bool TCPropertyPage::Create(PageControls& controls) {
  // A page already bound keeps its controls and is not initialised twice.
  if (controls_ != nullptr) return true;
  controls_ = &controls;
  return OnInitDialog();
}

bool TCPropertyPage::Activate() {
  ++activations_;
  return OnSetActive();
}

size_t TCPropertySheet::GetStartIndex() const {
  // With three pages, a start page of -1 or 3 falls back to page 0.
  if (startPage_ < 0 || size_t(startPage_) >= pages_.size()) return 0;
  return size_t(startPage_);
}

int TCPropertySheet::DoModal() {
  ended_ = false;
  result_ = kIdCancel;
  // A sheet without pages has nothing to show or change: no OK can
  // stand for an edit.
  if (pages_.empty()) return kIdCancel;
  const int answer = Guarded(kIdCancel, [&] { return Ui().RunPropertySheet(*this); });
  // Any answer other than OK, a throw included, counts as Cancel.
  return answer == kIdOk ? kIdOk : kIdCancel;
}

template <class Step>
bool TCPropertySheet::Guard(Step step) {
  if (ended_) return false;
  const bool done = GuardedRun([&] { step(); });
  if (!done) {
    ended_ = true;
    result_ = kIdCancel;
  }
  return done;
}

bool TCPropertySheet::ShowPage(size_t index) {
  TCPropertyPage& page = GetPage(index);
  // Pages are created when first shown, so one never visited stays without controls and PressOk
  // passes over it.
  if (!page.IsCreated() && source_ != nullptr) page.Create(source_->ControlsForPage(index));
  if (!page.Activate()) return false;
  // Moves only after the page accepts, so a refusal leaves the old index in place.
  active_ = index;
  return true;
}

bool TCPropertySheet::Open(PageControlsSource& source) {
  // The controls of an earlier opening went with its host.
  for (TCPropertyPage* page : pages_) page->Unbind();
  active_ = 0;
  source_ = &source;
  ended_ = pages_.empty();
  result_ = kIdCancel;
  if (ended_) return false;
  bool shown = false;
  // When the start page refuses, the first page is tried; a throw ends the sheet.
  Guard([&] { shown = ShowPage(GetStartIndex()) || ShowPage(0); });
  return shown && !ended_;
}

bool TCPropertySheet::SetActivePage(size_t index) {
  if (index >= pages_.size()) return false;
  if (index == active_) return true;
  bool moved = false;
  Guard([&] {
    if (!GetActivePage().OnKillActive()) return;
    const size_t previous = active_;
    moved = ShowPage(index);
    // A page that will not be shown sends the user back where they were.
    if (!moved) ShowPage(previous);
  });
  return moved && !ended_;
}

bool TCPropertySheet::PressOk() {
  bool closed = false;
  Guard([&] {
    // Only the active page is asked here; pages left through SetActivePage were asked at that
    // time.
    if (!GetActivePage().OnKillActive()) return;
    for (TCPropertyPage* page : pages_) {
      if (page->IsCreated()) page->OnOK();
    }
    // Reached only after the OnOK calls have returned, so a throw among them leaves the result at
    // Cancel.
    closed = true;
  });
  if (closed) {
    ended_ = true;
    result_ = kIdOk;
  }
  return closed;
}

void TCPropertySheet::PressCancel() {
  ended_ = true;
  result_ = kIdCancel;
}

void TCPropertySheet::Command(int id) {
  Guard([&] { GetActivePage().OnCommand(id); });
}

void TCPropertySheet::KillFocus(int id) {
  Guard([&] { GetActivePage().OnKillFocus(id); });
}

void TCPropertySheet::EditChange(int id) {
  Guard([&] { GetActivePage().OnEditChange(id); });
}

void TCPropertyPage::OnHelpInfo(int /*id*/) { Ui().OpenHelpTopic(kHelpContextBase + templateId_); }

void TCPropertySheet::HelpRequest(int id) {
  Guard([&] { GetActivePage().OnHelpInfo(id); });
}

void TCPropertySheet::DoubleClick(int id) {
  bool actsAsOk = false;
  Guard([&] { actsAsOk = GetActivePage().OnDoubleClick(id); });
  // OK is pressed after the handler's own step has finished, and not if that step ended the sheet.
  if (actsAsOk && !ended_) PressOk();
}

InMemorySheetRun::InMemorySheetRun(TCPropertySheet& sheet) : sheet_(sheet) {
  for (size_t i = 0; i < sheet.GetPageCount(); ++i) {
    controls_.push_back(std::make_unique<InMemoryControls>());
  }
}

PageControls& InMemorySheetRun::ControlsForPage(size_t index) { return Controls(index); }

// Grows on demand. Each set of controls has its own allocation, so references held by pages stay
// valid when the vector moves its elements.
InMemoryControls& InMemorySheetRun::Controls(size_t index) {
  while (controls_.size() <= index) controls_.push_back(std::make_unique<InMemoryControls>());
  return *controls_[index];
}

}  // namespace vel
