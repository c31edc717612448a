#include "simulation/setup/ui/set_temperature_form.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/qt/qt_property_sheet.h"
#include "simulation/setup/set_temperature_dlg.h"

namespace {

std::unique_ptr<QWidget> MakeSetTemperatureForm() {
  auto form = std::make_unique<QWidget>();
  auto* layout = new QVBoxLayout(form.get());
  auto* group = new QGroupBox(QStringLiteral("Set Circuit Temperature"));
  auto* row = new QHBoxLayout(group);
  row->addWidget(new QLabel(QStringLiteral("Temperature")));
  auto* edit = new QLineEdit;
  edit->setObjectName(QStringLiteral("value_%1").arg(TCSetTemperaturePage::kTemperature));
  row->addWidget(edit);
  row->addWidget(new QLabel(QStringLiteral("Degs.")));
  layout->addWidget(group);
  return form;
}

}  // namespace

void RegisterSetTemperatureForm() {
  vel::RegisterPageForm(TCSetTemperaturePage::kTemplate, &MakeSetTemperatureForm);
}
