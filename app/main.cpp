// The velmoranth executable: the program starts, runs its event loop, and
// the main window's close runs the exit questions.

#include <QApplication>
#include <QSettings>

#include "app/startup_timeline.h"
#include "app/ui/deferred_icon_style.h"
#include "app/ui/drawn_icons.h"
#include "app/ui/velmoranth_program.h"

int main(int argc, char** argv) {
  vel::MarkStartupStep("loading, until main");
  QApplication app(argc, argv);
  vel::MarkStartupStep("Qt application");
  // The style chosen for the program (the platform's, or one named on the
  // command line) stays; its standard icons are made when first shown.
  QApplication::setStyle(new DeferredIconStyle(QApplication::style()));
  QApplication::setApplicationName("Velmoranth");
  QApplication::setApplicationDisplayName("Velmoranth");
  QApplication::setWindowIcon(vel::ProgramIcon());
  QApplication::setOrganizationName("Corvane");
  // The profile (window placement, layouts, recent files) is a plain INI
  // file under the user's configuration folder.
  QSettings::setDefaultFormat(QSettings::IniFormat);

  const ProgramArguments arguments = ParseProgramArguments(QApplication::arguments());
  int result = 0;
  {
    VelmoranthProgram program(arguments);
    if (!arguments.quitAfterFirstPage || !program.FirstPageDrawn()) result = QApplication::exec();
    vel::MarkStartupStep("event loop left");
  }
  // The rest of the end (the toolkit, the libraries' own objects) follows
  // main(); the process's end is the time after this mark.
  vel::MarkStartupStep("program taken down");
  return result;
}
