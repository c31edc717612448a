#pragma once
// The waveform window template on Qt: each frame is a QtWaveformFrame (the
// mark of a waveform window among the area's windows) holding one
// QtWaveformView. It registers itself as the waveform template for its
// lifetime; the documents it makes are its own.

#include <QMdiSubWindow>

#include "waveforms/document/waveform_template.h"

class QMdiArea;
class QtWaveformView;
namespace vel { class CommandTarget; }

class QtWaveformTemplate final : public TCWaveformTemplate {
 public:
  explicit QtWaveformTemplate(QMdiArea* area);
  ~QtWaveformTemplate() override;
  QtWaveformTemplate(const QtWaveformTemplate&) = delete;
  QtWaveformTemplate& operator=(const QtWaveformTemplate&) = delete;

  TCOutputWaveformViewPort* CreateDocumentFrame(TCOutputWaveformDoc& doc) override;

  // The view inside a waveform frame; null for any other window.
  static QtWaveformView* ViewOfFrame(QMdiSubWindow* frame);
  static vel::CommandTarget* CommandTargetOfFrame(QMdiSubWindow* frame);

 private:
  QMdiArea* area_;
  TCWaveformTemplate* previous_;
};

class QtWaveformFrame final : public QMdiSubWindow {
 public:
  QtWaveformFrame();

 protected:
  // Closing a document's last frame by hand closes the document (which
  // saves its layout); any other frame just lets its view go.
  void closeEvent(QCloseEvent* event) override;
};
