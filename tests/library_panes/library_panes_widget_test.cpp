#include "libraries/circuit_properties_dialog_link.h"
#include "libraries/panes/circuit_properties_dialog.h"
#include "libraries/model_library_sheet_link.h"
#include "libraries/ui/find_model_dialog_widget.h"
#include "libraries/ui/library_drop_target.h"
#include "libraries/panes/model_library_sheet.h"
#include "libraries/ui/library_panes_dock.h"
#include "libraries/ui/library_sheet_forms.h"
#include "platform/qt/qt_property_sheet.h"
#include "foundation/paths.h"
#include "libraries/panes/symbol_library_sheet.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDockWidget>
#include <algorithm>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>

#include "schematic/schematic_manager.h"
#include "schematic/schematic_object.h"
#include "tests/library_panes/library_panes_fixture.h"
#include "tests/support/line_edit_text_room.h"

namespace vel::testing {
namespace {

class LibraryPanesWidgetTest : public LibraryPanesTest {
 protected:
  // The fixture's in-memory trees make way for the window's.
  void SetUp() override {
    GetWorkspaceTree().AttachModelTree(nullptr);
    GetWorkspaceTree().AttachSymbolTree(nullptr);
    GetWorkspaceTree().AttachCircuitsTree(nullptr);
  }

  static void ClickItem(QTreeWidget& widget, QTreeWidgetItem* item) {
    const QPoint at = widget.visualItemRect(item).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, widget.viewport()->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget.viewport(), &press);
  }
};

TEST_F(LibraryPanesWidgetTest, EachPaneListsTheLibrariesAndAClickShowsTheModel) {
  const std::string path = AddModelLibrary("a", "Lib.lib", {"Q1_XN", "Q2_XN"});
  AddSymbolFile("Symbols.qvm", 0);
  QMainWindow window;
  window.resize(800, 600);
  LibraryPanesDock panes(window);
  panes.Connect();
  window.show();
  LibraryTreeWidget& models = panes.ModelTreeWidget();
  ASSERT_EQ(models.topLevelItemCount(), 1);
  EXPECT_EQ(models.topLevelItem(0)->text(0), "Lib");
  EXPECT_EQ(models.topLevelItem(0)->childCount(), 2);
  ASSERT_EQ(panes.SymbolTreeWidget().topLevelItemCount(), 1);
  EXPECT_EQ(panes.SymbolTreeWidget().topLevelItem(0)->child(0)->text(0), "Blank Symbol");
  EXPECT_EQ(panes.CircuitsTreeWidget().topLevelItemCount(), 0);
  for (int pane : {33424, 33425, 33426, 33428, 33429}) EXPECT_NE(panes.Dock(pane), nullptr) << pane;
  EXPECT_EQ(panes.Dock(33427), nullptr);

  models.topLevelItem(0)->setExpanded(true);
  ClickItem(models, models.topLevelItem(0)->child(1));
  EXPECT_EQ(panes.ModelTree().GetSelectedEntryName(), "Q2_XN");
  EXPECT_TRUE(panes.ModelPreviewBox().toPlainText().contains(".MODEL Q2_XN NPN"))
      << panes.ModelPreviewBox().toPlainText().toStdString();

  // Library notices reach the window's trees.
  AddModelLibrary("b", "More.lib", {"Q9_XN"});
  EXPECT_EQ(models.topLevelItemCount(), 2);
}

// The program builds the panes while the libraries load on another
// thread, so what is made before Connect must take nothing from them. The
// symbol preview's two cursor marks are copies of built-in entry 1 as the
// loaded libraries hold it: its page makes its marks when first asked
// for, after the entry is written.
TEST_F(LibraryPanesWidgetTest, TheSymbolPreviewsCursorMarksAreTheEntryTheLoadedLibrariesHold) {
  ASSERT_GT(Db().builtinTable.size(), 1u);
  TCSchematicObjectData box;
  box.vectorSymbol = 1;
  box.width = 16;
  box.height = 16;
  box.symbol.lines = {TCLineData::Line({0, 0}, {16, 16}), TCLineData::Line({0, 16}, {16, 0})};
  QMainWindow window;
  LibraryPanesDock panes(window);
  // The libraries have loaded: entry 1 is the box the marks are made from.
  Db().builtinTable[1] = box;
  panes.Connect();
  const TCSchematicManager& page = panes.SymbolPreview().Page();
  for (const int mark : {0, 1}) {
    const TCSchematicObject* made = page.GetCursorMark(mark);
    ASSERT_NE(made, nullptr) << mark;
    EXPECT_EQ(made->record.symbol.lines.size(), box.symbol.lines.size()) << mark;
  }
}

TEST_F(LibraryPanesWidgetTest, TheContextMenusListTheirItemsInOrder) {
  QMainWindow window;
  LibraryPanesDock panes(window);
  panes.Connect();
  struct Case {
    LibraryTreeWidget* widget;
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {&panes.ModelTreeWidget(),
       {"Place Model\tDouble-Click/Drag", "Select Model's Symbol", "Add Model File", "Edit Model File",
        "Rename Model", "&Copy Model", "&Paste Model", "Remove", "Find Model...", "&Refresh", "Properties"}},
      {&panes.CircuitsTreeWidget(),
       {"Place Circuit\tDouble-Click/Drag", "Add Folder", "Remove Folder", "&Refresh", "Properties"}},
  };
  for (const Case& c : cases) {
    std::unique_ptr<QMenu> menu = c.widget->BuildContextMenu();
    std::vector<std::string> texts;
    for (QAction* action : menu->actions()) texts.push_back(action->text().toStdString());
    EXPECT_EQ(texts, c.texts);
  }
  std::unique_ptr<QMenu> symbolMenu = panes.SymbolTreeWidget().BuildContextMenu();
  EXPECT_EQ(symbolMenu->actions().size(), 13);
}

TEST_F(LibraryPanesWidgetTest, TheConnectedPanesOfferTheirSheetsAndDialogs) {
  const CircuitPropertiesDialog before = RegisterCircuitPropertiesDialog({});
  QMainWindow window;
  auto panesOwner = std::make_unique<LibraryPanesDock>(window);
  LibraryPanesDock& panes = *panesOwner;
  const auto disabled = [](LibraryTreeWidget& widget) {
    std::vector<std::string> texts;
    const std::unique_ptr<QMenu> menu = widget.BuildContextMenu();
    for (QAction* action : menu->actions()) {
      if (!action->isEnabled()) texts.push_back(action->text().toStdString());
    }
    return texts;
  };
  EXPECT_EQ(disabled(panes.CircuitsTreeWidget()), (std::vector<std::string>{"Properties"}))
      << "no circuit properties dialog yet";
  panes.Connect();
  // The model library sheet, the text windows and the circuit properties
  // dialog are the program's now.
  EXPECT_TRUE(disabled(panes.ModelTreeWidget()).empty());
  EXPECT_TRUE(disabled(panes.CircuitsTreeWidget()).empty());
  // Editing a symbol waits for the symbol editor; nothing is selected, so
  // there is no attached schematic to open either.
  EXPECT_EQ(disabled(panes.SymbolTreeWidget()), (std::vector<std::string>{"Edit Symbol", "Open Attached Schematic"}));
  EXPECT_TRUE(static_cast<bool>(GetModelLibrarySheet()));
  panesOwner.reset();
  EXPECT_FALSE(static_cast<bool>(GetCircuitPropertiesDialog())) << "the panes give the links back";
  RegisterCircuitPropertiesDialog(before);
}

TEST_F(LibraryPanesWidgetTest, ADoubleClickOpensAFileAndPlacesOnlyOnAnEntrysIconOrText) {
  AddSymbolFile("Twice.qvm", 0);
  LibraryTreeWidget widget;
  TCSymbolTreeView pane(widget.Control());
  widget.SetPane(&pane);
  pane.Refresh();
  widget.resize(400, 300);
  widget.show();
  ASSERT_EQ(widget.topLevelItemCount(), 1);
  QTreeWidgetItem* file = widget.topLevelItem(0);
  const auto doubleClick = [&widget](QTreeWidgetItem* item, int right) {
    const QRect label = widget.LabelRect(item);
    const QPoint at(label.right() + right, label.center().y());
    // As the user's: a click, then the second press as a double click.
    QTest::mouseClick(widget.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(widget.viewport(), Qt::LeftButton, {}, at);
  };
  // The file opens and closes as any tree's items do.
  const bool expanded = file->isExpanded();
  doubleClick(file, -2);
  EXPECT_NE(file->isExpanded(), expanded);
  if (!file->isExpanded()) doubleClick(file, -2);
  ASSERT_TRUE(file->isExpanded());
  ASSERT_EQ(file->childCount(), 1);
  QTreeWidgetItem* symbol = file->child(0);
  const QRect label = widget.LabelRect(symbol);
  EXPECT_LT(label.width(), widget.visualItemRect(symbol).width() - 40) << "the icon and the text only";
  // Right of the text the row is blank: nothing is placed there.
  doubleClick(symbol, 30);
  EXPECT_TRUE(schematic_.placed.empty());
  doubleClick(symbol, -2);
  EXPECT_EQ(schematic_.placed, (std::vector<std::string>{"Blank Symbol"}));
  EXPECT_TRUE(file->isExpanded()) << "an entry's double click leaves its file open";
}

}  // namespace
}  // namespace vel::testing

namespace vel::testing {
namespace {

class LibraryDropTest : public LibraryPanesTest {};

TEST_F(LibraryDropTest, ATreeItemDroppedOnTheTargetIsPlaced) {
  const std::string path = AddSymbolFile("Drop.qvm", 0);
  symbols_.Refresh();
  symbolControl_.Select(symbols_.FindSymbolItem(path, "Blank Symbol"));
  QWidget target;
  std::vector<QPoint> points;
  LibraryDropTarget::Install(target, [&points](QPoint point) { points.push_back(point); });
  EXPECT_TRUE(target.acceptDrops());
  auto drop = [&target](const char* format) {
    QMimeData mime;
    mime.setData(format, QByteArray());
    // As a drag does: it enters, then drops.
    QDragEnterEvent enter(QPoint(12, 34), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &enter);
    QDropEvent event(QPointF(12, 34), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &event);
  };
  // Other payloads pass the target by.
  symbols_.BeginDrag();
  drop("text/plain");
  EXPECT_TRUE(points.empty());
  drop(kLibraryItemMimeType);
  EXPECT_EQ(points, (std::vector<QPoint>{QPoint(12, 34)}));
  EXPECT_EQ(schematic_.placed, (std::vector<std::string>{"Blank Symbol"}));
  EXPECT_FALSE(GetWorkspaceTree().IsDragging());
}

}  // namespace
}  // namespace vel::testing

namespace vel::testing {
namespace {

class FindModelWidgetTest : public LibraryPanesTest {};

TEST_F(FindModelWidgetTest, FindListsTheHitsAndPlaceEndsTheDialog) {
  const std::string path = AddModelLibrary("a", "Small.lib", {"BC547B_XN", "2N3904_XN"});
  models_.Refresh();
  FindModelDialogWidget dialog(nullptr);
  EXPECT_EQ(dialog.Models().currentText(), "Empty model search list");
  dialog.FindEdit().setText("bc5");
  dialog.Find();
  ASSERT_EQ(dialog.Models().count(), 1);
  EXPECT_EQ(dialog.Models().itemText(0), "'Small' BC547B_XN");
  dialog.Place();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(models_.GetSelectedEntryName(), "BC547B_XN");
}

}  // namespace
}  // namespace vel::testing

namespace vel::testing {
namespace {

class SymbolSheetDialogTest : public LibraryPanesTest {};

// The circuit's properties have no help to offer yet: the dialog shows OK
// and Cancel and no Help button.
TEST_F(SymbolSheetDialogTest, TheCircuitPropertiesDialogOffersNoHelpButton) {
  RegisterLibrarySheetForms();
  TCCircuitsNameData record;
  record.SetRowText(TCCircuitsNameData::kDescriptionRow, "Second order");
  TCCircuitPropertiesDlg page(record);
  TCPropertySheet sheet("Circuit Properties");
  sheet.AddPage(page);
  QtPropertySheetDialog dialog(sheet, nullptr);
  ASSERT_TRUE(dialog.Start());
  const auto* box = dialog.findChild<QDialogButtonBox*>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  EXPECT_EQ(dialog.findChildren<QPushButton*>().size(), 2) << "the form itself holds no button";
}


TEST_F(SymbolSheetDialogTest, TheChoiceFillsTheSelectionAndPlaceSymbolClosesTheSheet) {
  RegisterLibrarySheetForms();
  AddSymbolFile("First.qvm", 0);
  const std::string second = AddSymbolFile("Second.qvm", 1);
  Db().symbolDataBase.selectedFileIndex = 0;
  TCMasterSymbolDlg sheet;
  QtPropertySheetDialog dialog(sheet, nullptr);
  ASSERT_TRUE(dialog.Start());
  auto* files = dialog.findChild<QComboBox*>("combo_1216");
  auto* symbols = dialog.findChild<QComboBox*>("combo_1217");
  auto* place = dialog.findChild<QPushButton*>("button_1251");
  ASSERT_NE(files, nullptr);
  ASSERT_NE(symbols, nullptr);
  ASSERT_NE(place, nullptr);
  ASSERT_EQ(files->count(), 2);
  files->setCurrentIndex(1);
  Q_EMIT files->activated(1);
  ASSERT_EQ(symbols->count(), 2);
  symbols->setCurrentIndex(1);
  Q_EMIT symbols->activated(1);
  place->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(sheet.Page().PageMode(), TCSymbolPropertyDlg::kPlaceMode);
  const TCComponentDataBaseData& selection = sheet.selection;
  EXPECT_EQ(selection.symbolFileIndex, 1);
  EXPECT_EQ(selection.symbolIndex, 1);
  EXPECT_EQ(selection.symbolFolder + selection.symbolFile, second);
  EXPECT_EQ(selection.symbolName, Db().SymbolFile(1)->symbols[1].symbol.symbolName);
  // The sheet starts on the choice next time.
  EXPECT_EQ(Db().symbolDataBase.selectedFileIndex, 1);
  EXPECT_EQ(Db().SymbolFile(1)->selectedSymbolIndex, 1);
}

}  // namespace
}  // namespace vel::testing

namespace vel::testing {
namespace {

class LibraryPanesLayoutTest : public LibraryPanesTest {};

TEST_F(LibraryPanesLayoutTest, TheTreesShareOneTabGroupUnderThePreviews) {
  QMainWindow window;
  LibraryPanesDock panes(window);
  QDockWidget* modelFiles = panes.Dock(33429);
  std::vector<std::string> tabbed;
  for (QDockWidget* dock : window.tabifiedDockWidgets(modelFiles)) tabbed.push_back(dock->windowTitle().toStdString());
  std::sort(tabbed.begin(), tabbed.end());
  EXPECT_EQ(tabbed, (std::vector<std::string>{"Circuits", "Symbol Files"}));
  std::vector<std::string> previews;
  for (QDockWidget* dock : window.tabifiedDockWidgets(panes.Dock(33424))) previews.push_back(dock->windowTitle().toStdString());
  EXPECT_EQ(previews, (std::vector<std::string>{"Symbol"}));
  for (int pane : {33424, 33425, 33426, 33428, 33429}) {
    EXPECT_EQ(window.dockWidgetArea(panes.Dock(pane)), Qt::LeftDockWidgetArea) << pane;
  }
}

}  // namespace
}  // namespace vel::testing

namespace vel::testing {
namespace {

TEST_F(LibraryPanesWidgetTest, TheModelLibrarySheetShowsItsLibrariesAndItsEditButtonClosesIt) {
  RegisterLibrarySheetForms();
  const std::string path = AddModelLibrary("a", "Sheet.lib", {"Q1_XN", "Q2_XN"});
  AddSymbolFile("SheetSymbols.qvm", 0);
  TCMasterModelDlg sheet;
  sheet.selectionMode = false;
  sheet.editFilePermission = true;
  QtPropertySheetDialog dialog(sheet, nullptr);
  ASSERT_TRUE(dialog.Start());
  auto* models = dialog.findChild<QComboBox*>("combo_1219");
  auto* text = dialog.findChild<QPlainTextEdit*>("text_1161");
  auto* edit = dialog.findChild<QPushButton*>("button_1455");
  ASSERT_NE(models, nullptr);
  ASSERT_NE(text, nullptr);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(models->count(), 2);
  EXPECT_EQ(models->currentText(), "Q1_XN");
  EXPECT_TRUE(text->toPlainText().startsWith(".MODEL Q1_XN")) << text->toPlainText().toStdString();
  EXPECT_TRUE(edit->isEnabled());
  edit->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_TRUE(sheet.IsEnded());
  EXPECT_EQ(sheet.fileToEdit, Db().ModelLibrary(0)->Path());
  EXPECT_TRUE(SamePath(sheet.fileToEdit, path));
}

}  // namespace
}  // namespace vel::testing

namespace vel::testing {
namespace {

// The window's panes with one symbol file listed, whose one symbol "Drawn
// Box" is a crossed square, and the symbol pane at about 300 x 300.
class SymbolPaneTest : public LibraryPanesWidgetTest {
 protected:
  void SetUp() override {
    LibraryPanesWidgetTest::SetUp();
    const std::string path = AddSymbolFile("Drawn.qvm", 0);
    TCSchematicObjectData& symbol = Db().SymbolFile(Db().FindSymbolLibrary(path))->symbols.at(0);
    symbol.symbol.symbolName = "Drawn Box";
    symbol.vectorSymbol = 1;
    symbol.width = 64;
    symbol.height = 64;
    symbol.symbol.lines = {TCLineData::Line({0, 0}, {64, 64}), TCLineData::Line({0, 64}, {64, 0})};
    panes_ = std::make_unique<LibraryPanesDock>(window_);
    panes_->Connect();
    // The pane floated on its own, so that it has the size asked for.
    QDockWidget* dock = panes_->Dock(LibraryPanesDock::kSymbolPreviewPane);
    dock->setFloating(true);
    dock->resize(320, 320);
    dock->show();
    QApplication::processEvents();
    ASSERT_GE(panes_->SymbolPreviewBox().viewport()->width(), 200);
    ASSERT_GE(panes_->SymbolPreviewBox().viewport()->height(), 200);
    panes_->SymbolPreviewBox().ShowPage();
  }
  void TearDown() override { panes_.reset(); }

  // A click on the symbol's item in the tree.
  void ClickSymbol() {
    LibraryTreeControl& tree = panes_->SymbolTreeWidget().Control();
    const LibraryTreeControl::Item file = tree.Children(LibraryTreeControl::kNoItem).at(0);
    panes_->SymbolTree().OnClick(tree.Children(file).at(0));
  }
  // The pixels of the pane's picture that are not white, and the
  // rectangle that holds them (empty for none).
  int Inked(QRect* box = nullptr) const {
    const QImage& picture = panes_->SymbolPreviewBox().Picture();
    int count = 0;
    QRect inked;
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x) {
        if (picture.pixel(x, y) == qRgb(255, 255, 255)) continue;
        ++count;
        inked |= QRect(x, y, 1, 1);
      }
    }
    if (box != nullptr) *box = inked;
    return count;
  }

  QMainWindow window_;
  std::unique_ptr<LibraryPanesDock> panes_;
};

TEST_F(SymbolPaneTest, AClickInTheSymbolTreeDrawsTheSymbolInTheSymbolPane) {
  const int emptyPage = Inked();
  ClickSymbol();
  EXPECT_EQ(panes_->SymbolPreview().ShownSymbol().symbol.symbolName, "Drawn Box");
  EXPECT_GT(Inked(), emptyPage) << "the symbol's lines are drawn";
}

// The pane scrolls over the preview's area: the page learns where its
// window shows it, and the drawing moves the other way by as much.
TEST_F(SymbolPaneTest, ScrollingTheSymbolPaneMovesThePageUnderIt) {
  SymbolPreviewWidget& pane = panes_->SymbolPreviewBox();
  EXPECT_EQ(pane.horizontalScrollBar()->maximum(), 8196 - pane.viewport()->width());
  EXPECT_EQ(pane.verticalScrollBar()->maximum(), 8196 - pane.viewport()->height());
  EXPECT_EQ(pane.horizontalScrollBar()->singleStep(), 8);
  EXPECT_EQ(pane.verticalScrollBar()->pageStep(), 128);
  ClickSymbol();
  QRect before;
  ASSERT_GT(Inked(&before), 0);
  const Point scroll{8, 16};
  ASSERT_GE(before.left(), scroll.x) << "the drawing stays in sight once scrolled";
  ASSERT_GE(before.top(), scroll.y);

  pane.horizontalScrollBar()->setValue(scroll.x);
  pane.verticalScrollBar()->setValue(scroll.y);
  const TCSchematicManager& page = panes_->SymbolPreview().Page();
  EXPECT_EQ(page.GetScrollPosition(), scroll);
  EXPECT_EQ(page.GetViewportOrigin(), Point(-scroll.x, -scroll.y));
  QRect after;
  ASSERT_GT(Inked(&after), 0);
  EXPECT_EQ(after, before.translated(-scroll.x, -scroll.y));

  // Back at the top left, the drawing is where it began.
  pane.horizontalScrollBar()->setValue(0);
  pane.verticalScrollBar()->setValue(0);
  EXPECT_EQ(page.GetScrollPosition(), Point(0, 0));
  Inked(&after);
  EXPECT_EQ(after, before);
}

// Opening the shown symbol in the symbol editor waits for the editor: a
// double click on the pane does nothing yet.
TEST_F(SymbolPaneTest, ADoubleClickOnTheSymbolPaneOpensNothing) {
  ClickSymbol();
  const size_t objects = panes_->SymbolPreview().Page().GetObjectCount();
  QRect drawn;
  ASSERT_GT(Inked(&drawn), 0);
  QTest::mouseDClick(panes_->SymbolPreviewBox().viewport(), Qt::LeftButton, {}, drawn.center());
  EXPECT_EQ(panes_->SymbolPreview().Page().GetObjectCount(), objects);
  EXPECT_TRUE(ui_.logLines.empty());
  EXPECT_TRUE(ui_.messages.empty());
  EXPECT_TRUE(schematic_.opened.empty());
}

}  // namespace
}  // namespace vel::testing

namespace vel::testing {
namespace {

// Leaving the model's text box takes the typed text for the model shown,
// as tabbing out of a line edit does; a context menu opening does not.
TEST_F(LibraryPanesWidgetTest, LeavingTheModelTextBoxStoresTheTypedModel) {
  RegisterLibrarySheetForms();
  AddModelLibrary("a", "Typed.lib", {"Q1_XN", "Q2_XN"});
  TCMasterModelDlg sheet;
  sheet.selectionMode = false;
  QtPropertySheetDialog dialog(sheet, nullptr);
  ASSERT_TRUE(dialog.Start());
  auto* models = dialog.findChild<QComboBox*>("combo_1219");
  auto* text = dialog.findChild<QPlainTextEdit*>("text_1161");
  ASSERT_NE(models, nullptr);
  ASSERT_NE(text, nullptr);
  auto bf = [this] {
    for (const auto& item : Db().Model(0, 0)->items) {
      if (item.name == "BF") return item.value;
    }
    return -1.0;
  };
  text->setPlainText(".MODEL Q1_XN NPN(BF=77)");
  QFocusEvent toMenu(QEvent::FocusOut, Qt::PopupFocusReason);
  QApplication::sendEvent(text, &toMenu);
  EXPECT_NE(bf(), 77.0) << "a context menu leaves the text being written";
  QFocusEvent tabbedAway(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(text, &tabbedAway);
  EXPECT_EQ(bf(), 77.0);

  text->setPlainText(".MODEL Q1_XN NPN(BF=88)");
  models->setCurrentIndex(1);
  Q_EMIT models->activated(1);
  EXPECT_TRUE(text->toPlainText().startsWith(".MODEL Q2_XN")) << text->toPlainText().toStdString();
  models->setCurrentIndex(0);
  Q_EMIT models->activated(0);
  EXPECT_TRUE(text->toPlainText().contains("88")) << text->toPlainText().toStdString();
  EXPECT_EQ(bf(), 88.0);
  EXPECT_TRUE(Db().ModelLibrary(0)->changed);
}

// At the size the sheet opens with, the symbol's file name and folder are
// read whole, not their ends only.
TEST_F(SymbolSheetDialogTest, TheFileNameAndFolderAreShownWhole) {
  RegisterLibrarySheetForms();
  AddSymbolFile("My Own Symbols.qvm", 0);
  Db().symbolDataBase.selectedFileIndex = 0;
  TCMasterSymbolDlg sheet;
  QtPropertySheetDialog dialog(sheet, nullptr);
  ASSERT_TRUE(dialog.Start());
  dialog.show();
  QApplication::processEvents();
  for (const char* name : {"edit_1230", "edit_1231"}) {
    auto* edit = dialog.findChild<QLineEdit*>(name);
    ASSERT_NE(edit, nullptr) << name;
    ASSERT_FALSE(edit->text().isEmpty()) << name;
    const int needed = edit->fontMetrics().horizontalAdvance(edit->text());
    EXPECT_GE(vel::testing::LineEditTextRoom(*edit), needed)
        << name << " \"" << edit->text().toStdString() << "\" in " << edit->width() << " px";
    // However the page is squeezed, the layout makes it no narrower.
    const int frame = edit->width() - vel::testing::LineEditTextRoom(*edit);
    EXPECT_GE(std::max(edit->minimumWidth(), edit->minimumSizeHint().width()) - frame, needed) << name;
  }
}

}  // namespace
}  // namespace vel::testing
