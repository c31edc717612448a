/*
 * Supplies waveform views that keep their state in plain fields instead of a window, and the
 * template that makes and owns them. CreateDocumentFrame stores a view and hands the document a
 * bare pointer to it; CloseFrame undoes both, leaving the document first and then having the
 * template destroy the view.
 */
#include "waveforms/document/headless_waveform_view.h"

#include <algorithm>

#include "waveforms/document/output_waveform_doc.h"
#include "waveforms/document/waveform_graphics_manager.h"

HeadlessWaveformView::HeadlessWaveformView(HeadlessWaveformTemplate& owner, TCOutputWaveformDoc& doc)
    : owner_(owner), doc_(&doc) {
  viewData_.ApplyViewDefaults();
  auto page = std::make_unique<TCWaveformGraphicsManager>();
  page->SetPageExtent(TCWaveformGraphicsManager::kPageExtent, TCWaveformGraphicsManager::kPageExtent);
  page->SetRunData(doc.GetRuns());
  page->SetView(this);
  page_ = std::move(page);
}

HeadlessWaveformView::~HeadlessWaveformView() = default;

void HeadlessWaveformView::SetPage(std::unique_ptr<TCWaveformGraphicsManager> page) {
  page_ = std::move(page);
}

void HeadlessWaveformView::CloseFrame() {
  if (doc_ != nullptr) doc_->RemoveView(this);
  doc_ = nullptr;
  // Destroys this view, so nothing may touch a member after the call.
  owner_.DestroyView(*this);
}

HeadlessWaveformTemplate::HeadlessWaveformTemplate() : previous_(RegisterWaveformTemplate(this)) {}

HeadlessWaveformTemplate::~HeadlessWaveformTemplate() {
  ReleaseAllDocuments();
  RegisterWaveformTemplate(previous_);
}

TCOutputWaveformViewPort* HeadlessWaveformTemplate::CreateDocumentFrame(TCOutputWaveformDoc& doc) {
  if (framesFail_) return nullptr;
  ++framesMade_;
  views_.push_back(std::make_unique<HeadlessWaveformView>(*this, doc));
  HeadlessWaveformView* view = views_.back().get();
  doc.AddView(view);
  return view;
}

void HeadlessWaveformTemplate::DestroyView(HeadlessWaveformView& view) {
  auto found = std::find_if(views_.begin(), views_.end(),
                            [&](const auto& held) { return held.get() == &view; });
  if (found == views_.end()) return;
  // Moved out before the erase, so the view's destructor runs at the end of the scope, when views_
  // no longer lists it.
  std::unique_ptr<HeadlessWaveformView> dying = std::move(*found);
  views_.erase(found);
}
