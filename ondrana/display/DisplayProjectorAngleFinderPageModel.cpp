/*
 * Helps to aim an instrument at a projected image by comparing the luminance of a series of test
 * patterns. The first reading must pass as white and becomes the reference; later ones are stored
 * under the current position, which then moves to the next pattern. After each stored reading the
 * set so far is judged: black shows whether the instrument sees the screen, the centre pattern can
 * end the search early, and four half-screen patterns give a direction. A false answer ends the
 * current series, with a signal that tells why.
 */
#include "display/DisplayProjectorAngleFinderPageModel.h"

#include "core/DeviceColorValues.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "core/LabColorValue.h"
#include "core/Logger.h"
#include "core/RunningWorkflow.h"
#include "core/WorkflowSettings.h"
#include "core/XYZColorValue.h"

#include <cmath>

namespace {
// Above this share of the white reference's luminance the black screen
// is not seen: the instrument does not look at the image.
constexpr double kBlackShare = 0.5;
// Above this share of the white the centre rectangle is seen: good aim.
constexpr double kCentreShare = 0.9;
// Outside these shares of a half-screen pair the instrument points off-centre.
constexpr double kLowShare = 0.4;
// The two limits mirror each other around one half, so a pair is judged alike from either side: a
// share of 0.3 for one half is 0.7 for the other.
constexpr double kHighShare = 0.6;
// Direction outcomes in a row before the instrument counts as too far away.
constexpr int kRetriesBeforeTooFar = 2;

bool xyzOf(const KvCT::MeasuredColorValue* reading, KvCT::ColorValue*& xyz) {
  // Cleared first, so a failed lookup cannot leave an old pointer behind. Three coordinates are
  // required because callers index them without a further check.
  xyz = nullptr;
  return reading && reading->colorValue(KvCT::KvCS_XYZ, xyz) && xyz && xyz->coordinates().size() >= 3;
}

bool luminanceOf(const KvCT::MeasuredColorValue* reading, double& y) {
  KvCT::ColorValue* xyz = nullptr;
  if (!xyzOf(reading, xyz))
    return false;
  // The second XYZ coordinate, Y, is the luminance; a value that is not finite is refused so that
  // it cannot enter the comparisons.
  y = xyz->coordinates()[1];
  return std::isfinite(y);
}
}  // namespace

DisplayProjectorAngleFinderPageModel::DisplayProjectorAngleFinderPageModel(DisplayProfileOptionsInfo* options,
                                                                           QObject* parent)
    : QObject(parent), options_(options) {
  // Qt needs the type registered to carry it as a signal argument through a queued connection.
  qRegisterMetaType<eDeviceOrientationCheck>("eDeviceOrientationCheck");
}

DisplayProjectorAngleFinderPageModel::~DisplayProjectorAngleFinderPageModel() = default;

bool DisplayProjectorAngleFinderPageModel::isProjectorWorkflow() const {
  const WorkflowKind kind = RunningWorkflow::kind();
  return kind == WorkflowKind::ProjectorProfile || kind == WorkflowKind::BasicProjectorProfile;
}

void DisplayProjectorAngleFinderPageModel::onPageShown() {
  // An empty reference has no XYZ, which makes hasWhiteReference false and sends the next reading
  // to the white test.
  whiteReference_ = KvCT::MeasuredColorValue();
  position_ = OrientationGood;
  readings_.clear();
  patches_.clear();
  auto patch = std::make_unique<KvCT::Patch>();
  KvCT::RgbColorValue white(255.0, 255.0, 255.0);
  patch->addTargetColor(white);
  patches_.push_back(std::move(patch));
}

QColor DisplayProjectorAngleFinderPageModel::currentPatchColour() const {
  KvCT::ColorValue* target = nullptr;
  if (patches_.empty() || !patches_.front()->targetColor(KvCT::KvCS_RGB, target) || !target ||
      target->coordinates().size() < 3)
    return QColor(Qt::black);
  const std::vector<double>& rgb = target->coordinates();
  // Rounds and then clamps: 254.6 becomes 255, -3 becomes 0, and a value that is not finite
  // becomes 0 before it can reach the rounding.
  auto channel = [](double v) { return std::isfinite(v) ? qBound(0, static_cast<int>(std::lround(v)), 255) : 0; };
  return QColor(channel(rgb[0]), channel(rgb[1]), channel(rgb[2]));
}

int DisplayProjectorAngleFinderPageModel::displayIndex() const { return options_ ? options_->displayIndex : 0; }

bool DisplayProjectorAngleFinderPageModel::hasWhiteReference() const {
  KvCT::ColorValue* xyz = nullptr;
  return xyzOf(&whiteReference_, xyz);
}

const KvCT::MeasuredColorValue* DisplayProjectorAngleFinderPageModel::reading(int pattern) const {
  const auto found = readings_.find(pattern);
  return found == readings_.end() ? nullptr : &found->second;
}

// Accepts white by its Lab lightness against the limit in the settings. XYZ is required even when
// the reading carries Lab, since hasWhiteReference looks for it.
bool DisplayProjectorAngleFinderPageModel::testWhiteReference(const KvCT::MeasuredColorValue& reading) {
  KvCT::ColorValue* xyz = nullptr;
  bool accepted = false;
  if (xyzOf(&reading, xyz)) {
    // Stays NAN when neither Lab nor the conversion gives a lightness, and the finite check below
    // then turns the reading down.
    double lightness = NAN;
    KvCT::ColorValue* lab = nullptr;
    if (reading.colorValue(KvCT::KvCS_Lab, lab) && lab && !lab->coordinates().empty()) {
      lightness = lab->coordinates()[0];
    } else {
      const std::vector<double>& c = xyz->coordinates();
      KvCT::XYZColorValue asXyz(c[0], c[1], c[2]);
      KvCT::LabColorValue converted;
      if (asXyz.convertTo(converted, KvCT::kDefaultIlluminant, KvCT::kDefaultObserver))
        lightness = converted.L();
    }
    accepted = std::isfinite(lightness) && lightness >= WorkflowSettings::instance()->projectorWhitePointLightness();
  }
  if (!accepted) {
    emit sgWhitePatchFailed();
    return false;
  }
  // The accepted reading is kept apart from the pattern readings. The position is set to white, so
  // the white that later patterns are compared with is measured anew.
  whiteReference_ = reading;
  position_ = OrientationWhite;
  emit sgShowNextBarState(OrientationWhite);
  return true;
}

void DisplayProjectorAngleFinderPageModel::storeAndAdvance(const KvCT::MeasuredColorValue& reading) {
  // Stored before the position moves, because the position names the pattern that was just
  // measured.
  readings_[position_] = reading;
  if (position_ >= OrientationWhite && position_ < OrientationTooLow) {
    ++position_;
    emit sgShowNextBarState(static_cast<eDeviceOrientationCheck>(position_));
  } else if (position_ == OrientationTooLow) {
    // The last pattern has no successor, so no bar state is announced.
    position_ = OrientationGood;
  } else {
    logDisplayError(LOG_LOCATION, "Set the right current position before start measuring patches");
  }
}

// The common end for a good centre reading, a balanced direction and the user's wish to go on. The
// white reference stays.
void DisplayProjectorAngleFinderPageModel::endAsGoodAim() {
  retryCount_ = 0;
  position_ = OrientationGood;
  readings_.clear();
  emit sgMeasurementsDone(true);
}

eDeviceOrientationCheck DisplayProjectorAngleFinderPageModel::direction(const KvCT::MeasuredColorValue* r4,
                                                                        const KvCT::MeasuredColorValue* r5,
                                                                        const KvCT::MeasuredColorValue* r6,
                                                                        const KvCT::MeasuredColorValue* r7) {
  double y4 = 0, y5 = 0, y6 = 0, y7 = 0;
  if (!luminanceOf(r4, y4) || !luminanceOf(r5, y5) || !luminanceOf(r6, y6) || !luminanceOf(r7, y7))
    return OrientationNoEvaluation;
  // Each value is the first half's share of its pair. Readings of 30 and 70 give 0.3, too far
  // left; 65 and 35 for the other pair give 0.65, too low; together they make the left and low
  // outcome.
  const double h = y4 / (y4 + y5);
  const double v = y6 / (y6 + y7);
  int result = OrientationGood;
  if (h < kLowShare)
    result = OrientationTooFarLeft;
  else if (h > kHighShare)
    result = OrientationTooFarRight;
  // The second axis builds on the first: alone it gives a plain high or low, otherwise the
  // matching corner.
  if (v < kLowShare)
    result = result == OrientationGood ? OrientationTooHigh
                                       : (result == OrientationTooFarLeft ? OrientationLeftHigh : OrientationRightHigh);
  else if (v > kHighShare)
    result = result == OrientationGood ? OrientationTooLow
                                       : (result == OrientationTooFarLeft ? OrientationLeftLow : OrientationRightLow);
  return static_cast<eDeviceOrientationCheck>(result);
}

bool DisplayProjectorAngleFinderPageModel::processMeasurement(const KvCT::MeasuredColorValue& m) {
  QString text;
  KvCT::ColorValue* value = nullptr;
  if ((m.colorValue(KvCT::KvCS_XYZ, value) || m.colorValue(KvCT::KvCS_Lab, value)) && value)
    value->text(text);
  else
    text = QStringLiteral("No XYZ or lab Data available.\n");
  logDisplayInfo(QStringLiteral("Projector white point values \n") + text);

  // Until a white is accepted, readings go to the white test only and none is stored as a pattern.
  if (!hasWhiteReference())
    return testWhiteReference(m);

  // Two series that ended without a good aim bring the count to 2. The next reading is then not
  // stored but answered with too far away, and the count starts again.
  if (retryCount_ >= kRetriesBeforeTooFar) {
    retryCount_ = 0;
    readings_.clear();
    emit sgRelocateDevice(OrientationTooFarAway);
    return false;
  }
  storeAndAdvance(m);

  const auto* r1 = reading(OrientationWhite);
  const auto* r2 = reading(OrientationNotOnScreen);
  const auto* r3 = reading(OrientationCentre);
  const auto* r4 = reading(OrientationTooFarLeft);
  const auto* r7 = reading(OrientationTooLow);
  double y1 = 0, y2 = 0, y3 = 0;
  // True only between the black pattern and the centre one, so this check runs once a series. With
  // white at 100, black may reach 50; 51 counts as not on screen, and so does a luminance that
  // cannot be read.
  if (r1 && r2 && !r3) {
    if (luminanceOf(r1, y1) && luminanceOf(r2, y2) && y2 <= kBlackShare * y1)
      return true;
    readings_.clear();
    emit sgRelocateDevice(OrientationNotOnScreen);
    return false;
  }
  // With white at 100 a centre reading of 91 ends the search as good aim, while 90 goes on to the
  // half-screen patterns. The answer is false on success too, as nothing is left to measure.
  if (r1 && r2 && r3 && !r4) {
    if (luminanceOf(r1, y1) && luminanceOf(r3, y3) && y3 > kCentreShare * y1) {
      endAsGoodAim();
      return false;
    }
    return true;
  }
  // The last pattern completes the series. The direction has to be worked out before the readings
  // are cleared, because the pointers lead into that map.
  if (r7) {
    const eDeviceOrientationCheck found =
        direction(r4, reading(OrientationTooFarRight), reading(OrientationTooHigh), r7);
    readings_.clear();
    if (found == OrientationGood) {
      endAsGoodAim();
      return false;
    }
    // An outcome of no evaluation counts as a try as well, since only a good aim resets the count.
    ++retryCount_;
    // The outcome is the direction found, not the count of tries.
    emit sgRelocateDevice(found);
    return false;
  }
  // The series is still incomplete, so the next pattern is wanted.
  return true;
}

// Sends the same signal as a measured good aim, so receivers cannot tell the two apart by it.
void DisplayProjectorAngleFinderPageModel::continueAnyhow() { endAsGoodAim(); }
