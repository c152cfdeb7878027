// CxF3 load and save of the chart on display: folders and proposed names,
// the two flavours, the warning before a load, and a load that changes
// nothing until the file has been read.
#include "HostFixture.h"
#include "TestSupport.h"

#include "App.h"
#include "CxF3.h"
#include "Extensions.h"
#include "Localize.h"
#include "MeasurementChart.h"
#include "MeasurementViewer.h"
#include "MeasurementWidget.h"
#include "MeasuringDialogs.h"
#include "PreferenceFile.h"
#include "Preferences.h"
#include "TheDeviceSelection.h"
#include "kvPushButton.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

using namespace hosttest;
using canvastest::makeChart;
using canvastest::PrintedChart;

namespace {

class MeasurementFilesTest : public HostTest {
 protected:
  // The writer takes the program's version from the application object.
  void SetUp() override {
    HostTest::SetUp();
    app = std::make_unique<App>();
  }
  void TearDown() override {
    HostTest::TearDown();
    app.reset();
  }
  std::unique_ptr<App> app;

  // A chart of two pages shown in the step, every patch read off the press
  // with a small offset by patch so that values are told apart.
  // Measured under the condition (the panel's current one): simulated
  // spectra and conditions, each Lab moved a little by patch so that the
  // values are told apart.
  PrintedChart shownAndMeasured(int64_t condition = 1) {
    auto printed = makeChart(8, 2, 2, 4, 1);
    printed.chart->setTestChartName(QStringLiteral("XYZ"));
    host->setTarget(printed.chart);
    TheDeviceSelection::CurrentMMode = condition;
    viewer()->fakeMeasurements();
    for (int64_t i = 0; i < printed.chart->getPatchCount(); ++i) {
      const auto patch = printed.chart->getOriginalPatch(i);
      const auto ref = patch->getReferenceValue();
      QVector<double> lab;
      for (int k = 0; k < 3; ++k)
        lab << ref->getCoordinateAtIndex(k) + 0.125 * double(i % 5);
      patch->setMeasuredValue(std::make_shared<KvColorRef>(lab, Vantor::kvColorSpaceLab), QColor(9, 9, 9),
                              patch->getMeasuredSpectralValue());
    }
    viewer()->MeasureDisplay()->ping();
    // The page on display holds measurements, as its drawing records.
    viewer()->MeasureDisplay()->pageHasData = true;
    return printed;
  }
  static std::vector<QVector<double>> values(const std::shared_ptr<kvChartMeasurementGrid>& chart) {
    std::vector<QVector<double>> out;
    for (int64_t i = 0; i < chart->getPatchCount(); ++i) {
      const auto m = chart->getOriginalPatch(i)->getMeasuredValue();
      QVector<double> v;
      if (m)
        for (int k = 0; k < 3; ++k)
          v << m->getCoordinateAtIndex(k);
      out.push_back(v);
    }
    return out;
  }
  static QString folder(const char* name) {
    return QDir(Extensions::getDocumentsFolder()).filePath(QLatin1String(name));
  }
  void setPrefNoWarning(bool v) {
    Preferences::userPrefs->BooleanValue(QStringLiteral("DontShowImportOverwriteWarning"), v);
  }
};

TEST_F(MeasurementFilesTest, SaveClearLoadGivesTheSameValues) {
  openHost();
  const auto printed = shownAndMeasured(1);
  const auto before = values(printed.chart);
  ASSERT_TRUE(host->MeasurementComplete());
  ASSERT_TRUE(viewer()->SaveCxFButton()->isEnabled());

  saveAnswer = folder("ProfileMeasurements") + QStringLiteral("/XYZ M1.cxf");
  viewer()->SaveCxFButton_Action();
  ASSERT_EQ(saveRequests.size(), 1u);
  EXPECT_EQ(saveRequests[0].folder, folder("ProfileMeasurements"));
  EXPECT_EQ(saveRequests[0].suggestedName, QStringLiteral("XYZ M1.cxf"));
  EXPECT_EQ(saveRequests[0].title, QStringLiteral("Save CxF3"));
  EXPECT_EQ(saveRequests[0].prompt, Localize::klSaveScannedinCxF3());
  ASSERT_TRUE(QFileInfo::exists(saveAnswer));
  EXPECT_TRUE(shownMessages.isEmpty());

  confirmAnswers = {true};
  ASSERT_TRUE(viewer()->_InstrumentClearAllMeasurements_Action());
  ASSERT_EQ(printed.chart->getMeasurementCount(), 0);
  viewer()->MeasureDisplay()->pageHasData = false;

  openAnswer = saveAnswer;
  viewer()->LoadCxFButton_Action();
  EXPECT_EQ(warnings, 0);  // nothing on display to lose
  ASSERT_EQ(openRequests.size(), 1u);
  EXPECT_EQ(openRequests[0].folder, folder("ProfileMeasurements"));
  EXPECT_EQ(openRequests[0].title, QStringLiteral("Load CxF3"));
  EXPECT_EQ(openRequests[0].prompt, QStringLiteral("Select CxF3 data file"));
  EXPECT_TRUE(openRequests[0].filter.contains(QStringLiteral("*.cxf3")));
  EXPECT_TRUE(reader.messages.isEmpty()) << reader.messages.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(reader.questions.isEmpty()) << reader.questions.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(values(printed.chart), before);
  EXPECT_TRUE(viewer()->MeasureDisplay()->wasImported);
  // Loaded measurements are not offered for saving again.
  viewer()->SaveCxFButton()->setEnabled(false);
  EXPECT_TRUE(host->MeasurementComplete());
  EXPECT_FALSE(viewer()->SaveCxFButton()->isEnabled());
}

// A save whose file would not read back to the readings on display is a
// failed save: the user is told why, and the file that was there stays.
TEST_F(MeasurementFilesTest, ASaveThatDoesNotReadBackIsToldAndKeepsTheFileThatWasThere) {
  openHost();
  const auto printed = shownAndMeasured(1);
  saveAnswer = folder("ProfileMeasurements") + QStringLiteral("/XYZ M1.cxf");
  ASSERT_TRUE(QDir().mkpath(folder("ProfileMeasurements")));
  vdt::test::writeFile(saveAnswer, "the file that was there");
  // A reading the file cannot give back: a reflectance far beyond any
  // sample's is written, and the reader takes it for damage.
  const auto patch = printed.chart->getOriginalPatch(3);
  QVector<double> spectrum = patch->getMeasuredSpectralValue()->getCoordinates();
  spectrum[3] = 1e5;
  patch->setMeasuredValue(patch->getMeasuredValue(), QColor(9, 9, 9),
                          std::make_shared<KvColorRef>(spectrum, Vantor::kvColorSpaceSpectral));
  viewer()->SaveCxFButton_Action();
  ASSERT_EQ(shownMessages.size(), 1);
  EXPECT_TRUE(shownMessages.first().contains(QStringLiteral("could not be saved"))) << shownMessages.first().toStdString();
  EXPECT_TRUE(shownMessages.first().contains(QStringLiteral("does not read back as the measurements: its readings "
                                                           "under M1 do not read")) &&
              shownMessages.first().contains(QStringLiteral("far out of the range")))
      << shownMessages.first().toStdString();
  EXPECT_EQ(vdt::test::readFile(saveAnswer), QByteArray("the file that was there"));
}

// A quit asks only about measurements that no file keeps: never saved,
// measured since the save, and not after a save or a load; Stay keeps the
// program, Leave and a written Save... let it quit, and with no one to ask
// nothing is asked.
TEST_F(MeasurementFilesTest, AQuitAsksOnlyAboutMeasurementsNoFileKeeps) {
  QStringList asked;
  std::vector<MeasuringDialogs::UnkeptAnswer> answers;
  MeasuringDialogs::askAboutUnkept = [&](const QString& chart, bool canSave) {
    asked << chart + (canSave ? QStringLiteral(" +save") : QString());
    const auto answer = answers.empty() ? MeasuringDialogs::UnkeptAnswer::Stay : answers.front();
    if (!answers.empty())
      answers.erase(answers.begin());
    return answer;
  };
  openHost();
  EXPECT_TRUE(host->mayQuit(true));  // no chart
  const auto printed = shownAndMeasured(1);
  // The chart of a standard: its name is the standard's, its format the
  // layout's, which its files name.
  printed.chart->setTestChartFormat(QStringLiteral("Verification 3x24"));
  using A = MeasuringDialogs::UnkeptAnswer;
  answers = {A::Stay, A::Leave};
  EXPECT_FALSE(host->mayQuit(true));
  EXPECT_TRUE(host->mayQuit(true));
  EXPECT_TRUE(host->mayQuit(false));
  EXPECT_EQ(asked, (QStringList{"XYZ +save", "XYZ +save"}));

  // Save..., cancelled in its dialog: the program stays; written: it quits,
  // and the saved chart is asked about no more.
  answers = {A::Save, A::Save, A::Save};
  saveAnswer.clear();
  EXPECT_FALSE(host->mayQuit(true));
  // A file that cannot be written: the user is told, and stays.
  saveAnswer = folder("ProfileMeasurements") + QStringLiteral("/no such folder/XYZ M1.cxf");
  EXPECT_FALSE(host->mayQuit(true));
  ASSERT_EQ(shownMessages.size(), 1);
  EXPECT_TRUE(shownMessages.first().contains(QStringLiteral("could not be saved"))) << shownMessages.first().toStdString();
  saveAnswer = folder("ProfileMeasurements") + QStringLiteral("/XYZ M1.cxf");
  EXPECT_TRUE(host->mayQuit(true));
  ASSERT_TRUE(QFileInfo::exists(saveAnswer));
  asked.clear();
  EXPECT_TRUE(host->mayQuit(true));
  EXPECT_TRUE(asked.isEmpty());

  // A reading since the save is in no file.
  printed.chart->getOriginalPatch(0)->setMeasuredValue(
      std::make_shared<KvColorRef>(QVector<double>{50, 1, 2}, Vantor::kvColorSpaceLab), QColor(9, 9, 9), nullptr);
  EXPECT_FALSE(host->mayQuit(true));
  EXPECT_EQ(asked, QStringList{"XYZ +save"});

  // Loaded from the file, the reading since the save left at the question
  // the load asks: kept again; cleared: nothing to keep.
  asked.clear();
  answers = {A::Leave};
  openAnswer = saveAnswer;
  warningAnswer = true;
  viewer()->LoadCxFButton_Action();
  ASSERT_TRUE(viewer()->MeasureDisplay()->wasImported);
  EXPECT_EQ(asked, QStringList{"XYZ +save"});
  asked.clear();
  EXPECT_TRUE(host->mayQuit(true));
  // The loaded chart is still the standard's by name: a reading since is
  // asked about by it, not by the file's chart format.
  EXPECT_EQ(printed.chart->getTestChartName(), QStringLiteral("XYZ"));
  printed.chart->getOriginalPatch(1)->setMeasuredValue(
      std::make_shared<KvColorRef>(QVector<double>{51, 1, 2}, Vantor::kvColorSpaceLab), QColor(9, 9, 9), nullptr);
  answers = {A::Stay};
  EXPECT_FALSE(host->mayQuit(true));
  EXPECT_EQ(asked, QStringList{"XYZ +save"});
  asked.clear();
  confirmAnswers = {true};
  ASSERT_TRUE(viewer()->_InstrumentClearAllMeasurements_Action());
  EXPECT_TRUE(host->mayQuit(true));
  EXPECT_TRUE(asked.isEmpty()) << asked.join('|').toStdString();
}

TEST_F(MeasurementFilesTest, ALoadAsksTheHandheldForNoRowSoThatNothingScannedReplacesTheFile) {
  ASSERT_NE(handheld("Za Dav 2", "ScanningReflectance"), nullptr);
  instest::Listener listener;
  listener.watchCommands(QStringLiteral("Za Dav"));
  openHost();
  auto printed = makeChart(4, 1, 2, 24, 1);
  host->setTarget(printed.chart);
  viewer()->setActive(true);
  settle();
  viewer()->fakeMeasurements();
  settle();
  ASSERT_TRUE(host->MeasurementComplete());
  const auto before = values(printed.chart);
  saveAnswer = folder("ProfileMeasurements") + QStringLiteral("/Kept M1.cxf");
  viewer()->SaveCxFButton_Action();
  ASSERT_TRUE(QFileInfo::exists(saveAnswer));

  listener.commands.clear();
  setPrefNoWarning(true);
  openAnswer = saveAnswer;
  viewer()->LoadCxFButton_Action();
  settle();
  EXPECT_EQ(values(printed.chart), before);
  EXPECT_TRUE(viewer()->MeasureDisplay()->wasImported);
  QStringList rows;
  for (const auto& c : listener.sent(QStringLiteral("SetAttribute")))
    if (c.arguments.join(' ').contains(QLatin1String("PatchesPerLine")))
      rows << c.arguments.join(' ');
  EXPECT_TRUE(rows.isEmpty()) << rows.join('|').toStdString();
  // Cleared by the user afterwards, the chart is measured again from its
  // first row.
  confirmAnswers = {true};
  ASSERT_TRUE(viewer()->_InstrumentClearAllMeasurements_Action());
  settle();
  for (const auto& c : listener.sent(QStringLiteral("SetAttribute")))
    if (c.arguments.join(' ').contains(QLatin1String("PatchesPerLine")))
      rows << c.arguments.join(' ');
  EXPECT_FALSE(rows.isEmpty());
}

// A chart loaded whole is not offered for saving again; a row the user
// then clicks on it and scans anew changes the chart, and Save... is on for
// the readings no file keeps.
TEST_F(MeasurementFilesTest, ARowReadAnewOverALoadedChartOffersSaveAgain) {
  TheDeviceSelection::CurrentMMode = 1;
  const auto printed = makeChart(4, 1, 2, 24, 1);
  canvastest::printPages(printed);
  ASSERT_NE(handheld("Za Dav 3", "ScanningReflectance"), nullptr);
  openHost();
  host->setTarget(printed.chart);
  viewer()->setActive(true);
  settle();
  viewer()->fakeMeasurements();
  settle();
  // The file's readings a little off the press, as another print's are.
  for (int64_t i = 0; i < printed.chart->getPatchCount(); ++i) {
    const auto patch = printed.chart->getOriginalPatch(i);
    QVector<double> lab = patch->getMeasuredValue()->getCoordinates();
    lab[0] += 0.5;
    patch->setMeasuredValue(std::make_shared<KvColorRef>(lab, Vantor::kvColorSpaceLab), QColor(9, 9, 9),
                            patch->getMeasuredSpectralValue());
  }
  ASSERT_TRUE(host->MeasurementComplete());
  saveAnswer = folder("ProfileMeasurements") + QStringLiteral("/Whole M1.cxf");
  viewer()->SaveCxFButton_Action();
  ASSERT_TRUE(QFileInfo::exists(saveAnswer));
  // Loaded into the chart cleared, as into a fresh one.
  confirmAnswers = {true};
  ASSERT_TRUE(viewer()->_InstrumentClearAllMeasurements_Action());
  settle();
  ASSERT_FALSE(host->MeasurementComplete());
  viewer()->MeasureDisplay()->pageHasData = false;
  openAnswer = saveAnswer;
  viewer()->LoadCxFButton_Action();
  settle();
  ASSERT_TRUE(viewer()->MeasureDisplay()->wasImported);
  ASSERT_TRUE(host->MeasurementComplete());
  EXPECT_FALSE(viewer()->SaveCxFButton()->isEnabled()) << "the loaded file is offered for saving again";
  const auto loaded = values(printed.chart);

  // Row 2 clicked on the chart as drawn, and scanned.
  MeasurementChart* canvas = viewer()->MeasureDisplay();
  QImage picture(canvas->size(), QImage::Format_ARGB32_Premultiplied);
  {
    QPainter painter(&picture);
    canvas->Event_Paint(painter);
  }
  const int height = int(canvas->patchScreenHeight());
  ASSERT_GT(height, 0);
  const QPoint secondRow(10 + int(canvas->patchScreenWidth()) / 2, 10 + height + height / 2);
  ASSERT_TRUE(canvas->Event_MouseDown(secondRow.x(), secondRow.y()));
  canvas->Event_MouseUp(secondRow.x(), secondRow.y());
  settle();
  ASSERT_EQ(canvas->getSelectedRow(), 2);
  scan(QStringLiteral("Za Dav 3"), 0, 1);
  ASSERT_NE(values(printed.chart), loaded) << "the row read anew changed nothing";
  ASSERT_TRUE(viewer()->holdsUnkeptReadings());
  ASSERT_TRUE(host->MeasurementComplete());
  EXPECT_TRUE(viewer()->SaveCxFButton()->isEnabled()) << "Save... stays off over readings no file keeps";
}

TEST_F(MeasurementFilesTest, AFileThatIsNotCxF3LosesNothing) {
  openHost();
  const auto printed = shownAndMeasured();
  const auto before = values(printed.chart);
  openAnswer = QDir(folder("ProfileMeasurements")).filePath(QStringLiteral("notes.xml"));
  QDir().mkpath(folder("ProfileMeasurements"));
  {
    QFile f(openAnswer);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<notes><note>not a colour file</note></notes>");
  }
  unkeptAnswers = {MeasuringDialogs::UnkeptAnswer::Leave};
  viewer()->LoadCxFButton_Action();
  EXPECT_FALSE(reader.messages.isEmpty());
  EXPECT_EQ(values(printed.chart), before);
  EXPECT_FALSE(viewer()->MeasureDisplay()->wasImported);
}

// Its own save with one value no ink or instrument gives, below the far
// bound every reader refused before: a target's black of -50, 101 or 9999 %,
// a reflectance of -100 or 9999. The load is refused with the value and its
// object, and the readings on display stay.
TEST_F(MeasurementFilesTest, ItsOwnSaveWithAValueOutOfItsRangeLosesNothing) {
  openHost();
  const auto printed = shownAndMeasured(1);
  const auto before = values(printed.chart);
  saveAnswer = folder("ProfileMeasurements") + QStringLiteral("/XYZ M1.cxf");
  viewer()->SaveCxFButton_Action();
  const QByteArray sound = vdt::test::readFile(saveAnswer);
  ASSERT_FALSE(sound.isEmpty());
  // The value after the third `anchor` replaced by `to`.
  const auto thirdAfter = [&sound](const QByteArray& anchor, const QByteArray& to) {
    int at = -1;
    for (int i = 0; i < 3; ++i)
      if ((at = sound.indexOf(anchor, at + 1)) < 0)
        return QByteArray();
    const int start = at + anchor.size();
    int end = start;
    while (end < sound.size() && sound.at(end) != ' ' && sound.at(end) != '<')
      ++end;
    return QByteArray(sound).replace(start, end - start, to);
  };
  const QByteArray spectrum = "ColorSpecification=\"M1_Measurement_spec\">";
  // Each with the object that holds the value changed (the condition's
  // spectra and L*a*b* alternate after its anchor).
  const struct {
    QByteArray text;
    const char* named;
    const char* object;
  } cases[] = {
      {thirdAfter("<cc:Black>", "-50"), "A CMYK value \"-50\" is outside 0 to 100 %", "M1_Measurement5"},
      {thirdAfter("<cc:Black>", "101"), "A CMYK value \"101\" is outside 0 to 100 %", "M1_Measurement5"},
      {thirdAfter("<cc:Black>", "9999"), "A CMYK value \"9999\" is outside 0 to 100 %", "M1_Measurement5"},
      {thirdAfter(spectrum, "-100"), "A spectral value \"-100\" is outside -0.5 to 10", "M1_Measurement2"},
      {thirdAfter(spectrum, "9999"), "A spectral value \"9999\" is outside -0.5 to 10", "M1_Measurement2"},
  };
  setPrefNoWarning(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.named);
    ASSERT_FALSE(c.text.isEmpty());
    vdt::test::writeFile(saveAnswer, c.text);
    reader.messages.clear();
    openAnswer = saveAnswer;
    viewer()->LoadCxFButton_Action();
    ASSERT_EQ(reader.messages.size(), 1);
    EXPECT_TRUE(reader.messages.first().contains(QLatin1String(c.named)) &&
                reader.messages.first().contains(QStringLiteral("The object \"%1\" holds it.").arg(c.object)))
        << reader.messages.first().toStdString();
    EXPECT_TRUE(reader.questions.isEmpty());
    EXPECT_EQ(values(printed.chart), before);
    EXPECT_FALSE(viewer()->MeasureDisplay()->wasImported);
  }
}

// The program's own save whose condition's specification Id is damaged
// (emptied, or given one more letter): its readings belong to no condition.
// The load is refused with the reason, and the 16 readings on display stay.
TEST_F(MeasurementFilesTest, ItsOwnSaveWithAReadingOfNoConditionLosesNothing) {
  openHost();
  const auto printed = shownAndMeasured(1);
  const auto before = values(printed.chart);
  ASSERT_EQ(before.size(), 16u);
  saveAnswer = folder("ProfileMeasurements") + QStringLiteral("/XYZ M1.cxf");
  viewer()->SaveCxFButton_Action();
  QFile saved(saveAnswer);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  const QByteArray sound = saved.readAll();
  saved.close();
  const QByteArray id = "ColorSpecification Id=\"M1_Measurement_spec\"";
  ASSERT_TRUE(sound.contains(id));
  setPrefNoWarning(true);
  for (const QByteArray& damaged : {QByteArray("ColorSpecification Id=\"\""),
                                    QByteArray("ColorSpecification Id=\"M1_Measurement_specs\"")}) {
    SCOPED_TRACE(damaged.toStdString());
    ASSERT_TRUE(saved.open(QIODevice::WriteOnly | QIODevice::Truncate));
    saved.write(QByteArray(sound).replace(id, damaged));
    saved.close();
    reader.messages.clear();
    openAnswer = saveAnswer;
    viewer()->LoadCxFButton_Action();
    ASSERT_EQ(reader.messages.size(), 1);
    EXPECT_TRUE(reader.messages.first().contains(QStringLiteral("belongs to no condition")))
        << reader.messages.first().toStdString();
    EXPECT_TRUE(reader.questions.isEmpty());
    EXPECT_EQ(values(printed.chart), before);
    EXPECT_FALSE(viewer()->MeasureDisplay()->wasImported);
  }
}

TEST_F(MeasurementFilesTest, AFileOfAnotherChartThatTheUserStopsAtLosesNothing) {
  openHost();
  const auto other = makeChart(8, 1, 2, 4, 1);
  const QString file = QDir(QDir::tempPath()).filePath(QStringLiteral("other.cxf"));
  Utilities::ExportCxF3_VDT(file, other.chart.get());
  const auto printed = shownAndMeasured();
  const auto before = values(printed.chart);
  unkeptAnswers = {MeasuringDialogs::UnkeptAnswer::Leave};
  openAnswer = file;
  reader.answers = {Utilities::CxF3ImportDialogs::Button::Cancel};
  viewer()->LoadCxFButton_Action();
  EXPECT_EQ(reader.questions.size(), 1);
  EXPECT_EQ(values(printed.chart), before);
  EXPECT_FALSE(viewer()->MeasureDisplay()->wasImported);
  QFile::remove(file);
}

// Readings no file keeps are asked about by the one question before a load,
// whatever the warning's "Don't Remind Me": Stay loads nothing, and after
// Leave the file is chosen without the warning. Readings a file keeps get
// the warning, which the preference silences.
TEST_F(MeasurementFilesTest, TheQuestionGuardsReadingsNoFileKeepsAndTheWarningKeptOnes) {
  openHost();
  const auto printed = shownAndMeasured();
  ASSERT_TRUE(viewer()->MeasureDisplay()->pageHasData);
  const auto before = values(printed.chart);
  setPrefNoWarning(true);
  using A = MeasuringDialogs::UnkeptAnswer;

  // Stay: nothing asked further, nothing changed.
  unkeptAnswers = {A::Stay};
  viewer()->LoadCxFButton_Action();
  EXPECT_EQ(unkeptQuestions, QStringList{"XYZ"});
  EXPECT_EQ(warnings, 0);
  EXPECT_TRUE(openRequests.empty());
  EXPECT_EQ(values(printed.chart), before);

  // Leave, then the open dialog cancelled: the chart keeps its values.
  unkeptAnswers = {A::Leave};
  viewer()->LoadCxFButton_Action();
  EXPECT_EQ(unkeptQuestions.size(), 2);
  EXPECT_EQ(warnings, 0);
  EXPECT_EQ(openRequests.size(), 1u);
  EXPECT_EQ(values(printed.chart), before);
  EXPECT_FALSE(viewer()->MeasureDisplay()->wasImported);

  // Saved: the warning, not the question; cancelled there, nothing further.
  setPrefNoWarning(false);
  saveAnswer = folder("ProfileMeasurements") + QStringLiteral("/XYZ M1.cxf");
  viewer()->SaveCxFButton_Action();
  ASSERT_TRUE(QFileInfo::exists(saveAnswer));
  warningAnswer = false;
  viewer()->LoadCxFButton_Action();
  EXPECT_EQ(warnings, 1);
  EXPECT_EQ(openRequests.size(), 1u);
  warningAnswer = true;
  viewer()->LoadCxFButton_Action();
  EXPECT_EQ(warnings, 2);
  EXPECT_EQ(openRequests.size(), 2u);
  // The preference silences it.
  setPrefNoWarning(true);
  viewer()->LoadCxFButton_Action();
  EXPECT_EQ(warnings, 2);
  EXPECT_EQ(openRequests.size(), 3u);
  EXPECT_EQ(unkeptQuestions.size(), 2);
}

// Readings on another page than the one on display are in no file either:
// the question, not the page's warning, comes before the load.
TEST_F(MeasurementFilesTest, NoWarningWhenOnlyOtherPagesHoldMeasurements) {
  openHost();
  auto printed = makeChart(8, 2, 2, 4, 1);
  host->setTarget(printed.chart);
  const auto page2 = printed.chart->getPageAtIndex(1);
  for (const auto& patch : page2->placedPatches())
    patch->setMeasuredValue(patch->getReferenceValue(), QColor(1, 1, 1), nullptr);
  viewer()->MeasureDisplay()->ping();
  viewer()->MeasureDisplay()->pageHasData = false;  // the first page, on display, is empty
  unkeptAnswers = {MeasuringDialogs::UnkeptAnswer::Leave};
  viewer()->LoadCxFButton_Action();
  EXPECT_EQ(warnings, 0);
  EXPECT_EQ(unkeptQuestions.size(), 1);
  EXPECT_EQ(openRequests.size(), 1u);
}

TEST_F(MeasurementFilesTest, ChosenNamesGetTheCxfEnding) {
  const std::pair<const char*, const char*> cases[] = {
      {"/d/Chart", "/d/Chart.cxf"},
      {"/d/Chart.CXF", "/d/Chart.CXF"},
      {"/d/Chart.cxf", "/d/Chart.cxf"},
      {"/d/Chart.cxf3", "/d/Chart.cxf3.cxf"},
      {"/d/Chart.xml", "/d/Chart.xml.cxf"},
  };
  for (const auto& [chosen, target] : cases)
    EXPECT_EQ(MeasurementViewer::saveTarget(QLatin1String(chosen)), QLatin1String(target)) << chosen;
  EXPECT_EQ(MeasurementViewer::defaultSaveName(QStringLiteral("XYZ"), 1, false), QStringLiteral("XYZ M1.cxf"));
  EXPECT_EQ(MeasurementViewer::defaultSaveName(QStringLiteral("XYZ"), 2, true),
            QStringLiteral("OndranaOnlyExport_XYZ M2.cxf"));
  EXPECT_EQ(MeasurementViewer::measurementFolderName(QStringLiteral("VerifyWidget")),
            QStringLiteral("VerifyMeasurements"));
  EXPECT_EQ(MeasurementViewer::measurementFolderName(QString()), QString());
}

TEST_F(MeasurementFilesTest, AnAppendedEndingConfirmsReplacingAnotherFile) {
  openHost();
  shownAndMeasured();
  const QString dir = folder("ProfileMeasurements");
  QDir().mkpath(dir);
  const QString existing = dir + QStringLiteral("/Chart.cxf");
  const auto content = [&] {
    QFile f(existing);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  {
    QFile f(existing);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("keep me");
  }
  // "Chart" would replace "Chart.cxf": the dialog comes back on that file,
  // and cancelling there writes nothing.
  saveAnswers = {dir + QStringLiteral("/Chart"), QString()};
  viewer()->SaveCxFButton_Action();
  ASSERT_EQ(saveRequests.size(), 2u);
  EXPECT_EQ(saveRequests[1].suggestedName, QStringLiteral("Chart.cxf"));
  EXPECT_EQ(saveRequests[1].folder, dir);
  EXPECT_EQ(content(), QByteArray("keep me"));
  EXPECT_FALSE(QFileInfo::exists(dir + QStringLiteral("/Chart")));

  // Confirmed on the file itself: replaced.
  saveAnswers = {dir + QStringLiteral("/Chart"), existing};
  viewer()->SaveCxFButton_Action();
  EXPECT_EQ(saveRequests.size(), 4u);
  EXPECT_TRUE(content().contains("Verdanto"));

  // A new name with the ending appended is written at once.
  saveAnswers = {dir + QStringLiteral("/Fresh")};
  viewer()->SaveCxFButton_Action();
  EXPECT_EQ(saveRequests.size(), 5u);
  EXPECT_TRUE(QFileInfo::exists(dir + QStringLiteral("/Fresh.cxf")));
}

TEST_F(MeasurementFilesTest, ShiftWritesTheProfilingProgramsFlavourAfterAMessage) {
  openHost();
  shownAndMeasured(1);
  shift = true;
  // Cancelled: the message still comes first, nothing is written.
  viewer()->SaveCxFButton_Action();
  EXPECT_EQ(shownMessages, QStringList{Localize::klSaveCxF3OndranaOnly()});
  ASSERT_EQ(saveRequests.size(), 1u);
  EXPECT_EQ(saveRequests[0].suggestedName, QStringLiteral("OndranaOnlyExport_XYZ M1.cxf"));
  EXPECT_TRUE(QDir(folder("ProfileMeasurements")).entryList(QDir::Files).isEmpty());

  saveAnswer = folder("ProfileMeasurements") + QStringLiteral("/OndranaOnlyExport_XYZ M1.cxf");
  viewer()->SaveCxFButton_Action();
  QFile f(saveAnswer);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray text = f.readAll();
  EXPECT_TRUE(text.contains("Value=\"Ondrana\""));
  EXPECT_FALSE(text.contains("Value=\"Verdanto\""));
}

// A file the step opens, it saves again: each file below loaded and saved
// through the step's own buttons, and loaded once more with every reading
// as it was.
class ReopenedFileSaveTest : public MeasurementFilesTest {
 protected:
  std::vector<QVector<double>> spectra() const {
    std::vector<QVector<double>> out;
    for (int64_t i = 0; i < chart->getPatchCount(); ++i) {
      const auto s = chart->getOriginalPatch(i)->getMeasuredSpectralValue();
      out.push_back(s ? s->getCoordinates() : QVector<double>());
    }
    return out;
  }
  // The readings cleared, then the file loaded; the user goes on where the
  // reader asks.
  void clearAndLoad(const QString& file) {
    confirmAnswers = {true};
    viewer()->_InstrumentClearAllMeasurements_Action();
    viewer()->MeasureDisplay()->pageHasData = false;
    ASSERT_EQ(chart->getMeasurementCount(), 0);
    openAnswer = file;
    reader.questions.clear();
    reader.answers = {Utilities::CxF3ImportDialogs::Button::Alternate};  // Continue
    viewer()->LoadCxFButton_Action();
    EXPECT_TRUE(reader.messages.isEmpty()) << reader.messages.join(QLatin1Char('|')).toStdString();
  }
  void save(const QString& file, bool withShift) {
    shift = withShift;
    shownMessages.clear();
    saveAnswer = file;
    viewer()->SaveCxFButton_Action();
    shift = false;
    EXPECT_EQ(shownMessages, withShift ? QStringList{Localize::klSaveCxF3OndranaOnly()} : QStringList())
        << shownMessages.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString();
  }
  std::shared_ptr<kvChartMeasurementGrid> chart;
  // In the step's folder, once the private home is set.
  static QString shifted() { return folder("ProfileMeasurements") + QStringLiteral("/OndranaOnlyExport_XYZ M1.cxf"); }
  static QString plain() { return folder("ProfileMeasurements") + QStringLiteral("/XYZ M1.cxf"); }
};

// The profiling flavour holds no L*a*b*: a Save with Shift, loaded back
// (the step asks, the user goes on) and saved plainly, reads back with its
// spectra.
TEST_F(ReopenedFileSaveTest, ASaveWithShiftLoadedBackIsSavedPlainly) {
  openHost();
  chart = shownAndMeasured(1).chart;
  const auto measured = spectra();
  ASSERT_FALSE(measured.front().isEmpty());
  save(shifted(), true);
  clearAndLoad(shifted());
  EXPECT_EQ(reader.questions, QStringList{Localize::klInsufficientInformation()});
  EXPECT_EQ(spectra(), measured);
  save(plain(), false);
  clearAndLoad(plain());
  EXPECT_EQ(spectra(), measured);
  for (const QVector<double>& lab : values(chart))
    EXPECT_TRUE(lab.isEmpty());
}

// Fluorescent whites read above L* 100, and a black from arithmetic below
// 0: saved, loaded, saved again and loaded, each as measured.
TEST_F(ReopenedFileSaveTest, LightnessAbove100AndBelow0IsSavedAsMeasured) {
  openHost();
  chart = shownAndMeasured(1).chart;
  const double lightness[] = {100.3, 100.0001, -0.01};
  for (int i = 0; i < 3; ++i) {
    const auto patch = chart->getOriginalPatch(i);
    patch->setMeasuredValue(std::make_shared<KvColorRef>(QVector<double>{lightness[i], 0.5, -0.25},
                                                         Vantor::kvColorSpaceLab),
                            QColor(250, 250, 250), patch->getMeasuredSpectralValue());
  }
  const auto measured = spectra();
  const auto labs = values(chart);
  save(plain(), false);
  clearAndLoad(plain());
  EXPECT_TRUE(reader.questions.isEmpty()) << reader.questions.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(values(chart), labs);
  EXPECT_EQ(spectra(), measured);
  const QString again = folder("ProfileMeasurements") + QStringLiteral("/XYZ M1 again.cxf");
  save(again, false);
  clearAndLoad(again);
  EXPECT_EQ(values(chart), labs);
  EXPECT_EQ(spectra(), measured);
}

// Outside documents of four patches, of spectra alone and of L*a*b* alone
// (a fluorescent white at 100.3 first), loaded into the chart on screen (the
// step asks, the user goes on), saved, and loaded again as they read.
TEST_F(ReopenedFileSaveTest, AnOutsideDocumentLoadedIsSavedAsItReads) {
  const QString outside = QStringLiteral(VDT_TEST_DATA_DIR "/../chart/cxf3/tests/data/outside/");
  for (const char* document : {"spectra only.cxf", "lab only.cxf"}) {
    SCOPED_TRACE(document);
    openHost();
    chart = shownAndMeasured(1).chart;
    clearAndLoad(outside + QLatin1String(document));
    const auto measured = spectra();
    const auto labs = values(chart);
    ASSERT_EQ(measured.front().isEmpty(), QByteArray(document).startsWith("lab"));
    if (QByteArray(document).startsWith("lab"))
      EXPECT_EQ(labs.front(), (QVector<double>{100.3, 1.25, -7.5}));
    EXPECT_TRUE(measured[4].isEmpty() && labs[4].isEmpty()) << "the document has four patches";
    save(plain(), false);
    clearAndLoad(plain());
    EXPECT_EQ(spectra(), measured);
    EXPECT_EQ(values(chart), labs);
  }
}

TEST_F(MeasurementFilesTest, VerificationUsesItsOwnFolderAndTheChartFormat) {
  openHost(Workflow::Verify);
  const auto printed = shownAndMeasured(0);
  printed.chart->setTestChartFormat(QStringLiteral("Press Form 12"));
  ASSERT_FALSE(QFileInfo::exists(folder("VerifyMeasurements")));
  viewer()->SaveCxFButton_Action();
  EXPECT_TRUE(QFileInfo(folder("VerifyMeasurements")).isDir());
  ASSERT_EQ(saveRequests.size(), 1u);
  EXPECT_EQ(saveRequests[0].suggestedName, QStringLiteral("Press Form 12 M0.cxf"));
  EXPECT_EQ(saveRequests[0].folder, folder("VerifyMeasurements"));
}

TEST_F(MeasurementFilesTest, ButtonsAreCaptionedAndHiddenInOptimisation) {
  openHost(Workflow::Profile);
  EXPECT_EQ(viewer()->LoadCxFButton()->Caption(), QStringLiteral("Load..."));
  EXPECT_EQ(viewer()->SaveCxFButton()->Caption(), QStringLiteral("Save..."));
  EXPECT_TRUE(viewer()->LoadCxFButton()->visibleFlag());
  EXPECT_EQ(viewer()->workflowKind(), QStringLiteral("ProfileWidget"));
  openHost(Workflow::Optimize);
  EXPECT_FALSE(viewer()->LoadCxFButton()->visibleFlag());
  EXPECT_FALSE(viewer()->SaveCxFButton()->visibleFlag());
  EXPECT_EQ(viewer()->SaveCxFButton()->Caption(), QStringLiteral("Save..."));
}

} // namespace
