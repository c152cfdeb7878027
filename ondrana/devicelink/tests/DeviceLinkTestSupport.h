#pragma once
// The device link's two sides for tests: printer profiles of the simulated
// press built from charts read on it (the second press prints every dot
// larger), each carrying its measurements, and LittleCMS transforms to
// compare a link with the profiles it joins.
#include "formats/cxf3/REZParametersAccess.h"
#include "workflow/WorkflowButton.h"
#include "workflow/WorkflowView.h"
#include "build/PrinterProfileBuild.h"
#include "workflow/WorkFlow.h"
#include "build/CreateProfileThread.h"
#include "app/MainFrame.h"
#include "core/LightingInfo.h"
#include "measurement/MeasurementModel.h"
#include "engine/tests/PressChartSupport.h"
#include "core/ProfileSettingsInfo.h"
#include "printerprofile/REZParametersModel.h"
#include "TestSupport.h"
#include "workflow/WorkflowModel.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMap>
#include <QSignalSpy>
#include <QStringList>

#include <gtest/gtest.h>
#include <lcms2.h>

#include <array>
#include <cmath>
#include <random>
#include <vector>

namespace linktest {

// What the user does on the link workflow's frame: a file dropped on a step
// button, a step entered, an item of a combo box picked.
inline void dropOnButton(MainFrame& frame, const char* button, const char* signal, const QString& path) {
  QObject* target = frame.pages().workflowView->button(QString::fromLatin1(button));
  ASSERT_TRUE(target) << button;
  ASSERT_TRUE(QMetaObject::invokeMethod(target, signal, Q_ARG(QString, path))) << button;
}
inline void enterStep(MainFrame& frame, Step step) {
  ASSERT_TRUE(QMetaObject::invokeMethod(&frame, "onWorkflowButtonPressed", Q_ARG(Step, step)));
  QApplication::processEvents();
}
inline void chooseItem(QComboBox* box, const QString& text) {
  const int index = box->findText(text);
  ASSERT_GE(index, 0) << text.toStdString();
  box->setCurrentIndex(index);
  emit box->activated(index);
  emit box->activated(text);
}

inline const std::vector<double> kLinkChartLevels = {0, 25, 50, 75, 100};

// The second press prints every dot larger: x^0.8 of the asked coverage.
inline std::array<double, 4> gainedDots(const std::array<double, 4>& cmyk) {
  std::array<double, 4> out{};
  for (int i = 0; i < 4; ++i)
    out[i] = 100.0 * std::pow(cmyk[i] / 100.0, 0.8);
  return out;
}

inline void fillGainedPressChart(TestChartInfo& chart, WorkflowKind workflowType) {
  QList<KvCT::Patch> patches;
  int index = 0;
  for (double c : kLinkChartLevels)
    for (double m : kLinkChartLevels)
      for (double y : kLinkChartLevels)
        for (double k : kLinkChartLevels) {
          const std::array<double, 4> asked{c, m, y, k};
          KvCT::Patch patch =
              presschart::pressPatch(chartparams::makeValue(KvCT::KvCS_CMYK, {c, m, y, k}), gainedDots(asked));
          patch.setPatchIndex(index++);
          patches << patch;
        }
  chart.setTitle(QStringLiteral("Gained press chart"));
  chart.colorSpace = 1;
  chart.setAnchorCalibration(kCalibrationStandardKvGA);
  chart.setCorePatches(patches);
  chart.setCalibrationStandard(kCalibrationStandardKvGA, workflowType);
  chart.setSelectedMeasurementCondition(2);
}

// Lab of CMYK (percent) through a profile's colorimetric A2B, optionally
// after a device link.
class LinkLab {
 public:
  explicit LinkLab(const QString& profile, const QString& link = QString()) {
    lab_ = cmsCreateLab4Profile(nullptr);
    profile_ = cmsOpenProfileFromFile(profile.toLocal8Bit().constData(), "r");
    if (!link.isEmpty())
      link_ = cmsOpenProfileFromFile(link.toLocal8Bit().constData(), "r");
    if (!profile_ || (!link.isEmpty() && !link_))
      return;
    std::vector<cmsHPROFILE> chain;
    if (link_)
      chain.push_back(link_);
    chain.push_back(profile_);
    chain.push_back(lab_);
    transform_ = cmsCreateMultiprofileTransform(chain.data(), cmsUInt32Number(chain.size()), TYPE_CMYK_DBL,
                                                TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE);
  }
  ~LinkLab() {
    if (transform_)
      cmsDeleteTransform(transform_);
    for (cmsHPROFILE h : {link_, profile_, lab_})
      if (h)
        cmsCloseProfile(h);
  }
  bool ok() const { return transform_ != nullptr; }
  cmsCIELab operator()(const std::array<double, 4>& cmyk) const {
    cmsCIELab lab{};
    cmsDoTransform(transform_, cmyk.data(), &lab, 1);
    return lab;
  }

 private:
  cmsHPROFILE lab_ = nullptr;
  cmsHPROFILE profile_ = nullptr;
  cmsHPROFILE link_ = nullptr;
  cmsHTRANSFORM transform_ = nullptr;
};

// The entries of a profile's 'meta' dictionary, name to value.
inline QMap<QString, QString> metaOf(cmsHPROFILE profile) {
  QMap<QString, QString> entries;
  auto* dict = static_cast<cmsHANDLE>(cmsReadTag(profile, cmsSigMetaTag));
  for (const cmsDICTentry* e = dict ? cmsDictGetEntryList(dict) : nullptr; e; e = cmsDictNextEntry(e))
    entries.insert(QString::fromWCharArray(e->Name), e->Value ? QString::fromWCharArray(e->Value) : QString());
  return entries;
}

// `count` seeded CMYK (percent) within the source press's ink limit.
inline std::vector<std::array<double, 4>> seededInks(unsigned seed, int count = 100, double limit = 260) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> ink(0.0, 100.0);
  std::vector<std::array<double, 4>> inks;
  while (int(inks.size()) < count) {
    const std::array<double, 4> cmyk{ink(random), ink(random), ink(random), ink(random)};
    if (cmyk[0] + cmyk[1] + cmyk[2] + cmyk[3] <= limit)
      inks.push_back(cmyk);
  }
  return inks;
}

// Both printer profiles, built once per process: the press and the gained press.
// `inkLimit` (percent, 0 for the settings' default) is the total ink the
// profile is built within.
inline bool buildPrinterProfile(const QString& path, bool gained, double inkLimit = 0);

inline const QStringList& profiles() {
  static QStringList paths;
  if (paths.isEmpty()) {
    const QString folder = vdt::test::makeTempFolder(QStringLiteral("link-sides"));
    const QString source = folder + QStringLiteral("/press.icc");
    const QString destination = folder + QStringLiteral("/gained press.icc");
    if (buildPrinterProfile(source, false) && buildPrinterProfile(destination, true))
      paths << source << destination;
  }
  return paths;
}

// The gained press profiled within `inkLimit` percent of total ink, built
// once per process; empty when the build failed.
inline QString inkLimitedProfile(double inkLimit) {
  static QMap<double, QString> paths;
  if (!paths.contains(inkLimit)) {
    const QString path = vdt::test::makeTempFolder(QStringLiteral("link-limited")) +
                         QStringLiteral("/gained press %1.icc").arg(inkLimit);
    paths.insert(inkLimit, buildPrinterProfile(path, true, inkLimit) ? path : QString());
  }
  return paths.value(inkLimit);
}

inline bool buildPrinterProfile(const QString& path, bool gained, double inkLimit) {
  TestChartInfo chart;
  REZInfo rez;
  MeasurementModel measurementModel(nullptr, &chart);
  REZParametersModel rezModel(nullptr, nullptr, &chart, &rez);
  gMeasurementModel = &measurementModel;
  gREZParametersModel = &rezModel;
  // The REZ documents reach the program's REZ data through the hook.
  REZHooks::programREZParameters = []() -> REZParametersAccess* { return gREZParametersModel; };
  WorkFlow::createInstance(WorkflowKind::PrinterProfilePro);
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
  if (gained)
    fillGainedPressChart(chart, WorkflowKind::PrinterProfilePro);
  else
    presschart::fillPressChart(chart, kLinkChartLevels, WorkflowKind::PrinterProfilePro);
  ProfileSettingsInfo settings;
  settings.setDefaults(true);
  settings.setDeviceColorSpace(1);
  if (inkLimit > 0) settings.setTotalInkLimit(inkLimit);
  LightingInfo lighting{int32_t(1)};
  CreateProfileThread thread(WorkflowKind::PrinterProfilePro);
  QSignalSpy spy(&thread, &CreateProfileThread::sgProfilingThreadFinished);
  thread.startPrinterCreation(chart, settings, lighting, path, WorkFlow::currentMeasurementCondition(), runningPrinterBuild());
  const bool finished = spy.wait(600000);
  thread.wait(10000);
  gMeasurementModel = nullptr;
  gREZParametersModel = nullptr;
  REZHooks::programREZParameters = nullptr;
  delete WorkFlow::getInstance();
  WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
  return finished && spy.count() == 1 && spy.at(0).at(0).toBool() && QFileInfo::exists(path);
}

}  // namespace linktest
