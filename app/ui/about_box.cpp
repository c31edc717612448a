/*
 * Builds the About box as a single column of labels above an OK button, with the texts taken from
 * the maker constants. The supplier and link labels get an object name made of a prefix and their
 * control id, and the lookup by id rebuilds that same name, so the two must change together.
 */
#include "app/ui/about_box.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <tuple>
#include <QLabel>
#include <QVBoxLayout>

#include "app/core/maker_identity.h"
#include "platform/qt/dialog_context_help.h"

namespace {

QLabel* AddLabel(QVBoxLayout& layout, QDialog& dialog, const QString& name, const QString& text) {
  auto* label = new QLabel(text, &dialog);
  label->setObjectName(name);
  layout.addWidget(label);
  return label;
}

// A link the desktop opens: its text shown, `target` followed.
QString LinkText(const QString& target, const QString& text) {
  // Both texts go in through one arg call, so a percent sign followed by a digit in the target is
  // not taken for a place marker. Escaping keeps a quote or ampersand from ending the attribute
  // early.
  return QString("<a href=\"%1\">%2</a>").arg(target.toHtmlEscaped(), text.toHtmlEscaped());
}

}  // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
  namespace maker = vel::maker;
  setObjectName("AboutBox");
  setWindowTitle(QString(" About ") + maker::kProductName);
  auto* layout = new QVBoxLayout(this);
  // This name and the next carry no number, so Control cannot reach these two labels.
  AddLabel(*layout, *this, "static_product",
           QString("%1 version %2").arg(maker::kProductName, maker::ProgramVersion()));
  AddLabel(*layout, *this, "static_description", maker::kDescription);
  AddLabel(*layout, *this, QString("static_%1").arg(kSupplier), maker::kCompanyName);
  for (const auto& [id, target, text] :
       {std::tuple{kWebLink, QString(maker::kWebAddress), QString(maker::kWebAddress)},
        std::tuple{kEmailLink, QString("mailto:") + maker::kSupportEmail, QString(maker::kSupportEmail)}}) {
    QLabel* link = AddLabel(*layout, *this, QString("link_%1").arg(id), LinkText(target, text));
    link->setTextFormat(Qt::RichText);
    link->setTextInteractionFlags(Qt::TextBrowserInteraction);
    // The label hands a clicked link to the desktop itself, so no slot is connected for it.
    link->setOpenExternalLinks(true);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  buttons->button(QDialogButtonBox::Ok)->setObjectName("button_1");
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  vel::InstallDialogHelp(*this, kTemplateId);
}

// Ids other than kSupplier get the link prefix: 1484 looks for "link_1484". An id without a label
// gives null.
QLabel* CAboutDlg::Control(int id) const {
  const QString prefix = id == kSupplier ? "static_" : "link_";
  return findChild<QLabel*>(prefix + QString::number(id));
}
