/*
 * Measures the QA reference patches one after another and converts the readings to L*a*b* against
 * the white of the active display profile. onPageShown prepares a fresh patch list; then
 * currentPatchColour and processMeasurement take turns until the last patch. The last reading
 * starts convertAndStore, which writes the results to the shared qaReference_ object and logs
 * them. A failure is logged, kept in conversionError_ and shown to the user.
 */
#include "display/DisplayMeasureQAPatchesModel.h"

#include "core/ColorValue.h"
#include "core/Product.h"
#include "core/DeviceColorValues.h"
#include "display/DisplayQAReferenceInfo.h"
#include "core/LabColorValue.h"
#include "core/Logger.h"
#include "settings/MessagePresenter.h"
#include "core/SpectralColorValue.h"
#include "engine/VantorSDKWrapper.h"
#include "core/XYZColorValue.h"

#include <QApplication>

#include <vector>

namespace {

// Six significant digits: 95.047 stays as it is and 0.0123456789 becomes 0.0123457.
QString qaNumber(double value) { return QString::number(value, 'g', 6); }

// Gives null when the patch has no emissive reading. The pointer leads into the patch, and
// convertAndStore uses it to put the new L*a*b* there.
KvCT::MeasuredColorValue* qaEmissive(const KvCT::Patch& patch) {
  KvCT::MeasuredColorValue* measured = nullptr;
  return patch.measuredColor(eIlluminationEmissive, measured) ? measured : nullptr;
}

// Accepts null, so the result of qaEmissive can be passed in directly. A value of another class
// than the one asked for also gives null.
template <typename Value>
Value* qaValueOf(KvCT::MeasuredColorValue* measured, KvCT::KvColorSpace space) {
  KvCT::ColorValue* value = nullptr;
  if (!measured || !measured->colorValue(space, value) || !value)
    return nullptr;
  return dynamic_cast<Value*>(value);
}

}  // namespace

DisplayMeasureQAPatchesModel::DisplayMeasureQAPatchesModel(DisplayQAReferenceInfo* qaReference)
    : QObject(nullptr), qaReference_(qaReference) {}

DisplayMeasureQAPatchesModel::~DisplayMeasureQAPatchesModel() = default;

bool DisplayMeasureQAPatchesModel::onPageShown() {
  index_ = 0;
  patches_.clear();
  total_ = 0;
  messages_ = 0;
  converted_ = false;
  conversionError_.clear();
  for (const KvCT::Patch& reference : qaReference_->referencePatches) {
    KvCT::Patch patch(reference);
    // The copy keeps the reference's target colours, which the screen and the log need, but starts
    // without readings.
    patch.clearMeasurements();
    patches_.append(patch);
  }
  // Results of an earlier run are dropped at the start, so a run that is cut short or fails leaves
  // no old patches behind.
  qaReference_->displayPatches.clear();
  total_ = patches_.size();
  if (patches_.isEmpty()) {
    logDisplayError(LOG_LOCATION, QStringLiteral("The QA reference set holds no patches to measure."));
    return false;
  }
  return true;
}

QColor DisplayMeasureQAPatchesModel::currentPatchColour() {
  if (index_ < 0 || index_ >= patches_.size()) {
    logDisplayError(LOG_LOCATION, QStringLiteral("Not enough patches in the list or the index is wrong."));
    return Qt::black;
  }
  KvCT::ColorValue* value = nullptr;
  KvCT::RgbColorValue* rgb = nullptr;
  if (!patches_[index_].targetColor(KvCT::KvCS_RGB, value) || !value || !value->toRgb(rgb)) {
    logDisplayError(LOG_LOCATION, QStringLiteral("There is no next RGB patch available to display on screen."));
    return Qt::black;
  }
  // Each successful call counts as a new patch, so call this once per patch shown: a second call
  // for patch 1 of 30 would announce patch 2.
  ++messages_;
  emit sgStatusMessage(tr("Processing patch %1 of %2").arg(messages_).arg(total_));
  return QColor(int(rgb->R()), int(rgb->G()), int(rgb->B()));
}

// True means that another patch is to be measured. False ends the loop and does not tell success
// from failure; that is in converted_. With three patches, the first two readings return true, and
// the third converts and returns false.
bool DisplayMeasureQAPatchesModel::processMeasurement(const KvCT::MeasuredColorValue& measured) {
  if (index_ < 0 || index_ >= patches_.size())
    return false;
  patches_[index_].addMeasuredColor(new KvCT::MeasuredColorValue(measured));
  if (index_ < patches_.size() - 1) {
    ++index_;
    return true;
  }
  converted_ = convertAndStore();
  return false;
}

// Always returns false, so that a caller can report and leave in one statement. An empty second
// text means that the user sees the logged message itself.
bool DisplayMeasureQAPatchesModel::fail(const QString& message, const QString& shown) {
  logDisplayError(LOG_LOCATION, message);
  conversionError_ = message;
  MessagePresenter::show(MessagePresenter::Kind::Critical, MessagePresenter::ownerWindow(),
                         Product::applicationName(), shown.isEmpty() ? message : shown);
  return false;
}

// The reasons come marked with QT_TR_NOOP: logged as they stand, shown
// translated.
bool DisplayMeasureQAPatchesModel::failConversion(const char* reason) {
  return fail(QString::fromLatin1(reason), notConvertedText(tr(reason)));
}

QString DisplayMeasureQAPatchesModel::notConvertedText(const QString& reason) {
  return tr("The QA measurements could not be converted to L*a*b* (%1). Nothing was stored: please measure again.")
      .arg(reason);
}

// Reads the white and the adaptation matrix from the profile, then converts patch by patch and
// stops at the first failure. The two profile figures are kept in qaReference_ as soon as they are
// read; displayPatches is written at the very end.
bool DisplayMeasureQAPatchesModel::convertAndStore() {
  conversionError_.clear();
  const QString profile = qaReference_->activeProfilePath;
  VantorSDKWrapper* engine = VantorSDKWrapper::instance();
  QList<double> white, matrix;
  // The element counts are checked as well as the result, because the white is indexed up to 2
  // below and the matrix is used as 3 x 3.
  if (!engine->profileWhiteXYZ(profile, white) || white.size() != 3) {
    const QString text = tr("Failed to read the Luminance tag from the display profile - %1.").arg(profile);
    return fail(text);
  }
  qaReference_->profileWhite = white;
  if (!engine->profileChromaticAdaptation(profile, matrix) || matrix.size() != 9) {
    const QString text = tr("Failed to read the chromatic adaptation matrix from the display profile - %1.").arg(profile);
    return fail(text);
  }
  qaReference_->profileAdaptationMatrix = matrix;
  KvCT::XYZColorValue referenceWhite(white[0], white[1], white[2]);
  std::vector<double> adaptation(matrix.begin(), matrix.end());

  // Converted into copies: nothing is stored unless every patch converts.
  QList<KvCT::Patch> converted = patches_;
  for (KvCT::Patch& patch : converted) {
    KvCT::MeasuredColorValue* emissive = qaEmissive(patch);
    if (!emissive)
      return failConversion(QT_TR_NOOP("Failed to get emissive measured colors from display measured patches"));
    KvCT::LabColorValue lab;
    // A spectrum is preferred over XYZ when a reading holds both. It is converted with the
    // profile's white and an empty matrix, while XYZ also takes the profile's adaptation matrix.
    if (auto* spectral = qaValueOf<KvCT::SpectralColorValue>(emissive, KvCT::KvCS_Spectral)) {
      std::vector<double> none;
      if (!spectral->convertToD50(lab, referenceWhite, none))
        return failConversion(QT_TR_NOOP("Failed to convert Spectrals to Lab"));
    } else if (auto* xyz = qaValueOf<KvCT::XYZColorValue>(emissive, KvCT::KvCS_XYZ)) {
      if (!xyz->convertToD50(lab, referenceWhite, adaptation))
        return failConversion(QT_TR_NOOP("Failed to convert xyz to Lab"));
    } else {
      return failConversion(QT_TR_NOOP("Neither spectrals nor XYZ data available"));
    }
    auto* stored = new KvCT::LabColorValue(lab);
    stored->setParentPatch(&patch);
    // A patch brighter than the profile's white would come out above 100: an L* of 100.8 is stored
    // as 100, with a* and b* left as they are.
    if (stored->L() > 100)
      stored->setL(100);
    // A spectrophotometer's reading already holds an L*a*b* taken from its
    // radiance as if it were a reflectance (L* near 0 for any patch): the
    // one against the display's white takes its place, as the colorimeter's
    // XYZ alone gets it.
    emissive->color().setColorValue(stored);
  }
  patches_ = converted;
  // Has to come before the log text is made, since measurementLogText reads the measured values
  // from displayPatches.
  qaReference_->displayPatches = patches_;
  logDisplayInfo(measurementLogText());
  return true;
}

// Builds five tab-separated tables, each row a number and three values. Patches that lack the
// value are left out, and n counts the rows written: if the second patch is missing, the third
// gets number 1. Row numbers therefore match between tables just when no patch was skipped.
QString DisplayMeasureQAPatchesModel::measurementLogText() const {
  const QString row = QStringLiteral("%1\t%2\t%3\t%4\n");
  QString text = QStringLiteral("----------Reference Labs------------------- \n");
  int n = 0;
  for (const KvCT::Patch& patch : qaReference_->referencePatches) {
    KvCT::ColorValue* value = nullptr;
    KvCT::LabColorValue* lab = nullptr;
    KvCT::LabColorValue fromSpectrum;
    KvCT::SpectralColorValue* spectral = nullptr;
    // The branch is empty because toLab has already set lab. Without a Lab target, one is worked
    // out from the spectrum into fromSpectrum, which is declared inside the loop body and so lasts
    // until the row is written.
    if (patch.targetColor(KvCT::KvCS_Lab, value) && value && value->toLab(lab)) {
    } else if (patch.targetColor(KvCT::KvCS_Spectral, value) && value && value->toSpectral(spectral) &&
               spectral->convertTo(fromSpectrum, KvCT::kDefaultIlluminant, KvCT::kDefaultObserver)) {
      lab = &fromSpectrum;
    } else {
      continue;
    }
    text += row.arg(n++).arg(qaNumber(lab->L()), qaNumber(lab->a()), qaNumber(lab->b()));
  }
  text += QStringLiteral("----------Reference RGBS------------------- \n");
  n = 0;
  for (const KvCT::Patch& patch : qaReference_->referencePatches) {
    KvCT::ColorValue* value = nullptr;
    KvCT::RgbColorValue* rgb = nullptr;
    if (patch.targetColor(KvCT::KvCS_RGB, value) && value && value->toRgb(rgb))
      text += row.arg(n++).arg(qaNumber(rgb->R()), qaNumber(rgb->G()), qaNumber(rgb->B()));
  }
  text += QStringLiteral("----------Measured XYZ values------------------- \n");
  n = 0;
  for (const KvCT::Patch& patch : qaReference_->displayPatches)
    if (auto* xyz = qaValueOf<KvCT::XYZColorValue>(qaEmissive(patch), KvCT::KvCS_XYZ))
      text += row.arg(n++).arg(qaNumber(xyz->X()), qaNumber(xyz->Y()), qaNumber(xyz->Z()));
  text += QStringLiteral("----------Measured lab values------------------- \n");
  n = 0;
  for (const KvCT::Patch& patch : qaReference_->displayPatches)
    if (auto* lab = qaValueOf<KvCT::LabColorValue>(qaEmissive(patch), KvCT::KvCS_Lab))
      text += row.arg(n++).arg(qaNumber(lab->L()), qaNumber(lab->a()), qaNumber(lab->b()));
  text += QStringLiteral("----------Measured RGB values------------------- \n");
  n = 0;
  for (const KvCT::Patch& patch : qaReference_->displayPatches)
    if (auto* xyz = qaValueOf<KvCT::XYZColorValue>(qaEmissive(patch), KvCT::KvCS_XYZ)) {
      // A negative display number means none is set for this purpose, and display 0 is used
      // instead.
      const QColor rgb = xyz->displayRGB(qaReference_->displayNumber < 0 ? 0 : qaReference_->displayNumber);
      // QColor gives these as fractions, with 1.0 for a full channel, whereas the reference RGB
      // table prints the target values on the scale used for the screen, where full is 255.
      text += row.arg(n++).arg(qaNumber(rgb.redF()), qaNumber(rgb.greenF()), qaNumber(rgb.blueF()));
    }
  return text;
}
