// The process-wide calibrator: the selected monitor, the targets of the next
// run, the calibration held, and the runs on the library's own thread.

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMetaObject>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <optional>

#include "Calibration.h"
#include "Compute.h"
#include "Temperon.h"
#include "Uniformity.h"
#include "VirtualMonitor.h"

namespace temperon {

namespace {

using Primaries = std::array<std::array<double, 2>, 3>;

// Upper bound on one reading. When it runs out measure() ends the run with kTimeout, so an
// observer that never answers cannot hold the thread and busy_ for good.
constexpr auto kMeasureTimeout = std::chrono::seconds(60);
// The time one block of table entries takes to reach the monitor.
constexpr auto kBlockTransferTime = std::chrono::milliseconds(1);
// The colour engine's RGB and XYZ colour spaces.
constexpr int kEngineXyz = 0, kEngineRgb = 5;
// Cells per side of the program's uniformity grid, at most.
constexpr int kMaxGrid = 64;

// Run statuses.
enum Status {
  kContrast = 1, kLuminance = 2, kMeasuring = 3, kApplyColorSpace = 5, kInputTables = 6, kMatrix = 7,
  kOutputTables = 8, kPatch = 9, kSetPreset = 11, kDisableOsd = 12, kInitPipeline = 13, kUniformity = 14,
  kUpdatePipeline = 15
};
// Completion codes.
enum Completion {
  // The helpers of a run return 0 for "carry on" and any other value as the code the run ends
  // with, which is why success is 1 and not 0. A cancel's code comes from the observer's exchange
  // and is passed on unchanged beside these.
  kSuccess = 1, kInitFailed = 2, kApplyFailed = 5, kLuminanceMissed = 9, kMeasureFailed = 12,
  kTransformsFailed = 14, kPresetFailed = 25, kPrepareFailed = 26, kTimeout = 34
};

// Codes without fixed primaries give nullopt, and launch() then leaves the run's target primaries
// empty. Custom never reaches this function, because launch() takes customPrimaries_ for it.
std::optional<Primaries> standardPrimaries(int code) {
  switch (code) {
    case ColorCalibrator::AdobeRGB: return Primaries{{{0.64, 0.33}, {0.21, 0.71}, {0.15, 0.06}}};
    case ColorCalibrator::sRGB:
    case ColorCalibrator::Rec709: return Primaries{{{0.64, 0.33}, {0.30, 0.60}, {0.15, 0.06}}};
    case ColorCalibrator::Rec601:
    case ColorCalibrator::PALSECAM: return Primaries{{{0.64, 0.33}, {0.29, 0.60}, {0.15, 0.06}}};
    case ColorCalibrator::DCIP3Emulation: return Primaries{{{0.680, 0.320}, {0.265, 0.690}, {0.150, 0.060}}};
    case ColorCalibrator::SMPTEC: return Primaries{{{0.630, 0.340}, {0.310, 0.595}, {0.155, 0.070}}};
    case ColorCalibrator::NTSC: return Primaries{{{0.67, 0.33}, {0.21, 0.71}, {0.14, 0.08}}};
    default: return std::nullopt;
  }
}

// The bounds are strict: y must not be 0 because the conversion from Yxy to XYZ divides by it, and
// x + y below 1 keeps Z positive. The NaN and infinity checks matter for readings, which come from
// outside.
bool isChromaticity(double x, double y) {
  return std::isfinite(x) && std::isfinite(y) && x > 0 && y > 0 && x + y < 1;
}

// The CIE daylight locus.
std::optional<std::array<double, 2>> daylight(double kelvin) {
  // Written as a negated range so that NaN is refused too. The polynomials hold only from 4000 K
  // to 25000 K.
  if (!(kelvin >= 4000 && kelvin <= 25000)) return std::nullopt;
  const double t = kelvin, t2 = t * t, t3 = t2 * t;
  // The locus has one polynomial for x on each side of 7000 K, and y follows from x. For 6500 K
  // the first branch gives x = 0.2441 + 0.0152 + 0.0702 - 0.0168, about 0.3128, and then y is
  // about 0.3292.
  const double x = t <= 7000 ? 0.244063 + 0.09911e3 / t + 2.9678e6 / t2 - 4.6070e9 / t3
                             : 0.237040 + 0.24748e3 / t + 1.9018e6 / t2 - 2.0064e9 / t3;
  return std::array<double, 2>{x, -3.0 * x * x + 2.870 * x - 0.275};
}

// Runs one job and ends; run() starts no event loop, so nothing can be queued to this thread. The
// job has to be replaced only while the thread is stopped, which launch() ensures by waiting
// first.
struct Worker : QThread {
  std::function<void()> job;
  void run() override { job(); }
};

class Calibrator final : public ColorCalibrator {
 public:
  // The job captures this, so the thread must have ended before the members go. A run still in
  // progress therefore delays destruction until it finishes.
  ~Calibrator() override { worker_.wait(); }

  // observers
  bool attach(IMeasureObserver* o) override {
    if (!o) return false;
    std::lock_guard lock(mutex_);
    // Attaching again moves the observer to the back instead of adding it twice. The position
    // counts, since launch() gives the run to the last one in the list.
    measureObservers_.erase(std::remove(measureObservers_.begin(), measureObservers_.end(), o),
                            measureObservers_.end());
    measureObservers_.push_back(o);
    return true;
  }
  bool attach(IMessageObserver* o) override {
    if (!o) return false;
    std::lock_guard lock(mutex_);
    if (std::find(messageObservers_.begin(), messageObservers_.end(), o) == messageObservers_.end())
      messageObservers_.push_back(o);
    return true;
  }
  bool detach(IMeasureObserver* o) override { return remove(measureObservers_, o); }
  bool detach(IMessageObserver* o) override { return remove(messageObservers_, o); }

  // monitor
  bool scan(const QString& key, std::vector<uint16_t>& displays) override {
    // Finding nothing is not a failure: the list comes back empty and the result is still true.
    displays = matching(key);
    return true;
  }
  bool isMultipleConnectionSupported(const QString& key, std::vector<uint16_t>& displays) override {
    displays = matching(key);
    return true;
  }
  bool setCurrentDisplay(const QString& key, const QString& serialNumber) override {
    for (uint16_t s : matching(key)) {
      VmIdentityInfo id{};
      if (VmIdentity(s, &id) == VM_OK && serialNumber == QString::fromUtf8(id.serial)) return select(s);
    }
    return false;
  }
  bool setCurrentDisplayDirect(const QString& key, int display) override {
    // The number is accepted only if it is among the screens that match the key, so an ordinary
    // screen or another maker's panel cannot be selected by its index.
    const auto list = matching(key);
    if (std::find(list.begin(), list.end(), display) == list.end()) return false;
    return select(display);
  }
  bool closeCurrentDisplay() override {
    std::lock_guard lock(mutex_);
    // A run works on the screen number it copied at its start, so the selection stays fixed until
    // the run has ended. The calibration held survives closing the display.
    if (busy_) return false;
    screen_.reset();
    return true;
  }
  bool firmwareVersion(uint8_t& major, uint8_t& minor) override {
    const auto v = firmware();
    if (!v) return false;
    major = static_cast<uint8_t>(v->first);
    minor = static_cast<uint8_t>(v->second);
    return true;
  }
  bool isFirmwareVersionSupported() override {
    const auto v = firmware();
    return v && v->first >= 1;
  }

  // controls
  bool setCurrentPreset(int preset) override {
    if (preset < CAL1 || preset > CAL3) return false;
    std::lock_guard lock(mutex_);
    preset_ = preset;
    return true;
  }
  bool sendCurrentPreset() override {
    const auto s = screen();
    // screen() and vmPreset() each take mutex_ themselves. The mutex is not recursive, so this
    // method must not hold it when it calls them.
    return s && VmSetVcp(*s, VM_VCP_PRESET, vmPreset()) == VM_OK;
  }
  bool sendDisableOsdControls() override { return setOsdLock(true); }
  bool sendEnableOsdControls() override { return setOsdLock(false); }
  // Hue and saturation share one array in the preset: hues start at index 0 and saturations at
  // index 6. An axis with value 2 thus changes entry 2 for hue and entry 8 for saturation.
  bool setHue(eAxisColor axis, uint8_t value) override { return setGain(axis, 0, value); }
  bool setSaturation(eAxisColor axis, uint8_t value) override { return setGain(axis, 6, value); }
  bool getHueSaturation(std::vector<uint8_t>& gains) override {
    VmPreset p{};
    if (!presetState(p)) return false;
    gains.assign(std::begin(p.hueSaturation), std::end(p.hueSaturation));
    return true;
  }

  // targets
  bool setColorSpace(int code) override {
    if (temperon::colorSpaceName(code).isEmpty()) return false;
    std::lock_guard lock(mutex_);
    colorSpace_ = code;
    return true;
  }
  bool setWhitePoint(double kelvin) override {
    const auto xy = daylight(kelvin);
    return xy && setWhite(*xy, QStringLiteral("%1 K").arg(kelvin));
  }
  bool setWhitePoint(double x, double y) override {
    return isChromaticity(x, y) && setWhite({x, y}, QStringLiteral("x %1, y %2").arg(x).arg(y));
  }
  bool setWhitePointIlluminant(int illuminant) override {
    // The illuminant's enumerator indexes both tables, so D50 to D75 have to be 0 to 3 in this
    // order. An illuminant added to the enumeration needs an entry in each table and a new upper
    // bound in the check.
    static const std::array<double, 2> xy[] = {{0.3457, 0.3585}, {0.3324, 0.3474}, {0.3127, 0.3290}, {0.2990, 0.3149}};
    static const char* const names[] = {"D50", "D55", "D65", "D75"};
    if (illuminant < D50 || illuminant > D75) return false;
    return setWhite(xy[illuminant], QString::fromLatin1(names[illuminant]));
  }
  bool setWhitePointNative() override {
    std::lock_guard lock(mutex_);
    // An empty white_ stands for the panel's own white. calibrate() later records it as
    // whiteNative in the calibration.
    white_.reset();
    whiteName_ = QStringLiteral("Native");
    return true;
  }
  bool setRedPrimary(double x, double y) override { return setPrimary(0, x, y); }
  bool setGreenPrimary(double x, double y) override { return setPrimary(1, x, y); }
  bool setBluePrimary(double x, double y) override { return setPrimary(2, x, y); }
  bool setGamma(double g) override {
    if (!(g > 0.5 && g < 5)) return false;
    std::lock_guard lock(mutex_);
    gamma_ = g;
    // A power gamma and the sRGB curve exclude each other, so choosing a number switches the curve
    // off. The other way round, setGammaSrgb() keeps the last number in gamma_.
    srgbCurve_ = false;
    return true;
  }
  bool setGammaSrgb() override {
    std::lock_guard lock(mutex_);
    srgbCurve_ = true;
    return true;
  }
  bool setLuminance(double cd) override {
    if (!(cd > 0 && cd < 10000)) return false;
    std::lock_guard lock(mutex_);
    luminance_ = cd;
    return true;
  }
  bool setNativeLuminance() override {
    std::lock_guard lock(mutex_);
    // Without a target, calibrate() keeps the monitor's present luminance setting and makes a
    // single pass of the full measurement.
    luminance_.reset();
    return true;
  }
  bool setContrastRatio(double ratio) override {
    if (!(ratio >= 1 && std::isfinite(ratio))) return false;
    std::lock_guard lock(mutex_);
    contrastRatio_ = ratio;
    return true;
  }
  bool setContrastRatioNative() override {
    std::lock_guard lock(mutex_);
    contrastRatio_.reset();
    return true;
  }
  bool setConstantBrightness(bool on) override {
    std::lock_guard lock(mutex_);
    constantBrightness_ = on;
    return true;
  }
  bool setDoingUniformity(bool on) override {
    std::lock_guard lock(mutex_);
    doingUniformity_ = on;
    return true;
  }
  bool setUniformity(bool on) override {
    std::lock_guard lock(mutex_);
    return screen_ && !busy_ && VmSwitchZoneScaling(*screen_, on ? 1 : 0) == VM_OK;
  }

  // runs
  bool start() override;
  bool startLuminanceCalibration(double cd) override;
  bool desiredLuminance(double& cd) override { return runLuminance(cd, &Calibrator::desired_); }
  bool achievedLuminance(double& cd) override { return runLuminance(cd, &Calibrator::achieved_); }
  bool isUsingContrastAdjustment() override { return true; }
  bool testApplyColorSpace() override {
    std::lock_guard lock(mutex_);
    // Writes the tables of the calibration held into the preset chosen now, which need not be the
    // one it was computed for, and makes that preset active.
    return calibration_ && screen_ && writePreset(*screen_, preset_, calibration_->preset, true);
  }
  bool finalizeCalibration() override {
    std::lock_guard lock(mutex_);
    if (!calibration_ || !screen_ || busy_) return false;
    osdLocked_ = false;
    // Uses the Locked variant because mutex_ is already held here; vmPreset() would block on it.
    return VmSetVcp(*screen_, VM_VCP_PRESET, vmPresetLocked()) == VM_OK;
  }

  // stored calibrations
  // A stored calibration is named by its file or, inside the calibration
  // path, by its name alone.
  QString storedPath(const QString& nameOrPath) {
    // Takes mutex_, so callers must not hold it; stateLoad() resolves the path before it locks.
    // With the calibration path /cal, the name Office becomes /cal/Office.xml, while an absolute
    // path is returned unchanged.
    std::lock_guard lock(mutex_);
    if (QFileInfo(nameOrPath).isAbsolute() || calibrationPath_.isEmpty()) return nameOrPath;
    return QDir(calibrationPath_).filePath(nameOrPath + QStringLiteral(".xml"));
  }
  bool stateSetCalibrationPath(const QString& path) override {
    if (path.isEmpty()) return false;
    std::lock_guard lock(mutex_);
    calibrationPath_ = path;
    return true;
  }
  bool stateCalibrationPath(QString& path) override {
    std::lock_guard lock(mutex_);
    if (calibrationPath_.isEmpty()) return false;
    path = calibrationPath_;
    return true;
  }
  bool stateProfileName(QString& name) override {
    return held([&](const Calibration& c) { name = c.profileName; });
  }
  bool stateSave(const QString& path, const QString& serialNumber) override {
    std::lock_guard lock(mutex_);
    if (!calibration_ || path.isEmpty()) return false;
    // Works on a copy, so the calibration held takes the new name, serial number and date only
    // once the file has been written. The profile name is the file name without its last suffix:
    // Office.v2.xml gives Office.v2.
    Calibration c = *calibration_;
    c.profileName = QFileInfo(path).completeBaseName();
    c.serialNumber = serialNumber;
    c.date = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
    if (!save(c, path)) return false;
    calibration_ = c;
    return true;
  }
  bool stateLoad(const QString& path, const QString& serialNumber) override {
    Calibration c;
    // A calibration fits only the panel it was measured on, so a file with another serial number
    // is refused. Reading happens before the lock is taken, and the calibration held is replaced
    // only after every check has passed.
    if (!load(storedPath(path), c) || c.serialNumber != serialNumber) return false;
    std::lock_guard lock(mutex_);
    if (busy_) return false;
    calibration_ = c;
    return true;
  }
  bool stateIsCalibrationLoaded() override {
    std::lock_guard lock(mutex_);
    return calibration_.has_value();
  }
  bool isSaveCalibrationSupported() override { return true; }
  bool readCalibrationHeader(const QString& path, QString& profileName, QString& date,
                             QString& serialNumber) override {
    Calibration c;
    if (!load(path, c)) return false;
    profileName = c.profileName;
    date = c.date;
    serialNumber = c.serialNumber;
    return true;
  }
  bool startSendCalibration() override;
  bool colorSpaceName(QString& name) override {
    return held([&](const Calibration& c) { name = temperon::colorSpaceName(c.colorSpace); });
  }
  bool whitePointName(QString& name) override {
    return held([&](const Calibration& c) { name = c.whitePointName; });
  }
  bool isWhitePointNative() override {
    bool native = false;
    // False means either that no calibration is held or that its white is not native;
    // stateIsCalibrationLoaded() tells the two apart.
    return held([&](const Calibration& c) { native = c.whiteNative; }) && native;
  }
  bool whitePoint(double& x, double& y) override {
    return held([&](const Calibration& c) { x = c.white[0], y = c.white[1]; });
  }
  bool redPrimary(double& x, double& y) override { return primary(0, x, y); }
  bool greenPrimary(double& x, double& y) override { return primary(1, x, y); }
  bool bluePrimary(double& x, double& y) override { return primary(2, x, y); }
  bool stateColorMatrix(std::vector<double>& matrix) override {
    return held([&](const Calibration& c) { matrix.assign(c.matrix.begin(), c.matrix.end()); });
  }
  bool luminance(double& cd) override {
    return held([&](const Calibration& c) { cd = c.luminance; });
  }
  bool isNativeLuminance() override {
    bool native = false;
    return held([&](const Calibration& c) { native = c.luminanceNative; }) && native;
  }
  bool gamma(double& value) override {
    return held([&](const Calibration& c) { value = c.gamma; });
  }
  bool isGammaSrgb() override {
    bool srgb = false;
    return held([&](const Calibration& c) { srgb = c.gammaSrgb; }) && srgb;
  }

  // uniformity
  bool uniformityDeviceGridSize(int& rows, int& columns) override {
    std::lock_guard lock(mutex_);
    if (!screen_) return false;
    rows = VM_ZONE_ROWS;
    columns = VM_ZONE_COLUMNS;
    return true;
  }
  bool uniformitySetGridSize(int rows, int columns) override {
    if (rows < 1 || columns < 1 || rows > kMaxGrid || columns > kMaxGrid) return false;
    std::lock_guard lock(mutex_);
    grid_.rows = rows;
    grid_.columns = columns;
    // Setting the size discards the readings taken so far, even if the size is the same, so it has
    // to come before the first uniformitySetGridMeasurements(). With both sides limited to
    // kMaxGrid there are at most 4096 cells.
    grid_.cells.assign(static_cast<size_t>(rows * columns), std::nullopt);
    return true;
  }
  // The red, green and blue at full drive among the patches split the grid's
  // white into the channels' shares.
  bool uniformitySetPrimaryMeasurements(const std::vector<_KvColor*>& targets,
                                        const std::vector<_KvColor*>& measurements) override {
    if (targets.empty() || targets.size() != measurements.size()) return false;
    std::array<std::optional<Vec3>, 3> found;
    std::array<double, 3> drive{};
    for (size_t i = 0; i < targets.size(); ++i) {
      const auto rgb = engineColor(targets[i], kEngineRgb);
      const auto xyz = engineColor(measurements[i], kEngineXyz);
      if (!rgb || !xyz) return false;
      for (size_t ch = 0; ch < 3; ++ch) {
        const Vec3& t = *rgb;
        // Only a patch with a single channel lit says anything about that channel's share, so
        // white and mixed patches are passed over.
        const bool alone = t[ch] > 0 && t[(ch + 1) % 3] == 0 && t[(ch + 2) % 3] == 0;
        // The strongest drive wins whatever the order of the patches. With targets (0.5, 0, 0) and
        // (1, 0, 0), red is taken from the second; of two equal drives the first is kept.
        if (alone && t[ch] > drive[ch]) {
          drive[ch] = t[ch];
          found[ch] = *xyz;
        }
      }
    }
    Mat3 primaries{};
    for (size_t ch = 0; ch < 3; ++ch) {
      if (!found[ch]) return false;
      // Each channel fills one column, so the matrix maps channel amounts to XYZ. All three
      // channels must have been found before anything is stored.
      for (size_t k = 0; k < 3; ++k) primaries[k][ch] = (*found[ch])[k];
    }
    // Splitting white into channel shares needs the inverse. Readings that depend on each other,
    // such as the same colour reported for two channels, are refused here, and the earlier
    // primaries stay in place.
    if (!inverse(primaries)) return false;
    std::lock_guard lock(mutex_);
    uniformityPrimaries_ = primaries;
    return true;
  }
  bool uniformitySetGridMeasurements(int row, int column, const std::vector<_KvColor*>& targets,
                                     const std::vector<_KvColor*>& measurements) override {
    if (targets.size() != 1 || measurements.size() != 1) return false;
    const auto rgb = engineColor(targets[0], kEngineRgb);
    const auto xyz = engineColor(measurements[0], kEngineXyz);
    if (!rgb || !xyz || !((*xyz)[1] > 0)) return false;
    std::lock_guard lock(mutex_);
    if (row < 0 || column < 0 || row >= grid_.rows || column >= grid_.columns) return false;
    // Cells are stored row by row: in a grid of 5 columns, row 2 and column 3 go to index 13.
    // Measuring a cell again overwrites its earlier reading.
    grid_.cells[static_cast<size_t>(row * grid_.columns + column)] = *xyz;
    return true;
  }
  bool uniformityStart() override {
    std::lock_guard lock(mutex_);
    if (!screen_ || busy_) return false;
    // Drops only the scaling waiting to be saved. The grid readings and primaries stay, so they
    // may be set before or after this call.
    scaling_.clear();
    return true;
  }
  bool uniformityComputeScaling(std::vector<uint16_t>& scaling) override {
    std::lock_guard lock(mutex_);
    if (!screen_ || !uniformityPrimaries_) return false;
    // The result goes to the caller and is not kept here. To take effect it has to come back
    // through uniformitySetScaling() and then be written by uniformitySave().
    const auto s = zoneScaling(grid_, *uniformityPrimaries_);
    if (!s) return false;
    scaling = *s;
    return true;
  }
  bool uniformitySetScaling(const std::vector<uint16_t>& scaling) override {
    // Three values per zone, none above full: scaling can only dim a channel, so an uneven panel
    // is matched to its weaker zones.
    if (scaling.size() != 3 * VM_ZONE_COUNT ||
        std::any_of(scaling.begin(), scaling.end(), [](uint16_t v) { return v > VM_ZONE_FULL; }))
      return false;
    std::lock_guard lock(mutex_);
    if (!screen_) return false;
    scaling_ = scaling;
    return true;
  }
  // Into the monitor and into the calibration held, which the next stateSave
  // stores and a send brings back.
  bool uniformitySave() override {
    std::lock_guard lock(mutex_);
    if (!screen_ || busy_ || scaling_.empty()) return false;
    if (VmSetZoneScaling(*screen_, scaling_.data(), static_cast<int32_t>(scaling_.size())) != VM_OK) return false;
    if (calibration_) calibration_->zones = scaling_;
    return true;
  }
  bool resetUniformity() override {
    std::lock_guard lock(mutex_);
    if (!screen_ || busy_) return false;
    // Writes full scale for every zone and also switches scaling off, so switching it on later
    // changes nothing until a new scaling is saved. The readings held here are dropped only after
    // the monitor has accepted both steps.
    const std::vector<uint16_t> neutral(3 * VM_ZONE_COUNT, VM_ZONE_FULL);
    if (VmSetZoneScaling(*screen_, neutral.data(), static_cast<int32_t>(neutral.size())) != VM_OK ||
        VmSwitchZoneScaling(*screen_, 0) != VM_OK)
      return false;
    scaling_.clear();
    grid_ = Grid{};
    uniformityPrimaries_.reset();
    if (calibration_) calibration_->zones.clear();
    return true;
  }

 private:
  // What a run works with, copied when it starts.
  struct Run {
    int screen = 0, preset = CAL1;
    IMeasureObserver* observer = nullptr;
    std::vector<IMessageObserver*> messages;
    Targets targets;
    int colorSpace = 2;
    QString whiteName;
    int number = 0, count = 0;
  };

  template <typename T>
  bool remove(std::vector<T*>& list, T* o) {
    std::lock_guard lock(mutex_);
    const auto it = std::find(list.begin(), list.end(), o);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
  }

  // The virtual calibrating panels whose maker is the key (any for "").
  static std::vector<uint16_t> matching(const QString& key) {
    // Builds the list afresh on each call, so it reflects the screens present now. Screens whose
    // description or identity cannot be read are left out rather than failing the whole search.
    std::vector<uint16_t> out;
    for (int s = 0; s < VmScreenCount(); ++s) {
      VmMonitorInfo info{};
      VmIdentityInfo id{};
      if (VmDescribe(s, &info) != VM_OK || !info.isVirtual || !info.hardwareCalibration) continue;
      if (VmIdentity(s, &id) != VM_OK) continue;
      if (!key.isEmpty() && key.compare(QString::fromUtf8(id.maker), Qt::CaseInsensitive) != 0) continue;
      out.push_back(static_cast<uint16_t>(s));
    }
    return out;
  }

  bool select(int s) {
    std::lock_guard lock(mutex_);
    // Refused during a run, since that run would go on writing to the earlier monitor while the
    // state held here described the new one.
    if (busy_) return false;
    screen_ = s;
    osdLocked_ = false;
    // Measurements and scaling belong to the monitor they were made for.
    grid_ = Grid{};
    uniformityPrimaries_.reset();
    scaling_.clear();
    return true;
  }

  std::optional<int> screen() {
    std::lock_guard lock(mutex_);
    return screen_;
  }

  std::optional<std::pair<int, int>> firmware() {
    const auto s = screen();
    VmIdentityInfo id{};
    if (!s || VmIdentity(*s, &id) != VM_OK) return std::nullopt;
    const QStringList parts = QString::fromUtf8(id.firmware).split('.');
    bool ok1 = false, ok2 = false;
    // Exactly two numeric parts are accepted: "2.10" gives 2 and 10, while "2.1.3" or "2.x" gives
    // nothing. The limit of 255 lets firmwareVersion() narrow both to a byte without loss.
    if (parts.size() != 2) return std::nullopt;
    const int major = parts[0].toInt(&ok1), minor = parts[1].toInt(&ok2);
    if (!ok1 || !ok2 || major < 0 || major > 255 || minor < 0 || minor > 255) return std::nullopt;
    return std::pair{major, minor};
  }

  int vmPreset() {
    std::lock_guard lock(mutex_);
    return vmPresetLocked();
  }
  int vmPresetLocked() const { return VM_PRESET_CAL1 + (preset_ - CAL1); }

  bool setOsdLock(bool on) {
    std::lock_guard lock(mutex_);
    if (!screen_) return false;
    osdLocked_ = on;
    return true;
  }

  bool presetState(VmPreset& p) {
    const auto s = screen();
    return s && VmPresetState(*s, vmPreset(), &p) == VM_OK;
  }

  bool setGain(eAxisColor axis, int offset, uint8_t value) {
    if (axis < Red || axis > Yellow || !isFirmwareVersionSupported()) return false;
    VmPreset p{};
    if (!presetState(p)) return false;
    // The monitor takes a preset as a whole, so it is read, changed in one entry and written back;
    // the tables and the other gains are sent back as they were read.
    p.hueSaturation[offset + axis] = value;
    const auto s = screen();
    return s && VmSetPresetState(*s, vmPreset(), &p) == VM_OK;
  }

  bool setWhite(const std::array<double, 2>& xy, const QString& name) {
    std::lock_guard lock(mutex_);
    white_ = xy;
    whiteName_ = name;
    return true;
  }

  bool setPrimary(int i, double x, double y) {
    if (!isChromaticity(x, y)) return false;
    std::lock_guard lock(mutex_);
    customPrimaries_[static_cast<size_t>(i)] = {x, y};
    return true;
  }

  // The pointer to member lets one body serve both the desired and the achieved value. Either is
  // absent until a calibration or luminance run has come far enough to record it, and cd is then
  // left untouched.
  bool runLuminance(double& cd, std::optional<double> Calibrator::*which) {
    std::lock_guard lock(mutex_);
    if (!(this->*which)) return false;
    cd = *(this->*which);
    return true;
  }

  template <typename F>
  bool held(F&& f) {
    std::lock_guard lock(mutex_);
    if (!calibration_) return false;
    f(*calibration_);
    return true;
  }

  bool primary(size_t i, double& x, double& y) {
    return held([&](const Calibration& c) { x = c.primaries[i][0], y = c.primaries[i][1]; });
  }

  // Keeps the preset's hue and saturation, which the monitor holds apart.
  static bool writePreset(int s, int preset, const VmPreset& tables, bool select) {
    const int vm = VM_PRESET_CAL1 + (preset - CAL1);
    VmPreset p = tables;
    VmPreset current{};
    if (VmPresetState(s, vm, &current) != VM_OK) return false;
    // Tables from compute() or identityTables() carry no gains of the user's, so sending them as
    // they are would overwrite the hue and saturation set on the monitor. Takes no lock and can
    // therefore be called with or without mutex_ held.
    std::copy(std::begin(current.hueSaturation), std::end(current.hueSaturation), std::begin(p.hueSaturation));
    if (VmSetPresetState(s, vm, &p) != VM_OK) return false;
    return !select || VmSetVcp(s, VM_VCP_PRESET, vm) == VM_OK;
  }

  // Starts a job on the library's thread with the latest measure observer.
  bool launch(std::function<int(Run&)> job, int count) {
    std::lock_guard lock(mutex_);
    // A run needs a selected monitor and at least one measure observer, and only one run exists at
    // a time. False means that nothing was started and that complete will not be called.
    if (busy_ || !screen_ || measureObservers_.empty()) return false;
    // This cannot deadlock although mutex_ is held: busy_ is cleared by the job under the same
    // mutex, so once it reads false here the old thread has no further need of the lock.
    worker_.wait();  // the last run's thread may still be winding down
    Run run;
    run.screen = *screen_;
    run.preset = preset_;
    run.observer = measureObservers_.back();
    run.messages = messageObservers_;
    run.count = count;
    run.colorSpace = colorSpace_;
    run.whiteName = whiteName_;
    run.targets.white = white_;
    if (colorSpace_ == Custom) run.targets.primaries = customPrimaries_;
    else run.targets.primaries = standardPrimaries(colorSpace_);
    run.targets.srgbCurve = srgbCurve_;
    run.targets.gamma = gamma_;
    run.targets.luminance = luminance_;
    run.targets.contrastRatio = contrastRatio_;
    {
      // The lock order is mutex_ first, then the exchange's mutex. Code on the worker thread must
      // never take mutex_ while it holds the exchange, or the two threads could block each other.
      // Clearing cancelled keeps a cancel of the last run from ending this one.
      std::lock_guard ex(run.observer->exchange.mutex);
      run.observer->exchange.cancelled = 0;
      run.observer->exchange.number = 0;
      run.observer->exchange.count = count;
    }
    worker_.job = [this, run, job]() mutable {
      const int code = job(run);
      // Under the lock and only while attached: a detached observer may be gone.
      std::lock_guard lock(mutex_);
      // Cleared before complete is posted, so an observer may start the next run from within
      // complete. The connection is queued, so the handler runs later in the observer's own thread
      // and not under this lock.
      busy_ = false;
      if (std::find(measureObservers_.begin(), measureObservers_.end(), run.observer) != measureObservers_.end())
        QMetaObject::invokeMethod(run.observer, "complete", Qt::QueuedConnection, Q_ARG(int, code));
    };
    busy_ = true;
    worker_.start();
    return true;
  }

  static void status(const Run& run, int s) {
    // Called directly on the library's thread, not on the observer's, so an implementation that
    // touches widgets has to pass the message on itself.
    for (IMessageObserver* m : run.messages) m->statusUpdate(s);
  }

  // A monitor takes its tables over DDC/CI a block at a time, which takes a
  // while; a cancel ends the wait at once. 0, or the cancel's code.
  static int transferBlock(const Run& run) {
    IMeasureObserver::Exchange& ex = run.observer->exchange;
    std::unique_lock lock(ex.mutex);
    // The predicate guards against spurious wake-ups: the wait ends early only for a cancel, and
    // otherwise lasts the full block time.
    ex.changed.wait_for(lock, kBlockTransferTime, [&] { return ex.cancelled != 0; });
    return static_cast<int>(ex.cancelled);
  }

  static unsigned cancelled(const Run& run) {
    std::lock_guard lock(run.observer->exchange.mutex);
    return run.observer->exchange.cancelled;
  }

  // Shows a patch (8-bit levels), has it measured and waits for the reading.
  // 0, or the code the run ends with.
  static int measure(Run& run, int r, int g, int b, Vec3& xyz) {
    // The request is written into the exchange under its mutex, the observer is asked to show and
    // measure, and this thread then sleeps until it is answered, cancelled or out of time. The
    // mutex is released in between, because the observer's slots may run at once and need it.
    IMeasureObserver::Exchange& ex = run.observer->exchange;
    {
      std::lock_guard lock(ex.mutex);
      if (ex.cancelled) return static_cast<int>(ex.cancelled);
      ex.target = {r / 255.0, g / 255.0, b / 255.0};
      ex.number = ++run.number;
      ex.waiting = true;
      // Has to be cleared before the observer is asked. An answer that arrives before the wait
      // begins is then still seen by the predicate, and the previous patch's answer is not taken
      // for this one.
      ex.answered = false;
    }
    status(run, kPatch);
    if (!QMetaObject::invokeMethod(run.observer, "display") || !QMetaObject::invokeMethod(run.observer, "measure")) {
      std::lock_guard lock(ex.mutex);
      ex.waiting = false;
      return kMeasureFailed;
    }
    std::unique_lock lock(ex.mutex);
    const bool answered = ex.changed.wait_for(lock, kMeasureTimeout, [&] { return ex.answered || ex.cancelled; });
    ex.waiting = false;
    // Checked before the timeout, so a cancel is reported with its own code even if it arrives at
    // the last moment.
    if (ex.cancelled) return static_cast<int>(ex.cancelled);
    if (!answered) return kTimeout;
    const CVAL::YxyColorValue v = ex.reading;
    // The negated comparison also refuses NaN. A luminance of 0 is allowed, as black may read
    // that, but its chromaticity must still be a valid one.
    if (!(v.Y >= 0) || !isChromaticity(v.x, v.y)) return kMeasureFailed;
    xyz = xyzOfYxy(v.Y, v.x, v.y);
    return 0;
  }

  // White, black and the primaries at full drive, then the greys.
  static int measureSet(Run& run, Readings& r, bool greys) {
    static const int full[5][3] = {{255, 255, 255}, {0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    // The targets are in the same order as the rows of full; a change to one needs the same change
    // to the other. The first patch that fails ends the set, leaving the later entries as they
    // were.
    Vec3* out[5] = {&r.white, &r.black, &r.primaries[0], &r.primaries[1], &r.primaries[2]};
    for (int i = 0; i < 5; ++i) {
      if (int c = measure(run, full[i][0], full[i][1], full[i][2], *out[i])) return c;
    }
    if (!greys) return 0;
    for (size_t k = 0; k < kGreyLevels.size(); ++k) {
      const int g = kGreyLevels[k];
      if (int c = measure(run, g, g, g, r.greys[k])) return c;
    }
    return 0;
  }

  int calibrate(Run& run);
  int calibrateLuminance(Run& run, double target);
  int send(Run& run, const Calibration& c);

  std::mutex mutex_;
  Worker worker_;
  std::vector<IMeasureObserver*> measureObservers_;
  std::vector<IMessageObserver*> messageObservers_;
  std::optional<int> screen_;
  bool osdLocked_ = false, busy_ = false;
  int preset_ = CAL1;
  int colorSpace_ = sRGB;
  Primaries customPrimaries_{{{0.64, 0.33}, {0.30, 0.60}, {0.15, 0.06}}};
  std::optional<std::array<double, 2>> white_{std::array<double, 2>{0.3127, 0.3290}};
  QString whiteName_ = QStringLiteral("D65");
  bool srgbCurve_ = false;
  double gamma_ = 2.2;
  std::optional<double> luminance_{120.0};
  std::optional<double> contrastRatio_;
  bool constantBrightness_ = false, doingUniformity_ = false;
  std::optional<double> desired_, achieved_;
  std::optional<Calibration> calibration_;
  QString calibrationPath_;
  Grid grid_;
  std::optional<Mat3> uniformityPrimaries_;
  std::vector<uint16_t> scaling_;
};


VmPreset identityTables() {
  VmPreset p{};
  for (int c = 0; c < 3; ++c)
    for (int i = 0; i < VM_CURVE_SIZE; ++i) {
      // Spreads the whole 16-bit range evenly over the curve: the first entry is 0 and the last
      // 65535. Input and output curves are both straight lines, so together they change nothing.
      const auto v = static_cast<uint16_t>(std::lround(i * 65535.0 / (VM_CURVE_SIZE - 1)));
      p.inputCurves[c][i] = p.outputCurves[c][i] = v;
    }
  // Entries 0, 4 and 8 are the diagonal of the 3 x 3 matrix stored row by row; the others are
  // already 0.
  for (int i = 0; i < 3; ++i) p.matrix[4 * i] = 1.0;
  return p;
}

// Patches of a calibration: five at the start, fourteen per measured set.
constexpr int kCalibrationPatches = 5 + 5 + static_cast<int>(kGreyLevels.size());
// Readings of a luminance calibration: the bisection over 0..100 and its two ends.
constexpr int kLuminancePatches = 9;
// Curve values sent in one block.
constexpr int kBlock = 26;

// Brings the panel to a known state, takes a first short set to choose the luminance setting,
// measures the full set there, computes the tables and writes them. The result replaces the
// calibration held only at the end; a run that fails or is cancelled leaves the earlier one held,
// though the monitor has been changed by then.
int Calibrator::calibrate(Run& run) {
  const int s = run.screen;
  if (isUsingContrastAdjustment()) {
    // Contrast at the middle uses the whole range without clipping the highlights.
    status(run, kContrast);
    static const int settings[][2] = {
        {VM_VCP_CONTRAST, 50}, {VM_VCP_RED_GAIN, 100}, {VM_VCP_GREEN_GAIN, 100}, {VM_VCP_BLUE_GAIN, 100}};
    for (const auto& v : settings) {
      if (VmSetVcp(s, v[0], v[1]) != VM_OK) return kPrepareFailed;
    }
  }
  // The panel is measured through the preset at identity.
  if (!writePreset(s, run.preset, identityTables(), true)) return kPresetFailed;

  status(run, kLuminance);
  int setting = 0, maximum = 0;
  if (VmGetVcp(s, VM_VCP_LUMINANCE, &setting, &maximum) != VM_OK) return kPrepareFailed;
  const std::optional<double> wanted = run.targets.luminance;
  // With a target, the first set is measured at the highest setting, so that the readings show how
  // far the panel can go. For native luminance the present setting is kept.
  if (wanted) setting = maximum;
  if (VmSetVcp(s, VM_VCP_LUMINANCE, setting) != VM_OK) return kPrepareFailed;
  Readings r;
  if (int c = measureSet(run, r, false)) return c;
  if (wanted) {
    const double top = maximumLuminance(r, run.targets);
    if (!(top > 0)) return kTransformsFailed;
    // The panels' white follows the setting as 30 + 2 x setting cd/m2: the
    // lowest setting that reaches the target, the matrix takes off the rest.
    const double share = *wanted / top;
    // Solves the panel's line for the setting. With a maximum of 100, a top of 200 and a target of
    // 121, the share is 0.605, of 230 that is 139.15, and (139.15 - 30) / 2 = 54.6 rounds up to
    // 55. A target below the panel's lowest light gives a negative number and is held at 0.
    setting = std::clamp(static_cast<int>(std::ceil((share * (30 + 2 * maximum) - 30) / 2)), 0, maximum);
    if (VmSetVcp(s, VM_VCP_LUMINANCE, setting) != VM_OK) return kPrepareFailed;
  }

  status(run, kMeasuring);
  std::optional<Result> result;
  for (;;) {
    if (int c = measureSet(run, r, true)) return c;
    result = compute(r, run.targets);
    if (!result) return kTransformsFailed;
    // Ends at once for native luminance, and otherwise when the target is reached or no higher
    // setting is left. As the setting rises with each pass, the loop always ends.
    if (!wanted || result->maximumLuminance >= *wanted || setting >= maximum) break;
    // Just short of the target: one step up and measure again.
    {
      std::lock_guard lock(run.observer->exchange.mutex);
      // The observer reads its progress from the exchange, so the new total has to be there before
      // the next patch is numbered; otherwise the number would pass the count.
      run.observer->exchange.count += 5 + static_cast<int>(kGreyLevels.size());
      run.count = run.observer->exchange.count;
    }
    if (VmSetVcp(s, VM_VCP_LUMINANCE, ++setting) != VM_OK) return kPrepareFailed;
  }
  // The last point at which a cancel is honoured. From here the tables are written and the
  // calibration is held, whatever arrives later.
  if (unsigned c = cancelled(run)) return static_cast<int>(c);

  status(run, kApplyColorSpace);
  status(run, kInputTables);
  status(run, kOutputTables);
  if (!writePreset(s, run.preset, result->preset, true)) return kPresetFailed;

  Calibration c;
  c.colorSpace = run.colorSpace;
  c.whiteNative = !run.targets.white;
  c.whitePointName = run.whiteName;
  c.luminanceNative = !wanted;
  c.gammaSrgb = run.targets.srgbCurve;
  c.gamma = run.targets.gamma;
  c.white = result->white;
  c.primaries = result->primaries;
  for (size_t i = 0; i < 3; ++i)
    for (size_t j = 0; j < 3; ++j) c.matrix[3 * i + j] = result->matrix[i][j];
  c.luminance = result->achievedLuminance;
  c.luminanceSetting = setting;
  c.contrastSetting = 50;
  // Taken from the monitor because writePreset() put the monitor's own hue and saturation into
  // what it sent, and result->preset lacks them.
  VmPresetState(s, VM_PRESET_CAL1 + (run.preset - CAL1), &c.preset);
  {
    std::lock_guard lock(mutex_);
    calibration_ = c;
    desired_ = result->desiredLuminance;
    achieved_ = result->achievedLuminance;
  }
  // Falling more than 1 percent short is reported as missed: for 120 cd/m2 the limit is 118.8. The
  // calibration is held and stays on the monitor in either case.
  return result->achievedLuminance < 0.99 * result->desiredLuminance ? kLuminanceMissed : kSuccess;
}

// Bisects the luminance setting, relying on white growing brighter as the setting rises. It
// changes neither the preset nor the calibration held, only the monitor's setting and the desired
// and achieved values.
int Calibrator::calibrateLuminance(Run& run, double target) {
  const int s = run.screen;
  status(run, kLuminance);
  int current = 0, maximum = 0;
  if (VmGetVcp(s, VM_VCP_LUMINANCE, &current, &maximum) != VM_OK) return kPrepareFailed;
  auto white = [&](int setting, double& Y) {
    if (VmSetVcp(s, VM_VCP_LUMINANCE, setting) != VM_OK) return static_cast<int>(kPrepareFailed);
    Vec3 xyz{};
    const int c = measure(run, 255, 255, 255, xyz);
    Y = xyz[1];
    return c;
  };
  // The lowest setting at or above the target, then the nearer of it and the one below.
  int lo = 0, hi = maximum;
  double Y = 0;
  // On a panel that gives 30 + 2 x setting, a target of 120.5 tries 50, 25, 38, 44, 47, 46 and 45
  // and ends with lo at 46.
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    if (int c = white(mid, Y)) return c;
    if (Y < target) lo = mid + 1;
    else hi = mid;
  }
  double above = 0, below = -1;
  // Needed even after the search, since lo may not have been measured: for a target out of reach
  // it climbs to the maximum, which the loop itself never tries.
  if (int c = white(lo, above)) return c;
  if (lo > 0) {
    if (int c = white(lo - 1, below)) return c;
  }
  // below stays at -1 when there is no lower setting, which a real reading cannot be. In the
  // example above, 46 gives 122 and 45 gives 120, so 45 is chosen for 120.5. A tie goes to the
  // higher setting.
  const bool lower = below >= 0 && std::abs(below - target) < std::abs(above - target);
  const double achieved = lower ? below : above;
  // The last reading was the one below: leave the monitor at the nearer one.
  if (VmSetVcp(s, VM_VCP_LUMINANCE, lower ? lo - 1 : lo) != VM_OK) return kPrepareFailed;
  {
    std::lock_guard lock(mutex_);
    desired_ = target;
    achieved_ = achieved;
  }
  // Within 2 percent on either side counts as reached: 117.6 to 122.4 for a target of 120.
  return std::abs(achieved - target) <= 0.02 * target ? kSuccess : kLuminanceMissed;
}

int Calibrator::send(Run& run, const Calibration& c) {
  const int s = run.screen;
  // Nothing reaches the monitor before the last step, so a cancelled or
  // failed send leaves it as it was.
  auto step = [&](int st) {
    status(run, st);
    return static_cast<int>(cancelled(run));
  };
  auto blocks = [&](int st) {
    if (int x = step(st)) return x;
    // Both curve stages send three channels of VM_CURVE_SIZE values, with the last block possibly
    // part full. This loop only paces and reports the transfer; the values themselves go out in
    // writePreset() below.
    for (int sent = 0; sent < 3 * VM_CURVE_SIZE; sent += kBlock) {
      if (int x = step(kPatch)) return x;
      if (int x = transferBlock(run)) return x;
    }
    return 0;
  };
  for (int st : {kSetPreset, kDisableOsd, kInitPipeline}) {
    if (int x = step(st)) return x;
  }
  if (isUsingContrastAdjustment()) {
    if (int x = step(kContrast)) return x;
  }
  if (int x = step(kLuminance)) return x;
  if (int x = blocks(kInputTables)) return x;
  if (int x = step(kMatrix)) return x;
  if (int x = blocks(kOutputTables)) return x;
  if (int x = step(kUniformity)) return x;
  if (int x = step(kUpdatePipeline)) return x;
  if (VmSetVcp(s, VM_VCP_LUMINANCE, c.luminanceSetting) != VM_OK ||
      VmSetVcp(s, VM_VCP_CONTRAST, c.contrastSetting) != VM_OK)
    return kPrepareFailed;
  if (!writePreset(s, run.preset, c.preset, true)) return kPresetFailed;
  // A calibration saved without uniformity data leaves the monitor's zone scaling, and whether it
  // is switched on, as they are.
  if (!c.zones.empty() && (VmSetZoneScaling(s, c.zones.data(), static_cast<int32_t>(c.zones.size())) != VM_OK ||
                           VmSwitchZoneScaling(s, 1) != VM_OK))
    return kPresetFailed;
  return kSuccess;
}

bool Calibrator::start() {
  return launch([this](Run& r) { return calibrate(r); }, kCalibrationPatches);
}

bool Calibrator::startLuminanceCalibration(double cd) {
  // Checked here, before a thread is started, with the same limits as setLuminance(). The target
  // belongs to this run alone and does not change the one set for calibrate().
  if (!(cd > 0 && cd < 10000)) return false;
  return launch([this, cd](Run& r) { return calibrateLuminance(r, cd); }, kLuminancePatches);
}

bool Calibrator::startSendCalibration() {
  std::optional<Calibration> c;
  {
    std::lock_guard lock(mutex_);
    // Copied in a scope of its own because launch() takes mutex_ again. The run then sends this
    // copy, even if another calibration is loaded before it starts.
    c = calibration_;
  }
  if (!c) return false;
  // The count is 0 because a send shows no patches to measure; progress is reported through the
  // message observers.
  return launch([this, c = *c](Run& r) { return send(r, c); }, 0);
}

} // namespace
} // namespace temperon

extern "C" TEMPERON_EXPORT ColorCalibrator* TemperonColorCalibrator(void) {
  // Built on the first call, which C++ guarantees to happen once even with several threads, and
  // shared by every caller. The library keeps ownership, so callers must not delete the pointer.
  static temperon::Calibrator calibrator;
  return &calibrator;
}
