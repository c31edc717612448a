#include "bench/schematic_open_round.h"

#include <chrono>

#include "bench/gui_application.h"
#include "bench/qt_page_canvas.h"
#include "document/schematic_file.h"
#include "document/velmoranth_doc.h"
#include "schematic/schematic_core_classes.h"
#include "schematic/schematic_manager.h"
#include "tests/schematic/page_drawing_support.h"

namespace vel::bench {

namespace {

// The program's schematic view on a large screen.
constexpr int32_t kViewWidth = 1600;
constexpr int32_t kViewHeight = 1000;

std::unique_ptr<QtDrawContext> QtScreen() {
  EnsureGuiApplication();
  return QtDrawContext::ForMeasuring();
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

FileEnvironment::FileEnvironment() : screen(QtScreen()), previous(InstallScreenContext(screen.get())) {
  RegisterSchematicCoreClasses();
}

FileEnvironment::~FileEnvironment() { InstallScreenContext(previous); }

TCVelmoranthDoc* OpenSchematicTimed(FileEnvironment& env, const std::string& path, OpenTimes& times) {
  TCVelmoranthDoc* doc = env.schematicTemplate.MakeDocument();
  doc->DeleteAllManagers();
  doc->ResetForLoad();
  TCSchematicManager* first = doc->CreatePageManager();
  first->SetView(nullptr);
  {
    // The program's own read: the container's stream taken from the file
    // by the archive as it rebuilds the pages.
    TCSchematicFile file;
    const auto start = std::chrono::steady_clock::now();
    file.OpenDocumentFile(*doc, path);
    times.readSeconds = SecondsSince(start);
  }
  times.objects = 0;
  for (const auto& manager : doc->GetManagers()) times.objects += manager->GetObjectCount();
  // The first page as the program's view shows it once the file is read.
  testing::RecordingPageView view;
  QtPageCanvas canvas(kViewWidth, kViewHeight);
  view.clip = Rect(0, 0, kViewWidth, kViewHeight);
  TCSchematicManager& page = *doc->GetManagers().front();
  const auto start = std::chrono::steady_clock::now();
  view.Show(page);
  page.SetPageCanvas(&canvas);
  page.Redraw();
  times.firstPageSeconds = SecondsSince(start);
  page.SetPageCanvas(nullptr);
  page.SetView(nullptr);
  return doc;
}

}  // namespace vel::bench
