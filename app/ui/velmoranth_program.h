#pragma once
// The running program: the application's services, the main window, the
// schematic template over its document area and the application object,
// started in the program's start-up order and taken down in reverse. The
// executable makes one; the widget tests make one on temporary data and
// configuration folders.

#include <QStringList>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/core/schematic_document_host.h"
#include "libraries/symbol_editor_opening_link.h"
#include "app/document_run_reloader.h"
#include "app/ui/first_paint_thread_limit.h"
#include "app/ui/run_window_host.h"
#include "app/reports/log_pane_ui_services.h"
#include "document/schematic_file.h"
#include "document/sub_schematic_relinker.h"
#include "platform/qt/qt_draw_context.h"
#include "platform/qt/qt_run_platform.h"
#include "platform/qt/qt_screen_metrics.h"
#include "platform/qt/qt_ui_services.h"
#include "schematic/circuit_files.h"

class ActiveSchematicLink;
class QtSchematicTemplate;
class QtWaveformTemplate;
class QtSymbolEditorTemplate;
class TCDocumentActiveSchematic;
class TCVelmoranthApp;
class TCVelmoranthMainFrame;

struct ProgramArguments {
  // The file named on the command line; empty for none.
  std::string file;
  // Quit as soon as the first schematic page has been drawn, without the
  // exit questions, after writing "first page drawn" and a line end to the
  // standard output: for measuring the start.
  bool quitAfterFirstPage = false;
};

// The command line after the program's name: "--quit-after-first-page" (or
// VELMORANTH_QUIT_AFTER_FIRST_PAGE=1 in the environment) and the first
// other argument as the file.
ProgramArguments ParseProgramArguments(const QStringList& arguments);

// Runs inside the guard of each start-up step that may fail without
// ending the start ("settings", "libraries", "layouts", "clipboard file",
// "start-up schematic", in that order), with the step's name, before the
// step (for the libraries, before their thread starts): tests make a step
// fail through it. Empty by default; an empty one removes it.
using StartupStepProbe = std::function<void(std::string_view step)>;
void SetStartupStepProbe(StartupStepProbe probe);

class VelmoranthProgram {
 public:
  // Starts everything: settings and their default paths, the libraries on
  // a thread of their own while the main window is built (placed, and its
  // layouts restored only with the layout flag), the clipboard file once
  // the libraries are in, then the schematic of the command line, the one
  // open at the last exit, or a new one.
  // `dialogs` answers the questions and choosers in place of Qt's boxes
  // (tests); it must outlive the program.
  explicit VelmoranthProgram(const ProgramArguments& arguments, vel::UiServices* dialogs = nullptr);
  ~VelmoranthProgram();
  VelmoranthProgram(const VelmoranthProgram&) = delete;
  VelmoranthProgram& operator=(const VelmoranthProgram&) = delete;

  TCVelmoranthMainFrame& Frame() { return *frame_; }
  TCVelmoranthApp& App() { return *app_; }
  QtSchematicTemplate& Template() { return *template_; }
  // The first schematic page has been drawn (only watched when asked to
  // quit after it). It may be drawn before the event loop runs, when an
  // exit request would be lost: the caller then does not start the loop.
  bool FirstPageDrawn() const { return firstPageDrawn_; }

 private:
  void Start(const ProgramArguments& arguments);

  FirstPaintThreadLimit paintThreads_;
  vel::QtUiServices qtUi_;
  LogPaneUiServices ui_;
  vel::UiServices* previousUi_;
  TCCircuitFiles circuitFiles_;
  vel::QtScreenMetrics screenMetrics_;
  // The surface text is measured on and label pictures are made from.
  std::unique_ptr<vel::QtDrawContext> screenContext_;
  vel::DrawContext* previousScreenContext_ = nullptr;
  TCSchematicFile schematicFile_;
  // A pasted symbol file's schematics bring their sub-schematics along.
  std::unique_ptr<TCSubSchematicRelinker> subSchematicRelinker_;
  TCDocumentRunReloader runReloader_;
  std::unique_ptr<TCVelmoranthMainFrame> frame_;
  // The run road's processes, timers and channel watches, and its window.
  vel::QtRunPlatform runPlatform_;
  std::unique_ptr<RunWindowHostOnFrame> runWindowHost_;
  std::unique_ptr<QtSchematicTemplate> template_;
  std::unique_ptr<QtWaveformTemplate> waveformTemplate_;
  std::unique_ptr<QtSymbolEditorTemplate> symbolEditorTemplate_;
  std::unique_ptr<TCSchematicDocumentHost> host_;
  std::unique_ptr<TCVelmoranthApp> app_;
  // The library trees place on the focused view and open files through it.
  std::unique_ptr<TCDocumentActiveSchematic> activeSchematic_;
  ActiveSchematicLink* previousActiveSchematic_ = nullptr;
  std::function<bool(const std::string&, const std::string&)> previousTextOpener_;
  SymbolEditorOpening previousSymbolEditorOpening_;
  bool firstPageDrawn_ = false;
};
