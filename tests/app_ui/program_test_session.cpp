#include "tests/app_ui/program_test_session.h"

#include <QCoreApplication>
#include <QSettings>
#include <QString>

#include "app/reports/general_reports_tab.h"
#include "libraries/library_files.h"
#include "libraries/velmoranth_data_base.h"

namespace vel::testing {

ProgramTestSession::ProgramTestSession() {
  QCoreApplication::setOrganizationName("Corvane");
  QCoreApplication::setApplicationName("Velmoranth");
  QSettings::setDefaultFormat(QSettings::IniFormat);
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(temp_.File("config")));
  saved_ = std::make_unique<TCVelmoranthGlobalData>();
  saved_->Copy(GetVelmoranthGlobalData());
  // Each test starts its program as a process starts it: the log pane
  // holds nothing and is not ready until the main window docks it.
  ResetGeneralReportsTab();
}

ProgramTestSession::~ProgramTestSession() {
  program.reset();
  RestoreGlobalData();
  ResetVelmoranthDataBase();
  SetLibrarySetupPath("");
}

void ProgramTestSession::RestoreGlobalData() { GetVelmoranthGlobalData().Copy(*saved_); }

void ProgramTestSession::StartProgram(const ProgramArguments& arguments) {
  program = std::make_unique<VelmoranthProgram>(arguments, &ui);
  QCoreApplication::processEvents();
}

}  // namespace vel::testing
