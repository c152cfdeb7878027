/*
 * Every operation passes through rec(), which writes one entry of the form name(arguments) and
 * looks up the boolean answer under the bare name. Values handed back through reference parameters
 * come from public fields or constants, and most are written whatever the answer is. A few queries
 * return a field of their own and leave the looked-up answer unused. A mutex guards the record, so
 * one thread can add calls while another reads them. A test takes the calibrator from
 * freshRecordingCalibrator(), sets the fields, runs the program and then reads recorded().
 */
#pragma once
// A monitor-calibration library that records every call with its arguments
// and answers as the test says. It is built as a library of its own with the
// real library's entry point, so the program reaches it by the same lookup
// it uses in production (the library's path from the environment).

#include "Temperon.h"

#include <QMap>
#include <QStringList>

#include <mutex>
#include <vector>

// The lock covers the record and the lookup in rec(). The other fields are read without it, so set
// them while no other thread is calling the library.
class RecordingCalibrator : public ColorCalibrator {
 public:
  // ---- What the test reads and sets
  QStringList calls;
  // A call's answer by name; true when not set.
  QMap<QString, bool> answers;
  // Handed out by both scan() and isMultipleConnectionSupported(). Empty at first, so a scan then
  // answers true with no display found.
  std::vector<uint16_t> displays;
  // Returned directly by isMultipleConnectionSupported(); an entry in answers under that name
  // changes nothing.
  bool multipleConnection = false;
  uint8_t firmwareMajor = 1, firmwareMinor = 2;
  // The parentheses matter: they make twelve gains of 50, where braces would make a list of two,
  // 12 and 50.
  std::vector<uint8_t> gains = std::vector<uint8_t>(12, 50);
  double desired = 120.0, achieved = 95.5;
  QMap<QString, QString> headerSerials;  // calibration file path -> serial
  int gridRows = 3, gridColumns = 5;
  // The last table given to uniformitySetScaling(). The record holds only its length, so a test
  // that needs the values looks here.
  std::vector<uint16_t> scaling;
  // Returned directly by the queries of the same meaning, past answers, so these are set here and
  // not by call name.
  bool nativeWhite = false, nativeLuminance = false, srgbGamma = false, contrastAdjustment = false;
  // Observers are borrowed, never deleted here. One measure observer is held, the latest attached,
  // while message observers add up.
  IMeasureObserver* measureObserver = nullptr;
  std::vector<IMessageObserver*> messageObservers;

  // Empties the record alone: answers, fields and attached observers stay as they are.
  void clear() {
    std::lock_guard lock(mutex);
    calls.clear();
  }
  // Returns a copy made under the lock, so the caller can walk it while further calls are being
  // recorded.
  QStringList recorded() {
    std::lock_guard lock(mutex);
    return calls;
  }
  // The recorded calls whose name is one of these, in order.
  QStringList recorded(const QStringList& names) {
    // The name is the text before the first parenthesis and must match whole: asking for
    // setWhitePoint picks "setWhitePoint(6500)" but not "setWhitePointNative()".
    QStringList picked;
    for (const QString& call : recorded())
      if (names.contains(call.section(QLatin1Char('('), 0, 0)))
        picked << call;
    return picked;
  }

  // ---- The library's operations
  bool attach(IMeasureObserver* o) override {
    // Both attach overloads record the name attach and share its answer; the argument tells them
    // apart. The observer is stored even when the answer is false.
    measureObserver = o;
    return rec("attach", "measure");
  }
  bool attach(IMessageObserver* o) override {
    messageObservers.push_back(o);
    return rec("attach", "message");
  }
  bool detach(IMeasureObserver* o) override {
    // A detach of an observer that has since been replaced leaves the newer one in place.
    if (measureObserver == o) measureObserver = nullptr;
    return rec("detach", "measure");
  }
  bool detach(IMessageObserver* o) override {
    // Removes all equal entries, so an observer attached twice is gone after one detach.
    std::erase(messageObservers, o);
    return rec("detach", "message");
  }
  bool scan(const QString& key, std::vector<uint16_t>& d) override {
    d = displays;
    return rec("scan", key);
  }
  bool isMultipleConnectionSupported(const QString& key, std::vector<uint16_t>& d) override {
    d = displays;
    // Called for the record only; its answer is dropped in favour of the field.
    rec("isMultipleConnectionSupported", key);
    return multipleConnection;
  }
  bool setCurrentDisplay(const QString& key, const QString& serial) override {
    // Arguments are joined by a bare comma without quoting, so a key that held a comma would read
    // as one argument more.
    return rec("setCurrentDisplay", key + "," + serial);
  }
  bool setCurrentDisplayDirect(const QString& key, int display) override {
    return rec("setCurrentDisplayDirect", key + "," + QString::number(display));
  }
  bool closeCurrentDisplay() override { return rec("closeCurrentDisplay"); }
  bool firmwareVersion(uint8_t& major, uint8_t& minor) override {
    major = firmwareMajor;
    minor = firmwareMinor;
    return rec("firmwareVersion");
  }
  bool isFirmwareVersionSupported() override { return rec("isFirmwareVersionSupported"); }
  bool setCurrentPreset(int preset) override { return rec("setCurrentPreset", QString::number(preset)); }
  bool sendCurrentPreset() override { return rec("sendCurrentPreset"); }
  bool sendDisableOsdControls() override { return rec("sendDisableOsdControls"); }
  bool sendEnableOsdControls() override { return rec("sendEnableOsdControls"); }
  // The byte goes through num() as a double, so 50 is written as "50" and not as the character
  // with that code.
  bool setHue(eAxisColor axis, uint8_t value) override { return rec("setHue", num(axis) + "," + num(value)); }
  bool setSaturation(eAxisColor axis, uint8_t value) override {
    return rec("setSaturation", num(axis) + "," + num(value));
  }
  bool getHueSaturation(std::vector<uint8_t>& g) override {
    g = gains;
    return rec("getHueSaturation");
  }
  bool setColorSpace(int c) override { return rec("setColorSpace", num(c)); }
  // This overload and the one with x and y share a name and an answer. The record tells them apart
  // by argument count: setWhitePoint(6500) against setWhitePoint(0.3127,0.329).
  bool setWhitePoint(double kelvin) override { return rec("setWhitePoint", num(kelvin)); }
  bool setWhitePoint(double x, double y) override { return rec("setWhitePoint", num(x) + "," + num(y)); }
  bool setWhitePointIlluminant(int i) override { return rec("setWhitePointIlluminant", num(i)); }
  bool setWhitePointNative() override { return rec("setWhitePointNative"); }
  bool setRedPrimary(double x, double y) override { return rec("setRedPrimary", num(x) + "," + num(y)); }
  bool setGreenPrimary(double x, double y) override { return rec("setGreenPrimary", num(x) + "," + num(y)); }
  bool setBluePrimary(double x, double y) override { return rec("setBluePrimary", num(x) + "," + num(y)); }
  bool setGamma(double g) override { return rec("setGamma", num(g)); }
  bool setGammaSrgb() override { return rec("setGammaSrgb"); }
  bool setLuminance(double c) override { return rec("setLuminance", num(c)); }
  bool setNativeLuminance() override { return rec("setNativeLuminance"); }
  bool setContrastRatio(double r) override { return rec("setContrastRatio", num(r)); }
  bool setContrastRatioNative() override { return rec("setContrastRatioNative"); }
  bool setConstantBrightness(bool on) override { return rec("setConstantBrightness", num(on)); }
  bool setDoingUniformity(bool on) override { return rec("setDoingUniformity", num(on)); }
  bool setUniformity(bool on) override { return rec("setUniformity", num(on)); }
  bool start() override { return rec("start"); }
  bool startLuminanceCalibration(double c) override { return rec("startLuminanceCalibration", num(c)); }
  bool desiredLuminance(double& c) override {
    c = desired;
    return rec("desiredLuminance");
  }
  bool achievedLuminance(double& c) override {
    c = achieved;
    return rec("achievedLuminance");
  }
  bool isUsingContrastAdjustment() override {
    rec("isUsingContrastAdjustment");
    return contrastAdjustment;
  }
  bool testApplyColorSpace() override { return rec("testApplyColorSpace"); }
  bool finalizeCalibration() override { return rec("finalizeCalibration"); }
  bool stateSetCalibrationPath(const QString& p) override { return rec("stateSetCalibrationPath", p); }
  bool stateCalibrationPath(QString& p) override {
    p = QStringLiteral("/calibrations");
    return rec("stateCalibrationPath");
  }
  bool stateProfileName(QString& n) override {
    n = QStringLiteral("Panel.icc");
    return rec("stateProfileName");
  }
  bool stateSave(const QString& p, const QString& s) override { return rec("stateSave", p + "," + s); }
  bool stateLoad(const QString& p, const QString& s) override { return rec("stateLoad", p + "," + s); }
  bool stateIsCalibrationLoaded() override { return rec("stateIsCalibrationLoaded"); }
  bool isSaveCalibrationSupported() override { return rec("isSaveCalibrationSupported"); }
  bool readCalibrationHeader(const QString& path, QString& name, QString& date, QString& serial) override {
    // Only the file name is recorded, so the expected text does not depend on the folder a test
    // works in. The lookup below needs the full path as the program passes it. Without an entry
    // the outputs stay untouched and the result is false, whatever answers holds.
    rec("readCalibrationHeader", path.section(QLatin1Char('/'), -1));
    if (!headerSerials.contains(path)) return false;
    name = path.section(QLatin1Char('/'), -1);
    date = QStringLiteral("2026-01-01T00:00:00");
    serial = headerSerials.value(path);
    return true;
  }
  bool startSendCalibration() override { return rec("startSendCalibration"); }
  bool colorSpaceName(QString& n) override {
    n = QStringLiteral("sRGB");
    return rec("colorSpaceName");
  }
  bool whitePointName(QString& n) override {
    n = QStringLiteral("D65");
    return rec("whitePointName");
  }
  bool isWhitePointNative() override {
    rec("isWhitePointNative");
    return nativeWhite;
  }
  // The white point and the three primaries get the same pair from point(); a test can tell them
  // apart by the recorded name only.
  bool whitePoint(double& x, double& y) override { return point("whitePoint", x, y); }
  bool redPrimary(double& x, double& y) override { return point("redPrimary", x, y); }
  bool greenPrimary(double& x, double& y) override { return point("greenPrimary", x, y); }
  bool bluePrimary(double& x, double& y) override { return point("bluePrimary", x, y); }
  bool stateColorMatrix(std::vector<double>& m) override {
    m = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    return rec("stateColorMatrix");
  }
  bool luminance(double& c) override {
    // A constant, independent of the desired and achieved fields, which serve calls of their own.
    c = 120.0;
    return rec("luminance");
  }
  bool isNativeLuminance() override {
    rec("isNativeLuminance");
    return nativeLuminance;
  }
  bool gamma(double& v) override {
    v = 2.2;
    return rec("gamma");
  }
  bool isGammaSrgb() override {
    rec("isGammaSrgb");
    return srgbGamma;
  }
  bool uniformityDeviceGridSize(int& rows, int& columns) override {
    rows = gridRows;
    columns = gridColumns;
    return rec("uniformityDeviceGridSize");
  }
  bool uniformitySetGridSize(int rows, int columns) override {
    return rec("uniformitySetGridSize", num(rows) + "," + num(columns));
  }
  bool uniformitySetPrimaryMeasurements(const std::vector<_KvColor*>& t, const std::vector<_KvColor*>& m) override {
    // Records the two lengths, not the colours: lists of four and four give "4,4".
    return rec("uniformitySetPrimaryMeasurements", num(int(t.size())) + "," + num(int(m.size())));
  }
  bool uniformitySetGridMeasurements(int row, int column, const std::vector<_KvColor*>& t,
                                     const std::vector<_KvColor*>& m) override {
    return rec("uniformitySetGridMeasurements", num(row) + "," + num(column) + "," + handle(t) + "," + handle(m));
  }
  bool uniformityStart() override { return rec("uniformityStart"); }
  bool uniformityComputeScaling(std::vector<uint16_t>& s) override {
    // The length is fixed at 45 and does not follow gridRows and gridColumns when a test changes
    // them.
    s = std::vector<uint16_t>(45, 8000);
    return rec("uniformityComputeScaling");
  }
  bool uniformitySetScaling(const std::vector<uint16_t>& s) override {
    scaling = s;
    return rec("uniformitySetScaling", num(int(s.size())));
  }
  bool uniformitySave() override { return rec("uniformitySave"); }
  bool resetUniformity() override { return rec("resetUniformity"); }

  // Uses Qt's default of six significant digits: 0.31271234 is recorded as "0.312712" and 1234567
  // as "1.23457e+06". A bool becomes "1" or "0".
  static QString num(double v) { return QString::number(v); }
  // The test hands small integers as colour handles.
  static QString handle(const std::vector<_KvColor*>& v) {
    // The pointer's own value is printed and never followed, so a handle made from 7 reads as "7".
    // A list with no entry or more than one gives "?".
    return v.size() == 1 ? QString::number(reinterpret_cast<quintptr>(v.front())) : QStringLiteral("?");
  }

 private:
  // rec("setHue", "2,50") adds "setHue(2,50)", and without arguments "start()" and the like keep
  // their empty parentheses. The answer is looked up by name alone, so it holds for each call of
  // that name whatever its arguments.
  bool rec(const char* name, const QString& args = QString()) {
    std::lock_guard lock(mutex);
    const QString key = QString::fromLatin1(name);
    calls << key + "(" + args + ")";
    return answers.value(key, true);
  }
  bool point(const char* name, double& x, double& y) {
    x = 0.3127;
    y = 0.329;
    return rec(name);
  }
  // Not recursive: a method that holds it must not call rec(), clear() or recorded().
  std::mutex mutex;
};

// The program's calibrator as the recording library, nothing recorded and
// every call answering true; null when the lookup finds another library.
inline RecordingCalibrator* freshRecordingCalibrator() {
  auto* recorder = static_cast<RecordingCalibrator*>(ColorCalibrator::getInstance());
  if (recorder) {
    // The calibrator is one static object that outlives a test, so what the last test left is
    // removed here. The other fields and the observers keep their values; a test that depends on
    // them sets them itself.
    recorder->clear();
    recorder->answers.clear();
  }
  return recorder;
}
