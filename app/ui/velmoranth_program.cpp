#include "app/ui/velmoranth_program.h"

#include <QApplication>
#include <cstdio>
#include <exception>
#include <optional>

#include "app/core/app_strings.h"
#include "app/core/timer_record.h"
#include "app/core/velmoranth_app.h"
#include "app/library_startup.h"
#include "app/settings/program_settings.h"
#include "app/startup_timeline.h"
#include "app/reports/general_reports_tab.h"
#include "simulation/run/run_road.h"
#include "app/ui/program_dialogs.h"
#include "app/ui/help_commands.h"
#include "app/ui/file_tree_dock.h"
#include "app/ui/velmoranth_main_frame.h"
#include "design_tools/designer_dlg.h"
#include "design_tools/filter_designer_sheet.h"
#include "foundation/ui/font_dialog.h"
#include "app/program_options_sheet.h"
#include "app/core/library_text_opening.h"
#include "document/document_active_schematic.h"
#include "document/schematic_clipboard_instance.h"
#include "document/ui/qt_schematic_template.h"
#include "libraries/circuit_file_link.h"
#include "waveforms/document/schematic_graph_windows.h"
#include "waveforms/ui/qt_waveform_template.h"
#include "symbol_editor/symbol_editor_commands.h"
#include "symbol_editor/symbol_editor_doc.h"
#include "symbol_editor/create_symbol_dialog_parts.h"
#include "symbol_editor/symbol_editor_link_impl.h"
#include "libraries/panes/workspace_tree.h"
#include "symbol_editor/ui/qt_symbol_editor_template.h"
#include "libraries/schematic_clipboard_link.h"
#include "libraries/panes/library_pane_links.h"
#include "libraries/ui/library_panes_dock.h"
#include "netlist/net_list.h"
#include "netlist/source_spice_text.h"
#include "platform/background_step.h"
#include "platform/guarded.h"
#include "results/model/waveform_data_runs.h"
#include "results/reader/read_all_runs.h"
#include "schematic/schematic_clipboard.h"
#include "simulation/settings/velmoranth_global_data.h"
#include "waveforms/waveform_graph_hooks.h"

namespace {

constexpr const char* kQuitFlag = "--quit-after-first-page";
constexpr const char* kQuitVariable = "VELMORANTH_QUIT_AFTER_FIRST_PAGE";
constexpr const char* kFirstPageDrawnLine = "first page drawn\n";

StartupStepProbe& StepProbe() {
  static StartupStepProbe probe;
  return probe;
}

// A step that throws is logged under "System error" and the start goes on
// without it: a broken clipboard file or library must not keep the user
// from the program.
template <class Action>
void GuardedStep(const char* name, Action action) {
  vel::GuardedRun([&] {
    if (StepProbe()) StepProbe()(name);
    action();
  });
}

}  // namespace

void SetStartupStepProbe(StartupStepProbe probe) { StepProbe() = std::move(probe); }

ProgramArguments ParseProgramArguments(const QStringList& arguments) {
  ProgramArguments parsed;
  parsed.quitAfterFirstPage = qEnvironmentVariableIntValue(kQuitVariable) == 1;
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    if (arguments[i] == kQuitFlag) {
      parsed.quitAfterFirstPage = true;
    } else if (parsed.file.empty()) {
      parsed.file = arguments[i].toStdString();
    }
  }
  return parsed;
}

VelmoranthProgram::VelmoranthProgram(const ProgramArguments& arguments, vel::UiServices* dialogs)
    : ui_(dialogs != nullptr ? *dialogs : qtUi_, GeneralReportsTab()),
      previousUi_(vel::InstallUiServices(&ui_)) {
  RegisterCircuitFileLink(&circuitFiles_);
  vel::InstallScreenMetrics(&screenMetrics_);
  screenContext_ = vel::QtDrawContext::ForMeasuring();
  previousScreenContext_ = vel::InstallScreenContext(screenContext_.get());
  Start(arguments);
}

void VelmoranthProgram::Start(const ProgramArguments& arguments) {
  GuardedStep("settings", [] { LoadProgramSettings(); });
  vel::MarkStartupStep("settings");
  // The libraries load beside the window's building: nothing of the window
  // reads them, and what they report waits for the join, after the Reports
  // pane exists.
  std::optional<vel::BackgroundStep> libraries;
  GuardedStep("libraries", [&] {
    libraries.emplace([] { StartLibraries(); });
  });
  frame_ = std::make_unique<TCVelmoranthMainFrame>(GeneralReportsTab());
  qtUi_.SetMainWindow(frame_.get());
  qtUi_.SetFontChooser(ChooseFontInDialog);
  RegisterProgramDialogs();
  vel::InstallProgramOptionsSheet();
  RegisterShellClasses();
  InstallDesignerSetup();
  InstallFilterDesigner();
  ui_.SetStatusSink([frame = frame_.get()](std::string_view text) { frame->SetStatePrompt(text); });
  // The Reports pane exists now: what start-up reported so far follows its
  // welcome text.
  ui_.AddHeldLines();
  template_ = std::make_unique<QtSchematicTemplate>(frame_->DocumentArea());
  waveformTemplate_ = std::make_unique<QtWaveformTemplate>(frame_->DocumentArea());
  symbolEditorTemplate_ = std::make_unique<QtSymbolEditorTemplate>(frame_->DocumentArea());
  InstallSymbolEditorLink();
  vel::InstallCreateSymbolDialogs();
  vel::InstallSchematicGraphWindows();
  host_ = std::make_unique<TemplateDocumentHost<QtSchematicTemplate>>(*template_);
  app_ = std::make_unique<TCVelmoranthApp>(*host_);
  frame_->SetApplication(app_.get());
  // Help buttons, F1 in dialogs and the Help menu open the help pages.
  qtUi_.SetHelpTopicOpener([frame = frame_.get()](int contextId) {
    if (HelpCommands* help = frame->Help()) help->OpenTopic(contextId);
  });
  activeSchematic_ = std::make_unique<TCDocumentActiveSchematic>(
      [app = app_.get()](const std::string& path) { return app->OpenFile(path); });
  previousActiveSchematic_ = RegisterActiveSchematicLink(activeSchematic_.get());
  // Library files open as text windows of the first top-level schematic.
  previousTextOpener_ =
      RegisterLibraryTextFileOpener([host = host_.get()](const std::string& path, const std::string& wanted) {
        return OpenLibraryText(FindFirstRootSchematic(host->Documents()), path, wanted) != nullptr;
      });
  // "Edit Symbol" of the library panes opens in the first top-level
  // schematic's symbol editor; the editor's paths join the recent files.
  previousSymbolEditorOpening_ = RegisterSymbolEditorOpening(
      [host = host_.get()](const std::string& folder, const std::string& file, const std::string& name) {
        return EditLibrarySymbol(FindFirstRootSchematic(host->Documents()), folder, file, name);
      });
  SetSymbolEditorRecentFileHook([app = app_.get()](const std::string& path) { app->AddRecent(path); });
  vel::SetLibraryTreesRefresh([] { GetWorkspaceTree().RefreshAll(); });
  vel::MarkStartupStep("main window and its panes");
  template_->SetLastFrameClosingHandler(
      [app = app_.get()](TCVelmoranthDoc& doc) { return app->AskToSaveModified(doc); });
  frame_->SetFirstPagePaintedHandler([this, quit = arguments.quitAfterFirstPage] {
    // The page's paint is one part of the window's first paint: a queued
    // call runs once the whole window is drawn and on screen, so the rest
    // of the window is drawn with the one paint thread too. Its context is
    // the window, so a program ended before it runs drops it.
    QMetaObject::invokeMethod(
        frame_.get(),
        [this, quit] {
          // A program quitting now paints only what is left pending: on
          // one thread, not by starting the pool's threads to end them.
          if (!quit) {
            paintThreads_.Release();
            return;
          }
          vel::MarkStartupStep("first page drawn");
          firstPageDrawn_ = true;
          // Whoever measures the start reads the moment from this line.
          std::fputs(kFirstPageDrawnLine, stdout);
          std::fflush(stdout);
          QCoreApplication::exit(0);
        },
        Qt::QueuedConnection);
  });

  frame_->show();
  GuardedStep("layouts", [&] { frame_->RestoreLayouts(); });
  vel::MarkStartupStep("window shown, layouts");
  if (libraries) libraries->Finish();
  vel::GuardedRun([&] { frame_->ShowPartDrawings(); });
  // The trees list the libraries now that they have loaded.
  vel::GuardedRun([&] { frame_->LibraryPanes()->Connect(); });
  vel::MarkStartupStep("libraries");
  // After the libraries: their start registers the classes a clipboard file
  // is read with.
  // The clipboard every schematic copies to and pastes from is the one
  // kept in the clipboard file between runs.
  RegisterSchematicClipboardLink(&GetSchematicClipboard());
  GuardedStep("clipboard file", [] { TCVelmoranthApp::LoadStartupClipboard(GetVelmoranthGlobalData().Generic.ClipboardPath); });
  vel::MarkStartupStep("clipboard file");
  // Run sets read their runs' output files again when they load.
  InstallRawRunReader();
  // Graphs on pages draw their grids, labels and traces, and read values.
  vel::InstallWaveformGraphs();
  // Schematics open and save through their file, and a reopened schematic
  // reads its last output again.
  InstallSchematicFileSteps(&schematicFile_);
  InstallRunReloader(&runReloader_);
  subSchematicRelinker_ = std::make_unique<TCSubSchematicRelinker>();
  // Every schematic document writes its netlists through the netlister.
  InstallDocumentNetlister();
  // A source's value label shows the text its source record writes.
  InstallSourceSpiceText();
  // F5 runs the engine on the netlist and loads what it wrote.
  runWindowHost_ = std::make_unique<RunWindowHostOnFrame>(*frame_, GeneralReportsTab());
  vel::InstallRunWindowHost(runWindowHost_.get());
  vel::InstallRunRoad(&runPlatform_);
  GuardedStep("start-up schematic", [&] { app_->OpenStartupSchematic(TCVelmoranthApp::StartupSchematic(arguments.file)); });
  // A step that broke before any schematic opened still leaves the user a
  // new one to work on.
  const TCWaveformTemplate* layouts = GetWaveformTemplate();
  if (template_->Documents().empty() && (layouts == nullptr || layouts->Documents().empty())) {
    vel::GuardedRun([&] { app_->NewSchematic(); });
  }
  frame_->UpdateCommandUi();
  // What the start reported is in the Reports pane for the window's first
  // paint: the pane is not laid out and drawn a second time right after.
  frame_->ShowPendingReports();
  vel::MarkStartupStep("start-up schematic");
}

VelmoranthProgram::~VelmoranthProgram() {
  // Nothing places or opens through the app once it starts to go.
  if (activeSchematic_ != nullptr) RegisterActiveSchematicLink(previousActiveSchematic_);
  if (activeSchematic_ != nullptr) RegisterLibraryTextFileOpener(std::move(previousTextOpener_));
  if (activeSchematic_ != nullptr) RegisterSymbolEditorOpening(std::move(previousSymbolEditorOpening_));
  SetSymbolEditorRecentFileHook({});
  vel::SetLibraryTreesRefresh({});
  qtUi_.SetHelpTopicOpener({});
  // The "Files" pane reads the documents' host: it lets go first.
  if (frame_ != nullptr && frame_->FilesPane() != nullptr) frame_->FilesPane()->Disconnect();
  // Documents and their frames go before the window that holds them.
  app_.reset();
  host_.reset();
  template_.reset();
  symbolEditorTemplate_.reset();
  vel::InstallRunRoad(nullptr);
  vel::InstallRunWindowHost(nullptr);
  ui_.SetStatusSink({});
  qtUi_.SetMainWindow(nullptr);
  frame_.reset();
  InstallRunReader(nullptr);
  InstallRunReloader(nullptr);
  InstallNetlisterMaker({});
  InstallSchematicFileSteps(nullptr);
  RegisterSchematicClipboardLink(nullptr);
  RegisterCircuitFileLink(nullptr);
  vel::InstallScreenMetrics(nullptr);
  vel::InstallScreenContext(previousScreenContext_);
  vel::InstallUiServices(previousUi_);
}
