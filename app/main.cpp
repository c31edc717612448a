// The velmoranth executable: for now the main window alone; the application
// object and the main frame grow here.

#include <QApplication>
#include <QFileInfo>
#include <QMainWindow>
#include <QStatusBar>

#include "app/library_shutdown.h"
#include "app/library_startup.h"
#include "platform/qt/qt_ui_services.h"
#include "schematic/circuit_files.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Velmoranth");
  QApplication::setApplicationDisplayName("Velmoranth");
  QApplication::setOrganizationName("Corvane");

  QMainWindow window;
  window.setWindowTitle("Velmoranth");
  window.resize(1100, 750);
  vel::QtUiServices uiServices(&window);
  vel::InstallUiServices(&uiServices);
  TCCircuitFiles circuitFiles;
  RegisterCircuitFileLink(&circuitFiles);
  StartLibraries();

  const QStringList arguments = QApplication::arguments();
  if (arguments.size() > 1) {
    window.statusBar()->showMessage(QFileInfo(arguments.at(1)).fileName());
  } else {
    window.statusBar()->showMessage("Ready");
  }
  window.show();
  const int status = QApplication::exec();
  SaveLibrariesAtExit();
  RegisterCircuitFileLink(nullptr);
  vel::InstallUiServices(nullptr);
  return status;
}
