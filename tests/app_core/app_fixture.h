#pragma once
// The application object on headless documents: the tests' built-in table,
// the real schematic file steps, a scripted UI and a temporary folder.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/core/schematic_document_host.h"
#include "app/core/velmoranth_app.h"
#include "document/headless_view.h"
#include "document/schematic_file.h"
#include "document/velmoranth_doc.h"
#include "results/model/waveform_owner.h"
#include "tests/document/document_fixture.h"
#include "tests/support/temp_folder.h"

namespace vel::testing {

// The headless template as the application's host: it remembers the
// documents it made and lists those still alive.
class HeadlessDocumentHost final : public TCSchematicDocumentHost {
 public:
  explicit HeadlessDocumentHost(HeadlessSchematicTemplate& schematicTemplate)
      : template_(schematicTemplate) {}
  TCVelmoranthDoc* MakeDocument() override {
    TCVelmoranthDoc* doc = template_.MakeDocument();
    if (doc != nullptr) made_.emplace_back(doc);
    return doc;
  }
  std::vector<TCVelmoranthDoc*> Documents() const override {
    std::vector<TCVelmoranthDoc*> alive;
    for (const auto& link : made_) {
      if (TCVelmoranthDoc* doc = link.Get()) alive.push_back(doc);
    }
    return alive;
  }

 private:
  HeadlessSchematicTemplate& template_;
  std::vector<TCWeakLink<TCVelmoranthDoc>> made_;
};

class InstalledSchematicFile {
 public:
  InstalledSchematicFile() : previous_(InstallSchematicFileSteps(&file_)) {}
  ~InstalledSchematicFile() { InstallSchematicFileSteps(previous_); }
  InstalledSchematicFile(const InstalledSchematicFile&) = delete;
  InstalledSchematicFile& operator=(const InstalledSchematicFile&) = delete;

 private:
  TCSchematicFile file_;
  TCSchematicFileSteps* previous_;
};

class AppTest : public ::testing::Test {
 protected:
  // A schematic saved at `name` in the folder, made through a document of
  // its own that is closed again.
  std::string SavedSchematic(const std::string& name) {
    const std::string path = folder.File(name);
    TCVelmoranthDoc* doc = schematicTemplate.OpenNewDocument();
    EXPECT_NE(doc, nullptr);
    EXPECT_TRUE(doc->DoSave(path));
    doc->OnCloseDocument();
    return path;
  }
  std::vector<std::string> MessageTexts() const {
    std::vector<std::string> texts;
    for (const auto& message : ui.messages) texts.push_back(message.text);
    return texts;
  }
  size_t OpenCount() const { return host.Documents().size(); }

  ScopedProgramDefaultSetup programDefaults;
  ScopedBuiltinFixture builtins;
  ScriptedUiServices ui;
  HeadlessSchematicTemplate schematicTemplate;
  InstalledSchematicFile schematicFile;
  TempFolder folder;
  HeadlessDocumentHost host{schematicTemplate};
  TCVelmoranthApp app{host};
};

}  // namespace vel::testing
