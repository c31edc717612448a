// The velmoranth executable: for now the main window alone; the application
// object and the main frame grow here.

#include <QApplication>
#include <QFileInfo>
#include <QMainWindow>
#include <QStatusBar>

#include "app/document_run_reloader.h"
#include "app/library_startup.h"
#include "app/program_exit.h"
#include "app/settings/program_settings.h"
#include "app/reports/log_pane_ui_services.h"
#include "app/ui/reports_pane_widget.h"
#include "platform/qt/qt_screen_metrics.h"
#include "platform/qt/qt_ui_services.h"
#include "document/schematic_file.h"
#include "results/reader/read_all_runs.h"
#include "schematic/circuit_files.h"

namespace {

// Schematics do not open yet: a file named on the command line is never
// shown as if it had been opened.
QString StartFileStatus(const QString& path) {
  const QFileInfo file(path);
  if (!file.exists()) return QString("Could not open %1: there is no such file").arg(path);
  if (!file.isFile() || !file.isReadable())
    return QString("Could not open %1: the file cannot be read").arg(path);
  return QString("%1 was not opened: opening schematics is not available yet").arg(file.fileName());
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Velmoranth");
  QApplication::setApplicationDisplayName("Velmoranth");
  QApplication::setOrganizationName("Corvane");

  QMainWindow window;
  window.setWindowTitle("Velmoranth");
  window.resize(1100, 750);
  vel::QtUiServices uiServices(&window);
  LogPaneUiServices appUiServices(uiServices, GeneralReportsTab());
  vel::InstallUiServices(&appUiServices);
  TCCircuitFiles circuitFiles;
  RegisterCircuitFileLink(&circuitFiles);
  vel::QtScreenMetrics screenMetrics;
  vel::InstallScreenMetrics(&screenMetrics);
  LoadProgramSettings();
  StartLibraries();
  // Run sets read their runs' output files again when they load.
  InstallRawRunReader();
  // Schematics open and save through their file, and a reopened schematic
  // reads its last output again.
  TCSchematicFile schematicFile;
  InstallSchematicFileSteps(&schematicFile);
  TCDocumentRunReloader runReloader;
  InstallRunReloader(&runReloader);
  DockReportsPane(window, GeneralReportsTab());

  const QStringList arguments = QApplication::arguments();
  window.statusBar()->showMessage(arguments.size() > 1 ? StartFileStatus(arguments.at(1)) : "Ready");
  window.show();
  const int status = QApplication::exec();
  SaveAllOnExit();
  InstallRunReader(nullptr);
  InstallRunReloader(nullptr);
  InstallSchematicFileSteps(nullptr);
  RegisterCircuitFileLink(nullptr);
  vel::InstallScreenMetrics(nullptr);
  vel::InstallUiServices(nullptr);
  return status;
}
