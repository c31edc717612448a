#pragma once
// Text needs a GUI application and the tree and pane benchmarks need
// widgets: one widget application serves every benchmark of the process,
// whichever runs first, and is left for the process's end (Qt's own
// statics may already be gone when a static one would be destroyed).
// Without a display the offscreen platform serves.

#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>

namespace vel::bench {

// False when an application of another kind runs already.
inline bool EnsureWidgetApplication() {
  if (QCoreApplication::instance() != nullptr)
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
      qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
  }
  static int argc = 1;
  static char name[] = "vel_bench";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
  return true;
}

inline void EnsureGuiApplication() { EnsureWidgetApplication(); }

}  // namespace vel::bench
