// Average: two measurement files of one chart averaged into a third. The
// user makes the two files as a user without hardware does: the standard's
// chart printed and measured on Verify's Measure step and saved, then printed
// and measured again and saved again.
#include "Walk.h"

#include "AverageWidget.h"
#include "Binder.h"
#include "ExportedFunctions.h"
#include "MeasurementViewer.h"
#include "MeasurementWidget.h"
#include "VDTWindow.h"
#include "VerifyWidget.h"
#include "homebutton.h"
#include "kvListBox.h"
#include "kvPopupMenu.h"
#include "kvPushButton.h"
#include "kvSmallButton.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QRegularExpression>
#include <QWindow>

#include <cmath>

namespace walk {

namespace {

const QStringList kPrintTheChart{QStringLiteral("Measurements"), QStringLiteral("Preconfigured Printable Charts"),
                                 QStringLiteral("Za Dav Charts")};

// The grid a measurement file declares and the location of each of its
// measurements, as any reader of the file sees them.
QString layoutOf(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly))
    return QString();
  const QString text = QString::fromUtf8(f.readAll());
  QStringList parts;
  for (const char* count : {"NumberPatchPages", "NumberPatchColumns", "NumberPatchRows"}) {
    const QRegularExpression attribute(QStringLiteral("%1=\"([^\"]*)\"").arg(QLatin1String(count)));
    parts << attribute.match(text).captured(1);
  }
  // Each object's location tags, in the file's order.
  static const QRegularExpression location(QStringLiteral(
      "Name=\"Column\" Value=\"(\\d+)\"/>\\s*<cc:Tag Name=\"Page\" Value=\"(\\d+)\"/>\\s*"
      "<cc:Tag Name=\"Row\" Value=\"(\\d+)\"/>"));
  int located = 0;
  for (auto m = location.globalMatch(text); m.hasNext(); ++located) {
    const QRegularExpressionMatch one = m.next();
    parts << one.captured(2) + "/" + one.captured(3) + "/" + one.captured(1);
  }
  return located > 0 ? parts.join(QLatin1Char(' ')) : QString();
}

// The window each file dialog the program shows stands in front of, as the
// dialog closes.
class FileDialogOwners final : public QObject {
 public:
  FileDialogOwners() { qApp->installEventFilter(this); }
  ~FileDialogOwners() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* dialog = event->type() == QEvent::Hide ? qobject_cast<QFileDialog*>(watched) : nullptr;
    if (dialog && dialog->isWindow() && dialog->windowHandle())
      owners.append(dialog->windowHandle()->transientParent());
    return false;
  }
  QVector<QWindow*> owners;
};

// Each patch's reading, place by place in the chart's order; empty where
// the chart holds none.
QVector<QVector<double>> averageWalkReadingsByPlace(MeasurementWidget* measuring) {
  QVector<QVector<double>> readings;
  const auto chart = measuring->getTarget();
  for (int64_t p = 0; chart && p < chart->getPageCount(); ++p) {
    const auto page = chart->getPageAtIndex(p);
    for (int64_t r = 0; page && r < page->getRowCount(); ++r)
      for (int64_t c = 0; c < page->getColumnCount(); ++c) {
        const auto patch = page->getPatchAtGridPosition(r, c);
        const auto lab = patch ? patch->getMeasuredValue() : nullptr;
        readings.append(lab ? lab->getCoordinates() : QVector<double>());
      }
  }
  return readings;
}

void averageWalkHandheldHeld(bool held) { vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorSetAutoScan), held); }

} // namespace

// A print read in part and saved through the question of Home (Save...),
// compared on Average's Compare step with the print read whole: the figures
// are those of the patches both files hold, not of every patch with the
// ones the part-read file lacks counted as no difference, and the page says
// over how many.
TEST_F(Walk, AverageComparesAPartSavedFileOverThePatchesBothHold) {
  auto* verify = window()->findChild<VerifyWidget*>();
  ASSERT_NE(verify, nullptr);
  ASSERT_NO_FATAL_FAILURE(clickWorkflow(QStringLiteral("Verify")));
  if (verify->getSubStepIndex() != 0)
    clickHome();
  ASSERT_NO_FATAL_FAILURE(printAndMeasureVerificationChart(verify, QStringLiteral("Coated Offset EU")));
  MeasurementWidget* measuring = verify->measurements();
  const QString whole = userFile(QStringLiteral("Whole Print.cxf"));
  ASSERT_NO_FATAL_FAILURE(saveMeasurements(measuring, whole));
  const QVector<QVector<double>> wholeReadings = averageWalkReadingsByPlace(measuring);

  // A new print; the user scans its first row, then puts the handheld down.
  const auto told = expectVirtualPressNotice();
  ASSERT_NO_FATAL_FAILURE(chooseMenuItem(kPrintTheChart));
  ASSERT_NO_FATAL_FAILURE(waitToldOfThePress(told));
  ASSERT_TRUE(waitUntil([&] { return measuring->getMeasurementCount() > 0; }, 30000))
      << "the first row was never scanned; " << unexpected().join('|').toStdString();
  averageWalkHandheldHeld(false);
  waitUntil([] { return vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorPendingCount)) == 0; },
            worldSpan(20000, pace()));
  ASSERT_FALSE(measuring->MeasurementComplete()) << "the print was read whole before the handheld was put down";
  const QVector<QVector<double>> partReadings = averageWalkReadingsByPlace(measuring);
  const int read = int(measuring->getMeasurementCount());

  // Home asks about them; Save... keeps them in a file of their own.
  const QString part = userFile(QStringLiteral("Part Print.cxf"));
  QFile::remove(part);
  const auto saved = answers::message(QStringLiteral("are kept in no file"), QStringLiteral("Save..."));
  answerFileDialog(part);
  click(window()->GoHome());
  ASSERT_TRUE(waitUntil([&] { return *saved && QFileInfo(part).size() > 0; }, 20000))
      << "the readings read in part were not saved; " << unexpected().join('|').toStdString();
  averageWalkHandheldHeld(true);

  // Both files on Average, the whole one the reference; Compare by ΔE 76.
  auto* page = window()->findChild<AverageWidget*>();
  ASSERT_NE(page, nullptr);
  ASSERT_NO_FATAL_FAILURE(clickWorkflow(QStringLiteral("Average")));
  // The files of the walk go as a user takes them off the list.
  const auto takeTheFilesOff = [&] {
    for (int tries = 0; page->FilesToAverageList()->rowCount() > 0 && tries < 8; ++tries) {
      ASSERT_NO_FATAL_FAILURE(clickCell(page->FilesToAverageList(), 0, 1));
      ASSERT_TRUE(waitUntil([&] { return page->removeFile()->isEnabled(); }, 5000));
      click(page->removeFile());
    }
    ASSERT_EQ(page->FilesToAverageList()->rowCount(), 0);
  };
  if (page->getSubStepIndex() != 0)
    clickHome();
  ASSERT_EQ(page->getSubStepIndex(), 0);
  ASSERT_NO_FATAL_FAILURE(takeTheFilesOff());
  for (const QString& file : {whole, part}) {
    const int before = page->FilesToAverageList()->rowCount();
    answerFileDialog(file);
    click(page->addFile());
    ASSERT_TRUE(waitUntil([&] { return page->FilesToAverageList()->rowCount() == before + 1; }, 20000))
        << unexpected().join('|').toStdString();
  }
  ASSERT_NO_FATAL_FAILURE(clickCell(page->FilesToAverageList(), 0, 0));
  ASSERT_TRUE(waitUntil([&] { return page->canStepForward(); }, 5000));
  clickNext();
  ASSERT_EQ(page->getSubStepIndex(), 1);
  ASSERT_NO_FATAL_FAILURE(choosePopupRow(page->DeltaEMethod(), QStringLiteral("Delta E 76")));

  // The mean ΔE 76 over the places both prints hold a reading of.
  ASSERT_EQ(partReadings.size(), wholeReadings.size());
  double total = 0;
  int both = 0;
  for (int i = 0; i < wholeReadings.size(); ++i) {
    if (wholeReadings[i].size() < 3 || partReadings[i].size() < 3)
      continue;
    total += std::hypot(wholeReadings[i][0] - partReadings[i][0], wholeReadings[i][1] - partReadings[i][1],
                        wholeReadings[i][2] - partReadings[i][2]);
    ++both;
  }
  ASSERT_EQ(both, read);
  const double shown = page->AverageDEValues()->text().section(QLatin1Char('\n'), 0, 0).toDouble();
  EXPECT_NEAR(shown, total / both, 0.0051) << "All Patches reads " << shown << " over " << both << " patches";
  EXPECT_EQ(page->PatchesCompared()->text().toStdString(),
            QStringLiteral("Over the %1 of %2 patches both files hold").arg(both).arg(wholeReadings.size()).toStdString());
  keepScreenshot();
  EXPECT_TRUE(unexpected().isEmpty()) << unexpected().join('|').toStdString();
  clickHome();
  ASSERT_EQ(page->getSubStepIndex(), 0);
  ASSERT_NO_FATAL_FAILURE(takeTheFilesOff());
}

TEST_F(Walk, AverageTwoMeasurementFilesIntoAThird) {
  auto* verify = window()->findChild<VerifyWidget*>();
  ASSERT_NE(verify, nullptr);
  ASSERT_NO_FATAL_FAILURE(clickWorkflow(QStringLiteral("Verify")));
  if (verify->getSubStepIndex() != 0)
    clickHome();
  ASSERT_NO_FATAL_FAILURE(printAndMeasureVerificationChart(verify, QStringLiteral("Coated Offset EU")));
  MeasurementWidget* measuring = verify->measurements();
  const QStringList files{userFile(QStringLiteral("First Print.cxf")), userFile(QStringLiteral("Second Print.cxf"))};
  answerFileDialog(files[0]);
  click(measuring->viewer()->SaveCxFButton());
  ASSERT_TRUE(waitUntil([&] { return QFileInfo(files[0]).size() > 0; }, 20000)) << unexpected().join('|').toStdString();

  // The chart printed anew: a new chart, measured from no reading.
  const auto told = expectVirtualPressNotice();
  ASSERT_NO_FATAL_FAILURE(chooseMenuItem(kPrintTheChart));
  ASSERT_NO_FATAL_FAILURE(waitToldOfThePress(told));
  ASSERT_TRUE(waitUntil([&] { return measuring->getMeasurementCount() == 0; }, 10000))
      << unexpected().join('|').toStdString();
  ASSERT_NO_FATAL_FAILURE(calibrateAndScan(measuring, [&] { return verify->canStepForward(); }));
  answerFileDialog(files[1]);
  click(measuring->viewer()->SaveCxFButton());
  ASSERT_TRUE(waitUntil([&] { return QFileInfo(files[1]).size() > 0; }, 20000)) << unexpected().join('|').toStdString();

  // Select: both files, the first the reference.
  auto* page = window()->findChild<AverageWidget*>();
  ASSERT_NE(page, nullptr);
  ASSERT_NO_FATAL_FAILURE(clickWorkflow(QStringLiteral("Average")));
  ASSERT_EQ(page->getSubStepIndex(), 0);
  for (const QString& file : files) {
    const int before = page->FilesToAverageList()->rowCount();
    answerFileDialog(file);
    click(page->addFile());
    ASSERT_TRUE(waitUntil([&] { return page->FilesToAverageList()->rowCount() == before + 1; }, 20000))
        << unexpected().join('|').toStdString();
  }
  ASSERT_NO_FATAL_FAILURE(clickCell(page->FilesToAverageList(), 0, 0));
  ASSERT_TRUE(waitUntil([&] { return page->canStepForward(); }, 5000));
  clickNext();

  // Compare: the second print against the first, a fraction of a ΔE apart.
  ASSERT_EQ(page->getSubStepIndex(), 1);
  EXPECT_EQ(page->ReferenceFileName()->text(), page->FilesToAverageList()->item(0, 1)->text());
  ASSERT_TRUE(waitUntil([&] { return !page->AverageDEValues()->text().isEmpty(); }, 10000));
  EXPECT_LT(page->AverageDEValues()->text().toDouble(), 1.0) << page->AverageDEValues()->text().toStdString();
  clickNext();

  // Average: saved as the user names it.
  ASSERT_EQ(page->getSubStepIndex(), 2);
  const QString averaged = userFile(QStringLiteral("Averaged Prints.cxf"));
  answerFileDialog(averaged);
  {
    // The save dialog, opened with no owner, stands in front of the window
    // and gives it the keys back.
    FileDialogOwners shown;
    click(page->AverageAndSave());
    ASSERT_TRUE(waitUntil([&] { return QFileInfo(averaged).size() > 0 && page->GoToProfiling()->isEnabled(); }, 20000))
        << unexpected().join('|').toStdString();
    EXPECT_EQ(shown.owners, QVector<QWindow*>{window()->windowHandle()});
    EXPECT_TRUE(waitUntil([&] { return QApplication::activeWindow() == window(); }, 10000));
  }
  // The chart's own grid, strips of 3 × 24, and each patch where the
  // measured files have it.
  const QString measured = layoutOf(files[0]);
  ASSERT_FALSE(measured.isEmpty());
  EXPECT_TRUE(measured.startsWith(QStringLiteral("1 24 3 "))) << measured.left(40).toStdString();
  EXPECT_EQ(layoutOf(files[1]).toStdString(), measured.toStdString());
  EXPECT_EQ(layoutOf(averaged).toStdString(), measured.toStdString());
  keepScreenshot();
  EXPECT_TRUE(unexpected().isEmpty()) << unexpected().join('|').toStdString();
}

} // namespace walk
