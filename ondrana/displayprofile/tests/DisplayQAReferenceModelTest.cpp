// The display QA reference model on the bundled engine: the QA criteria of
// an engine-built display profile and of a foreign one, choosing displays
// with their active profiles, and saving the reference as a measurement file
// read back by the program's own reader.

#include "displayprofile/tests/BundledEngine.h"
#include "ExportedFunctions.h"
#include "formats/cxf3/Cxf3MeasurementFile.h"
#include "core/DeviceColorValues.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "displayprofile/tests/DisplayLogLines.h"
#include "display/DisplayProfileUtil.h"
#include "display/DisplayQAReferenceInfo.h"
#include "displayprofile/DisplayQAReferenceModel.h"
#include "core/LabColorValue.h"
#include "core/MeasuredColorValue.h"
#include "displayprofile/tests/ScreenProfileSupport.h"
#include "settings/tests/SettingsTestSupport.h"
#include "workflow/WorkFlow.h"
#include "workflow/WorkflowModel.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <lcms2.h>

#include <gtest/gtest.h>

#include <memory>

#include <unistd.h>

namespace {

// Patches that differ from one another by a fixed step, each with an RGB target and one Lab
// reading. For i = 2 the target is 20, 235, 128 and the reading 26, 3, -6. The RGB values stay
// within 0 to 255 for up to 26 patches.
QList<KvCT::Patch> referenceSet(int count) {
  QList<KvCT::Patch> patches;
  for (int i = 0; i < count; ++i) {
    KvCT::Patch patch;
    patch.addTargetColor(KvCT::RgbColorValue(std::vector<double>{10.0 * i, 255.0 - 10.0 * i, 128.0}));
    auto* measured = new KvCT::MeasuredColorValue(eIlluminationMode(2), &patch);
    measured->addColorValue(new KvCT::LabColorValue(std::vector<double>{20.0 + 3.0 * i, 5.0 - i, -10.0 + 2.0 * i},
                                                    KvCT::KvIlluminantType(1), KvCT::KvObserverType(0)));
    patch.addMeasuredColor(measured);
    patches.append(patch);
  }
  return patches;
}

// A file that cannot be opened gives the same empty array as an empty file, so comparisons need
// saved bytes known to have content.
QByteArray bytesOfFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Gives each test two profile files in a temporary folder and a model working on a record the test
// can reach. Tests set up a situation by writing to record_ directly, call model_, and then read
// the outcome from the same record.
class QAReferenceModel : public BundledEngineTest {
 protected:
  void SetUp() override {
    BundledEngineTest::SetUp();
    ASSERT_EQ(virtualMonitors().call(VDT_FN(VmReset)), 0);
    ownProfile_ = folder_.filePath("own.icc");
    ASSERT_TRUE(saveScreenProfile(ownProfile_));
    foreignProfile_ = folder_.filePath("srgb.icc");
    // A valid sRGB profile built by Little CMS instead of the engine: it can be read, yet must
    // fail the QA criteria. The handle has to be closed here once the file is written.
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    ASSERT_TRUE(cmsSaveProfileToFile(srgb, foreignProfile_.toLocal8Bit().constData()));
    cmsCloseProfile(srgb);
    WorkFlow::createInstance(toWorkflowKind(kDisplayQA));
    WorkflowModel::setWorkflowType(toWorkflowKind(kDisplayQA), 0);
  }
  // The workflow instance made in SetUp is deleted here, so the next test creates its own.
  void TearDown() override { delete WorkFlow::getInstance(); }
  static constexpr int kDisplayQA = 10;
  QTemporaryDir folder_;
  QString ownProfile_;
  QString foreignProfile_;
  // model_ is given the addresses of record_ and options_, so both must stay declared before it:
  // members are built in the order of declaration and destroyed in reverse.
  DisplayQAReferenceInfo record_;
  DisplayProfileOptionsInfo options_;
  DisplayQAReferenceModel model_{&record_, &options_};
};

}  // namespace

// A missing file is reported with the same text as a foreign profile, naming its path. Only an
// empty path gets the message that no active profile was found.
TEST_F(QAReferenceModel, CriteriaOfOwnForeignAndMissingProfiles) {
  const QString missing = folder_.filePath("missing.icc");
  struct Case {
    QString path;
    bool met;
    QString error;
  } cases[] = {
      {ownProfile_, true, QString()},
      {foreignProfile_, false,
       QString("The active profile (%1) does not meet the criteria for Display QA. Please create a new profile in "
               "order to QA your display.")
           .arg(foreignProfile_)},
      {missing, false,
       QString("The active profile (%1) does not meet the criteria for Display QA. Please create a new profile in "
               "order to QA your display.")
           .arg(missing)},
      {QString(), false,
       "No active profile was found for the display selected. Please profile your display and try again."},
  };
  for (const Case& c : cases) {
    // The flag starts as the opposite of the expected result, so a check that forgot to write it
    // would fail in either direction.
    record_.criteriaMet = !c.met;
    record_.activeProfilePath = c.path;
    // The old text must be replaced in every case: for the engine's own profile, success has to
    // leave the error empty.
    QString error = "stale";
    EXPECT_EQ(model_.checkCriteria(error), c.met) << c.path.toStdString();
    EXPECT_EQ(record_.criteriaMet, c.met) << c.path.toStdString();
    EXPECT_EQ(error, c.error) << c.path.toStdString();
  }
}

TEST_F(QAReferenceModel, SelectingADisplayTakesItsProfileAndTellsOnceWhatChanged) {
  settingstest::RecordingPresenter boxes;
  QSignalSpy updates(&model_, &DisplayQAReferenceModel::sgUpdateView);
  QString error;
  ASSERT_TRUE(DisplayProfileUtil::installActivateProfile(ownProfile_, 0, error)) << error.toStdString();
  // Readings left from before the choice, which taking a display must drop.
  record_.displayPatches = referenceSet(2);

  EXPECT_TRUE(model_.selectDisplay("Screen A", 0));
  EXPECT_FALSE(record_.activeProfilePath.isEmpty());
  EXPECT_EQ(model_.activeProfileFileName(), QFileInfo(record_.activeProfilePath).fileName());
  EXPECT_TRUE(record_.criteriaMet);
  EXPECT_TRUE(record_.displayPatches.isEmpty());
  ASSERT_EQ(updates.size(), 1);
  // takeFirst() also removes the signal from the spy, so the later counts start from zero.
  EXPECT_TRUE(updates.takeFirst().at(0).toBool());
  EXPECT_TRUE(boxes.shown.empty());

  // The same display with the same profile: nothing happens.
  record_.displayPatches = referenceSet(2);
  // Display number and active profile both match the record, so the call returns false and the two
  // readings survive.
  EXPECT_FALSE(model_.selectDisplay("Screen A", 0));
  EXPECT_EQ(record_.displayPatches.size(), 2);
  EXPECT_TRUE(updates.isEmpty());

  // The same display after its profile changed to a foreign one.
  ASSERT_TRUE(DisplayProfileUtil::installActivateProfile(foreignProfile_, 0, error)) << error.toStdString();
  // The per-screen file keeps its name: mark the record's path as older.
  record_.activeProfilePath = "older";
  // The return value tells that something changed, not that the display is fit for QA: it is true
  // here although the criteria then fail.
  EXPECT_TRUE(model_.selectDisplay("Screen A", 0));
  EXPECT_FALSE(record_.criteriaMet);
  EXPECT_TRUE(record_.displayPatches.isEmpty());
  ASSERT_EQ(updates.size(), 1);
  // The signal's argument follows the criteria: true for the engine's profile above, false for
  // this foreign one.
  EXPECT_FALSE(updates.takeFirst().at(0).toBool());
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].kind, MessagePresenter::Kind::Critical);
  // The box names the path of the installed profile held in the record, not that of the file it
  // was installed from.
  EXPECT_TRUE(boxes.shown[0].text.contains(record_.activeProfilePath)) << boxes.shown[0].text.toStdString();

  // A display the list does not know is still taken, without identifiers.
  EXPECT_TRUE(model_.selectDisplay("Nowhere", 41));
  EXPECT_EQ(record_.displayNumber, 41);
  EXPECT_TRUE(record_.hardwareId.isEmpty());
  EXPECT_TRUE(record_.serialNumber.isEmpty());
  EXPECT_FALSE(record_.criteriaMet);
}

// Unlike choosing a display again, setting the same reference again is not skipped. The second
// round passes the same name and patches, and must still drop the readings and send its signal,
// which makes two in all.
TEST_F(QAReferenceModel, ANewReferenceDropsTheDisplayReadings) {
  QSignalSpy updated(&model_, &DisplayQAReferenceModel::sgReferencePatchesUpdated);
  const QList<KvCT::Patch> set = referenceSet(3);
  for (int round = 0; round < 2; ++round) {
    // The previous round emptied the readings, so they are put back for the next one to drop.
    record_.displayPatches = referenceSet(3);
    model_.setReferencePatches("Wedge", set);
    EXPECT_TRUE(record_.displayPatches.isEmpty()) << round;
    EXPECT_EQ(record_.referencePatches.size(), 3) << round;
    EXPECT_EQ(record_.referenceName, "Wedge");
    EXPECT_EQ(model_.referenceName(), "Wedge");
  }
  EXPECT_EQ(updated.size(), 2);
}

// The steps build on one another: the file written by the second save is the baseline that the
// later failed saves are compared with.
TEST_F(QAReferenceModel, SavedReferencesReadBackAndFailedSavesKeepTheFile) {
  const QString path = folder_.filePath("Wedge.mxf");
  // Nothing measured: no file.
  EXPECT_FALSE(model_.saveReference(path));
  EXPECT_FALSE(QFile::exists(path));

  model_.setReferencePatches("Wedge", referenceSet(5));
  ASSERT_TRUE(model_.saveReference(path));
  int version = 0;
  // The test owns the reader that open() returns; the smart pointer frees it even when an
  // assertion ends the test early.
  std::unique_ptr<Cxf3MeasurementFile> reader(Cxf3MeasurementFile::open(path, version));
  ASSERT_NE(reader, nullptr);
  QList<KvCT::Patch> back;
  QMap<QString, QString> attributes;
  ASSERT_TRUE(reader->readMeasurements(back, attributes));
  EXPECT_EQ(back.size(), 5);

  // Saving over it replaces it whole; a reference without measurements
  // leaves it as it was.
  model_.setReferencePatches("Wedge", referenceSet(7));
  ASSERT_TRUE(model_.saveReference(path));
  // Taken after the seven-patch save, so these bytes are what must remain after each refused save
  // to this path.
  const QByteArray saved = bytesOfFile(path);
  model_.setReferencePatches("Empty", {});
  EXPECT_FALSE(model_.saveReference(path));
  EXPECT_EQ(bytesOfFile(path), saved);

  // A folder that does not exist: refused with the log line, nothing made.
  model_.setReferencePatches("Wedge", referenceSet(3));
  const QString nowhere = folder_.filePath("no/such/folder/New.mxf");
  // The save must not create the missing folders on the way to the file.
  EXPECT_FALSE(model_.saveReference(nowhere));
  EXPECT_FALSE(QFile::exists(nowhere));
  EXPECT_TRUE(generalLogHas(QString("Could not save file, error opening file: %1").arg(nowhere)));

  // Without write rights (which a superuser ignores) the
  // writability test does not empty the file.
  if (::geteuid() == 0)
    return;
  // The owner keeps the right to read, so the bytes can still be compared after the refused save.
  ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner));
  EXPECT_FALSE(model_.saveReference(path));
  EXPECT_EQ(bytesOfFile(path), saved);
  QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}
