// Pages and page managers: New View, New Page, Copy Page, Open Page and
// Delete Page on headless documents with several views, views closing,
// and the first draw after an open.

#include <string>
#include <vector>

#include "schematic/schematic_object.h"
#include "tests/document/document_fixture.h"

namespace vel::testing {
namespace {

using Answer = ScriptedFileSteps::Answer;

TEST_F(DocumentTest, NewViewShowsTheSamePageWithItsObjectsAndScroll) {
  TCVelmoranthDoc* doc = NewDocument();
  HeadlessView* source = FirstView(doc);
  // Plot type and scroll position are given distinct values, so the checks on the new view show
  // that they were carried over from the source.
  source->SetPlotType(3);
  source->GetManager()->SetScrollPosition({40, 24});

  HeadlessView* view = AsHeadless(doc->OpenPageInNewView(source));
  ASSERT_NE(view, nullptr);
  TCSchematicManager* manager = view->GetManager();
  ASSERT_NE(manager, nullptr);
  // Two views of one page do not share a manager. Each gets its own with a copy of the page, which
  // is why page 0 counts two managers below while the page ids still hold one entry.
  EXPECT_NE(manager, source->GetManager());
  EXPECT_EQ(manager->GetView(), view);
  EXPECT_EQ(view->GetPageId(), 0);
  EXPECT_EQ(manager->GetPageNumber(), 0);
  EXPECT_EQ(view->GetPlotType(), 3);
  EXPECT_EQ(view->GetScrollPosition(), (vel::Point{40, 24}));
  EXPECT_EQ(manager->GetScrollPosition(), (vel::Point{40, 24}));
  EXPECT_EQ(manager->GetObjectCount(), 2u);
  EXPECT_EQ(manager->GetPageData(), source->GetManager()->GetPageData());
  EXPECT_EQ(view->ShowCount(), 1);
  EXPECT_EQ(ManagersOfPage(*doc, 0), 2);
  EXPECT_EQ(doc->GetPageIds().Entries().size(), 1u);  // no new page number
}

TEST_F(DocumentTest, NewPageIsEmptyAndNumberedOneWithTheSourceRecord) {
  TCVelmoranthDoc* doc = NewDocument();
  HeadlessView* source = FirstView(doc);
  // This text marks the source's page record. The new page has to inherit it although it takes
  // over no objects, while the page number inside the record becomes 1.
  source->GetManager()->GetPageData().pageInfo = "amplifier stage";

  HeadlessView* view = AsHeadless(doc->OnNewPage(source));
  ASSERT_NE(view, nullptr);
  TCSchematicManager* manager = view->GetManager();
  EXPECT_EQ(view->GetPageId(), 1);
  EXPECT_EQ(manager->GetPageNumber(), 1);
  EXPECT_EQ(manager->GetPageData().pageNumber, 1);
  EXPECT_EQ(manager->GetPageData().pageInfo, "amplifier stage");
  EXPECT_EQ(manager->GetObjectCount(), 0u);
  EXPECT_EQ(manager->GetPageExtent(), source->GetScrollSizes());
  EXPECT_EQ(doc->GetPageIds().Entries().back().name, "Schematic Page 1");
  EXPECT_TRUE(doc->IsModified());
}

TEST_F(DocumentTest, CopyPageStampsANewNumberOnEveryCopiedObject) {
  TCVelmoranthDoc* doc = NewDocument();
  HeadlessView* source = FirstView(doc);
  source->SetPlotType(1);
  HeadlessView* view = AsHeadless(doc->OnCopyPage(source));
  ASSERT_NE(view, nullptr);
  TCSchematicManager* manager = view->GetManager();
  EXPECT_EQ(view->GetPageId(), 1);
  EXPECT_EQ(manager->GetPageNumber(), 1);
  EXPECT_EQ(manager->GetPageData().pageNumber, 1);
  EXPECT_EQ(view->GetPlotType(), 1);
  ASSERT_EQ(manager->GetObjectCount(), 2u);
  for (size_t i = 0; i < manager->GetObjectCount(); ++i) {
    // The number is stored on each object as well as on the page, so a copy has to restamp them
    // all. The source objects must still say 0, which shows that the two pages do not share
    // objects.
    EXPECT_EQ(manager->GetObjectAt(i).pageNumber, 1) << i;
    EXPECT_EQ(source->GetManager()->GetObjectAt(i).pageNumber, 0) << i;
  }
  EXPECT_EQ(ManagersOfPage(*doc, 0), 1);
  EXPECT_EQ(ManagersOfPage(*doc, 1), 1);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(doc->GetPageIds().Entries().back().name, "Schematic Page 1");
}

TEST_F(DocumentTest, PageCommandsCheckBeforeTheyCreate) {
  TCVelmoranthDoc* doc = NewDocument();
  HeadlessView* source = FirstView(doc);
  // A view without a manager: nothing is made.
  TCSchematicManager* manager = source->GetManager();
  // Only the view's pointer is cleared; the document still owns the manager. The local keeps its
  // address so the link can be put back for the second half.
  source->SetManager(nullptr);
  EXPECT_EQ(doc->OpenPageInNewView(source), nullptr);
  EXPECT_EQ(doc->OnNewPage(source), nullptr);
  EXPECT_EQ(doc->OnCopyPage(source), nullptr);
  source->SetManager(manager);
  // No frame to be had: no manager is left behind either.
  schematicTemplate.SetFramesFail(true);
  EXPECT_EQ(doc->OpenPageInNewView(source), nullptr);
  EXPECT_EQ(doc->OnNewPage(source), nullptr);
  EXPECT_EQ(doc->OnCopyPage(source), nullptr);
  schematicTemplate.SetFramesFail(false);
  // Six refused commands must leave no trace: one manager, one view, one page id and no modified
  // flag. A manager or page number taken before the frame was secured would show up here.
  EXPECT_EQ(doc->GetManagers().size(), 1u);
  EXPECT_EQ(schematicTemplate.ViewCount(), 1u);
  EXPECT_EQ(doc->GetPageIds().Entries().size(), 1u);
  EXPECT_FALSE(doc->IsModified());
}

TEST_F(DocumentTest, OpenPageListsThePoolAndShowsAViewlessPageAgain) {
  TCVelmoranthDoc* doc = NewDocument();
  HeadlessView* first = FirstView(doc);
  HeadlessView* second = AsHeadless(doc->OnNewPage(first));
  ASSERT_NE(second, nullptr);
  TCSchematicManager* page1 = second->GetManager();
  // The resistor marks the page. A new page starts empty, so finding one object later proves that
  // the old manager was shown again and not a fresh one made.
  page1->AddObjectFromBuiltin(kResistorEntry);

  // Closing the last view of page 1 keeps its manager without a view.
  second->CloseFrame();
  EXPECT_EQ(doc->GetManagers().size(), 2u);
  EXPECT_EQ(page1->GetView(), nullptr);

  chooser.choice = 1;
  HeadlessView* shown = AsHeadless(doc->OnOpenPage(first));
  ASSERT_EQ(chooser.shown.size(), 1u);
  EXPECT_EQ(chooser.shown[0], (std::vector<std::string>{"Schematic Page 0", "Schematic Page 1"}));
  ASSERT_NE(shown, nullptr);
  EXPECT_NE(shown, first);
  EXPECT_EQ(shown->GetManager(), page1);
  EXPECT_EQ(page1->GetView(), shown);
  EXPECT_EQ(shown->GetPageId(), 1);
  EXPECT_EQ(page1->GetObjectCount(), 1u);

  // A page with a view is brought forward, not shown twice.
  chooser.choice = 0;
  EXPECT_EQ(doc->OnOpenPage(shown), first);
  EXPECT_EQ(first->ActivateCount(), 1);
  // No choice: the view given.
  chooser.choice = -1;
  EXPECT_EQ(doc->OnOpenPage(shown), shown);
  EXPECT_EQ(schematicTemplate.ViewCount(), 2u);
}

// The manager holds the page's contents. While another view shows the same page, the closing
// view's manager is a spare copy and is deleted; the last one is kept without a view, so the page
// can be opened again.
TEST_F(DocumentTest, ClosingOneOfTwoViewsDeletesItsManagerTheLastKeepsIt) {
  TCVelmoranthDoc* doc = NewDocument();
  HeadlessView* first = FirstView(doc);
  TCSchematicManager* firstManager = first->GetManager();
  HeadlessView* second = AsHeadless(doc->OpenPageInNewView(first));
  ASSERT_NE(second, nullptr);
  second->CloseFrame();
  ASSERT_EQ(doc->GetManagers().size(), 1u);
  EXPECT_EQ(doc->GetManagers()[0].get(), firstManager);
  first->CloseFrame();
  ASSERT_EQ(doc->GetManagers().size(), 1u);
  EXPECT_EQ(firstManager->GetView(), nullptr);
  EXPECT_FALSE(firstManager->IsShown());
}

TEST_F(DocumentTest, DeletePageInThreeViewsClosesThemAndFreesItsNumber) {
  TCVelmoranthDoc* doc = NewDocument();
  HeadlessView* first = FirstView(doc);
  HeadlessView* page1 = AsHeadless(doc->OnNewPage(first));
  ASSERT_NE(page1, nullptr);
  ASSERT_NE(doc->OpenPageInNewView(page1), nullptr);
  ASSERT_NE(doc->OpenPageInNewView(page1), nullptr);
  // The three are the manager made by OnNewPage and one for each of the two further views. With
  // the view of page 0 that makes four windows.
  ASSERT_EQ(ManagersOfPage(*doc, 1), 3);
  ASSERT_EQ(schematicTemplate.ViewCount(), 4u);
  // Adding the page has already set the flag. Clearing it here ties the later check to the
  // deletion alone.
  doc->SetModifiedFlag(false);

  // The view passed in is closed by this call along with the page's other views, so `page1` is not
  // used afterwards and the test goes on with `first`.
  doc->OnDeletePage(page1, page1->GetManager());
  EXPECT_EQ(ManagersOfPage(*doc, 1), 0);
  EXPECT_EQ(schematicTemplate.ViewCount(), 1u);
  EXPECT_EQ(doc->GetManagers().size(), 1u);
  EXPECT_EQ(doc->GetPages().size(), 1u);
  EXPECT_EQ(doc->GetPageIds().Entries().size(), 1u);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_TRUE(ui.messages.empty());

  HeadlessView* again = AsHeadless(doc->OnNewPage(first));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetPageId(), 1);  // the freed number comes back
}

TEST_F(DocumentTest, TheOnlyPageCannotBeDeletedInAnyNumberOfViews) {
  for (int views = 1; views <= 3; ++views) {
    TCVelmoranthDoc* doc = NewDocument();
    HeadlessView* first = FirstView(doc);
    // The count starts at 1 because a new document already has one view; with `views` at 3, two
    // more are opened.
    for (int i = 1; i < views; ++i) ASSERT_NE(doc->OpenPageInNewView(first), nullptr);
    ui.messages.clear();
    doc->OnDeletePage(first, first->GetManager());
    ASSERT_EQ(ui.messages.size(), 1u) << views;
    EXPECT_EQ(ui.messages[0].text, "You may not delete the last page");
    // Three views mean three managers but still one page, so the refusal has to count pages and
    // not managers. Nothing may be closed before it decides.
    EXPECT_EQ(doc->GetManagers().size(), size_t(views));
    EXPECT_EQ(doc->GetViews().size(), size_t(views));
    EXPECT_FALSE(doc->IsModified());
    doc->OnCloseDocument();
  }
}

TEST_F(DocumentTest, TheFirstDrawAfterAnOpenRestoresTheFrameOnce) {
  fileSteps.storedPlacement.showCommand = WindowPlacement::kShowMaximised;
  fileSteps.storedPlacement.normalPosition = {10, 20, 610, 420};
  fileSteps.storedScroll = {200, 150};
  fileSteps.storedZoom = 1.5f;
  TCVelmoranthDoc* doc = schematicTemplate.MakeDocument();
  // The titles are set first because the first draw rebuilds the frame title from the text already
  // there.
  doc->SetTitle("amp.qvs");
  HeadlessView* view = FirstView(doc);
  view->SetFrameTitle("amp.qvs");
  ASSERT_TRUE(doc->OnOpenDocument("/d/amp.qvs"));

  doc->RedrawPage(view, nullptr);
  EXPECT_FALSE(doc->IsRestorePending());
  EXPECT_EQ(view->GetFramePlacement(), fileSteps.storedPlacement);
  EXPECT_EQ(view->GetScrollPosition(), (vel::Point{200, 150}));
  EXPECT_EQ(view->GetScrollSizes(), (vel::Size{3072, 2304}));
  EXPECT_EQ(view->GetFrameTitle(), "amp.qvs -  Schematic Page 0 (Top Level Schematic)");

  // Only once: a later draw leaves the frame where the user put it.
  view->SetFramePlacement({});
  // Placement and scroll are moved away from the stored values, so a second restore would be
  // visible in the checks that follow.
  view->ScrollToPosition({0, 0});
  doc->RedrawPage(view, nullptr);
  EXPECT_EQ(view->GetFramePlacement(), WindowPlacement{});
  EXPECT_EQ(view->GetScrollPosition(), (vel::Point{0, 0}));
}

TEST_F(DocumentTest, TheFirstDrawOfASubSchematicNeverMovesItsFrame) {
  TCVelmoranthDoc* parent = NewDocument();
  fileSteps.storedPlacement.normalPosition = {10, 20, 610, 420};
  TCVelmoranthDoc* doc = schematicTemplate.MakeDocument();
  HeadlessView* view = FirstView(doc);
  ASSERT_TRUE(doc->OnOpenDocument("/d/sub.qvs"));
  // The parent is linked after the open, when the restore is already pending. The draw itself
  // therefore has to see that this is a sub-schematic and leave the frame alone.
  doc->SetParent(parent);
  doc->SetHierarchicalId("X1");
  doc->SetModifiedFlag(true);
  doc->RedrawPage(view, nullptr);
  // The mark is cleared although nothing was moved, so the stored placement cannot be applied by a
  // later draw either.
  EXPECT_FALSE(doc->IsRestorePending());
  EXPECT_EQ(view->GetFramePlacement(), WindowPlacement{});
  EXPECT_EQ(view->GetScrollPosition(), (vel::Point{0, 0}));
  // A sub-schematic's title differs in three ways: the word in brackets, the asterisk for the
  // modified flag set above, and the hierarchical id at the end.
  EXPECT_EQ(view->GetFrameTitle(), "Untitled -  Schematic Page 0 (Subcircuit Schematic)* - X1");
}

TEST_F(DocumentTest, FrameTitlesReplaceWhatFollowsTheFirstHyphen) {
  TCVelmoranthDoc* doc = NewDocument();
  HeadlessView* view = FirstView(doc);
  const struct {
    std::string before;
    std::string after;
  } kCases[] = {
      {"amp.qvs", "amp.qvs -  Schematic Page 0 (Top Level Schematic)"},
      // Updating again replaces the old title part.
      {"amp.qvs -  Schematic Page 0 (Top Level Schematic)",
       "amp.qvs -  Schematic Page 0 (Top Level Schematic)"},
      // A name with a hyphen of its own loses everything behind it.
      {"my-amp.qvs", "m -  Schematic Page 0 (Top Level Schematic)"},
  };
  // The cut falls one character before the first hyphen, and " -  " with the page name is added
  // there. In "amp.qvs -  Schematic..." the dropped character is the blank, which leaves
  // "amp.qvs"; in "my-amp.qvs" it is the "y", which leaves "m".
  for (const auto& c : kCases) {
    view->SetFrameTitle(c.before);
    doc->UpdateFrameTitle(view);
    EXPECT_EQ(view->GetFrameTitle(), c.after) << c.before;
  }
}

TEST_F(DocumentTest, AViewNamingAManagerTheDocumentNoLongerOwnsTouchesNothing) {
  TCVelmoranthDoc* doc = NewDocument();
  HeadlessView* first = FirstView(doc);
  // This is a working manager that the document does not own. The call has to look it up among the
  // document's managers and must not act on the pointer it was given.
  TCSchematicManager stranger;
  doc->OnViewDestroyed(first, &stranger);  // not the document's: ignored
  doc->OnViewDestroyed(first, nullptr);
  EXPECT_EQ(doc->GetManagers().size(), 1u);
  EXPECT_EQ(first->GetManager(), doc->GetManagers()[0].get());
  // Managers deleted for a new load leave no view pointing at them.
  doc->DeleteAllManagers();
  // The view outlives its manager here, so its pointer has to be cleared; the close that follows
  // then has no deleted manager to report.
  EXPECT_EQ(first->GetManager(), nullptr);
  first->CloseFrame();
  EXPECT_EQ(schematicTemplate.ViewCount(), 0u);
}

TEST_F(DocumentTest, SyncCopiesAPageIntoItsOtherViews) {
  TCVelmoranthDoc* doc = NewDocument();
  HeadlessView* first = FirstView(doc);
  HeadlessView* second = AsHeadless(doc->OpenPageInNewView(first));
  ASSERT_NE(second, nullptr);
  first->GetManager()->AddObjectFromBuiltin(kResistorEntry);
  doc->RebuildPageList();
  doc->SyncViewsOfSamePage();
  // The second view started with copies of the two objects of a new page. The resistor was added
  // to the first view's manager alone, so a count of three shows that the sync carried it over.
  EXPECT_EQ(second->GetManager()->GetObjectCount(), 3u);
  // Copying the page must not copy the link to its window as well, or both managers would name the
  // first view.
  EXPECT_EQ(second->GetManager()->GetView(), second);
}

TEST_F(DocumentTest, MoveViewedManagerFirstPutsAShownPageFirst) {
  // With two pages and the first one not shown, the manager at index 0 has no view. Opening page 1
  // then gives the document a shown page behind one that is not, which is the order the call has
  // to change.
  fileSteps.firstPageShown = 0;
  fileSteps.pagesInFile = 2;
  TCVelmoranthDoc* doc = schematicTemplate.MakeDocument();
  ASSERT_TRUE(doc->OnOpenDocument("/d/amp.qvs"));
  chooser.choice = 1;
  ASSERT_NE(doc->OnOpenPage(doc->GetFirstView()), nullptr);
  doc->MoveViewedManagerFirst();
  EXPECT_EQ(doc->GetManagers()[0]->GetPageNumber(), 1);
  EXPECT_NE(doc->GetManagers()[0]->GetView(), nullptr);
}

}  // namespace
}  // namespace vel::testing
