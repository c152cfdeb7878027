/*
 * Connects the patch loop of its base class to the clip test model: the overrides pass on the
 * colour, the display index and each reading. The model's completion signal, not the return value
 * of a reading, turns the page.
 */
#include "display/DisplayContrastClipTestView.h"

#include "display/DisplayContrastClipTestModel.h"
#include "display/DisplayMeasurePatchesUtility.h"
#include "display/MonitorCalibrationIndicatorWindow.h"

#include <QLabel>

DisplayContrastClipTestView::DisplayContrastClipTestView(DisplayContrastClipTestModel* model,
                                                         const std::string& deviceIdentifier, QWidget* parent)
    : DisplayPatchLoopPageView(deviceIdentifier, parent), model_(model) {
  setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
  indicatorWindow()->setTask(DisplayMeasurePatchesUtility::instance()->captionPixmap(tr("Contrast Test")));
  indicatorWindow()->addIndicatorWidget(statusLabel());
  if (model_)
    connect(model_, &DisplayContrastClipTestModel::sgClipTestComplete, this,
            &DisplayContrastClipTestView::onClipTestComplete);
}

// Without a model the page is not needed. The overrides below use the model untested, so they
// count on this answer being respected.
bool DisplayContrastClipTestView::isPageNeeded() const { return model_ && model_->shouldRun(); }

int DisplayContrastClipTestView::modelDisplayIndex() const { return model_->displayIndex(); }

QColor DisplayContrastClipTestView::modelPatchColour() const { return model_->currentPatchColor(); }

void DisplayContrastClipTestView::modelPageShown() { model_->onPageShown(); }

bool DisplayContrastClipTestView::modelTakesReading(const KvCT::MeasuredColorValue& reading) {
  return model_->addMeasurement(reading);
}

void DisplayContrastClipTestView::prepareShow() { indicatorWindow()->setNextEnabled(false); }

// Within one thread this runs inside addMeasurement, before modelTakesReading has returned its
// false, so the page is already hidden when the base class gets that answer.
void DisplayContrastClipTestView::onClipTestComplete() {
  emit sgChangePage(PageActionNext);
  hidePage();
}
