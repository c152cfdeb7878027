// The proof of a printer profile made from the press: the engine's 917-patch
// chart printed onto the virtual press, read by the chart reader and built on
// the profile page; the profile dropped on the proof page of the frame's
// proof workflow. The saved proof carries the profile and LittleCMS's
// rendering of the target; the page's print job, sent to a PostScript queue,
// renders back (through Ghostscript) to the same device values.
#include "printerprofile/tests/ChartReaderProfileSupport.h"
#include "printing/tests/PageRenderSupport.h"
#include "printing/tests/ProofSupport.h"

#include "widgets/ChartFileDialog.h"
#include "printing/HoleyCheckerForm.h"
#include "printing/HoleyCheckerModel.h"
#include "printing/HoleyCheckerView.h"

#include <QPushButton>
#include <QUrl>

#include <iostream>

namespace proofloop {

using prooftest::SavedProof;

class ProofOfAPressProfile : public chartreaderprofile::ChartReaderProfileLoop {
 protected:
  void TearDown() override {
    ChartFileDialog::setChooser({});
    ChartReaderProfileLoop::TearDown();
  }

  // The profile of the press, built by the first test that asks for it in
  // this process and kept for the others: printing, reading and profiling
  // the chart is the long part of a run.
  QString pressProfile() {
    static QString built;
    if (!built.isEmpty()) return built;
    QString hot, temporary;
    readAndBuildOnTheProfilePage(QStringLiteral("Proof press"), hot, temporary);
    if (HasFailure()) return QString();
    pressloop::expectInstalledAndPredictingPress(hot, QStringLiteral("Proof press"), temporary, 300);
    if (HasFailure()) return QString();
    built = hot + QStringLiteral("/Proof press.icc");
    return built;
  }

  // The proof workflow entered as the program does and the profile dropped
  // on its page, as a user drops it from the file manager.
  void dropOnTheProofPage(const QString& profile) {
    frame->startWorkflow(WorkflowKind::TabulaProof, 1);
    page = frame->pages().holeyCheckerView.data();
    model = frame->pages().holeyCheckerModel.data();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(model, nullptr);
    prooftest::dropFiles(page, {QUrl::fromLocalFile(profile)});
    ASSERT_EQ(model->colorSpaceIndex(), 1);
    ASSERT_EQ(model->patchCount(), 24);
    ASSERT_TRUE(page->form()->_btnPrint->isEnabled());
  }

  HoleyCheckerView* page = nullptr;
  HoleyCheckerModel* model = nullptr;
};

TEST_F(ProofOfAPressProfile, TheSavedProofCarriesTheProfileAndItsRenderingOfTheTarget) {
  const QString profile = pressProfile();
  ASSERT_FALSE(profile.isEmpty());
  ASSERT_NO_FATAL_FAILURE(dropOnTheProofPage(profile));
  const QString path = folder + "/press-proof.tif";
  ChartFileDialog::setChooser([path](ChartFileDialog::Mode, QWidget*, const QString&, const QString&, const QString&,
                                     QString*) { return path; });
  page->form()->_btnSaveAs->click();
  EXPECT_EQ(page->processStep(), HoleyCheckerView::kProofMade);

  const SavedProof saved(path);
  ASSERT_EQ(saved.samples, 4);
  ASSERT_EQ(saved.rows * saved.columns, 24);
  EXPECT_EQ(saved.icc, prooftest::fileBytes(profile));
  const double worst = prooftest::worstAgainstLittleCms(*model, saved, profile);
  std::cout << "saved proof against LittleCMS: worst " << worst << " % ink" << std::endl;
  EXPECT_LE(worst, 1.0);
  EXPECT_TRUE(boxes.empty()) << boxes.front().toStdString();
}

TEST_F(ProofOfAPressProfile, ThePrintJobRendersBackToTheProofsDeviceValues) {
  const QString profile = pressProfile();
  ASSERT_FALSE(profile.isEmpty());
  // The print dialog confirmed with a PostScript queue chosen.
  printIntoPdf->dialogs->pdf.clear();
  printIntoPdf->queue->queue = QStringLiteral("ProofPress");
  ASSERT_NO_FATAL_FAILURE(dropOnTheProofPage(profile));
  page->form()->_btnPrint->click();
  pump();
  ASSERT_TRUE(boxes.empty()) << boxes.front().toStdString();
  EXPECT_EQ(page->processStep(), HoleyCheckerView::kProofMade);
  ASSERT_EQ(printIntoPdf->queue->jobs.size(), 1u);
  const chartprinttest::RecordingQueue::Job& job = printIntoPdf->queue->jobs.front();
  EXPECT_EQ(job.printer, "ProofPress");
  EXPECT_EQ(job.options, (PostScriptQueue::Options{{"cm-calibration", "true"}}));

  // The proof as the page saves it, for its patch grid and device values.
  const QString path = folder + "/proof.tif";
  model->saveImage(path, 0);
  const SavedProof saved(path);
  ASSERT_EQ(saved.rows * saved.columns, 24);
  const int dpi = int(saved.dpi + 0.5);
  ASSERT_GT(dpi, 0);

  vdt::test::writeFile(folder + "/job.ps", job.document);
  const pagerender::Samples printed = pagerender::renderCmyk(folder + "/job.ps", dpi);
  ASSERT_EQ(printed.channels, 4);
  // The page is centred on the sheet the job names.
  const int offsetX = (printed.width - saved.width) / 2, offsetY = (printed.height - saved.height()) / 2;
  const std::vector<std::array<double, 4>> inks = prooftest::littleCmsInks(*model, profile);
  ASSERT_EQ(inks.size(), 24u);
  int worstLevels = 0;
  double worstPercent = 0;
  for (int i = 0; i < 24; ++i) {
    const auto [x, y] = saved.centre(i);
    ASSERT_TRUE(x + offsetX >= 0 && x + offsetX < printed.width && y + offsetY >= 0 && y + offsetY < printed.height)
        << "patch " << i << " is off the sheet";
    const std::vector<double> proof = saved.patch(i);
    for (int k = 0; k < 4; ++k) {
      const int level = printed.at(x + offsetX, y + offsetY, k);
      worstLevels = std::max(worstLevels, std::abs(level - int(std::lround(proof[size_t(k)] * 255 / 100))));
      worstPercent = std::max(worstPercent, std::abs(level * 100.0 / 255.0 - inks[size_t(i)][size_t(k)]));
    }
  }
  std::cout << "rendered print job against the saved proof: worst " << worstLevels << " of 255; against LittleCMS: worst "
            << worstPercent << " % ink" << std::endl;
  // Ghostscript's rendering is the page's own to one level in 255, as for
  // every PostScript page; against LittleCMS that adds to the proof's 1 %.
  EXPECT_LE(worstLevels, 1);
  EXPECT_LE(worstPercent, 1.0 + 100.0 / 255.0);
}

}  // namespace proofloop
