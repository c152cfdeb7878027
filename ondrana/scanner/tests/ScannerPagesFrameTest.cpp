// Scanner profiling as the user meets it in the program's main frame: the
// kind entered as the frame enters it, the stand-in's scan dropped on the
// load page, the reference chosen, the crop page, the profile built into a
// hot folder and judged by LittleCMS, and held-out press colours through it.

#include "app/tests/MainFrameTestPages.h"
#include "scanner/ScannerLoadTargetView.h"
#include "scanner/ScannerTargetView.h"
#include "app/MainFrame.h"
#include "scanner/ScannerIccProfileModel.h"
#include "scanner/ScannerIccProfileView.h"
#include "scanner/tests/ScannerLcmsSupport.h"
#include "scanner/tests/ScannerPagesSupport.h"
#include "scanner/ScannerReferenceModel.h"
#include "scanner/ScannerReferenceView.h"
#include "TestPictures.h"
#include "TestSupport.h"
#include "widgets/WorkflowFileDialog.h"
#include "workflow/WorkflowModel.h"
#include "core/WorkflowSettings.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

using namespace scannerpagestest;
using namespace scantargettest;

// Runs the scanner pages inside a real main frame. Steps are entered by number through press(),
// file dialogs are answered from one string, and the step marks of the load, reference and crop
// pages gather in one list. The workflow, the stored settings and the dialog chooser are shared by
// the whole program, so SetUp puts them in a known state before the frame is made and TearDown
// releases what points into this object.
class ScannerFrameRun : public ::testing::Test {
 protected:
  void SetUp() override {
    useBundledLibraries();
    // Without a stored kind the load page starts with kind 2, which the tests that choose no kind
    // rely on.
    OndranaSettings::instance()->remove(QStringLiteral("Scanner Target Type"));
    // An empty path clears the reference kept for kind 2. Otherwise a path from an earlier run
    // could make step 54 green at once.
    ScannerReferenceModel::storeReferencePath(2, QString());
    // With both folders off and no hot folder yet, a built profile goes only where the test sends
    // it.
    WorkflowSettings::instance()->setSaveToSystemFolder(false);
    WorkflowSettings::instance()->setSaveToUserFolder(false);
    WorkflowSettings::instance()->setHotFolder({WorkflowSettings::tr("None")});
    WorkflowSettings::instance()->setLastHotFolderSelected(WorkflowSettings::tr("None"));
    // The answer is read when a dialog asks and not when this is set, so a test assigns it before
    // the click that opens the dialog.
    WorkflowFileDialog::setChooser([this](WorkflowFileDialog::Mode, QWidget*, const QString&, const QString&,
                                          const QString&) { return answer; });
    frame = world.makeFrame();
    frame->resize(1400, 900);
    frame->show();
    // The pages belong to the frame. These plain pointers serve as shorthand and are dead once the
    // frame is reset.
    load = frame->pages().scannerLoadTargetView.data();
    reference = frame->pages().scannerReferenceView.data();
    crop = frame->pages().scannerTargetView.data();
    profile = frame->pages().scannerIccProfileView.data();
    // A fatal failure in SetUp keeps the test body from running, so the tests can use the pages
    // without checking them again.
    ASSERT_NE(load, nullptr);
    ASSERT_NE(reference, nullptr);
    ASSERT_NE(crop, nullptr);
    ASSERT_NE(profile, nullptr);
    // Each connection has its page as context and so ends with that page. Marks from the three
    // pages are told apart by the step number.
    auto record = [this](Step step, bool green) { marks << qMakePair(toNumber(step), green); };
    QObject::connect(load, &ScannerLoadTargetView::sgWorkflowStepSetGreen, load, record);
    QObject::connect(reference, &ScannerReferenceView::sgWorkflowStepSetGreen, reference, record);
    QObject::connect(crop, &ScannerTargetView::sgWorkflowStepSetGreen, crop, record);
  }
  void TearDown() override {
    // The frame goes first, while the message recorder and the other members its pages may still
    // reach are alive.
    frame.reset();
    // The chooser holds a pointer to this fixture and must not outlive it.
    WorkflowFileDialog::setChooser({});
    WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
  }

  QWidget* shownPage() const { return frame->findChild<QScrollArea*>(QStringLiteral("_scrollArea"))->widget(); }
  void press(int step) {
    // The slot is called by name through the meta-object, just as a button's signal would reach
    // it. The assertion returns from this helper only, so tests check the shown page themselves.
    ASSERT_TRUE(QMetaObject::invokeMethod(frame.get(), "onWorkflowButtonPressed", Q_ARG(Step, toStep(step))));
  }
  void enterScannerProfiling() {
    frame->startWorkflow(WorkflowKind::ScannerProfile, -1);
    // The page may appear only after some events have run, so the helper waits for it.
    ASSERT_TRUE(vdt::test::runEventsUntil([&] { return load->isVisible(); })) << "step 53 shows the load page";
  }
  // Fetched anew on each call, because loading another image replaces the workflow and a kept
  // pointer would go stale.
  ScannerProfileWorkflow* workflow() const { return ScannerProfileWorkflow::getInstance(); }
  // Names the profile and builds it into the hot folder; the engine status.
  int build(const QString& name) {
    // The plus button asks for a folder, and this answer makes it the test's temporary one.
    answer = hot.path();
    profile->ui.btnHotFolferPlus->click();
    profile->ui.profileNameLineEdit->setText(name);
    bool finished = false;
    // Stays -1 if the finish signal does not come within 25 seconds, which no caller accepts as a
    // result.
    int status = -1;
    QObject::connect(profile->scannerModel(), &IccProfileModel::sgProfileCreationFinish, profile,
                     [&](bool, QString, int kvStatus) {
                       finished = true;
                       status = kvStatus;
                     });
    profile->ui.createProfileButton->click();
    EXPECT_TRUE(vdt::test::runEventsUntil([&] { return finished; }, 25000));
    return status;
  }
  // Step 54 with the reference of the kind chosen by the dialog.
  void chooseReference(const QString& path) {
    // The reference page has to be up before its button is pressed, hence the fatal check that
    // follows.
    press(54);
    ASSERT_TRUE(reference->isVisible());
    answer = path;
    reference->ui.btnSelectReference->click();
  }

  mainframetest::MainFrameTestWorld world;
  scannerworkflowtest::MessageRecorder boxes;
  std::unique_ptr<MainFrame> frame;
  ScannerLoadTargetView* load = nullptr;
  ScannerReferenceView* reference = nullptr;
  ScannerTargetView* crop = nullptr;
  ScannerIccProfileView* profile = nullptr;
  QList<QPair<int, bool>> marks;
  QString answer;
  // A new folder for each test, removed with the fixture. Builds within one test share it, so they
  // need different profile names.
  QTemporaryDir hot;
};

TEST_F(ScannerFrameRun, KorvelScanLoadedCroppedReferencedAndProfiled) {
  auto* scannerSection = frame->findChild<QWidget*>(QStringLiteral("scannerSectionWidget"));
  ASSERT_NE(scannerSection, nullptr);
  EXPECT_TRUE(scannerSection->isHidden()) << "the suite's landing page shows display work only";

  enterScannerProfiling();
  EXPECT_EQ(shownPage(), load);
  const FreshScan scan = freshScan(TargetImage::KorvelReflective, 300, 16);
  dropFile(load, scan.path);
  ASSERT_NE(workflow(), nullptr);
  ASSERT_NE(workflow()->targetImage(), nullptr);
  // Belongs to the present workflow. It must not be used after the second scan is dropped near the
  // end, since that load brings another workflow.
  TargetImage* image = workflow()->targetImage();
  ASSERT_EQ(image->cropPoints.size(), 4);
  for (int i = 0; i < 4; ++i) {
    const scantargets::Point want = scantargets::mapped(scan.scan.toPicture, scan.target.corners[size_t(i)]);
    EXPECT_NEAR(image->cropPoints[i].x(), want.x, 2.0) << i;
    EXPECT_NEAR(image->cropPoints[i].y(), want.y, 2.0) << i;
  }
  EXPECT_EQ(lastMark(marks, 53), 1);
  load->grab().save(vdt::test::picturePath(QStringLiteral("scanpages-frame-load.png")));

  // No reference for the kind yet.
  press(54);
  EXPECT_EQ(shownPage(), reference);
  // A question mark stands in place of the file name while the kind has no reference.
  EXPECT_EQ(reference->ui.lblReferenceFileName->text(), QStringLiteral("?"));
  EXPECT_EQ(lastMark(marks, 54), 0);
  const QString referencePath = referenceFile(2);
  ASSERT_TRUE(QFileInfo(referencePath).fileName().contains(QLatin1String("DRVR")));
  chooseReference(referencePath);
  EXPECT_EQ(ScannerReferenceModel::storedReferencePath(2), referencePath);
  EXPECT_EQ(reference->ui.lblReferenceFileName->text(), QFileInfo(referencePath).fileName());
  EXPECT_EQ(lastMark(marks, 54), 1);
  // The marks and the reference are both in place now, and the workflow needs the two together.
  ASSERT_TRUE(workflow()->isReadyForProfile()) << boxes.texts.join('|').toStdString();

  // The crop page draws the load page's crop.
  const QList<QPoint> cropped = image->cropPoints;
  // Set up before the page is entered, so that a second auto crop on entry would be counted. The
  // page must draw the points it finds and not work them out again.
  QSignalSpy autoCrops(image, &TargetImage::sgAutoCropComplete);
  press(55);
  EXPECT_EQ(shownPage(), crop);
  EXPECT_EQ(autoCrops.count(), 0);
  EXPECT_EQ(cropMarksIn(ImageViewerScene::instance()), 4);
  EXPECT_EQ(image->cropPoints, cropped);
  EXPECT_EQ(lastMark(marks, 55), 1);
  crop->grab().save(vdt::test::picturePath(QStringLiteral("scanpages-frame-crop.png")));

  press(56);
  EXPECT_EQ(shownPage(), profile);
  EXPECT_EQ(profile->scannerModel(), &workflow()->profileModel());
  // Status 0 is a build without remarks. The overexposed scan in the next test ends with another
  // number although it gives a profile too.
  ASSERT_EQ(build(QStringLiteral("KorvelFrame")), 0) << boxes.texts.join('|').toStdString();
  const QString path = hot.filePath(QStringLiteral("KorvelFrame.icc"));
  ASSERT_TRUE(QFile::exists(path));
  // Opened with LittleCMS, so the header is checked by a reader that had no part in writing it.
  cmsHPROFILE opened = cmsOpenProfileFromFile(QFile::encodeName(path).constData(), "r");
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(cmsGetDeviceClass(opened), cmsSigInputClass);
  EXPECT_EQ(cmsGetColorSpace(opened), cmsSigRgbData);
  EXPECT_GE(cmsGetProfileVersion(opened), 4.0);
  cmsCloseProfile(opened);

  const scannerlcms::LcmsFigures figures = scannerlcms::evaluate(path, workflow()->patches());
  // The page shows rounded text, so its mean is compared within 0.01 with the one LittleCMS gives
  // for the same patches.
  EXPECT_NEAR(profile->ui.lblDeltaEAll->text().toDouble(), figures.deltaE76, 0.01);
  EXPECT_NEAR(profile->ui.lblDeltaE2000->text().toDouble(), figures.deltaE2000, 0.01);
  // Asks whether the widget would show if the page were visible, so the answer does not depend on
  // the state of the windows around it.
  EXPECT_FALSE(profile->ui.scanResultsWidget->isVisibleTo(profile)) << "no advice on a clean scan";
  // These colours go from their spectra straight to scanner values, with no picture, crop or
  // sampling between. An unreadable profile yields 1e9 and so fails the limit.
  EXPECT_LE(scannerlcms::heldOutMeanDeltaE2000(path, 2), 3.0);
  profile->grab().save(vdt::test::picturePath(QStringLiteral("scanpages-frame-profile.png")));
  EXPECT_TRUE(scannerSection->isHidden());

  // The closed loop: a hundred other colours of the press, scanned by the
  // same scanner and sampled by the load page, through the built profile.
  const std::vector<scantargets::Cmyk> others = scantargets::pressColours(100, 77);
  const FreshScan otherScan = scanOfColours(TargetImage::KorvelReflective, others, 300);
  press(53);
  ASSERT_EQ(shownPage(), load);
  dropFile(load, otherScan.path);
  ASSERT_NE(workflow()->targetImage(), nullptr);
  // The whole target is sampled, 288 patches, though only the first hundred carry the press
  // colours. The loop below relies on there being that many.
  ASSERT_EQ(workflow()->patches().size(), 288) << boxes.texts.join('|').toStdString();
  std::vector<std::array<double, 3>> sampled;
  std::vector<scantargets::Cmyk> printed;
  // The field's patches in the target's order, row by row.
  for (size_t k = 0; k < others.size(); ++k) {
    const std::vector<double> rgb = scannerlcms::coordinatesOf(workflow()->patches()[int(k)], true);
    // A patch without an image colour gives an empty list, which must not be indexed.
    ASSERT_EQ(rgb.size(), 3u) << otherScan.target.patches[k].name;
    sampled.push_back({rgb[0], rgb[1], rgb[2]});
    // The ink values come from the target that was printed, at the same index as the sample, so
    // each sampled colour is paired with what lay under it.
    printed.push_back(otherScan.target.patches[k].cmyk);
  }
  ASSERT_EQ(sampled.size(), others.size());
  // The profile comes from the first scan and the samples from the second, so the figure includes
  // errors from finding the marks and averaging the patches as well as those of the profile.
  const double closedLoop = scannerlcms::meanDeltaE2000AgainstPress(path, sampled, printed);
  EXPECT_LE(closedLoop, 3.0);
  std::printf("closed loop: mean CIEDE2000 %.3f over %zu press colours\n", closedLoop, sampled.size());
}

TEST_F(ScannerFrameRun, OverexposedScanBuildsWithStatus79AndTheWarning) {
  enterScannerProfiling();
  dropFile(load, scanFile(2, "overexposed"));
  ASSERT_NE(workflow()->targetImage(), nullptr);
  // Overexposure does not hinder the crop, so the scan is accepted here and the warning comes only
  // with the build.
  ASSERT_EQ(lastMark(marks, 53), 1) << boxes.texts.join('|').toStdString();
  chooseReference(referenceFile(2));
  press(56);
  EXPECT_EQ(build(QStringLiteral("Overexposed")), 79);
  EXPECT_TRUE(workflow()->overexposed());
  // The results page is shown despite the status, so 79 goes with a finished profile and is not
  // treated as a failed build.
  EXPECT_EQ(profile->ui.profileViewStackedWidget->currentWidget(), profile->ui.scannerResultsPage);
  EXPECT_FALSE(boxes.texts.filter(QStringLiteral("might be overexposed")).isEmpty())
      << boxes.texts.join('|').toStdString();
}

TEST_F(ScannerFrameRun, AnotherImageLoadedWhileTheProfileBuilds) {
  enterScannerProfiling();
  dropFile(load, scanFile(2, "8bit"));
  chooseReference(referenceFile(2));
  press(56);
  answer = hot.path();
  profile->ui.btnHotFolferPlus->click();
  profile->ui.profileNameLineEdit->setText(QStringLiteral("Replaced"));
  // Kept to see that the workflow changes. It is only compared and never followed once the new
  // image is loaded.
  ScannerProfileWorkflow* building = workflow();
  profile->ui.createProfileButton->click();
  // The click returns while the build is still running, which is the state this test needs. The
  // build() helper would wait for the end and miss it.
  ASSERT_TRUE(profile->scannerModel()->isProfiling());

  // The new image replaces the workflow, which waits for its build.
  load->loadImage(scanFile(2, "16bit"));
  ASSERT_NE(workflow(), building);
  ASSERT_NE(workflow()->targetImage(), nullptr);
  EXPECT_EQ(workflow()->targetImage()->originalPath(), scanFile(2, "16bit"));
  EXPECT_EQ(workflow()->targetImage()->cropPoints.size(), 4);
  // The profile page has to move to the new workflow's model, or it would go on watching the build
  // that was given up.
  EXPECT_EQ(profile->scannerModel(), &workflow()->profileModel());
  EXPECT_FALSE(workflow()->hasScannerProfile());
  // Lets signals still queued from the old build arrive first, since a late one could switch the
  // page back.
  QApplication::processEvents();
  // The given-up build leaves the page idle, ready for a build on the new
  // image, and not "building" for ever.
  EXPECT_NE(profile->ui.profileViewStackedWidget->currentWidget(), profile->ui.profileGenPage);
  EXPECT_TRUE(profile->ui.cancelProfileButton->isHidden());
  EXPECT_FALSE(profile->ui.createProfileButton->isHidden());
}

}  // namespace

namespace {

TEST_F(ScannerFrameRun, ManualCropByFourMouseClicksOnTheCropPage) {
  enterScannerProfiling();
  dropFile(load, scanFile(2, "16bit"));
  ASSERT_NE(workflow()->targetImage(), nullptr);
  TargetImage* image = workflow()->targetImage();
  // A copy of the auto crop's points, which serve as the places to click and as the expected
  // result after the erase has emptied the image's list.
  const QList<QPoint> found = image->cropPoints;
  ASSERT_EQ(found.size(), 4);
  press(55);
  ASSERT_EQ(shownPage(), crop);
  crop->ui.eraseButton->click();
  EXPECT_EQ(cropMarksIn(ImageViewerScene::instance()), 0);
  // Emptied so that the green mark for step 55 can only come from the clicks and not from entering
  // the page.
  marks.clear();
  crop->ui.manualCropButton->click();
  ScanTargetGraphicsView* view = crop->ui.imgGraphicsView;
  // Real mouse events on the viewport, so the view's own mapping between screen and image is
  // tested along with the marks.
  for (const QPoint& p : found)
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->mapFromScene(QPointF(p)));
  EXPECT_EQ(cropMarksIn(ImageViewerScene::instance()), 4);
  ASSERT_EQ(image->cropPoints.size(), 4);
  // As near as the screen's pixels reach the image's.
  const double pixel = 1.0 / view->transform().m11() + 1.0;
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(image->cropPoints[i].x(), found[i].x(), pixel) << i;
    EXPECT_NEAR(image->cropPoints[i].y(), found[i].y(), pixel) << i;
  }
  EXPECT_EQ(lastMark(marks, 55), 1);
  EXPECT_EQ(workflow()->patches().size(), 288);
  EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join('|').toStdString();
}

}  // namespace

namespace {

// Kinds and references the pages meet beside the Korvel scan: each run
// chooses the kind, drops the scan, chooses the reference on page 54 and
// builds on page 56.
struct PagesRun {
  // Names the run in failure messages and also the profile file, so it must differ between runs
  // that share the hot folder.
  const char* name;
  int kind;
  // A function and not a path, so a scan is asked for only when its run comes up.
  QString (*scan)();
  // Receives a folder that lasts for the run, for references that have to be written first. The
  // other runs ignore it.
  QString (*reference)(const QString& folder);
  int autoCropThreshold;  // 0: the kind's usual one, not checked
  // The two counts differ where the reference covers only part of the target: the scattered HCT
  // file brings 638 patches down to 100.
  int patchesBeforeReference, patchesBuilt;
};

const PagesRun kPagesRuns[] = {
    {"korvel-qorf", TargetImage::KorvelReflective, [] { return scanFile(2, "16bit"); },
     [](const QString&) { return referencePath("R2301_DRVR_Korvel.qorf"); }, 0, 288, 288},
    {"varnholt-4x5-type-9-file", TargetImage::Varnholt4x5Transmissive, [] { return scanFile(8, "16bit"); },
     [](const QString&) { return referenceFile(8); }, 0, 288, 288},
    {"kodak-35mm", TargetImage::Kodak35mmTransmissive, [] { return scanFile(6, "16bit"); },
     [](const QString&) { return referenceFile(6); }, 100, 264, 264},
    {"hct-scattered", TargetImage::HctReflective, [] { return scanFile(13, "16bit"); },
     [](const QString& folder) { return scatteredHctReference(folder); }, 0, 638, 100},
};

TEST_F(ScannerFrameRun, KindsAndReferencesBuildThroughThePages) {
  for (const PagesRun& run : kPagesRuns) {
    SCOPED_TRACE(run.name);
    // Cleared before the run so that the reference can only come from the dialog.
    ScannerReferenceModel::storeReferencePath(run.kind, QString());
    marks.clear();
    boxes.texts.clear();
    // Each run enters the workflow again in the same frame, so the pages also have to cope with
    // what the run before left behind.
    enterScannerProfiling();
    const int index = load->ui.cbTargetType->findData(run.kind);
    // A kind missing from the list gives -1, which would clear the box and pass a bad index to the
    // handler.
    ASSERT_GE(index, 0);
    load->ui.cbTargetType->setCurrentIndex(index);
    load->on_cbTargetType_activated(index);
    dropFile(load, run.scan());
    ASSERT_NE(workflow()->targetImage(), nullptr);
    EXPECT_EQ(workflow()->targetImage()->targetType(), run.kind);
    if (run.autoCropThreshold)
      EXPECT_EQ(workflow()->targetImage()->autoCropThreshold(), run.autoCropThreshold);
    ASSERT_EQ(lastMark(marks, 53), 1) << boxes.texts.join('|').toStdString();
    EXPECT_EQ(workflow()->patches().size(), run.patchesBeforeReference);

    // Has to live until the profile is built, since the chosen reference may be a file inside it.
    QTemporaryDir folder;
    const QString referencePath = run.reference(folder.path());
    ASSERT_FALSE(referencePath.isEmpty());
    chooseReference(referencePath);
    EXPECT_EQ(ScannerReferenceModel::storedReferencePath(run.kind), referencePath);
    EXPECT_EQ(reference->ui.lblReferenceFileName->text(), QFileInfo(referencePath).fileName());
    ASSERT_EQ(lastMark(marks, 54), 1) << boxes.texts.join('|').toStdString();
    ASSERT_TRUE(workflow()->isReadyForProfile()) << boxes.texts.join('|').toStdString();
    EXPECT_EQ(workflow()->patches().size(), run.patchesBuilt);

    press(55);
    EXPECT_EQ(shownPage(), crop);
    EXPECT_EQ(lastMark(marks, 55), 1);
    press(56);
    ASSERT_EQ(shownPage(), profile);
    const QString name = QString::fromLatin1(run.name);
    ASSERT_EQ(build(name), 0) << boxes.texts.join('|').toStdString();
    const QString path = hot.filePath(name + QStringLiteral(".icc"));
    cmsHPROFILE opened = cmsOpenProfileFromFile(QFile::encodeName(path).constData(), "r");
    ASSERT_NE(opened, nullptr) << path.toStdString();
    EXPECT_EQ(cmsGetDeviceClass(opened), cmsSigInputClass);
    EXPECT_EQ(cmsGetColorSpace(opened), cmsSigRgbData);
    cmsCloseProfile(opened);
    // The folder of this run is about to be removed, so no stored path may go on pointing into it.
    ScannerReferenceModel::storeReferencePath(run.kind, QString());
  }
}

}  // namespace
