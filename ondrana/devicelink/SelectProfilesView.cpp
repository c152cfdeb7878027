#include "devicelink/SelectProfilesView.h"
#include "common/Pictures.h"

#include "common/ConnectionHelpers.h"
#include "devicelink/DeviceLinkPagesRegistration.h"
#include "core/Product.h"
#include "core/GamutDescription.h"
#include "profileviews/GamutWindow.h"
#include "measurement/IlluminationConditionWidget.h"
#include "devicelink/LinkProfileWorkflow.h"
#include "measurement/MeasurementConditionWidget.h"
#include "settings/MessagePresenter.h"
#include "core/PrinterTypes.h"
#include "workflow/StringsFactory.h"
#include "core/TestChartInfo.h"
#include "widgets/TobrenStyleSliderWidget.h"
#include "engine/VantorSDKWrapper.h"
#include "engine/VantorUtilities.h"
#include "widgets/WorkflowFileDialog.h"
#include "settings/WorkspaceUtilities.h"
#include "core/RunningWorkflow.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace selectprofiles {

enum { kSmoothingDefault = 0, kSmoothingNone = 1, kSmoothingNewspaper = 2, kSmoothingCustom = 3 };

QPushButton* sectionButton(QWidget* parent, const char* name) {
  auto* button = new QPushButton(parent);
  button->setObjectName(QLatin1String(name));
  button->setFlat(true);
  button->setCheckable(true);
  button->setChecked(true);
  button->setStyleSheet(QStringLiteral("expandablebutton"));
  button->setIcon(pictures::icon(QStringLiteral(":/Expert open.png")));
  return button;
}

QWidget* panel(QWidget* parent, const char* name) {
  auto* widget = new QWidget(parent);
  widget->setObjectName(QLatin1String(name));
  auto* layout = new QVBoxLayout(widget);
  layout->setContentsMargins(12, 2, 0, 6);
  return widget;
}

QLabel* label(QWidget* parent, const char* name) {
  auto* result = new QLabel(parent);
  if (name)
    result->setObjectName(QLatin1String(name));
  return result;
}

// A caption and a value side by side in a panel.
void addRow(QWidget* panel, QLabel* caption, QWidget* value) {
  auto* row = new QHBoxLayout;
  caption->setMinimumWidth(150);
  row->addWidget(caption);
  row->addWidget(value, 1);
  static_cast<QVBoxLayout*>(panel->layout())->addLayout(row);
}

void setSectionIcon(QPushButton* button, bool open) {
  button->setIcon(pictures::icon(open ? QStringLiteral(":/Expert open.png") : QStringLiteral(":/Expert close.png")));
}

} // namespace selectprofiles

SelectProfilesView::SelectProfilesView(bool isSource, QWidget* parent) : QWidget(parent), side_(isSource ? 0 : 1) {
  loadDeviceLinkPageImages();
  setObjectName(isSource ? QStringLiteral("gSourceProfilesView") : QStringLiteral("gDestinationProfilesView"));
  setupForm();
  gamutWidget->applyPageStyle();
  gamutWidget->showLegend = true;
  // The source page shows the instrument's standard, the destination page
  // the reference's.
  measurementConditionWidget->setDisplayedStandard(side_);
  if (LinkProfileWorkflow* link = LinkProfileWorkflow::getInstance())
    enableShowButtons(link);
  connect(illuminationWidget, &IlluminationConditionWidget::sgActiveIllumination, this,
          [this](eIlluminationMode mode) { onIlluminationChanged(int(mode)); });
  connect(this, &SelectProfilesView::sgUpdateGamutGraph, gamutWidget, &GamutWindow::onUpdateGamutGraph);
  connect(sliderSmoothing, &TobrenStyleSliderWidget::dataChanged, this,
          [this](float) { on_cbSmoothingType_activated(); });
  profileViewStackedWidget->setCurrentWidget(optionsPage);
  setMouseTracking(true);
}

void SelectProfilesView::setupForm() {
  using namespace selectprofiles;
  setStyleSheet(QStringLiteral("setuppage"));
  auto* pageLayout = new QHBoxLayout(this);
  _controlWidget = new QWidget(this);
  _controlWidget->setObjectName(QStringLiteral("_controlWidget"));
  _controlWidget->setFixedWidth(450);
  auto* column = new QVBoxLayout(_controlWidget);
  _titleLabel = label(_controlWidget, "_titleLabel");
  _titleLabel->setStyleSheet(QStringLiteral("headline"));
  column->addWidget(_titleLabel);

  measurementsButton = sectionButton(_controlWidget, "measurementsButton");
  column->addWidget(measurementsButton);
  measurementCondWidget = panel(_controlWidget, "measurementCondWidget");
  measurementConditionWidget = new MeasurementConditionWidget(measurementCondWidget);
  measurementConditionWidget->setObjectName(QStringLiteral("measurementConditionWidget"));
  measurementCondWidget->layout()->addWidget(measurementConditionWidget);
  lblMeasurementBacking = label(measurementCondWidget, "lblMeasurementBacking");
  lblMeasGeo = label(measurementCondWidget, "lblMeasGeo");
  addRow(measurementCondWidget, lblMeasurementBacking, lblMeasGeo);
  illuminationWidget = new IlluminationConditionWidget(measurementCondWidget);
  illuminationWidget->setObjectName(QStringLiteral("illuminationWidget"));
  measurementCondWidget->layout()->addWidget(illuminationWidget);
  column->addWidget(measurementCondWidget);

  printerButton = sectionButton(_controlWidget, "printerButton");
  column->addWidget(printerButton);
  printerWidget = panel(_controlWidget, "printerWidget");
  lblPrinterInfo = label(printerWidget, "lblPrinterInfo");
  printerWidget->layout()->addWidget(lblPrinterInfo);
  lblPrinterType = label(printerWidget, "lblPrinterType");
  addRow(printerWidget, label(printerWidget, "lblPrinterTypeCaption"), lblPrinterType);
  column->addWidget(printerWidget);

  paperButton = sectionButton(_controlWidget, "paperButton");
  column->addWidget(paperButton);
  paperWidget = panel(_controlWidget, "paperWidget");
  lblPaperInfo = label(paperWidget, "lblPaperInfo");
  paperWidget->layout()->addWidget(lblPaperInfo);
  lblPaperType = label(paperWidget, "lblPaperType");
  addRow(paperWidget, label(paperWidget, "lblPaperTypeCaption"), lblPaperType);
  column->addWidget(paperWidget);

  btnSmoothing = sectionButton(_controlWidget, "btnSmoothing");
  column->addWidget(btnSmoothing);
  smoothingWidget = panel(_controlWidget, "smoothingWidget");
  cbSmoothingType = new QComboBox(smoothingWidget);
  cbSmoothingType->setObjectName(QStringLiteral("cbSmoothingType"));
  for (int i = 0; i < 4; ++i) cbSmoothingType->addItem(QString());
  addRow(smoothingWidget, label(smoothingWidget, "lblMediaType"), cbSmoothingType);
  customSmoothingWidget = new QWidget(smoothingWidget);
  customSmoothingWidget->setObjectName(QStringLiteral("customSmoothingWidget"));
  auto* customRow = new QHBoxLayout(customSmoothingWidget);
  customRow->setContentsMargins(0, 0, 0, 0);
  auto* customCaption = label(customSmoothingWidget, "lblCustomSmoothing");
  customCaption->setMinimumWidth(150);
  customRow->addWidget(customCaption);
  sliderSmoothing = new TobrenStyleSliderWidget(customSmoothingWidget);
  sliderSmoothing->setObjectName(QStringLiteral("sliderSmoothing"));
  sliderSmoothing->setLowerLimit(0);
  sliderSmoothing->setUpperLimit(100);
  sliderSmoothing->setNumDecimal(0);
  sliderSmoothing->setData(50);
  customRow->addWidget(sliderSmoothing, 1);
  smoothingWidget->layout()->addWidget(customSmoothingWidget);
  customSmoothingWidget->hide();
  column->addWidget(smoothingWidget);
  column->addStretch(1);
  pageLayout->addWidget(_controlWidget);

  profileViewStackedWidget = new QStackedWidget(this);
  profileViewStackedWidget->setObjectName(QStringLiteral("profileViewStackedWidget"));
  profilePromptPage = new QWidget(profileViewStackedWidget);
  profilePromptPage->setObjectName(QStringLiteral("profilePromptPage"));
  auto* prompt = new QVBoxLayout(profilePromptPage);
  prompt->addStretch(1);
  auto* icon = label(profilePromptPage, "lblProfileIcon");
  icon->setPixmap(pictures::pixmap(QStringLiteral(":/Qeg2style/Profile-icon-disabled-75x75.png")));
  icon->setAlignment(Qt::AlignCenter);
  prompt->addWidget(icon);
  lblProfilePrompt = label(profilePromptPage, "lblProfilePrompt");
  lblProfilePrompt->setAlignment(Qt::AlignCenter);
  prompt->addWidget(lblProfilePrompt);
  prompt->addStretch(1);
  profileViewStackedWidget->addWidget(profilePromptPage);

  optionsPage = new QWidget(profileViewStackedWidget);
  optionsPage->setObjectName(QStringLiteral("optionsPage"));
  auto* options = new QVBoxLayout(optionsPage);
  auto* buttons = new QHBoxLayout;
  auto showButton = [this, buttons](const char* name, const char* iconPath, const char* captionName) {
    auto* button = new QPushButton(optionsPage);
    button->setObjectName(QLatin1String(name));
    button->setCheckable(true);
    button->setChecked(true);
    button->setFixedSize(22, 22);
    button->setIcon(pictures::icon(QLatin1String(iconPath)));
    buttons->addWidget(button);
    buttons->addWidget(selectprofiles::label(optionsPage, captionName));
    return button;
  };
  _btnShowSource = showButton("_btnShowSource", ":/Qeg2style/minibuttons/Cyan-patch-14x14.png", "lblShowSource");
  _btnShowDestination =
      showButton("_btnShowDestination", ":/Qeg2style/minibuttons/Magenta-patch-14x14.png", "lblShowDestination");
  buttons->addStretch(1);
  options->addLayout(buttons);
  gamutWidget = new GamutWindow(optionsPage);
  gamutWidget->setObjectName(QStringLiteral("gamutWidget"));
  options->addWidget(gamutWidget, 1);
  auto* help = label(optionsPage, "lblGamutHelp");
  help->setStyleSheet(QStringLiteral("color: grey;"));
  help->setWordWrap(true);
  options->addWidget(help);
  profileViewStackedWidget->addWidget(optionsPage);
  pageLayout->addWidget(profileViewStackedWidget, 1);

  retranslateForm();
  QMetaObject::connectSlotsByName(this);
}

void SelectProfilesView::retranslateForm() {
  _titleLabel->setText(tr("Profile Name"));
  measurementsButton->setText(tr("Measurement Data Parameters"));
  lblMeasurementBacking->setText(tr("Measurement geometry:"));
  lblMeasGeo->setText(QStringLiteral("?"));
  printerButton->setText(tr("Printer Information"));
  findChild<QLabel*>(QStringLiteral("lblPrinterTypeCaption"))->setText(tr("Type:"));
  paperButton->setText(tr("Paper Information"));
  findChild<QLabel*>(QStringLiteral("lblPaperTypeCaption"))->setText(tr("Type:"));
  btnSmoothing->setText(tr("Smoothing"));
  findChild<QLabel*>(QStringLiteral("lblMediaType"))->setText(tr("Media Type:"));
  const QStringList smoothings = {tr("Default (50)"), tr("None (0)"), tr("Newspaper (100)"), tr("Custom...")};
  for (int i = 0; i < smoothings.size(); ++i) cbSmoothingType->setItemText(i, smoothings.at(i));
  findChild<QLabel*>(QStringLiteral("lblCustomSmoothing"))->setText(tr("Custom:"));
  lblProfilePrompt->setText(tr("Load or drop a profile."));
  _btnShowSource->setToolTip(tr("Source Gamut"));
  findChild<QLabel*>(QStringLiteral("lblShowSource"))->setText(tr("Source"));
  _btnShowDestination->setToolTip(tr("Destination Gamut"));
  findChild<QLabel*>(QStringLiteral("lblShowDestination"))->setText(tr("Destination"));
  findChild<QLabel*>(QStringLiteral("lblGamutHelp"))
      ->setText(tr("Use the left mouse button to rotate the view, the right button to move and the mouse wheel to "
                   "zoom in and out."));
}

void SelectProfilesView::setSourceCaption(const QString& caption) { sourceCaption_ = caption.toLower(); }

void SelectProfilesView::setDestinationCaption(const QString& caption) { destinationCaption_ = caption.toLower(); }

void SelectProfilesView::emitMetaInfo(const QString& text) {
  if (side_ == 0)
    emit sgUpdateMetaInfoSource(text);
  else
    emit sgUpdateMetaInfoDestination(text);
}

void SelectProfilesView::enableShowButtons(LinkProfileWorkflow* link) {
  _btnShowSource->setEnabled(link->sourceGamut != nullptr);
  _btnShowDestination->setEnabled(link->destinationGamut != nullptr);
}

void SelectProfilesView::listGamutsOf(LinkProfileWorkflow* link, bool redraw) {
  if (listedFor_ != link) {
    if (listedFor_)
      disconnect(listedFor_, &QObject::destroyed, this, nullptr);
    listedFor_ = link;
    // The descriptions go with their workflow: the view must not keep them.
    connect(link, &QObject::destroyed, this, [this] { gamutWidget->clearGamutList(); });
  }
  QList<GamutDescription*> shown;
  if (link->sourceGamut) {
    link->sourceGamut->visible = link->sourceGamutShown;
    shown << link->sourceGamut;
  }
  if (link->destinationGamut) {
    link->destinationGamut->visible = link->destinationGamutShown;
    shown << link->destinationGamut;
  }
  gamutWidget->setGamutList(shown);
  if (redraw)
    gamutWidget->update();
}

// ---- Showing and refreshing

void SelectProfilesView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (LinkProfileWorkflow* link = LinkProfileWorkflow::getInstance()) {
    const QSignalBlocker blockSource(_btnShowSource);
    const QSignalBlocker blockDestination(_btnShowDestination);
    _btnShowSource->setChecked(link->sourceGamutShown);
    _btnShowDestination->setChecked(link->destinationGamutShown);
    link->setCurrentStep(step());
  }
  onUpdateView();
}

void SelectProfilesView::onUpdateView() {
  LinkProfileWorkflow* link = LinkProfileWorkflow::getInstance();
  if (!link)
    return;
  TestChartInfo* chart = link->testChartInfo(side_);
  const bool shown = chart && !chart->getCorePatches().isEmpty() && chart->hasMeasuredColor();
  if (shown) {
    profileViewStackedWidget->setCurrentWidget(optionsPage);
    _titleLabel->setText(QFileInfo(link->profilePath(side_)).fileName());
    lblMeasGeo->setText(StringsFactory::instance()->measurementGeometry);
    measurementConditionWidget->setDeviceCalibrationStandard(link->calibrationStandard(0));
    measurementConditionWidget->setFileCalibrationStandard(link->calibrationStandard(1));
    measurementConditionWidget->onUpdateWidget();
    KvCT::IlluminationModeList conditions;
    for (int condition : chart->getMeasurementConditions(RunningWorkflow::session())) conditions << eIlluminationMode(condition);
    {
      // Shown, not chosen: a selector without a selection would pick its
      // first condition and tell the workflow.
      const QSignalBlocker quiet(illuminationWidget);
      const auto selected = eIlluminationMode(chart->getSelectedMeasurementCondition());
      illuminationWidget->setMeasurementConditionSelection(selected);
      illuminationWidget->setMeasurementConditions(conditions);
      illuminationWidget->setMeasurementConditionSelection(selected);
    }
    lblPrinterInfo->setText(PrinterTypes::instance()->getPrintingProcesses().value(chart->getPrinterType()));
    lblPrinterType->setText(chart->getPrinterName());
    lblPaperInfo->setText(PrinterTypes::instance()->getPaperTypes().value(chart->getPaperType()));
    lblPaperType->setText(chart->getPaper());
    updateGamut(link);
    int colorSpace = 29;
    if (link->profileColorSpace(side_, colorSpace))
      emitMetaInfo(VantorUtilities::colorSpaceName(colorSpace));
  } else {
    profileViewStackedWidget->setCurrentWidget(profilePromptPage);
    _titleLabel->setText(tr("Profile Name"));
    measurementConditionWidget->setDeviceCalibrationStandard(-1);
    measurementConditionWidget->setFileCalibrationStandard(-1);
    measurementConditionWidget->onUpdateWidget();
    for (QLabel* value : {lblMeasGeo, lblPrinterInfo, lblPrinterType, lblPaperInfo, lblPaperType})
      value->setText(QStringLiteral("?"));
    const QSignalBlocker quiet(illuminationWidget);
    illuminationWidget->setMeasurementConditionSelection(eIlluminationMode(-1));
    illuminationWidget->setMeasurementConditions({});
    emit sgUpdateMetaInfoSource(QString());
    emit sgUpdateMetaInfoDestination(QString());
  }
  customSmoothingWidget->setVisible(cbSmoothingType->currentIndex() == selectprofiles::kSmoothingCustom);
  emit sgWorkflowStepSetGreen(step(), shown);
}

void SelectProfilesView::updateGamut(LinkProfileWorkflow* link) {
  if (gamutDrawn_)
    return;
  TestChartInfo* chart = link->testChartInfo(side_);
  emit sgUpdateGamutGraph(link->profilePath(side_), chart->getCorePatches(), chart->hasMeasuredColor(), side_ == 0,
                          &link->sourceGamut, &link->destinationGamut, link->sourceGamutShown,
                          link->destinationGamutShown);
  listGamutsOf(link, false);
  if (other_) {
    other_->listGamutsOf(link, link->currentStep() == other_->step());
    other_->enableShowButtons(link);
  }
  enableShowButtons(link);
  gamutDrawn_ = true;
}

// ---- Taking a profile

bool SelectProfilesView::readableOrTold(const QString& profilePath) {
  const QString why = VantorSDKWrapper::instance()->unreadableProfileReason(profilePath);
  if (why.isEmpty())
    return true;
  WorkFlow::showError(tr("The profile cannot be read: %1.\n\n%2").arg(why, profilePath));
  return false;
}

void SelectProfilesView::onProfileDropped(const QString& profilePath) {
  gamutDrawn_ = false;
  if (!LinkProfileWorkflow::getInstance() || profilePath.isEmpty() || !readableOrTold(profilePath))
    return;
  takeProfile(profilePath);
}

void SelectProfilesView::takeProfile(const QString& profilePath) {
  gamutDrawn_ = false;
  LinkProfileWorkflow* link = LinkProfileWorkflow::getInstance();
  if (!link)
    return;
  if (!link->loadProfile(side_, profilePath)) {
    MessagePresenter::warning(MessagePresenter::ownerWindow(), Product::applicationName(),
                              tr("Cannot load profile"));
    return;
  }
  int colorSpace = 29;
  if (link->profileColorSpace(side_, colorSpace))
    emitMetaInfo(VantorUtilities::colorSpaceName(colorSpace));
  emit sgWorkflowStepSetGreen(step(), true);
  enableShowButtons(link);
}

void SelectProfilesView::onImportButtonPressed(Step step) {
  if (step != this->step())
    return;
  QTimer::singleShot(100, this, &SelectProfilesView::onLaunchImportDialog);
}

void SelectProfilesView::onLaunchImportDialog() {
  if (!LinkProfileWorkflow::getInstance())
    return;
  const QString path = WorkflowFileDialog::getOpenFileName(
      MessagePresenter::ownerWindow(), tr("Select printer profile"), WorkspaceUtilities::colorSyncProfilesPath(1),
      tr("ICC Profiles (*%1 *%2)").arg(QStringLiteral(".icm"), QStringLiteral(".icc")));
  if (path.isEmpty() || !QFileInfo::exists(path) || !readableOrTold(path))
    return;
  const int kind = VantorSDKWrapper::instance()->profileDeviceClass(path);
  if (kind < kProfileKindRgbPrinter || kind > kProfileKind8ColorPrinter) {
    WorkFlow::showInformation(side_ == 0 ? tr("Only regular printer profiles may be selected as source profiles")
                                         : tr("Only regular printer profiles may be selected as destination profiles"));
    return;
  }
  emit sgAnimateUpdate(step());
  takeProfile(path);
}

// ---- The side's settings

void SelectProfilesView::onIlluminationChanged(int mode) {
  LinkProfileWorkflow* link = LinkProfileWorkflow::getInstance();
  if (!link)
    return;
  link->clearMeasurementCondition(side_);
  link->setMeasurementCondition(side_, mode);
  gamutDrawn_ = false;
  onUpdateView();
}

void SelectProfilesView::on_cbSmoothingType_activated() {
  const int choice = cbSmoothingType->currentIndex();
  customSmoothingWidget->setVisible(choice == selectprofiles::kSmoothingCustom);
  LinkProfileWorkflow* link = LinkProfileWorkflow::getInstance();
  if (!link)
    return;
  double value = 50.0;
  switch (choice) {
    case selectprofiles::kSmoothingNone: value = 0.0; break;
    case selectprofiles::kSmoothingNewspaper: value = 100.0; break;
    case selectprofiles::kSmoothingCustom: value = sliderSmoothing->data(); break;
    default: break;
  }
  link->setSmoothing(side_, value);
}

void SelectProfilesView::onUpdateCalibration() {
  LinkProfileWorkflow* link = LinkProfileWorkflow::getInstance();
  if (!link)
    return;
  measurementConditionWidget->setFileCalibrationStandard(link->calibrationStandard(1));
  measurementConditionWidget->setDeviceCalibrationStandard(link->calibrationStandard(0));
  measurementConditionWidget->onUpdateWidget();
}

void SelectProfilesView::on__btnShowSource_toggled(bool checked) {
  if (LinkProfileWorkflow* link = LinkProfileWorkflow::getInstance()) {
    link->sourceGamutShown = checked;
    listGamutsOf(link, true);
  }
}

void SelectProfilesView::on__btnShowDestination_toggled(bool checked) {
  if (LinkProfileWorkflow* link = LinkProfileWorkflow::getInstance()) {
    link->destinationGamutShown = checked;
    listGamutsOf(link, true);
  }
}

// ---- Sections and repaints

void SelectProfilesView::on_measurementsButton_clicked(bool checked) {
  measurementCondWidget->setVisible(checked);
  selectprofiles::setSectionIcon(measurementsButton, checked);
}

void SelectProfilesView::on_printerButton_clicked(bool checked) {
  printerWidget->setVisible(checked);
  selectprofiles::setSectionIcon(printerButton, checked);
}

void SelectProfilesView::on_paperButton_clicked(bool checked) {
  paperWidget->setVisible(checked);
  selectprofiles::setSectionIcon(paperButton, checked);
}

void SelectProfilesView::on_btnSmoothing_clicked(bool checked) {
  smoothingWidget->setVisible(checked);
  selectprofiles::setSectionIcon(btnSmoothing, checked);
}

void SelectProfilesView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _controlWidget->update();
  profileViewStackedWidget->update();
}

void SelectProfilesView::mouseMoveEvent(QMouseEvent* event) {
  QWidget::mouseMoveEvent(event);
  if (gamutWidget->isVisible()) {
    _controlWidget->update();
    profileViewStackedWidget->update();
    gamutWidget->update();
  }
}
