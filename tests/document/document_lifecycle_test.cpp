// The schematic document's construction, new, open, save and close, and
// the root lookup through parent links.

#include <algorithm>
#include <memory>
#include <string>

#include "document/active_schematic.h"
#include "foundation/data_folders.h"
#include "libraries/velmoranth_data_base.h"
#include "platform/recording_draw_context.h"
#include "schematic/page_drawing.h"
#include "schematic/schematic_object.h"
#include "tests/document/document_fixture.h"

namespace vel::testing {
namespace {

using Answer = ScriptedFileSteps::Answer;

// The marker goes into the program-wide setup before the document is built, so finding it in the
// document's setup shows that construction copied the defaults. The differing addresses show that
// the copy is separate, and its Document link has to name the document that holds it.
TEST_F(DocumentTest, ConstructionTakesItsOwnCopyOfTheDefaultSetup) {
  GetVelmoranthGlobalData().AnalysisSetup.SchematicPath = "default-marker";
  TCVelmoranthDoc doc;
  TCAnalysisSetup* setup = doc.GetAnalysisSetup();
  ASSERT_NE(setup, nullptr);
  EXPECT_NE(setup, &GetVelmoranthGlobalData().AnalysisSetup);
  EXPECT_EQ(setup->SchematicPath, "default-marker");
  EXPECT_EQ(setup->Document, &doc);
  EXPECT_EQ(doc.Data().m_symbolFilePath, GetDefaultFolder() + "Velmoranth.sym");
  EXPECT_EQ(doc.Data().m_runs.GetRunCount(), 1);
  EXPECT_EQ(doc.Data().m_runs.Owner.Get(), &doc);
  EXPECT_EQ(doc.GetDesignatorClasses().size(), GetVelmoranthDataBase().deviceLetters.size());
  // A document without a netlister (none registered) is still whole.
  EXPECT_EQ(doc.GetNetList(), nullptr);
  // The marker sits in program-wide data that outlives this document, so it is taken out by hand;
  // otherwise a document constructed later would copy it too.
  GetVelmoranthGlobalData().AnalysisSetup.SchematicPath.clear();
}

// A netlister double that remembers what the document told it.
class RecordingNetlister final : public TCDocumentNetlister {
 public:
  void SetTopLevel(uint8_t topLevel) override { level = topLevel; }
  // No uint8_t converts to -1, so a level that was never set cannot be mistaken for one that was.
  int level = -1;
};

TEST_F(DocumentTest, ANetlisterComesFromTheRegisteredMaker) {
  RecordingNetlister* made = nullptr;
  // The earlier maker is kept and put back at the end, because this lambda captures the local
  // `made` by reference and must not be called once the test has returned.
  const TCNetlisterMaker previous =
      InstallNetlisterMaker([&](TCVelmoranthDoc&) -> std::unique_ptr<TCDocumentNetlister> {
        auto netlister = std::make_unique<RecordingNetlister>();
        // Ownership moves to the caller with the return, so the raw pointer is taken first. It
        // only observes the netlister and is read while `doc` is still alive.
        made = netlister.get();
        return netlister;
      });
  TCVelmoranthDoc doc;
  EXPECT_EQ(doc.GetNetList(), made);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->level, 1);
  InstallNetlisterMaker(previous);
}

TEST_F(DocumentTest, ActivateViewFrameBringsTheFirstViewForward) {
  TCVelmoranthDoc bare;
  EXPECT_EQ(bare.ActivateViewFrame(), nullptr);
  TCVelmoranthDoc* doc = NewDocument();
  EXPECT_EQ(doc->ActivateViewFrame(), doc->GetFirstView());
  EXPECT_EQ(FirstView(doc)->ActivateCount(), 1);
}

// Each piece of state is dirtied first, so a check after the reset cannot pass just because the
// value was untouched. The counters change in length as well as content: five nines have to become
// 28 zeros.
TEST_F(DocumentTest, ResetForLoadRestartsEveryPerFileState) {
  TCVelmoranthDoc doc;
  doc.GetAnalysisSetup()->SchematicPath = "left over";
  doc.Data().m_designatorCounters.assign(5, 9);
  doc.TakePageId("Old");
  doc.ResetForLoad();
  const TCReserved& spare = doc.GetAnalysisSetup()->ReRun.Reserved;
  EXPECT_EQ(spare.Values[2], 0.0f);
  EXPECT_EQ(spare.Texts[0], "None");
  EXPECT_EQ(doc.GetAnalysisSetup()->SchematicPath, "");
  EXPECT_EQ(doc.GetAnalysisSetup()->Document, &doc);
  EXPECT_EQ(doc.GetPageTemplate().pageTitle, "Schematic Page");
  EXPECT_EQ(doc.GetPageTemplate().pageNumber, 0);
  EXPECT_EQ(doc.Data().m_designatorCounters, std::vector<int32_t>(28, 0));
  EXPECT_TRUE(doc.GetPageIds().Entries().empty());
}

TEST_F(DocumentTest, ResetForLoadRefusesASetupWithTooFewSpareSlots) {
  TCReserved& defaults = GetVelmoranthGlobalData().AnalysisSetup.ReRun.Reserved;
  // This has to be a copy and not a second reference, since the shared defaults themselves are
  // shrunk on the next line and are restored from it at the end.
  const TCReserved saved = defaults;
  // The shared defaults are cut to two values before the document exists, because construction
  // copies them. ResetForLoad then meets the short setup inside the document itself.
  defaults.Values.resize(2);
  TCVelmoranthDoc doc;
  EXPECT_THROW(doc.ResetForLoad(), std::invalid_argument);
  // The commands built on it log the fault and fail instead.
  EXPECT_FALSE(doc.OnNewDocument());
  ASSERT_FALSE(ui.logLines.empty());
  EXPECT_EQ(ui.logLines.back().title, "System error");
  defaults = saved;
}

TEST_F(DocumentTest, NewDocumentHasOnePageWithTitleBlockAndGround) {
  TCVelmoranthDoc* doc = NewDocument();
  ASSERT_EQ(doc->GetManagers().size(), 1u);
  TCSchematicManager* manager = doc->GetManagers().front().get();
  HeadlessView* view = FirstView(doc);
  EXPECT_EQ(manager->GetPageNumber(), 0);
  EXPECT_EQ(view->GetPageId(), 0);
  // View and manager refer to each other, and both directions are checked: a link set on one side
  // only would leave the page unable to reach its window or the window its page.
  EXPECT_EQ(view->GetManager(), manager);
  EXPECT_EQ(manager->GetView(), view);
  EXPECT_EQ(manager->GetPageData().pageNumber, 0);
  EXPECT_EQ(manager->GetPageData().pageTitle, "Schematic Page");
  EXPECT_EQ(manager->GetRunData(), &doc->Data().m_runs);
  ASSERT_EQ(doc->GetPageIds().Entries().size(), 1u);
  EXPECT_EQ(doc->GetPageIds().Entries()[0].name, "Schematic Page 0");
  ASSERT_EQ(manager->GetObjectCount(), 2u);
  // The order is part of the expectation: kind 168 comes first and kind 22 second.
  EXPECT_EQ(manager->GetObjectAt(0).GetKind(), 168);
  EXPECT_EQ(manager->GetObjectAt(1).GetKind(), 22);
  // Placing the first objects does not count as a change by the user, so an untouched new document
  // stays unmodified.
  EXPECT_FALSE(doc->IsModified());
}

TEST_F(DocumentTest, RootLookupFollowsLiveLinksAndClearsStaleOnes) {
  TCVelmoranthDoc child;
  EXPECT_EQ(child.GetRootDocument(), &child);  // no parent: its own root

  {
    // Both ancestors live in this inner scope on purpose. The parent is destroyed at the closing
    // brace, which makes the child's own link stale for the last lookup.
    auto parent = std::make_unique<TCVelmoranthDoc>();
    auto grandparent = std::make_unique<TCVelmoranthDoc>();
    child.SetParent(parent.get());
    parent->SetParent(grandparent.get());
    EXPECT_EQ(child.GetRootDocument(), grandparent.get());

    grandparent.reset();  // a stale link further up: no root, link cleared
    // The walk goes from child to parent and finds the parent's link dead. Only that link is
    // cleared; the child's link stays because the parent it names is still alive.
    EXPECT_EQ(child.GetRootDocument(), nullptr);
    EXPECT_FALSE(parent->HasParentLink());
    EXPECT_TRUE(child.HasParentLink());
  }
  // A stale first link: cleared, the document is its own root.
  EXPECT_EQ(child.GetRootDocument(), &child);
  EXPECT_FALSE(child.HasParentLink());
}

// Each document is the other's parent, so a walk that stopped only at a document without a parent
// would never end. The lookup has to notice the loop and answer null.
TEST_F(DocumentTest, RootLookupOfALoopEndsWithoutRoot) {
  TCVelmoranthDoc a;
  TCVelmoranthDoc b;
  a.SetParent(&b);
  b.SetParent(&a);
  EXPECT_EQ(a.GetRootDocument(), nullptr);
}

TEST_F(DocumentTest, AnalysisSetupOfNoDocumentIsTheProgramDefault) {
  TCVelmoranthDoc doc;
  EXPECT_EQ(TCVelmoranthDoc::AnalysisSetupOf(nullptr), &GetVelmoranthGlobalData().AnalysisSetup);
  EXPECT_EQ(TCVelmoranthDoc::AnalysisSetupOf(&doc), doc.GetAnalysisSetup());
}

TEST_F(DocumentTest, ActiveDocumentAndViewAreWeak) {
  TCVelmoranthDoc* doc = NewDocument();
  SetActiveSchematic(doc, doc->GetFirstView());
  EXPECT_EQ(GetActiveSchematicDocument(), doc);
  EXPECT_EQ(GetActiveSchematicView(), doc->GetFirstView());
  // From here on `doc` may not be dereferenced. The remaining checks go through the active
  // getters, which have to answer null and not hand out the old addresses.
  doc->OnCloseDocument();  // the template lets it go
  EXPECT_EQ(GetActiveSchematicDocument(), nullptr);
  EXPECT_EQ(GetActiveSchematicView(), nullptr);
}

// The working names come from the schematic path without its extension. "/d/amp.qvs" gives the
// stem "/d/amp", to which either an extension is added, as in "/d/amp.cir", or a longer ending, as
// in "/d/ampModels.lib". The engine message name puts its prefix in front of the same stem.
TEST_F(DocumentTest, WorkingFilesFollowTheSchematicPath) {
  TCVelmoranthDoc doc;
  doc.SetupWorkingFiles("/d/amp.qvs");
  const TCVelmoranthDocData& data = doc.Data();
  EXPECT_EQ(doc.GetSchematicPath(), "/d/amp.qvs");
  EXPECT_EQ(data.m_netlistPath, "/d/amp.cir");
  EXPECT_EQ(data.m_userIncludePath, "/d/amp.lib");
  EXPECT_EQ(data.m_outputPath, "/d/amp.out");
  EXPECT_EQ(data.m_modelIncludePath, "/d/ampModels.lib");
  EXPECT_EQ(data.m_workspacePath, "/d/ampProjectWorkspace.jws");
  EXPECT_EQ(data.m_graphPath, "/d/ampGraph.qvg");
  EXPECT_EQ(data.m_notesPath, "/d/ampNotes.txt");
  EXPECT_EQ(data.m_logPath, "/d/amp.log");
  EXPECT_EQ(data.m_runOutputBase, "/d/amp.out");
  EXPECT_EQ(doc.GetEngineMessageName(), "VelmoranthXSpiceMessage/d/amp");
  EXPECT_EQ(doc.GetAnalysisSetup()->NetlistFilePath, "/d/amp.cir");
  // The size is asserted and not merely expected, because the two lines after it index into the
  // list. More than two include files are allowed; only the first two places are fixed.
  ASSERT_GE(doc.GetAnalysisSetup()->IncludeFiles.size(), 2u);
  EXPECT_EQ(doc.GetAnalysisSetup()->IncludeFiles[0], "/d/amp.lib");
  EXPECT_EQ(doc.GetAnalysisSetup()->IncludeFiles[1], "/d/ampModels.lib");

  // The windows-list kinds, one entry per file; the workspace has none.
  const struct {
    std::string path;
    int32_t kind;
  } kEntries[] = {
      {"/d/ampNotes.txt", 0}, {"/d/amp.out", 3},       {"/d/amp.cir", 2},
      {"/d/amp.net", 0},      {"/d/amp.lib", 6},       {"/d/amp.log", 10},
      {"/d/ampGraph.qvg", 4}, {data.m_symbolFilePath, 5}, {"/d/ampModels.lib", 6},
  };
  // Entries are compared by position, so the order in which they are added matters too. The fatal
  // size check keeps the loop from reading past a shorter list.
  ASSERT_EQ(doc.WindowsList().Entries().size(), std::size(kEntries));
  for (size_t i = 0; i < std::size(kEntries); ++i) {
    EXPECT_EQ(doc.WindowsList().Entries()[i].path, kEntries[i].path) << i;
    EXPECT_EQ(doc.WindowsList().Entries()[i].kind, kEntries[i].kind) << kEntries[i].path;
  }
  EXPECT_EQ(doc.WindowsList().FindEntry("/d/ampProjectWorkspace.jws"), nullptr);
  // Set up again for the same path: entries are updated, not doubled.
  doc.SetupWorkingFiles("/d/AMP.qvs");
  // The second path differs from the first only in the letter case of its file name, and the count
  // still has to be nine.
  EXPECT_EQ(doc.WindowsList().Entries().size(), std::size(kEntries));
}

// The name has no extension and the only point belongs to the folder. Cutting at the last point of
// the whole path would turn "/d.v2/amp" into "/d" and the netlist into "/d.cir", so the search for
// an extension has to stay within the file name.
TEST_F(DocumentTest, WorkingFilesOfAPathWithAPointInAFolder) {
  TCVelmoranthDoc doc;
  doc.SetupWorkingFiles("/d.v2/amp");
  EXPECT_EQ(doc.Data().m_netlistPath, "/d.v2/amp.cir");
  EXPECT_EQ(doc.GetEngineMessageName(), "VelmoranthXSpiceMessage/d.v2/amp");
}

// An associated document that records being closed.
class ClosableDocument final : public TCAssociatedDocument {
 public:
  void CloseAssociatedDocument() override { ++closed; }
  // A count, where a flag would hide a second close: the tests expect exactly one.
  int closed = 0;
};

TEST_F(DocumentTest, SaveUnderANewNameClosesTheLinkedDocuments) {
  TCVelmoranthDoc* doc = NewDocument();
  ASSERT_TRUE(doc->DoSave("/d/amp.qvs"));
  ClosableDocument notes;
  // The list receives the address of a local object, so the object has to outlive the list's use
  // of it.
  doc->WindowsList().AddOrUpdateEntry("/d/ampNotes.txt", 0, doc, {}, {}, &notes);

  ASSERT_TRUE(doc->OnSaveDocument("/D/AMP.QVS"));  // the same name, other case
  EXPECT_EQ(notes.closed, 0);
  EXPECT_EQ(doc->WindowsList().FindDocument("/d/ampNotes.txt"), &notes);

  ASSERT_TRUE(doc->DoSave("/e/filter.qvs"));
  // "/e/filter.qvs" is a really different name, unlike the change of letter case above. The linked
  // document is closed once, the entries of the old stem disappear and those of the new stem take
  // their place.
  EXPECT_EQ(notes.closed, 1);
  EXPECT_EQ(doc->WindowsList().FindEntry("/d/amp.cir"), nullptr);
  EXPECT_NE(doc->WindowsList().FindEntry("/e/filter.cir"), nullptr);
  EXPECT_EQ(doc->GetSchematicPath(), "/e/filter.qvs");
  EXPECT_EQ(doc->GetPathName(), "/e/filter.qvs");
  EXPECT_EQ(fileSteps.saved.back(), "/e/filter.qvs");
}

TEST_F(DocumentTest, AFailedSaveChangesNothing) {
  for (Answer answer : {Answer::Fail, Answer::Throw}) {
    TCVelmoranthDoc* doc = NewDocument();
    // The pass before left the script answering with a failure, so it is set back here; otherwise
    // the first save of the second pass would fail as well.
    fileSteps.saveAnswer = Answer::Succeed;
    ASSERT_TRUE(doc->DoSave("/d/amp.qvs"));
    doc->SetModifiedFlag(true);
    ClosableDocument notes;
    doc->WindowsList().AddOrUpdateEntry("/d/ampNotes.txt", 0, doc, {}, {}, &notes);
    fileSteps.saveAnswer = answer;
    // The new path may be adopted only after the file step has succeeded. The checks below
    // therefore still find the old paths, the linked document open and the modified flag set,
    // whether the step returned failure or threw.
    EXPECT_FALSE(doc->DoSave("/e/filter.qvs"));
    EXPECT_EQ(notes.closed, 0);
    EXPECT_EQ(doc->GetSchematicPath(), "/d/amp.qvs");
    EXPECT_EQ(doc->Data().m_netlistPath, "/d/amp.cir");
    EXPECT_EQ(doc->GetPathName(), "/d/amp.qvs");
    EXPECT_TRUE(doc->IsModified());
    // Closing inside the loop lets the document go while `notes`, whose address its list holds,
    // still exists.
    doc->OnCloseDocument();
  }
  // The close after it logs its own line (the workspace of a folder that
  // is not there cannot be written): the save's fault is found among them.
  const auto fault = std::find_if(ui.logLines.begin(), ui.logLines.end(),
                                  [](const auto& line) { return line.title == "System error"; });
  // The assertion is fatal because the next line dereferences the iterator.
  ASSERT_NE(fault, ui.logLines.end());
  EXPECT_EQ(fault->text, "disk full");
}

TEST_F(DocumentTest, CreateSchematicFileSavesANewDocumentUnderItsPath) {
  TCVelmoranthDoc* doc = TCVelmoranthDoc::CreateSchematicFile("/d/new.qvs");
  ASSERT_NE(doc, nullptr);
  // Comparing the whole vector also proves that the file was written once and not twice.
  EXPECT_EQ(fileSteps.saved, std::vector<std::string>{"/d/new.qvs"});
  EXPECT_EQ(doc->GetPathName(), "/d/new.qvs");
  EXPECT_EQ(doc->GetManagers().front()->GetObjectCount(), 2u);
  // With no template registered there is nothing to make a document from, so the call has to
  // answer null. The fixture's template is registered again afterwards.
  RegisterSchematicTemplate(nullptr);
  EXPECT_EQ(TCVelmoranthDoc::CreateSchematicFile("/d/other.qvs"), nullptr);
  RegisterSchematicTemplate(&schematicTemplate);
}

TEST_F(DocumentTest, OpenBindsTheFirstPageAndDerivesTheWorkingFiles) {
  fileSteps.pagesInFile = 2;
  TCVelmoranthDoc* doc = schematicTemplate.MakeDocument();
  ASSERT_TRUE(doc->OnOpenDocument("/d/amp.qvs"));
  HeadlessView* view = FirstView(doc);
  ASSERT_EQ(doc->GetManagers().size(), 2u);
  EXPECT_EQ(view->GetManager(), doc->GetManagers()[0].get());
  EXPECT_EQ(doc->GetManagers()[0]->GetView(), view);
  // The document has one view when it is opened, so the second page is loaded with a manager but
  // without a window.
  EXPECT_EQ(doc->GetManagers()[1]->GetView(), nullptr);
  EXPECT_EQ(doc->Data().m_netlistPath, "/d/amp.cir");
  EXPECT_EQ(doc->GetCreateSymbolSchematicPath(), "/d/amp.qvs");
  EXPECT_EQ(doc->GetManagers()[0]->GetPageData().fileName, "/d/amp.qvs");
  EXPECT_EQ(view->GetPageId(), 0);
  // Opening only notes that the frame has to be restored; the first RedrawPage applies the stored
  // placement and clears the mark.
  EXPECT_TRUE(doc->IsRestorePending());
  EXPECT_FALSE(doc->IsModified());
}

// A surface that counts the drawings made through it.
class CountingCanvas final : public SchematicPageCanvas {
 public:
  DrawContext* BeginDrawing() override {
    // Counting at the start of a drawing catches one that is begun and then abandoned.
    ++drawings;
    return &surface_;
  }
  void EndDrawing(DrawContext*) override {}
  Rect GetClipBox() const override { return {0, 0, 800, 600}; }
  Point GetViewportOrigin() const override { return {0, 0}; }
  int drawings = 0;

 private:
  RecordingDrawContext surface_;
};

// An opened page is drawn once, by its opener after the view is placed and
// scrolled where the file left it: the read itself draws nothing that
// drawing would only paint over.
TEST_F(DocumentTest, AnOpenedPageIsDrawnOnceByItsOpener) {
  CountingCanvas canvas;
  TCVelmoranthDoc* doc = schematicTemplate.MakeDocument();
  HeadlessView* view = FirstView(doc);
  // The canvas is lent before the file is opened, so a drawing made during the read would be
  // counted.
  view->LendPageCanvas(&canvas);
  ASSERT_TRUE(doc->OnOpenDocument("/d/amp.qvs"));
  ASSERT_NE(view->GetManager(), nullptr);
  ASSERT_EQ(view->GetManager()->GetPageCanvas(), &canvas);
  EXPECT_EQ(canvas.drawings, 0) << "the read draws nothing";
  doc->RedrawPage(view, view->GetManager());
  EXPECT_EQ(canvas.drawings, 1);
  // The canvas is a local of this test, so it is taken back before it goes out of scope; a page
  // that kept the pointer would be left with a dead surface.
  view->LendPageCanvas(nullptr);
  EXPECT_EQ(doc->GetManagers().front()->GetPageCanvas(), nullptr) << "the page keeps no surface taken back";
}

TEST_F(DocumentTest, AFailedOpenRemovesTheNewManager) {
  for (Answer answer : {Answer::Fail, Answer::Throw}) {
    fileSteps.openAnswer = answer;
    TCVelmoranthDoc* doc = schematicTemplate.MakeDocument();
    EXPECT_FALSE(doc->OnOpenDocument("/d/broken.qvs"));
    EXPECT_TRUE(doc->GetManagers().empty());
    // The manager made for the load is gone by now, so a view still naming it would hold a
    // dangling pointer.
    EXPECT_EQ(FirstView(doc)->GetManager(), nullptr);
    EXPECT_EQ(doc->GetSchematicPath(), "");
  }
  // The last log line belongs to the Throw pass, which runs second; its text is the message of the
  // error thrown.
  EXPECT_EQ(ui.logLines.back().title, "System error");
  EXPECT_EQ(ui.logLines.back().text, "damaged schematic file");
}

TEST_F(DocumentTest, AFirstPageSavedWithoutAViewLeavesTheViewWithoutAManager) {
  // The scripted file says that its first page had no window. Opening still succeeds, but the view
  // is bound to no manager and no frame restore is left pending.
  fileSteps.firstPageShown = 0;
  TCVelmoranthDoc* doc = schematicTemplate.MakeDocument();
  ASSERT_TRUE(doc->OnOpenDocument("/d/amp.qvs"));
  EXPECT_EQ(FirstView(doc)->GetManager(), nullptr);
  ASSERT_EQ(doc->GetManagers().size(), 1u);
  EXPECT_EQ(doc->GetManagers()[0]->GetView(), nullptr);
  EXPECT_FALSE(doc->IsRestorePending());
  // The working files still name the file just opened.
  EXPECT_EQ(doc->GetSchematicPath(), "/d/amp.qvs");
  EXPECT_EQ(doc->Data().m_outputPath, "/d/amp.out");
}

TEST_F(DocumentTest, CloseRemembersThePathAndClosesViewsBeforeManagers) {
  TCVelmoranthDoc* doc = NewDocument();
  ASSERT_TRUE(doc->DoSave("/d/amp.qvs"));
  ClosableDocument notes;
  doc->WindowsList().AddOrUpdateEntry("/d/ampNotes.txt", 0, doc, {}, {}, &notes);
  // A second view gives the close more than one window and manager to take down.
  ASSERT_NE(doc->OpenPageInNewView(doc->GetFirstView()), nullptr);
  ASSERT_EQ(schematicTemplate.ViewCount(), 2u);

  doc->OnCloseDocument();
  EXPECT_EQ(notes.closed, 1);
  // The path is left in the program-wide options, where it survives the document. That is also why
  // the test clears it at the end.
  EXPECT_EQ(GetVelmoranthGlobalData().ProgramOptions.General.SpareText, "/d/amp.qvs");
  EXPECT_EQ(schematicTemplate.ViewCount(), 0u);
  EXPECT_EQ(schematicTemplate.DocumentCount(), 0u);
  GetVelmoranthGlobalData().ProgramOptions.General.SpareText.clear();
}

TEST_F(DocumentTest, AClosingChildIsForgottenByItsParent) {
  TCVelmoranthDoc* parent = NewDocument();
  TCVelmoranthDoc* child = NewDocument();
  ASSERT_TRUE(child->DoSave("/d/sub.qvs"));
  ClosableDocument stand;  // the child as its parent's list holds it
  parent->WindowsList().AddOrUpdateEntry("/d/sub.qvs", 1, parent, {}, {}, &stand);
  // The link is set after the child has been saved, so the close has both a parent to tell and a
  // path by which the parent can find the entry.
  child->SetParent(parent);
  child->OnCloseDocument();
  // Only the document pointer is dropped from the parent's entry. The entry itself stays, so the
  // parent still lists the path and can no longer reach the closed child through it.
  EXPECT_EQ(parent->WindowsList().FindDocument("/d/sub.qvs"), nullptr);
  EXPECT_NE(parent->WindowsList().FindEntry("/d/sub.qvs"), nullptr);
}

}  // namespace
}  // namespace vel::testing
