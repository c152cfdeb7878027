// Print verification against the print standard a region ships: the
// standard's chart printed from the ready-made charts, measured, reviewed,
// its label and report printed to PDF and its results exported, then the
// measurement turned into a custom standard, which a new print of the chart
// passes.
#include "Walk.h"

#include "App.h"
#include "Binder.h"
#include "ExportedFunctions.h"
#include "ProfileWidget.h"
#include "ConfigurationUtilities.h"
#include "CreateCustomPrintStandardWidget.h"
#include "MeasurementWidget.h"
#include "QeCalibration.h"
#include "SpotColourWidget.h"
#include "TarvoConfiguration.h"
#include "TargetSelectionByDeviceWidget.h"
#include "TestSupport.h"
#include "ToleranceTableEditor.h"
#include "TheDeviceSelection.h"
#include "VDTWindow.h"
#include "VerificationPrinter.h"
#include "VerificationResults.h"
#include "VerifyWidget.h"
#include "kvListBox.h"
#include "kvPushButton.h"
#include "MeasurementChart.h"
#include "MeasurementViewer.h"
#include "ZaDav2Status.h"
#include "kvRadioButton.h"

#include <QApplication>
#include <QPointer>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <csignal>
#include <unistd.h>

namespace walk {

namespace {

constexpr int kVerificationCharts = 2;

// The summary rows whose first tolerance level failed, by test name.
QStringList failedTests(VerificationResults* results) {
  QStringList failed;
  kvListBox* summary = results->BasicResults();
  for (int row = 0; row < summary->rowCount(); ++row) {
    const QTableWidgetItem* level = summary->item(row, 1);
    if (level && level->data(VerificationResults::kTagRole).toInt() == VerificationResults::kFailed)
      failed << (summary->item(row, 0) ? summary->item(row, 0)->text() : QString());
  }
  return failed;
}

// The shown label of the page whose text holds the words; none without one.
QLabel* shownLine(QWidget* page, const QString& words) {
  for (QLabel* label : page->findChildren<QLabel*>())
    if (label->isVisible() && label->text().contains(words))
      return label;
  return nullptr;
}

// The chart measured, then Review: every test passes its first level.
void measureAndReview(ProgramWalk& walk, VerifyWidget* page, const QString& chart) {
  ASSERT_NO_FATAL_FAILURE(walk.printAndMeasureVerificationChart(page, chart));
  walk.clickNext();
  ASSERT_EQ(page->getSubStepIndex(), 2);
  VerificationResults* results = page->TheResults();
  ASSERT_GT(results->BasicResults()->rowCount(), 0) << results->TargetName()->text().toStdString();
  EXPECT_TRUE(failedTests(results).isEmpty()) << chart.toStdString() << " failed "
                                              << failedTests(results).join('|').toStdString();
  EXPECT_EQ(results->PatchResults()->rowCount(), 72);
}

// A name field shows all of its name: the name fits inside the field's
// border (1 pixel, the page's) and the field's own margins (2 either side),
// and nothing of it is scrolled out of sight, the caret at its end standing
// the name's width right of the caret at its start. Once the user has left
// the field, it shows the name from its first character.
void expectShowsTheWholeName(QLineEdit* field, bool left) {
  const QString name = field->text();
  ASSERT_FALSE(name.isEmpty());
  const int width = field->fontMetrics().horizontalAdvance(name);
  EXPECT_LE(width, field->contentsRect().width() - 2 * 1 - 2 * 2) << name.toStdString();
  if (left)
    EXPECT_EQ(field->cursorPosition(), 0) << name.toStdString();
  const int kept = field->cursorPosition();
  field->setCursorPosition(0);
  field->repaint();
  const int start = field->inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
  field->setCursorPosition(name.size());
  field->repaint();
  const int end = field->inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
  field->setCursorPosition(kept);
  EXPECT_NEAR(end - start, width, 1) << name.toStdString();
}

// The walk of one print standard, the region's own: verified, printed and
// exported, then made the user's own standard, which verifies.
void verifyAndStandardize(ProgramWalk& walk, const QString& standard, const QString& house) {
  auto* page = walk.window()->findChild<VerifyWidget*>();
  ASSERT_NE(page, nullptr);
  ASSERT_NO_FATAL_FAILURE(walk.clickWorkflow(QStringLiteral("Verify")));
  ASSERT_NO_FATAL_FAILURE(measureAndReview(walk, page, standard));
  EXPECT_EQ(page->TheResults()->TargetName()->text(), standard);
  walk.keepScreenshot(QStringLiteral("Review ") + standard);

  // Print: the label and the report to PDF, the results to CSV.
  walk.clickNext();
  ASSERT_EQ(page->getSubStepIndex(), 3);
  VerificationPrinter* output = page->VerificationPrinter1();
  // Every caption whole, the two set-up buttons' too.
  walk.window()->grab();
  for (kvPushButton* button : {output->ReportPageSetup(), output->PrintReport(), output->ExportReport(),
                               output->LabelPageSetup(), output->PrintLabel()})
    EXPECT_FALSE(button->lastCaptionElided()) << button->Caption().toStdString();
  walk.keepScreenshot(QStringLiteral("Print ") + standard);
  // The report's page set-up opens in front of the window, on the region's
  // paper in its units; cancelled, it gives the keys back.
  auto setUp = std::make_shared<bool>(false);
  const bool northAmerica = ConfigurationUtilities::currentRegion == QLatin1String("NA");
  answers::expect({[](QWidget* modal) { return modal->inherits("QPageSetupDialog"); },
                   [&walk, setUp, northAmerica](QWidget* modal) {
                     EXPECT_EQ(modal->windowHandle()->transientParent(), walk.window()->windowHandle());
                     auto* paper = modal->findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
                     auto* units = modal->findChild<QComboBox*>(QStringLiteral("unitCombo"));
                     ASSERT_TRUE(paper && units);
                     if (northAmerica) {
                       EXPECT_TRUE(paper->currentText().startsWith(QStringLiteral("Letter")))
                           << paper->currentText().toStdString();
                       EXPECT_TRUE(units->currentText().startsWith(QStringLiteral("Inches")))
                           << units->currentText().toStdString();
                     }
                     walk.keepScreenshot(QStringLiteral("Report Page Setup ") +
                                         QString::fromLatin1(northAmerica ? "NA" : "EU"));
                     *setUp = true;
                     QTest::keyClick(modal, Qt::Key_Escape);
                   }});
  click(output->ReportPageSetup());
  ASSERT_TRUE(waitUntil([&] { return *setUp; }, 20000)) << walk.unexpected().join('|').toStdString();
  ASSERT_TRUE(waitUntil([&] { return QApplication::activeWindow() == walk.window(); }, 10000));
  ASSERT_NO_FATAL_FAILURE(typeInto(output->CustomerName(), QStringLiteral("Walk Printing")));
  const QString label = walk.userFile(QStringLiteral("label.pdf"));
  walk.answerPrintDialog(label);
  click(output->PrintLabel());
  ASSERT_TRUE(waitUntil([&] { return QFileInfo(label).size() > 0; }, 60000))
      << walk.unexpected().join('|').toStdString();
  const QString report = walk.userFile(QStringLiteral("report.pdf"));
  walk.answerPrintDialog(report);
  click(output->PrintReport());
  ASSERT_TRUE(waitUntil([&] { return QFileInfo(report).size() > 0; }, 60000))
      << walk.unexpected().join('|').toStdString();
  for (const QString& pdf : {label, report})
    EXPECT_TRUE(vdt::test::readFile(pdf).startsWith("%PDF")) << pdf.toStdString();
  // Every later Print asks again with the print dialog alone, in front of the
  // window (a click there cannot bury it); cancelled, it writes nothing.
  const QByteArray printed = vdt::test::readFile(report);
  for (int again = 1; again <= 3; ++again) {
    const auto cancelled = answers::cancelPrintDialog([&](QWidget* dialog) {
      EXPECT_TRUE(dialog->isVisible()) << again;
      ASSERT_NE(dialog->windowHandle(), nullptr);
      EXPECT_EQ(dialog->windowHandle()->transientParent(), walk.window()->windowHandle()) << again;
    });
    click(output->PrintReport());
    ASSERT_TRUE(waitUntil([&] { return *cancelled; }, 20000))
        << again << ' ' << walk.unexpected().join('|').toStdString();
  }
  EXPECT_EQ(vdt::test::readFile(report), printed);
  const QString csv = walk.userFile(QStringLiteral("results.csv"));
  walk.answerFileDialog(csv);
  click(output->ExportReport());
  ASSERT_TRUE(waitUntil([&] { return QFileInfo(csv).size() > 0; }, 60000))
      << walk.unexpected().join('|').toStdString();
  const QString exported = QString::fromUtf8(vdt::test::readFile(csv));
  EXPECT_TRUE(exported.contains(standard)) << exported.left(400).toStdString();
  EXPECT_TRUE(exported.contains(QStringLiteral("Walk Printing"))) << exported.left(400).toStdString();

  // Standardize: the measurement becomes the user's own standard.
  walk.clickNext();
  ASSERT_EQ(page->getSubStepIndex(), 4);
  CreateCustomPrintStandardWidget* custom = page->customPanel();
  ASSERT_NO_FATAL_FAILURE(typeInto(custom->newCustomname(), house));
  ASSERT_NO_FATAL_FAILURE(typeInto(custom->customQCName(), house + QStringLiteral(" Tolerances")));
  // Both names show whole, the one left from its first character; every
  // criterion is drawn whole in its cell, in a face no smaller than two
  // thirds of the list's; the page shows them and their captions whole.
  ASSERT_NO_FATAL_FAILURE(click(custom->newCustomname()));
  ASSERT_NO_FATAL_FAILURE(expectShowsTheWholeName(custom->customQCName(), true));
  ASSERT_NO_FATAL_FAILURE(expectShowsTheWholeName(custom->newCustomname(), false));
  kvListBox* criteria = custom->standardSpecification();
  ASSERT_EQ(criteria->RowCount(), 15);
  for (int row = 0; row < criteria->RowCount(); ++row) {
    const QString criterion = criteria->CellText(row, ToleranceTableEditor::kNameColumn);
    const QFont face = criteria->cellTextFont(row, ToleranceTableEditor::kNameColumn);
    const int width = criteria->cellTextWidth(row, ToleranceTableEditor::kNameColumn);
    EXPECT_LE(QFontMetrics(face).horizontalAdvance(criterion), width) << criterion.toStdString();
    EXPECT_EQ(QFontMetrics(face).elidedText(criterion, Qt::ElideRight, width), criterion);
    EXPECT_GE(face.pointSizeF(), static_cast<QWidget*>(criteria)->font().pointSizeF() * 2 / 3) << criterion.toStdString();
  }
  for (QWidget* control : std::initializer_list<QWidget*>{custom->newCustomname(), custom->stChartName(),
                                                         custom->customQCName(), custom->stToleranceName(),
                                                         criteria, custom->stCriteria(), custom->stTolerances()})
    EXPECT_TRUE(custom->rect().contains(control->geometry()))
        << control->objectName().toStdString() << " at " << control->x() << "," << control->y() << " "
        << control->width() << "x" << control->height() << " in " << custom->width() << "x" << custom->height();
  ASSERT_TRUE(waitUntil([&] { return custom->SaveCustomStandardButton()->isEnabled(); }, 5000));
  walk.keepScreenshot(QStringLiteral("Standardize ") + QString::fromLatin1(northAmerica ? "NA" : "EU"));
  walk.answerDialog(QStringLiteral("customStandardNotice"), QStringLiteral("kvPushButton1"));
  click(custom->SaveCustomStandardButton());
  kvListBox* charts = page->VerificationTargetSelection()->TargetList[kVerificationCharts];
  ASSERT_TRUE(waitUntil([&] { return rowNamed(charts, house) >= 0; }, 20000))
      << rowNames(charts).join('|').toStdString() << "; " << walk.unexpected().join('|').toStdString();

  // Remove Verification is offered for the user's own standard alone, never
  // for the shipped one.
  walk.clickHome();
  TargetSelectionByDeviceWidget* selection = page->VerificationTargetSelection();
  ASSERT_NO_FATAL_FAILURE(clickRow(charts, rowNamed(charts, standard)));
  EXPECT_FALSE(selection->RemoveCustomVerificationTarget->isEnabled());
  walk.keepScreenshot(QStringLiteral("Verify shipped standard ") + QString::fromLatin1(northAmerica ? "NA" : "EU"));
  ASSERT_NO_FATAL_FAILURE(clickRow(charts, rowNamed(charts, house)));
  EXPECT_TRUE(selection->RemoveCustomVerificationTarget->isEnabled());

  // The new standard, verified on a new print of the chart.
  ASSERT_NO_FATAL_FAILURE(measureAndReview(walk, page, house));
  EXPECT_EQ(page->TheResults()->TargetName()->text(), house + QStringLiteral(" Tolerances"));
  walk.keepScreenshot();
  EXPECT_TRUE(walk.unexpected().isEmpty()) << walk.unexpected().join('|').toStdString();
}

} // namespace

void ProgramWalk::printVerificationChartAndOpenMeasure(VerifyWidget* page, const QString& chart, int family,
                                                       const QString& readyMade) {
  ASSERT_EQ(page->getSubStepIndex(), 0);
  ASSERT_NO_FATAL_FAILURE(chooseChart(page->VerificationTargetSelection(), kVerificationCharts, chart, family));
  const auto told = expectVirtualPressNotice();
  ASSERT_NO_FATAL_FAILURE(
      chooseMenuItem({QStringLiteral("Measurements"), QStringLiteral("Preconfigured Printable Charts"), readyMade}));
  ASSERT_NO_FATAL_FAILURE(waitToldOfThePress(told));
  ASSERT_TRUE(waitUntil([&] { return page->canStepForward(); }, 10000));
  clickNext();
  ASSERT_EQ(page->getSubStepIndex(), 1);
}

void ProgramWalk::printAndMeasureVerificationChart(VerifyWidget* page, const QString& chart) {
  ASSERT_NO_FATAL_FAILURE(printVerificationChartAndOpenMeasure(page, chart));
  ASSERT_NO_FATAL_FAILURE(calibrateAndScan(page->measurements(), [&] { return page->canStepForward(); }));
  EXPECT_EQ(page->measurements()->getMeasurementCount(), 72);
}

TEST_F(Walk, VerifyCoatedOffsetEUFromItsPrintToACustomStandardThatVerifies) {
  verifyAndStandardize(*this, QStringLiteral("Coated Offset EU"), QStringLiteral("House Standard EU"));
}

namespace {
// Verify opened at its first step, and its Coated Offset EU chart printed
// and measured there.
void openVerifyAndMeasureItsChart(ProgramWalk& walk, VerifyWidget*& page) {
  page = walk.window()->findChild<VerifyWidget*>();
  ASSERT_NE(page, nullptr);
  ASSERT_NO_FATAL_FAILURE(walk.clickWorkflow(QStringLiteral("Verify")));
  if (page->getSubStepIndex() != 0)
    walk.clickHome();
  ASSERT_NO_FATAL_FAILURE(walk.printAndMeasureVerificationChart(page, QStringLiteral("Coated Offset EU")));
}
} // namespace

// Measured under M0, then M1 chosen on the instrument panel: the user agrees
// to clear the measurements, and the chart is measured again from its first
// row under M1 without another click.
TEST_F(Walk, VerifyMeasuresAgainOnceAnotherConditionHasClearedTheChart) {
  VerifyWidget* page = nullptr;
  ASSERT_NO_FATAL_FAILURE(openVerifyAndMeasureItsChart(*this, page));
  MeasurementWidget* measuring = page->measurements();
  ASSERT_EQ(measuring->getTarget()->getMeasuredCondition(), 0);

  answerMessage(QStringLiteral("clear the measurements"), QStringLiteral("OK"));
  click(measuring->viewer()->DevControl()->rbMType(1));
  ASSERT_TRUE(waitUntil([&] { return measuring->getMeasurementCount() == 0; }, 10000))
      << unexpected().join('|').toStdString();
  EXPECT_EQ(TheDeviceSelection::GetCurrentMMode(), 1);
  // The instruction line asks for the first row again.
  QLabel* instruction = measuring->viewer()->ZaDav2Status1()->theStatus();
  EXPECT_FALSE(instruction->text().isEmpty());
  ASSERT_TRUE(waitUntil([&] { return measuring->getMeasurementCount() > 0; }, 30000))
      << "nothing was scanned after the clear; the line read \"" << instruction->text().toStdString() << "\"; "
      << unexpected().join('|').toStdString();
  ASSERT_TRUE(waitUntil([&] { return measuring->MeasurementComplete() && page->canStepForward(); }, 240000))
      << measuring->getMeasurementCount() << " patches measured";
  EXPECT_EQ(measuring->getMeasurementCount(), 72);
  EXPECT_EQ(measuring->getTarget()->getMeasuredCondition(), 1);
  // Nothing is left to do on the chart: the line no longer asks for a row.
  EXPECT_TRUE(instruction->text().isEmpty()) << instruction->text().toStdString();
  keepScreenshot();

  // Back to the standard's own condition the same way, measured again.
  answerMessage(QStringLiteral("clear the measurements"), QStringLiteral("OK"));
  click(measuring->viewer()->DevControl()->rbMType(0));
  ASSERT_TRUE(waitUntil([&] { return measuring->getMeasurementCount() == 0; }, 10000))
      << unexpected().join('|').toStdString();
  ASSERT_TRUE(waitUntil([&] { return measuring->MeasurementComplete() && page->canStepForward(); }, 240000))
      << measuring->getMeasurementCount() << " patches measured";
  EXPECT_EQ(measuring->getTarget()->getMeasuredCondition(), 0);
  EXPECT_TRUE(unexpected().isEmpty()) << unexpected().join('|').toStdString();
  clickHome();
}

// Back from a measured chart that no file keeps asks about its readings
// first: Stay keeps the step and the readings; after Leave the reference
// step shows, and a new print is measured from its first row, Next waiting
// for its last, and its review is built from the new readings alone.
TEST_F(Walk, VerifyBackAsksAboutTheReadingsAndANewPrintIsReadWhole) {
  VerifyWidget* page = nullptr;
  ASSERT_NO_FATAL_FAILURE(openVerifyAndMeasureItsChart(*this, page));
  MeasurementWidget* measuring = page->measurements();
  const QVector<double> earlier = measuredValues(measuring);
  ASSERT_EQ(earlier.size(), 72 * 3);
  const QString question = QStringLiteral("are kept in no file");

  const auto stayed = answers::message(question, QStringLiteral("Stay"));
  click(window()->Previousbutton());
  EXPECT_TRUE(*stayed) << "nothing asked; " << unexpected().join('|').toStdString();
  ASSERT_EQ(page->getSubStepIndex(), 1);
  EXPECT_EQ(measuredValues(measuring), earlier);

  const auto left = answers::message(question, QStringLiteral("Leave"));
  click(window()->Previousbutton());
  ASSERT_TRUE(*left) << "nothing asked; " << unexpected().join('|').toStdString();
  ASSERT_EQ(page->getSubStepIndex(), 0);
  EXPECT_EQ(measuring->getMeasurementCount(), 0);

  // A new print; Next: none of the earlier readings, Next off until the
  // new print's last row.
  const auto told = expectVirtualPressNotice();
  ASSERT_NO_FATAL_FAILURE(chooseMenuItem({QStringLiteral("Measurements"),
                                          QStringLiteral("Preconfigured Printable Charts"),
                                          QStringLiteral("Za Dav Charts")}));
  ASSERT_NO_FATAL_FAILURE(waitToldOfThePress(told));
  ASSERT_TRUE(waitUntil([&] { return page->canStepForward(); }, 10000));
  clickNext();
  ASSERT_EQ(page->getSubStepIndex(), 1);
  EXPECT_LT(measuring->getMeasurementCount(), 72);
  EXPECT_FALSE(page->canStepForward()) << "Next is on before the new print is measured";
  ASSERT_NO_FATAL_FAILURE(calibrateAndScan(measuring, [&] { return page->canStepForward(); }));
  const QVector<double> newPrint = measuredValues(measuring);
  ASSERT_EQ(newPrint.size(), earlier.size());
  EXPECT_EQ(sharedReadings(newPrint, earlier), 0) << "readings of the earlier print";
  clickNext();
  ASSERT_EQ(page->getSubStepIndex(), 2);
  EXPECT_EQ(page->TheResults()->PatchResults()->rowCount(), 72);
  EXPECT_TRUE(unexpected().isEmpty()) << unexpected().join('|').toStdString();
  clickHome();
}

// A print from the menu over a measured chart that no file keeps asks first:
// Stay keeps the readings and prints nothing; after Leave the chart is
// printed and starts from no reading, and the new print is read whole.
TEST_F(Walk, VerifyAMenuPrintAsksAboutTheReadingsAndStartsANewChart) {
  VerifyWidget* page = nullptr;
  ASSERT_NO_FATAL_FAILURE(openVerifyAndMeasureItsChart(*this, page));
  MeasurementWidget* measuring = page->measurements();
  const QVector<double> earlier = measuredValues(measuring);
  ASSERT_EQ(earlier.size(), 72 * 3);
  const QString question = QStringLiteral("are kept in no file");
  const QStringList print{QStringLiteral("Measurements"), QStringLiteral("Preconfigured Printable Charts"),
                          QStringLiteral("Za Dav Charts")};

  const auto stayed = answers::message(question, QStringLiteral("Stay"));
  ASSERT_NO_FATAL_FAILURE(chooseMenuItem(print));
  ASSERT_TRUE(waitUntil([&] { return *stayed; }, 10000)) << "nothing asked; " << unexpected().join('|').toStdString();
  ASSERT_EQ(page->getSubStepIndex(), 1);
  EXPECT_EQ(measuredValues(measuring), earlier);
  EXPECT_TRUE(page->canStepForward());

  // Leave; the print notice stands centred on the window.
  const auto left = answers::message(question, QStringLiteral("Leave"));
  QRect box, over;
  const auto told = answers::message(QStringLiteral("laid on the virtual press"), QStringLiteral("OK"),
                                     [&](QWidget* shown) {
                                       box = shown->frameGeometry();
                                       over = window()->frameGeometry();
                                       keepScreenPicture(QStringLiteral(VDT_WALK_OUTPUT),
                                                         QStringLiteral("Walk.MenuPrintNotice"));
                                     });
  ASSERT_NO_FATAL_FAILURE(chooseMenuItem(print));
  ASSERT_NO_FATAL_FAILURE(waitToldOfThePress(told));
  ASSERT_TRUE(*left) << "nothing asked; " << unexpected().join('|').toStdString();
  EXPECT_LE((box.center() - over.center()).manhattanLength(), 4)
      << "the notice stood at " << box.x() << "," << box.y() << " over the window at " << over.x() << ","
      << over.y();
  ASSERT_EQ(page->getSubStepIndex(), 1);
  EXPECT_EQ(measuring->getMeasurementCount(), 0);
  EXPECT_FALSE(page->canStepForward()) << "Next is on before the new print is measured";
  ASSERT_NO_FATAL_FAILURE(calibrateAndScan(measuring, [&] { return page->canStepForward(); }));
  const QVector<double> newPrint = measuredValues(measuring);
  ASSERT_EQ(newPrint.size(), earlier.size());
  EXPECT_EQ(sharedReadings(newPrint, earlier), 0) << "readings of the earlier print";
  EXPECT_TRUE(unexpected().isEmpty()) << unexpected().join('|').toStdString();
  // The new print's readings are kept in no file either: Home asks, and leaves them.
  clickHome();
}

namespace {

// The texts of every row of the review's patch table.
QStringList patchRows(VerificationResults* results) {
  QStringList rows;
  kvListBox* table = results->PatchResults();
  for (int row = 0; row < table->rowCount(); ++row) {
    QStringList cells;
    for (int column = 0; column < table->columnCount(); ++column)
      cells << (table->item(row, column) ? table->item(row, column)->text() : QString());
    rows << cells.join('|');
  }
  return rows;
}

// From the Measure step with a measured chart: Review's patch rows, then the
// Print step's results exported to the CSV file; the page is left on Print.
QStringList reviewAndExport(ProgramWalk& walk, VerifyWidget* page, const QString& csv) {
  walk.clickNext();
  EXPECT_EQ(page->getSubStepIndex(), 2);
  const QStringList rows = patchRows(page->TheResults());
  walk.clickNext();
  EXPECT_EQ(page->getSubStepIndex(), 3);
  QFile::remove(csv);
  walk.answerFileDialog(csv);
  click(page->VerificationPrinter1()->ExportReport());
  EXPECT_TRUE(waitUntil([&] { return QFileInfo(csv).size() > 0; }, 60000)) << walk.unexpected().join('|').toStdString();
  return rows;
}

// The lines of an exported CSV file but the one that tells when it was made.
QStringList csvWithoutItsTime(const QString& file) {
  QStringList lines;
  for (const QString& line : QString::fromUtf8(vdt::test::readFile(file)).split(QLatin1Char('\n')))
    if (!line.startsWith(QLatin1String("General Results,")))
      lines << line;
  return lines;
}

// On the Measure step: the chart printed anew from the menu, a new chart
// measured from no reading.
void measureANewPrint(ProgramWalk& walk, VerifyWidget* page) {
  MeasurementWidget* measuring = page->measurements();
  // Readings no file keeps are asked about before the print, and left; a
  // file keeps the others, and nothing is asked.
  const bool unkept = measuring->viewer()->holdsUnkeptReadings();
  const auto left = unkept ? answers::message(QStringLiteral("are kept in no file"), QStringLiteral("Leave"))
                           : std::shared_ptr<const bool>();
  const auto told = walk.expectVirtualPressNotice();
  ASSERT_NO_FATAL_FAILURE(walk.chooseMenuItem({QStringLiteral("Measurements"),
                                               QStringLiteral("Preconfigured Printable Charts"),
                                               QStringLiteral("Za Dav Charts")}));
  ASSERT_NO_FATAL_FAILURE(walk.waitToldOfThePress(told));
  if (unkept)
    ASSERT_TRUE(*left) << "nothing asked; " << walk.unexpected().join('|').toStdString();
  ASSERT_TRUE(waitUntil([&] { return measuring->getMeasurementCount() == 0; }, 10000))
      << walk.unexpected().join('|').toStdString();
  ASSERT_NO_FATAL_FAILURE(walk.calibrateAndScan(measuring, [&] { return page->canStepForward(); }));
}

} // namespace

// A measurement saved, the chart printed and measured again, then the saved
// file loaded over it: the chart, the review and the exported results are
// the file's, and stay so while the handheld lies by the print.
TEST_F(Walk, VerifyKeepsALoadedFileUntilTheUserMeasuresAgain) {
  VerifyWidget* page = nullptr;
  ASSERT_NO_FATAL_FAILURE(openVerifyAndMeasureItsChart(*this, page));
  MeasurementWidget* measuring = page->measurements();
  ASSERT_NO_FATAL_FAILURE(measureANewPrint(*this, page));
  const QString file = userFile(QStringLiteral("Saved Print.cxf"));
  ASSERT_NO_FATAL_FAILURE(saveMeasurements(measuring, file));
  const QVector<double> saved = measuredValues(measuring);
  ASSERT_EQ(saved.size(), 72 * 3);
  const QString savedCsv = userFile(QStringLiteral("saved.csv"));
  const QStringList savedRows = reviewAndExport(*this, page, savedCsv);
  ASSERT_EQ(savedRows.size(), 72);

  // Another print, measured: then the file loaded over it.
  click(window()->Previousbutton());
  click(window()->Previousbutton());
  ASSERT_EQ(page->getSubStepIndex(), 1);
  ASSERT_NO_FATAL_FAILURE(measureANewPrint(*this, page));
  ASSERT_NE(measuredValues(measuring), saved);
  ASSERT_NO_FATAL_FAILURE(loadMeasurements(measuring, file, LoadOver::UnkeptReadings));
  ASSERT_NO_FATAL_FAILURE(expectChartKeeps(measuring, saved, 8000));
  EXPECT_TRUE(measuring->MeasurementComplete());
  keepScreenshot(QStringLiteral("Walk.VerifyLoadedFile"));
  const QString loadedCsv = userFile(QStringLiteral("loaded.csv"));
  EXPECT_EQ(reviewAndExport(*this, page, loadedCsv), savedRows);
  EXPECT_EQ(csvWithoutItsTime(loadedCsv), csvWithoutItsTime(savedCsv));
  EXPECT_TRUE(unexpected().isEmpty()) << unexpected().join('|').toStdString();
  clickHome();
}

// A file loaded while the handheld is still scanning a new print: the
// chart asks for no row, so the rows the handheld goes on with are refused
// without a box, and the chart keeps the file's values. Before the load,
// Quit asks about the new print's readings, which no file keeps, and the
// user stays.
TEST_F(Walk, ALoadWhileTheHandheldScansRefusesItsRowsWithoutABox) {
  VerifyWidget* page = nullptr;
  ASSERT_NO_FATAL_FAILURE(openVerifyAndMeasureItsChart(*this, page));
  MeasurementWidget* measuring = page->measurements();
  const QString file = userFile(QStringLiteral("Saved Print.cxf"));
  ASSERT_NO_FATAL_FAILURE(saveMeasurements(measuring, file));
  const QVector<double> saved = measuredValues(measuring);

  // A new print (the file keeps the first: nothing asked), its first row
  // scanned.
  const auto told = expectVirtualPressNotice();
  ASSERT_NO_FATAL_FAILURE(chooseMenuItem({QStringLiteral("Measurements"),
                                          QStringLiteral("Preconfigured Printable Charts"),
                                          QStringLiteral("Za Dav Charts")}));
  ASSERT_NO_FATAL_FAILURE(waitToldOfThePress(told));
  ASSERT_TRUE(waitUntil([&] { return measuring->getMeasurementCount() > 0; }, 30000))
      << unexpected().join('|').toStdString();
  ASSERT_FALSE(measuring->MeasurementComplete()) << "the print was measured whole before the load";

  // Quit asks about the readings no file keeps, in a box centred on the
  // window the user moved aside; Stay.
  const QPoint before = window()->pos();
  const QRect screen = window()->screen()->availableGeometry();
  window()->move(std::max(screen.left(), screen.right() - window()->frameGeometry().width()), screen.top());
  QRect box, over;
  const auto stayed = answers::message(QStringLiteral("are kept in no file"), QStringLiteral("Stay"),
                                       [&](QWidget* shown) {
                                         box = shown->frameGeometry();
                                         over = window()->frameGeometry();
                                         keepScreenPicture(QStringLiteral(VDT_WALK_OUTPUT),
                                                           QStringLiteral("Walk.QuitQuestionOverTheWindow"));
                                       });
  ASSERT_NO_FATAL_FAILURE(chooseMenuItem({QStringLiteral("File"), QStringLiteral("Quit")}));
  ASSERT_TRUE(waitUntil([&] { return *stayed; }, 10000)) << "nothing asked; " << unexpected().join('|').toStdString();
  ASSERT_TRUE(window()->isVisible());
  EXPECT_LE((box.center() - over.center()).manhattanLength(), 40)
      << "the box stood at " << box.x() << "," << box.y() << " over the window at " << over.x() << "," << over.y();

  // Load..., the question about the new print's readings answered Leave:
  // the file dialog after it stands centred on the window too, not beside
  // the question that has closed.
  QRect files;
  QList<QRect> buttons;
  const auto left = answers::message(QStringLiteral("are kept in no file"), QStringLiteral("Leave"));
  answers::fileDialog(file, [&](QWidget* shown) {
    files = shown->frameGeometry();
    for (const QAbstractButton* b : shown->findChildren<QAbstractButton*>())
      if (b->isVisible() && qobject_cast<const QDialogButtonBox*>(b->parentWidget()))
        buttons << QRect(b->mapToGlobal(QPoint(0, 0)), b->size());
    over = window()->frameGeometry();
    keepScreenPicture(QStringLiteral(VDT_WALK_OUTPUT), QStringLiteral("Walk.LoadDialogOverTheWindow"));
  });
  click(measuring->viewer()->LoadCxFButton());
  ASSERT_TRUE(waitUntil([&] { return files.isValid() && measuredValues(measuring) == saved; }, 20000))
      << "nothing was loaded; " << unexpected().join('|').toStdString();
  EXPECT_TRUE(*left) << "nothing asked about the new print's readings";
  EXPECT_LE((files.center() - over.center()).manhattanLength(), 60)
      << "the file dialog stood at " << files.x() << "," << files.y() << " over the window at " << over.x() << ","
      << over.y();
  // Whole on the screen, every button of it, though it grows as it shows.
  EXPECT_TRUE(screen.contains(files)) << "the file dialog stood at " << files.x() << "," << files.y() << ", "
                                      << files.width() << " x " << files.height();
  EXPECT_FALSE(buttons.isEmpty());
  for (const QRect& button : buttons)
    EXPECT_TRUE(screen.contains(button)) << "a button stood at " << button.x() << "," << button.y();
  window()->move(before);
  ASSERT_NO_FATAL_FAILURE(expectChartKeeps(measuring, saved, 8000));
  keepScreenshot(QStringLiteral("Walk.LoadWhileScanning"));
  EXPECT_TRUE(unexpected().filter(QStringLiteral("wrong row")).isEmpty()) << unexpected().join('|').toStdString();
  EXPECT_TRUE(unexpected().isEmpty()) << unexpected().join('|').toStdString();
  clickHome();
}

// The chart reader has no verification charts: choosing it in Verify leaves
// the list empty, and the page says why; the handheld chosen next offers the
// region's standard, and the line is gone.
TEST_F(ReaderAndHandheldWalk, VerifyWithTheChartReaderSaysWhyNoStandardIsOfferedUntilTheHandheldIsChosen) {
  auto* page = window()->findChild<VerifyWidget*>();
  ASSERT_NE(page, nullptr);
  ASSERT_NO_FATAL_FAILURE(clickWorkflow(QStringLiteral("Verify")));
  ASSERT_EQ(page->getSubStepIndex(), 0);
  TargetSelectionByDeviceWidget* charts = page->VerificationTargetSelection();
  kvListBox* list = charts->TargetList[kVerificationCharts];
  const QString why = QStringLiteral("no verification charts");

  ASSERT_TRUE(waitUntil([&] { return charts->deviceImage[2]->getIsEnabled(); }, 20000));
  click(charts->deviceImage[2]);
  ASSERT_TRUE(waitUntil([&] { return shownLine(charts, why) != nullptr; }, 5000))
      << "the reader's list says nothing; it holds " << rowNames(list).join('|').toStdString();
  QLabel* line = shownLine(charts, why);
  EXPECT_EQ(list->rowCount(), 0) << rowNames(list).join('|').toStdString();
  EXPECT_FALSE(charts->getHasTargetSelection());
  EXPECT_FALSE(page->canStepForward());
  EXPECT_FALSE(window()->NextButton()->isEnabled());
  // Read whole: every line of it within the label, the label within its
  // panel and clear of the list below it.
  EXPECT_GE(line->height(), line->heightForWidth(line->width())) << line->text().toStdString();
  EXPECT_TRUE(line->parentWidget()->rect().contains(line->geometry())) << line->text().toStdString();
  EXPECT_GE(list->geometry().top(), line->geometry().bottom());
  keepScreenshot(QStringLiteral("ReaderAndHandheldWalk.VerifyWithTheReader"));

  // The user's next step: the handheld, which offers the region's standard.
  ASSERT_NO_FATAL_FAILURE(chooseChart(charts, kVerificationCharts, QStringLiteral("Coated Offset EU"), 0));
  EXPECT_EQ(shownLine(charts, why), nullptr);
  ASSERT_TRUE(waitUntil([&] { return charts->getHasTargetSelection(); }, 10000));
  EXPECT_EQ(charts->getSelectedTarget()->getTestChartName(), QStringLiteral("Coated Offset EU"));
  EXPECT_TRUE(waitUntil([&] { return page->canStepForward() && window()->NextButton()->isEnabled(); }, 10000));
  keepScreenshot();
  EXPECT_TRUE(unexpected().isEmpty()) << unexpected().join('|').toStdString();
}

TEST_F(WalkNA, VerifyCoatedOffsetNAFromItsPrintToACustomStandardThatVerifies) {
  verifyAndStandardize(*this, QStringLiteral("Coated Offset NA"), QStringLiteral("House Standard NA"));
}

// Verify's chart read part-way under M0, then My Colors while a strip is
// due, and Verify again: the instrument is set back to the chart's own
// condition, the rows read before stay, and the chart is read on from the
// strip it asks for to its end, all of it under M0.
TEST_F(WalkNA, VerifyShownAgainMeasuresOnUnderItsChartsCondition) {
  auto* page = window()->findChild<VerifyWidget*>();
  ASSERT_NE(page, nullptr);
  ASSERT_NO_FATAL_FAILURE(clickWorkflow(QStringLiteral("Verify")));
  if (page->getSubStepIndex() != 0)
    clickHome();
  ASSERT_NO_FATAL_FAILURE(printVerificationChartAndOpenMeasure(page, QStringLiteral("Coated Offset NA")));
  MeasurementWidget* measuring = page->measurements();
  ASSERT_NO_FATAL_FAILURE(calibrateWhenAsked(measuring->findChild<QeCalibration*>()));
  const int64_t columns = measuring->getTarget()->getNumberPatchColumns();
  ASSERT_TRUE(waitUntil([&] { return measuring->getMeasurementCount() >= 2 * columns; }, 60000))
      << measuring->getMeasurementCount() << " patches measured; " << unexpected().join('|').toStdString();
  ASSERT_EQ(measuring->getTarget()->getMeasuredCondition(), 0);
  const QVector<double> before = measuredValues(measuring);

  // My Colors while the next strip is due, and back some seconds later.
  ASSERT_NO_FATAL_FAILURE(clickWorkflow(QStringLiteral("My Colors")));
  standBy(8000);
  ASSERT_NO_FATAL_FAILURE(clickWorkflow(QStringLiteral("Verify")));
  ASSERT_EQ(page->getSubStepIndex(), 1);
  TheDeviceSelection* panel = measuring->viewer()->DevControl();
  EXPECT_EQ(TheDeviceSelection::GetCurrentMMode(), 0);
  EXPECT_TRUE(panel->rbMType(0)->Value()) << "the panel does not show the chart's M0";
  // The page is back on strips at once: the instruction line says so over
  // the unticked check box, before the handheld has answered its new mode.
  QLabel* instruction = measuring->viewer()->ZaDav2Status1()->theStatus();
  EXPECT_FALSE(panel->CB_SpotMeasurementMode()->Value());
  EXPECT_EQ(instruction->text().toStdString(), "Measure in one pass");
  keepScreenshot(QStringLiteral("WalkNA.VerifyShownAgain"));
  ASSERT_TRUE(waitUntil([&] { return measuring->MeasurementComplete() && page->canStepForward(); }, 240000))
      << measuring->getMeasurementCount() << " patches measured; " << unexpected().join('|').toStdString();
  EXPECT_EQ(measuring->getMeasurementCount(), 72);
  EXPECT_EQ(measuring->getTarget()->getMeasuredCondition(), 0);
  EXPECT_EQ(TheDeviceSelection::GetCurrentMMode(), 0);
  // The rows read before My Colors keep their readings.
  EXPECT_EQ(measuredValues(measuring).mid(0, before.size()), before);
  EXPECT_TRUE(unexpected().isEmpty()) << unexpected().join('|').toStdString();

  // With My Colors on screen under M1, chosen on its panel, the quit
  // question's Save... proposes the chart's own condition in the file's
  // name; the user cancels the file dialog and stays.
  ASSERT_NO_FATAL_FAILURE(clickWorkflow(QStringLiteral("My Colors")));
  SpotColourWidget* colours = nullptr;
  for (SpotColourWidget* shown : window()->findChildren<SpotColourWidget*>())
    if (shown->isVisible())
      colours = shown;
  ASSERT_NE(colours, nullptr);
  click(colours->theDevSelection()->rbMType(1));
  ASSERT_TRUE(waitUntil([] { return TheDeviceSelection::GetCurrentMMode() == 1; }, 10000))
      << unexpected().join('|').toStdString();
  QString proposed;
  const auto saving = answers::message(QStringLiteral("are kept in no file"), QStringLiteral("Save..."));
  answers::expect({[](QWidget* modal) { return modal->inherits("QFileDialog"); },
                   [&proposed](QWidget* modal) {
                     if (auto* name = modal->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                       proposed = name->text();
                     keepScreenPicture(QStringLiteral(VDT_WALK_OUTPUT), QStringLiteral("WalkNA.QuitSaveProposes"));
                     static_cast<QDialog*>(modal)->reject();
                   }});
  ASSERT_NO_FATAL_FAILURE(chooseMenuItem({QStringLiteral("File"), QStringLiteral("Quit")}));
  ASSERT_TRUE(waitUntil([&] { return *saving && !proposed.isEmpty(); }, 10000))
      << unexpected().join('|').toStdString();
  standBy(1000);
  ASSERT_TRUE(window()->isVisible()) << "the program quit without the file";
  EXPECT_TRUE(proposed.endsWith(QStringLiteral(" M0.cxf"))) << proposed.toStdString();
  EXPECT_TRUE(unexpected().isEmpty()) << unexpected().join('|').toStdString();
  ASSERT_NO_FATAL_FAILURE(clickWorkflow(QStringLiteral("Verify")));

  // Saved, the chart read whole asks for no row: Review and Back, then My
  // Colors and back, while the handheld's user scans whatever row the page
  // asks for, leave it the file's, every reading in its place.
  const QString file = userFile(QStringLiteral("Shown Again.cxf"));
  ASSERT_NO_FATAL_FAILURE(saveMeasurements(measuring, file));
  const QVector<double> saved = measuredValues(measuring);
  clickNext();
  ASSERT_EQ(page->getSubStepIndex(), 2);
  click(window()->Previousbutton());
  ASSERT_EQ(page->getSubStepIndex(), 1);
  ASSERT_NO_FATAL_FAILURE(expectChartKeeps(measuring, saved, 6000)) << "after Review and Back";
  ASSERT_NO_FATAL_FAILURE(clickWorkflow(QStringLiteral("My Colors")));
  ASSERT_NO_FATAL_FAILURE(clickWorkflow(QStringLiteral("Verify")));
  ASSERT_NO_FATAL_FAILURE(expectChartKeeps(measuring, saved, 6000)) << "after My Colors and back";
  EXPECT_FALSE(measuring->viewer()->holdsUnkeptReadings());
  ASSERT_NO_FATAL_FAILURE(loadMeasurements(measuring, file, LoadOver::KeptReadings));
  EXPECT_EQ(measuredValues(measuring), saved) << "the chart is not the file's";

  // Reading a row again is the user's own act: a click on row C, which the
  // handheld's user scans; rows A and B stay, and the chart is kept no more.
  MeasurementChart* canvas = measuring->viewer()->MeasureDisplay();
  const int w = int(canvas->patchScreenWidth()), h = int(canvas->patchScreenHeight());
  ASSERT_GT(h, 0);
  QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(10 + w / 2, 10 + 2 * h + h / 2));
  ASSERT_TRUE(waitUntil([&] { return measuredValues(measuring).mid(2 * columns * 3) != saved.mid(2 * columns * 3); },
                        60000))
      << "row C was not read again; " << unexpected().join('|').toStdString();
  EXPECT_EQ(measuredValues(measuring).mid(0, 2 * columns * 3), saved.mid(0, 2 * columns * 3));
  EXPECT_TRUE(measuring->viewer()->holdsUnkeptReadings());
  ASSERT_NO_FATAL_FAILURE(expectChartKeeps(measuring, measuredValues(measuring), 4000)) << "after row C";
  EXPECT_TRUE(unexpected().isEmpty()) << unexpected().join('|').toStdString();
}

// With Verify's chart read under M0, Profile's new chart is given the
// handheld's M1; Verify visited before its first reading and Profile again,
// the chart keeps M1 and its first row is read under it. The user holds the
// handheld only once back; Home then leaves the readings.
TEST_F(WalkNA, AProfileChartLeftBeforeItsFirstReadingReadsUnderItsOwnCondition) {
  auto* verify = window()->findChild<VerifyWidget*>();
  auto* host = window()->findChild<ProfileWidget*>();
  ASSERT_TRUE(verify && host);
  ASSERT_NO_FATAL_FAILURE(clickWorkflow(QStringLiteral("Verify")));
  ASSERT_EQ(verify->measurements()->getTarget()->getMeasuredCondition(), 0)
      << "goes on from the chart the walk before measured";
  ASSERT_NO_FATAL_FAILURE(clickWorkflow(QStringLiteral("Profile")));
  if (host->getSubStepIndex() != 0)
    clickHome();
  struct HandheldBack {
    ~HandheldBack() { vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorSetAutoScan), true); }
  } handheldBack;
  vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorSetAutoScan), false);
  ASSERT_NO_FATAL_FAILURE(chooseChart(host->ProfileTargetSelection(), 0, QStringLiteral("Profile 917 Patches")));
  ASSERT_NO_FATAL_FAILURE(printFromTheChartStepAndOpenMeasure(host->ProfileTargetSelection(), host, true));
  MeasurementWidget* measuring = host->targetMeasurementViewer();
  ASSERT_NO_FATAL_FAILURE(calibrateWhenAsked(measuring->findChild<QeCalibration*>()));
  TheDeviceSelection* panel = measuring->viewer()->DevControl();
  ASSERT_EQ(TheDeviceSelection::GetCurrentMMode(), 1);

  ASSERT_NO_FATAL_FAILURE(clickWorkflow(QStringLiteral("Verify")));
  ASSERT_EQ(TheDeviceSelection::GetCurrentMMode(), 0);
  ASSERT_NO_FATAL_FAILURE(clickWorkflow(QStringLiteral("Profile")));
  ASSERT_EQ(host->getSubStepIndex(), 1);
  EXPECT_EQ(TheDeviceSelection::GetCurrentMMode(), 1);
  EXPECT_TRUE(panel->rbMType(1)->Value()) << "the panel does not show the chart's M1";
  // The handheld reads M1 in two passes, and the page says so.
  QLabel* status = measuring->viewer()->ZaDav2Status1()->theStatus();
  EXPECT_TRUE(waitUntil([&] { return status->text() == ZaDav2Status::statusText(2); }, 10000))
      << status->text().toStdString();
  keepScreenshot(QStringLiteral("WalkNA.ProfileBackBeforeItsFirstReading"));

  // Load answered with Verify's file (another chart, M0): its condition
  // taken at the reader's question, then the count box cancelled. The chart
  // stays empty under its M1.
  const QString verifyFile = QDir(vdt::test::homeFolder())
                                 .filePath(QStringLiteral("Documents/VerifyShownAgainMeasuresOnUnderItsChartsCondition/"
                                                          "Shown Again.cxf"));
  ASSERT_TRUE(QFileInfo::exists(verifyFile)) << "goes on from the file the walk before saved";
  const auto tookIt = answers::message(QStringLiteral("Selected M condition not found in file"), QStringLiteral("Use it"));
  const auto cancelled =
      answers::message(QStringLiteral("If you continue you may have unexpected results"), QStringLiteral("Cancel"));
  answerFileDialog(verifyFile);
  click(measuring->viewer()->LoadCxFButton());
  ASSERT_TRUE(waitUntil([&] { return *tookIt && *cancelled; }, 10000))
      << "the reader's boxes did not come; " << unexpected().join('|').toStdString();
  EXPECT_EQ(measuring->getMeasurementCount(), 0);
  EXPECT_EQ(TheDeviceSelection::GetCurrentMMode(), 1) << "the cancelled load left the file's condition";
  EXPECT_TRUE(panel->rbMType(1)->Value()) << "the panel does not show the chart's M1 after the cancelled load";

  vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorSetAutoScan), true);
  const int64_t columns = measuring->getTarget()->getNumberPatchColumns();
  ASSERT_TRUE(waitUntil([&] { return measuring->getMeasurementCount() >= columns; }, 60000))
      << measuring->getMeasurementCount() << " patches measured; " << unexpected().join('|').toStdString();
  EXPECT_EQ(measuring->getTarget()->getMeasuredCondition(), 1);
  EXPECT_TRUE(unexpected().isEmpty()) << unexpected().join('|').toStdString();
  vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorSetAutoScan), false);
  const auto discarded = answers::message(QStringLiteral("All measurements will be discarded"), QStringLiteral("OK"));
  clickHome();
  answers::forget(discarded);
  EXPECT_EQ(host->getSubStepIndex(), 0) << unexpected().join('|').toStdString();
  ASSERT_NO_FATAL_FAILURE(clickWorkflow(QStringLiteral("Verify")));
}

namespace {
// What the program logs while a walk runs, beside the log itself.
QStringList& logged() {
  static QStringList lines;
  return lines;
}
QtMessageHandler& earlierHandler() {
  static QtMessageHandler handler = nullptr;
  return handler;
}
void keepLogged(QtMsgType type, const QMessageLogContext& context, const QString& line) {
  logged() << line;
  if (earlierHandler())
    earlierHandler()(type, context, line);
}
} // namespace

// The session ends (SIGTERM) while the quit question is open over the
// standard's new measurement, which no file keeps: nobody answers, and the
// program quits as a quit does, the measurement left as Leave leaves it and
// the log saying so. The suite's last walk: it ends the program.
TEST_F(WalkNA, TheSessionsEndWhileTheQuitQuestionIsOpenQuitsLeavingTheMeasurements) {
  auto* page = window()->findChild<VerifyWidget*>();
  ASSERT_NE(page, nullptr);
  ASSERT_NO_FATAL_FAILURE(clickWorkflow(QStringLiteral("Verify")));
  ASSERT_GT(page->measurements()->getMeasurementCount(), 0) << "goes on from the chart the walk before measured";
  const QString preferences = vdt::test::homeFolder() + QStringLiteral("/.config/VIZi3.xml");
  QFile::remove(preferences);
  earlierHandler() = qInstallMessageHandler(keepLogged);
  QPointer<VDTWindow> shown = window();
  bool quitBegan = false;
  const auto asked = answers::message(QStringLiteral("are kept in no file"), QStringLiteral("Stay"), [&](QWidget*) {
    ASSERT_EQ(::kill(::getpid(), SIGTERM), 0);
    quitBegan = waitUntil([] { return App::instance() && App::instance()->quitting(); }, 20000);
  });
  ASSERT_NO_FATAL_FAILURE(chooseMenuItem({QStringLiteral("File"), QStringLiteral("Quit")}));
  ASSERT_TRUE(waitUntil([&] { return *asked; }, 10000)) << "nothing asked; " << unexpected().join('|').toStdString();
  EXPECT_TRUE(quitBegan) << "the signal did not quit the program under its question";
  EXPECT_TRUE(waitUntil([&] { return !shown || !shown->isVisible(); }, 20000));
  qInstallMessageHandler(earlierHandler());
  EXPECT_EQ(logged().filter(QStringLiteral("quits unasked")).size(), 1) << logged().join('|').toStdString();
  EXPECT_TRUE(QFileInfo(preferences).isFile()) << "the preferences were not written";
}

// The scanning table set up and run over its own print of the standard's
// chart; the measurement saved, then loaded again: the chart keeps the
// file's values while the table stands by.
TEST_F(TableWalk, VerifyKeepsALoadedTableMeasurement) {
  auto* page = window()->findChild<VerifyWidget*>();
  ASSERT_NE(page, nullptr);
  ASSERT_NO_FATAL_FAILURE(clickWorkflow(QStringLiteral("Verify")));
  ASSERT_NO_FATAL_FAILURE(printVerificationChartAndOpenMeasure(page, QStringLiteral("Coated Offset EU"), 1,
                                                               QStringLiteral("Qe Tarvo Charts")));
  MeasurementWidget* measuring = page->measurements();
  TarvoConfiguration* setup = measuring->findChild<TarvoConfiguration*>();
  ASSERT_NE(setup, nullptr);
  // The set-up: the chart placed, the table calibrated, its corners taught
  // by the instrument's button, then the page scanned.
  TheDeviceSelection* panel = measuring->viewer()->DevControl();
  ASSERT_TRUE(waitUntil([&] { return setup->isVisible() || panel->SetupQeButton()->isVisible(); }, 20000));
  if (!setup->isVisible())
    click(panel->SetupQeButton());
  ASSERT_TRUE(waitUntil([&] { return setup->isVisible() && setup->calibrateButton()->isEnabled(); }, 20000));
  click(setup->calibrateButton());
  ASSERT_TRUE(waitUntil([&] { return setup->page() == TarvoConfiguration::kReady; }, 60000))
      << "the set-up stands at page " << setup->page() << "; " << unexpected().join('|').toStdString();
  click(setup->measureButton());
  ASSERT_TRUE(waitUntil([&] { return measuring->MeasurementComplete() && page->canStepForward(); }, 240000))
      << measuring->getMeasurementCount() << " patches measured; " << unexpected().join('|').toStdString();
  EXPECT_EQ(measuring->getMeasurementCount(), 72);

  const QString file = userFile(QStringLiteral("Table Print.cxf"));
  ASSERT_NO_FATAL_FAILURE(saveMeasurements(measuring, file));
  const QVector<double> saved = measuredValues(measuring);
  const QString savedCsv = userFile(QStringLiteral("saved.csv"));
  const QStringList savedRows = reviewAndExport(*this, page, savedCsv);
  click(window()->Previousbutton());
  click(window()->Previousbutton());
  ASSERT_EQ(page->getSubStepIndex(), 1);
  ASSERT_NO_FATAL_FAILURE(loadMeasurements(measuring, file, LoadOver::KeptReadings));
  ASSERT_NO_FATAL_FAILURE(expectChartKeeps(measuring, saved, 6000));
  keepScreenshot(QStringLiteral("TableWalk.LoadedFile"));
  const QString loadedCsv = userFile(QStringLiteral("loaded.csv"));
  EXPECT_EQ(reviewAndExport(*this, page, loadedCsv), savedRows);
  EXPECT_EQ(csvWithoutItsTime(loadedCsv), csvWithoutItsTime(savedCsv));
  EXPECT_TRUE(unexpected().isEmpty()) << unexpected().join('|').toStdString();
  clickHome();
}

} // namespace walk
