#include "TestChartView.h"

#include "KvShrinkWidget.h"
#include "ReflectionContainerWidget.h"
#include "WorkflowSettings.h"

#include <QLabel>
#include <QPushButton>

TestChartView::TestChartView(TestChartModel* chartModel, QWidget* parent) : QWidget(parent), model(chartModel) {
  ui.setupUi(this);
  setObjectName(QStringLiteral("_testChartView"));
  ui._easyModePrinterSelectWidget->hide();
  ui._deviceLabel->hide();
  ui.deviceSetupButton->setEnabled(true);
  // Qualified: a variant's override must not run before the variant exists.
  TestChartView::initControlState();
  previewLabel = new QLabel(this);
  previewLabel->setAlignment(Qt::AlignCenter);
  ui._reflectionContainerWidget->setContentWidget(previewLabel);
}

TestChartView::~TestChartView() = default;

void TestChartView::initControlState() {
  for (QWidget* w : {static_cast<QWidget*>(ui._paperHeightSlider), static_cast<QWidget*>(ui._paperHeightLabel),
                     static_cast<QWidget*>(ui._unitLabelHeight), static_cast<QWidget*>(ui._paperWidthSlider),
                     static_cast<QWidget*>(ui._unitLabelWidth), static_cast<QWidget*>(ui._paperWidthLabel)})
    w->hide();
  ui._portraitButton->show();
  ui._landscapeButton->show();
  ui.lblPaperOrientation->show();

  WorkflowSettings* settings = WorkflowSettings::instance();
  const auto openAsStored = [this](QPushButton* button, KvShrinkWidget* section, bool expanded) {
    button->setChecked(expanded);
    widget_Expander(section, button->isChecked());
  };
  openAsStored(ui.paperSetupButton, ui.paperSetupWidget, settings->paperNodeExpanded());
  openAsStored(ui.deviceSetupButton, ui.deviceSetupWidget, settings->deviceNodeExpanded());
  openAsStored(ui.patchLayoutButton, ui.patchLayoutWidget, settings->patchNodeExpanded());

  ui._patchWidthWarningIcon->hide();
  ui._patchWidthWarningLabel->hide();
  openAsStored(ui.printOptionsButton, ui.printOptionsWidget, true);
  ui._paperSizeWarningIcon->hide();
  ui._paperSizeWarningLabel->hide();
}

void TestChartView::widget_Expander(KvShrinkWidget* widget, bool checked) {
  if (!widget) return;
  if (checked)
    widget->showExpanded();
  else
    widget->hideCollapsed();
}

void TestChartView::on_deviceSetupButton_clicked(bool checked) {
  widget_Expander(ui.deviceSetupWidget, checked);
  WorkflowSettings::instance()->setDeviceNodeExpanded(checked);
}

void TestChartView::on_paperSetupButton_clicked(bool checked) {
  widget_Expander(ui.paperSetupWidget, checked);
  WorkflowSettings::instance()->setPaperNodeExpanded(checked);
}

void TestChartView::on_patchLayoutButton_clicked(bool checked) {
  widget_Expander(ui.patchLayoutWidget, checked);
  WorkflowSettings::instance()->setPatchNodeExpanded(checked);
}

void TestChartView::on_printOptionsButton_clicked(bool checked) { widget_Expander(ui.printOptionsWidget, checked); }
