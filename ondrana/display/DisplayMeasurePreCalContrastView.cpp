/*
 * Builds the contrast page's indicator window and links it to the contrast model. The base page
 * drives the loop through the overrides, which pass straight on to the model. After a round of
 * patches the model's signal comes back to onUpdateContrastIndicator, which updates the text, the
 * indicator and the Next button.
 */
#include "display/DisplayMeasurePreCalContrastView.h"

#include "display/DisplayMeasurePatchesUtility.h"
#include "display/DisplayMeasurePreCalContrastModel.h"
#include "display/MonitorCalibrationIndicatorWindow.h"
#include "display/QualityIndicator.h"

#include <QLabel>

DisplayMeasurePreCalContrastView::DisplayMeasurePreCalContrastView(DisplayMeasurePreCalContrastModel* model,
                                                                   const std::string& deviceIdentifier,
                                                                   QWidget* parent)
    : DisplayPatchLoopPageView(deviceIdentifier, parent), model_(model) {
  connect(indicatorWindow(), &MonitorCalibrationIndicatorWindow::sgNextPageClicked, this,
          &DisplayMeasurePreCalContrastView::onNextPageClicked);
  indicatorWindow()->qualityIndicator()->setIndicatorImages(QStringLiteral(":/Contrast1.png"),
                                                            QStringLiteral(":/Contrast2.png"));
  indicatorWindow()->setTask(DisplayMeasurePatchesUtility::instance()->captionPixmap(tr("Contrast Adjustment")));
  indicatorWindow()->addIndicatorWidget(statusLabel());
  indicatorWindow()->setIndicatorVisible(true);
  // The page can be built without a model; it then gets no levels, and isPageNeeded answers false.
  if (model_)
    connect(model_, &DisplayMeasurePreCalContrastModel::sgUpdateContrastIndicator, this,
            &DisplayMeasurePreCalContrastView::onUpdateContrastIndicator);
}

bool DisplayMeasurePreCalContrastView::isPageNeeded() const { return model_ && model_->isPageActive(); }

int DisplayMeasurePreCalContrastView::modelDisplayIndex() const { return model_->displayIndex(); }

QColor DisplayMeasurePreCalContrastView::modelPatchColour() const { return model_->currentPatchColour(); }

// Resets the model's index and its pre-calibration state, so a page shown again does not go on
// from a half-finished pair.
void DisplayMeasurePreCalContrastView::modelPageShown() { model_->onPageShown(); }

// False means that the reading held neither XYZ nor Lab and the model has not moved on.
bool DisplayMeasurePreCalContrastView::modelTakesReading(const KvCT::MeasuredColorValue& reading) {
  return model_->processMeasurement(reading);
}

void DisplayMeasurePreCalContrastView::onUpdateContrastIndicator(double level) {
  // The instruction speaks of the arrow and the check mark, so it is set together with the level
  // that they show.
  statusLabel()->setText(
      tr("Adjust your display's contrast control in the direction indicated by the orange arrow until a green check "
         "mark appears.  If your display does not have a contrast control or if you cannot obtain the green check "
         "mark, press \"Next\" to continue."));
  indicatorWindow()->setQualityLevel(level);
  // Next is enabled with the first level and on each later one; a perfect contrast is not
  // required, since some displays have no such control.
  indicatorWindow()->setNextEnabled(true);
}
