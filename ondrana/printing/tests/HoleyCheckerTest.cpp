// The proof chart: its model over the engine (target, L*a*b*, device
// colours, gamut marks, saving with the profile), its page (drops, buttons,
// overlay, print refusal) and the proof workflow entered through the frame.
#include "app/tests/MainFrameTestPages.h"
#include "widgets/tests/ChartPrintTestSupport.h"
#include "printing/tests/ProofSupport.h"

#include "Binder.h"
#include "widgets/ChartFileDialog.h"
#include "widgets/ChartEngineCalls.h"
#include "app/Customization.h"
#include "formats/cxf3/CxfWrapper.h"
#include "engine/GamutChecker.h"
#include "printing/HoleyCheckerChart.h"
#include "printing/HoleyCheckerForm.h"
#include "printing/HoleyCheckerModel.h"
#include "printing/HoleyCheckerView.h"
#include "core/Logger.h"
#include "app/MainFrame.h"
#include "settings/MessagePresenter.h"
#include "core/ProfilesDirectory.h"
#include "TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDropEvent>
#include <QImage>
#include <QRect>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QUrl>

#include <gtest/gtest.h>
#include <lcms2.h>
#include <tiffio.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

using prooftest::dropFiles;
using prooftest::fileBytes;
using prooftest::labOf;
using prooftest::SavedProof;
using prooftest::worstAgainstLittleCms;

// Whether the program's general log, wherever this process writes it, has a
// line with the text.
bool programLogHas(const QString& text) {
  const QString log = QString::fromUtf8(
      fileBytes(Logger::instance(Customization::instance()->applicationName() + "Logger.txt")->filePath()));
  return log.contains(text);
}

QString genericCmyk() { return ProfilesDirectory::instance()->cmykProfile(); }

// A profile LittleCMS writes, for colour spaces the program has none of.
QString savedProfile(cmsHPROFILE profile, const QString& path) {
  cmsSaveProfileToFile(profile, QFile::encodeName(path).constData());
  cmsCloseProfile(profile);
  return path;
}

QString greyProfile(const QString& folder) {
  cmsToneCurve* gamma = cmsBuildGamma(nullptr, 2.2);
  cmsHPROFILE grey = cmsCreateGrayProfile(cmsD50_xyY(), gamma);
  cmsFreeToneCurve(gamma);
  return savedProfile(grey, folder + "/grey.icc");
}

class HoleyChecker : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = vdt::test::makeTempFolder(QStringLiteral("proof"));
    MessagePresenter::setPresenter([this](MessagePresenter::Kind, QWidget*, const QString& title, const QString& text) {
      boxes << title + "|" + text;
    });
    // Copying a dropped profile into the profile folder is declined.
    MessagePresenter::setAsker([](QWidget*, const QString&, const QString&) { return false; });
  }
  void TearDown() override {
    MessagePresenter::setPresenter({});
    MessagePresenter::setAsker({});
    ChartFileDialog::setChooser({});
  }
  void answerSaveWith(const QString& path) {
    ChartFileDialog::setChooser([this, path](ChartFileDialog::Mode, QWidget*, const QString& caption, const QString& proposed,
                                             const QString& filters, QString*) {
      asked << caption + "|" + proposed + "|" + filters;
      return path;
    });
  }
  QString folder;
  QStringList boxes, asked;
};

TEST_F(HoleyChecker, TheTargetIsPreviewedBeforeAnyProfile) {
  HoleyCheckerModel model(CxfWrapper::instance());
  EXPECT_EQ(model.spectralColorCount(), 24);
  EXPECT_EQ(model.colorSpaceIndex(), -1);
  EXPECT_EQ(model.updateGamutWarnings(true), -1);
  EXPECT_TRUE(model.previewChart()->hasGenerator());
  EXPECT_FALSE(model.printChart()->hasGenerator());
  EXPECT_TRUE(model.colorSpaceName().isEmpty());
  // A tall area: the width is used whole, the height follows the paper.
  const QPixmap preview = model.previewPixmap(300, 900);
  EXPECT_EQ(preview.width(), 300);
  EXPECT_EQ(preview.height(), 300 * 27 / 21);
}

TEST_F(HoleyChecker, ProfilesAreAcceptedByTheirColourSpace) {
  struct Case {
    QString path;
    bool accepted;
    int index;
    bool opened;  // the profile reached the engine: the proof step is animated
  };
  const Case cases[] = {
      {QString(), false, -1, false},
      {folder + "/missing.icc", false, -1, false},
      {genericCmyk(), true, 1, true},
      {ProfilesDirectory::instance()->srgbProfile(), true, 0, true},
      {greyProfile(folder), false, -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    HoleyCheckerModel model(CxfWrapper::instance());
    QSignalSpy animated(&model, &HoleyCheckerModel::sgAnimateUpdate);
    EXPECT_EQ(model.setActiveProfile(c.path), c.accepted);
    EXPECT_EQ(model.colorSpaceIndex(), c.index);
    EXPECT_EQ(animated.count(), c.opened ? 1 : 0);
    if (!c.opened) continue;
    EXPECT_EQ(animated.at(0).at(0).value<Step>(), HoleyCheckerModel::kProofStep);
    EXPECT_EQ(model.activeProfilePath(), QDir::toNativeSeparators(QFileInfo(c.path).canonicalFilePath()));
    // Steps 5 to 7 ran for the refused grey profile too.
    EXPECT_EQ(model.patchCount(), 24);
    EXPECT_EQ(model.labColors().size(), 24u);
  }
}

TEST_F(HoleyChecker, GamutMarksFollowTheLightnessOfTheOutOfGamutPatches) {
  HoleyCheckerModel model(CxfWrapper::instance());
  ASSERT_TRUE(model.setActiveProfile(genericCmyk()));
  GamutChecker checker;
  ASSERT_TRUE(checker.setProfile(genericCmyk()));
  int expectedCount = 0;
  std::vector<int> expected;
  for (int64_t lab : model.labColors()) {
    const bool outside = checker.isOutOfGamut(chartengine::colorOf(lab));
    expected.push_back(outside ? (labOf(lab)[0] > 35 ? 1 : 2) : 0);
    expectedCount += outside;
  }
  EXPECT_EQ(model.updateGamutWarnings(true), expectedCount);
  EXPECT_EQ(model.gamutMarks(), expected);
  EXPECT_EQ(model.updateGamutWarnings(false), 0);
  EXPECT_TRUE(model.gamutMarks().empty());
}

TEST_F(HoleyChecker, TheSavedProofEmbedsTheProfileAndHoldsItsDeviceColours) {
  HoleyCheckerModel model(CxfWrapper::instance());
  // A profile without a chromatic adaptation tag renders all the same.
  ASSERT_TRUE(model.setActiveProfile(genericCmyk()));
  const QString path = folder + "/proof.tif";
  model.saveImage(path, 0);
  const SavedProof saved(path);
  ASSERT_EQ(saved.samples, 4);
  ASSERT_EQ(saved.rows * saved.columns, 24);
  EXPECT_EQ(saved.icc, fileBytes(genericCmyk()));
  EXPECT_LE(worstAgainstLittleCms(model, saved, genericCmyk()), 1.0);

  // A profile removed after it was loaded: no image that would pass for
  // its proof.
  const QString copy = folder + "/moved.icc";
  ASSERT_TRUE(QFile::copy(genericCmyk(), copy));
  ASSERT_TRUE(model.setActiveProfile(copy));
  ASSERT_TRUE(QFile::remove(copy));
  QString problem;
  EXPECT_FALSE(model.saveImage(folder + "/plain.tif", 0, &problem));
  EXPECT_FALSE(QFileInfo::exists(folder + "/plain.tif"));
  EXPECT_TRUE(problem.contains(model.activeProfilePath())) << problem.toStdString();
}

// The holes of the proof page's overlay picture, each as its bounding box in
// the picture's pixels, row after row from the top left.
std::vector<QRect> overlayHoles() {
  const QImage overlay = QImage(QStringLiteral(":/Tabula_Shadow_holes.png")).convertToFormat(QImage::Format_ARGB32);
  std::vector<QRect> holes;
  std::vector<char> seen(size_t(overlay.width() * overlay.height()), 0);
  auto clear = [&](int x, int y) { return qAlpha(overlay.pixel(x, y)) == 0; };
  for (int y = 0; y < overlay.height(); ++y)
    for (int x = 0; x < overlay.width(); ++x) {
      if (seen[size_t(y * overlay.width() + x)] || !clear(x, y)) continue;
      QRect box(x, y, 1, 1);
      std::vector<QPoint> todo{{x, y}};
      seen[size_t(y * overlay.width() + x)] = 1;
      while (!todo.empty()) {
        const QPoint p = todo.back();
        todo.pop_back();
        box |= QRect(p, QSize(1, 1));
        for (const QPoint& n : {p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1)}) {
          if (!overlay.rect().contains(n) || seen[size_t(n.y() * overlay.width() + n.x())] || !clear(n.x(), n.y()))
            continue;
          seen[size_t(n.y() * overlay.width() + n.x())] = 1;
          todo.push_back(n);
        }
      }
      holes.push_back(box);
    }
  // Row after row: the holes of a row share their top within a few pixels.
  std::sort(holes.begin(), holes.end(), [](const QRect& a, const QRect& b) {
    return std::abs(a.top() - b.top()) > 3 ? a.top() < b.top() : a.left() < b.left();
  });
  return holes;
}

// The printed proof (the page the chart writer saves) under the overlay as
// the page lays it over the proof: 80 % of the page's width, centred. Every
// hole shows one patch whole, the target's patches in the card's order
// (row after row, as its spectra are recorded), each the device colours the
// profile gives for it.
TEST_F(HoleyChecker, EveryHoleOfTheOverlayShowsItsPatchOfThePrintedProof) {
  const std::vector<QRect> holes = overlayHoles();
  ASSERT_EQ(holes.size(), 24u);
  const QImage overlay(QStringLiteral(":/Tabula_Shadow_holes.png"));
  HoleyCheckerModel model(CxfWrapper::instance());
  ASSERT_TRUE(model.setActiveProfile(genericCmyk()));
  const QString path = folder + "/proof.tif";
  ASSERT_TRUE(model.saveImage(path, 0));
  const SavedProof saved(path);
  ASSERT_EQ(saved.samples, 4);
  const std::vector<std::array<double, 4>> inks = prooftest::littleCmsInks(model, genericCmyk());
  ASSERT_EQ(inks.size(), 24u);
  const double scale = saved.width * 0.8 / overlay.width();
  const double left = (saved.width - overlay.width() * scale) / 2, top = (saved.height() - overlay.height() * scale) / 2;
  for (int i = 0; i < 24; ++i) {
    const QRect& hole = holes[size_t(i)];
    // The middle and four points near the corners of the hole.
    for (const auto& [fx, fy] : std::vector<std::pair<double, double>>{
             {0.5, 0.5}, {0.15, 0.15}, {0.85, 0.15}, {0.15, 0.85}, {0.85, 0.85}}) {
      const int x = int(left + (hole.left() + fx * hole.width()) * scale);
      const int y = int(top + (hole.top() + fy * hole.height()) * scale);
      ASSERT_TRUE(x >= 0 && x < saved.width && y >= 0 && y < saved.height()) << x << " " << y;
      const std::vector<uint8_t>& line = saved.lines[size_t(y)];
      for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(line[size_t(x) * 4 + size_t(k)] * 100.0 / 255.0, inks[size_t(i)][size_t(k)], 1.0)
            << "hole " << i << " at (" << fx << ", " << fy << "), ink " << k;
    }
  }
}

// The proof page of the frame, its profile gone after it was chosen: moved
// away, a folder in its place, or a file that is no profile any more. Save
// As and Print are refused with a box naming the profile; nothing is written
// or printed, an earlier file under the name stays as it was, and the page
// does not show the proof as made.
TEST_F(HoleyChecker, AProofWhoseProfileIsGoneIsRefusedNamingTheProfile) {
  struct Case {
    const char* name;
    std::function<void(const QString&)> takeAway;
  };
  const Case cases[] = {
      {"deleted", [](const QString& path) { ASSERT_TRUE(QFile::remove(path)); }},
      {"a folder in its place",
       [](const QString& path) {
         ASSERT_TRUE(QFile::remove(path));
         ASSERT_TRUE(QDir().mkpath(path));
       }},
      {"no profile any more", [](const QString& path) { vdt::test::writeFile(path, "not a profile"); }},
  };
  mainframetest::MainFrameTestWorld world;
  auto frame = world.makeFrame();
  frame->startWorkflow(WorkflowKind::TabulaProof, 1);
  auto* page = frame->pages().holeyCheckerView.data();
  ASSERT_NE(page, nullptr);
  const QString pdf = folder + "/printed.pdf";
  chartprinttest::PrintIntoPdf printIntoPdf(pdf);
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString profile = folder + QStringLiteral("/Press %1.icc").arg(++n);
    ASSERT_TRUE(QFile::copy(genericCmyk(), profile));
    dropFiles(page, {QUrl::fromLocalFile(profile)});
    ASSERT_TRUE(page->form()->_btnSaveAs->isEnabled());
    c.takeAway(profile);
    boxes.clear();
    // Save As over an earlier file: refused, the file left as it was.
    const QString target = folder + QStringLiteral("/proof-%1.tif").arg(n);
    vdt::test::writeFile(target, "an earlier file");
    answerSaveWith(target);
    page->form()->_btnSaveAs->click();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains("'" + QDir::toNativeSeparators(profile) + "'")) << boxes[0].toStdString();
    EXPECT_TRUE(boxes[0].contains("No proof chart was made through it.")) << boxes[0].toStdString();
    EXPECT_EQ(vdt::test::readFile(target), "an earlier file");
    EXPECT_EQ(QDir(folder).entryList({QStringLiteral(".proof-*")}, QDir::Hidden | QDir::Files), QStringList());
    EXPECT_EQ(page->processStep(), HoleyCheckerView::kChoosing);
    // Print: refused the same way, before anything reaches the printer.
    vdt::test::PrivateTemporaryFolder temporary;
    boxes.clear();
    page->form()->_btnPrint->click();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains("'" + QDir::toNativeSeparators(profile) + "'")) << boxes[0].toStdString();
    EXPECT_EQ(printIntoPdf.dialogs->prints, 0);
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_EQ(temporary.entries(), QStringList());
    EXPECT_EQ(page->processStep(), HoleyCheckerView::kChoosing);
  }
  EXPECT_TRUE(programLogHas("was not saved: the profile"));
}

// A Save As that cannot write and a print the printer cannot make are told
// and logged, and leave the page without the overlay of a made proof; a
// cancelled print leaves it too, without a box.
TEST_F(HoleyChecker, AFailedSaveOrPrintIsToldAndNotShownAsDone) {
  const QString pdf = folder + "/printed.pdf";
  chartprinttest::PrintIntoPdf printIntoPdf(pdf);
  vdt::test::PrivateTemporaryFolder temporary;
  HoleyCheckerModel model(CxfWrapper::instance());
  HoleyCheckerView page(&model);
  page.setActiveProfile(genericCmyk());
  ASSERT_TRUE(page.form()->_btnSaveAs->isEnabled());

  const QString nowhere = folder + "/no/such/folder/proof.tif";
  answerSaveWith(nowhere);
  page.form()->_btnSaveAs->click();
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_TRUE(boxes[0].contains("The proof chart could not be saved as '" + QDir::toNativeSeparators(nowhere) + "'."))
      << boxes[0].toStdString();
  EXPECT_TRUE(programLogHas("The proof chart could not be saved as " + QDir::toNativeSeparators(nowhere)));
  EXPECT_EQ(page.processStep(), HoleyCheckerView::kChoosing);

  // The printer cannot start: one box, the chart printer's.
  boxes.clear();
  printIntoPdf.dialogs->pdf = folder + "/no/such/folder/printed.pdf";
  page.form()->_btnPrint->click();
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_TRUE(boxes[0].startsWith("Error|The test chart was not printed.")) << boxes[0].toStdString();
  EXPECT_TRUE(programLogHas("Printing the test chart failed (1 pages)."));
  EXPECT_EQ(page.processStep(), HoleyCheckerView::kChoosing);
  EXPECT_EQ(temporary.entries(), QStringList());

  boxes.clear();
  printIntoPdf.dialogs->confirmPrint = false;
  page.form()->_btnPrint->click();
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join("\n").toStdString();
  EXPECT_EQ(page.processStep(), HoleyCheckerView::kChoosing);

  // Put right, the same page prints and shows the proof made.
  printIntoPdf.dialogs->confirmPrint = true;
  printIntoPdf.dialogs->pdf = pdf;
  page.form()->_btnPrint->click();
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join("\n").toStdString();
  EXPECT_GT(QFileInfo(pdf).size(), 0);
  EXPECT_EQ(page.processStep(), HoleyCheckerView::kProofMade);
  EXPECT_EQ(temporary.entries(), QStringList());
}

TEST_F(HoleyChecker, ThePageTakesTheFirstDroppedProfileOfAnyCase) {
  HoleyCheckerModel model(CxfWrapper::instance());
  HoleyCheckerView page(&model);
  page.resize(900, 700);
  Ui::HoleyCheckerForm& form = *page.form();
  EXPECT_FALSE(form._btnPrint->isEnabled());
  EXPECT_EQ(form._titleLabel->text(), "Select a profile...");
  const QString upper = folder + "/Printer.ICM";
  ASSERT_TRUE(QFile::copy(genericCmyk(), upper));
  const QString other = folder + "/Printer.icc.bak";
  ASSERT_TRUE(QFile::copy(genericCmyk(), other));

  dropFiles(&page, {QUrl::fromLocalFile(other)});
  EXPECT_TRUE(model.activeProfilePath().isEmpty());
  dropFiles(&page, {QUrl::fromLocalFile(upper), QUrl::fromLocalFile(other)});
  EXPECT_EQ(model.activeProfilePath(), QDir::toNativeSeparators(QFileInfo(upper).canonicalFilePath()));
  EXPECT_TRUE(form._btnPrint->isEnabled());
  EXPECT_TRUE(form._btnSaveAs->isEnabled());
  EXPECT_EQ(form._titleLabel->text(), "Printer.ICM");
  EXPECT_EQ(form.lblProfileColorSpace->text(), model.colorSpaceName());
  EXPECT_FALSE(model.colorSpaceName().isEmpty());
  page.show();
  ASSERT_FALSE(page.previewPicture().isNull());

  // The marks change the preview; turning them off brings it back.
  const QImage plain = page.previewPicture().toImage();
  form._outOfGamutCkb->click();
  if (!model.gamutMarks().empty() &&
      std::any_of(model.gamutMarks().begin(), model.gamutMarks().end(), [](int m) { return m != 0; }))
    EXPECT_NE(page.previewPicture().toImage(), plain);
  form._outOfGamutCkb->click();
  EXPECT_EQ(page.previewPicture().toImage(), plain);

  // Save As writes exactly the chosen name and lays the overlay on the preview.
  answerSaveWith(folder + "/NoExtension");
  form._btnSaveAs->click();
  ASSERT_EQ(asked.size(), 1);
  EXPECT_EQ(asked.front(), "Save Tabula Chart Image as|NewTabulaChart|*.tif");
  EXPECT_EQ(SavedProof(folder + "/NoExtension").icc, fileBytes(genericCmyk()));
  EXPECT_EQ(page.processStep(), HoleyCheckerView::kProofMade);
  const QImage shown = page.previewLabel()->pixmap()->toImage();
  EXPECT_NE(shown, plain);
  // The overlay is 80 % of the preview wide and centred: the outer tenth on
  // each side stays the preview.
  const int edge = plain.width() / 10 - 2;
  for (int y = 0; y < plain.height(); y += 7) {
    ASSERT_EQ(shown.pixel(edge, y), plain.pixel(edge, y));
    ASSERT_EQ(shown.pixel(plain.width() - 1 - edge, y), plain.pixel(plain.width() - 1 - edge, y));
  }

  // A cancelled dialog changes nothing; a new profile takes the overlay away.
  answerSaveWith(QString());
  page.setProcessStep(HoleyCheckerView::kChoosing);
  form._btnSaveAs->click();
  EXPECT_EQ(page.processStep(), HoleyCheckerView::kChoosing);
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join("\n").toStdString();
}

TEST_F(HoleyChecker, ARefusedProfileLeavesTheButtonsOffAndItsNameShown) {
  HoleyCheckerModel model(CxfWrapper::instance());
  HoleyCheckerView page(&model);
  const QString grey = greyProfile(folder);
  page.setActiveProfile(grey);
  EXPECT_FALSE(page.form()->_btnPrint->isEnabled());
  EXPECT_EQ(page.form()->_titleLabel->text(), "Select a profile...");
  EXPECT_EQ(page.form()->lblProfileColorSpace->text(), "N/A");
  QSignalSpy enable(&page, &HoleyCheckerView::sgEnableWorkflowButton);
  page.onShowView();
  EXPECT_EQ(page.form()->_titleLabel->text(), "grey.icc");
  EXPECT_EQ(page.form()->lblProfileColorSpace->text(), model.colorSpaceName());
  EXPECT_FALSE(page.form()->_btnSaveAs->isEnabled());
  ASSERT_EQ(enable.count(), 2);
  EXPECT_EQ(enable.at(0), (QList<QVariant>{1, true}));
  EXPECT_EQ(enable.at(1), (QList<QVariant>{2, false}));
}

TEST_F(HoleyChecker, PrintingASixColourProofIsRefusedWithoutATemporaryFile) {
  HoleyCheckerModel model(CxfWrapper::instance());
  HoleyCheckerView page(&model);
  cmsHPROFILE six = cmsCreateProfilePlaceholder(nullptr);
  cmsSetColorSpace(six, cmsSig6colorData);
  cmsSetPCS(six, cmsSigLabData);
  cmsSetDeviceClass(six, cmsSigOutputClass);
  const QString path = savedProfile(six, folder + "/six.icc");
  page.setActiveProfile(path);
  vdt::test::PrivateTemporaryFolder temporary;
  page.onPrintHoleyCheckerButtonPressed();
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_TRUE(boxes.front().endsWith("|Only CMYK and RGB are supported for direct printing.\nFor other colorspaces, "
                                     "save a TIFF image and print externally."));
  EXPECT_EQ(temporary.entries(), QStringList());
  EXPECT_EQ(page.processStep(), HoleyCheckerView::kChoosing);
}

TEST_F(HoleyChecker, PrintingACmykProofPrintsItsPageAndLeavesNoTemporaryFile) {
  // The print dialog is confirmed with "Print to PDF" into the folder.
  const QString pdf = folder + "/printed.pdf";
  chartprinttest::PrintIntoPdf printIntoPdf(pdf);
  // A temporary folder of this test's own: tests running beside it make
  // their print images in the shared one.
  vdt::test::PrivateTemporaryFolder temporary;
  ASSERT_EQ(QDir::tempPath(), temporary.path());
  HoleyCheckerModel model(CxfWrapper::instance());
  HoleyCheckerView page(&model);
  page.setActiveProfile(genericCmyk());
  page.form()->_btnPrint->click();
  EXPECT_TRUE(vdt::test::runEventsUntil([&] { return QFileInfo(pdf).size() > 0; }));
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join("\n").toStdString();
  EXPECT_EQ(temporary.entries(), QStringList());
  EXPECT_EQ(page.processStep(), HoleyCheckerView::kProofMade);
}

// The proof workflow entered as the program does, the printer profile
// dropped on the proof page of the frame and the proof saved.
TEST_F(HoleyChecker, TheProofWorkflowOfTheFrameSavesTheProfiledChart) {
  mainframetest::MainFrameTestWorld world;
  auto frame = world.makeFrame();
  frame->startWorkflow(WorkflowKind::TabulaProof, 1);
  auto* page = frame->pages().holeyCheckerView.data();
  auto* model = frame->pages().holeyCheckerModel.data();
  ASSERT_NE(page, nullptr);
  ASSERT_NE(model, nullptr);
  dropFiles(page, {QUrl::fromLocalFile(genericCmyk())});
  ASSERT_EQ(model->colorSpaceIndex(), 1);
  answerSaveWith(folder + "/frame-proof.tif");
  page->form()->_btnSaveAs->click();
  const SavedProof saved(folder + "/frame-proof.tif");
  EXPECT_EQ(saved.icc, fileBytes(genericCmyk()));
  EXPECT_LE(worstAgainstLittleCms(*model, saved, genericCmyk()), 1.0);
}

} // namespace
