#pragma once
// The symbol editor's document template as the core needs it: documents
// with their first frame, further frames for a document (a `.sym` file of
// several views), finding the editor of a path, and letting a closed
// document go. The user interface registers its own at start-up;
// HeadlessSymbolEditorTemplate serves tests and tools.

#include <memory>
#include <string>
#include <vector>

class TCSymbolEditorDoc;
class TCSymbolEditorViewPort;

class TCSymbolEditorTemplate {
 public:
  virtual ~TCSymbolEditorTemplate() = default;
  // A new frame with its view for `doc`, the view added to the document;
  // null when no frame could be made.
  virtual TCSymbolEditorViewPort* CreateDocumentFrame(TCSymbolEditorDoc& doc) = 0;

  // A new document with its first frame and view, not yet opened or
  // started; null when no frame could be made. The template owns it.
  TCSymbolEditorDoc* MakeDocument();
  // A new, empty document ("&New Symbol File").
  TCSymbolEditorDoc* OpenNewDocument();
  // The editor already open on `path` (paths compared as paths), else a
  // document read from it; null (nothing kept) when it cannot be read.
  TCSymbolEditorDoc* OpenDocumentFile(const std::string& path);
  TCSymbolEditorDoc* FindDocument(const std::string& path) const;
  // The document has closed its frames: the template lets it go.
  void ReleaseDocument(TCSymbolEditorDoc& doc);
  std::vector<TCSymbolEditorDoc*> Documents() const;

 protected:
  // The documents die before the derived template's frames.
  void ReleaseAllDocuments();

 private:
  std::vector<std::unique_ptr<TCSymbolEditorDoc>> documents_;
};

// Installs `editorTemplate` (not owned; null removes it) and answers the
// previous one. User-interface thread only.
TCSymbolEditorTemplate* RegisterSymbolEditorTemplate(TCSymbolEditorTemplate* editorTemplate);
TCSymbolEditorTemplate* GetSymbolEditorTemplate();
