// Help inside the dialogs: F1 in each plain dialog the program registers
// opens that dialog's page, and every control of every sheet page and
// plain dialog has a prompt its context help shows (Shift+F1, What's
// This). The checks walk the registries, so a dialog or page added later
// is checked too.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>
#include <QWhatsThis>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/core/help_topics.h"
#include "app/ui/program_dialogs.h"
#include "dialogs/sheets/text_dialogs.h"
#include "libraries/ui/find_model_dialog_widget.h"
#include "platform/property_sheet.h"
#include "platform/qt/dialog_catalogue.h"
#include "platform/qt/dialog_context_help.h"
#include "platform/qt/qt_property_sheet.h"
#include "tests/support/scripted_ui_services.h"

namespace vel::testing {
namespace {

class OnePageSheet final : public TCPropertySheet {
 public:
  explicit OnePageSheet(int templateId) : TCPropertySheet("Form"), page_(templateId, "Form") { AddPage(page_); }

 private:
  TCPropertyPage page_;
};

// The pop-up Qt's What's This shows, when one is up.
bool PromptShown() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->isVisible() && QString(window->metaObject()->className()) == "QWhatsThat") return true;
  }
  return false;
}

// The controls a user can reach, told by their kind: what the context help
// must answer for.
std::vector<QWidget*> UserControls(QWidget& window) {
  std::vector<QWidget*> controls;
  for (QWidget* widget : window.findChildren<QWidget*>()) {
    if (widget->window() != &window) continue;
    QWidget* parent = widget->parentWidget();
    if (qobject_cast<QComboBox*>(parent) != nullptr || qobject_cast<QTabBar*>(parent) != nullptr ||
        qobject_cast<QAbstractSpinBox*>(parent) != nullptr || qobject_cast<QHeaderView*>(widget) != nullptr) {
      continue;
    }
    if (qobject_cast<QAbstractButton*>(widget) != nullptr || qobject_cast<QLineEdit*>(widget) != nullptr ||
        qobject_cast<QComboBox*>(widget) != nullptr || qobject_cast<QAbstractItemView*>(widget) != nullptr) {
      controls.push_back(widget);
    }
  }
  return controls;
}

class DialogHelpTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterProgramDialogs(); }
  static void ShowActive(QWidget& window) {
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }
  ScriptedUiServices ui;
};

TEST_F(DialogHelpTest, F1InEveryPlainDialogOpensItsPage) {
  // Each dialog's help request: its template's context, or the general
  // page for a dialog that has no template of its own.
  const std::map<std::string, int> expected = {
      {"CAboutDlg", kHelpContextBase + 228},
      {"FindModelDialogWidget", kHelpContextBase + 308},
      {"CustomizeDialog", 0},
      {"TCFontDialog", 0},
  };
  ASSERT_FALSE(RegisteredDialogs().empty());
  for (const auto& [name, make] : RegisteredDialogs()) {
    SCOPED_TRACE(name);
    ASSERT_EQ(expected.count(name), 1u) << "say which page F1 opens in " << name;
    std::unique_ptr<QDialog> dialog = make();
    ShowActive(*dialog);
    ui.helpTopics.clear();
    QTest::keyClick(dialog.get(), Qt::Key_F1);
    EXPECT_EQ(ui.helpTopics, std::vector<int>{expected.at(name)});
    EXPECT_TRUE(dialog->isVisible()) << "help leaves the dialog open";
    dialog->reject();
  }
  // None of these has a row in the topic table: each opens the general page.
  EXPECT_EQ(GetHelpTopic(kHelpContextBase + 228), kDefaultHelpTopic);
  EXPECT_EQ(GetHelpTopic(kHelpContextBase + 308), kDefaultHelpTopic);
}

TEST_F(DialogHelpTest, EveryControlOfEverySheetPageAndDialogHasAPrompt) {
  const std::vector<int> ids = RegisteredPageFormIds();
  ASSERT_GT(ids.size(), 20u);
  size_t checked = 0;
  for (int id : ids) {
    OnePageSheet sheet(id);
    QtPropertySheetDialog dialog(sheet, nullptr);
    ASSERT_TRUE(dialog.Start()) << id;
    dialog.show();
    for (QWidget* control : UserControls(dialog)) {
      EXPECT_FALSE(control->whatsThis().isEmpty())
          << "form " << id << ": " << control->objectName().toStdString() << " has no prompt";
      ++checked;
    }
    dialog.reject();
  }
  for (const auto& [name, make] : RegisteredDialogs()) {
    std::unique_ptr<QDialog> dialog = make();
    dialog->show();
    for (QWidget* control : UserControls(*dialog)) {
      EXPECT_FALSE(control->whatsThis().isEmpty())
          << name << ": " << control->metaObject()->className() << " " << control->objectName().toStdString()
          << " has no prompt";
      ++checked;
    }
    dialog->reject();
  }
  EXPECT_GT(checked, 200u) << "the walk reaches the controls";
}

TEST_F(DialogHelpTest, APromptIsWhatNamesTheControlAndShiftF1ShowsIt) {
  // A one-text dialog: the edit's prompt is the line above it, as the
  // dialog words it when it opens.
  TCWireLableDlg wireLabel;
  wireLabel.SetMode(TCWireLablePage::kNodeNameMode);
  QtPropertySheetDialog dialog(wireLabel, nullptr);
  ASSERT_TRUE(dialog.Start());
  ShowActive(dialog);
  auto* edit = dialog.findChild<QLineEdit*>("text_1091");
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->whatsThis().toStdString(), "Node Name:");
  QPushButton* ok = nullptr;
  for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
    if (button->text() == "OK" || button->text() == "&OK") ok = qobject_cast<QPushButton*>(button);
  }
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->whatsThis().toStdString(), "OK") << "a button's caption, without its mnemonic";

  edit->setFocus();
  ASSERT_FALSE(PromptShown());
  QTest::keyClick(edit, Qt::Key_F1, Qt::ShiftModifier);
  EXPECT_TRUE(PromptShown()) << "Shift+F1 shows the focused control's prompt";
  QWhatsThis::hideText();
  EXPECT_TRUE(ui.helpTopics.empty()) << "context help opens no page";
  // What's This mode asks the control itself: it answers with its prompt.
  QHelpEvent query(QEvent::WhatsThis, QPoint(1, 1), edit->mapToGlobal(QPoint(1, 1)));
  QApplication::sendEvent(edit, &query);
  EXPECT_TRUE(query.isAccepted());
  EXPECT_TRUE(PromptShown());
  QWhatsThis::hideText();
  dialog.reject();

  // Labels of a form layout name their fields.
  FindModelDialogWidget find(nullptr);
  find.show();
  EXPECT_EQ(find.FindEdit().whatsThis().toStdString(), "Find Model:");
  EXPECT_EQ(find.Models().whatsThis().toStdString(), "Models:");
  find.reject();

  // A prompt the control was given by its dialog stays its own; a control
  // nothing names answers with its window's title.
  QDialog plain;
  auto* box = new QCheckBox("&Visible", &plain);
  auto* both = new QCheckBox("Save && &close", &plain);
  auto* named = new QLineEdit(&plain);
  named->setStatusTip("The part's name");
  auto* labelled = new QLineEdit(&plain);
  auto* label = new QLabel("&Value:", &plain);
  label->setBuddy(labelled);
  auto* alone = new QLineEdit(&plain);
  alone->setWhatsThis("Typed by hand");
  plain.setWindowTitle("Plain");
  auto* unnamed = new QLineEdit(&plain);
  InstallControlPrompts(plain);
  plain.show();
  EXPECT_EQ(box->whatsThis().toStdString(), "Visible");
  EXPECT_EQ(both->whatsThis().toStdString(), "Save & close") << "a doubled mark is one";
  EXPECT_EQ(named->whatsThis().toStdString(), "The part's name");
  EXPECT_EQ(labelled->whatsThis().toStdString(), "Value:");
  EXPECT_EQ(alone->whatsThis().toStdString(), "Typed by hand");
  EXPECT_EQ(ControlPrompt(*alone).toStdString(), "Typed by hand");
  EXPECT_EQ(unnamed->whatsThis().toStdString(), "Plain");
}

}  // namespace
}  // namespace vel::testing
