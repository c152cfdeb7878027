// The white point group of the display options page: the choice of the
// target white, the pages that edit it, the chromaticity plot and the custom
// colour space of the primaries row.

#include "displayprofile/DisplayProfileOptionsView.h"

#include "widgets/ChromaticityWidget.h"
#include "core/Product.h"
#include "core/DisplayColorSpace.h"
#include "displayprofile/DisplayOptionNames.h"
#include "displayprofile/DisplayOptionsPageRules.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "displayprofile/DisplayProfileOptionsForm.h"
#include "displayprofile/DisplayProfileOptionsModel.h"
#include "core/Logger.h"
#include "settings/OptionLists.h"
#include "display/PreCalModels.h"
#include "displayprofile/RGBPrimariesWidget.h"
#include "widgets/TobrenStyleSliderWidget.h"
#include "core/RunningWorkflow.h"
#include "core/YxyColorValue.h"

#include <QComboBox>
#include <QLabel>
#include <QSettings>
#include <QStackedWidget>

#include <cmath>

// Goes from code to label to box item. The result is -1 both for a code that is not in the list
// and for a label that the box does not hold, so callers must check before they use it as an
// index.
int DisplayProfileOptionsView::itemOfChoice(QComboBox* box, const ChoiceList& choices, int code) {
  for (const auto& choice : choices) {
    if (choice.first == code)
      return box->findText(choice.second, Qt::MatchExactly | Qt::MatchCaseSensitive);
  }
  return -1;
}

// The reverse of itemOfChoice. Entries with code -1 are passed over, so a label shared with such
// an entry still finds a later one that has a real code.
int DisplayProfileOptionsView::codeOfLabel(const ChoiceList& choices, const QString& label) {
  for (const auto& choice : choices) {
    if (choice.first != -1 && choice.second == label)
      return choice.first;
  }
  return -1;
}

// Y, x and y are written only on success; after false they hold what the caller put in them.
bool DisplayProfileOptionsView::measuredYxy(const KvCT::MeasuredColorValue& measurement, double& Y, double& x,
                                            double& y) {
  KvCT::ColorValue* value = nullptr;
  KvCT::YxyColorValue* yxy = nullptr;
  // The order of the tests matters: the value is checked for null before it is asked for its Yxy
  // form.
  if (!measurement.colorValue(KvCT::KvCS_Yxy, value) || !value || !value->toYxy(yxy))
    return false;
  Y = yxy->Y();
  x = yxy->x();
  y = yxy->y();
  return true;
}

// Moves the box to the item of a code and redraws the plot. Setting the index does not emit
// activated, so this does not run setWhitePoint and stores no choice in the settings.
void DisplayProfileOptionsView::setStandardWhiteInComboBox(int code) {
  const int item = itemOfChoice(ui->whitePointComboBox, whitePointChoices, code);
  // A code without an item falls back to the first item, so the box does not go blank.
  ui->whitePointComboBox->setCurrentIndex(item >= 0 ? item : 0);
  onDrawXyPlot();
}

// The page is chosen before the stack is shown, so the previous page does not appear first. The
// show is needed because several white point choices hide the whole stack.
void DisplayProfileOptionsView::showWhitePointPage(QWidget* page) {
  ui->whitePointStackedWidget->setCurrentWidget(page);
  ui->whitePointStackedWidget->show();
}

void DisplayProfileOptionsView::onSetWhitePointCIEIlluminant(int illuminant) {
  model->setWhitePointCIEIlluminant(illuminant);
  onDrawXyPlot();
  ui->whitePointStackedWidget->hide();
  // Illuminants 0 to 3 share their numbers with the choice codes: 2 selects the item of code 2,
  // while 7 is passed on as -1.
  setStandardWhiteInComboBox(illuminant >= 0 && illuminant <= 3 ? illuminant : -1);
}

// Brings the widgets in line with a native white. The model is not written here; setWhitePoint
// does that for code 4.
void DisplayProfileOptionsView::onSetNativeWhitePoint() {
  setStandardWhiteInComboBox(4);
  ui->whitePointStackedWidget->hide();
}

void DisplayProfileOptionsView::on_whitePointComboBox_activated(const QString& illuminant) {
  // Read before setWhitePoint runs, so the index stored below is the one the user picked, whatever
  // the refreshes in between do to the box.
  const int index = ui->whitePointComboBox->currentIndex();
  // A label without a code gives -1. It skips setWhitePoint, but its index can still be remembered
  // if the rules allow it.
  const int code = codeOfLabel(whitePointChoices, illuminant);
  // A choice the user took back over readings is not remembered.
  if (code >= 0 && !setWhitePoint(code, true, true))
    return;
  if (DisplayOptionsPageRules::storesWhitePointIndex(index)) {
    QSettings(Product::organizationName(), Product::applicationName())
        .setValue(QStringLiteral("White Point Index"), index);
  }
}

// Applies a choice in four stages: end a running white measurement, write the choice to the model
// and show its page, drop the measurements that depended on the old white, then update the
// dependent widgets. Codes 0 to 3 are illuminants, 4 native, 5 a colour temperature, 6 xy, 7 uv, 8
// a saved measurement, 9 a new measurement and 10 a white already measured. False comes back only
// when invalidateMeasurements refuses.
bool DisplayProfileOptionsView::setWhitePoint(int code, bool updateSameAsWhite, bool invalidate) {
  ui->deviceStatusForWhitePoint->hide();
  setMeasurementControls(false);
  // The device page is left alone while the luminance is being measured.
  if (!measuringLuminance)
    ui->deviceStackedWidget->setCurrentWidget(ui->shoeSolePage);
  if (measuringWhitePoint) {
    // Cleared before the updates below, because refreshCustomWhitePoint does nothing while the
    // flag is set.
    measuringWhitePoint = false;
    onUpdateLuminanceComboBox(model->hasWhiteLuminanceMeasurement());
    onUpdateView();
  }
  bool measuring = false;
  // Codes above 10 have no page of their own and leave the white in the model unchanged.
  if (code > 10) {
    ui->whitePointStackedWidget->hide();
  } else if (code >= 0 && code <= 3) {
    model->setWhitePointCIEIlluminant(OptionLists::validatedCieIlluminantChoice(code));
    onDrawXyPlot();
    ui->whitePointStackedWidget->hide();
  } else if (code == 4) {
    model->setNativeWhitePoint();
    ui->whitePointStackedWidget->hide();
  } else if (code == 5) {
    // Whole kelvins only: 6503.7 becomes 6503. The plot needs the daylight xy of that temperature,
    // while the temperature itself is written last.
    const int kelvin = int(std::trunc(ui->colorTempSliderTss->data()));
    setDaylightWhitePoint(kelvin);
    showWhitePointPage(ui->colorTempPage);
    model->setWhitePointTemperature(kelvin);
  } else if (code == 6) {
    model->setWhitePointXy(ui->xTss->data(), ui->yTss->data());
    onDrawXyPlot();
    showWhitePointPage(ui->xyPage);
    model->setWhitePointXy(ui->xTss->data(), ui->yTss->data());
  } else if (code == 7) {
    // The xy values serve the first drawing. The uv values are written to the model last, and the
    // redraw at the end of the method works from them.
    model->setWhitePointXy(ui->xTss->data(), ui->yTss->data());
    onDrawXyPlot();
    showWhitePointPage(ui->uvPrimePage);
    model->setWhitePointUv(ui->uTss->data(), ui->vTss->data());
  } else if (code == 8) {
    // Without saved measurements there is no file to name, so page and model stay as they are,
    // though the steps after the branches still run. Otherwise an item "Paper" stands for
    // Paper.cxf.
    if (!savedMeasurementNames.isEmpty()) {
      showWhitePointPage(ui->measureWhitePage);
      model->setWhitePointFromFile(ui->cbWhitePointMeasurements->currentText() + QStringLiteral(".cxf"));
    }
  } else if (code == 9) {
    // Taken before the measurement starts, while the model still holds the earlier kind.
    previousWhitePointKind = model->whitePointKind();
    measuringWhitePoint = true;
    ui->whitePointStackedWidget->setCurrentWidget(ui->takeMeasurementPage);
    ui->cbMeasureModes->setCurrentIndex(0);
    ui->whitePointStackedWidget->show();
    ui->deviceStatusForWhitePoint->show();
    const QMap<int, QString> shortList = OptionLists::measureSourceChoices(true);
    // The handler is called directly because setCurrentIndex does not emit activated. last() gives
    // the entry with the highest key and must not be called on an empty map, hence the test.
    on_cbMeasureModes_activated(shortList.isEmpty() ? QString() : shortList.last());
    // This branch has put no new white in the model yet, so the invalidation below is left out.
    measuring = true;
  } else if (code == 10) {
    model->setWhitePointKind(DisplayProfileOptionsInfo::Measured);
    showWhitePointPage(ui->fromMeasurementPage);
    ui->lblFromMeasurementType->setText(DisplayOptionsPageRules::measureModeLabel(whiteMeasureMode));
  }
  if (invalidate && !measuring) {
    logDisplayInfo(QStringLiteral("DisplayProfileOptionsView::setWhitePoint ===="));
    // A refusal ends the method here, before the same-as-white widget and the last redraw, and
    // tells the combo box handler not to remember the choice.
    if (!invalidateMeasurements())
      return false;
  }
  if (updateSameAsWhite)
    updateSameAsWhiteWidget(code);
  onDrawXyPlot();
  return true;
}

// A temperature for which the model has no daylight white leaves the current white in place; the
// plot is redrawn either way.
void DisplayProfileOptionsView::setDaylightWhitePoint(int kelvin) {
  if (const auto daylight = PreCalWhitePointModel::daylightWhitePoint(kelvin))
    model->setWhitePointXy(daylight->x(), daylight->y());
  onDrawXyPlot();
}

void DisplayProfileOptionsView::on_colorTempSliderTss_dataChanged(float colorTempValue) {
  // Truncated as in setWhitePoint, so slider and combo box give the same kelvin value for the same
  // position.
  const int kelvin = int(std::trunc(colorTempValue));
  model->setWhitePointTemperature(kelvin);
  setDaylightWhitePoint(kelvin);
  logDisplayInfo(QStringLiteral("DisplayProfileOptionsView::on_colorTempSliderTss_dataChanged ======"));
  invalidateMeasurements();
}

// The target white is a list of Y, x, y. Only x comes from the slider; y is taken from the model,
// since the y slider has limits and may not show the stored value exactly. With a stored y of
// 0.329, moving x to 0.32 gives 0.32 and 0.329. The y slider is read only when the list is too
// short.
void DisplayProfileOptionsView::on_xTss_dataChanged(float xValue) {
  const QList<double> white = model->targetWhitePoint();
  model->setWhitePointXy(xValue, white.size() > 2 ? white.at(2) : double(ui->yTss->data()));
  updateWhiteXy();
}

void DisplayProfileOptionsView::on_yTss_dataChanged(float yValue) {
  const QList<double> white = model->targetWhitePoint();
  // Two entries are enough here, because x sits at index 1.
  model->setWhitePointXy(white.size() > 1 ? white.at(1) : double(ui->xTss->data()), yValue);
  updateWhiteXy();
}

// Must follow the write to the model, as the plot reads the white from the options and not from
// the sliders.
void DisplayProfileOptionsView::updateWhiteXy() {
  onDrawXyPlot();
  logDisplayInfo(QStringLiteral("DisplayProfileOptionsView::updateWhiteXy ======"));
  invalidateMeasurements();
}

// The new value is not used, because updateWhiteUv reads both sliders itself.
void DisplayProfileOptionsView::on_uTss_dataChanged(float) { updateWhiteUv(); }
void DisplayProfileOptionsView::on_vTss_dataChanged(float) { updateWhiteUv(); }

// Unlike the xy handlers, this takes both coordinates from the sliders and not one of them from
// the model.
void DisplayProfileOptionsView::updateWhiteUv() {
  model->setWhitePointUv(ui->uTss->data(), ui->vTss->data());
  onDrawXyPlot();
  logDisplayInfo(QStringLiteral("DisplayProfileOptionsView::updateWhiteUv ======"));
  invalidateMeasurements();
}

// Shows a given temperature: page, slider, daylight xy in the model, and finally the box item of
// code 5. The measurements are not invalidated by this method itself.
void DisplayProfileOptionsView::onSetWhitePointTemp(int colorTemp) {
  showWhitePointPage(ui->colorTempPage);
  ui->colorTempSliderTss->setData(colorTemp);
  setDaylightWhitePoint(colorTemp);
  setStandardWhiteInComboBox(5);
}

void DisplayProfileOptionsView::onSetWhitePointXy(const QList<double>& whiteXy) {
  // The list is Y, x, y. A shorter one is ignored before any widget has changed.
  if (whiteXy.size() < 3)
    return;
  showWhitePointPage(ui->xyPage);
  ui->xTss->setData(float(whiteXy.at(1)));
  ui->yTss->setData(float(whiteXy.at(2)));
  // Written after the sliders so that the model ends with the given doubles: the sliders take
  // floats, and 0.3127 does not survive that conversion exactly.
  model->setWhitePointXy(whiteXy.at(1), whiteXy.at(2));
  onDrawXyPlot();
  setStandardWhiteInComboBox(6);
}

void DisplayProfileOptionsView::onSetWhitePointuv(const QList<double>& whiteUv) {
  // This list has no leading Y, so u and v are at 0 and 1 and two entries suffice.
  if (whiteUv.size() < 2)
    return;
  showWhitePointPage(ui->uvPrimePage);
  ui->uTss->setData(float(whiteUv.at(0)));
  ui->vTss->setData(float(whiteUv.at(1)));
  setStandardWhiteInComboBox(7);
  onDrawXyPlot();
}

void DisplayProfileOptionsView::onSetMeasuredWhitePoint(const QString& path) {
  showWhitePointPage(ui->measureWhitePage);
  // Only the last extension is cut: Paper.v2.cxf becomes Paper.v2, which is how the list must
  // spell it.
  const QString name = QFileInfo(path).completeBaseName();
  const int item = ui->cbWhitePointMeasurements->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (item < 0) {
    logDisplayError(QStringLiteral("Sources/Display/DisplayProfileOptionsView:%1").arg(__LINE__),
                    QStringLiteral("Failed to find the measured white file : %1").arg(path));
  }
  // A file missing from the list is logged and the first item shown, but the measurement loaded
  // below still goes by the name from the path.
  ui->cbWhitePointMeasurements->setCurrentIndex(item >= 0 ? item : 0);
  setStandardWhiteInComboBox(8);
  model->loadAmbientMeasurement(name, true);
}

void DisplayProfileOptionsView::onSetWhiteFromMeasurement() {
  showWhitePointPage(ui->fromMeasurementPage);
  // Fetched from the model before the label is set, because the label text is derived from it;
  // setWhitePoint uses the same member for code 10.
  whiteMeasureMode = model->whiteMeasureSource();
  ui->lblFromMeasurementType->setText(DisplayOptionsPageRules::measureModeLabel(whiteMeasureMode));
  onUpdateWhitePoints(RunningWorkflow::kind());
  setStandardWhiteInComboBox(10);
}

void DisplayProfileOptionsView::onWhitePointMeasured(double x, double y) {
  model->setWhitePointXy(x, y);
  onDrawXyPlot();
}

// Brings the widgets in line with the white in the options, for a custom xy or an illuminant.
// Other kinds are logged as unknown and change nothing.
void DisplayProfileOptionsView::refreshCustomWhitePoint() {
  // A refresh during a measurement leaves the measurement's state alone.
  if (measuringWhitePoint || measuringLuminance)
    return;
  const DisplayProfileOptionsInfo* options = model->options();
  if (options->whitePointKind == DisplayProfileOptionsInfo::CustomXy) {
    setStandardWhiteInComboBox(6);
    const QList<double> white = options->targetWhitePoint();
    // The sliders keep their old position when the options give no complete Y, x, y.
    if (white.size() > 2) {
      ui->xTss->setData(float(white.at(1)));
      ui->yTss->setData(float(white.at(2)));
    }
    // Shown only: the sliders' limits must not change a stored white.
    showWhitePointPage(ui->xyPage);
    onDrawXyPlot();
  } else if (options->whitePointKind == DisplayProfileOptionsInfo::Illuminant) {
    const int index = options->illuminantIndex;
    // Only 0 to 3 are illuminants. The check comes first because the index is used directly as a
    // choice code.
    if (index < 0 || index > 3) {
      logDisplayError(QStringLiteral("Sources/Display/DisplayProfileOptionsView:%1").arg(__LINE__),
                      QStringLiteral("Unknown CIE illuminant."));
      setStandardWhiteInComboBox(-1);
      return;
    }
    setStandardWhiteInComboBox(index);
    // Both flags are false because this only shows a stored choice: the measurements taken with it
    // remain valid and the same-as-white widget is not touched.
    setWhitePoint(index, false, false);
  } else {
    logDisplayError(QStringLiteral("Sources/Display/DisplayProfileOptionsView:%1").arg(__LINE__),
                    QStringLiteral("Unknown white point type."));
  }
}

// Redraws from the options alone, so callers write to the model first. The luminance goes in
// before the white point, and its fraction is cut: 120.7 is shown as 120. An ambient light of 0
// lux or less counts as none.
void DisplayProfileOptionsView::onDrawXyPlot() {
  const DisplayProfileOptionsInfo* options = model->options();
  ChromaticityWidget* plot = ui->chromaticityWidget;
  if (options->luminanceKind == DisplayProfileOptionsInfo::LuminanceNative)
    plot->setNativeLuminance();
  else if (options->ambientLux > 0)
    plot->setIlluminanceAndLuminance(options->ambientLux, std::trunc(options->luminance));
  else
    plot->setLuminance(std::trunc(options->luminance));
  if (options->whitePointKind == DisplayProfileOptionsInfo::Measured) {
    double Y = 0, x = 0, y = 0;
    // A measurement that cannot be read leaves the marker where it was.
    if (measuredYxy(model->whitePointMeasurement(), Y, x, y))
      plot->setWhitePoint(x, y, Qt::black);
  } else if (options->whitePointKind == DisplayProfileOptionsInfo::Native) {
    // A native white has no target coordinates to mark, so only the text is renewed.
    plot->updateText();
  } else {
    const QList<double> white = options->targetWhitePoint();
    if (white.size() > 2)
      plot->setWhitePoint(white.at(1), white.at(2), Qt::black);
  }
}

// Applies the colour space chosen in the primaries row and carries it through the page: first the
// model, then the gamma widgets, then the triangle and the white marker in the plot. The primaries
// are gathered as xy and converted when the plot shows the uv diagram.
void DisplayProfileOptionsView::on_primariesWidget_sgUseCustomColorSpace(bool isCustomColorSpace) {
  const WorkflowKind workflowType = RunningWorkflow::kind();
  if (!Product::showsRgbPrimaries() || workflowType == WorkflowKind::ProjectorProfile ||
      workflowType == WorkflowKind::BasicProjectorProfile)
    return;
  RGBPrimariesWidget* primariesWidget = ui->primariesWidget;
  const int code = primariesWidget->colorSpaceKey();
  model->applyColorSpace(code);
  DisplayProfileOptionsInfo* options = model->options();
  if (code == 6 && !Product::offersNativePrimaries())
    options->whitePointKind = DisplayProfileOptionsInfo::Native;

  // An unknown kind gives an empty name; the box then keeps its item and the slider stays enabled.
  // A name containing "sRGB" locks the slider, though its value is still updated.
  const QString gammaName = DisplayOptionNames::gammaKindNames().value(options->gammaKind);
  const int gammaItem =
      gammaName.isEmpty() ? -1 : ui->gammaComboBox->findText(gammaName, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (gammaItem >= 0)
    ui->gammaComboBox->setCurrentIndex(gammaItem);
  ui->gammaTss->setEnabled(!gammaName.contains(QLatin1String("sRGB")));
  ui->gammaTss->setData(float(options->gammaValue));

  // Red x y, green x y, blue x y.
  QList<double> primaries;
  const auto widgetPrimaries = [primariesWidget]() {
    double v[6] = {};
    // The reads stop at the first failure, so the result holds either all six numbers or none. The
    // size tests further down depend on that.
    const bool read = primariesWidget->redPrimary(v[0], v[1]) && primariesWidget->greenPrimary(v[2], v[3]) &&
                      primariesWidget->bluePrimary(v[4], v[5]);
    return read ? QList<double>{v[0], v[1], v[2], v[3], v[4], v[5]} : QList<double>();
  };
  // Tested before the codes, so a custom space takes the widget's primaries whatever its key. They
  // are also stored in the options here, which the other branches do not do.
  if (isCustomColorSpace) {
    primaries = widgetPrimaries();
    if (primaries.size() == 6) {
      options->setRedPrimary(primaries.at(0), primaries.at(1));
      options->setGreenPrimary(primaries.at(2), primaries.at(3));
      options->setBluePrimary(primaries.at(4), primaries.at(5));
    }
  } else if (code == 0) {
    primaries = {0.64, 0.33, 0.21, 0.71, 0.15, 0.06};
  } else if (code == 4) {
    primaries = {0.68, 0.32, 0.265, 0.69, 0.15, 0.06};
  } else if (code == 7 || code == 8) {
    // 7 and 8 are the xy and uv forms of the custom kind, which onShoeSoleViewChanged swaps.
    primaries = widgetPrimaries();
  } else if (code == 9 || code == 10) {
    double v[6] = {};
    // These two take their primaries from the options, so applyColorSpace has to run before this
    // point.
    if (options->redPrimary(v[0], v[1]) && options->greenPrimary(v[2], v[3]) && options->bluePrimary(v[4], v[5]))
      primaries = {v[0], v[1], v[2], v[3], v[4], v[5]};
  } else if (code <= 10) {
    // The remaining codes up to 10, such as 1 or 5, share one set. A higher code leaves the plot
    // alone, though it has already been applied to the model.
    primaries = {0.64, 0.33, 0.30, 0.60, 0.15, 0.06};
  } else {
    return;
  }
  if (!Product::isSuiteEdition())
    onUpdateColorSpaceControls();
  if (uvDiagramShown && primaries.size() == 6) {
    QList<double> uv;
    double u[6] = {};
    // Code 8 already holds uv values, so they are read directly and not converted from xy.
    if (code == 8 && primariesWidget->redPrimaryUv(u[0], u[1]) && primariesWidget->greenPrimaryUv(u[2], u[3]) &&
        primariesWidget->bluePrimaryUv(u[4], u[5])) {
      uv = {u[0], u[1], u[2], u[3], u[4], u[5]};
    } else if (code != 8) {
      bool converted = true;
      // Converts pair by pair: i = 2 turns the green x and y at 2 and 3 into u and v at the same
      // places. After one failure the remaining pairs are skipped.
      for (int i = 0; i < 6; i += 2)
        converted = converted && RGBPrimariesWidget::xyToUv(u[i], u[i + 1], primaries.at(i), primaries.at(i + 1));
      if (converted)
        uv = {u[0], u[1], u[2], u[3], u[4], u[5]};
    }
    // Stays empty if reading or converting failed. The size test below then leaves the old
    // triangle standing and keeps xy values out of the uv diagram.
    primaries = uv;
  }
  if (Product::showsRgbPrimaries() && primaries.size() == 6)
    ui->chromaticityWidget->setCustomPrimaries(primaries.at(0), primaries.at(1), primaries.at(2), primaries.at(3),
                                               primaries.at(4), primaries.at(5));
  // Done for non-native whites only, as a native white has no target to mark.
  if (!model->isWhitePointNative()) {
    const QList<double> white = options->targetWhitePoint();
    if (white.size() == 3)
      ui->chromaticityWidget->setWhitePoint(white.at(1), white.at(2), Qt::black);
    else
      logDisplayError(QStringLiteral("Sources/Display/DisplayProfileOptionsView:%1").arg(__LINE__),
                      QStringLiteral("Failed to set whitepoint."));
  }
}

void DisplayProfileOptionsView::onShoeSoleViewChanged(bool isUPrimeVPrime) {
  // Set before the kind is switched, because the colour space handler reads it to decide whether
  // to convert.
  uvDiagramShown = isUPrimeVPrime;
  RGBPrimariesWidget* primariesWidget = ui->primariesWidget;
  const int code = primariesWidget->colorSpaceKey();
  // The custom kind follows the diagram: 7 becomes 8 for uv and 8 becomes 7 for xy. Other colour
  // spaces keep their key.
  if (code == 7 && isUPrimeVPrime)
    primariesWidget->selectCustomKind(8);
  else if (code == 8 && !isUPrimeVPrime)
    primariesWidget->selectCustomKind(7);
  // Without primaries in the model the widget keeps its own.
  if (RGBPrimaries* primaries = model->rgbPrimaries())
    primariesWidget->setPrimaries(*primaries);
}
