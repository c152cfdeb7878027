/*
 * Gives each test a fresh skin and resources folder, resets the page's static hooks, and writes
 * the files the page will list. SetUp runs first, then one of the engine helpers may add profiles
 * to the resources folder, then the test writes its references and tolerance sets, and makePage
 * comes last because pressing a family reads them. What the page tells the user and the signals it
 * sends are collected in the fixture. The pressel functions switch the printer library and read
 * back the calls it recorded.
 */
#include "ChartsFixture.h"

#include "Binder.h"
#include "ConfigurationUtilities.h"
#include "KvDeviceHelper.h"
#include "Preferences.h"
#include "TestSupport.h"
#include "Vantor.h"
#include "kvChartMeasurementGrid.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QStackedWidget>

#include <cstdlib>

namespace chartstest {

void ChartsTest::SetUp() {
  skin = std::make_unique<skintest::TestSkin>();
  resources = skin->root();
  for (const char* icon : {"profilecover", "verificationcover", "spot", "iccprofile"})
    skin->picture("targetdisplay", icon, QSize(300, 76));
  configuration = resources + "/versions/1 EU";
  QDir().mkpath(configuration + "/References");
  QDir().mkpath(configuration + "/tolerances");
  QDir().mkpath(resources + "/profiles");
  ConfigurationUtilities::currentRegion = "EU";
  KvDeviceHelper::LastUsedZaDav = 0;
  KvDeviceHelper::LastUsedQeSorta = 0;
  TargetSelectionByDeviceWidget::isZaDav3LA = [] { return false; };
  TargetSelectionByDeviceWidget::releaseStage = [] { return 3; };
  // The hooks from here on stand in for dialogs, so no test waits for a user: messages are
  // collected, questions are answered with no, and choosing a file returns an empty name. This one
  // refers to the fixture and is valid only as long as it lives.
  TargetSelectionByDeviceWidget::tellUser = [this](const QString& m) { toldUser << m; };
  TargetSelectionByDeviceWidget::confirm = [](const QString&) { return false; };
  TargetSelectionByDeviceWidget::chooseSaveFile = [](const QString&, const QString&) { return QString(); };
  vdt::measuring::optimizationSources = nullptr;
}

// The page goes before the skin it was built on, in the reverse order of their creation.
void ChartsTest::TearDown() {
  page.reset();
  vdt::measuring::optimizationSources = nullptr;
  skin.reset();
}

void ChartsTest::useRealEngineWithProfiles() {
  enginetest::useRealEngine();
  const QDir shipped(QStringLiteral(VDT_BUNDLE_ROOT "/Verdanto.app/Contents/Resources/profiles"));
  // The results of the copies are not looked at here; the two checks below catch a missing
  // profile. A failed check ends only this helper, but as a fatal failure during SetUp it also
  // keeps the test body from running.
  for (const QString& name : shipped.entryList(QDir::Files))
    QFile::copy(shipped.filePath(name), resources + "/profiles/" + name);
  ASSERT_TRUE(QFile::exists(resources + "/profiles/VDT Generic CMYK Profile.icc"));
  ASSERT_TRUE(QFile::exists(resources + "/profiles/Korvel Generic Lab Profile.icm"));
}

void ChartsTest::useFakeEngineWithProfiles() {
  enginetest::useFakeEngine();
  enginetest::writeFakeProfile(resources + "/profiles/VDT Generic CMYK Profile.icc", "Generic CMYK");
  enginetest::writeFakeProfile(resources + "/profiles/Korvel Generic Lab Profile.icm", "Lab", 1, "abst");
}

// Replaces the current page, so references from earlier calls become invalid. The signal is
// connected before the type is set and the family pressed, so targetSelectedCount includes signals
// sent while the list is filled.
TargetSelectionByDeviceWidget& ChartsTest::makePage(int targetType, int family) {
  page = std::make_unique<TargetSelectionByDeviceWidget>();
  QObject::connect(page.get(), &TargetSelectionByDeviceWidget::targetSelected, [this] { ++targetSelectedCount; });
  page->setTargetType(targetType);
  if (family >= 0)
    pressFamily(family);
  return *page;
}

void ChartsTest::pressFamily(int family) { page->deviceImage_Action(family); }

QStringList ChartsTest::rowNames(const kvListBox* list) {
  QStringList out;
  for (int r = 0; r < list->rowCount(); ++r)
    out << list->item(r, 0)->text();
  return out;
}

// The labels are indexed like the pages of the stack. It needs a page from makePage with a current
// index of 0 or more.
QString ChartsTest::description() const {
  return page->selectionInfo[size_t(page->selectionType->currentIndex())]->text();
}

void useRecordingPressel() { usePresselAt(QStringLiteral(VDT_RECORDING_PRESSEL)); }

// The variable is set before the reset so that the next call finds the new path. RecorderReset is
// called only for the recording library and clears calls left by an earlier test.
void usePresselAt(const QString& path) {
  ::setenv("VDT_PRESSEL_LIBRARY", QFile::encodeName(path).constData(), 1);
  vdt::binder::pressel().reset();
  if (path == QLatin1String(VDT_RECORDING_PRESSEL))
    vdt::binder::pressel().call<void()>("RecorderReset");
}

// Returns the calls in index order, as copies that do not depend on the library's own text.
QStringList presselCalls() {
  QStringList out;
  const int n = vdt::binder::pressel().call<int32_t()>("RecorderCallCount");
  for (int i = 0; i < n; ++i)
    out << QString::fromUtf8(vdt::binder::pressel().call<const char*(int32_t)>("RecorderCallAt", i));
  return out;
}

// Patch i gets C i x 10 and L 50 + i, so the default four run from C 0 to 30 and L 50 to 53. With
// 0 patches the chart is saved empty. Missing folders are created before saving.
void writeReference(const QString& file, const QString& chartName, int verificationType, const QString& referenceName,
                    int patches) {
  QStringList names;
  QVector<KvColorRefPtr> sources, references;
  for (int i = 0; i < patches; ++i) {
    names << QString("P%1").arg(i + 1);
    sources << std::make_shared<KvColorRef>(QVector<double>{double(i * 10), 20, 30, 0}, Vantor::kvColorSpaceCMYK);
    references << std::make_shared<KvColorRef>(QVector<double>{50.0 + i, 1, 2}, Vantor::kvColorSpaceLab);
  }
  kvChartMeasurementGrid chart(names, sources, references, 1, patches, 1, 6, false);
  chart.setTestChartName(chartName);
  chart.setTestChartFormat("ISO Coated");
  chart.setCustomTolerance(referenceName);
  chart.setVerificationType(verificationType);
  QDir().mkpath(QFileInfo(file).absolutePath());
  chart.Save(file);
}

void writeToleranceSet(const QString& folder, const QString& name, const QString& chartFormat) {
  QString xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Tolerances Name=\"%1\" ChartFormat=\"%2\">\n"
                "  <QCDescription Name=\"%1\" ChartFormat=\"%2\" ToleranceSetNames=\"Standard\" "
                "MaximumDeltaE=\"10\" AverageDeltaE=\"4\"/>\n</Tolerances>\n";
  // Both values go in with a single arg call, so a "%2" inside the name is not replaced again.
  // They are escaped for the XML attributes, while the file name uses the name as given.
  vdt::test::writeFile(folder + "/" + name + ".qet", xml.arg(name.toHtmlEscaped(), chartFormat.toHtmlEscaped()).toUtf8());
}

} // namespace chartstest
