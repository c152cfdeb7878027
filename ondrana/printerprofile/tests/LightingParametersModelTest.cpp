// The viewing lighting of the printer profiles: the choices, the saved
// illuminant measurements, ASCII readings, lighting settings files and the
// shared viewing lighting the factory's model writes.

#include "formats/cxf3/CxfWrapper.h"
#include "formats/cxf3/CxfLightingExport.h"
#include "engine/tests/EngineTestSupport.h"
#include "core/LightingInfo.h"
#include "printerprofile/LightingParametersModel.h"
#include "core/MeasuredColorValue.h"
#include "app/ModelFactory.h"
#include "app/ProgramRegistration.h"
#include "core/SpectralColorValue.h"
#include "workflow/StringsFactory.h"
#include "core/TestChartInfo.h"
#include "settings/ViewingConditions.h"
#include "workflow/WorkflowModel.h"
#include "core/WorkflowSettings.h"
#include "settings/WorkspaceUtilities.h"
#include "core/XYZColorValue.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace lightingtest {

// 36 values rising from 0.2 to 0.9, times the scale: a scale of 2.0 gives 0.4 to 1.8. Different
// scales let a test tell one spectrum from another.
std::vector<double> rampSpectrum(double scale) {
  std::vector<double> values;
  for (int i = 0; i < 36; ++i) values.push_back(scale * (0.2 + 0.02 * i));
  return values;
}

// File names are appended directly to this path, so it has to end with a separator.
QString ambientFolder() { return WorkspaceUtilities::spectroAmbientMeasurementsPath(); }

// Writes a measurement under the given name, with a spectrum or with XYZ values alone. A fatal
// check in here ends this helper but not the test that called it.
void saveAmbient(const QString& name, bool withSpectrum) {
  KvCT::MeasuredColorValue measured(eIlluminationAmbient, nullptr);
  if (withSpectrum)
    measured.addColorValue(new KvCT::SpectralColorValue(rampSpectrum(1.0), kCalibrationStandardKvGA));
  else
    measured.addColorValue(new KvCT::XYZColorValue(96.4, 100.0, 82.5));
  // SetUp() removes the folder, so it has to be made again before the first file is saved.
  ASSERT_TRUE(QDir().mkpath(ambientFolder()));
  ASSERT_TRUE(saveMeasuredColorToCxf(measured, ambientFolder() + name + ".cxf"));
}

// The file is closed when the function returns, so a reader opened afterwards finds the whole
// text.
void writeText(const QString& path, const QByteArray& text) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(text);
}

// Numbers from 0.5 upwards in steps of 0.01, six to a line: 0.5 to 0.55 fill the first line. 36
// numbers make six full lines, and 35 end in a blank instead of a line break.
QByteArray numbersText(int count) {
  QByteArray text;
  for (int i = 0; i < count; ++i) text += QByteArray::number(0.5 + i * 0.01) + (i % 6 == 5 ? "\n" : " ");
  return text;
}

// Looks for part of a line anywhere in the log. Searches that include the full path of a file in
// the temporary folder match messages about that file.
bool logHas(const QString& text) {
  for (const QString& line : enginetest::mainLog())
    if (line.contains(text))
      return true;
  return false;
}

class LightingModel : public ::testing::Test {
 protected:
  // The folders and the remembered selection are cleared before the model is made, so measurements
  // left by another test are not offered. The model comes last because making it already writes
  // into the shared lighting.
  void SetUp() override {
    enginetest::useBuiltEngine();
    WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 2);
    QDir(ambientFolder()).removeRecursively();
    QDir(WorkspaceUtilities::backlightAmbientMeasurementsPath()).removeRecursively();
    WorkflowSettings::instance()->setLastIlluminantSelectionFile(QString());
    model = std::make_unique<LightingParametersModel>(CxfWrapper::instance(), nullptr, &chart, &shared);
  }
  TestChartInfo chart;
  LightingInfo shared;
  // Declared after the chart and the lighting it points to, so it is destroyed before them.
  std::unique_ptr<LightingParametersModel> model;
  QTemporaryDir temp;
};

}  // namespace lightingtest

using namespace lightingtest;

TEST(LightingParametersModelTest, StartsWithTheTwelveStandardIlluminantsByCode) {
  const QMap<int, LightingInfo>& lightings = LightingParametersModel::instance().lightings();
  // A QMap gives its keys in ascending order, so the list fixes the exact set of codes. Code 2 and
  // the codes 13 to 15 are absent, and a test below relies on 2 not being offered.
  EXPECT_EQ(lightings.keys(), (QList<int>{1, 3, 7, 10, 11, 12, 16, 17, 18, 19, 20, 21}));
  const struct {
    int code;
    const char* name;
  } cases[] = {{1, "D50"}, {3, "D65"}, {7, "A"}, {10, "F1"}, {21, "F12"}};
  for (const auto& c : cases) {
    // QMap::value() gives a default entry for a missing code and does not fail, so the code and
    // the name are compared as well as the kind.
    EXPECT_EQ(lightings.value(c.code).kind(), LightingInfo::kStandardIlluminant) << c.code;
    EXPECT_EQ(lightings.value(c.code).illuminantType(), c.code);
    EXPECT_EQ(lightings.value(c.code).name(), QLatin1String(c.name));
  }
}

TEST(LightingParametersModelTest, ReadsTheChartRecordItWasGiven) {
  LightingParametersModel none;
  // A model made without a chart answers null, so a caller has to check before using it.
  EXPECT_EQ(none.testChartInfo(), nullptr);
  TestChartInfo chart;
  LightingParametersModel model(&chart);
  EXPECT_EQ(model.testChartInfo(), &chart);
  EXPECT_EQ(model.standardIlluminants().keys(), LightingParametersModel::instance().lightings().keys());
}

// Nothing is chosen in this test before the first checks: the lighting they see was written when
// the fixture made the model.
TEST_F(LightingModel, ANewModelWritesD50IntoTheSharedLighting) {
  EXPECT_EQ(shared.kind(), LightingInfo::kStandardIlluminant);
  EXPECT_EQ(shared.illuminantType(), 1);
  EXPECT_EQ(shared.spectrum.coordinates().size(), 36u);
  // The addresses are compared: the model works on the shared record itself and not on a copy, so
  // a change through the model is seen by the other users of the record.
  EXPECT_EQ(&model->lighting(), &shared);
  EXPECT_FALSE(model->hasMeasuredAmbient());
  model->setColorTemperature(6500);
  // With no ambient measured this falls back to D50, code 1, and does not keep the 6500 K set just
  // before.
  model->useMeasuredAmbient();
  EXPECT_EQ(model->illuminantType(), 1);
}

TEST_F(LightingModel, EachChoiceReplacesTheWholeLightingAndRefreshes) {
  // The expected values after each choice, where -1 marks a field that does not apply. Kind 0 is a
  // standard illuminant and 1 a daylight temperature. Code 2 is not offered and leaves kind -1,
  // which is no lighting at all, yet it still refreshes the view.
  const struct {
    const char* what;
    std::function<void(LightingParametersModel&)> choose;
    int kind;
    int code;
    double kelvin;
  } cases[] = {
      {"F11", [](LightingParametersModel& m) { m.setStandardIlluminant(20); }, 0, 20, -1},
      {"daylight", [](LightingParametersModel& m) { m.setColorTemperature(5000); }, 1, -1, 5000},
      {"D55 is not offered", [](LightingParametersModel& m) { m.setStandardIlluminant(2); }, -1, -1, -1},
      {"no ambient yet", [](LightingParametersModel& m) { m.useMeasuredAmbient(); }, 0, 1, -1},
  };
  for (const auto& c : cases) {
    // Each case starts from 7000 K, so a choice that replaced just part of the lighting would
    // leave that temperature behind. The spy is made afterwards and does not count this change.
    model->setColorTemperature(7000);
    QSignalSpy view(model.get(), &LightingParametersModel::sgUpdateView);
    c.choose(*model);
    EXPECT_EQ(view.count(), 1) << c.what;
    EXPECT_EQ(model->lightingKind(), c.kind) << c.what;
    EXPECT_EQ(model->illuminantType(), c.code) << c.what;
    EXPECT_EQ(model->colorTemperature(), c.kelvin) << c.what;
    EXPECT_EQ(model->isMeasuredLighting(), false) << c.what;
  }
}

TEST_F(LightingModel, AKeptMeasurementBecomesLightingAndAmbient) {
  KvCT::MeasuredColorValue noSpectrum(eIlluminationAmbient, nullptr);
  noSpectrum.addColorValue(new KvCT::XYZColorValue(90, 100, 80));
  QSignalSpy view(model.get(), &LightingParametersModel::sgUpdateView);
  // A measurement without a spectrum is dropped whole: no refresh, and the lighting stays D50.
  model->onDone(noSpectrum);
  EXPECT_EQ(view.count(), 0);
  EXPECT_EQ(model->illuminantType(), 1);

  KvCT::MeasuredColorValue measured(eIlluminationAmbient, nullptr);
  measured.addColorValue(new KvCT::SpectralColorValue(rampSpectrum(2.0), kCalibrationStandardKvGA));
  model->onDone(measured);
  EXPECT_EQ(view.count(), 1);
  EXPECT_TRUE(model->isMeasuredLighting());
  EXPECT_TRUE(model->hasMeasuredAmbient());
  EXPECT_EQ(shared.spectrum.coordinates(), rampSpectrum(2.0));
  // The ambient is kept apart from the current lighting, so choosing D65 in between does not lose
  // it and it can be taken up again.
  model->setStandardIlluminant(3);
  model->useMeasuredAmbient();
  EXPECT_TRUE(model->isMeasuredLighting());
  // A measurement that was just taken has no name yet, unlike one loaded from a saved file.
  EXPECT_EQ(shared.name(), QString());
}

TEST_F(LightingModel, SavedMeasurementsAreTheReadableFilesOfTheirFolder) {
  saveAmbient("Office", true);
  EXPECT_EQ(model->listSavedIlluminants(false), QStringList{"Office"});
  // One saved file is not enough for a yes. The answer turns true further down, when the second
  // one is there.
  EXPECT_FALSE(model->hasSavedIlluminants(false));
  // The flag selects a separate set of measurements, so Office does not show up under true.
  EXPECT_TRUE(model->listSavedIlluminants(true).isEmpty());
  // A file the loader cannot read is not offered.
  writeText(ambientFolder() + "a.cxf.bak", "x");
  saveAmbient("booth", true);
  // The order ignores case: by character code the capital O would come before the small b.
  EXPECT_EQ(model->listSavedIlluminants(false), (QStringList{"booth", "Office"}));
  EXPECT_TRUE(model->hasSavedIlluminants(false));

  QSignalSpy view(model.get(), &LightingParametersModel::sgUpdateView);
  model->loadSavedIlluminant("Office", false);
  EXPECT_EQ(view.count(), 1);
  EXPECT_TRUE(model->isMeasuredLighting());
  EXPECT_EQ(shared.name(), "Office");
  EXPECT_EQ(shared.spectrum.coordinates().size(), 36u);
  // Loading remembers the name as the last selection. Unlike a measurement handed to onDone(), it
  // does not become the ambient.
  EXPECT_EQ(model->lastIlluminantSelection(), "Office");
  EXPECT_FALSE(model->hasMeasuredAmbient());

  // The folder in the path does not count and the extension is matched without regard to case: the
  // name booth is taken from it and loaded from the saved measurements.
  model->loadIlluminantFile("/elsewhere/booth.CXF", false);
  EXPECT_EQ(shared.name(), "booth");
  // Another extension is refused without a refresh, so the count stays at the two loads before it.
  model->loadIlluminantFile(ambientFolder() + "booth.txt", false);
  EXPECT_EQ(view.count(), 2);
}

TEST_F(LightingModel, NamesThatAreNotSavedMeasurementsChangeNothing) {
  // The text for no selection can be empty here, and an empty name is tested separately, so a
  // plain word takes its place.
  const QString none = StringsFactory::instance()->noneText.isEmpty() ? QStringLiteral("None")
                                                                      : StringsFactory::instance()->noneText;
  // A file of that name really exists, so the refusal comes from the name itself and not from a
  // missing file.
  saveAmbient(none, true);
  saveAmbient("Office", true);
  QDir().mkpath(temp.path() + "/up");
  const QString outside = temp.path() + "/up/away";
  // This file exists too, outside the folder. The relative path to it in the list below leads to a
  // real file and must still be refused.
  saveMeasuredColorToCxf(KvCT::MeasuredColorValue(eIlluminationAmbient, nullptr), outside + ".cxf");
  QSignalSpy view(model.get(), &LightingParametersModel::sgUpdateView);
  for (const QString& name : {none, QStringLiteral("missing"), QStringLiteral("../Office"), QString(),
                              QDir(ambientFolder()).relativeFilePath(outside)}) {
    model->loadSavedIlluminant(name, false);
    if (name != none)
      model->removeSavedIlluminant(name, false);
    // D50, code 1, is what the fixture started with, so an unchanged code shows that neither the
    // load nor the removal touched the lighting.
    EXPECT_EQ(model->illuminantType(), 1) << name.toStdString();
  }
  EXPECT_EQ(view.count(), 0);
  // The removal of ../Office must not reach the saved Office either.
  EXPECT_TRUE(QFile::exists(ambientFolder() + "Office.cxf"));
}

TEST_F(LightingModel, AFileWithoutSpectrumStoresNoneAndStillRefreshes) {
  saveAmbient("xyzOnly", false);
  // An older selection is set first, so the test can tell a cleared entry from one that was left
  // as it was.
  WorkflowSettings::instance()->setLastIlluminantSelectionFile("Office");
  QSignalSpy view(model.get(), &LightingParametersModel::sgUpdateView);
  model->loadSavedIlluminant("xyzOnly", false);
  EXPECT_EQ(view.count(), 1);
  // With no spectrum in the file the lighting is D50, and neither the old name nor the new one is
  // remembered. The view is refreshed all the same, unlike with a name that is refused.
  EXPECT_EQ(model->illuminantType(), 1);
  EXPECT_NE(WorkflowSettings::instance()->lastIlluminantSelectionFile(), "Office");
  EXPECT_NE(WorkflowSettings::instance()->lastIlluminantSelectionFile(), "xyzOnly");
}

TEST_F(LightingModel, RemovingASavedMeasurementLoadsTheFirstLeft) {
  saveAmbient("alpha", true);
  saveAmbient("beta", true);
  // The measurement to be removed is the one in use, so its removal has to bring in another
  // lighting.
  model->loadSavedIlluminant("beta", false);
  QSignalSpy view(model.get(), &LightingParametersModel::sgUpdateView);
  model->removeSavedIlluminant("beta", false);
  EXPECT_FALSE(QFile::exists(ambientFolder() + "beta.cxf"));
  EXPECT_EQ(shared.name(), "alpha");
  // The removal refreshes twice, one time more than a plain load. The spy was made after beta was
  // loaded and does not count that.
  EXPECT_EQ(view.count(), 2);
  // With the last one gone there is nothing left to load, and the list is simply empty.
  model->removeSavedIlluminant("alpha", false);
  EXPECT_TRUE(model->listSavedIlluminants(false).isEmpty());
}

TEST_F(LightingModel, AsciiReadingsOfThirtySixOrThreeNumbers) {
  // The number of values decides the kind: 36 are a spectrum, 3 are XYZ and 35 are refused.
  // Reading stops at the first word that is no number, so a leading word gives a count of 0, and
  // the numbers after "end" are not read, which leaves the three before it as a valid XYZ. The
  // count is compared through the log message of a refusal.
  const struct {
    const char* file;
    QByteArray text;
    bool ok;
    bool spectral;
    int count;
  } cases[] = {
      {"spectrum.txt", numbersText(36), true, true, 36},
      {"xyz.txt", "96.42 100 82.49\n", true, false, 3},
      {"short.txt", numbersText(35), false, false, 35},
      {"words.txt", "Illuminant " + numbersText(36), false, false, 0},
      {"trailing.txt", numbersText(3) + " end 1 2 3", true, false, 3},
      // The path as given, not its Latin-1 form.
      {"Lichtmessung \xe5\x85\x89.txt", numbersText(36), true, true, 36},
  };
  for (const auto& c : cases) {
    const QString path = temp.filePath(QString::fromUtf8(c.file));
    writeText(path, c.text);
    KvCT::MeasuredColorValue out(eIlluminationAmbient, nullptr);
    QSignalSpy animate(model.get(), &LightingParametersModel::sgAnimateUpdate);
    EXPECT_EQ(model->readMeasurementFromAscii(path, out), c.ok) << c.file;
    // Receives the value found by the two queries below, whose yes or no is what the test looks
    // at.
    KvCT::ColorValue* value = nullptr;
    EXPECT_EQ(out.colorValue(KvCT::KvCS_Spectral, value), c.spectral) << c.file;
    EXPECT_EQ(out.colorValue(KvCT::KvCS_XYZ, value), c.ok && !c.spectral) << c.file;
    // The page is asked to animate after a reading that succeeded and not after a refusal.
    EXPECT_EQ(animate.count(), c.ok ? 1 : 0) << c.file;
    if (c.ok)
      EXPECT_EQ(animate.at(0).at(0).value<Step>(), Step::LightingParameters);
    else
      EXPECT_TRUE(logHas(QString("Unrecognized measurement, File='%1', coordinates=%2.").arg(path).arg(c.count)))
          << c.file;
  }
  // An empty name and a file that cannot be opened each leave a message of their own, apart from
  // the one about unrecognized values.
  KvCT::MeasuredColorValue out;
  EXPECT_FALSE(model->readMeasurementFromAscii(QString(), out));
  EXPECT_TRUE(logHas("readMeasurementFromAscii(): Empty filename."));
  EXPECT_FALSE(model->readMeasurementFromAscii(temp.filePath("absent.txt"), out));
  EXPECT_TRUE(logHas("Error opening file '" + temp.filePath("absent.txt") + "'."));
}

TEST_F(LightingModel, LightingSettingsFilesRoundTrip) {
  const struct {
    const char* what;
    std::function<void(LightingParametersModel&)> choose;
    int kind;
    bool ambientAfter;
  } cases[] = {
      {"F7", [](LightingParametersModel& m) { m.setStandardIlluminant(16); }, 0, false},
      // A daylight lighting has no name: its curve becomes the ambient.
      {"daylight", [](LightingParametersModel& m) { m.setColorTemperature(6200); }, 1, true},
  };
  for (const auto& c : cases) {
    c.choose(*model);
    // A copy, because shared goes on changing with the next case while the file is compared with
    // what was saved.
    const LightingInfo saved = shared;
    const QString path = temp.filePath(QString(c.what) + ".lxf");
    ASSERT_TRUE(model->saveToFile(path)) << c.what;
    // The reader writes into its own record, so what arrives there can have come from the file
    // alone. It starts as D50, code 1, which differs from both cases.
    LightingInfo other;
    LightingParametersModel reader(CxfWrapper::instance(), nullptr, &chart, &other);
    // The spies are made after the reader, so they count the one refresh caused by the file.
    QSignalSpy animate(&reader, &LightingParametersModel::sgAnimateUpdate);
    QSignalSpy view(&reader, &LightingParametersModel::sgUpdateView);
    ASSERT_TRUE(reader.readLightingSettings(path)) << c.what;
    EXPECT_EQ(other.kind(), c.kind) << c.what;
    EXPECT_EQ(other.illuminantType(), saved.illuminantType()) << c.what;
    // Compared with a small tolerance, as the temperature has been written to the file and read
    // back.
    EXPECT_NEAR(other.colorTemperature(), saved.colorTemperature(), 1e-6) << c.what;
    EXPECT_EQ(reader.hasMeasuredAmbient(), c.ambientAfter) << c.what;
    EXPECT_EQ(animate.count(), 1);
    EXPECT_EQ(view.count(), 1);
  }
  // An empty path is refused and not passed on to be written.
  EXPECT_FALSE(model->saveToFile(QString()));
}

TEST_F(LightingModel, AMeasuredLightingFromAFileIsSavedOnceInsideTheAmbientFolder) {
  const struct {
    const char* name;
    const char* file;
  } cases[] = {{"Office", "Office.cxf"}, {"../../escape", nullptr}, {"a/b", nullptr}};
  for (const auto& c : cases) {
    // The folder is emptied for each case, so the single file found at the end was written by this
    // reading.
    QDir(ambientFolder()).removeRecursively();
    QDir().mkpath(ambientFolder());
    KvCT::MeasuredColorValue measured(eIlluminationAmbient, nullptr);
    measured.addColorValue(new KvCT::SpectralColorValue(rampSpectrum(1.5), kCalibrationStandardKvGA));
    model->onDone(measured);
    // The name is set on the shared record, which is the model's own lighting, so saveToFile()
    // writes it without being told.
    shared.setName(c.name);
    const QString path = temp.filePath("measured.lxf");
    ASSERT_TRUE(model->saveToFile(path));
    LightingInfo other;
    LightingParametersModel reader(CxfWrapper::instance(), nullptr, &chart, &other);
    ASSERT_TRUE(reader.readLightingSettings(path)) << c.name;
    EXPECT_TRUE(reader.isMeasuredLighting());
    // The record keeps the name exactly as the file had it. A name with path parts affects the
    // file name at most.
    EXPECT_EQ(other.name(), QString(c.name));
    const QStringList files = QDir(ambientFolder()).entryList(QDir::Files);
    // The names with path parts must still give one file directly in the ambient folder. What that
    // file is called is left open, and the table holds null for them.
    ASSERT_EQ(files.size(), 1) << c.name;
    if (c.file)
      EXPECT_EQ(files.first(), c.file);
    EXPECT_FALSE(QFile::exists(temp.filePath("escape.cxf")));
    EXPECT_FALSE(QDir(ambientFolder() + "a").exists());
  }
  // An existing saved measurement of that name is left alone.
  model->setColorTemperature(5000);
  // The scale of 3.0 differs from the 1.0 that saveAmbient() writes, so if reading replaced the
  // saved Office file its bytes would change.
  shared = LightingInfo(KvCT::SpectralColorValue(rampSpectrum(3.0), kCalibrationStandardKvGA));
  shared.setName("Office");
  ASSERT_TRUE(model->saveToFile(temp.filePath("office.lxf")));
  saveAmbient("Office", true);
  const QByteArray before = vdt::test::readFile(ambientFolder() + "Office.cxf");
  ASSERT_TRUE(model->readLightingSettings(temp.filePath("office.lxf")));
  EXPECT_EQ(vdt::test::readFile(ambientFolder() + "Office.cxf"), before);
}

TEST_F(LightingModel, BadFilesLeaveTheLightingAsItWas) {
  model->setStandardIlluminant(7);
  ASSERT_TRUE(model->saveToFile(temp.filePath("good.lxf")));
  // The truncated file is half of one that was saved correctly, so the cut is its sole defect. The
  // foreign one is well-formed XML with a CxF root but without lighting settings.
  const QByteArray good = vdt::test::readFile(temp.filePath("good.lxf"));
  writeText(temp.filePath("truncated.lxf"), good.left(good.size() / 2));
  writeText(temp.filePath("foreign.lxf"), "<?xml version=\"1.0\"?><cc:CxF xmlns:cc=\"x\"/>");
  // The good file held illuminant A, code 7, so a partly applied file would show against these
  // 4000 K.
  model->setColorTemperature(4000);
  QSignalSpy view(model.get(), &LightingParametersModel::sgUpdateView);
  for (const char* file : {"truncated.lxf", "foreign.lxf", "absent.lxf"}) {
    EXPECT_FALSE(model->readLightingSettings(temp.filePath(file))) << file;
    EXPECT_EQ(model->colorTemperature(), 4000) << file;
  }
  EXPECT_EQ(view.count(), 0);
  // The two messages keep two failures apart: a file that cannot be read, and one that is read but
  // holds no lighting settings.
  EXPECT_TRUE(logHas("Failed to read Lighting Settings from file - " + temp.filePath("absent.lxf")));
  EXPECT_TRUE(logHas("Failed to de-serialize Lighting Settings from - " + temp.filePath("foreign.lxf")));
  // A profile without embedded data.
  writeText(temp.filePath("plain.icc"), QByteArray(256, 'x'));
  EXPECT_FALSE(model->loadFromProfile(temp.filePath("plain.icc")));
  // The backlight road is given a file that does not exist, and it too must leave the lighting
  // alone.
  EXPECT_FALSE(model->loadBacklightDataFromProfile(temp.filePath("absent.icc")));
  EXPECT_EQ(model->colorTemperature(), 4000);
  // An unwritable place keeps no partial file.
  EXPECT_FALSE(model->saveToFile(temp.filePath("no/such/folder/x.lxf")));
}

TEST_F(LightingModel, ViewingSpotPatchesAndMeasurementReset) {
  model->ensureViewingSpotPatches();
  EXPECT_EQ(chart.getNumberViewingReflectiveSpotPatches(), 1);
  EXPECT_EQ(chart.getPatches(KvCT::kPatchKindViewingEmissiveSpot, WorkflowModel::session()).size(), 1);
  // The second call must find the patch of the first and add no other, so it can be repeated
  // without harm.
  model->ensureViewingSpotPatches();
  EXPECT_EQ(chart.getNumberViewingReflectiveSpotPatches(), 1);
  // A state is set first, so the reset has something to undo.
  chart.setMeasurementState(2, WorkflowKind::PrinterProfilePro);
  model->resetViewingMeasurements();
  EXPECT_EQ(chart.getCalibrationStandard(), 1);
}

TEST_F(LightingModel, TheFactorysModelWritesTheSharedViewingLighting) {
  // The services are registered before the factory is made, as the factory builds its model in a
  // running program.
  registerProgramServices();
  ModelFactory factory(nullptr, CxfWrapper::instance());
  // The test takes over the model it gets. It is declared after the factory and so destroyed
  // first, while the records it points to still exist.
  std::unique_ptr<LightingParametersModel> made(factory.createLightingParametersModel());
  ASSERT_TRUE(made);
  EXPECT_EQ(made->testChartInfo(), &factory.testChartInfo());
  made->setColorTemperature(5500);
  // The temperature set on the model appears in the first of the factory's two viewing conditions,
  // so the two share one record.
  EXPECT_EQ(factory.viewingConditions().first.colorTemperature(), 5500);
}
