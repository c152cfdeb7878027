// The patch set's files and imports through the program's own readers and
// writers: patch-set and CxF3 files and CGATS text saved and read back into a
// fresh record, the checks of other readers (the CxF3 schema, LittleCMS's IT8
// parser), bad input, linearisation names, pictures, spot colours and the
// profile to optimise.
#include "patchsets/PatchSetModel.h"

#include "charts/tests/ChartTestSupport.h"
#include "formats/cxf3/tests/CxfTestSupport.h"
#include "patchsets/tests/PatchSetTestSupport.h"
#include "TestSupport.h"
#include "formats/cxf3/CxfWrapper.h"
#include "core/LabColorValue.h"
#include "settings/MessagePresenter.h"
#include "app/ModelFactory.h"
#include "app/ProgramRegistration.h"
#include "workflow/StringsFactory.h"
#include "core/ProfilesDirectory.h"
#include "widgets/TestChartWrapper.h"
#include "core/UniStringHolder.h"
#include "settings/Utilities.h"
#include "workflow/WorkFlow.h"
#include "workflow/WorkflowModel.h"
#include "settings/WorkspaceUtilities.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <lcms2.h>

#include <cmath>
#include <memory>

namespace patchsetfilestest {

using namespace patchsettest;

// Each test works on two sides: the model and its chart record, both from the factory, do the
// saving, and a second PatchSetModel on a local TestChartInfo does the reading. What the reader
// holds therefore came through the file and not from the record that was saved. The workflow type,
// the WorkFlow instance and the message presenter are reached through static calls and outlive a
// test, so they are set in SetUp or put back in TearDown.
class PatchSetFiles : public ::testing::Test {
 protected:
  // A failed ASSERT here makes GoogleTest skip the test body but still run TearDown, which copes
  // with a model that was never created.
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    registerProgramServices();
    factory = std::make_unique<ModelFactory>(&wrapper, CxfWrapper::instance());
    model.reset(factory->createPatchSetModel());
    ASSERT_NE(model, nullptr);
    // Message boxes are collected as "title|text" instead of being shown, so a test can check both
    // that one came and that none did. The lambda captures this fixture and must not stay
    // installed after it.
    MessagePresenter::setPresenter([this](MessagePresenter::Kind, QWidget*, const QString& title, const QString& text) {
      boxes << title + QStringLiteral("|") + text;
    });
    WorkFlow::createInstance(WorkflowKind::PrinterProfilePro);
  }
  // The presenter is cleared while boxes still exists, because its lambda appends to that list.
  // The workflow type goes back to the CMYK default since several tests switch it and the next one
  // would inherit the change.
  void TearDown() override {
    model.reset();
    MessagePresenter::setPresenter(nullptr);
    WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
  }
  TestChartInfo& chart() { return factory->testChartInfo(); }
  QString file(const QString& name) const { return folder.filePath(name); }

  // The engine's set for the colour space in Printer Profiling.
  void makeSet(int colorSpace, int count, int workflow = 6) {
    // The workflow and colour space come first because updateWorkflowType below sets the model up
    // from them. The pending flag is up just for that call and is down again before the ink limit
    // and the patch count are given.
    WorkflowModel::setWorkflowType(toWorkflowKind(workflow), colorSpace);
    model->easyModeSetupPending = true;
    model->updateWorkflowType(true);
    model->easyModeSetupPending = false;
    model->setInkLimit(300);
    model->setNumberOfPatches(count);
    // An ASSERT in a helper returns from the helper alone. The calling test is marked as failed
    // but carries on with the empty set.
    ASSERT_GT(chart().getNumberCorePatches(), 0);
  }

  // A CGATS patch set of the CMYK engine set, as the page saves it.
  QString savedCgats(const QString& name) {
    makeSet(1, 100);
    const QString path = file(name);
    // EXPECT is needed here because the ASSERT macros return without a value and do not compile in
    // a function that returns a QString.
    EXPECT_TRUE(model->savePatchSet(path, QStringLiteral("Ondrana CGATS(*.txt)")));
    return path;
  }

  // Members are destroyed in reverse order, so the wrapper, whose address the factory was given,
  // outlives the factory, and the folder with the saved files goes last.
  QTemporaryDir folder;
  TestChartWrapper wrapper;
  std::unique_ptr<ModelFactory> factory;
  std::unique_ptr<PatchSetModel> model;
  QStringList boxes;
};

// Each file kind written from the engine's set of each colour space reads
// back equal into a fresh record; the other readers accept the files.
TEST_F(PatchSetFiles, EveryKindRoundTripsRgbCmykAndCmykPlusTwo) {
  const struct {
    const char* filter;
    const char* name;
    // The largest difference allowed between a written and a reread channel value. The CGATS text
    // gets 0.01 where the two XML kinds get 1e-6.
    double tolerance;
  } kinds[] = {{"Patch set files (*.pxf)", "set.pxf", 1e-6},
               {"Cxf files (*.cxf)", "set.cxf", 1e-6},
               {"Ondrana CGATS(*.txt)", "set.txt", 0.01}};
  // The same space in two numberings: colorSpace is what the workflow takes, space is what the
  // patches are read with. A new row must keep the two in step, as 3 does with 14.
  const struct {
    int colorSpace;
    KvCT::KvColorSpace space;
  } spaces[] = {{0, KvCT::KvCS_RGB}, {1, KvCT::KvCS_CMYK}, {3, KvCT::KvColorSpace(14)}};
  for (const auto& s : spaces) {
    makeSet(s.colorSpace, 150);
    // The expected values are copied out before the first save and serve all three file kinds, so
    // a save that altered the record's patches would show up as a difference.
    const Targets written = targetsOf(chart().getCorePatches(), s.space);
    for (const auto& k : kinds) {
      SCOPED_TRACE(testing::Message() << "colour space " << s.colorSpace << ", " << k.name);
      // The colour space number goes in front, so the nine files do not overwrite each other.
      // Space 1 as text becomes "1set.txt", and the chart is then expected to be named "1set".
      const QString path = file(QString::number(s.colorSpace) + QLatin1String(k.name));
      // Seven is a marker set anew for each kind. Without it, the zero left by the .pxf save would
      // let a .cxf save that never touched the rows pass. A text save must leave the wrapper's row
      // count, the XML kinds zero.
      chart().setNumberPatchRows(7);
      ASSERT_TRUE(model->savePatchSet(path, QLatin1String(k.filter)));
      EXPECT_EQ(chart().getName(), QFileInfo(path).completeBaseName());
      QFile saved(path);
      ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
      const QByteArray bytes = saved.readAll();
      if (QByteArray(k.name).endsWith(".txt")) {
        EXPECT_EQ(chart().getNumberPatchRows(), wrapper.getNumberPatchRows());
        cmsHANDLE it8 = cmsIT8LoadFromFile(nullptr, QFile::encodeName(path).constData());
        ASSERT_NE(it8, nullptr) << "LittleCMS reads the CGATS text";
        // The header's own count is compared with the number of patches written, as another
        // program may rely on it. The handle belongs to the caller and is freed below.
        EXPECT_EQ(int(cmsIT8GetPropertyDbl(it8, "NUMBER_OF_SETS")), written.size());
        cmsIT8Free(it8);
      } else {
        EXPECT_EQ(chart().getNumberPatchRows(), 0);
        EXPECT_EQ(chart().getNumberPatchColumns(), 0);
        // Decoding replaces invalid bytes with a substitute character, so encoding the result
        // again gives the same bytes only if the file was valid UTF-8.
        EXPECT_EQ(QString::fromUtf8(bytes).toUtf8(), bytes) << "UTF-8 text";
        EXPECT_EQ(cxftest::schemaErrors(path), "");
      }

      TestChartInfo fresh;
      PatchSetModel reader(&wrapper, CxfWrapper::instance(), &fresh);
      // The spy is attached after the reader is built and before it loads, so the single signal
      // expected is from the load.
      QSignalSpy pixmap(&reader, &PatchSetModel::sgGenerateTestChartPixmap);
      ASSERT_TRUE(reader.loadPatchSet(path)) << boxes.join('\n').toStdString();
      EXPECT_EQ(pixmap.count(), 1);
      EXPECT_TRUE(sameTargets(targetsOf(fresh.getCorePatches(), s.space), written, k.tolerance));
      EXPECT_EQ(reader.getNumberOfPatches(), written.size());
    }
  }
  // The list is never emptied between rounds, so this one check covers all nine saves and loads.
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
}

// A CGATS patch set is protected and, outside the optimisation, locked; its
// measurements are dropped. A saved patch set keeps its own protection.
TEST_F(PatchSetFiles, CgatsLoadsProtectedAndPatchSetsAsSaved) {
  const QString cgats = savedCgats(QStringLiteral("locked.TXT"));
  // Both workflows protect the loaded set and differ in the lock alone. The signal carries the
  // lock first and the protection second.
  const struct {
    int workflow;
    bool locked;
  } cases[] = {{6, true}, {7, false}};
  for (const auto& c : cases) {
    WorkflowModel::setWorkflowType(toWorkflowKind(c.workflow), 1);
    TestChartInfo fresh;
    PatchSetModel reader(&wrapper, CxfWrapper::instance(), &fresh);
    QSignalSpy protection(&reader, &PatchSetModel::sgUpdateWriteProtection);
    ASSERT_TRUE(reader.loadPatchSet(cgats)) << c.workflow;
    EXPECT_TRUE(fresh.getWriteProtected());
    EXPECT_EQ(fresh.getLockWriteProtection(), c.locked);
    EXPECT_FALSE(fresh.hasMeasuredCorePatches(WorkflowModel::session()));
    ASSERT_EQ(protection.count(), 1);
    EXPECT_EQ(protection.at(0).at(0).toBool(), c.locked);
    EXPECT_TRUE(protection.at(0).at(1).toBool());
  }

  // The loop leaves workflow 7 behind, so the second half sets its own before saving.
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
  // Two spot patches are stored and no picture is set; the groups signal is expected to carry true
  // and then false after the reload.
  chart().setSpotColors(cmykPatches(2));
  chart().setWriteProtected(false);
  const QString patchSet = file(QStringLiteral("open"));  // no suffix: a patch-set text
  ASSERT_TRUE(model->savePatchSet(patchSet, QStringLiteral("Patch set files (*.pxf)")));
  TestChartInfo fresh;
  PatchSetModel reader(&wrapper, CxfWrapper::instance(), &fresh);
  QSignalSpy groups(&reader, &PatchSetModel::sgUpdateColorGroupsView);
  ASSERT_TRUE(reader.loadPatchSet(patchSet));
  EXPECT_FALSE(fresh.getWriteProtected());
  ASSERT_EQ(groups.count(), 1);
  EXPECT_TRUE(groups.at(0).at(0).toBool());
  EXPECT_FALSE(groups.at(0).at(1).toBool());
  EXPECT_EQ(fresh.getName(), QStringLiteral("open"));
}

TEST_F(PatchSetFiles, CarriageReturnTextLoadsThroughACopyThatIsRemoved) {
  const QString cgats = savedCgats(QStringLiteral("unix.txt"));
  const Targets written = targetsOf(chart().getCorePatches(), KvCT::KvCS_CMYK);
  QFile source(cgats);
  ASSERT_TRUE(source.open(QIODevice::ReadOnly));
  QByteArray text = source.readAll();
  // No line feed is left after this, so a reader that splits on line feeds alone would see one
  // single line.
  text.replace('\n', '\r');
  const QString crPath = file(QStringLiteral("mac.txt"));
  QFile cr(crPath);
  ASSERT_TRUE(cr.open(QIODevice::WriteOnly));
  cr.write(text);
  // Closing flushes the buffered text to disk before the reader opens the same path.
  cr.close();
  // The normalised copy is made in a temporary folder of this test's own.
  vdt::test::PrivateTemporaryFolder temporary;
  TestChartInfo fresh;
  PatchSetModel reader(&wrapper, CxfWrapper::instance(), &fresh);
  ASSERT_TRUE(reader.loadPatchSet(crPath)) << boxes.join('\n').toStdString();
  EXPECT_TRUE(sameTargets(targetsOf(fresh.getCorePatches(), KvCT::KvCS_CMYK), written, 0.01));
  EXPECT_TRUE(fresh.getWriteProtected());
  // The source file does not count here: it lies in the fixture's folder, which SetUp made before
  // the private temporary folder took over.
  EXPECT_EQ(temporary.files(), QStringList()) << "the normalised copy is removed";
}

// Bad files and filters: the user's message or the log line that tells why, the
// record as it was.
TEST_F(PatchSetFiles, BadFilesAndFiltersLeaveTheRecordAndReportFailure) {
  makeSet(1, 100);
  const Targets before = targetsOf(chart().getCorePatches(), KvCT::KvCS_CMYK);
  EXPECT_FALSE(model->savePatchSet(QString(), QStringLiteral("Patch set files (*.pxf)")));
  EXPECT_TRUE(mainLogHas("Empty patch set path"));
  const QString odd = file(QStringLiteral("odd.bin"));
  // The filter text names no known kind, so the save must return false and must not leave an empty
  // file behind.
  EXPECT_FALSE(model->savePatchSet(odd, QStringLiteral("Pictures (*.png)"))) << "nothing written is no success";
  EXPECT_FALSE(QFileInfo::exists(odd));
  EXPECT_TRUE(mainLogHas("unknown file type"));

  EXPECT_FALSE(model->loadPatchSet(file(QStringLiteral("missing.pxf"))));
  EXPECT_TRUE(mainLogHas(QStringLiteral("Unable to load file: %1").arg(file(QStringLiteral("missing.pxf")))));

  // Four ways to be unreadable: a text cut off inside its format line, well-formed XML with a
  // foreign root, a .cxf that is not XML, and a suffix of no patch-set kind.
  const struct {
    const char* name;
    QByteArray content;
  } bad[] = {{"truncated.txt", "CGATS.17\nORIGINATOR \"x\"\nNUMBER_OF_FIELDS 5\nBEGIN_DATA_FORMAT\nSAMPLE_ID CMYK_C"},
             {"foreign.pxf", "<?xml version=\"1.0\"?><nothing/>"},
             {"foreign.cxf", "not xml at all"},
             {"picture.bmp", "BM\x00\x01"}};
  for (const auto& b : bad) {
    SCOPED_TRACE(b.name);
    QFile f(file(QLatin1String(b.name)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b.content);
    f.close();
    // A new spy for each file keeps the counts apart. A failed load still sends the protection
    // signal once, with protection off, so listeners are told even when nothing was read.
    QSignalSpy protection(model.get(), &PatchSetModel::sgUpdateWriteProtection);
    EXPECT_FALSE(model->loadPatchSet(f.fileName()));
    ASSERT_EQ(protection.count(), 1);
    EXPECT_FALSE(protection.at(0).at(1).toBool());
    EXPECT_FALSE(chart().getWriteProtected());
    // Tolerance zero asks for identical values: the patches must be untouched, not merely close
    // after some rewriting.
    EXPECT_TRUE(sameTargets(targetsOf(chart().getCorePatches(), KvCT::KvCS_CMYK), before, 0));
  }

  // The REZ workflow takes no CGATS patch set.
  const QString cgats = savedCgats(QStringLiteral("rez.txt"));
  // The switch must follow savedCgats, because makeSet inside it sets the workflow to 6.
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfileREZ, 1);
  TestChartInfo fresh;
  PatchSetModel reader(&wrapper, CxfWrapper::instance(), &fresh);
  EXPECT_FALSE(reader.loadPatchSet(cgats));
  EXPECT_EQ(fresh.getNumberCorePatches(), 0);
  EXPECT_TRUE(mainLogHas("CGATs patch file rez.txt not compatible with REZ workflow."));
}

TEST_F(PatchSetFiles, LinearisationNamesComeFromResultPathsAndAreChecked) {
  makeSet(1, 60);
  QSignalSpy view(model.get(), &PatchSetModel::sgUpdateView);
  // A .txt path is passed over in silence: no view update and no message. The .RXF path below is
  // taken as a result file despite its capitals, fails the check, and so gives one update, one
  // message and an empty name.
  model->setLinearizationFilePath(QStringLiteral("/results/Iteration.txt"));
  EXPECT_EQ(view.count(), 0);
  EXPECT_TRUE(boxes.isEmpty());

  model->setLinearizationFilePath(QStringLiteral("/results/Iteration.RXF"));
  EXPECT_EQ(view.count(), 1);
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_EQ(boxes[0], QStringLiteral("Invalid linearization file|The linearization file selected is invalid. Please "
                                     "recreate the linearization file for your printer and try again."));
  EXPECT_TRUE(model->getLinearMeasurements().isEmpty());

  // A result without steps is no linearisation.
  const QString results = WorkspaceUtilities::linearizationResultsPath(1);
  TestChartInfo measured;
  makeChart(measured, 5);
  // Each patch gets a measured colour, so the result has data and the zero step count set below is
  // what should make it unusable.
  for (KvCT::Patch& patch : measured.getCorePatches())
    patch.addMeasuredColor(eIlluminationM2, new KvCT::LabColorValue({50, 0, 0}, KvCT::KvIlluminantType(1),
                                                                    KvCT::KvObserverType(0)));
  measured.updateAllPatches();
  measured.setNumLinearSteps(0);
  {
    // The folder path and the name are joined without a separator, so the path must end in one.
    // The block closes the file before the model looks for it.
    QFile rxf(results + QStringLiteral("NoSteps.rxf"));
    ASSERT_TRUE(rxf.open(QIODevice::WriteOnly));
    rxf.write(CxfWrapper::instance()->serializeTestChartInfoToCxf(measured, 3).toUtf8());
  }
  EXPECT_FALSE(model->isValidLinearizationFile(QStringLiteral("NoSteps")));
  // This file lies in the program's results folder, which the fixture's temporary folder does not
  // clean up.
  QFile::remove(results + QStringLiteral("NoSteps.rxf"));

  // The text for "none" is a valid choice: it is accepted without a file and read back as that
  // text, unlike the empty name after a refusal.
  EXPECT_TRUE(model->setLinearizationFile(StringsFactory::instance()->noneText));
  EXPECT_EQ(model->getLinearMeasurements(), StringsFactory::instance()->noneText);
}

// A picture of twenty flat blocks gives twenty image patches in the CMYK of
// the profile to optimise; without a readable profile nothing is kept.
TEST_F(PatchSetFiles, APictureOfTwentyBlocksGivesTwentyImagePatches) {
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfileOptimization, 1);
  chart().colorSpace = 1;
  const QString path = file(QStringLiteral("blocks.png"));
  ASSERT_TRUE(twentyBlocks().save(path));

  chart().setOptimizeProfile(QStringLiteral("/nonexistent/profile.icc"));
  // An old path is planted to show that a failed picture clears the earlier one as well, instead
  // of leaving a path without patches.
  chart().setImagePath(QStringLiteral("/old.png"));
  EXPECT_FALSE(model->setImage(path, 20, true));
  EXPECT_TRUE(chart().getImagePath().isEmpty());
  EXPECT_EQ(chart().getNumberImagePatches(), 0);

  // The profile is the one thing changed between the two calls, so it alone explains why the same
  // picture now succeeds.
  chart().setOptimizeProfile(ProfilesDirectory::instance()->cmykProfile());
  QSignalSpy view(model.get(), &PatchSetModel::sgUpdateView);
  ASSERT_TRUE(model->setImage(path, 20, true));
  EXPECT_EQ(view.count(), 1);
  EXPECT_EQ(chart().getImagePath(), path);
  EXPECT_EQ(chart().getNumberImagePatches(), 20);
  EXPECT_EQ(model->getNumberOfImageColors(), 20);
  for (const std::vector<double>& cmyk : targetsOf(chart().getImagePatches(), KvCT::KvCS_CMYK))
    EXPECT_EQ(cmyk.size(), 4u);

  // The thumbnail lies in a folder of the program's own, not loose in the
  // shared temporary folder.
  const QString thumbnail = model->createThumbnail(path);
  ASSERT_FALSE(thumbnail.isEmpty());
  // Only the folder directly holding the thumbnail is compared, so a subfolder of the temporary
  // folder passes.
  EXPECT_NE(QFileInfo(thumbnail).absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
  EXPECT_EQ(QImage(thumbnail).height(), 80);
  EXPECT_TRUE(model->createThumbnail(file(QStringLiteral("none.png"))).isEmpty());
}

TEST_F(PatchSetFiles, ASpotColourFileAddsSpotPatches) {
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfileOptimization, 1);
  chart().colorSpace = 1;
  chart().setOptimizeProfile(ProfilesDirectory::instance()->cmykProfile());
  const QString spots = file(QStringLiteral("spots.cxf"));
  {
    QFile f(spots);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(anchorCxf(6));
  }
  QSignalSpy view(model.get(), &PatchSetModel::sgUpdateView);
  ASSERT_TRUE(model->addSpotColorsFromFile(spots, true));
  EXPECT_EQ(view.count(), 1);
  EXPECT_EQ(chart().getSpotColors().size(), 6);
  EXPECT_EQ(model->getNumberOfSpotPatches(), 6);
  // The second file fails after the first has succeeded, and the six patches must remain: a failed
  // load neither adds to nor empties the list.
  EXPECT_FALSE(model->addSpotColorsFromFile(file(QStringLiteral("missing.cxf")), true));
  EXPECT_TRUE(mainLogHas("Error loading patch file : "));
  EXPECT_EQ(chart().getSpotColors().size(), 6);
}

// The profile to optimise: its anchor data are read before the workflow is
// replaced; a refused profile leaves the workflow and the record.
TEST_F(PatchSetFiles, TheProfileToOptimiseReplacesTheWorkflowOnlyOnceRead) {
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfileOptimization, 1);
  WorkFlow::createInstance(WorkflowKind::PrinterProfileOptimization);
  // This pointer serves for comparing addresses. Once the workflow has been replaced it must not
  // be dereferenced, as the old object may be gone.
  WorkFlow* before = WorkFlow::getInstance();
  const QString plain = ProfilesDirectory::instance()->cmykProfile();
  EXPECT_FALSE(model->loadFromProfile(plain, false));
  EXPECT_EQ(WorkFlow::getInstance(), before);
  EXPECT_TRUE(model->getOptimizeProfile().isEmpty());
  ASSERT_EQ(boxes.size(), 1);
  // The boxes hold "title|text", so comparing the end checks the message and leaves the title
  // open.
  EXPECT_TRUE(boxes[0].endsWith(QStringLiteral("Error opening profile file: \n'%1'.").arg(plain)));

  const QString anchored = cmykProfileWithCxf(file(QStringLiteral("Press.icc")), anchorCxf(60));
  ASSERT_FALSE(anchored.isEmpty());
  // The model's setter reads the profile and can refuse it. The record's setter of the same name,
  // used in the picture test, takes even a path that does not exist.
  ASSERT_TRUE(model->setOptimizeProfile(anchored)) << boxes.join('\n').toStdString();
  EXPECT_NE(WorkFlow::getInstance(), before);
  EXPECT_EQ(model->getOptimizeProfile(), anchored);
  EXPECT_EQ(chart().colorSpace, 1);
  EXPECT_EQ(chart().getNumberCorePatches(), 0) << "the anchor patches are not the set";

  // The patches a profile carries read as a patch set of their own.
  {
    TestChartInfo fresh;
    PatchSetModel reader(&wrapper, CxfWrapper::instance(), &fresh);
    QSignalSpy animate(&reader, &PatchSetModel::sgAnimateUpdate);
    EXPECT_FALSE(reader.loadPatchSetFromProfile(plain));
    ASSERT_TRUE(reader.loadPatchSetFromProfile(anchored));
    // One spy spans both calls, so two is the total for the refused and the accepted profile
    // together.
    EXPECT_EQ(animate.count(), 2);
    EXPECT_EQ(fresh.getNumberCorePatches(), 60);
    // A set read from a profile keeps the suffix in its name, whereas a saved patch set is named
    // without it.
    EXPECT_EQ(fresh.getName(), QStringLiteral("Press.icc"));
  }

  // Asked for 400 patches, the engine draws 400 from the profile.
  QSignalSpy redraw(model.get(), &PatchSetModel::sgUpdateColorPatchesView);
  model->setNumberOfPatches(400);
  EXPECT_EQ(chart().getNumberCorePatches(), 400);
  EXPECT_EQ(model->getNumberOfPatches(), 400);
  EXPECT_EQ(redraw.count(), 1);

}

TEST_F(PatchSetFiles, AProfileOfADiscontinuedInstrumentIsRefusedWithItsWarning) {
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfileOptimization, 1);
  // Anchor data measured with a spot instrument the program no longer reads.
  QString cxf = QString::fromUtf8(anchorCxf(60));
  // The name comes from the program's own table, so the test follows if it changes. An empty name
  // would turn the tag below into an empty attribute and test something else.
  const QString instrument = Utilities::spotInstrumentName(3);
  ASSERT_FALSE(instrument.isEmpty());
  const QString tag = QStringLiteral("MeasurementDevice=\"%1\"").arg(instrument);
  cxf.replace(QRegularExpression(QStringLiteral("MeasurementDevice=\"[^\"]*\"")), tag);
  // If the anchor data had no such attribute, the replacement would do nothing and the profile
  // would be an ordinary one. This check catches that.
  ASSERT_TRUE(cxf.contains(tag));
  const QString anchored = cmykProfileWithCxf(file(QStringLiteral("Old.icc")), cxf.toUtf8());
  ASSERT_FALSE(anchored.isEmpty());
  // A marker path: finding it unchanged at the end shows that the refusal came before the record
  // was written.
  chart().setOptimizeProfile(QStringLiteral("/kept.icc"));
  QSignalSpy warning(model.get(), &PatchSetModel::sgDisplayDiscontinuedWarning);
  EXPECT_FALSE(model->loadFromProfile(anchored, false));
  ASSERT_EQ(warning.count(), 1);
  EXPECT_EQ(warning.at(0).at(0).toString(),
            QStringLiteral("The file \"Old\" was created by the %1 device. Ondrana no longer supports the %1 and its "
                           "measurement data can not be used for Profile optimization.")
                .arg(instrument));
  EXPECT_EQ(chart().getOptimizeProfile(), QStringLiteral("/kept.icc"));
  EXPECT_EQ(chart().measurementDeviceCode(), 0);
}

} // namespace patchsetfilestest
