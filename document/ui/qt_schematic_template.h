#pragma once
// The schematic document template on Qt: each frame is a QMdiSubWindow in
// the main window's QMdiArea holding one QtSchematicView. The template owns
// the documents it makes; frames own their views and are deleted by Qt.
// It registers itself as the schematic template for its lifetime.

#include <functional>
#include <memory>
#include <vector>

#include "document/document_owning_template.h"

class QMdiArea;
class QMdiSubWindow;
class QtSchematicView;
namespace vel { class CommandTarget; }

class QtSchematicTemplate final : public TCDocumentOwningTemplate {
 public:
  // `area` (not owned) receives every frame; it must outlive the template's
  // frames or the template must go first.
  explicit QtSchematicTemplate(QMdiArea* area);
  ~QtSchematicTemplate() override;
  QtSchematicTemplate(const QtSchematicTemplate&) = delete;
  QtSchematicTemplate& operator=(const QtSchematicTemplate&) = delete;

  TCVelmoranthViewPort* CreateDocumentFrame(TCVelmoranthDoc& doc) override;
  QMdiArea* Area() const { return area_; }

  // Asked when the user closes the last frame of a document (not when the
  // program closes it): false keeps the frame open. Without a handler the
  // frame closes and the document with it.
  using LastFrameClosing = std::function<bool(TCVelmoranthDoc& doc)>;
  void SetLastFrameClosingHandler(LastFrameClosing handler) { lastFrameClosing_ = std::move(handler); }
  const LastFrameClosing& GetLastFrameClosingHandler() const { return lastFrameClosing_; }

  // The view inside a frame made by a schematic template; null for any
  // other window.
  static QtSchematicView* ViewOfFrame(QMdiSubWindow* frame);
  // The first link of the command chain for a frame: its view.
  static vel::CommandTarget* CommandTargetOfFrame(QMdiSubWindow* frame);

 private:
  QMdiArea* area_;
  TCSchematicTemplate* previous_;
  LastFrameClosing lastFrameClosing_;
};
