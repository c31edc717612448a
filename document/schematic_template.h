#pragma once
// The schematic document template as the document core needs it: frames
// with views for a document, and new untitled documents. The user
// interface registers its own at start-up; HeadlessSchematicTemplate
// serves tests.

#include <string>
#include <vector>

class TCVelmoranthDoc;
class TCVelmoranthViewPort;

class TCSchematicTemplate {
 public:
  virtual ~TCSchematicTemplate() = default;
  // A new frame with its view for `doc`, its initial update run and the
  // view added to the document; null when no frame could be made.
  virtual TCVelmoranthViewPort* CreateDocumentFrame(TCVelmoranthDoc& doc) = 0;
  // A new untitled document with its first frame and view, made ready by
  // OnNewDocument; null when none could be made.
  virtual TCVelmoranthDoc* OpenNewDocument() = 0;
  // The document of schematic file `path`: one open already (compared as
  // paths) brought forward, or the file read into a new document shown in
  // its frame; null when it could not be read.
  virtual TCVelmoranthDoc* OpenDocumentFile(const std::string& path) = 0;
  // The document of schematic file `path` open in a window (compared as
  // paths), however it was opened; null when none. Hidden documents are
  // somebody's work in progress and are never answered.
  virtual TCVelmoranthDoc* FindShownDocument(const std::string& path) const = 0;
  // The file read into a new document without a frame, never shown: for a
  // copy to relink, ports to update or a level to netlist. Its user closes
  // it with OnCloseDocument. Null when it could not be read.
  virtual TCVelmoranthDoc* OpenHiddenDocument(const std::string& path) = 0;
  // The document has closed its frames: the template lets it go.
  virtual void ReleaseDocument(TCVelmoranthDoc& doc) = 0;
  // The documents the template holds, oldest first; a template that keeps
  // no list answers none.
  virtual std::vector<TCVelmoranthDoc*> Documents() const { return {}; }
};

// Installs `schematicTemplate` (not owned; null removes it) and answers the
// previous one. User-interface thread only.
TCSchematicTemplate* RegisterSchematicTemplate(TCSchematicTemplate* schematicTemplate);
// Null until one is registered.
TCSchematicTemplate* GetSchematicTemplate();
