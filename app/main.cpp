// The velmoranth executable: for now the main window alone; the application
// object and the main frame grow here.

#include <QApplication>
#include <QFileInfo>
#include <QMainWindow>
#include <QStatusBar>

#include <cstdio>

#include "foundation/data_folders.h"
#include "platform/qt/qt_ui_services.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Velmoranth");
  QApplication::setApplicationDisplayName("Velmoranth");
  QApplication::setOrganizationName("Corvane");

  // A data folder that cannot be filled must not stop the program: the
  // libraries then report the files they miss.
  for (const std::string& failure : vel::PrepareDataFolder().failures) {
    std::fprintf(stderr, "Velmoranth: %s\n", failure.c_str());
  }

  QMainWindow window;
  window.setWindowTitle("Velmoranth");
  window.resize(1100, 750);
  vel::QtUiServices uiServices(&window);
  vel::InstallUiServices(&uiServices);

  const QStringList arguments = QApplication::arguments();
  if (arguments.size() > 1) {
    window.statusBar()->showMessage(QFileInfo(arguments.at(1)).fileName());
  } else {
    window.statusBar()->showMessage("Ready");
  }
  window.show();
  const int status = QApplication::exec();
  vel::InstallUiServices(nullptr);
  return status;
}
