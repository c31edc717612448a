#include "document/ui/qt_schematic_template.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "document/velmoranth_doc.h"

QtSchematicTemplate::QtSchematicTemplate(QMdiArea* area)
    : area_(area), previous_(RegisterSchematicTemplate(this)) {}

QtSchematicTemplate::~QtSchematicTemplate() { RegisterSchematicTemplate(previous_); }

TCVelmoranthViewPort* QtSchematicTemplate::CreateDocumentFrame(TCVelmoranthDoc&) { return nullptr; }

TCVelmoranthDoc* QtSchematicTemplate::OpenNewDocument() { return nullptr; }

void QtSchematicTemplate::ReleaseDocument(TCVelmoranthDoc&) {}

TCVelmoranthDoc* QtSchematicTemplate::MakeDocument() { return nullptr; }

std::vector<TCVelmoranthDoc*> QtSchematicTemplate::Documents() const {
  std::vector<TCVelmoranthDoc*> docs;
  for (const auto& doc : documents_) docs.push_back(doc.get());
  return docs;
}

QtSchematicView* QtSchematicTemplate::ViewOfFrame(QMdiSubWindow*) { return nullptr; }

vel::CommandTarget* QtSchematicTemplate::CommandTargetOfFrame(QMdiSubWindow*) { return nullptr; }
