// The settings page's black-generation chart: the curve the model sends,
// its control points for the picker, the point edits and the ink channels.
//
// The chart runs from paper white (0) to the darkest tone (100). The
// engine's black curves run the other way (their L is 100 at the paper),
// so those are mirrored on the way to the chart and back; the extra inks'
// fixed curves already run from the paper.
#include "printerprofile/PrinterProfileSettingsView.h"

#include "core/BlackCoordinate.h"
#include "printerprofile/BlackCurvePlot.h"
#include "core/PlusNColor.h"
#include "printerprofile/PrinterProfileSettingsModel.h"
#include "core/ProfileSettingsInfo.h"
#include "widgets/ReflectionContainerWidget.h"
#include "core/RunningWorkflow.h"

#include <QLabel>

#include <algorithm>
#include <cmath>
#include <vector>

namespace printersettingscurve {

// The one black curve type whose points the user edits freely; adding a point or dragging a point
// of another curve switches the settings to it.
constexpr int kCustomCurve = 8;
// The black start slider's upper limit.
constexpr int kLargestBlackStart = 90;

// Compares only the ends: points from y 100 down to y 0 give true. Fewer than two points, or ends
// of equal height, count as not mirrored.
bool runsFromPaperWhite(const QList<BlackCoordinate>& points) {
  return points.size() >= 2 && points.first().y() > points.last().y();
}

} // namespace printersettingscurve

// Needs the model and the curve container in place. The plot comes before the picker, which is
// built on it.
void PrinterProfileSettingsView::setupCurvePlot() {
  curvePlot = new BlackCurvePlot(this);
  _reflectionContainerWidgetCurve->setContentWidget(curvePlot);
  curvePlot->setStyleSheet(QString());
  curvePicker = new BlackCurvePicker(curvePlot);
  curvePlot->setupPlot();
  // The chart's edits reach the model and the model's new point the picker.
  connect(curvePicker, &BlackCurvePicker::sgPointChanged, this, &PrinterProfileSettingsView::onPointChanged);
  connect(curvePicker, &BlackCurvePicker::sgAddPoint, this, &PrinterProfileSettingsView::onAddPoint);
  connect(curvePicker, &BlackCurvePicker::sgSwitch2CustomMode, this,
          &PrinterProfileSettingsView::onSwitch2CustomMode);
  connect(curvePlot, &BlackCurvePlot::sgRemovePoint, this, &PrinterProfileSettingsView::onRemovePoint);
  connect(model, &PrinterProfileSettingsModel::sgSelectKLPoint, curvePicker, &BlackCurvePicker::onSelectKLPoint);
  connect(model, &PrinterProfileSettingsModel::sgUpdateCurve, this, &PrinterProfileSettingsView::onUpdateCurve);
}

// Worked out afresh from the current control points on each call, so the answer can change with
// the curve type. Code that switches the type must ask before and after. It is false for the extra
// inks.
bool PrinterProfileSettingsView::curveMirrored() const {
  return curveChannel == 0 && model && model->profileSettings() &&
         printersettingscurve::runsFromPaperWhite(model->profileSettings()->blackCurvePoints());
}

// In a BlackCoordinate x is the ink amount and y the tone, so the two swap places on the chart: a
// mirrored point with x 30 and y 80 is drawn at tone 20, ink 30.
void PrinterProfileSettingsView::onUpdateCurve(QList<BlackCoordinate> curveVals) {
  if (!curvePlot)
    return;
  // Taken once, so that the curve and its control points are placed the same way round.
  const bool mirrored = curveMirrored();
  const auto chartX = [mirrored](double l) { return mirrored ? 100 - l : l; };
  std::vector<double> x, y;
  x.reserve(size_t(curveVals.size()));
  y.reserve(size_t(curveVals.size()));
  for (const BlackCoordinate& point : curveVals) {
    x.push_back(chartX(point.y()));
    y.push_back(point.x());
  }
  // Values arriving with L 0, 50, 100 become 100, 50, 0 through the mirror, and the reversal makes
  // them rise again. The control points below are not reversed: mirroring applies only when their
  // first y is the higher one, and their index has to stay the model's index for the edits.
  if (mirrored) {
    // From the paper on, as the control points stand.
    std::reverse(x.begin(), x.end());
    std::reverse(y.begin(), y.end());
  }
  curvePlot->setSplineValues(x.data(), y.data(), int(x.size()));
  // The black curve's control points, for the picker to take; an extra
  // ink's curve is fixed by its mode and offers none.
  std::vector<double> px, py;
  if (curveChannel == 0 && model->profileSettings()) {
    for (const BlackCoordinate& point : model->profileSettings()->blackCurvePoints()) {
      px.push_back(chartX(point.y()));
      py.push_back(point.x());
    }
  }
  // For an extra ink the count is 0, so the plot is told that there are no control points. The
  // pointers are valid only until this function returns.
  curvePlot->setKLValues(px.data(), py.data(), int(px.size()));
}

// Point 0 is fixed. Point 1 is the black start, moving in tone only with its ink held at 0; the
// last point is the full black, moving in ink only with its tone held at 100. The points between
// move both ways. With five points, dragging point 4 to tone 93, ink 85 gives tone 100, ink 85 and
// a maximum black of 85.
void PrinterProfileSettingsView::onPointChanged(int index, int newXvalue, int newYvalue) {
  // Chart edits belong to the black curve only.
  if (index <= 0 || curveChannel != 0)
    return;
  // With just two points, point 1 is also the last one; the tests for index 1 let the black start
  // win.
  const int last = int(model->profileSettings()->blackCurvePoints().size()) - 1;
  const int k = index == 1 ? 0 : newYvalue;
  const int tone = index == last && index != 1 ? 100 : newXvalue;
  // Only the model's point takes the mirrored value. The black start setting counts from the paper
  // as the chart does: a drag to tone 30 on a mirrored curve sets the black start to 30 and the
  // point's L to 70.
  const int l = curveMirrored() ? 100 - tone : tone;
  // The full black and a custom curve's black start are settings of their
  // own: moving their points moves them, or the next curve would put the
  // points back.
  if (index == 1 && model->blackCurveType() == printersettingscurve::kCustomCurve)
    model->setBlackStart(std::clamp(tone, 0, printersettingscurve::kLargestBlackStart));
  else if (index == last && index != 1)
    model->setMaximumBlack(std::clamp(k, 0, 100));
  // The model takes the ink first and the tone second, the reverse of the chart's x and y. The
  // point follows the settings written above, and the curve is updated last, from both.
  model->changePoint(index, k, l);
  model->updateCurve(0);
}

// The switch to the custom curve comes first, so that the point is added to that curve's points
// and the mirroring is judged on them. On a mirrored curve a click at tone 40, ink 25 adds ink 25
// at L 60.
void PrinterProfileSettingsView::onAddPoint(int newXvalue, int newYvalue) {
  if (curveChannel != 0)
    return;
  if (model->blackCurveType() != printersettingscurve::kCustomCurve)
    model->setBlackCurveType(printersettingscurve::kCustomCurve);
  model->addPoint(newYvalue, curveMirrored() ? 100 - newXvalue : newXvalue);
  model->updateCurve(0);
}

// Points 0 and 1 can't be removed: the first is fixed and the second carries the black start, and
// onPointChanged relies on both positions.
void PrinterProfileSettingsView::onRemovePoint(int index) {
  if (index < 2 || curveChannel != 0)
    return;
  model->removePoint(index);
  model->updateCurve(0);
}

void PrinterProfileSettingsView::onSwitch2CustomMode() {
  if (curveChannel != 0 || model->blackCurveType() == printersettingscurve::kCustomCurve)
    return;
  // The custom curve has points of its own: the drag goes on with the one
  // nearest in tone to the point the user took.
  const int taken = curvePicker->selectedPoint();
  // A copy, because the type change below may replace the points in the settings.
  const QList<BlackCoordinate> before = model->profileSettings()->blackCurvePoints();
  const bool mirroredBefore = curveMirrored();
  model->setBlackCurveType(printersettingscurve::kCustomCurve);
  // Without a valid selection the switch to the custom curve still stands; there is just no drag
  // to hand over.
  if (taken < 0 || taken >= before.size())
    return;
  const auto tone = [](const BlackCoordinate& point, bool mirrored) { return mirrored ? 100 - point.y() : point.y(); };
  // Both sides are compared as chart tones, each with its own mirroring, since the old and the new
  // curve may run in opposite directions.
  const double wanted = tone(before.at(taken), mirroredBefore);
  const QList<BlackCoordinate> after = model->profileSettings()->blackCurvePoints();
  const bool mirroredAfter = curveMirrored();
  // On equal distance the earlier point stays. For a wanted tone of 45 and points at 0, 20, 40, 60
  // and 100, index 2 wins with a distance of 5.
  int nearest = -1;
  for (int i = 0; i < after.size(); ++i)
    if (nearest < 0 || std::abs(tone(after.at(i), mirroredAfter) - wanted) <
                           std::abs(tone(after.at(nearest), mirroredAfter) - wanted))
      nearest = i;
  curvePicker->onSelectKLPoint(nearest);
}

// ---- ink channels

void PrinterProfileSettingsView::showBlackChannel() {
  // Set before updateCurve: onUpdateCurve reads it to decide on the mirroring and on whether to
  // offer control points.
  curveChannel = 0;
  _inkCurveLabel->setText(tr("Black curve"));
  curvePlot->setYAxisTitle(tr("K%"));
  _intelligentBlackLabel->setText(tr("Intelligent black:"));
  _intelligentBlackLabel->setWhatsThis(QStringLiteral("useintelligentblack"));
  const bool fullBlack = _maxBlackCheckBox->isChecked();
  // Under full black the curve's controls stay visible but disabled. The extra ink view enables
  // the sliders it shares again.
  for (QWidget* widget : std::initializer_list<QWidget*>{_separationsLabel, _separationRangeTss,
                                                         _intelligentBlackLabel, _intelligentBlackCheckBox, curvePlot,
                                                         _blackStartHueLikenessLabel, _blackStartHueLikenessTss,
                                                         previewLabel})
    widget->setDisabled(fullBlack);
  // Brings back the rows that showExtraInkChannel hides.
  for (QWidget* widget : std::initializer_list<QWidget*>{_inkCoverageLabel, _inkLimitTss, _useMaxBlackLabel,
                                                         _maxBlackCheckBox, _maxBlackNeutralAmountLabel,
                                                         _blackWidthLabel, _blackWidthTss})
    widget->show();
  _inkCurveImageLabel->setStyleSheet(QStringLiteral("background-color: rgb(0,0,0); border-radius: 3px;"));
  // Runs before the values are set below: the extra ink view leaves the separation slider limited
  // to 0 to 3, while a black curve type can be 8.
  setupSliders();
  model->updateCurve(0);
  curvePlot->setCurveColors(Qt::black, Qt::white);
  const ProfileSettingsInfo& settings = *model->profileSettings();
  _intelligentBlackCheckBox->setChecked(settings.intelligentBlack());
  _separationRangeTss->setData(float(settings.blackCurveType()));
  _maxBlackNeutralAmountTss->setData(float(settings.maxBlack()));
  _blackStartHueLikenessTss->setData(float(settings.blackStart()));
}

// Reuses the black channel's widgets with other meanings: the separation slider picks the ink's
// curve mode, the maximum black slider its saturation range and the black start slider its hue
// range. Whatever is changed here for an ink has to be set again by showBlackChannel.
void PrinterProfileSettingsView::showExtraInkChannel(int ink) {
  curveChannel = ink;
  _inkCurveLabel->setText(tr("Ink-L Curve"));
  curvePlot->setYAxisTitle(tr("Ink%"));
  _intelligentBlackLabel->setText(tr("Intelligent ink:"));
  _intelligentBlackLabel->setWhatsThis(QStringLiteral("useintelligentink"));
  _intelligentBlackLabel->setEnabled(true);
  _intelligentBlackCheckBox->setEnabled(true);
  for (QWidget* widget : std::initializer_list<QWidget*>{_inkCoverageLabel, _inkLimitTss, _useMaxBlackLabel,
                                                         _maxBlackCheckBox, _blackWidthLabel, _blackWidthTss})
    widget->hide();
  _separationsLabel->setText(tr("Ink curve:"));
  _separationsLabel->setWhatsThis(QStringLiteral("inkcurve"));
  _separationsLabel->setEnabled(true);
  _separationRangeTss->setLowerLimit(0);
  _separationRangeTss->setUpperLimit(3);
  _separationRangeTss->setEnabled(true);
  _maxBlackNeutralAmountLabel->setText(tr("Saturation range:"));
  _maxBlackNeutralAmountLabel->setWhatsThis(QStringLiteral("neutralamount"));
  _maxBlackNeutralAmountLabel->setEnabled(true);
  _maxBlackNeutralAmountTss->setEnabled(true);
  _blackStartHueLikenessLabel->setText(tr("Hue range:"));
  _blackStartHueLikenessLabel->setWhatsThis(QStringLiteral("huelikeness"));
  _blackStartHueLikenessLabel->setEnabled(true);
  // A hue range may go up to 100, beyond the black start's limit of 90.
  _blackStartHueLikenessTss->setUpperLimit(100);
  _blackStartHueLikenessTss->setEnabled(true);
  _separationRangeTss->setTextValues({tr("min"), tr("light"), tr("med"), tr("heavy")});
  const ProfileSettingsInfo& settings = *model->profileSettings();
  _intelligentBlackCheckBox->setChecked(settings.plusInkEnabled(ink));
  const QColor colour = profilesettingsview::inkColour(settings.plusNColor(ink));
  _inkCurveImageLabel->setStyleSheet(QStringLiteral("background-color: rgb( %1, %2, %3); border-radius: 3px;")
                                         .arg(colour.red())
                                         .arg(colour.green())
                                         .arg(colour.blue()));
  curvePlot->setCurveColors(colour, colour);
  model->updateCurve(ink);
  // The slider has four texts, for 0 to 3, so a mode of 5 is shown as 3.
  _separationRangeTss->setData(float(std::min(settings.plusInkMode(ink), 3)));
  _maxBlackNeutralAmountTss->setData(float(settings.plusInkValue1(ink)));
  _blackStartHueLikenessTss->setData(float(settings.plusInkValue2(ink)));
}

// A button going off is ignored, so a change of channel is handled once, by the button going on.
// Without a chart colour space nothing happens.
void PrinterProfileSettingsView::onInkButtonToggled(int ink, bool checked) {
  if (!checked || RunningWorkflow::testChartColorSpace() <= 0)
    return;
  if (ink == 0)
    showBlackChannel();
  else
    showExtraInkChannel(ink);
}

// Slot names of this form are what Qt's connectSlotsByName matches to object names, so a button
// and its slot have to be renamed together. The number is the channel: 0 for black, 1 to 4 for the
// extra inks.
void PrinterProfileSettingsView::on__cmyk0Button_toggled(bool checked) { onInkButtonToggled(0, checked); }
void PrinterProfileSettingsView::on__cmyk1Button_toggled(bool checked) { onInkButtonToggled(1, checked); }
void PrinterProfileSettingsView::on__cmyk2Button_toggled(bool checked) { onInkButtonToggled(2, checked); }
void PrinterProfileSettingsView::on__cmyk3Button_toggled(bool checked) { onInkButtonToggled(3, checked); }
void PrinterProfileSettingsView::on__cmyk4Button_toggled(bool checked) { onInkButtonToggled(4, checked); }
