#pragma once
// Where the application's schematic documents come from and which are
// open: the schematic template of the user interface (or a headless one in
// tests) seen through the two things the application needs of it beyond
// the document core's template.

#include <vector>

class TCVelmoranthDoc;

class TCSchematicDocumentHost {
 public:
  virtual ~TCSchematicDocumentHost() = default;
  // A document with its first frame and view, not yet made ready; null
  // when no frame could be made.
  virtual TCVelmoranthDoc* MakeDocument() = 0;
  // The open documents, oldest first.
  virtual std::vector<TCVelmoranthDoc*> Documents() const = 0;
};

// The host over any template that offers both (the Qt template does).
template <class Template>
class TemplateDocumentHost final : public TCSchematicDocumentHost {
 public:
  explicit TemplateDocumentHost(Template& schematicTemplate) : template_(schematicTemplate) {}
  TCVelmoranthDoc* MakeDocument() override { return template_.MakeDocument(); }
  std::vector<TCVelmoranthDoc*> Documents() const override { return template_.Documents(); }

 private:
  Template& template_;
};
