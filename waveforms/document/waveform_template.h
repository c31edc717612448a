#pragma once
// The waveform window template as the waveform document core needs it:
// documents with their first frame, further frames for a document, and
// letting a closed document go. The user interface registers its own at
// start-up; HeadlessWaveformTemplate serves tests and tools.

#include <memory>
#include <string>
#include <vector>

class TCOutputWaveformDoc;
class TCOutputWaveformViewPort;

class TCWaveformTemplate {
 public:
  virtual ~TCWaveformTemplate() = default;
  // A new frame with its view for `doc`, the view added to the document;
  // null when no frame could be made.
  virtual TCOutputWaveformViewPort* CreateDocumentFrame(TCOutputWaveformDoc& doc) = 0;

  // A new document with its first frame and view, not yet opened or
  // started; null when no frame could be made. The template owns it.
  TCOutputWaveformDoc* MakeDocument();
  // A document read from the layout file `path`; null (and nothing kept)
  // when the file cannot be opened or its first view cannot be made.
  TCOutputWaveformDoc* OpenDocumentFile(const std::string& path);
  // The document has closed its frames: the template lets it go.
  void ReleaseDocument(TCOutputWaveformDoc& doc);
  std::vector<TCOutputWaveformDoc*> Documents() const;

 protected:
  // The documents die before the derived template's frames.
  void ReleaseAllDocuments();

 private:
  std::vector<std::unique_ptr<TCOutputWaveformDoc>> documents_;
};

// Installs `waveformTemplate` (not owned; null removes it) and answers the
// previous one. User-interface thread only.
TCWaveformTemplate* RegisterWaveformTemplate(TCWaveformTemplate* waveformTemplate);
// Null until one is registered.
TCWaveformTemplate* GetWaveformTemplate();
