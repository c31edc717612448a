// The velmoranth executable: the program starts, runs its event loop, and
// the main window's close runs the exit questions.

#include <malloc.h>

#include <QApplication>
#include <QSettings>

#include "app/startup_timeline.h"
#include "app/ui/deferred_icon_style.h"
#include "app/ui/drawn_icons.h"
#include "app/ui/velmoranth_program.h"

int main(int argc, char** argv) {
#ifdef __GLIBC__
  // Freed small blocks join the free memory beside them at once instead of
  // waiting in the allocator's per-size lists: closing a large schematic
  // frees hundreds of thousands of them, and lists that long are all
  // merged again at the next large free, which costs more than merging
  // each as it goes (the close of 20,000 objects takes about a quarter
  // less processor time; the open is unchanged).
  mallopt(M_MXFAST, 0);
#endif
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
