#pragma once
// Text needs a GUI application; one serves every benchmark of the process
// and is left for the process's end (Qt's own statics may already be gone
// when a static one would be destroyed). Without a display the offscreen
// platform serves.

#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>

namespace vel::bench {

inline void EnsureGuiApplication() {
  if (QCoreApplication::instance() != nullptr) return;
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
      qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
  }
  static int argc = 1;
  static char name[] = "vel_bench";
  static char* argv[] = {name, nullptr};
  new QGuiApplication(argc, argv);
}

}  // namespace vel::bench
