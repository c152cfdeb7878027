/*
 * A build is started through the exported calls, and its callbacks fill a record that the test
 * then inspects. The callbacks find that record through one process-wide pointer, so it must be
 * set before a build starts and only one build can be watched at a time. The test thread sleeps on
 * the record's condition variable until an end has been counted. The finished file is then opened
 * with LittleCMS, independently of the engine, to compare its colours with the press.
 */
#pragma once
// Drives the exported profile creator from tests: patches from the
// simulated press, the callback record, and waiting for the one end report.

#include "../TestHelpers.h"
#include "PressModel.h"
#include "VantorPrinting.h"

#include <lcms2.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vantor::test {

// What the callbacks have seen, guarded by m. Nothing resets it, so each build needs a fresh one:
// with ends left at 1, the next wait would return at once.
struct Reports {
  std::mutex m;
  std::condition_variable cv;
  int begins = 0, ends = 0;
  std::vector<double> progress;
  int64_t status = -99;
  bool ordered = true;  // begin before progress before end
  std::vector<std::thread::id> threads;
  std::chrono::steady_clock::time_point endedAt;
};

// A global slot, because the callbacks receive only integers and no pointer through which a test
// could pass its own record.
inline Reports*& currentReports() {
  static Reports* r = nullptr;
  return r;
}

inline void onBegin(int64_t) {
  Reports& r = *currentReports();
  std::lock_guard l(r.m);
  // A begin after progress or an end breaks the order. A second begin straight after the first
  // does not, which is why begins are counted as well.
  if (r.ends || !r.progress.empty())
    r.ordered = false;
  ++r.begins;
  r.threads.push_back(std::this_thread::get_id());
}
inline void onUpdate(int64_t, double f) {
  Reports& r = *currentReports();
  {
    std::lock_guard l(r.m);
    if (!r.begins || r.ends)
      r.ordered = false;
    r.progress.push_back(f);
    r.threads.push_back(std::this_thread::get_id());
  }
  // Wakes tests that wait for a given progress, not only those waiting for the end.
  r.cv.notify_all();
}
inline void onEnd(int64_t, int64_t status) {
  Reports& r = *currentReports();
  {
    std::lock_guard l(r.m);
    if (!r.begins)
      r.ordered = false;
    ++r.ends;
    r.status = status;
    // Taken inside the callback, so a measured stopping time leaves out how long the waiting
    // thread takes to wake.
    r.endedAt = std::chrono::steady_clock::now();
    r.threads.push_back(std::this_thread::get_id());
  }
  r.cv.notify_all();
}

inline KvProfileCreatorCallbacks callbackRecord() { return {1, &onBegin, &onUpdate, &onEnd, 0}; }

// Waits for the end report (up to a minute); false on timeout.
inline bool waitForEnd(Reports& r) {
  std::unique_lock l(r.m);
  return r.cv.wait_for(l, std::chrono::seconds(120), [&] { return r.ends > 0; });
}

// Owns its colour handles. Target i belongs to measurement i, and a test that swaps a handle must
// release the old one itself.
struct Patches {
  std::vector<KvHandle> targets, measurements;
  ~Patches() {
    for (KvHandle h : targets)
      KvColorRelease(h);
    for (KvHandle h : measurements)
      KvColorRelease(h);
  }
};

inline void addPatch(Patches& p, const Cmyk& cmyk, const science::Lab& lab) {
  p.targets.push_back(color(KV_CS_CMYK, {cmyk[0], cmyk[1], cmyk[2], cmyk[3]}));
  p.measurements.push_back(color(KV_CS_LAB, {lab.L, lab.a, lab.b}));
}

inline Patches pressPatches(const std::vector<Cmyk>& chart, const Press& press) {
  Patches p;
  for (const Cmyk& c : chart)
    addPatch(p, c, press(c));
  return p;
}

struct Separation {
  int curveType = 3;
  double blackStart = 10, blackLimit = 95, gcr = 50;
  int totalInk = 320;
  int tableSize = 1;
  int version = 4;
};

// The caller releases the returned params; the black generation and ink limit handles are released
// here.
inline KvHandle makeParams(const Separation& s) {
  int64_t err = 0;
  const double* k = nullptr;
  const double* l = nullptr;
  int32_t n = 0;
  KvBlackGenerationGetPresetBlackCurve(s.curveType, &k, &l, &n, s.blackStart, s.blackLimit);
  KvHandle bg = KvBlackGenerationCreate(0, 1, k, l, n, s.curveType, s.gcr, &err);
  KvHandle ink = KvInkLimitCreate(KV_CS_CMYK, s.totalInk, &err);
  KvHandle params = KvProfilePrinterParamsCreate(&err);
  KvProfilePrinterParamsSetColorSpace(params, KV_CS_CMYK, &err);
  KvProfilePrinterParamsSetBlackGeneration(params, bg, &err);
  KvProfilePrinterParamsSetInkLimit(params, ink, &err);
  KvProfilePrinterParamsSetMeasurementType(params, 1, &err);
  KvProfilePrinterParamsSetTableSizeAToBWithEnum(params, s.tableSize, KV_CS_CMYK, &err);
  KvProfilePrinterParamsSetTableSizeBToAWithEnum(params, s.tableSize, &err);
  KvProfilePrinterParamsSetProfileVersion(params, s.version, &err);
  KvBlackGenerationRelease(bg);
  KvInkLimitRelease(ink);
  return params;
}

// Builds a profile and waits for its end; returns the end status. `adjust`
// sets more parameters before the build starts.
inline int64_t build(Patches& patches, const std::string& path, const Separation& s, Reports& reports,
                     const std::function<void(KvHandle)>& adjust = {}) {
  // Set before the start, since the first callback may come before the start call returns.
  currentReports() = &reports;
  Str out(path);
  const KvProfileCreatorCallbacks record = callbackRecord();
  KvHandle creator = KvProfileCreatorCreate(patches.targets.data(), patches.measurements.data(), out.h,
                                            static_cast<int32_t>(patches.targets.size()), &record);
  // Codes from -100 down are this helper's own: -100 no creator, -101 start refused, -102 no end
  // in time. A status above -100 therefore came from the end report.
  if (creator <= 0)
    return -100;
  KvHandle params = makeParams(s);
  // Runs last, so it can override anything taken from the Separation.
  if (adjust)
    adjust(params);
  const bool started = KvProfileCreatorBuildProfileAsync(creator, params);
  KvProfilePrinterParamsRelease(params);
  if (!started) {
    KvProfileCreatorRelease(creator);
    return -101;
  }
  const bool ended = waitForEnd(reports);
  KvProfileCreatorRelease(creator);
  return ended ? reports.status : -102;
}

// Colour transforms of a built profile by lcms, absolute colorimetric.
class ProfileCheck {
 public:
  explicit ProfileCheck(const std::string& path, int intent = INTENT_ABSOLUTE_COLORIMETRIC) {
    profile_ = cmsOpenProfileFromFile(path.c_str(), "r");
    lab_ = cmsCreateLab4Profile(nullptr);
    // If the file does not open, both transforms stay null and ok() is false; check it before
    // calling lab() or cmyk().
    if (profile_) {
      // LittleCMS's double CMYK format counts ink in per cent, 0 to 100, as Cmyk does, so values
      // pass through unscaled.
      toLab_ = cmsCreateTransform(profile_, TYPE_CMYK_DBL, lab_, TYPE_Lab_DBL, intent, cmsFLAGS_NOCACHE);
      toCmyk_ = cmsCreateTransform(lab_, TYPE_Lab_DBL, profile_, TYPE_CMYK_DBL, intent, cmsFLAGS_NOCACHE);
    }
  }
  ~ProfileCheck() {
    if (toLab_)
      cmsDeleteTransform(toLab_);
    if (toCmyk_)
      cmsDeleteTransform(toCmyk_);
    if (profile_)
      cmsCloseProfile(profile_);
    cmsCloseProfile(lab_);
  }
  bool ok() const { return toLab_ && toCmyk_; }
  cmsHPROFILE profile() const { return profile_; }
  science::Lab lab(const Cmyk& c) const {
    double in[4] = {c[0], c[1], c[2], c[3]};
    cmsCIELab out;
    cmsDoTransform(toLab_, in, &out, 1);
    return {out.L, out.a, out.b};
  }
  Cmyk cmyk(const science::Lab& l) const {
    cmsCIELab in{l.L, l.a, l.b};
    double out[4];
    cmsDoTransform(toCmyk_, &in, out, 1);
    return {out[0], out[1], out[2], out[3]};
  }

 private:
  cmsHPROFILE profile_ = nullptr, lab_ = nullptr;
  cmsHTRANSFORM toLab_ = nullptr, toCmyk_ = nullptr;
};

} // namespace vantor::test
