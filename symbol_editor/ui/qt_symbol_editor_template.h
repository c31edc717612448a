#pragma once
// The symbol editor template on Qt: each frame is a QtSymbolEditorFrame
// holding one QtSymbolEditorView. It registers itself as the symbol editor
// template for its lifetime; the documents it makes are its own.

#include <QMdiSubWindow>

#include "symbol_editor/symbol_editor_template.h"

class QMdiArea;
class QtSymbolEditorView;
namespace vel { class CommandTarget; }

class QtSymbolEditorTemplate final : public TCSymbolEditorTemplate {
 public:
  explicit QtSymbolEditorTemplate(QMdiArea* area);
  ~QtSymbolEditorTemplate() override;
  QtSymbolEditorTemplate(const QtSymbolEditorTemplate&) = delete;
  QtSymbolEditorTemplate& operator=(const QtSymbolEditorTemplate&) = delete;

  TCSymbolEditorViewPort* CreateDocumentFrame(TCSymbolEditorDoc& doc) override;

  // The view inside a symbol editor frame; null for any other window.
  static QtSymbolEditorView* ViewOfFrame(QMdiSubWindow* frame);
  static vel::CommandTarget* CommandTargetOfFrame(QMdiSubWindow* frame);

 private:
  QMdiArea* area_;
  TCSymbolEditorTemplate* previous_;
};

class QtSymbolEditorFrame final : public QMdiSubWindow {
 public:
  QtSymbolEditorFrame();

 protected:
  // Closing a document's last frame by hand asks about unsaved changes
  // and closes the document; any other frame just lets its view go.
  void closeEvent(QCloseEvent* event) override;
};
