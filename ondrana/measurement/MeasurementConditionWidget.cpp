/*
 * Shows the name of a calibration standard and, below it, a warning when the measurement and
 * reference standards differ. The setters store a standard first, then write the name label and
 * end in onUpdateWidget(), which decides from the stored values alone whether the warning is
 * visible. A standard of -1 means none is known, and it keeps the warning hidden.
 */
#include "measurement/MeasurementConditionWidget.h"
#include "common/Pictures.h"

#include "core/CalibrationStandardNames.h"
#include "core/TestChartInfo.h"
#include "core/RunningWorkflow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace {

// The name table is built on the first call and shared by all later ones. The caller chooses the
// text for a standard without a name, so the label can show "?" while the warning leaves a gap.
QString standardName(int standard, const QString& none) {
  static CalibrationStandardNames names;
  const QMap<int, QString>* longNames = names.names(1);
  return longNames && longNames->contains(standard) ? longNames->value(standard) : none;
}

}  // namespace

MeasurementConditionWidget::MeasurementConditionWidget(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("MeasurementConditionWidget"));
  auto* outer = new QVBoxLayout(this);
  outer->setSpacing(0);
  outer->setContentsMargins(0, 0, 0, 0);

  dcsWidget = new QWidget(this);
  dcsWidget->setObjectName(QStringLiteral("dcsWidget"));
  auto* row = new QHBoxLayout(dcsWidget);
  row->setContentsMargins(0, 0, 0, 0);
  lblMpp_2 = new QLabel(tr("Device calibration standard:"), dcsWidget);
  lblMpp_2->setObjectName(QStringLiteral("lblMpp_2"));
  // The caption column is 180 wide; where this desktop's font wraps the
  // caption, the row grows to show both lines rather than cut them.
  lblMpp_2->setFixedWidth(180);
  lblMpp_2->setMinimumHeight(24);
  lblMpp_2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  lblMpp_2->setWordWrap(true);
  lblMpp_2->setWhatsThis(QStringLiteral("KvGA"));
  _calibrationLbl = new QLabel(QStringLiteral("?"), dcsWidget);
  _calibrationLbl->setObjectName(QStringLiteral("_calibrationLbl"));
  _calibrationLbl->setFixedSize(246, 24);
  _calibrationLbl->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  _calibrationLbl->setStyleSheet(QStringLiteral("datalabel"));
  _calibrationLbl->setWhatsThis(QStringLiteral("KvGA"));
  row->addWidget(lblMpp_2);
  row->addWidget(_calibrationLbl);
  row->addStretch(1);
  outer->addWidget(dcsWidget);

  calibrationMatchWidget = new QWidget(this);
  calibrationMatchWidget->setObjectName(QStringLiteral("calibrationMatchWidget"));
  auto* warning = new QHBoxLayout(calibrationMatchWidget);
  warning->setContentsMargins(0, 0, 0, 0);
  label = new QLabel(calibrationMatchWidget);
  label->setObjectName(QStringLiteral("label"));
  label->setMinimumWidth(180);
  label->setPixmap(pictures::pixmap(QStringLiteral(":/Qeg2style/LandingPage/Update-27x27 Kopie.png")));
  label->setAlignment(Qt::AlignRight | Qt::AlignTop);
  _reasonLbl = new QLabel(tr("<Calibration reason>"), calibrationMatchWidget);
  _reasonLbl->setObjectName(QStringLiteral("_reasonLbl"));
  _reasonLbl->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  _reasonLbl->setWordWrap(true);
  _reasonLbl->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  warning->addWidget(label);
  warning->addWidget(_reasonLbl, 1);
  outer->addWidget(calibrationMatchWidget);
  // Runs last because it writes to _calibrationLbl, which must exist by now; it also gives the
  // warning text its two names.
  clear();
}

void MeasurementConditionWidget::clear() {
  _calibrationLbl->setText(tr("?"));
  measurementName_ = tr("measurement");
  referenceName_ = tr("reference");
}

void MeasurementConditionWidget::setDisplayedStandard(int which) {
  // Only the choice is stored here. The label follows when a standard is next set through
  // showStandard().
  fixedDisplay_ = true;
  if (which == 0) displayMeasurementStandard_ = true;
  if (which == 1) displayMeasurementStandard_ = false;
}

void MeasurementConditionWidget::showStandard(int given) {
  // The caller must have stored the new standard already, since a fixed display reads the stored
  // values and ignores the one given. With the display fixed to 0 and a measurement standard of 2,
  // setting the file standard to 3 still shows the name of 2.
  const int shown = fixedDisplay_ ? (displayMeasurementStandard_ ? measurementStandard_ : referenceStandard_) : given;
  _calibrationLbl->setText(standardName(shown, tr("?")));
  // A standard handed over directly counts as measured data; without this the mismatch test would
  // stay false for pages that never pass a chart record.
  hasMeasurements_ = true;
  onUpdateWidget();
}

void MeasurementConditionWidget::setDeviceCalibrationStandard(int standard) {
  measurementStandard_ = standard;
  showStandard(standard);
}

void MeasurementConditionWidget::setFileCalibrationStandard(int standard) {
  referenceStandard_ = standard;
  showStandard(standard);
}

void MeasurementConditionWidget::setTestChartInfo(TestChartInfo* chart) {
  if (!chart) return;
  measurementStandard_ = chart->getCalibrationStandard();
  referenceStandard_ = chart->getTargetCalibration();
  hasMeasurements_ = chart->hasMeasuredCorePatches(RunningWorkflow::session());
  // The reference standard is preferred and the measurement standard steps in when the reference
  // is -1: with -1 and 2 the name of 2 is shown. A chart without measurements shows "?" even when
  // its standards are known.
  if (hasMeasurements_)
    _calibrationLbl->setText(
        standardName(referenceStandard_ != -1 ? referenceStandard_ : measurementStandard_, QString()));
  else
    _calibrationLbl->setText(tr("?"));
  onUpdateWidget();
}

void MeasurementConditionWidget::onUpdateWidget() {
  // Every condition must hold, so standards 1 and 2 warn once measurements exist, while -1 and 2
  // do not.
  const bool mismatch = referenceStandard_ != -1 && measurementStandard_ != -1 && warningEnabled_ &&
                        hasMeasurements_ && referenceStandard_ != measurementStandard_;
  calibrationMatchWidget->setVisible(mismatch);
  // The four texts go into one arg() call, which fills all places in a single pass, so a percent
  // sign in a standard's name is not taken for a place marker.
  if (mismatch)
    _reasonLbl->setText(tr("Calibration Mismatch.\n\nThe %1 calibration (%2) is different from the %3 calibration (%4).\n")
                            .arg(measurementName_, standardName(measurementStandard_, QString()), referenceName_,
                                 standardName(referenceStandard_, QString())));
}
