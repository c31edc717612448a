#pragma once
// Headless documents for tests: the built-in table, a scripted UI, the
// headless schematic template, scripted file steps and page chooser.

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "document/document_links.h"
#include "document/headless_view.h"
#include "document/velmoranth_doc.h"
#include "schematic/schematic_manager.h"
#include "simulation/settings/velmoranth_global_data.h"
#include "tests/schematic/builtin_fixture.h"
#include "tests/support/scripted_ui_services.h"

namespace vel::testing {

// The schematic file's steps as a script: each call answers as told and
// records its path.
class ScriptedFileSteps final : public TCSchematicFileSteps {
 public:
  enum class Answer { Succeed, Fail, Throw };

  ScriptedFileSteps() : previous_(InstallSchematicFileSteps(this)) {}
  ~ScriptedFileSteps() override { InstallSchematicFileSteps(previous_); }
  ScriptedFileSteps(const ScriptedFileSteps&) = delete;
  ScriptedFileSteps& operator=(const ScriptedFileSteps&) = delete;

  bool OpenDocumentFile(TCVelmoranthDoc& doc, const std::string& path) override {
    opened.push_back(path);
    if (openAnswer == Answer::Throw) throw std::runtime_error("damaged schematic file");
    if (openAnswer == Answer::Fail) return false;
    // As a file of `pagesInFile` pages would load: the first into the
    // manager the open made, the others into new ones.
    const auto& managers = doc.GetManagers();
    for (int page = 0; page < pagesInFile; ++page) {
      TCSchematicManager* manager =
          page == 0 && !managers.empty() ? managers.front().get() : doc.CreatePageManager();
      manager->SetPageNumber(page);
      TCSchematicPageData record;
      record.pageNumber = page;
      record.pageTitle = "Schematic Page";
      manager->SetPageData(record);
      doc.ReservePageId(page, record.pageTitle);
      manager->Settings().viewAttached = page == 0 ? firstPageShown : 0;
      manager->SetScrollPosition(storedScroll);
      manager->SetZoom(storedZoom);
    }
    doc.FirstPagePlacement() = storedPlacement;
    return true;
  }

  bool SaveDocumentFile(TCVelmoranthDoc& /*doc*/, const std::string& path) override {
    saved.push_back(path);
    if (saveAnswer == Answer::Throw) throw std::runtime_error("disk full");
    return saveAnswer == Answer::Succeed;
  }

  Answer openAnswer = Answer::Succeed;
  Answer saveAnswer = Answer::Succeed;
  int pagesInFile = 1;
  int32_t firstPageShown = 1;
  vel::Point storedScroll{120, 80};
  float storedZoom = 1.0f;
  WindowPlacement storedPlacement;
  std::vector<std::string> opened;
  std::vector<std::string> saved;

 private:
  TCSchematicFileSteps* previous_;
};

class ScriptedPageChooser final : public TCPageChooser {
 public:
  ScriptedPageChooser() : previous_(InstallPageChooser(this)) {}
  ~ScriptedPageChooser() override { InstallPageChooser(previous_); }
  ScriptedPageChooser(const ScriptedPageChooser&) = delete;
  ScriptedPageChooser& operator=(const ScriptedPageChooser&) = delete;

  int ChoosePage(const std::vector<std::string>& pageNames) override {
    shown.push_back(pageNames);
    return choice;
  }

  int choice = -1;
  std::vector<std::vector<std::string>> shown;

 private:
  TCPageChooser* previous_;
};

// The program builds the default setup's SPICE option table at start-up,
// and a new schematic copies it; tests make their documents from the same
// default. The table comes back as it was afterwards.
class ScopedProgramDefaultSetup {
 public:
  ScopedProgramDefaultSetup() : saved_(Options()) { Options().BuildDefaultOptions(); }
  ~ScopedProgramDefaultSetup() { Options() = saved_; }
  ScopedProgramDefaultSetup(const ScopedProgramDefaultSetup&) = delete;
  ScopedProgramDefaultSetup& operator=(const ScopedProgramDefaultSetup&) = delete;

 private:
  static TCBerklySpiceOptionsSetupData& Options() {
    return GetVelmoranthGlobalData().AnalysisSetup.SpiceOptions;
  }
  TCBerklySpiceOptionsSetupData saved_;
};

class DocumentTest : public ::testing::Test {
 protected:
  // A new schematic with its first view, as File New makes it.
  TCVelmoranthDoc* NewDocument() {
    TCVelmoranthDoc* doc = schematicTemplate.OpenNewDocument();
    EXPECT_NE(doc, nullptr);
    return doc;
  }
  static HeadlessView* FirstView(TCVelmoranthDoc* doc) {
    return static_cast<HeadlessView*>(doc->GetFirstView());
  }
  static HeadlessView* AsHeadless(TCVelmoranthViewPort* view) {
    return static_cast<HeadlessView*>(view);
  }
  // Managers of `doc` that carry page `page`.
  static int ManagersOfPage(const TCVelmoranthDoc& doc, int32_t page) {
    int count = 0;
    for (const auto& manager : doc.GetManagers()) count += manager->GetPageNumber() == page;
    return count;
  }

  ScopedProgramDefaultSetup programDefaults;
  ScopedBuiltinFixture builtins;
  ScriptedUiServices ui;
  HeadlessSchematicTemplate schematicTemplate;
  ScriptedFileSteps fileSteps;
  ScriptedPageChooser chooser;
};

}  // namespace vel::testing
