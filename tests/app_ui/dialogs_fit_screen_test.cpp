// Every sheet and dialog the program has fits the smallest screen it is
// laid out for (1366 x 768 with a window frame and a panel): OK and Cancel
// in view, and a page taller than the room scrolls to its end. The checks
// walk what the program registers at start-up, so a dialog added later is
// checked too; a dialog class that is not registered is named.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/ui/program_dialogs.h"
#include "platform/property_sheet.h"
#include "platform/qt/dialog_catalogue.h"
#include "platform/qt/dialog_screen_fit.h"
#include "platform/qt/qt_property_sheet.h"

namespace {

// A sheet of plain pages on registered forms, shown by the host that shows
// every sheet of the program.
class RegisteredFormsSheet final : public vel::TCPropertySheet {
 public:
  explicit RegisteredFormsSheet(const std::vector<int>& templateIds) : TCPropertySheet("Registered forms") {
    for (int id : templateIds) {
      pages_.push_back(std::make_unique<vel::TCPropertyPage>(id, "Form " + std::to_string(id)));
      AddPage(*pages_.back());
    }
  }

 private:
  std::vector<std::unique_ptr<vel::TCPropertyPage>> pages_;
};

class DialogsFitScreenTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterProgramDialogs(); }

  // The window within the smallest screen, with room for its frame.
  static void ExpectWithinTheSmallestScreen(const QWidget& window, const std::string& what) {
    const QSize room = vel::kSmallestScreen - vel::kWindowFrameAllowance;
    EXPECT_LE(window.width(), room.width()) << what;
    EXPECT_LE(window.height(), room.height()) << what;
  }
  static void ExpectInView(const QWidget& window, const QList<QAbstractButton*>& buttons, const std::string& what) {
    for (const QAbstractButton* button : buttons) {
      if (!button->isVisible()) continue;
      const QRect at(button->mapTo(&window, QPoint(0, 0)), button->size());
      EXPECT_TRUE(window.rect().contains(at)) << what << ": " << button->text().toStdString() << " off the window";
    }
  }
  // OK and Cancel lie inside the window.
  static void ExpectButtonsInView(const QWidget& window, const std::string& what) {
    const QList<QDialogButtonBox*> boxes = window.findChildren<QDialogButtonBox*>();
    ASSERT_FALSE(boxes.empty()) << what;
    for (const QDialogButtonBox* box : boxes) ExpectInView(window, box->buttons(), what);
  }
  // Each page shows whole or scrolls to its end, never squeezed below the
  // least height its rows need.
  static void ExpectEveryPageReachable(vel::QtPropertySheetDialog& dialog, const std::string& what) {
    QTabWidget& tabs = *dialog.Tabs();
    for (int i = 0; i < tabs.count(); ++i) {
      tabs.setCurrentIndex(i);
      QApplication::processEvents();
      const std::string page = what + ", page " + tabs.tabText(i).toStdString();
      const auto* area = qobject_cast<const QScrollArea*>(tabs.widget(i));
      if (area == nullptr || area->widget() == nullptr) {
        const QWidget* form = tabs.widget(i);
        EXPECT_GE(form->height(), form->minimumSizeHint().height()) << page;
        continue;
      }
      const QWidget& content = *area->widget();
      EXPECT_GE(content.height(), content.minimumSizeHint().height()) << page << ": rows squeezed";
      EXPECT_GE(area->viewport()->height() + area->verticalScrollBar()->maximum(), content.height())
          << page << ": its end cannot be scrolled to";
    }
  }
  void ShowSheet(const std::vector<int>& templateIds, const std::string& what) {
    RegisteredFormsSheet sheet(templateIds);
    vel::QtPropertySheetDialog dialog(sheet, nullptr);
    ASSERT_TRUE(dialog.Start()) << what;
    dialog.show();
    QApplication::processEvents();
    ExpectWithinTheSmallestScreen(dialog, what);
    ExpectButtonsInView(dialog, what);
    ExpectEveryPageReachable(dialog, what);
    dialog.reject();
  }
};

TEST_F(DialogsFitScreenTest, EveryRegisteredPageFitsAloneAndAllTogether) {
  const std::vector<int> ids = vel::RegisteredPageFormIds();
  // The program's sheets, among them "Waveform Setup" (236, 237, 246, 231)
  // and "Signal Analysis" (259, 260, 310), are made of these pages.
  for (int id : {236, 237, 246, 231, 259, 260, 310}) {
    EXPECT_TRUE(std::find(ids.begin(), ids.end(), id) != ids.end()) << id << " is not registered";
  }
  ASSERT_GT(ids.size(), 20u);
  for (int id : ids) ShowSheet({id}, "form " + std::to_string(id));
  // A sheet holds several pages: with every page at once the tabs and the
  // tallest and widest page still fit.
  ShowSheet(ids, "every form in one sheet");
}

TEST_F(DialogsFitScreenTest, EveryRegisteredDialogFits) {
  ASSERT_FALSE(vel::RegisteredDialogs().empty());
  for (const auto& [name, make] : vel::RegisteredDialogs()) {
    std::unique_ptr<QDialog> dialog = make();
    ASSERT_NE(dialog, nullptr) << name;
    dialog->show();
    QApplication::processEvents();
    ExpectWithinTheSmallestScreen(*dialog, name);
    ExpectInView(*dialog, dialog->findChildren<QAbstractButton*>(), name);
    dialog->reject();
  }
}

// A dialog class the program defines is registered, so the checks above
// reach it; the sheet host is reached through the forms it shows.
TEST_F(DialogsFitScreenTest, EveryDialogClassOfTheProgramIsRegistered) {
  const std::regex dialogClass(R"(class\s+(\w+)\s*(?:final\s*)?:\s*public\s+Q\w*Dialog\b)");
  const std::set<std::string> skipped = {"build", "tests", "bench", ".git"};
  std::set<std::string> found;
  const std::filesystem::path root(VEL_SOURCE_DIR);
  for (auto it = std::filesystem::recursive_directory_iterator(root); it != std::filesystem::end(it); ++it) {
    if (it->is_directory() && skipped.count(it->path().filename().string()) != 0) {
      it.disable_recursion_pending();
      continue;
    }
    if (!it->is_regular_file() || it->path().extension() != ".h") continue;
    std::ifstream in(it->path());
    std::stringstream text;
    text << in.rdbuf();
    const std::string source = text.str();
    for (auto match = std::sregex_iterator(source.begin(), source.end(), dialogClass); match != std::sregex_iterator();
         ++match) {
      found.insert((*match)[1].str());
    }
  }
  EXPECT_TRUE(found.count("QtPropertySheetDialog") != 0) << "the scan finds the dialog classes";
  found.erase("QtPropertySheetDialog");
  for (const std::string& name : found) {
    EXPECT_TRUE(vel::RegisteredDialogs().count(name) != 0) << name << " is not registered with RegisterDialog";
  }
}

}  // namespace
