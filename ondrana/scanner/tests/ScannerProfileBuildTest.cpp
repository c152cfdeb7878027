// Scanner profiles built as the profile page builds them: the stand-in's
// scans sampled with the program's sampler, its reference files read by the
// reference model, the build on the profiling thread through the page's
// model into a hot folder, and the page's figures checked against what
// LittleCMS makes of the written profile.

#include "ImagePatchesColorExtractor.h"
#include "ImageProcessor.h"
#include "MeasuredColorValue.h"
#include "PageRegistry.h"
#include "ScannerIccProfileModel.h"
#include "ScannerIccProfileView.h"
#include "ScannerLog.h"
#include "ScannerProfileWorkflow.h"
#include "ScannerRegistration.h"
#include "ScannerWorkflowSupport.h"
#include "ScannedTargetSupport.h"
#include "TestSupport.h"
#include "WorkflowFileDialog.h"
#include "WorkflowModel.h"
#include "WorkflowSettings.h"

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

std::vector<double> coordinatesOf(const KvCT::Patch& patch, bool target) {
  if (target) {
    KvCT::ColorValue* value = nullptr;
    return patch.targetColor(value) && value ? value->coordinates() : std::vector<double>();
  }
  KvCT::MeasuredColorValue* measured = nullptr;
  KvCT::ColorValue* value = nullptr;
  if (!patch.measuredColorByIndex(0, measured) || !measured->colorValue(KvCT::KvColorSpace(1), value) || !value)
    return {};
  return value->coordinates();
}

struct LcmsFigures {
  double deltaE76 = 0, deltaE2000 = 0;
};

// The profile applied by LittleCMS (relative colorimetric) to the patches'
// image colours against their reference colours.
LcmsFigures evaluate(const QString& path, const QList<KvCT::Patch>& patches) {
  LcmsFigures figures;
  cmsHPROFILE profile = cmsOpenProfileFromFile(QFile::encodeName(path).constData(), "r");
  cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
  cmsHTRANSFORM transform =
      cmsCreateTransform(profile, TYPE_RGB_DBL, lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE);
  for (const KvCT::Patch& patch : patches) {
    const std::vector<double> rgb = coordinatesOf(patch, true);
    const std::vector<double> want = coordinatesOf(patch, false);
    const double in[3] = {rgb[0] / 255.0, rgb[1] / 255.0, rgb[2] / 255.0};
    cmsCIELab got{};
    cmsDoTransform(transform, in, &got, 1);
    const cmsCIELab reference{want[0], want[1], want[2]};
    figures.deltaE76 += cmsDeltaE(&got, &reference);
    figures.deltaE2000 += cmsCIE2000DeltaE(&got, &reference, 1, 1, 1);
  }
  figures.deltaE76 /= patches.size();
  figures.deltaE2000 /= patches.size();
  cmsDeleteTransform(transform);
  cmsCloseProfile(lab);
  cmsCloseProfile(profile);
  return figures;
}

class ScannerProfileBuild : public ::testing::Test {
 protected:
  void SetUp() override {
    WorkflowModel::setWorkflowType(17, -1);
    WorkflowSettings::instance()->setSaveToSystemFolder(false);
    WorkflowSettings::instance()->setSaveToUserFolder(false);
    frame = std::make_unique<ScannerProfilePage>();
    page = frame->page.get();
    ASSERT_NE(page, nullptr);
    workflow = startScannerWorkflow(17);
    ASSERT_NE(workflow, nullptr);
    WorkflowFileDialog::setChooser(
        [this](WorkflowFileDialog::Mode, QWidget*, const QString&, const QString&, const QString&) {
          return hot.path();
        });
    page->show();
  }
  void TearDown() override {
    WorkflowFileDialog::setChooser({});
    WorkFlow::createInstance(6);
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
  QFile full(referenceFile(13));
  ASSERT_TRUE(full.open(QIODevice::ReadOnly | QIODevice::Text));
  const QStringList lines = QString::fromUtf8(full.readAll()).split(QLatin1Char('\n'));
  const int begin = lines.indexOf(QStringLiteral("BEGIN_DATA"));
  const int end = lines.indexOf(QStringLiteral("END_DATA"));
  ASSERT_GT(end, begin);
  QStringList kept;
  for (int i = begin + 1; i < end && kept.size() < 100; i += 5)
    kept << lines[i];
  ASSERT_EQ(kept.size(), 100);
  QStringList header = lines.mid(0, begin + 1);
  header.replaceInStrings(QStringLiteral("PATCHES_ACTIVE\t540"), QStringLiteral("PATCHES_ACTIVE\t100"));
  header.replaceInStrings(QStringLiteral("NUMBER_OF_SETS\t540"), QStringLiteral("NUMBER_OF_SETS\t100"));
  QTemporaryDir folder;
  const QString scattered = folder.filePath(QStringLiteral("HCT_scattered.txt"));
  QFile out(scattered);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Text));
  out.write((header + kept + QStringList{QStringLiteral("END_DATA"), QString()}).join(QLatin1Char('\n')).toUtf8());
  out.close();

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
  ScannerProfileWorkflow* replaced = startScannerWorkflow(16);
  ASSERT_NE(replaced, nullptr);
  // The page now works on the new workflow's model; the old build ended.
  EXPECT_EQ(page->scannerModel(), &replaced->profileModel());
  EXPECT_TRUE(replaced->patches().isEmpty());
  EXPECT_FALSE(replaced->hasScannerProfile());
  workflow = replaced;
}

}  // namespace
