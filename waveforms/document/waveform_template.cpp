/*
 * Owns the open waveform documents and hands out plain pointers to them, which are valid until the
 * document is released. Opening a file builds on making a document and takes it apart again when
 * reading fails.
 */
#include "waveforms/document/waveform_template.h"

#include <algorithm>

#include "waveforms/document/output_waveform_doc.h"
#include "waveforms/document/output_waveform_view_port.h"

namespace {
TCWaveformTemplate* g_waveformTemplate = nullptr;
}

TCWaveformTemplate* RegisterWaveformTemplate(TCWaveformTemplate* waveformTemplate) {
  TCWaveformTemplate* previous = g_waveformTemplate;
  g_waveformTemplate = waveformTemplate;
  return previous;
}

TCWaveformTemplate* GetWaveformTemplate() { return g_waveformTemplate; }

TCOutputWaveformDoc* TCWaveformTemplate::MakeDocument() {
  auto doc = std::make_unique<TCOutputWaveformDoc>();
  TCOutputWaveformDoc* made = doc.get();
  // Stored before the frame is made, so the document already has its owner while the frame is
  // being built.
  documents_.push_back(std::move(doc));
  if (CreateDocumentFrame(*made) == nullptr) {
    // Removes the last entry, so CreateDocumentFrame must not add or release documents itself.
    documents_.pop_back();
    return nullptr;
  }
  return made;
}

TCOutputWaveformDoc* TCWaveformTemplate::OpenDocumentFile(const std::string& path) {
  TCOutputWaveformDoc* doc = MakeDocument();
  if (doc == nullptr) return nullptr;
  if (!doc->OnOpenDocument(path)) {
    // Nothing was read, so there is nothing to save on the way out.
    for (TCOutputWaveformViewPort* view : std::vector(doc->GetViews())) view->CloseFrame();
    // The loop above walks a copy of the view list, so a closing frame may remove its view from
    // the document.
    ReleaseDocument(*doc);
    return nullptr;
  }
  return doc;
}

void TCWaveformTemplate::ReleaseDocument(TCOutputWaveformDoc& doc) {
  auto found = std::find_if(documents_.begin(), documents_.end(),
                            [&](const auto& held) { return held.get() == &doc; });
  // A document this template does not hold is left alone.
  if (found == documents_.end()) return;
  // Out of the list before it dies, so that nothing it does while dying
  // finds it there.
  std::unique_ptr<TCOutputWaveformDoc> dying = std::move(*found);
  documents_.erase(found);
}

std::vector<TCOutputWaveformDoc*> TCWaveformTemplate::Documents() const {
  std::vector<TCOutputWaveformDoc*> documents;
  for (const auto& doc : documents_) documents.push_back(doc.get());
  return documents;
}

void TCWaveformTemplate::ReleaseAllDocuments() { documents_.clear(); }
