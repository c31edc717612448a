// The exit save through the calls the program itself makes: the library
// changes as the general options say, then the program setup (settings
// file, library set-up with its databases, clipboard) in that order, or
// nothing of the setup when the user answers No.
#include "app/program_exit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/library_startup.h"
#include "app/settings/program_settings.h"
#include "foundation/data_folders.h"
#include "foundation/font_settings.h"
#include "foundation/program_options_view.h"
#include "libraries/library_files.h"
#include "libraries/schematic_clipboard_link.h"
#include "libraries/velmoranth_data_base.h"
#include "schematic/page_drawing.h"
#include "schematic/records/graphic_settings.h"
#include "simulation/records/reserved.h"
#include "simulation/settings/velmoranth_global_data.h"
#include "tests/foundation/scoped_data_folders.h"
#include "tests/support/scripted_ui_services.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

using vel::testing::ReadFileBytes;

// The user's clipboard as the document layer would register it: notes
// which setup files were there when it was saved.
class RecordingClipboard final : public SchematicClipboardLink {
 public:
  bool LoadFromFile(const std::string&) override { return false; }
  bool SaveToFile(const std::string& path) override {
    savedTo.push_back(path);
    settingsWereThere = fs::exists(GetDefaultFolder() + "Velmoranth.qvi");
    setupWasThere = fs::exists(GetLibrarySetupPath());
    return true;
  }
  std::string PageTitle() const override { return ""; }
  std::string PageInfo() const override { return ""; }
  void SetPageTitleAndInfo(std::string_view, std::string_view) override {}

  std::vector<std::string> savedTo;
  bool settingsWereThere = false;
  bool setupWasThere = false;
};

// A design tool's file beside the settings: notes whether the library
// set-up was already written when the settings save began.
class SetupWatchingCompanion final : public TCReserved {
 public:
  void Serialize(vel::Archive& ar) override {
    if (ar.IsStoring()) setupWasThere.push_back(fs::exists(GetLibrarySetupPath()));
    TCReserved::Serialize(ar);
  }
  std::vector<bool> setupWasThere;
};

class ProgramExitTest : public ::testing::Test {
 protected:
  ProgramExitTest() {
    ResetVelmoranthDataBase();
    RegisterSettingsCompanion(kFormulaCalculatorsFileName, companion_,
                              [this] { static_cast<TCReserved&>(companion_) = TCReserved(); });
    previousClipboard_ = RegisterSchematicClipboardLink(&clipboard_);
    // As main() starts the program. A first start writes the default
    // settings at once; what the exit writes is watched here, so that file
    // goes again.
    LoadProgramSettings();
    StartLibraries();
    startedSettings_ = fs::exists(SettingsPath()) ? ReadFileBytes(SettingsPath()) : "";
    fs::remove(SettingsPath());
  }
  ~ProgramExitTest() override {
    RegisterSchematicClipboardLink(previousClipboard_);
    ClearSettingsCompanions();
    ResetVelmoranthDataBase();
    GetVelmoranthGlobalData().CopyAll(*std::make_unique<TCVelmoranthGlobalData>());
    vel::SetGraphicSettings(graphics_);
    vel::SetFontSettings(fonts_);
    vel::SetPageDrawSettings(page_);
    SetProgramOptionsView(options_);
    SetLibrarySetupPath("");
  }

  static TCProgramOptionsGeneral& Options() {
    return GetVelmoranthGlobalData().ProgramOptions.General;
  }
  static std::string SettingsPath() { return GetDefaultFolder() + "Velmoranth.qvi"; }
  static std::string ModelLibraryPath() { return GetDefaultFolder() + "Velmoranth.lib"; }

  // A change that only marks the default model library changed.
  void RemoveAModel() {
    TCVelmoranthDataBase& db = GetVelmoranthDataBase();
    const int library = db.FindModelLibrary(ModelLibraryPath());
    ASSERT_GE(library, 0);
    const int model = db.ModelLibrary(library)->models.Find("D1N4007_XN");
    ASSERT_GE(model, 0);
    ASSERT_TRUE(db.RemoveModel(library, model));
  }

  std::vector<std::string> MessageTexts() const {
    std::vector<std::string> texts;
    for (const auto& message : ui_.messages) texts.push_back(message.text);
    return texts;
  }

  const vel::GraphicSettings graphics_ = vel::GetGraphicSettings();
  const vel::FontSettings fonts_ = vel::GetFontSettings();
  const vel::PageDrawSettings page_ = vel::GetPageDrawSettings();
  const ProgramOptionsView options_ = GetProgramOptionsView();
  vel::testing::TempFolder temp_;
  vel::testing::ScopedDataFolders folders_{temp_.File("data"), {}};
  vel::testing::ScriptedUiServices ui_;
  SetupWatchingCompanion companion_;
  RecordingClipboard clipboard_;
  SchematicClipboardLink* previousClipboard_ = nullptr;
  std::string startedSettings_;  // the settings file as the start wrote it
};

TEST_F(ProgramExitTest, YesSavesTheSettingsThenTheLibrarySetupThenTheClipboard) {
  ASSERT_FALSE(startedSettings_.empty()) << "a first start writes its settings at once";
  ASSERT_FALSE(fs::exists(SettingsPath())) << "a first start";
  ASSERT_FALSE(fs::exists(GetLibrarySetupPath()));
  Options().SaveWorkspaceOnExit = 0;
  ui_.QueueAnswer(vel::MessageAnswer::Yes);

  EXPECT_TRUE(SaveAllOnExit());
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Save all program setup changes?"});
  ASSERT_TRUE(fs::exists(SettingsPath()));
  ASSERT_TRUE(fs::exists(GetLibrarySetupPath()));
  EXPECT_TRUE(fs::exists(GetVelmoranthDataBase().ModelDataBasePath()));
  EXPECT_EQ(companion_.setupWasThere, std::vector<bool>{false})
      << "the settings file is written before the library set-up";
  EXPECT_LE(fs::last_write_time(SettingsPath()), fs::last_write_time(GetLibrarySetupPath()));
  ASSERT_EQ(clipboard_.savedTo, std::vector<std::string>{GetDefaultFolder() + "Velmoranth.jcb"});
  EXPECT_TRUE(clipboard_.settingsWereThere && clipboard_.setupWasThere)
      << "the clipboard comes last";
}

TEST_F(ProgramExitTest, WithSaveWorkspaceOnExitTheSetupIsSavedWithoutAQuestion) {
  ASSERT_EQ(Options().SaveWorkspaceOnExit, 1) << "the default";
  EXPECT_TRUE(SaveAllOnExit());
  EXPECT_TRUE(ui_.messages.empty());
  EXPECT_TRUE(fs::exists(SettingsPath()));
  EXPECT_TRUE(fs::exists(GetLibrarySetupPath()));
  EXPECT_EQ(clipboard_.savedTo.size(), 1u);
}

// The setup question governs the whole setup; the changed library files
// follow their own options, which save them by default.
// The library sheets change "Ignore path" and the library set-up path
// through the views only: the exit save writes both into the record and
// "Ignore path" survives a restart (the start-up puts the set-up path back
// to the default folder's).
TEST_F(ProgramExitTest, TheLibrarySheetsSettingsReachTheSavedRecord) {
  ASSERT_TRUE(GetProgramOptionsView().ignoreLibraryPath) << "the default";
  ProgramOptionsView options = GetProgramOptionsView();
  options.ignoreLibraryPath = false;
  SetProgramOptionsView(options);
  const std::string setup = temp_.File("data/Other Setup.jdb");
  SetLibrarySetupPath(setup);
  ASSERT_TRUE(SaveAllOnExit());
  EXPECT_EQ(GetVelmoranthGlobalData().Generic.LibrarySetupPath, setup);
  EXPECT_EQ(GetVelmoranthGlobalData().Generic.ModelSearchOption, 0);
  EXPECT_TRUE(fs::exists(setup));

  SetProgramOptionsView(options_);
  SetLibrarySetupPath("");
  GetVelmoranthGlobalData().CopyAll(*std::make_unique<TCVelmoranthGlobalData>());
  LoadProgramSettings();
  EXPECT_FALSE(GetProgramOptionsView().ignoreLibraryPath);
}

TEST_F(ProgramExitTest, NoToTheSetupQuestionSavesNoneOfTheSetup) {
  const std::string library = ReadFileBytes(ModelLibraryPath());
  const std::string modelDataBase = GetVelmoranthDataBase().ModelDataBasePath();
  const bool hadModelDataBase = fs::exists(modelDataBase);
  const std::string modelDataBaseBytes = hadModelDataBase ? ReadFileBytes(modelDataBase) : "";
  RemoveAModel();
  Options().SaveWorkspaceOnExit = 0;
  ui_.QueueAnswer(vel::MessageAnswer::No);

  EXPECT_TRUE(SaveAllOnExit());
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Save all program setup changes?"});
  EXPECT_FALSE(fs::exists(SettingsPath()));
  EXPECT_FALSE(fs::exists(GetLibrarySetupPath()));
  EXPECT_EQ(fs::exists(modelDataBase), hadModelDataBase);
  if (hadModelDataBase) {
    EXPECT_EQ(ReadFileBytes(modelDataBase), modelDataBaseBytes);
  }
  EXPECT_TRUE(companion_.setupWasThere.empty());
  EXPECT_TRUE(clipboard_.savedTo.empty());
  EXPECT_NE(ReadFileBytes(ModelLibraryPath()), library)
      << "the changed model library was saved by its own option";
}

TEST_F(ProgramExitTest, LibraryGroupsFollowTheirPromptAndSaveOnExitOptions) {
  struct Case {
    int prompt;
    int saveOnExit;
    vel::MessageAnswer answer;
    bool asked;
    bool saved;
    const char* why;
  };
  const Case cases[] = {
      {1, 1, vel::MessageAnswer::Yes, true, true, "asked, Yes"},
      {1, 1, vel::MessageAnswer::No, true, false, "asked, No wins over save on exit"},
      {1, 0, vel::MessageAnswer::Yes, true, true, "asked, Yes without save on exit"},
      {0, 1, vel::MessageAnswer::No, false, true, "saved without a question"},
      {0, 0, vel::MessageAnswer::Yes, false, false, "neither option"},
  };
  const std::string library = ReadFileBytes(ModelLibraryPath());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // A new start from the shipped library each time (No to the setup
    // question leaves no set-up file behind).
    vel::testing::WriteFileBytes(ModelLibraryPath(), library);
    ResetVelmoranthDataBase();
    StartLibraries();
    ui_.messages.clear();
    RemoveAModel();
    Options().PromptSaveModels = c.prompt;
    Options().SaveModelsOnExit = c.saveOnExit;
    Options().PromptSaveSymbols = 0;
    Options().PromptSaveCircuits = 0;
    Options().SaveWorkspaceOnExit = 0;
    if (c.asked) ui_.QueueAnswer(c.answer);
    ui_.QueueAnswer(vel::MessageAnswer::No);  // the setup question

    EXPECT_TRUE(SaveAllOnExit());
    std::vector<std::string> expected;
    if (c.asked) expected.push_back("Save all model changes?");
    expected.push_back("Save all program setup changes?");
    EXPECT_EQ(MessageTexts(), expected);
    EXPECT_EQ(ReadFileBytes(ModelLibraryPath()) != library, c.saved);
  }
}

TEST_F(ProgramExitTest, TheQuestionsComeModelsSymbolsComponentsThenSetup) {
  Options().PromptSaveModels = 1;
  Options().PromptSaveSymbols = 1;
  Options().PromptSaveCircuits = 1;
  Options().SaveWorkspaceOnExit = 0;
  for (int i = 0; i < 4; ++i) ui_.QueueAnswer(vel::MessageAnswer::No);
  EXPECT_TRUE(SaveAllOnExit());
  EXPECT_EQ(MessageTexts(),
            (std::vector<std::string>{"Save all model changes?", "Save all symbol changes?",
                                      "Save all component changes?",
                                      "Save all program setup changes?"}));
}

// A silent library save that fails is reported all the same: the user
// would otherwise believe the change was kept.
TEST_F(ProgramExitTest, AFailedSilentModelSaveIsReported) {
  RemoveAModel();
  fs::remove(ModelLibraryPath());
  fs::create_directory(ModelLibraryPath());
  EXPECT_TRUE(SaveAllOnExit());
  ASSERT_FALSE(ui_.messages.empty());
  EXPECT_EQ(ui_.messages[0].text.rfind("Unable to save models", 0), 0u) << ui_.messages[0].text;
  EXPECT_TRUE(fs::is_directory(ModelLibraryPath()));
  EXPECT_TRUE(fs::exists(SettingsPath())) << "the exit goes on";
  // Before the program ends the user is asked, and the default answer
  // closes it.
  EXPECT_EQ(ui_.messages.back().text, kCloseAfterFailedSaveQuestion);
}

// Any failed exit save asks whether to close; No keeps the program open so
// the user can save elsewhere.
TEST_F(ProgramExitTest, NoAfterAFailedSaveKeepsTheProgramOpen) {
  fs::create_directories(GetLibrarySetupPath());
  GetVelmoranthGlobalData().ProgramOptions.General.SaveWorkspaceOnExit = 1;
  ui_.QueueAnswer(vel::MessageAnswer::Ok);  // the set-up failure
  ui_.QueueAnswer(vel::MessageAnswer::No);  // close anyway?
  EXPECT_FALSE(SaveAllOnExit());
  ASSERT_EQ(ui_.messages.size(), 2u);
  EXPECT_EQ(ui_.messages[1].text, kCloseAfterFailedSaveQuestion);
}

// The schematics come between the library changes and the setup: when
// their step stops the exit, the setup is not asked about.
TEST_F(ProgramExitTest, ASchematicStepThatStopsTheExitComesBeforeTheSetup) {
  int asked = 0;
  EXPECT_FALSE(SaveAllOnExit([&] {
    ++asked;
    return false;
  }));
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(ui_.messages.empty());
  EXPECT_FALSE(fs::exists(SettingsPath()));
}

// A step that fails is reported and the steps after it still run.
TEST_F(ProgramExitTest, AFailedLibrarySetupSaveIsReportedAndTheClipboardStillSaved) {
  fs::create_directories(GetLibrarySetupPath());
  EXPECT_FALSE(SaveProgramSettings());
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].text.rfind("Unable to save the library set-up " + GetLibrarySetupPath(), 0),
            0u)
      << ui_.messages[0].text;
  EXPECT_TRUE(fs::is_directory(GetLibrarySetupPath()));
  EXPECT_TRUE(fs::exists(SettingsPath()));
  EXPECT_EQ(clipboard_.savedTo.size(), 1u);
}

}  // namespace
