/*
 * Lets the user show or hide tool bars and edit the buttons on them, with changes taking effect at
 * once, so the only dialog button is Close. An edit runs in a fixed order: the customisation
 * record changes first, the rebuild callback then renews the real bar, and the button list is read
 * again from the record. Bars are identified throughout by their toggle command, which the list
 * and combo entries carry as user data. The button list mirrors the record row for row, so a row
 * number serves directly as a position in it.
 */
#include "app/ui/customize_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/core/menu_tables.h"
#include "platform/qt/dialog_context_help.h"

namespace {

// Command 0 is a separator and shows as dashes. Other captions may come back empty; the two lists
// treat that case differently.
QString CaptionOf(int32_t command) {
  if (command == 0) return QStringLiteral("--------");
  return QString::fromStdString(vel::CommandCaption(command));
}

// The bar's title, with its toggle's menu text where two bars share one.
QString BarName(const vel::ToolBarTable& table) {
  QString toggle = QString::fromUtf8(table.toggleText);
  toggle.remove(QLatin1Char('&'));
  return QString::fromUtf8(table.title) + " (" + toggle + ")";
}

}  // namespace

// The record is held by reference and must outlive the dialog, as must the bars, which are plain
// pointers. The callback is called without a check, so it must not be empty. The categories are
// read once, here.
CustomizeDialog::CustomizeDialog(QWidget* parent, std::map<int32_t, QToolBar*> bars,
                                 vel::ToolBarCustomization& customization, std::function<void(int32_t)> rebuild)
    : QDialog(parent),
      bars_(std::move(bars)),
      customization_(customization),
      rebuild_(std::move(rebuild)),
      categories_(vel::CommandCategories()) {
  setWindowTitle("Customize");
  setObjectName("dialog_customize");
  auto* tabs = new QTabWidget(this);

  auto* barsPage = new QWidget(tabs);
  auto* barsLayout = new QVBoxLayout(barsPage);
  barList_ = new QListWidget(barsPage);
  barList_->setObjectName("customize_bars");
  // The list stands alone on its page: this is what its context help says.
  barList_->setStatusTip("Check a toolbar to show it, clear it to hide it");
  for (const vel::ToolBarTable& table : vel::ToolBars()) {
    auto* item = new QListWidgetItem(BarName(table), barList_);
    item->setData(Qt::UserRole, table.toggleCommand);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // A bar missing from the map is still listed, but unchecked, and checking it has no effect
    // because ShowBar finds nothing to show.
    const QToolBar* bar = bars_.count(table.toggleCommand) != 0 ? bars_.at(table.toggleCommand) : nullptr;
    item->setCheckState(bar != nullptr && bar->isVisible() ? Qt::Checked : Qt::Unchecked);
  }
  // Connected after the list is filled: setting an item's data, flags or check state also emits
  // itemChanged, which would call ShowBar during the set-up.
  QObject::connect(barList_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    ShowBar(item->data(Qt::UserRole).toInt(), item->checkState() == Qt::Checked);
  });
  barsLayout->addWidget(barList_);
  tabs->addTab(barsPage, "Toolbars");

  auto* commandsPage = new QWidget(tabs);
  auto* grid = new QGridLayout(commandsPage);
  category_ = new QComboBox(commandsPage);
  category_->setObjectName("customize_category");
  // The entries follow the order of categories_, and FillCommands uses the combo index as an index
  // into it.
  for (const vel::CommandCategory& category : categories_) category_->addItem(QString::fromStdString(category.name));
  commands_ = new QListWidget(commandsPage);
  commands_->setObjectName("customize_commands");
  targetBar_ = new QComboBox(commandsPage);
  targetBar_->setObjectName("customize_target_bar");
  for (const vel::ToolBarTable& table : vel::ToolBars()) targetBar_->addItem(BarName(table), table.toggleCommand);
  buttons_ = new QListWidget(commandsPage);
  buttons_->setObjectName("customize_buttons");
  auto* add = new QPushButton("&Add >>", commandsPage);
  add->setObjectName("customize_add");
  auto* remove = new QPushButton("&Remove", commandsPage);
  remove->setObjectName("customize_remove");
  auto* reset = new QPushButton("Re&set", commandsPage);
  reset->setObjectName("customize_reset");
  grid->addWidget(new QLabel("Categories:", commandsPage), 0, 0);
  grid->addWidget(category_, 1, 0);
  grid->addWidget(new QLabel("Commands:", commandsPage), 2, 0);
  // Both lists span rows 3 to 5, so the three buttons sit between them, one to a row.
  grid->addWidget(commands_, 3, 0, 3, 1);
  grid->addWidget(new QLabel("Toolbar:", commandsPage), 0, 2);
  grid->addWidget(targetBar_, 1, 2);
  grid->addWidget(new QLabel("Buttons:", commandsPage), 2, 2);
  grid->addWidget(buttons_, 3, 2, 3, 1);
  grid->addWidget(add, 3, 1);
  grid->addWidget(remove, 4, 1);
  grid->addWidget(reset, 5, 1);
  tabs->addTab(commandsPage, "Commands");

  // The combos chose their first entry while being filled, before these connections existed. That
  // is why both lists are filled by hand at the end of the constructor.
  QObject::connect(category_, &QComboBox::currentIndexChanged, this, [this] { FillCommands(); });
  QObject::connect(targetBar_, &QComboBox::currentIndexChanged, this, [this] { FillButtons(); });
  QObject::connect(add, &QPushButton::clicked, this, [this] {
    if (QListWidgetItem* item = commands_->currentItem()) AddCommand(item->data(Qt::UserRole).toInt());
  });
  QObject::connect(remove, &QPushButton::clicked, this, [this] { RemoveChosenButton(); });
  QObject::connect(reset, &QPushButton::clicked, this, [this] { ResetChosenBar(); });

  auto* close = new QDialogButtonBox(QDialogButtonBox::Close, this);
  QObject::connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs);
  layout->addWidget(close);
  FillCommands();
  FillButtons();
  // Customize has no page of its own: F1 opens the general one.
  vel::InstallDialogHelp(*this, 0);
}

void CustomizeDialog::ShowBar(int32_t bar, bool shown) {
  const auto found = bars_.find(bar);
  if (found == bars_.end() || found->second == nullptr) return;
  found->second->setVisible(shown);
}

// With no entry chosen the data is invalid and this gives 0.
int32_t CustomizeDialog::ChosenBar() const { return targetBar_->currentData().toInt(); }

// Changing the index refills the button list through the combo's signal. A bar that is not listed
// leaves the choice as it was.
void CustomizeDialog::ChooseBar(int32_t bar) {
  const int index = targetBar_->findData(bar);
  if (index >= 0) targetBar_->setCurrentIndex(index);
}

void CustomizeDialog::ChooseCategory(const std::string& name) {
  const int index = category_->findText(QString::fromStdString(name));
  if (index >= 0) category_->setCurrentIndex(index);
}

// The new button goes after the chosen one: with row 2 chosen it is inserted at 3, and row 3 is
// chosen afterwards, so repeated adds keep their order. With no row chosen the position is
// SIZE_MAX and the last row is chosen. The row is read first because FillButtons clears the list.
bool CustomizeDialog::AddCommand(int32_t command) {
  const int32_t bar = ChosenBar();
  const int row = buttons_->currentRow();
  const size_t at = row < 0 ? SIZE_MAX : size_t(row) + 1;
  if (!customization_.AddCommand(bar, command, at)) return false;
  rebuild_(bar);
  FillButtons();
  buttons_->setCurrentRow(row < 0 ? buttons_->count() - 1 : row + 1);
  return true;
}

bool CustomizeDialog::RemoveChosenButton() {
  const int32_t bar = ChosenBar();
  const int row = buttons_->currentRow();
  if (row < 0 || !customization_.RemoveButton(bar, size_t(row))) return false;
  rebuild_(bar);
  FillButtons();
  // The button that moved up into the gap is chosen next. Removing row 4 of five leaves four, so
  // row 3 is chosen; removing the only button gives -1, which is no choice.
  buttons_->setCurrentRow(std::min(row, buttons_->count() - 1));
  return true;
}

// Unlike adding and removing, this does not choose a row again, since the old row may mean another
// button now.
void CustomizeDialog::ResetChosenBar() {
  const int32_t bar = ChosenBar();
  customization_.ResetBar(bar);
  rebuild_(bar);
  FillButtons();
}

void CustomizeDialog::FillCommands() {
  commands_->clear();
  const int index = category_->currentIndex();
  if (index < 0 || size_t(index) >= categories_.size()) return;
  for (int32_t command : categories_[size_t(index)].commands) {
    const QString caption = CaptionOf(command);
    // Commands without a caption are left out, so a row here need not match the position in the
    // category. Adding therefore uses the command stored in the item.
    if (caption.isEmpty()) continue;
    auto* item = new QListWidgetItem(caption, commands_);
    item->setData(Qt::UserRole, command);
  }
}

void CustomizeDialog::FillButtons() {
  buttons_->clear();
  // Nothing is skipped here, not even separators or commands without a caption: a missing row
  // would make adding and removing act on the wrong button.
  for (int32_t command : customization_.Buttons(ChosenBar())) {
    auto* item = new QListWidgetItem(CaptionOf(command), buttons_);
    item->setData(Qt::UserRole, command);
  }
}
