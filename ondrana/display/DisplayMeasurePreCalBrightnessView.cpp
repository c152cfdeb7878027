/*
 * Builds the brightness page's indicator window and connects the model's signals to its labels and
 * its brighter or darker indicator. The base page runs the measuring loop and reaches the model
 * through the small overrides here. Figures travel the other way as signals: numbers go straight
 * into the labels, while the level and the Next state pass through two slots. The luminance block
 * is built once, starts hidden and is handed over together with the instruction text.
 */
#include "display/DisplayMeasurePreCalBrightnessView.h"

#include "core/Product.h"
#include "display/DisplayMeasurePatchesUtility.h"
#include "display/DisplayMeasurePreCalBrightnessModel.h"
#include "display/MonitorCalibrationIndicatorWindow.h"
#include "display/QualityIndicator.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>

namespace {

QFrame* line(QWidget* parent) {
  auto* frame = new QFrame(parent);
  frame->setFrameShape(QFrame::HLine);
  return frame;
}

}  // namespace

DisplayMeasurePreCalBrightnessView::DisplayMeasurePreCalBrightnessView(DisplayMeasurePreCalBrightnessModel* model,
                                                                       const std::string& deviceIdentifier,
                                                                       QWidget* parent)
    : DisplayPatchLoopPageView(deviceIdentifier, parent), model_(model) {
  // onNextPageClicked is inherited from the base page; this class just connects the window's
  // button to it.
  connect(indicatorWindow(), &MonitorCalibrationIndicatorWindow::sgNextPageClicked, this,
          &DisplayMeasurePreCalBrightnessView::onNextPageClicked);
  QualityIndicatorV* indicator = indicatorWindow()->qualityIndicator();
  indicator->setIndicatorImages(QStringLiteral(":/Brightness1.png"), QStringLiteral(":/Brightness2.png"));
  // Equal minimum and maximum widths fix the indicator at 100 pixels, whatever the layout would
  // give it.
  indicator->setMinimumWidth(100);
  indicator->setMaximumWidth(100);
  indicatorWindow()->setTask(DisplayMeasurePatchesUtility::instance()->captionPixmap(tr("Brightness Adjustment")));
  useStatusAboveReadout();
  indicatorWindow()->addIndicatorWidget(statusLabel());

  luminance_ = new QWidget;
  luminance_->setContentsMargins(0, 0, 0, 0);
  QPalette palette = luminance_->palette();
  // Set for all three colour groups, so that the text stays white when the window loses focus or
  // is disabled. The labels inside inherit the palette from this widget.
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    palette.setBrush(group, QPalette::WindowText, QBrush(Qt::white));
  luminance_->setPalette(palette);
  auto* grid = new QGridLayout(luminance_);
  grid->setContentsMargins(0, 0, 0, 0);
  // A column span of -1 reaches to the last column, so the line also covers the value column that
  // is added further down.
  grid->addWidget(line(luminance_), 0, 0, 1, -1);
  auto* heading = new QLabel(tr("Luminance"), luminance_);
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  heading->setAlignment(Qt::AlignBottom);
  grid->addWidget(heading, 1, 0);
  grid->addWidget(new QLabel(tr("Target White Luminance:"), luminance_), 2, 0);
  target_ = new QLabel(luminance_);
  grid->addWidget(target_, 2, 1);
  grid->addWidget(new QLabel(tr("Measured White Luminance:"), luminance_), 3, 0);
  // The dashes stand until a white reading brings a number; modelPageShown puts them back each
  // time the page is shown.
  measured_ = new QLabel(QStringLiteral("---"), luminance_);
  grid->addWidget(measured_, 3, 1);
  // Towards a white point other than the display's own, the indicator
  // compares what the white will give once the white point is reached,
  // which is less than the instrument reads now.
  atTargetCaption_ = new QLabel(tr("At Target White Point:"), luminance_);
  grid->addWidget(atTargetCaption_, 4, 0);
  atTarget_ = new QLabel(QStringLiteral("---"), luminance_);
  grid->addWidget(atTarget_, 4, 1);
  grid->addWidget(line(luminance_), 5, 0, 1, -1);
  if (model_) {
    // QLabel::setNum exists for int and for double, so the overload has to be named for the
    // connection to compile.
    connect(model_, &DisplayMeasurePreCalBrightnessModel::sgUpdateMeasuredLuminance, measured_,
            qOverload<int>(&QLabel::setNum));
    connect(model_, &DisplayMeasurePreCalBrightnessModel::sgUpdateCurrentLuminance, atTarget_,
            qOverload<int>(&QLabel::setNum));
    connect(model_, &DisplayMeasurePreCalBrightnessModel::sgUpdateTargetLuminance, target_,
            qOverload<int>(&QLabel::setNum));
    connect(model_, &DisplayMeasurePreCalBrightnessModel::sgUpdateBrightnessIndicator, this,
            &DisplayMeasurePreCalBrightnessView::onUpdateBrightnessIndicator);
    connect(model_, &DisplayMeasurePreCalBrightnessModel::sgEnableNextButton, this,
            &DisplayMeasurePreCalBrightnessView::onEnableNextButton);
  }
  indicatorWindow()->addIndicatorWidget(luminance_);
  // The block stays out of sight until onEnableNextButton passes it to showInstruction, so no
  // empty figures are seen beforehand.
  luminance_->hide();
  indicatorWindow()->setIndicatorVisible(true);
}

// A null model means the page is not needed. The model overrides below use model_ without a check,
// so they may be called only when there is a model.
bool DisplayMeasurePreCalBrightnessView::isPageNeeded() const { return model_ && model_->isPageActive(); }

int DisplayMeasurePreCalBrightnessView::modelDisplayIndex() const { return model_->displayIndex(); }

QColor DisplayMeasurePreCalBrightnessView::modelPatchColour() const { return model_->currentPatchColour(); }

void DisplayMeasurePreCalBrightnessView::modelPageShown() {
  // The old figures are cleared before the model starts again. The target label needs no clearing,
  // because onPageShown sends a new target at once.
  measured_->setText(QStringLiteral("---"));
  atTarget_->setText(QStringLiteral("---"));
  // Asked at each showing rather than in the constructor, since the options can change between two
  // showings. The caption and its value are shown or hidden together.
  const bool atTarget = model_->comparesAtTargetWhite();
  atTargetCaption_->setVisible(atTarget);
  atTarget_->setVisible(atTarget);
  model_->onPageShown();
}

bool DisplayMeasurePreCalBrightnessView::modelTakesReading(const KvCT::MeasuredColorValue& reading) {
  return model_->processMeasurement(reading);
}

void DisplayMeasurePreCalBrightnessView::cancelProcess() {
  if (model_)
    model_->requestStop();
}

void DisplayMeasurePreCalBrightnessView::hidePage() {
  // The block was shown for this page's instruction, so it is hidden here, before the base class
  // hides the rest of the page.
  luminance_->hide();
  DisplayPatchLoopPageView::hidePage();
}

// The level is positive when the white is brighter than the target and negative when it is darker;
// 0 means that it is met.
void DisplayMeasurePreCalBrightnessView::onUpdateBrightnessIndicator(double level) {
  indicatorWindow()->setQualityLevel(level);
}

void DisplayMeasurePreCalBrightnessView::onEnableNextButton(bool enable) {
  QString text;
  // This paragraph comes first, and just when native luminance is aimed at and the white point
  // page has moved it by more than 3 cd/m2. It explains why the user is asked to adjust a
  // luminance that was taken from the display itself.
  if (model_ && model_->hasLuminanceChanged())
    text += tr("<html><b>Your target(Native) luminance measured %1 cd/m").arg(model_->targetLuminance()) +
            QChar(0x00B2) +
            tr(". After achieving your target white point, the luminance of your display has changed.</html>") +
            QStringLiteral("\n\n\n");
  text += tr("Adjust your display's brightness or backlight control until the measured luminance is as close as "
             "possible to the target.  If your display cannot be adjusted low enough, %1 will automatically match "
             "the target luminance when building the profile.  When you are finished making adjustments (or if your "
             "display does not have a brightness control), press \"Next\" to continue.")
              .arg(Product::applicationName());
  // The text, the luminance block and the state of the Next button go to the base page in one
  // call, so they change together.
  showInstruction(text, luminance_, enable);
}
