// Scanner profiles built as the profile page builds them: the stand-in's
// scans sampled with the program's sampler, its reference files read by the
// reference model, the build on the profiling thread through the page's
// model into a hot folder, and the page's figures checked against what
// LittleCMS makes of the written profile.

#include "scanner/ImagePatchesColorExtractor.h"
#include "scanner/ImageProcessor.h"
#include "core/MeasuredColorValue.h"
#include "scanner/ScannerIccProfileModel.h"
#include "scanner/ScannerIccProfileView.h"
#include "scanner/tests/ScannerLcmsSupport.h"
#include "scanner/ScannerLog.h"
#include "scanner/ScannerProfileWorkflow.h"
#include "scanner/tests/ScannerWorkflowSupport.h"
#include "scanner/tests/ScannedTargetSupport.h"
#include "TestSupport.h"
#include "widgets/WorkflowFileDialog.h"
#include "workflow/WorkflowModel.h"
#include "core/WorkflowSettings.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>
#include <lcms2.h>

#include <memory>

namespace {

using namespace scannerworkflowtest;
using namespace scantargettest;

// The Korvel IT8 scan of that variant: its 264 field patches auto-cropped
// and sampled as the target image samples them, in rows of 22, then the 24
// grey-ramp steps as the stand-in reads them (the ramp's band belongs to the
// target image).
QList<KvCT::Patch> sampledKorvelPatches(const char* variant) {
  ImageProcessor image(scanFile(2, variant));
  QList<QPoint> corners;
  if (!image.isValid() || !image.autoCrop(corners, 150) || corners.size() != 4)
    return {};
  QList<QColor> colours = ImagePatchesColorExtractor::instance()->extractColors(
      12, 22, corners[0], corners[1], corners[2], corners[3], image);
  const scantargets::Target target = scantargets::makeTarget(2);
  const scantargets::Picture picture = scantargets::readTiff(scanFile(2, variant).toStdString());
  for (size_t i = 264; i < target.patches.size(); ++i) {
    const scantargets::Rgb rgb = standInMean(picture, target.patches[i].centre, target.sampleHalf);
    colours << QColor::fromRgbF(rgb[0], rgb[1], rgb[2]);
  }
  return rgbPatches(colours, 22);
}

using scannerlcms::evaluate;
using scannerlcms::LcmsFigures;

class ScannerProfileBuild : public ::testing::Test {
 protected:
  void SetUp() override {
    WorkflowModel::setWorkflowType(WorkflowKind::ScannerProfile, -1);
    WorkflowSettings::instance()->setSaveToSystemFolder(false);
    WorkflowSettings::instance()->setSaveToUserFolder(false);
    frame = std::make_unique<ScannerProfilePage>();
    page = frame->page.get();
    ASSERT_NE(page, nullptr);
    workflow = startScannerWorkflow(WorkflowKind::ScannerProfile);
    ASSERT_NE(workflow, nullptr);
    WorkflowFileDialog::setChooser(
        [this](WorkflowFileDialog::Mode, QWidget*, const QString&, const QString&, const QString&) {
          return hot.path();
        });
    page->show();
  }
  void TearDown() override {
    WorkflowFileDialog::setChooser({});
    WorkFlow::createInstance(WorkflowKind::PrinterProfilePro);
    frame.reset();
  }

  // Adds the hot folder on the page, names the profile and builds it; the
  // engine status the page was told.
  int buildOnThePage(const QString& name) {
    page->ui.btnHotFolferPlus->click();
    page->ui.profileNameLineEdit->setText(name);
    bool finished = false;
    int status = -1;
    QObject::connect(page->scannerModel(), &IccProfileModel::sgProfileCreationFinish, page,
                     [&](bool, QString, int kvStatus) {
                       finished = true;
                       status = kvStatus;
                     });
    page->ui.createProfileButton->click();
    EXPECT_TRUE(vdt::test::runEventsUntil([&] { return finished; }, 25000));
    return status;
  }

  MessageRecorder boxes;
  QTemporaryDir hot;
  std::unique_ptr<ScannerProfilePage> frame;
  ScannerIccProfileView* page = nullptr;
  ScannerProfileWorkflow* workflow = nullptr;
};

TEST_F(ScannerProfileBuild, KorvelScanBuildsVersion4InputProfileWhoseFiguresLittleCmsConfirms) {
  workflow->setTargetImage(targetOfKind(2));
  workflow->setPatches(sampledKorvelPatches("16bit"));
  ASSERT_EQ(workflow->patches().size(), 288);
  QString error;
  ASSERT_TRUE(workflow->referenceModel().load(referenceFile(2), error)) << error.toStdString() << boxes.texts.join('|').toStdString();
  EXPECT_EQ(workflow->referenceModel().targetType(), 2);
  ASSERT_TRUE(workflow->isReadyForProfile());
  EXPECT_EQ(page->scannerModel(), &workflow->profileModel());

  EXPECT_EQ(buildOnThePage(QStringLiteral("KorvelScan")), 0);
  const QString path = hot.filePath(QStringLiteral("KorvelScan.icc"));
  ASSERT_TRUE(QFile::exists(path));
  EXPECT_EQ(page->ui.profileViewStackedWidget->currentWidget(), page->ui.scannerResultsPage);

  cmsHPROFILE profile = cmsOpenProfileFromFile(QFile::encodeName(path).constData(), "r");
  ASSERT_NE(profile, nullptr);
  EXPECT_EQ(cmsGetDeviceClass(profile), cmsSigInputClass);
  EXPECT_EQ(cmsGetColorSpace(profile), cmsSigRgbData);
  EXPECT_GE(cmsGetProfileVersion(profile), 4.0);
  cmsCloseProfile(profile);

  const LcmsFigures figures = evaluate(path, workflow->patches());
  EXPECT_NEAR(page->ui.lblDeltaEAll->text().toDouble(), figures.deltaE76, 0.01);
  EXPECT_NEAR(page->ui.lblDeltaE2000->text().toDouble(), figures.deltaE2000, 0.01);
  EXPECT_TRUE(page->ui.lblInGamut->text().endsWith(QLatin1Char('%')));
  // A clean scan: no advice, no box.
  EXPECT_FALSE(page->ui.scanResultsWidget->isVisibleTo(page));
  EXPECT_TRUE(boxes.texts.filter(QStringLiteral("detected")).isEmpty()) << boxes.texts.join('|').toStdString();
  EXPECT_FALSE(workflow->overexposed());
  EXPECT_GE(workflow->averageGamma(), 0.0);
}

TEST_F(ScannerProfileBuild, OverexposedScanBuildsWithStatus79AndTheWarning) {
  workflow->setTargetImage(targetOfKind(2));
  workflow->setPatches(sampledKorvelPatches("overexposed"));
  ASSERT_EQ(workflow->patches().size(), 288);
  QString error;
  ASSERT_TRUE(workflow->referenceModel().load(referenceFile(2), error)) << error.toStdString() << boxes.texts.join('|').toStdString();

  EXPECT_EQ(buildOnThePage(QStringLiteral("Overexposed")), 79);
  EXPECT_TRUE(workflow->overexposed());
  EXPECT_TRUE(QFile::exists(hot.filePath(QStringLiteral("Overexposed.icc"))));
  EXPECT_EQ(page->ui.profileViewStackedWidget->currentWidget(), page->ui.scannerResultsPage);
  EXPECT_FALSE(boxes.texts.filter(QStringLiteral("might be overexposed")).isEmpty())
      << boxes.texts.join('|').toStdString();
}

// An HCT reference of 100 patches at scattered places: the 638 cells of the
// target are matched by place and the profile is built from the 100 alone.
TEST_F(ScannerProfileBuild, ScatteredHctReferenceBuildsGenerically) {
  const scantargets::Target target = scantargets::makeTarget(13);
  const scantargets::Picture picture = scantargets::readTiff(scanFile(13, "16bit").toStdString());
  QList<QColor> cells;
  for (int row = 1; row <= 22; ++row)
    for (int column = 1; column <= 29; ++column) {
      QColor colour(128, 128, 128);
      for (const scantargets::TargetPatch& patch : target.patches)
        if (patch.row == row && patch.column == column) {
          const scantargets::Rgb rgb = standInMean(picture, patch.centre, target.sampleHalf);
          colour = QColor::fromRgbF(rgb[0], rgb[1], rgb[2]);
        }
      cells << colour;
    }
  workflow->setTargetImage(targetOfKind(13));
  workflow->setPatches(rgbPatches(cells, 29));

  // Every fifth patch of the stand-in's reference, a hundred of them.
  QTemporaryDir folder;
  QStringList kept;
  const QString scattered = scatteredHctReference(folder.path(), &kept);
  ASSERT_FALSE(scattered.isEmpty());
  QString error;
  ASSERT_TRUE(workflow->referenceModel().load(scattered, error)) << error.toStdString() << boxes.texts.join('|').toStdString();
  ASSERT_EQ(workflow->patches().size(), 100);
  ASSERT_TRUE(workflow->isReadyForProfile());
  // In the reference's order: the first kept line names the first patch.
  const QString firstName = kept[0].section(QLatin1Char('\t'), 0, 0);
  EXPECT_EQ(firstName.mid(1).toInt(), workflow->patches()[0].location().column());
  EXPECT_EQ(firstName.at(0).unicode() - 'A' + 1, workflow->patches()[0].location().row());

  EXPECT_EQ(buildOnThePage(QStringLiteral("HctScattered")), 0);
  EXPECT_TRUE(QFile::exists(hot.filePath(QStringLiteral("HctScattered.icc"))));
  EXPECT_EQ(page->ui.profileViewStackedWidget->currentWidget(), page->ui.scannerResultsPage);
}

}  // namespace

namespace {

// A second build replaces the first profile (releasing it); loading another
// image mid-build replaces the workflow, which waits for its build before it
// goes.
TEST_F(ScannerProfileBuild, RebuildAndReplacingTheWorkflowMidBuild) {
  workflow->setTargetImage(targetOfKind(2));
  workflow->setPatches(sampledKorvelPatches("8bit"));
  QString error;
  ASSERT_TRUE(workflow->referenceModel().load(referenceFile(2), error)) << error.toStdString();
  ASSERT_EQ(buildOnThePage(QStringLiteral("First")), 0);
  double first = 0;
  ASSERT_TRUE(workflow->averageDeltaE2000(first));
  ASSERT_EQ(buildOnThePage(QStringLiteral("Second")), 0);
  double second = 0;
  ASSERT_TRUE(workflow->averageDeltaE2000(second));
  EXPECT_NEAR(first, second, 1e-9);

  page->ui.profileNameLineEdit->setText(QStringLiteral("Third"));
  page->ui.createProfileButton->click();
  ASSERT_TRUE(page->scannerModel()->isProfiling());
  ScannerProfileWorkflow* replaced = startScannerWorkflow(WorkflowKind::BasicScannerProfile);
  ASSERT_NE(replaced, nullptr);
  // The page now works on the new workflow's model; the old build ended.
  EXPECT_EQ(page->scannerModel(), &replaced->profileModel());
  EXPECT_TRUE(replaced->patches().isEmpty());
  EXPECT_FALSE(replaced->hasScannerProfile());
  workflow = replaced;
}

}  // namespace
