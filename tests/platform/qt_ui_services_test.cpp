// The Qt file choosers and the plain text box, driven as a user drives
// them: the real dialog is found once its modal loop runs, filled in, and
// accepted or cancelled.

#include "platform/qt/qt_ui_services.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QMessageBox>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QSettings>
#include <QTimer>
#include <functional>
#include <optional>
#include <string>

#include "platform/bitmap.h"
#include "tests/support/temp_folder.h"

namespace vel::testing {
namespace {

// Runs `fill` on the modal dialog of type T that the next call opens, then
// accepts it (`accept`) or cancels it. Whatever else is modal then is
// cancelled, so a wrong dialog never leaves the test waiting.
template <class T>
void DriveNextDialog(std::function<void(T&)> fill, bool accept, bool* seen) {
  *seen = false;
  // A zero timer fires on the next turn of an event loop, and that is the loop the dialog itself
  // runs. So this must be called before the service that opens the dialog, which then blocks until
  // the timer closes it. `seen` and whatever `fill` captures by reference must outlive that call.
  QTimer::singleShot(0, [fill, accept, seen] {
    QWidget* modal = QApplication::activeModalWidget();
    auto* dialog = qobject_cast<T*>(modal);
    // Also reached when nothing is modal, as casting a null pointer gives null. `seen` then stays
    // false, and the caller's assertion fails.
    if (dialog == nullptr) {
      if (auto* other = qobject_cast<QDialog*>(modal)) other->reject();
      return;
    }
    *seen = true;
    // Runs while the dialog is still open, so it can read what the user would see and type before
    // the dialog closes.
    fill(*dialog);
    // Through QDialog: the file dialog's own accept is not public.
    QDialog& asked = *dialog;
    if (accept) {
      // The call is virtual, so a derived dialog's own accept still runs, including the file
      // dialog's handling of the typed name.
      asked.accept();
    } else {
      asked.reject();
    }
  });
}

class QtUiServicesDialogTest : public ::testing::Test {
 protected:
  QtUiServicesDialogTest() {
    // The file dialog keeps its last state in Qt's own settings file: keep
    // it in the test's folder.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(temp_.File("config")));
    // Both formats are redirected, so it does not matter which one the dialog's settings use. The
    // paths are static, hold for the whole process and affect only QSettings objects made later.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(temp_.File("config")));
    // The open chooser accepts existing files only, so the names typed in the tests must be on
    // disk.
    WriteFileBytes(temp_.File("divider.qvs"), "schematic");
    WriteFileBytes(temp_.File("notes.txt"), "text");
  }

  // Finds the field by the object name it has in Qt's own file dialog. If there is no such field,
  // the marker text differs from every expected name and so fails the comparison.
  static std::string FileNameField(QFileDialog& dialog) {
    auto* edit = dialog.findChild<QLineEdit*>("fileNameEdit");
    return edit != nullptr ? edit->text().toStdString() : "<no file name field>";
  }
  static void TypeFileName(QFileDialog& dialog, const QString& name) {
    if (auto* edit = dialog.findChild<QLineEdit*>("fileNameEdit")) edit->setText(name);
  }

  // Declared before the services, so the folder is created first and removed last.
  TempFolder temp_;
  QtUiServices services_;
};

// Descriptions and patterns alternate, separated by bars, and a double bar ends the list. Patterns
// are separated by semicolons and may have a leading space. Qt wants them in brackets with spaces
// between, so the second pair becomes "Model/Lib Files (*.lib *.mod *.sub)".
constexpr const char* kFilter =
    "Schematic Files (*.qvs)| *.qvs|Model/Lib Files (*.lib, *.mod, *.sub)| *.lib;*.mod;*.sub|"
    "Text Editor Files (*.txt)| *.txt||";

TEST_F(QtUiServicesDialogTest, TheOpenChooserShowsTheFilterStartsInTheFolderAndAnswersTheChosenFile) {
  // The start path ends in a pattern: its folder part sets the directory, and "*.qvs" must not
  // appear as a file name.
  const FileChooserRequest request{"Open", kFilter, temp_.File("*.qvs"), "qvs"};
  const QString folder = QDir(QString::fromStdString(temp_.Path().string())).absolutePath();
  struct Case {
    const char* name;
    QString typed;  // empty: nothing typed
    bool accept;
    std::optional<std::string> answer;
  };
  // notes.txt does not match the first filter and has an extension of its own, so it must come
  // back without "qvs" added. The last case types a valid name and cancels, which must still give
  // no answer.
  const Case cases[] = {
      {"a file chosen", "divider.qvs", true, temp_.File("divider.qvs")},
      {"another kind chosen", "notes.txt", true, temp_.File("notes.txt")},
      {"cancelled after choosing", "divider.qvs", false, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool seen = false;
    QString title;
    QStringList filters;
    QString directory;
    std::string startName;
    bool existingOnly = false;
    // The callback only records. The checks come after the chooser returns, where a failed
    // assertion ends the test itself and not just the callback.
    DriveNextDialog<QFileDialog>(
        [&](QFileDialog& dialog) {
          title = dialog.windowTitle();
          filters = dialog.nameFilters();
          directory = dialog.directory().absolutePath();
          startName = FileNameField(dialog);
          existingOnly = dialog.fileMode() == QFileDialog::ExistingFile;
          TypeFileName(dialog, c.typed);
        },
        c.accept, &seen);
    const std::optional<std::string> answer = services_.ChooseFileToOpen(request);
    ASSERT_TRUE(seen) << "the file dialog opened";
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(title, "Open");
    // The patterns come from the program's filter, not from the texts in
    // its descriptions.
    EXPECT_EQ(filters, QStringList({"Schematic Files (*.qvs)", "Model/Lib Files (*.lib *.mod *.sub)",
                                    "Text Editor Files (*.txt)"}));
    EXPECT_EQ(directory, folder);
    EXPECT_EQ(startName, "") << "a pattern is no file name";
    EXPECT_TRUE(existingOnly);
  }
}

TEST_F(QtUiServicesDialogTest, TheSaveChooserOffersTheStartNameAndAddsTheExtension) {
  const FileChooserRequest request{"Save As", "Schematic Files (*.qvs)| *.qvs||",
                                   temp_.File("Schematic1.qvs"), "qvs"};
  struct Case {
    const char* name;
    QString typed;  // empty: the offered name kept
    bool accept;
    std::optional<std::string> answer;
  };
  // None of these files exists in the fixture's folder. An existing one could raise a question
  // about overwriting, a second modal box that no timer is waiting to answer.
  const Case cases[] = {
      {"the offered name", "", true, temp_.File("Schematic1.qvs")},
      {"a name without extension", "filter", true, temp_.File("filter.qvs")},
      {"cancelled", "filter", false, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool seen = false;
    std::string offered;
    QStringList filters;
    DriveNextDialog<QFileDialog>(
        [&](QFileDialog& dialog) {
          offered = FileNameField(dialog);
          filters = dialog.nameFilters();
          if (!c.typed.isEmpty()) TypeFileName(dialog, c.typed);
        },
        c.accept, &seen);
    const std::optional<std::string> answer = services_.ChooseFileToSave(request);
    ASSERT_TRUE(seen) << "the file dialog opened";
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(offered, "Schematic1.qvs");
    EXPECT_EQ(filters, QStringList({"Schematic Files (*.qvs)"}));
  }
}

TEST_F(QtUiServicesDialogTest, TheTextBoxShowsItsPresetAndAnswersWhatWasEntered) {
  struct Case {
    const char* name;
    QString entered;
    bool accept;
    bool answer;
    std::string text;
  };
  // Accepting an empty text and cancelling are different answers: the first returns true and
  // clears the string, the second returns false and leaves "first text" in place although
  // "dropped" had been typed.
  const Case cases[] = {
      {"two lines entered", "R1 load\n10 kOhm", true, true, "R1 load\n10 kOhm"},
      {"everything cleared", "", true, true, ""},
      {"cancelled", "dropped", false, false, "first text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool seen = false;
    QString title;
    QString label;
    QString preset;
    DriveNextDialog<QInputDialog>(
        [&](QInputDialog& dialog) {
          title = dialog.windowTitle();
          label = dialog.labelText();
          preset = dialog.textValue();
          dialog.setTextValue(c.entered);
        },
        c.accept, &seen);
    // The string goes in as the preset and comes out as the result, so it is set anew for each
    // case.
    std::string text = "first text";
    EXPECT_EQ(services_.AskText("Place Text", text), c.answer);
    ASSERT_TRUE(seen) << "the text box opened";
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(title, "Place Text");
    EXPECT_EQ(label, "Place Text");
    EXPECT_EQ(preset, "first text");
  }
}

TEST_F(QtUiServicesDialogTest, AMessageBoxCarriesItsCaptionElseTheProgramsName) {
  // The display name belongs to the whole application and stays set after this test.
  QApplication::setApplicationDisplayName("Velmoranth");
  for (const std::string& caption : {std::string("Delete page warning"), std::string()}) {
    bool seen = false;
    QString title;
    // The box is always cancelled, as only its title matters here.
    DriveNextDialog<QMessageBox>([&](QMessageBox& box) { title = box.windowTitle(); }, false, &seen);
    services_.ShowMessage("Delete?", MessageButtons::OkCancel, MessageIcon::Question, caption);
    ASSERT_TRUE(seen) << "the box opened";
    EXPECT_EQ(title.toStdString(), caption.empty() ? "Velmoranth" : caption);
  }
}

TEST_F(QtUiServicesDialogTest, APictureOnTheClipboardIsACopyOfItsPixels) {
  Bitmap picture;
  ASSERT_TRUE(picture.Create(3, 2));
  ASSERT_TRUE(picture.SetPixel(0, 0, Color::Rgb(255, 0, 0)));
  ASSERT_TRUE(picture.SetPixel(2, 1, Color::Rgb(0, 0, 255)));
  ASSERT_TRUE(services_.PutImageOnClipboard(picture));
  // If the clipboard shared the bitmap's memory, the red and blue pixels checked below would be
  // lost here.
  picture.Clear();  // the clipboard keeps its own copy
  const QImage held = QGuiApplication::clipboard()->image();
  ASSERT_EQ(held.size(), QSize(3, 2));
  EXPECT_EQ(held.pixelColor(0, 0), QColor(255, 0, 0));
  EXPECT_EQ(held.pixelColor(2, 1), QColor(0, 0, 255));
  // This pixel was never set, so it shows that a newly created bitmap is black and reaches the
  // clipboard as such.
  EXPECT_EQ(held.pixelColor(1, 0), QColor(0, 0, 0));
  EXPECT_FALSE(services_.PutImageOnClipboard(Bitmap())) << "no picture, nothing put";
}

}  // namespace
}  // namespace vel::testing
