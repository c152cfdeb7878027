// Printer work in the base edition of the profiling program, with the user's
// clicks alone: Advanced mode's Printer Profiling on its default chart
// printed onto the virtual press and measured by the third-generation
// handheld the simulated user scans row by row, the profile built and saved;
// a device link from it to a second profile of lower ink coverage; print QA
// on the default control wedge; the chart scanned again and cancelled, and
// Home asked before it drops the rows; once more cancelled, and measuring
// taken up again at a clicked row to the chart's end and its profile (also
// with the second-generation handheld). The walks run in this order on one
// program start: the link starts from the page and the profile the first
// one left. The print-QA walks run again, on a start of their own, with the
// second-generation handheld chosen on Wedge Layout.
#include "DisplayWalk.h"
#include "FilmRouteSteps.h"
#include "ExportedFunctions.h"

#include "Binder.h"
#include "Folders.h"
#include "app/MainFrame.h"
#include "app/ModelFactory.h"
#include "ShownWhole.h"
#include "TestSupport.h"
#include "core/Patch.h"  // before the page, whose header uses it
#include "core/ColorValue.h"
#include "core/ColorValueHelpers.h"
#include "core/MeasuredColorValue.h"
#include "core/SpectralColorValue.h"
#include "core/XYZColorValue.h"
#include "measurement/MeasurementCompletion.h"
#include "measurement/MeasurementModel.h"
#include "workflow/WorkFlow.h"
#include "measurement/MeasurementViewBase.h"
#include "measurement/MeasurementWidgetForm.h"
#include "measurement/ZaDavBaseMeasurementView.h"
#include "transmissive/Tarvo3TransmissiveMeasurementView.h"
#include "core/TestChartInfo.h"
#include "core/PatchCollection.h"
#include "settings/WorkspaceUtilities.h"
#include "formats/cgats/CGATSFile.h"
#include "transmissive/TransmissiveMeasurementModel.h"
#include "transmissive/TransmissiveMeasurementView.h"
#include "instruments/ZaDavDeviceController.h"
#include "widgets/KvGlossyButton.h"
#include "widgets/PatchControlItem.h"
#include "widgets/tests/ChartRowClick.h"
#include "widgets/PatchGridScene.h"
#include "widgets/TestChartWrapper.h"
#include "widgets/PixmapItem.h"
#include "widgets/TitleWidget.h"

#include <QFileDialog>
#include <QAbstractButton>
#include <QCloseEvent>
#include <QWindow>
#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QDialogButtonBox>
#include <QGraphicsView>
#include <QImage>
#include <QRegularExpression>
#include <QLabel>
#include <QPointer>
#include <tuple>
#include <QComboBox>
#include <QTreeView>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QSet>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QDir>
#include <QDirIterator>

#include <lcms2.h>

#include <algorithm>
#include <numeric>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <random>

namespace walk {

namespace {

// A run scans some seventy rows a few seconds apart.
constexpr int kMeasuringLimitMs = 900000;

using Inks = std::array<double, 4>;

// The virtual press's L*a*b* (D50, 2 degrees) of coverage in percent under
// the measurement condition (0 M0, 1 M1, 2 M2), without noise.
cmsCIELab pressLab(const Inks& percent, int condition) {
  const double dots[4] = {percent[0] / 100, percent[1] / 100, percent[2] / 100, percent[3] / 100};
  double lab[3] = {0, 0, 0};
  vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorPrintLab), dots,
                                   int64_t(condition), lab);
  return {lab[0], lab[1], lab[2]};
}

// How the saved CMYK output profile predicts the press through LittleCMS
// (absolute colorimetric) on 200 seeded random colours within the ink limit,
// none of them a patch of the chart: the mean and the largest CIEDE2000.
// False when LittleCMS cannot use the profile as a CMYK output profile.
bool predictionOfThePress(const QString& profilePath, double inkLimit, int condition, double& mean, double& largest) {
  mean = largest = 0;
  cmsHPROFILE profile = cmsOpenProfileFromFile(QFile::encodeName(profilePath).constData(), "r");
  if (!profile)
    return false;
  const bool output = cmsGetDeviceClass(profile) == cmsSigOutputClass && cmsGetColorSpace(profile) == cmsSigCmykData;
  cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
  cmsHTRANSFORM toLab =
      cmsCreateTransform(profile, TYPE_CMYK_DBL, lab, TYPE_Lab_DBL, INTENT_ABSOLUTE_COLORIMETRIC, cmsFLAGS_NOCACHE);
  if (toLab) {
    // Off the chart's grid: the chart's inks are multiples of whole percents.
    std::mt19937 random(20261229);
    std::uniform_real_distribution<double> coverage(0.0, 100.0);
    double sum = 0;
    int tried = 0;
    while (tried < 200) {
      const Inks inks{coverage(random), coverage(random), coverage(random), coverage(random)};
      if (inks[0] + inks[1] + inks[2] + inks[3] > inkLimit)
        continue;
      cmsCIELab predicted{};
      cmsDoTransform(toLab, inks.data(), &predicted, 1);
      const cmsCIELab printed = pressLab(inks, condition);
      const double difference = cmsCIE2000DeltaE(&predicted, &printed, 1, 1, 1);
      sum += difference;
      largest = std::max(largest, difference);
      ++tried;
    }
    mean = sum / tried;
    cmsDeleteTransform(toLab);
  }
  cmsCloseProfile(lab);
  cmsCloseProfile(profile);
  return toLab && output;
}

// The handheld of the measuring page says it is calibrated.
bool handheldCalibrated() {
  for (QWidget* widget : QApplication::allWidgets()) {
    auto* page = qobject_cast<ZaDavBaseMeasurementView*>(widget);
    if (page && page->isVisible()) {
      KorvelDevice::ZaDavDeviceController* handheld = page->deviceController();
      return handheld && handheld->calibrationStatus() == 1;
    }
  }
  return false;
}

// The handheld calibrated on its plate when the measuring page asks for it;
// once calibrated in this start, the page goes straight to measuring.
void calibrateHandheldWhenAsked() {
  ASSERT_TRUE(waitUntil([] { return currentStep() == 8; }, 20000)) << DisplayWalk::describeScreen();
  ASSERT_NO_FATAL_FAILURE(calibrateWhenAsked(
      handheldCalibrated,
      []() -> QWidget* {
        auto* button = DisplayWalk::shown<QAbstractButton>(QStringLiteral("calibrateBtn"));
        return button && button->isEnabled() ? button : nullptr;
      },
      [] { return DisplayWalk::describeScreen(); }));
}

// What the measuring page in view holds of its chart, as its grid draws it:
// the patches and the rows with readings (-1 without a page).
struct ReadOnThePage {
  int patches = -1;
  int rows = -1;
};
// The readings the measuring page in view holds of its chart; none without
// a page.
HeldReadings heldOnThePage() {
  for (QWidget* widget : QApplication::allWidgets())
    if (auto* page = qobject_cast<MeasurementViewBase*>(widget); page && page->isVisible() && page->chart())
      return heldReadingsOf(page->chart()->getCorePatches());
  return {};
}
ReadOnThePage readOnThePage() {
  for (QWidget* widget : QApplication::allWidgets()) {
    auto* page = qobject_cast<MeasurementViewBase*>(widget);
    if (!page || !page->isVisible() || !page->chart())
      continue;
    ReadOnThePage read{0, 0};
    QSet<QPair<int, int>> rows;
    for (const KvCT::Patch& patch : page->chart()->getCorePatches())
      if (patch.measuredColorCount() > 0) {
        ++read.patches;
        rows.insert({patch.location().page(), patch.location().row()});
      }
    read.rows = int(rows.size());
    return read;
  }
  return {};
}

// The user clicks the row (counted from 1, as the page prints it) on the
// chart the measuring page shows, at its first patch.
void clickChartRow(int row) {
  auto* view = DisplayWalk::shown<QGraphicsView>(QStringLiteral("_colorChartView"));
  ASSERT_TRUE(view && view->scene()) << DisplayWalk::describeScreen();
  chartclick::clickRow(*view, row);
}

// The row cursor the chart draws over the row asked for, when it shows one.
bool chartMarksARow() {
  auto* view = DisplayWalk::shown<QGraphicsView>(QStringLiteral("_colorChartView"));
  auto* scene = view ? qobject_cast<PatchGridScene*>(view->scene()) : nullptr;
  return scene && scene->rowCursor() && scene->rowCursor()->isVisible();
}

// Every patch of the chart on the measuring page holds a reading.
bool everyPatchRead() {
  for (QWidget* widget : QApplication::allWidgets()) {
    auto* page = qobject_cast<MeasurementViewBase*>(widget);
    if (!page || !page->isVisible() || !page->chart())
      continue;
    const QList<KvCT::Patch> patches = page->chart()->getCorePatches();
    return !patches.isEmpty() && std::all_of(patches.begin(), patches.end(), [](const KvCT::Patch& patch) {
      return patch.measuredColorCount() > 0;
    });
  }
  return false;
}

// A "Measuring row R on page P" the page showed that names a row its page
// does not have (rows per page as the chart lays them out); empty when none.
QString rowBeyondItsPage(const QString& told) {
  static const QRegularExpression asked(QStringLiteral("^Measuring row (\\d+) on page (\\d+)$"));
  const QRegularExpressionMatch match = asked.match(told);
  if (!match.hasMatch())
    return QString();
  for (QWidget* widget : QApplication::allWidgets()) {
    auto* page = qobject_cast<MeasurementViewBase*>(widget);
    if (page && page->isVisible() && page->chart() &&
        match.captured(1).toInt() > page->chart()->getNumberOfRowsOnPage(match.captured(2).toInt()))
      return told;
  }
  return QString();
}

// Home during a measurement: the program asks before it drops the chart's
// readings, and the user keeps them; the Measurement step stays.
void homeAndKeepTheMeasurement(DisplayWalk& walk) {
  const auto asked = answers::message(QStringLiteral("measured only in part"), QStringLiteral("Yes"));
  ASSERT_NO_FATAL_FAILURE(walk.clickHome());
  ASSERT_TRUE(waitUntil([&] { return *asked; }, 20000))
      << answers::unexpected().join(QLatin1Char('|')).toStdString() << "\n" << DisplayWalk::describeScreen();
  QCoreApplication::processEvents();
  EXPECT_EQ(currentStep(), 8);
}

// The calibration page as the user reads it before the first calibration:
// the banner with its picture in the banner's yellow look, its text and the
// status panel's instruction whole.
void expectTheCalibrationPageReadable() {
  ASSERT_TRUE(waitUntil(
      [] { return currentStep() == 8 && DisplayWalk::shown(QStringLiteral("calibrateBtn")) && !handheldCalibrated(); },
      20000))
      << DisplayWalk::describeScreen();
  auto* banner = DisplayWalk::shown<TitleWidget>(QStringLiteral("calibrationTitleWidget"));
  ASSERT_NE(banner, nullptr) << DisplayWalk::describeScreen();
  EXPECT_FALSE(banner->pictureLabel()->pixmap(Qt::ReturnByValue).isNull()) << banner->pictureLabel()->text().toStdString();
  EXPECT_EQ(banner->styleSheet(), TitleWidget::notReadyStyleSheet());
  auto* instruction = DisplayWalk::shown<QLabel>(QStringLiteral("lblStatusMessage"));
  ASSERT_NE(instruction, nullptr) << DisplayWalk::describeScreen();
  // The status panel shows the instrument there, not calibrated.
  auto* state = DisplayWalk::shown<QLabel>(QStringLiteral("lblTitle"));
  ASSERT_NE(state, nullptr) << DisplayWalk::describeScreen();
  EXPECT_EQ(state->text(), QStringLiteral("Device not calibrated"));
  EXPECT_TRUE(instruction->text().contains(QLatin1String("calibration plate"))) << instruction->text().toStdString();
  // Once the page has laid its texts out.
  QStringList faults;
  const bool whole = waitUntil(
      [&] {
        faults.clear();
        for (const QWidget* label :
             {static_cast<const QWidget*>(banner->textLabel()), static_cast<const QWidget*>(instruction)})
          if (const QString fault = vdt::test::cutShort(*label); !fault.isEmpty())
            faults << fault;
        return faults.isEmpty();
      },
      5000);
  EXPECT_TRUE(whole) << faults.join(QLatin1Char('\n')).toStdString();
}

// The number the slider of that name shows in its field.
double sliderShows(const QString& name) {
  auto* slider = DisplayWalk::shown(name);
  auto* field = slider ? slider->findChild<QLineEdit*>() : nullptr;
  return field ? field->text().section(QLatin1Char(' '), 0, 0).toDouble() : 0;
}

// The most ink the device link asks of its destination for 300 seeded random
// CMYK colours through LittleCMS, in percent; false when LittleCMS cannot use
// the file as a CMYK to CMYK device link.
bool mostInkOfTheLink(const QString& linkPath, double& most) {
  most = 0;
  cmsHPROFILE link = cmsOpenProfileFromFile(QFile::encodeName(linkPath).constData(), "r");
  if (!link)
    return false;
  const bool isLink = cmsGetDeviceClass(link) == cmsSigLinkClass && cmsGetColorSpace(link) == cmsSigCmykData &&
                      cmsGetPCS(link) == cmsSigCmykData;
  cmsHTRANSFORM transform = cmsCreateMultiprofileTransform(&link, 1, TYPE_CMYK_DBL, TYPE_CMYK_DBL,
                                                           INTENT_PERCEPTUAL, cmsFLAGS_NOCACHE);
  if (transform) {
    std::mt19937 random(20261230);
    std::uniform_real_distribution<double> coverage(0.0, 100.0);
    for (int i = 0; i < 300; ++i) {
      const Inks in{coverage(random), coverage(random), coverage(random), coverage(random)};
      Inks out{};
      cmsDoTransform(transform, in.data(), out.data(), 1);
      most = std::max(most, out[0] + out[1] + out[2] + out[3]);
    }
    cmsDeleteTransform(transform);
  }
  cmsCloseProfile(link);
  return transform && isLink;
}

// The profile of that file loaded on a device-link step with its Load.
void loadProfileOnStep(DisplayWalk& walk, int step, const QString& profile) {
  ASSERT_TRUE(waitUntil([&] { return currentStep() == step && DisplayWalk::shown(QStringLiteral("_importButton")); },
                        20000))
      << DisplayWalk::describeScreen();
  answers::fileDialog(profile);
  ASSERT_NO_FATAL_FAILURE(walk.clickShown(QStringLiteral("_importButton")));
  ASSERT_TRUE(waitUntil([] { return !DisplayWalk::shown(QStringLiteral("lblProfilePrompt")); }, 20000))
      << "the profile was not loaded; " << answers::unexpected().join(QLatin1Char('|')).toStdString() << "\n"
      << DisplayWalk::describeScreen();
}

// The label's text as shown; empty when it is not shown.
QString labelShows(const char* name) {
  auto* label = DisplayWalk::shown<QLabel>(QLatin1String(name));
  return label ? label->text() : QString();
}

// What is wrong with a row of controls the user reads side by side: one not
// shown, or one laid over another.
QStringList rowFaults(const QStringList& names) {
  QStringList faults;
  QList<QWidget*> row;
  for (const QString& name : names) {
    if (QWidget* w = DisplayWalk::shown(name))
      row << w;
    else
      faults << QStringLiteral("%1 is not shown").arg(name);
  }
  auto where = [](const QWidget* w) {
    const QRect g = QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size());
    return QStringLiteral("%1 (x %2 to %3, y %4 to %5)")
        .arg(w->objectName()).arg(g.left()).arg(g.right()).arg(g.top()).arg(g.bottom());
  };
  for (int i = 0; i < row.size(); ++i)
    for (int j = i + 1; j < row.size(); ++j) {
      const QRect a(row[i]->mapTo(row[i]->window(), QPoint(0, 0)), row[i]->size());
      const QRect b(row[j]->mapTo(row[j]->window(), QPoint(0, 0)), row[j]->size());
      if (a.intersects(b))
        faults << QStringLiteral("%1 lies over %2").arg(where(row[j]), where(row[i]));
    }
  return faults;
}

// The shown labels of those names whose text the user cannot read whole: cut
// at the label's edge, with the whole text neither on the label nor in its
// tool tip.
QStringList cutTexts(const QList<QLabel*>& labels) {
  QStringList faults;
  for (QLabel* label : labels) {
    if (!label || !label->isVisible() || label->text().isEmpty())
      continue;
    const QString name = label->objectName();
    const QRect area = label->contentsRect();
    const bool whole = label->wordWrap()
                           ? label->heightForWidth(label->width()) <= label->height()
                           : label->fontMetrics().horizontalAdvance(label->text()) <= area.width();
    if (!whole && label->toolTip() != label->text())
      faults << QStringLiteral("%1 cuts \"%2\" (%3 x %4)")
                    .arg(name, label->text())
                    .arg(area.width())
                    .arg(area.height());
  }
  return faults;
}

QStringList cutTexts(std::initializer_list<const char*> names) {
  QList<QLabel*> labels;
  for (const char* name : names)
    labels << DisplayWalk::shown<QLabel>(QLatin1String(name));
  return cutTexts(labels);
}

// The main window's step buttons on the step in view: each one's word
// ("Previous", "Next" or "Home") shows whole under its picture.
void expectTheStepWordsWhole(int step) {
  for (const char* name : {"_backLabel", "_nextLabel"}) {
    auto* word = DisplayWalk::shown<QLabel>(QLatin1String(name));
    ASSERT_TRUE(word) << name << " on step " << step;
    EXPECT_LE(word->fontMetrics().horizontalAdvance(word->text()), word->contentsRect().width())
        << name << " cuts \"" << word->text().toStdString() << "\" on step " << step;
  }
}

// The mismatch question the program asks when the wedge was read in another
// condition than the reference holds: the user takes the reference's
// condition for the measurements. The number of questions answered.
std::shared_ptr<int> takeTheReferencesConditionWhenAsked() {
  auto asked = std::make_shared<int>(0);
  answers::expect({[](QWidget* modal) {
                     return QLatin1String(modal->metaObject()->className()) == QLatin1String("ResolveMismatchDialog");
                   },
                   [asked](QWidget* modal) {
                     ++*asked;
                     // The reference's one condition is shown as text; several
                     // as a list.
                     auto* referenceList = modal->findChild<QComboBox*>(QStringLiteral("multiChoiceB"));
                     auto* referenceText = modal->findChild<QLabel*>(QStringLiteral("singleChoiceB"));
                     const QString reference = referenceList && referenceList->isVisible() ? referenceList->currentText()
                                               : referenceText                               ? referenceText->text()
                                                                                             : QString();
                     if (auto* measurements = modal->findChild<QComboBox*>(QStringLiteral("multiChoiceA")))
                       measurements->setCurrentIndex(measurements->findText(reference));
                     // Both set alike, the dialog no longer says they mismatch.
                     if (auto* problem = modal->findChild<QLabel*>(QStringLiteral("problemDescription")))
                       EXPECT_FALSE(problem->text().startsWith(QLatin1String("Measurement Condition Mismatch")))
                           << problem->text().toStdString();
                     QDir().mkpath(QStringLiteral(VDT_WALK_OUTPUT));
                     modal->grab().save(QDir(QStringLiteral(VDT_WALK_OUTPUT))
                                            .filePath(QStringLiteral("PrintQA.ConditionsSetAlike.png")));
                     auto* buttons = modal->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
                     QAbstractButton* ok = buttons ? buttons->button(QDialogButtonBox::Ok) : nullptr;
                     if (!ok && buttons && !buttons->buttons().isEmpty())
                       ok = buttons->buttons().first();
                     click(ok);
                   }});
  return asked;
}

// The condition a condition widget of the page in view shows: its list's
// choice, or its one condition.
QString conditionShown() {
  if (auto* list = DisplayWalk::shown<QComboBox>(QStringLiteral("_dualConditionCbx")))
    return list->currentText();
  return labelShows("_singleConditionLbl");
}

// The QA report's column as the user reads it: the title, the reference's
// name and every row's caption whole (or cut short with the whole text at
// hand), no control over another, and a row over colours the default wedge
// does not print reads "n/a" without a mark.
void expectTheReportReadable() {
  QStringList faults = cutTexts({"_pageTitleLbl", "_referenceFileLbl", "_measurementCompleteLbl", "refLbl", "measLbl",
                                 "_deltaELabelLine1", "_deltaELabelLine2", "_maxDeltaELine1Label",
                                 "_maxDeltaELine2Label", "_deltaHLine1Label", "_deltaCLine1Label", "_deltaCLine2Label",
                                 "label_7", "labelForAvgDH", "label", "label_15"});
  for (const QStringList& row :
       {QStringList{"_deltaELabelLine1", "_deltaELine1ValLbl", "_deltaELine1TolLbl", "_deltaELine1TestLbl"},
        QStringList{"_deltaCLine1Label", "_deltaCLine1ValLbl", "_deltaCLine1TolLbl", "_deltaCLine1TestLbl"},
        QStringList{"_deltaCLine2Label", "_deltaCLine2ValLbl", "_deltaCLine2TolLbl", "_deltaCLine2TestLbl"},
        QStringList{"_deltaCLine1Label", "_deltaCLine2Label"}, QStringList{"lblDataAnalysisIcon", "_pageTitleLbl"},
        QStringList{"refLbl", "_referenceFileLbl"}})
    faults << rowFaults(row);
  EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
  // The long names stay inside the column.
  QWidget* column = DisplayWalk::shown(QStringLiteral("_containerWidget2"));
  ASSERT_TRUE(column);
  for (const char* name : {"_pageTitleLbl", "_referenceFileLbl"}) {
    QWidget* label = DisplayWalk::shown(QLatin1String(name));
    ASSERT_TRUE(label) << name;
    EXPECT_LE(label->mapTo(column, QPoint(label->width(), 0)).x(), column->width()) << name;
  }
  for (const char* value : {"_deltaELine1ValLbl", "_deltaCLine1ValLbl", "_deltaCLine2ValLbl"}) {
    EXPECT_EQ(labelShows(value), QStringLiteral("n/a")) << value;
    auto* mark = DisplayWalk::shown<QLabel>(QString::fromLatin1(value).replace(QStringLiteral("ValLbl"), QStringLiteral("TestLbl")));
    EXPECT_TRUE(mark && (!mark->pixmap() || mark->pixmap()->isNull())) << value << " is marked";
  }
}

// Wedge Layout has no Print of its own: the wedge's artwork is saved and
// printed from outside, and the page says so under Save as; the wedge's
// name above its settings and the preview's title are whole or cut with the
// whole name at hand.
void expectTheLayoutSaysHowToPrint() {
  EXPECT_FALSE(DisplayWalk::shown(QStringLiteral("_btnPrint")));
  auto* hint = DisplayWalk::shown<QLabel>(QStringLiteral("_printWedgeHintLabel"));
  ASSERT_TRUE(hint) << "the page does not say how to print the wedge";
  EXPECT_TRUE(hint->text().contains(QLatin1String("\"Save as...\""))) << hint->text().toStdString();
  QStringList faults = cutTexts({"_testChartLabel", "_pageLabel", "_printWedgeHintLabel"});
  faults << rowFaults({"_btnSaveAs", "_printWedgeHintLabel"});
  EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// The file of that name under the home, once the program has written it;
// empty when it did not.
QString savedFile(const QString& fileName) {
  QString found;
  waitUntil(
      [&] {
        // The program's folders lie under hidden ones of the home.
        QDirIterator files(vdt::test::homeFolder(), {fileName}, QDir::Files | QDir::Hidden,
                           QDirIterator::Subdirectories);
        found = files.hasNext() ? files.next() : QString();
        return !found.isEmpty() && QFileInfo(found).size() > 0;
      },
      20000);
  return found;
}

// On the step in view, the workflow saved with the status bar's Save
// Workflow under that name, in the folder the dialog offers.
void saveTheWorkflow(DisplayWalk& walk, const QString& name) {
  answers::fileDialog(name);
  ASSERT_NO_FATAL_FAILURE(walk.clickShown(QStringLiteral("_saveWorkflowButton")));
  ASSERT_TRUE(waitUntil([] { return answers::unexpected().isEmpty(); }, 1000));
}

// The step's own file saved by the user into the walk's home, through the
// file dialog of the control of that name (the Test Chart step's Save, the
// light box's export): a file of the kind the step reads.
void saveTheStepsFile(DisplayWalk& walk, const QString& control, const QString& file) {
  answers::fileDialog(file);
  ASSERT_NO_FATAL_FAILURE(walk.clickShown(control));
  ASSERT_TRUE(waitUntil([&] { return QFileInfo(file).size() > 0; }, 20000))
      << file.toStdString() << " not saved; " << answers::unexpected().join(QLatin1Char('|')).toStdString();
}

// The assets pane's node of that label lists a file of that name.
bool assetNodeLists(const QString& node, const QString& fileName) {
  auto* tree = DisplayWalk::shown<QTreeView>(QStringLiteral("assetTreeView"));
  QAbstractItemModel* model = tree ? tree->model() : nullptr;
  for (int row = 0; model && row < model->rowCount(); ++row) {
    const QModelIndex parent = model->index(row, 0);
    if (parent.data().toString() != node)
      continue;
    for (int child = 0; child < model->rowCount(parent); ++child)
      if (model->index(child, 0, parent).data().toString() == fileName)
        return true;
  }
  return false;
}

// The rows of the assets pane whose text the pane draws where it lays them
// out: a row drawn blank or left out shows as its text missing.
QStringList assetRowsNotDrawn() {
  QStringList missing;
  auto* tree = DisplayWalk::shown<QTreeView>(QStringLiteral("assetTreeView"));
  if (!tree || !tree->model())
    return {QStringLiteral("no assets pane")};
  const QImage picture = tree->viewport()->grab().toImage();
  const QRgb base = tree->viewport()->palette().color(QPalette::Base).rgb();
  for (QModelIndex row = tree->model()->index(0, 0); row.isValid(); row = tree->indexBelow(row)) {
    const QRect area = tree->visualRect(row) & picture.rect();
    if (row.data().toString().isEmpty() || area.isEmpty())
      continue;
    bool inked = false;
    for (int y = area.top(); y <= area.bottom() && !inked; ++y)
      for (int x = area.left(); x <= area.right() && !inked; ++x)
        inked = picture.pixel(x, y) != base;
    if (!inked)
      missing << row.data().toString();
  }
  return missing;
}

// The step button of that name as the pane shows it.
KvGlossyButton* stepButton(const char* name) { return DisplayWalk::shown<KvGlossyButton>(QLatin1String(name)); }

// The printer settings steps, which no page marks or unmarks, show their
// done mark as every printer profiling workflow starts with it.
void expectTheSettingsStepsMarkedDone() {
  for (const char* step : {"_lightingButton", "_profileSettingsButton"})
    EXPECT_TRUE(stepButton(step) && stepButton(step)->isGreen()) << step << " is not marked done";
}

// From wherever the walk before left the program: the landing page in
// Advanced mode for a CMYK printer, then that workflow's button.
void startCmykPrinterWorkflow(DisplayWalk& walk, const QString& button) {
  if (!DisplayWalk::shown(QStringLiteral("_landingsView")))
    ASSERT_NO_FATAL_FAILURE(walk.clickHome());
  ASSERT_NO_FATAL_FAILURE(walk.waitForLandingPage());
  if (!DisplayWalk::shown(QStringLiteral("cbColorSpace")))
    ASSERT_NO_FATAL_FAILURE(walk.clickShown(QStringLiteral("_proModeButton")));
  ASSERT_NO_FATAL_FAILURE(walk.chooseItem(QStringLiteral("cbColorSpace"), QStringLiteral("CMYK Printer")));
  ASSERT_NO_FATAL_FAILURE(walk.clickShown(button));
}

// Advanced mode's Printer Profiling for a CMYK printer from the landing
// page, on its default chart of 2033 patches.
void startPrinterProfiling(DisplayWalk& walk) {
  ASSERT_NO_FATAL_FAILURE(walk.waitForLandingPage());
  ASSERT_NO_FATAL_FAILURE(walk.clickShown(QStringLiteral("_proModeButton")));
  ASSERT_NO_FATAL_FAILURE(walk.chooseItem(QStringLiteral("cbColorSpace"), QStringLiteral("CMYK Printer")));
  ASSERT_NO_FATAL_FAILURE(walk.clickShown(QStringLiteral("btnPrinterProfiling")));
  ASSERT_TRUE(waitUntil(
      [] {
        auto* patches = DisplayWalk::shown<QLabel>(QStringLiteral("_lblNumberOfPatches"));
        return currentStep() == 6 && patches && patches->text() == QLatin1String("2033");
      },
      20000))
      << DisplayWalk::describeScreen();
}

// The pages the Test Chart step counts for its chart, once it shows "Page 1
// of <pages>".
void chartPagesShown(QString& pages) {
  ASSERT_TRUE(waitUntil(
      [&] {
        const QString shownPages = labelShows("_pageLabel");
        pages = shownPages.startsWith(QLatin1String("Page 1 of ")) ? shownPages.mid(10) : QString();
        return currentStep() == 7 && !pages.isEmpty();
      },
      60000))
      << DisplayWalk::describeScreen();
}

// The Test Chart step's pages (as the page counts them once it shows "Page 1
// of <pages>") printed; without a printer, into a PDF file of the home.
void printTheChart(DisplayWalk& walk, const QString& pages, const QString& pdfName) {
  ASSERT_TRUE(waitUntil(
      [&] {
        auto* label = DisplayWalk::shown<QLabel>(QStringLiteral("_pageLabel"));
        return currentStep() == 7 && label && label->text() == QStringLiteral("Page 1 of ") + pages;
      },
      60000))
      << DisplayWalk::describeScreen();
  const QString pdf = vdt::test::homeFolder() + QLatin1Char('/') + pdfName;
  answers::printToPdf(pdf);
  ASSERT_NO_FATAL_FAILURE(walk.clickShown(QStringLiteral("_btnPrint"), 60000));
  ASSERT_TRUE(waitUntil([&] { return QFileInfo(pdf).size() > 0; }, 60000))
      << "the chart was not printed; " << answers::unexpected().join(QLatin1Char('|')).toStdString();
}

// The ICC Profile step's profile named and saved into the user's profile
// folder, with no question on the way; its path.
void saveTheProfileAs(DisplayWalk& walk, const QString& name, QString& profile) {
  ASSERT_NO_FATAL_FAILURE(typeInto(DisplayWalk::shown<QLineEdit>(QStringLiteral("profileNameLineEdit")), name));
  const auto saved = answers::message(QStringLiteral("Profile saved successfully"), QStringLiteral("OK"));
  ASSERT_NO_FATAL_FAILURE(walk.clickShown(QStringLiteral("createProfileButton")));
  ASSERT_TRUE(waitUntil([&] { return *saved; }, 300000))
      << answers::unexpected().join(QLatin1Char('|')).toStdString() << "\n" << DisplayWalk::describeScreen();
  EXPECT_TRUE(answers::unexpected().isEmpty()) << answers::unexpected().join(QLatin1Char('|')).toStdString();
  profile = QDir(vdt::desktop::userIccFolder()).filePath(name + QStringLiteral(".icc"));
  ASSERT_TRUE(QFileInfo(profile).isFile()) << profile.toStdString() << " is not there";
}

// From the measured Measurement step: Lighting and Profile Settings as they
// stand, then the ICC Profile step's profile named and saved into the
// user's profile folder; its path, and the ink limit Profile Settings
// showed.
void buildAndSaveProfile(DisplayWalk& walk, const QString& name, QString& profile, double& inkLimit) {
  ASSERT_NO_FATAL_FAILURE(walk.clickNext());
  ASSERT_TRUE(waitUntil([] { return currentStep() == 12; }, 20000)) << DisplayWalk::describeScreen();
  ASSERT_NO_FATAL_FAILURE(walk.clickNext());
  ASSERT_TRUE(waitUntil([] { return currentStep() == 13 && DisplayWalk::shown(QStringLiteral("_inkLimitTss")); }, 20000))
      << DisplayWalk::describeScreen();
  inkLimit = sliderShows(QStringLiteral("_inkLimitTss"));
  ASSERT_GT(inkLimit, 0) << DisplayWalk::describeScreen();

  ASSERT_NO_FATAL_FAILURE(walk.clickNext());
  ASSERT_TRUE(waitUntil(
      [] { return currentStep() == 14 && DisplayWalk::shown(QStringLiteral("createProfileButton")); }, 20000))
      << DisplayWalk::describeScreen();
  ASSERT_NO_FATAL_FAILURE(saveTheProfileAs(walk, name, profile));
}

// The profile predicts the press under the condition it was measured in
// (the first the instrument gives, M0) within 0.5 CIEDE2000 on the mean, on
// colours the chart never printed; the figures of every condition are
// recorded.
void expectItPredictsThePress(const QString& profile, double inkLimit) {
  double mean[3] = {0, 0, 0}, largest[3] = {0, 0, 0};
  for (int condition = 0; condition < 3; ++condition)
    ASSERT_TRUE(predictionOfThePress(profile, inkLimit, condition, mean[condition], largest[condition]))
        << "LittleCMS cannot use " << profile.toStdString() << " as a CMYK output profile";
  ::testing::Test::RecordProperty(
      "prediction", QStringLiteral("CIEDE2000 mean/largest M0 %1/%2, M1 %3/%4, M2 %5/%6, ink limit %7")
                        .arg(mean[0], 0, 'f', 3).arg(largest[0], 0, 'f', 2)
                        .arg(mean[1], 0, 'f', 3).arg(largest[1], 0, 'f', 2)
                        .arg(mean[2], 0, 'f', 3).arg(largest[2], 0, 'f', 2)
                        .arg(inkLimit)
                        .toStdString());
  std::fprintf(stderr, "PREDICTION M0 %.3f/%.2f M1 %.3f/%.2f M2 %.3f/%.2f limit %.0f\n", mean[0], largest[0], mean[1],
               largest[1], mean[2], largest[2], inkLimit);
  EXPECT_LE(mean[0], 0.5);
}

// Printer Profiling for a CMYK printer on its default chart, its three
// pages printed into that PDF file, the handheld calibrated and three rows
// read; Cancel while the fourth is asked for. Given a name, the workflow is
// saved under it once the chart is printed, before it is measured.
// Another printer workflow of the landing page, by its button, may be
// walked so on its own default chart of that many pages.
void cancelAtTheFourthRow(DisplayWalk& walk, const QString& pdfName, const QString& savedBefore = QString(),
                          const QString& workflow = QStringLiteral("btnPrinterProfiling"),
                          const QString& pages = QStringLiteral("3")) {
  ASSERT_NO_FATAL_FAILURE(startCmykPrinterWorkflow(walk, workflow));
  ASSERT_TRUE(waitUntil([] { return currentStep() == 6; }, 20000)) << DisplayWalk::describeScreen();
  ASSERT_NO_FATAL_FAILURE(walk.clickNext());
  ASSERT_NO_FATAL_FAILURE(printTheChart(walk, pages, pdfName));
  if (!savedBefore.isEmpty())
    ASSERT_NO_FATAL_FAILURE(saveTheWorkflow(walk, savedBefore));
  ASSERT_NO_FATAL_FAILURE(walk.clickNext());
  ASSERT_NO_FATAL_FAILURE(calibrateHandheldWhenAsked());
  ASSERT_TRUE(waitUntil([] { return labelShows("_messageLabel") == QLatin1String("Measuring row 4 on page 1"); },
                        kMeasuringLimitMs))
      << "the measuring stopped at \"" << labelShows("_messageLabel").toStdString() << "\"\n"
      << DisplayWalk::describeScreen();
  ASSERT_NO_FATAL_FAILURE(walk.clickShown(QStringLiteral("cancelButton")));
}

// The simulated user scans on, a row every few seconds, to the chart's end
// and the program's word that it is measured (`measuredTold`); every row the
// page asks for is one its page has, and nothing is left to scan or cancel.
void measureOnToTheChartsEnd(const bool& measuredTold) {
  QString lastSeen;
  QStringList beyond;
  bool measured = false;
  for (QString before; !measured;) {
    const bool moved = waitUntil(
        [&] {
          lastSeen = labelShows("_messageLabel");
          if (const QString wrong = rowBeyondItsPage(lastSeen); !wrong.isEmpty() && !beyond.contains(wrong))
            beyond << wrong;
          measured = lastSeen.startsWith(QLatin1String("Measurement completed")) && measuredTold;
          return measured || lastSeen != before;
        },
        60000);
    ASSERT_TRUE(moved) << "the measuring stopped at \"" << lastSeen.toStdString() << "\" with "
                       << readOnThePage().rows << " rows read on the page\n"
                       << DisplayWalk::describeScreen();
    before = lastSeen;
  }
  EXPECT_EQ(lastSeen, QStringLiteral("Measurement completed successfully. Double Click to view Patch Data."));
  EXPECT_TRUE(beyond.isEmpty()) << beyond.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(everyPatchRead());
  QCoreApplication::processEvents();
  EXPECT_FALSE(chartMarksARow());
  auto* cancel = DisplayWalk::shown<QAbstractButton>(QStringLiteral("cancelButton"));
  EXPECT_TRUE(!cancel || !cancel->isEnabled());
}

// After Cancel the user goes on measuring: the chart printed anew, three
// rows scanned, Cancel while the fourth is in hand; that scan is turned away,
// the user clicks the first row without readings and scans on from there, row
// by row as after any row, over the three pages to the chart's end; the
// profile is built from it and predicts the press.
void goOnMeasuringAfterCancel(DisplayWalk& walk, const QString& profileName) {
  ASSERT_NO_FATAL_FAILURE(startCmykPrinterWorkflow(walk, QStringLiteral("btnPrinterProfiling")));
  ASSERT_TRUE(waitUntil([] { return currentStep() == 6; }, 20000)) << DisplayWalk::describeScreen();
  ASSERT_NO_FATAL_FAILURE(walk.clickNext());
  QString pages;
  ASSERT_NO_FATAL_FAILURE(chartPagesShown(pages));
  ASSERT_NO_FATAL_FAILURE(printTheChart(walk, pages, profileName + QStringLiteral(" Chart.pdf")));
  ASSERT_NO_FATAL_FAILURE(walk.clickNext());
  ASSERT_NO_FATAL_FAILURE(calibrateHandheldWhenAsked());

  ASSERT_TRUE(waitUntil([] { return labelShows("_messageLabel") == QLatin1String("Measuring row 4 on page 1"); },
                        kMeasuringLimitMs))
      << "the measuring stopped at \"" << labelShows("_messageLabel").toStdString() << "\"\n" << DisplayWalk::describeScreen();
  ASSERT_NO_FATAL_FAILURE(walk.clickShown(QStringLiteral("cancelButton")));
  ASSERT_TRUE(waitUntil(
      [] {
        return labelShows("_messageLabel") == QLatin1String("Measuring is cancelled: the reading was not stored. "
                                                            "Click a row of the chart to go on measuring.");
      },
      60000))
      << "after Cancel: \"" << labelShows("_messageLabel").toStdString() << "\"";
  const int kept = readOnThePage().rows;
  ASSERT_GE(kept, 3);
  EXPECT_FALSE(chartMarksARow());

  // The first row without readings, clicked: the page asks for it and
  // offers Cancel again.
  const auto measuredTold = answers::message(QStringLiteral("Measurement successfully completed"), QStringLiteral("OK"));
  ASSERT_NO_FATAL_FAILURE(clickChartRow(kept + 1));
  EXPECT_EQ(labelShows("_messageLabel"), QStringLiteral("Measuring row %1 on page 1").arg(kept + 1));
  auto* cancel = DisplayWalk::shown<QAbstractButton>(QStringLiteral("cancelButton"));
  ASSERT_NE(cancel, nullptr);
  EXPECT_TRUE(cancel->isEnabled());
  EXPECT_TRUE(chartMarksARow());

  // The user scans that row as after any other, and the page takes it.
  ASSERT_TRUE(waitUntil([&] { return readOnThePage().rows > kept; }, 60000))
      << "no row was read after the click; the page says \"" << labelShows("_messageLabel").toStdString() << "\"\n"
      << DisplayWalk::describeScreen();

  ASSERT_NO_FATAL_FAILURE(measureOnToTheChartsEnd(*measuredTold));
  walk.keepScreenshot(profileName + QStringLiteral(" completed"));

  QString profile;
  double inkLimit = 0;
  ASSERT_NO_FATAL_FAILURE(buildAndSaveProfile(walk, profileName, profile, inkLimit));
  ASSERT_NO_FATAL_FAILURE(expectItPredictsThePress(profile, inkLimit));

  // The workflow saved and opened again in this start, after the workflows
  // walked before it: it comes back on its profile with the steps done
  // marked as a workflow opened in a new start shows them, and goes back
  // to its profile settings.
  ASSERT_NO_FATAL_FAILURE(saveTheWorkflow(walk, profileName));
  ASSERT_NO_FATAL_FAILURE(walk.clickHome());
  // The patch-set page, shown on the way when the workflow starts, may say
  // the workflow holds readings.
  answers::message(QStringLiteral("The workflow contains measured data."), QStringLiteral("OK"));
  ASSERT_NO_FATAL_FAILURE(openTheSavedWorkflow(walk, profileName + QStringLiteral(".pwxf")));
  ASSERT_TRUE(waitUntil([] { return currentStep() == 14 && DisplayWalk::shown(QStringLiteral("createProfileButton")); },
                        60000))
      << answers::unexpected().join(QLatin1Char('|')).toStdString() << "\n" << DisplayWalk::describeScreen();
  for (const char* step : {"_patchSetButton", "_testChartButton", "_measurementButton"})
    EXPECT_TRUE(stepButton(step) && stepButton(step)->isGreen()) << step << " is not marked done";
  expectTheSettingsStepsMarkedDone();
  // Once the steps the file refilled have stopped turning, their marks show.
  waitUntil(
      [] {
        for (const char* step : {"_patchSetButton", "_testChartButton", "_measurementButton", "_iccProfileButton"})
          if (stepButton(step) && stepButton(step)->isUpdateWheelRunning())
            return false;
        return true;
      },
      5000);
  walk.keepScreenshot(QLatin1String(::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name()) +
                      QStringLiteral(".Reopened"));
  ASSERT_NO_FATAL_FAILURE(walk.clickShown(QStringLiteral("_backButton")));
  ASSERT_TRUE(waitUntil([] { return currentStep() == 13 && DisplayWalk::shown(QStringLiteral("_inkLimitTss")); }, 20000))
      << DisplayWalk::describeScreen();
  expectTheSettingsStepsMarkedDone();
  answers::forgetExpected();
  EXPECT_TRUE(answers::unexpected().isEmpty()) << answers::unexpected().join(QLatin1Char('|')).toStdString();
}

} // namespace

TEST_F(BaseWalkPrinter, TheDefaultChartByHandheldToASavedProfileThatPredictsThePress) {
  // Advanced mode's Printer Profiling for a CMYK printer, on its default
  // chart; its three pages printed.
  ASSERT_NO_FATAL_FAILURE(startPrinterProfiling(*this));
  // The Test Chart step tells the chart's three pages before it is opened,
  // and the same once its page has laid the chart out.
  KvGlossyButton* chartStep = stepButton("_testChartButton");
  ASSERT_TRUE(chartStep) << describeScreen();
  EXPECT_TRUE(waitUntil([&] { return chartStep->metaInfo() == QLatin1String("3"); }, 20000))
      << "the Test Chart step says " << chartStep->metaInfo().toStdString();
  keepScreenshot(QStringLiteral("BaseWalkPrinter.ChartPagesBeforeTheTestChartStep"));
  ASSERT_NO_FATAL_FAILURE(clickNext());
  ASSERT_NO_FATAL_FAILURE(printTheChart(*this, QStringLiteral("3"), QStringLiteral("Chart 2033 Patches.pdf")));
  EXPECT_EQ(chartStep->metaInfo(), QStringLiteral("3"));

  // Measurement: the handheld calibrated on its plate, then the simulated
  // user scans the three pages row by row as the page asks.
  ASSERT_NO_FATAL_FAILURE(clickNext());
  const auto measuredTold = answers::message(QStringLiteral("Measurement successfully completed"), QStringLiteral("OK"));
  ASSERT_NO_FATAL_FAILURE(expectTheCalibrationPageReadable());
  ASSERT_NO_FATAL_FAILURE(calibrateHandheldWhenAsked());
  QString lastSeen;
  const bool measured = waitUntil(
      [&] {
        auto* message = shown<QLabel>(QStringLiteral("_messageLabel"));
        lastSeen = message ? message->text() : QString();
        return lastSeen.startsWith(QLatin1String("Measurement completed")) && *measuredTold;
      },
      kMeasuringLimitMs);
  ASSERT_TRUE(measured) << "the measuring stopped at \"" << lastSeen.toStdString() << "\"\n" << describeScreen();
  EXPECT_EQ(lastSeen, QStringLiteral("Measurement completed successfully. Double Click to view Patch Data."));
  // The measurement data's captions read whole.
  ASSERT_TRUE(shown(QStringLiteral("lblMeasurementBacking_2"))) << describeScreen();
  QList<QLabel*> dataCaptions{shown<QLabel>(QStringLiteral("lblMeasurementBacking_2")),
                              shown<QLabel>(QStringLiteral("lblMpp_2"))};
  if (QWidget* conditions = shown(QStringLiteral("mconWidget")))
    dataCaptions << conditions->findChild<QLabel*>(QStringLiteral("label"));
  const QStringList cutDataCaptions = cutTexts(dataCaptions);
  EXPECT_TRUE(cutDataCaptions.isEmpty()) << cutDataCaptions.join(QLatin1Char('\n')).toStdString();

  // Lighting and Profile Settings as they stand, the profile saved; it
  // keeps the ink limit the page shows and predicts the press.
  QString profile;
  double inkLimit = 0;
  ASSERT_NO_FATAL_FAILURE(buildAndSaveProfile(*this, QStringLiteral("Virtual Press"), profile, inkLimit));
  ASSERT_NO_FATAL_FAILURE(expectItPredictsThePress(profile, inkLimit));

  // The page kept in the window as a first start on a 1920 x 1200 screen
  // opens it (the test platform's screen is smaller).
  frame()->resize(frame()->openingSize(QRect(0, 0, 1920, 1200)));
  QCoreApplication::processEvents();

  // The settings column's rows are whole: the hot folder's caption, list
  // and buttons side by side, none laid over another.
  const QStringList faults = rowFaults({"label_9", "cbHotFolder", "btnHotFolferPlus", "btnHotFolferMinus"});
  EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// Runs after the walk above, on the press profile it saved: a second profile
// of the same measurement with a total ink coverage of 240 %, then a device
// link from the first to the second, which must never ask for more ink
// than its destination allows.
TEST_F(BaseWalkPrinter, ADeviceLinkBetweenTwoPressProfilesKeepsTheDestinationsInkLimit) {
  const QString source = QDir(vdt::desktop::userIccFolder()).filePath(QStringLiteral("Virtual Press.icc"));
  ASSERT_TRUE(QFileInfo(source).isFile()) << "the walk that saves " << source.toStdString() << " runs first";
  // From the ICC Profile step the walk above ended on: back to Profile
  // Settings, the ink coverage typed in, and the profile saved again under
  // a name of its own.
  ASSERT_TRUE(waitUntil([] { return currentStep() == 14; }, 20000)) << describeScreen();
  ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("_backButton")));
  ASSERT_TRUE(waitUntil([] { return currentStep() == 13 && shown(QStringLiteral("_inkLimitTss")); }, 20000))
      << describeScreen();
  auto* coverage = shown(QStringLiteral("_inkLimitTss"))->findChild<QLineEdit*>();
  ASSERT_NO_FATAL_FAILURE(typeInto(coverage, QStringLiteral("240")));
  QTest::keyClick(coverage, Qt::Key_Return);
  ASSERT_TRUE(waitUntil([] { return sliderShows(QStringLiteral("_inkLimitTss")) == 240; }, 5000))
      << coverage->text().toStdString();
  ASSERT_NO_FATAL_FAILURE(clickNext());
  ASSERT_TRUE(waitUntil([] { return currentStep() == 14 && shown(QStringLiteral("createProfileButton")); }, 20000))
      << describeScreen();
  ASSERT_NO_FATAL_FAILURE(
      typeInto(shown<QLineEdit>(QStringLiteral("profileNameLineEdit")), QStringLiteral("Virtual Press 240")));
  const auto saved = answers::message(QStringLiteral("Profile saved successfully"), QStringLiteral("OK"));
  ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("createProfileButton")));
  ASSERT_TRUE(waitUntil([&] { return *saved; }, 300000))
      << answers::unexpected().join(QLatin1Char('|')).toStdString() << "\n" << describeScreen();
  const QString destination = QDir(vdt::desktop::userIccFolder()).filePath(QStringLiteral("Virtual Press 240.icc"));
  ASSERT_TRUE(QFileInfo(destination).isFile()) << destination.toStdString();

  // Device Link Profiling from the landing page: the two profiles loaded,
  // the link's settings as they stand, the link saved.
  ASSERT_NO_FATAL_FAILURE(clickHome());
  ASSERT_NO_FATAL_FAILURE(waitForLandingPage());
  ASSERT_NO_FATAL_FAILURE(chooseItem(QStringLiteral("cbColorSpace"), QStringLiteral("CMYK Printer")));
  ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("btnLinkProfiling")));
  ASSERT_NO_FATAL_FAILURE(loadProfileOnStep(*this, 45, source));
  ASSERT_NO_FATAL_FAILURE(clickNext());
  ASSERT_NO_FATAL_FAILURE(loadProfileOnStep(*this, 44, destination));
  ASSERT_NO_FATAL_FAILURE(clickNext());
  ASSERT_TRUE(waitUntil([] { return currentStep() == 43; }, 20000)) << describeScreen();
  ASSERT_NO_FATAL_FAILURE(clickNext());
  ASSERT_TRUE(waitUntil([] { return currentStep() == 42 && shown(QStringLiteral("createProfileButton")); }, 20000))
      << describeScreen();
  // The link's settings, passed as they stand, show done beside the source
  // and destination chosen before them.
  EXPECT_TRUE(stepButton("_btnLinkProfileSettings") && stepButton("_btnLinkProfileSettings")->isGreen())
      << "the link's Profile Settings is not marked done";
  ASSERT_NO_FATAL_FAILURE(
      typeInto(shown<QLineEdit>(QStringLiteral("profileNameLineEdit")), QStringLiteral("Press to 240")));
  const auto linkSaved = answers::message(QStringLiteral("saved successfully"), QStringLiteral("OK"));
  ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("createProfileButton")));
  ASSERT_TRUE(waitUntil([&] { return *linkSaved; }, 300000))
      << answers::unexpected().join(QLatin1Char('|')).toStdString() << "\n" << describeScreen();
  EXPECT_TRUE(answers::unexpected().isEmpty()) << answers::unexpected().join(QLatin1Char('|')).toStdString();
  const QString link = QDir(vdt::desktop::userIccFolder()).filePath(QStringLiteral("Press to 240.icc"));
  ASSERT_TRUE(QFileInfo(link).isFile()) << link.toStdString() << " is not there; "
                                        << QDir(vdt::desktop::userIccFolder()).entryList().join("|").toStdString();
  double most = 0;
  ASSERT_TRUE(mostInkOfTheLink(link, most)) << "LittleCMS cannot use " << link.toStdString() << " as a device link";
  RecordProperty("mostInk", QString::number(most, 'f', 1).toStdString());
  std::fprintf(stderr, "MOST INK %.1f\n", most);
  EXPECT_LE(most, 240.5);
  // The assets pane lists the saved link under its node, as it lists the
  // press profiles saved in the same folder.
  EXPECT_TRUE(assetNodeLists(QStringLiteral("Device Link Profiles"), QStringLiteral("Press to 240.icc")))
      << "the assets pane shows: " << itemTexts(shown<QTreeView>(QStringLiteral("assetTreeView"))).join('|').toStdString();
  EXPECT_TRUE(assetNodeLists(QStringLiteral("CMYK Printer Profiles"), QStringLiteral("Virtual Press 240.icc")));
  // And the pane shows them at once, every row drawn.
  EXPECT_TRUE(assetRowsNotDrawn().isEmpty()) << assetRowsNotDrawn().join('|').toStdString();
  frame()->resize(frame()->openingSize(QRect(0, 0, 1920, 1200)));
  QCoreApplication::processEvents();
}

namespace {

// The measuring page in view names no instrument as missing.
QStringList instrumentsSaidMissing() {
  QStringList said;
  for (QWidget* window : QApplication::topLevelWidgets())
    for (QLabel* label : window->findChildren<QLabel*>())
      if (label->isVisible() && label->text().contains(QLatin1String("not found")))
        said << label->text();
  return said;
}

// The report's shown figures, each as "label: value", in the order of its
// value labels' names.
QStringList reportFiguresShown() {
  QStringList figures;
  for (QWidget* window : QApplication::topLevelWidgets())
    for (QLabel* label : window->findChildren<QLabel*>(QRegularExpression(QStringLiteral("^_.*(delta|Delta).*ValLbl$"))))
      if (label->isVisible())
        figures << label->objectName() + QStringLiteral(": ") + label->text().simplified();
  figures.sort();
  return figures;
}

// The step bar marks the report and no other step, and the navigation is
// the report's: Next leads home, Previous back to the reference.
void expectTheReportsStepBar() {
  for (const char* step : {"_testChartButton", "_measurementButton", "_printerQAReferenceButton", "_qaReportButton"}) {
    KvGlossyButton* button = stepButton(step);
    ASSERT_TRUE(button) << step << " is not shown\n" << DisplayWalk::describeScreen();
    EXPECT_EQ(button->isChecked(), QLatin1String(step) == QLatin1String("_qaReportButton")) << step;
  }
  EXPECT_EQ(labelShows("_nextLabel"), QStringLiteral("Home"));
  EXPECT_EQ(labelShows("_backLabel"), QStringLiteral("Previous"));
}

// The scan mode the measuring page in view shows chosen; empty without one.
QString scanModeShown() {
  for (const char* name : {"spotMode", "singleScan", "dualScan"})
    if (auto* mode = DisplayWalk::shown<QAbstractButton>(QLatin1String(name)); mode && mode->isChecked())
      return mode->text();
  return QString();
}

// The scan mode the print-QA walk measured its wedge in, for the walk that
// reopens it.
QString& printQAScanMode() {
  static QString mode;
  return mode;
}

// The print-QA wedge saved by the page's Save As under a name in the home
// folder, then printed on the simulated press as the user prints it.
void saveAndPrintWedge(DisplayWalk& walk, const QString& fileName) {
  const QString wedge = vdt::test::homeFolder() + QLatin1Char('/') + fileName;
  answers::fileDialog(wedge);
  ASSERT_NO_FATAL_FAILURE(walk.clickShown(QStringLiteral("_btnSaveAs")));
  ASSERT_TRUE(waitUntil([&] { return QFileInfo(wedge).size() > 0; }, 30000))
      << "the wedge was not saved; " << answers::unexpected().join(QLatin1Char('|')).toStdString();
  QProcess printing;
  printing.start(QStringLiteral(VDT_PRESS_CHART), {wedge});
  ASSERT_TRUE(printing.waitForFinished(60000));
  ASSERT_EQ(printing.exitCode(), 0) << printing.readAllStandardError().toStdString();
}

// Print QA on the default wedge: the wedge saved as TIFF on Wedge Layout
// (for the instrument of that name when one is given, else the one the page
// offers) and printed from outside the program (the press-chart tool lays it
// on the virtual press), measured by the handheld, its measurement saved,
// judged against the reference the program ships for the wedge, and the
// report's verdict read. The program asks `questions` times in which
// condition to judge. The instrument the wedge was laid out for goes to
// `used`. Told not to save it, the user leaves the measurement in no file.
void printQAWedgeMeasuredAndJudged(DisplayWalk& walk, const QString& instrument, int questions, QString* used,
                                   bool measurementSaved = true) {
  using W = DisplayWalk;
  // The window as a first start on a 1920 x 1200 screen opens it.
  W::frame()->resize(W::frame()->openingSize(QRect(0, 0, 1920, 1200)));
  QCoreApplication::processEvents();
  ASSERT_NO_FATAL_FAILURE(startCmykPrinterWorkflow(walk, QStringLiteral("btnPrinterQA")));
  ASSERT_TRUE(waitUntil([] { return currentStep() == 6 && W::shown(QStringLiteral("_controlWedgeComboBox")); }, 20000))
      << W::describeScreen();
  expectTheStepWordsWhole(6);
  const QString wedgeName = W::shown<QComboBox>(QStringLiteral("_controlWedgeComboBox"))->currentText();

  ASSERT_NO_FATAL_FAILURE(walk.clickNext());
  ASSERT_TRUE(waitUntil([] { return currentStep() == 7 && W::shown(QStringLiteral("_btnSaveAs")); }, 20000))
      << W::describeScreen();
  // As the step first shows, before its row is laid out again.
  expectTheStepWordsWhole(7);
  if (!instrument.isEmpty())
    ASSERT_NO_FATAL_FAILURE(walk.chooseItem(QStringLiteral("deviceTypeComboBox"), instrument));
  auto* devices = W::shown<QComboBox>(QStringLiteral("deviceTypeComboBox"));
  ASSERT_TRUE(devices) << W::describeScreen();
  *used = devices->currentText();
  if (!instrument.isEmpty())
    EXPECT_EQ(*used, instrument);
  // The wedge's name above its settings and the preview's title above the
  // patches settle once the page is laid out for the instrument.
  waitUntil([] { return cutTexts({"_testChartLabel", "_pageLabel"}).isEmpty(); }, 3000);
  ASSERT_NO_FATAL_FAILURE(expectTheLayoutSaysHowToPrint());
  ASSERT_NO_FATAL_FAILURE(saveAndPrintWedge(walk, QStringLiteral("wedge.tif")));

  ASSERT_NO_FATAL_FAILURE(walk.clickNext());
  const auto measuredTold = answers::message(QStringLiteral("Measurement successfully completed"), QStringLiteral("OK"));
  ASSERT_NO_FATAL_FAILURE(calibrateHandheldWhenAsked());
  EXPECT_TRUE(instrumentsSaidMissing().isEmpty()) << instrumentsSaidMissing().join('|').toStdString();
  ASSERT_TRUE(waitUntil(
      [&] { return labelShows("_messageLabel").startsWith(QLatin1String("Measurement completed")) && *measuredTold; },
      kMeasuringLimitMs))
      << "the measuring stopped at \"" << labelShows("_messageLabel").toStdString() << "\"\n" << W::describeScreen();
  EXPECT_EQ(labelShows("_messageLabel"),
            QStringLiteral("Measurement completed successfully. Double Click to view Patch Data."));
  printQAScanMode() = scanModeShown();
  EXPECT_FALSE(printQAScanMode().isEmpty()) << W::describeScreen();
  expectTheStepWordsWhole(8);
  if (measurementSaved) {
    const QString reference = vdt::test::homeFolder() + QStringLiteral("/reference.mxf");
    answers::fileDialog(reference);
    ASSERT_NO_FATAL_FAILURE(walk.clickShown(QStringLiteral("_saveButton")));
    ASSERT_TRUE(waitUntil([&] { return QFileInfo(reference).size() > 0; }, 20000))
        << answers::unexpected().join(QLatin1Char('|')).toStdString();
  }

  // The program ships a reference measurement of each default wedge, the
  // wedge as the virtual press prints it: the user picks this wedge's. It was
  // taken in M2; a reading that selects another condition makes the program
  // ask once in which condition to judge, and the user takes the
  // reference's. The reference page shows it.
  ASSERT_NO_FATAL_FAILURE(walk.clickNext());
  ASSERT_TRUE(waitUntil(
      [] { return currentStep() == 9 && W::shown(QStringLiteral("_referenceMeasurementComboBox")); }, 20000))
      << answers::unexpected().join(QLatin1Char('|')).toStdString() << "\n" << W::describeScreen();
  const std::shared_ptr<int> conditionAsked = takeTheReferencesConditionWhenAsked();
  const QString shipped = QStringLiteral("Virtual press - IDEAlliance ISO 12647-7 2013 Control Wedge.mxf");
  ASSERT_NO_FATAL_FAILURE(walk.chooseItem(QStringLiteral("_referenceMeasurementComboBox"), shipped));
  ASSERT_TRUE(waitUntil(
      [&] { return *conditionAsked >= questions && conditionShown() == QLatin1String("M2 (UV Excluded)"); }, 20000))
      << "the page shows \"" << conditionShown().toStdString() << "\"; "
      << answers::unexpected().join(QLatin1Char('|')).toStdString() << "\n" << W::describeScreen();
  EXPECT_EQ(*conditionAsked, questions);
  EXPECT_TRUE(answers::unexpected().isEmpty()) << answers::unexpected().join(QLatin1Char('|')).toStdString();
  expectTheStepWordsWhole(9);
  // The condition rows' captions read whole.
  QList<QLabel*> captions{W::shown<QLabel>(QStringLiteral("lblMpp_2"))};
  if (QWidget* conditions = W::shown(QStringLiteral("mconWidget")))
    captions << conditions->findChild<QLabel*>(QStringLiteral("label"));
  ASSERT_EQ(captions.size(), 2);
  ASSERT_TRUE(captions[0] && captions[1]) << W::describeScreen();
  const QStringList cutCaptions = cutTexts(captions);
  EXPECT_TRUE(cutCaptions.isEmpty()) << cutCaptions.join(QLatin1Char('\n')).toStdString();

  // The report judges the print: every one of the wedge's 84 patches
  // against the reference under ISO 12647-7.
  ASSERT_NO_FATAL_FAILURE(walk.clickNext());
  ASSERT_TRUE(waitUntil([] { return currentStep() == 15 && !labelShows("_resultsPassFailValLabel").isEmpty(); }, 20000))
      << W::describeScreen();
  EXPECT_EQ(labelShows("_pageTitleLbl"), wedgeName);
  EXPECT_EQ(labelShows("_referenceFileLbl"), shipped);
  EXPECT_EQ(labelShows("_measurementCompleteLbl"), QStringLiteral("Completed"));
  EXPECT_TRUE(labelShows("_deltaELine2ValLbl").endsWith(QLatin1String(" (84)"))) << labelShows("_deltaELine2ValLbl").toStdString();
  EXPECT_EQ(labelShows("_resultsPassFailValLabel"), QStringLiteral("PASS"));
  EXPECT_TRUE(answers::unexpected().isEmpty()) << answers::unexpected().join(QLatin1Char('|')).toStdString();
  W::frame()->resize(W::frame()->openingSize(QRect(0, 0, 1920, 1200)));
  QCoreApplication::processEvents();
  expectTheReportReadable();
  expectTheStepWordsWhole(15);
}

// Each spectrum of the lists of those kinds the workflow's chart holds, by
// list, place and condition, and whether two such differ, within what a
// file's text rounds (defined with the chart's doors).
using HeldSpectra = std::vector<std::pair<QString, std::vector<double>>>;
HeldSpectra spectraOfTheLists(const QStringList& kinds);
QString spectraDiffer(const HeldSpectra& read, const HeldSpectra& held);

// Runs after the walk above, on the report it ended on: the print-QA
// workflow saved, the program taken into Printer Profiling meanwhile (which
// keeps nothing of print QA), and the saved workflow opened again from the
// landing page. It comes back on its report, with the report's step marked
// and its navigation, the same verdict, without asking again in which
// condition to judge; its wedge laid out for the instrument it was measured
// with, which the measuring page then looks for; its reference chosen and
// its steps done; and ends on the report.
void printQAWorkflowSavedAndOpenedAgain(DisplayWalk& walk, const QString& instrument) {
  using W = DisplayWalk;
  ASSERT_TRUE(waitUntil([] { return currentStep() == 15 && !labelShows("_resultsPassFailValLabel").isEmpty(); }, 20000))
      << "the print-QA walk runs first\n" << W::describeScreen();
  const QString wedgeName = labelShows("_pageTitleLbl");
  const QString average = labelShows("_deltaELine2ValLbl");
  const QString shipped = labelShows("_referenceFileLbl");
  const QStringList figures = reportFiguresShown();
  const HeldSpectra wedge = spectraOfTheLists({KvCT::kPatchKindCore});
  ASSERT_FALSE(wedge.empty());
  ASSERT_NO_FATAL_FAILURE(saveTheWorkflow(walk, QStringLiteral("Press check")));

  ASSERT_NO_FATAL_FAILURE(walk.clickHome());
  ASSERT_NO_FATAL_FAILURE(walk.waitForLandingPage());
  if (!W::shown(QStringLiteral("cbColorSpace")))
    ASSERT_NO_FATAL_FAILURE(walk.clickShown(QStringLiteral("_proModeButton")));
  ASSERT_NO_FATAL_FAILURE(walk.chooseItem(QStringLiteral("cbColorSpace"), QStringLiteral("CMYK Printer")));
  ASSERT_NO_FATAL_FAILURE(walk.clickShown(QStringLiteral("btnPrinterProfiling")));
  // The left pane settled on the workflow's assets.
  ASSERT_TRUE(waitUntil(
      [] {
        return currentStep() == 6 && stepButton("_testChartButton") && W::shown(QStringLiteral("_assetView")) &&
               !W::shown(QStringLiteral("btnPrinterProfiling"));
      },
      20000))
      << W::describeScreen();
  // Nothing done in print QA shows as done here: neither the wedge's
  // measurement nor a profile.
  for (const char* step : {"_measurementButton", "_iccProfileButton"})
    EXPECT_FALSE(stepButton(step) && stepButton(step)->isGreen()) << step << " is marked done";

  ASSERT_NO_FATAL_FAILURE(walk.clickHome());
  // The file keeps the condition the reading was judged under: the program
  // does not ask again.
  const std::shared_ptr<int> conditionAsked = takeTheReferencesConditionWhenAsked();
  ASSERT_NO_FATAL_FAILURE(openTheSavedWorkflow(walk, QStringLiteral("Press check.pwxf")));
  ASSERT_TRUE(waitUntil([] { return currentStep() == 15 && !labelShows("_resultsPassFailValLabel").isEmpty(); }, 20000))
      << answers::unexpected().join(QLatin1Char('|')).toStdString() << "\n" << W::describeScreen();
  EXPECT_EQ(labelShows("_resultsPassFailValLabel"), QStringLiteral("PASS"));
  EXPECT_EQ(labelShows("_pageTitleLbl"), wedgeName);
  EXPECT_EQ(labelShows("_referenceFileLbl"), shipped);
  // Every reading of the wedge on its patch, as saved.
  const QString differ = spectraDiffer(spectraOfTheLists({KvCT::kPatchKindCore}), wedge);
  EXPECT_TRUE(differ.isEmpty()) << "the workflow reopened holds other readings: " << differ.toStdString();
  // The same judgement: the average at the decimal shown, over the same
  // patches (the file keeps the readings to the precision it writes).
  const auto number = [](const QString& value) { return value.simplified(); };
  EXPECT_EQ(number(labelShows("_deltaELine2ValLbl")), number(average));
  // Every figure of the report as before saving: the same readings give the
  // same rounded values.
  EXPECT_EQ(reportFiguresShown().join(QLatin1Char('|')).toStdString(), figures.join(QLatin1Char('|')).toStdString());
  ASSERT_NO_FATAL_FAILURE(expectTheReportsStepBar());
  // The steps up to the reference are done, the wedge's page count on its
  // layout.
  for (const char* step : {"_patchSetButton", "_testChartButton", "_measurementButton", "_printerQAReferenceButton"})
    EXPECT_TRUE(stepButton(step) && stepButton(step)->isGreen()) << step << " is not marked done";
  EXPECT_EQ(stepButton("_testChartButton")->metaInfo(), QStringLiteral("1"));

  // Previous goes back to the reference, chosen, under the condition judged.
  ASSERT_NO_FATAL_FAILURE(walk.clickShown(QStringLiteral("_backButton")));
  ASSERT_TRUE(waitUntil(
      [] { return currentStep() == 9 && W::shown(QStringLiteral("_referenceMeasurementComboBox")); }, 20000))
      << W::describeScreen();
  EXPECT_EQ(W::shown<QComboBox>(QStringLiteral("_referenceMeasurementComboBox"))->currentText(), shipped);
  EXPECT_EQ(conditionShown(), QStringLiteral("M2 (UV Excluded)"));

  // The wedge laid out for its instrument, ready to be saved again; the
  // measuring page looks for that instrument.
  click(stepButton("_testChartButton"));
  ASSERT_TRUE(waitUntil([] { return currentStep() == 7 && W::shown(QStringLiteral("_btnSaveAs")); }, 20000))
      << W::describeScreen();
  EXPECT_TRUE(W::shown(QStringLiteral("_btnSaveAs"))->isEnabled());
  auto* devices = W::shown<QComboBox>(QStringLiteral("deviceTypeComboBox"));
  ASSERT_TRUE(devices) << W::describeScreen();
  EXPECT_EQ(devices->currentText(), instrument);
  click(stepButton("_measurementButton"));
  ASSERT_TRUE(waitUntil([] { return currentStep() == 8; }, 20000)) << W::describeScreen();
  QCoreApplication::processEvents();
  EXPECT_TRUE(instrumentsSaidMissing().isEmpty()) << instrumentsSaidMissing().join('|').toStdString();
  // In the scan mode the wedge was measured in.
  EXPECT_EQ(scanModeShown(), printQAScanMode());
  walk.keepScreenshot(QLatin1String(::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name()) +
                      QStringLiteral(".ReopenedMeasurement"));
  click(stepButton("_printerQAReferenceButton"));
  ASSERT_TRUE(waitUntil(
      [] { return currentStep() == 9 && W::shown(QStringLiteral("_referenceMeasurementComboBox")); }, 20000))
      << W::describeScreen();
  EXPECT_EQ(W::shown<QComboBox>(QStringLiteral("_referenceMeasurementComboBox"))->currentText(), shipped);
  EXPECT_EQ(conditionShown(), QStringLiteral("M2 (UV Excluded)"));

  // The report again, where the workflow ends.
  ASSERT_NO_FATAL_FAILURE(walk.clickNext());
  ASSERT_TRUE(waitUntil([] { return currentStep() == 15 && !labelShows("_resultsPassFailValLabel").isEmpty(); }, 20000))
      << W::describeScreen();
  EXPECT_EQ(labelShows("_resultsPassFailValLabel"), QStringLiteral("PASS"));
  EXPECT_EQ(*conditionAsked, 0);
  EXPECT_TRUE(answers::unexpected().isEmpty()) << answers::unexpected().join(QLatin1Char('|')).toStdString();
  W::frame()->resize(W::frame()->openingSize(QRect(0, 0, 1920, 1200)));
  QCoreApplication::processEvents();
  // The file keeps the wedge read back from it: Home leaves, asking nothing.
  ASSERT_NO_FATAL_FAILURE(walk.clickHome());
  ASSERT_NO_FATAL_FAILURE(walk.waitForLandingPage());
  EXPECT_TRUE(answers::unexpected().isEmpty()) << answers::unexpected().join(QLatin1Char('|')).toStdString();
}

// A press the step turns away: the user is told `asked` before anything
// moves on, and the box is kept as a picture named `shot`.
void pressIsRefused(const QString& asked, const QString& shot, const std::function<void()>& press, const char* wanted) {
  const auto told = answers::message(asked, QStringLiteral("OK"), [shot](QWidget* box) {
    QDir().mkpath(QStringLiteral(VDT_WALK_OUTPUT));
    box->grab().save(QDir(QStringLiteral(VDT_WALK_OUTPUT)).filePath(shot + QStringLiteral(".png")));
  });
  press();
  ASSERT_TRUE(waitUntil([&] { return *told; }, 20000))
      << "nothing asked for " << wanted << "; " << answers::unexpected().join(QLatin1Char('|')).toStdString() << "\n"
      << DisplayWalk::describeScreen();
  QCoreApplication::processEvents();
}

// On print QA's measurement step with the wedge not read: Next, the
// reference's and the report's step buttons each leave the page on that
// step, unmarked, after telling the user the whole wedge must be read. The
// boxes are kept as pictures, named by `shots` and the press.
void eachDoorStaysOnTheUnreadWedge(DisplayWalk& walk, const QString& shots) {
  using W = DisplayWalk;
  const QString asked = QStringLiteral("Please measure the whole control wedge");
  const auto stays = [&](const char* how, const QString& shot, const std::function<void()>& press) {
    SCOPED_TRACE(how);
    ASSERT_NO_FATAL_FAILURE(pressIsRefused(asked, shot, press, "the wedge"));
    EXPECT_EQ(currentStep(), 8);
    EXPECT_EQ(readOnThePage().patches, 0) << W::describeScreen();
    EXPECT_FALSE(stepButton("_measurementButton")->isGreen()) << "the measurement step is marked done";
    EXPECT_TRUE(stepButton("_measurementButton")->isChecked());
    for (const char* later : {"_printerQAReferenceButton", "_qaReportButton"})
      EXPECT_FALSE(stepButton(later)->isChecked()) << later;
    EXPECT_EQ(labelShows("_nextLabel"), QStringLiteral("Next"));
  };
  ASSERT_NO_FATAL_FAILURE(stays("Next", shots + QStringLiteral("AskedOnNext"), [&] { walk.clickNext(); }));
  ASSERT_NO_FATAL_FAILURE(stays("the reference's step button", shots + QStringLiteral("AskedOnTheReference"),
                                [&] { click(stepButton("_printerQAReferenceButton")); }));
  ASSERT_NO_FATAL_FAILURE(stays("the report's step button", shots + QStringLiteral("AskedOnTheReport"),
                                [&] { click(stepButton("_qaReportButton")); }));
}

// The print-QA workflow the walk saves on its measurement step before the
// wedge is read; empty until it is written.
QFileInfo unreadWedgeWorkflow() {
  return QFileInfo(QDir(WorkspaceUtilities::workflowsPath(WorkflowKind::PrinterQA, 1))
                       .filePath(QStringLiteral("Unread wedge.pwxf")));
}

// The instrument the print-QA walk laid its wedge out for, for the walk
// that reopens it.
QString& printQAInstrument() {
  static QString instrument;
  return instrument;
}

// The reference of that name chosen in the reference step's list, the step
// marked done, and Next on to the report, which names it.
void chooseTheReferenceAndGoToTheReport(DisplayWalk& walk, const QString& name) {
  ASSERT_NO_FATAL_FAILURE(walk.chooseItem(QStringLiteral("_referenceMeasurementComboBox"), name));
  ASSERT_TRUE(waitUntil([] { return stepButton("_printerQAReferenceButton")->isGreen(); }, 20000))
      << answers::unexpected().join(QLatin1Char('|')).toStdString() << "\n" << DisplayWalk::describeScreen();
  ASSERT_NO_FATAL_FAILURE(walk.clickNext());
  ASSERT_TRUE(waitUntil([] { return currentStep() == 15; }, 20000))
      << answers::unexpected().join(QLatin1Char('|')).toStdString() << "\n" << DisplayWalk::describeScreen();
  waitUntil([&] { return labelShows("_referenceFileLbl") == name; }, 5000);
  EXPECT_EQ(labelShows("_referenceFileLbl"), name);
}

// Print QA's wedge readings, on the workflow's chart.
HeldReadings heldOnTheWedge() {
  HeldReadings read;
  WorkFlow::withCurrent([&](WorkFlow* workflow) {
    MeasurementModel* model = workflow ? workflow->measurementModel() : nullptr;
    if (TestChartInfo* chart = model ? model->testChartInfo() : nullptr)
      read = heldReadingsOf(chart->getCorePatches());
  });
  return read;
}

// So as a file keeps them: a wedge reading by its spectrum, as the program
// keeps it (the workflow file holds no L*a*b* worked out of it).
ListsHeld wedgeAsKept() {
  ListsHeld lists;
  WorkFlow::withCurrent([&](WorkFlow* workflow) {
    MeasurementModel* model = workflow ? workflow->measurementModel() : nullptr;
    if (TestChartInfo* chart = model ? model->testChartInfo() : nullptr)
      lists[QStringLiteral("the wedge")] = readingsAsKept(chart->getCorePatches());
  });
  return lists;
}

} // namespace

// Print QA with the instrument Wedge Layout offers, the third-generation
// handheld.
TEST_F(BaseWalkPrinter, APrintQAWedgePrintedMeasuredAndJudged) {
  // Its reading selects M0: the program asks once.
  printQAWedgeMeasuredAndJudged(*this, QString(), 1, &printQAInstrument());
}

TEST_F(BaseWalkPrinter, APrintQAWorkflowSavedAndOpenedAgainComesBackJudged) {
  printQAWorkflowSavedAndOpenedAgain(*this, printQAInstrument());
}

// Print QA measured again on a new print: the window manager's close
// request while the wedge's second row is being scanned asks, as the printer
// chart's page asks, before the row read goes; Yes keeps the window and the
// scan goes on to the wedge's end. Saved, the measurement is left by Home
// without a question.
TEST_F(BaseWalkPrinter, ACloseRequestWhileThePrintQAWedgeIsScannedAsks) {
  using W = DisplayWalk;
  ASSERT_NO_FATAL_FAILURE(startCmykPrinterWorkflow(*this, QStringLiteral("btnPrinterQA")));
  ASSERT_TRUE(waitUntil([] { return currentStep() == 6 && W::shown(QStringLiteral("_controlWedgeComboBox")); }, 20000))
      << W::describeScreen();
  ASSERT_NO_FATAL_FAILURE(clickNext());
  ASSERT_TRUE(waitUntil([] { return currentStep() == 7 && W::shown(QStringLiteral("_btnSaveAs")); }, 20000))
      << W::describeScreen();
  ASSERT_NO_FATAL_FAILURE(saveAndPrintWedge(*this, QStringLiteral("wedge again.tif")));

  ASSERT_NO_FATAL_FAILURE(clickNext());
  const auto measuredTold = answers::message(QStringLiteral("Measurement successfully completed"), QStringLiteral("OK"));
  ASSERT_NO_FATAL_FAILURE(calibrateHandheldWhenAsked());
  ASSERT_TRUE(waitUntil([] { return labelShows("_messageLabel").startsWith(QLatin1String("Measuring row 2")); },
                        kMeasuringLimitMs))
      << "the measuring stopped at \"" << labelShows("_messageLabel").toStdString() << "\"\n" << W::describeScreen();
  ASSERT_GT(readOnThePage().rows, 0);
  ASSERT_NO_FATAL_FAILURE(closeAndKeep(QStringLiteral("lost when you leave this workflow"),
                                       QStringLiteral("BaseWalkPrinter.TheWedgesScanAsks"), "the wedge's rows"));
  EXPECT_EQ(currentStep(), 8);

  ASSERT_TRUE(waitUntil(
      [&] { return labelShows("_messageLabel").startsWith(QLatin1String("Measurement completed")) && *measuredTold; },
      kMeasuringLimitMs))
      << "the measuring stopped at \"" << labelShows("_messageLabel").toStdString() << "\"\n" << W::describeScreen();
  const QString reference = vdt::test::homeFolder() + QStringLiteral("/wedge again.mxf");
  answers::fileDialog(reference);
  ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("_saveButton")));
  ASSERT_TRUE(waitUntil([&] { return QFileInfo(reference).size() > 0; }, 20000))
      << answers::unexpected().join(QLatin1Char('|')).toStdString();
  ASSERT_NO_FATAL_FAILURE(clickHome());
  ASSERT_NO_FATAL_FAILURE(waitForLandingPage());
  EXPECT_TRUE(answers::unexpected().isEmpty()) << answers::unexpected().join(QLatin1Char('|')).toStdString();
}

// The same with the second-generation handheld, the only one attached,
// chosen on Wedge Layout.
TEST_F(BaseWalkPrintQA, APrintQAWedgeMeasuredWithTheSecondGenerationHandheldIsJudged) {
  printQAWedgeMeasuredAndJudged(*this, QStringLiteral("ZaDav 2"), 1, &printQAInstrument());
}

TEST_F(BaseWalkPrintQA, ItsWorkflowSavedAndOpenedAgainComesBackWithThatHandheld) {
  printQAWorkflowSavedAndOpenedAgain(*this, QStringLiteral("ZaDav 2"));
}

// Runs after the walks above: the workflow they saved, opened again, which
// its file keeps; the measurement saved on the measuring step is loaded over
// the wedge by the step's Load. The readings it replaces are in a file, so
// nothing is asked; a box the load tells is told once.
TEST_F(BaseWalkPrintQA, ALoadOverTheWedgeItsFileKeepsAsksNothing) {
  const QString measurement = vdt::test::homeFolder() + QStringLiteral("/reference.mxf");
  ASSERT_TRUE(QFileInfo::exists(measurement)) << "the print-QA walks run first";
  takeTheReferencesConditionWhenAsked();
  ASSERT_NO_FATAL_FAILURE(openTheSavedWorkflow(*this, QStringLiteral("Press check.pwxf")));
  ASSERT_TRUE(waitUntil([] { return currentStep() == 15 && !labelShows("_resultsPassFailValLabel").isEmpty(); }, 20000))
      << answers::unexpected().join(QLatin1Char('|')).toStdString() << "\n" << DisplayWalk::describeScreen();
  ASSERT_TRUE(answers::unexpected().isEmpty()) << answers::unexpected().join(QLatin1Char('|')).toStdString();
  click(stepButton("_measurementButton"));
  ASSERT_TRUE(waitUntil([] { return currentStep() == 8 && DisplayWalk::shown(QStringLiteral("_importButton")); }, 20000))
      << DisplayWalk::describeScreen();
  answers::message(QStringLiteral("copy this file to the"), QStringLiteral("No"));
  answers::message(QStringLiteral("No white patches found."), QStringLiteral("OK"));
  const auto loaded = std::make_shared<bool>(false);
  answers::fileDialog(measurement, [loaded](QWidget*) { *loaded = true; });
  ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("_importButton")));
  ASSERT_TRUE(waitUntil([&] { return *loaded; }, 20000)) << DisplayWalk::describeScreen();
  ASSERT_TRUE(waitUntilQuiet());
  answers::forgetExpected();
  EXPECT_TRUE(answers::unexpected().isEmpty()) << answers::unexpected().join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(everyPatchRead());
}

// The door walk over a whole print-QA wedge measured and judged on the
// report against the shipped reference, its measurement in no file: every
// control of the window and its close request keep the readings or ask
// first, and Yes keeps them.
TEST_F(BaseWalkPrintQADoors, EveryControlOverAJudgedWedgeInNoFileKeepsItOrAsksFirst) {
  QString used;
  DoorOptions doors;
  // A wedge measured and judged before, its measurement saved on its step
  // and kept among the references, and the workflow saved on its report:
  // with a profile of the program's, the files the steps' dialogs and drops
  // get (the measurement serves the measuring step's Load and the
  // reference's alike).
  vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorSetAutoScan), true);
  ASSERT_NO_FATAL_FAILURE(printQAWedgeMeasuredAndJudged(*this, QString(), 1, &used));
  ASSERT_NO_FATAL_FAILURE(saveTheWorkflow(*this, QStringLiteral("Door print QA")));
  doors.workflowFile = savedFile(QStringLiteral("Door print QA.pwxf"));
  ASSERT_FALSE(doors.workflowFile.isEmpty()) << "no workflow file";
  // Outside the reference folder, as the user keeps it: the reference
  // step's drop takes it into the folder.
  const QString measurement = vdt::test::homeFolder() + QStringLiteral("/Door QA measurement.mxf");
  ASSERT_TRUE(QFile::copy(vdt::test::homeFolder() + QStringLiteral("/reference.mxf"), measurement));
  doors.files = {{shippedProfileInTheHome(QStringLiteral("VDT Generic CMYK Profile.icc"), QStringLiteral("Door CMYK.icc")), {}},
                 {measurement, {}}};
  doors.readingsHeld = heldOnTheWedge;
  doors.listsHeld = wedgeAsKept;
  // The pass a whole wedge offers is the row the user clicks on its
  // measuring step, to read it again; the user cancels it before
  // scanning, the handheld down.
  doors.cancelDuringAPass = [](DoorOptions::PassCancelled& pass) {
    click(stepButton("_measurementButton"));
    ASSERT_TRUE(waitUntil([] { return currentStep() == 8; }, 20000)) << DisplayWalk::describeScreen();
    ASSERT_NO_FATAL_FAILURE(clickChartRow(1));
    ASSERT_TRUE(waitUntil(
        [] {
          auto* cancel = DisplayWalk::shown<QAbstractButton>(QStringLiteral("cancelButton"));
          return cancel && cancel->isEnabled() && labelShows("_messageLabel").startsWith(QLatin1String("Measuring row 1"));
        },
        20000))
        << "\"" << labelShows("_messageLabel").toStdString() << "\"\n" << DisplayWalk::describeScreen();
    ASSERT_NO_FATAL_FAILURE(click(DisplayWalk::shown<QAbstractButton>(QStringLiteral("cancelButton"))));
    ASSERT_TRUE(waitUntil([] { return labelShows("_messageLabel").startsWith(QLatin1String("Measuring cancelled")); }, 20000))
        << "\"" << labelShows("_messageLabel").toStdString() << "\"\n" << DisplayWalk::describeScreen();
    pass.rowsHeld = readOnThePage().rows;
  };
  everyDoorKeepsTheReadings(
      [&] {
        vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorSetAutoScan), true);
        // Each print's wedge is saved anew under the same name.
        QFile::remove(vdt::test::homeFolder() + QStringLiteral("/wedge.tif"));
        ASSERT_NO_FATAL_FAILURE(printQAWedgeMeasuredAndJudged(*this, QString(), 1, &used, false));
        // The wedge read whole, the user puts the handheld down: the walk
        // back over its step scans nothing again.
        vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorSetAutoScan), false);
      },
      15,
      QStringLiteral("no file or profile keeps its readings yet"), doors);
}

// Print QA's measurement step with its wedge printed but not read yet (the
// handheld waits for its calibration): neither Next nor the reference's nor
// the report's step button goes past it, the user is told the step wants the
// whole wedge read, and the step is not marked done. Once the wedge is
// read, Next goes on to the reference.
TEST_F(BaseWalkPrintQAReference, TheMeasurementStepWaitsForTheWholeWedge) {
  ASSERT_NO_FATAL_FAILURE(startCmykPrinterWorkflow(*this, QStringLiteral("btnPrinterQA")));
  ASSERT_TRUE(waitUntil([] { return currentStep() == 6 && shown(QStringLiteral("_controlWedgeComboBox")); }, 20000))
      << describeScreen();
  ASSERT_NO_FATAL_FAILURE(clickNext());
  ASSERT_TRUE(waitUntil([] { return currentStep() == 7 && shown(QStringLiteral("_btnSaveAs")); }, 20000))
      << describeScreen();
  ASSERT_NO_FATAL_FAILURE(saveAndPrintWedge(*this, QStringLiteral("unread wedge.tif")));
  ASSERT_NO_FATAL_FAILURE(clickNext());
  ASSERT_TRUE(waitUntil([] { return currentStep() == 8 && readOnThePage().patches == 0; }, 20000))
      << describeScreen();

  ASSERT_NO_FATAL_FAILURE(eachDoorStaysOnTheUnreadWedge(*this, QStringLiteral("BaseWalkPrintQAReference.Wedge")));
  EXPECT_TRUE(answers::unexpected().isEmpty()) << answers::unexpected().join(QLatin1Char('|')).toStdString();

  // Kept as it stands, for the walk that opens it again below.
  ASSERT_NO_FATAL_FAILURE(saveTheWorkflow(*this, QStringLiteral("Unread wedge")));
  ASSERT_TRUE(waitUntil([] { return unreadWedgeWorkflow().size() > 0; }, 20000))
      << answers::unexpected().join(QLatin1Char('|')).toStdString();

  // Read whole, the step is done and Next goes on to the reference.
  const auto measuredTold = answers::message(QStringLiteral("Measurement successfully completed"), QStringLiteral("OK"));
  ASSERT_NO_FATAL_FAILURE(calibrateHandheldWhenAsked());
  ASSERT_TRUE(waitUntil(
      [&] { return labelShows("_messageLabel").startsWith(QLatin1String("Measurement completed")) && *measuredTold; },
      kMeasuringLimitMs))
      << "the measuring stopped at \"" << labelShows("_messageLabel").toStdString() << "\"\n" << describeScreen();
  EXPECT_TRUE(stepButton("_measurementButton")->isGreen());
  ASSERT_NO_FATAL_FAILURE(clickNext());
  ASSERT_TRUE(waitUntil(
      [] { return currentStep() == 9 && shown(QStringLiteral("_referenceMeasurementComboBox")); }, 20000))
      << answers::unexpected().join(QLatin1Char('|')).toStdString() << "\n" << describeScreen();
  EXPECT_TRUE(answers::unexpected().isEmpty()) << answers::unexpected().join(QLatin1Char('|')).toStdString();
}

// Print QA's reference step, reached with the wedge read by the walk above,
// with its list still at "Select...": neither Next nor the report's own step
// button goes past it, the user is told the step wants its reference, and
// the step is not marked done. Once the program's reference for the wedge
// is chosen, Next goes on to the report, which names it and judges the
// wedge's readings.
TEST_F(BaseWalkPrintQAReference, TheReferenceStepWaitsForItsReference) {
  ASSERT_TRUE(waitUntil(
      [] { return currentStep() == 9 && shown(QStringLiteral("_referenceMeasurementComboBox")); }, 20000))
      << "the measurement walk runs first\n" << describeScreen();
  auto* references = shown<QComboBox>(QStringLiteral("_referenceMeasurementComboBox"));
  ASSERT_EQ(references->currentText(), QStringLiteral("Select..."));

  const QString asked = QStringLiteral("Please select a reference measurement");
  // The box the user is told in is kept as a picture, named by the press.
  const auto stays = [&](const char* how, const QString& shot, const std::function<void()>& press) {
    SCOPED_TRACE(how);
    ASSERT_NO_FATAL_FAILURE(pressIsRefused(asked, shot, press, "the reference"));
    EXPECT_EQ(currentStep(), 9);
    EXPECT_TRUE(shown(QStringLiteral("_referenceMeasurementComboBox"))) << describeScreen();
    EXPECT_FALSE(stepButton("_printerQAReferenceButton")->isGreen()) << "the reference step is marked done";
    EXPECT_TRUE(stepButton("_printerQAReferenceButton")->isChecked());
    EXPECT_FALSE(stepButton("_qaReportButton")->isChecked());
    EXPECT_FALSE(stepButton("_qaReportButton")->isGreen()) << "the report is marked done before it is seen";
    EXPECT_EQ(labelShows("_nextLabel"), QStringLiteral("Next"));
  };
  ASSERT_NO_FATAL_FAILURE(stays("Next", QStringLiteral("BaseWalkPrintQAReference.AskedOnNext"), [&] { clickNext(); }));
  ASSERT_NO_FATAL_FAILURE(stays("the report's step button", QStringLiteral("BaseWalkPrintQAReference.AskedOnTheReport"),
                                [&] { click(stepButton("_qaReportButton")); }));
  EXPECT_TRUE(answers::unexpected().isEmpty()) << answers::unexpected().join(QLatin1Char('|')).toStdString();

  const std::shared_ptr<int> conditionAsked = takeTheReferencesConditionWhenAsked();
  const QString shipped = QStringLiteral("Virtual press - IDEAlliance ISO 12647-7 2013 Control Wedge.mxf");
  ASSERT_NO_FATAL_FAILURE(chooseTheReferenceAndGoToTheReport(*this, shipped));
  EXPECT_TRUE(stepButton("_qaReportButton")->isChecked());
  // The verdict is the readings': the print's differences from the
  // reference, not none.
  ASSERT_TRUE(waitUntil([] { return !labelShows("_resultsPassFailValLabel").isEmpty(); }, 20000)) << describeScreen();
  EXPECT_EQ(labelShows("_measurementCompleteLbl"), QStringLiteral("Completed"));
  EXPECT_TRUE(labelShows("_deltaELine2ValLbl").endsWith(QLatin1String(" (84)"))) << labelShows("_deltaELine2ValLbl").toStdString();
  const QStringList figures = reportFiguresShown();
  EXPECT_TRUE(std::any_of(figures.begin(), figures.end(), [](const QString& figure) {
    static const QRegularExpression nonZero(QStringLiteral(": [0-9.]*[1-9]"));
    return nonZero.match(figure).hasMatch();
  })) << figures.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(answers::unexpected().isEmpty()) << answers::unexpected().join(QLatin1Char('|')).toStdString();
}

// Print QA's reference step over the wedge the walk above judged: the
// wedge's measurement, saved on its step outside the reference folder and
// dropped from the file manager on the step's button, is taken as the step's
// Load takes it: copied into the folder and shown chosen in the list. A
// reference of another wedge chosen after it is refused and resets the step;
// the dropped one's item takes it again, and Next reaches the report, which
// names it.
TEST_F(BaseWalkPrintQAReference, AReferenceDroppedFromOutsideItsFolderIsListedAndLeadsToTheReport) {
  ASSERT_TRUE(waitUntil([] { return currentStep() == 15; }, 20000)) << "the reference walk runs first\n" << describeScreen();
  click(stepButton("_measurementButton"));
  ASSERT_TRUE(waitUntil([] { return currentStep() == 8 && shown(QStringLiteral("_saveButton")); }, 20000))
      << answers::unexpected().join(QLatin1Char('|')).toStdString() << "\n" << describeScreen();
  const QString name = QStringLiteral("Wedge read here.mxf");
  const QString saved = vdt::test::homeFolder() + QLatin1Char('/') + name;
  answers::fileDialog(saved);
  ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("_saveButton")));
  ASSERT_TRUE(waitUntil([&] { return QFileInfo(saved).size() > 0; }, 20000))
      << answers::unexpected().join(QLatin1Char('|')).toStdString();
  click(stepButton("_printerQAReferenceButton"));
  ASSERT_TRUE(waitUntil(
      [] { return currentStep() == 9 && shown(QStringLiteral("_referenceMeasurementComboBox")); }, 20000))
      << answers::unexpected().join(QLatin1Char('|')).toStdString() << "\n" << describeScreen();
  const std::shared_ptr<int> conditionAsked = takeTheReferencesConditionWhenAsked();
  auto* references = shown<QComboBox>(QStringLiteral("_referenceMeasurementComboBox"));
  ASSERT_TRUE(references);

  EXPECT_TRUE(dropFiles(stepButton("_printerQAReferenceButton"), {saved})) << "the drop was not taken";
  waitUntil([&] { return references->currentText() == name; }, 20000);
  keepScreenshot(QStringLiteral("BaseWalkPrintQAReference.DroppedFromOutside"));
  ASSERT_EQ(references->currentText(), name) << answers::unexpected().join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(QFileInfo::exists(QDir(WorkspaceUtilities::referenceMeasurementsPath(1)).filePath(name)));
  EXPECT_TRUE(stepButton("_printerQAReferenceButton")->isGreen());
  EXPECT_TRUE(answers::unexpected().isEmpty()) << answers::unexpected().join(QLatin1Char('|')).toStdString();

  const auto refused = answers::message(QStringLiteral("does not include all colors"), QStringLiteral("OK"));
  ASSERT_NO_FATAL_FAILURE(chooseItem(QStringLiteral("_referenceMeasurementComboBox"),
                                     QStringLiteral("Virtual press - Ugra-Fogra Media Wedge CMYK V3.mxf"), false));
  ASSERT_TRUE(waitUntil([&] { return *refused; }, 20000))
      << answers::unexpected().join(QLatin1Char('|')).toStdString() << "\n" << describeScreen();
  EXPECT_FALSE(stepButton("_printerQAReferenceButton")->isGreen());
  EXPECT_EQ(references->currentText(), QStringLiteral("Select..."));
  ASSERT_NO_FATAL_FAILURE(chooseTheReferenceAndGoToTheReport(*this, name));
  ASSERT_TRUE(waitUntil([] { return !labelShows("_resultsPassFailValLabel").isEmpty(); }, 20000)) << describeScreen();
  EXPECT_EQ(labelShows("_measurementCompleteLbl"), QStringLiteral("Completed"));
  EXPECT_TRUE(answers::unexpected().isEmpty()) << answers::unexpected().join(QLatin1Char('|')).toStdString();
}

// The workflow the first walk saved before its wedge was read comes back on
// its measurement step, which waits alike. The same file as one saved on
// its report with the reference named, and no reading: the report judges
// nothing and says the wedge is not measured, and the measurement step is
// not marked done.
TEST_F(BaseWalkPrintQAReference, AWorkflowSavedWithoutItsReadingsJudgesNothing) {
  ASSERT_TRUE(unreadWedgeWorkflow().size() > 0) << "the measurement walk runs first";
  // What the walk above measured and judged is kept, so Home asks nothing.
  ASSERT_NO_FATAL_FAILURE(saveTheWorkflow(*this, QStringLiteral("Judged wedge")));
  ASSERT_NO_FATAL_FAILURE(clickHome());
  ASSERT_NO_FATAL_FAILURE(openTheSavedWorkflow(*this, QStringLiteral("Unread wedge.pwxf")));
  ASSERT_TRUE(waitUntil([] { return currentStep() == 8 && stepButton("_measurementButton"); }, 20000))
      << answers::unexpected().join(QLatin1Char('|')).toStdString() << "\n" << describeScreen();
  ASSERT_NO_FATAL_FAILURE(eachDoorStaysOnTheUnreadWedge(*this, QStringLiteral("BaseWalkPrintQAReference.Reopened")));
  EXPECT_TRUE(answers::unexpected().isEmpty()) << answers::unexpected().join(QLatin1Char('|')).toStdString();

  QFile unread(unreadWedgeWorkflow().filePath());
  ASSERT_TRUE(unread.open(QIODevice::ReadOnly));
  QString text = QString::fromUtf8(unread.readAll());
  const QString shipped = QStringLiteral("Virtual press - IDEAlliance ISO 12647-7 2013 Control Wedge.mxf");
  ASSERT_TRUE(text.contains(QLatin1String("WorkflowStep=\"Measurement\"")) && text.contains(QLatin1String("ReferenceFileName=\"\"")));
  text.replace(QLatin1String("WorkflowStep=\"Measurement\""), QLatin1String("WorkflowStep=\"QA Report\""));
  text.replace(QLatin1String("ReferenceFileName=\"\""), QStringLiteral("ReferenceFileName=\"%1\"").arg(shipped));
  QFile onTheReport(QFileInfo(unread).dir().filePath(QStringLiteral("Unread on its report.pwxf")));
  ASSERT_TRUE(onTheReport.open(QIODevice::WriteOnly) && onTheReport.write(text.toUtf8()) > 0);
  onTheReport.close();

  ASSERT_NO_FATAL_FAILURE(clickHome());
  // The reference named has nothing to be matched with.
  const auto unmatched = answers::message(QStringLiteral("does not include all colors"), QStringLiteral("OK"));
  ASSERT_NO_FATAL_FAILURE(openTheSavedWorkflow(*this, QStringLiteral("Unread on its report.pwxf")));
  ASSERT_TRUE(waitUntil([] { return currentStep() == 15 && !labelShows("_measurementCompleteLbl").isEmpty(); }, 20000))
      << answers::unexpected().join(QLatin1Char('|')).toStdString() << "\n" << describeScreen();
  QCoreApplication::processEvents();
  waitUntil([&] { return *unmatched; }, 5000);
  keepScreenshot(QStringLiteral("BaseWalkPrintQAReference.UnreadOnItsReport"));
  EXPECT_EQ(labelShows("_measurementCompleteLbl"), QStringLiteral("Not measured"));
  EXPECT_NE(labelShows("_resultsPassFailValLabel"), QStringLiteral("PASS"));
  EXPECT_FALSE(stepButton("_measurementButton")->isGreen()) << "the measurement step is marked done";
  EXPECT_TRUE(answers::unexpected().isEmpty()) << answers::unexpected().join(QLatin1Char('|')).toStdString();
}

// The new start after the walks above, with the third-generation handheld
// attached instead: the saved print-QA workflow keeps the handheld it was
// measured with on Wedge Layout and Measurement, says that one is not
// attached, judges under the conditions it was saved with and asks nothing.
TEST_F(BaseWalkPrintQAOtherHandheld, TheWorkflowKeepsItsHandheldAndSaysItIsNotAttached) {
  if (!std::getenv(kEarlierHomeVariable))
    GTEST_SKIP() << "the new start of BaseWalkPrintQA, which runs it";
  const std::shared_ptr<int> conditionAsked = takeTheReferencesConditionWhenAsked();
  ASSERT_NO_FATAL_FAILURE(openTheSavedWorkflow(*this, QStringLiteral("Press check.pwxf")));
  ASSERT_TRUE(waitUntil([] { return currentStep() == 15 && !labelShows("_resultsPassFailValLabel").isEmpty(); }, 20000))
      << answers::unexpected().join(QLatin1Char('|')).toStdString() << "\n" << describeScreen();
  EXPECT_EQ(labelShows("_resultsPassFailValLabel"), QStringLiteral("PASS"));

  click(stepButton("_testChartButton"));
  ASSERT_TRUE(waitUntil([] { return currentStep() == 7 && shown(QStringLiteral("_btnSaveAs")); }, 20000))
      << describeScreen();
  QCoreApplication::processEvents();
  auto* devices = shown<QComboBox>(QStringLiteral("deviceTypeComboBox"));
  ASSERT_TRUE(devices) << describeScreen();
  EXPECT_EQ(devices->currentText(), QStringLiteral("ZaDav 2"));
  EXPECT_EQ(labelShows("_deviceNotAttachedLabel"), QStringLiteral("ZaDav 2 not connected"));
  keepScreenshot(QStringLiteral("BaseWalkPrintQAOtherHandheld.WedgeLayout"));

  click(stepButton("_measurementButton"));
  ASSERT_TRUE(waitUntil([] { return currentStep() == 8; }, 20000)) << describeScreen();
  QCoreApplication::processEvents();
  EXPECT_EQ(instrumentsSaidMissing(), QStringList{QStringLiteral("ZaDav 2 not found")}) << describeScreen();
  keepScreenshot(QStringLiteral("BaseWalkPrintQAOtherHandheld.Measurement"));

  click(stepButton("_printerQAReferenceButton"));
  ASSERT_TRUE(waitUntil(
      [] { return currentStep() == 9 && shown(QStringLiteral("_referenceMeasurementComboBox")); }, 20000))
      << describeScreen();
  EXPECT_EQ(conditionShown(), QStringLiteral("M2 (UV Excluded)"));
  ASSERT_NO_FATAL_FAILURE(clickNext());
  ASSERT_TRUE(waitUntil([] { return currentStep() == 15 && !labelShows("_resultsPassFailValLabel").isEmpty(); }, 20000))
      << describeScreen();
  EXPECT_EQ(labelShows("_resultsPassFailValLabel"), QStringLiteral("PASS"));
  EXPECT_EQ(*conditionAsked, 0);
  EXPECT_TRUE(answers::unexpected().isEmpty()) << answers::unexpected().join(QLatin1Char('|')).toStdString();
}

// Measuring the default chart by handheld again, on a new print: Cancel
// while the simulated user scans stops the run. The page keeps the rows
// read so far and says so; the scan already in hand is not stored and no
// row follows it. Home then asks before it drops the measured rows: keeping
// the measurement stays on Measurement with the rows, letting it go leaves
// for the landing page.
TEST_F(BaseWalkPrinter, CancelStopsTheHandheldRunAndHomeAsksBeforeDroppingItsRows) {
  ASSERT_NO_FATAL_FAILURE(cancelAtTheFourthRow(*this, QStringLiteral("Chart Cancelled.pdf")));
  // Cancel's words as its click returns, no event let through: the scan in
  // hand may land at the next turn of the loop and say it was turned away.
  const QString told = labelShows("_messageLabel");
  const int kept = readOnThePage().rows;
  ASSERT_GE(kept, 3);
  EXPECT_EQ(told, QStringLiteral("Measuring cancelled. The %1 rows measured so far are kept; click a row of the chart "
                                 "to go on measuring.")
                      .arg(kept));
  auto* cancel = shown<QAbstractButton>(QStringLiteral("cancelButton"));
  ASSERT_NE(cancel, nullptr);
  EXPECT_FALSE(cancel->isEnabled());

  // The scan the user had begun arrives and is turned away; the instrument
  // shows it failed, and the user scans no further row.
  ASSERT_TRUE(waitUntil(
      [] {
        return labelShows("_messageLabel") == QLatin1String("Measuring is cancelled: the reading was not stored. "
                                                            "Click a row of the chart to go on measuring.");
      },
      60000))
      << "after Cancel: \"" << labelShows("_messageLabel").toStdString() << "\"";
  EXPECT_EQ(readOnThePage().rows, kept);
  char led[64] = {};
  vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorGetLedPattern), "Za Dav 3", led, int64_t(sizeof led));
  EXPECT_STREQ(led, "IndicatorLedFailed");

  // Home asks; the user keeps the measurement.
  ASSERT_NO_FATAL_FAILURE(homeAndKeepTheMeasurement(*this));
  EXPECT_EQ(readOnThePage().rows, kept);
  // The window manager's close request asks as Home asks; the user keeps
  // the measurement, and the window stays with it.
  ASSERT_NO_FATAL_FAILURE(closeAndKeep(QStringLiteral("measured only in part"),
                                       QStringLiteral("BaseWalkPrinter.ACloseRequestAsksAsHomeAsks"), "the rows"));
  EXPECT_EQ(currentStep(), 8);
  EXPECT_EQ(readOnThePage().rows, kept);
  EXPECT_EQ(labelShows("_messageLabel"), QStringLiteral("Measuring is cancelled: the reading was not stored. Click a "
                                                        "row of the chart to go on measuring."));

  // Home again, and the user lets the rows go.
  const auto droppedAsked = answers::message(QStringLiteral("measured only in part"), QStringLiteral("No"));
  ASSERT_NO_FATAL_FAILURE(clickHome());
  ASSERT_TRUE(waitUntil([&] { return *droppedAsked; }, 20000))
      << answers::unexpected().join(QLatin1Char('|')).toStdString() << "\n" << describeScreen();
  ASSERT_NO_FATAL_FAILURE(waitForLandingPage());
  EXPECT_TRUE(answers::unexpected().isEmpty()) << answers::unexpected().join(QLatin1Char('|')).toStdString();
}


TEST_F(BaseWalkPrinter, AfterCancelAClickedRowGoesOnToTheWholeChartAndItsProfile) {
  ASSERT_NO_FATAL_FAILURE(goOnMeasuringAfterCancel(*this, QStringLiteral("Virtual Press Gone On")));
}

// The same with the second-generation handheld.
TEST_F(BaseWalkSecondHandheld, AfterCancelAClickedRowGoesOnToTheWholeChartAndItsProfile) {
  ASSERT_NO_FATAL_FAILURE(goOnMeasuringAfterCancel(*this, QStringLiteral("Second Handheld Gone On")));
}

namespace {

// The table's page measured as the user does: Measure whenever the page
// asks for it, until the page's message starts with `until` (the chart
// completed and told, for an empty one).
struct TableMeasuring {
  QString lastSeen;
  int measures = 0;
  QStringList cut;
  QString looked;
  // The page's message and Measure button, looked up again only when they
  // are gone from sight: the rows take minutes, and a search of every
  // window twenty times a second would cost more than the measuring.
  QPointer<QLabel> message;
  QPointer<QAbstractButton> measure;

  // Also stops at the text orUntil begins with, when there is one.
  bool measureUntil(const QString& until, const bool& measuredTold, const QString& orUntil = QString()) {
    return waitUntil(
        [&] {
          if (!message || !message->isVisible())
            message = DisplayWalk::shown<QLabel>(QStringLiteral("_messageLabel"));
          const QString now = message ? message->text() : QString();
          if (now != lastSeen) {
            std::fprintf(stderr, "table: %s\n", now.toLocal8Bit().constData());
          } else if (now != looked) {
            // The corner steps' long instructions are read whole, once the
            // page has laid the new text out.
            looked = now;
            if (const QString fault = message ? vdt::test::cutShort(*message) : QString(); !fault.isEmpty())
              cut << fault;
          }
          lastSeen = now;
          if (until.isEmpty() ? lastSeen.startsWith(QLatin1String("Measurement completed")) && measuredTold
                              : lastSeen.startsWith(until))
            return true;
          if (!orUntil.isEmpty() && lastSeen.startsWith(orUntil))
            return true;
          if (!lastSeen.contains(QLatin1String("\"Measure\"")))
            return false;
          if (!measure || !measure->isVisible())
            measure = DisplayWalk::shown<QAbstractButton>(QStringLiteral("measureButton"));
          if (measure && measure->isEnabled()) {
            ++measures;
            click(measure);
          }
          return false;
        },
        kMeasuringLimitMs);
  }
};

// Advanced mode's Printer Profiling on the attached scanning table, to its
// Measurement step: the default chart laid out anew for the table's patches
// and printed into that PDF, its pages (as the Test Chart step counts them)
// in `pages`; the page's default, Dual scan. Given a name, the workflow is
// saved under it once the chart is printed, before it is measured; given
// files, the patch set is saved from its step, the printed chart from the
// Test Chart step. Another printer workflow may be started in its place,
// to its Patch Set step.
void toTheTablesMeasurement(DisplayWalk& walk, const QString& pdfName, QString& pages,
                            const QString& savedBefore = QString(), const QString& patchSetFile = QString(),
                            const QString& chartFile = QString(),
                            void (*start)(DisplayWalk&) = startPrinterProfiling) {
  ASSERT_NO_FATAL_FAILURE(start(walk));
  if (!patchSetFile.isEmpty())
    ASSERT_NO_FATAL_FAILURE(saveTheStepsFile(walk, QStringLiteral("_saveButton"), patchSetFile));
  // The page offers the attached table, and the user keeps it. The table's
  // patches are larger than the handheld's: the page says so, once, and
  // lays the chart anew.
  const auto patchesRaised = answers::message(QStringLiteral("adjust the patch size"), QStringLiteral("OK"));
  ASSERT_NO_FATAL_FAILURE(walk.clickNext());
  ASSERT_TRUE(waitUntil([] { return currentStep() == 7 && DisplayWalk::shown(QStringLiteral("deviceTypeComboBox")); }, 60000))
      << DisplayWalk::describeScreen();
  auto* device = DisplayWalk::shown<QComboBox>(QStringLiteral("deviceTypeComboBox"));
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(device->currentText(), QStringLiteral("QeTarvo 2"));
  ASSERT_TRUE(waitUntil([&] { return *patchesRaised; }, 20000)) << DisplayWalk::describeScreen();
  // The page says how many pages the chart takes now.
  ASSERT_TRUE(waitUntil(
      [&] {
        auto* label = DisplayWalk::shown<QLabel>(QStringLiteral("_pageLabel"));
        pages = label && label->text().startsWith(QLatin1String("Page 1 of ")) ? label->text().mid(10) : QString();
        return !pages.isEmpty();
      },
      60000))
      << DisplayWalk::describeScreen();
  ASSERT_NO_FATAL_FAILURE(printTheChart(walk, pages, pdfName));
  if (!chartFile.isEmpty())
    ASSERT_NO_FATAL_FAILURE(saveTheStepsFile(walk, QStringLiteral("_saveButton"), chartFile));
  if (!savedBefore.isEmpty())
    ASSERT_NO_FATAL_FAILURE(saveTheWorkflow(walk, savedBefore));

  // Measurement: Measure for each page the page asks for, the rest the
  // simulated user's.
  ASSERT_NO_FATAL_FAILURE(walk.clickNext());
  ASSERT_TRUE(waitUntil([] { return currentStep() == 8 && DisplayWalk::shown<QAbstractButton>(QStringLiteral("dualScan")); }, 20000))
      << DisplayWalk::describeScreen();
  // The page's default, Dual scan: every row read in two passes.
  if (start == startPrinterProfiling)
    EXPECT_TRUE(DisplayWalk::shown<QAbstractButton>(QStringLiteral("dualScan"))->isChecked());
}

} // namespace

// The table's next scan, after the three corners, reads a row of page 2
// far from the chart's: bare paper where the chart prints dark, solid black
// where it prints light.
void scriptAnotherChartsRowOnPageTwo() {
  std::vector<std::pair<int, std::array<double, 4>>> row;
  for (QWidget* widget : QApplication::allWidgets()) {
    auto* page = qobject_cast<MeasurementViewBase*>(widget);
    if (!page || !page->isVisible() || !page->chart())
      continue;
    for (const KvCT::Patch& patch : page->chart()->getCorePatches()) {
      if (patch.location().page() != 2 || patch.location().row() != 0)
        continue;
      KvCT::ColorValue* target = nullptr;
      double ink = 0;
      if (patch.targetColor(target) && target)
        for (double v : target->coordinates())
          ink += v;
      row.push_back({patch.location().column(), ink > 120 ? std::array<double, 4>{0, 0, 0, 0}
                                                           : std::array<double, 4>{1, 1, 1, 1}});
    }
    break;
  }
  std::sort(row.begin(), row.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<double> cmyk;
  for (const auto& patch : row)
    cmyk.insert(cmyk.end(), patch.second.begin(), patch.second.end());
  ASSERT_FALSE(cmyk.empty());
  for (int corner = 0; corner < 3; ++corner)
    vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorScriptNextReading), "Qe Tarvo", int64_t(0), int64_t(0));
  vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorScriptNextPatches), "Qe Tarvo", int64_t(cmyk.size() / 4),
                                   cmyk.data());
}

// The scanning table: the same default chart laid out for the second-
// generation table, printed, each page laid on the table and measured (the
// table calibrates itself; the simulated user teaches the corners when the
// page asks and lays the next page once one is read), the profile built,
// saved and held against the press.
TEST_F(BaseWalkTable, TheDefaultChartOnTheScanningTableToASavedProfileThatPredictsThePress) {
  QString pages;
  ASSERT_NO_FATAL_FAILURE(toTheTablesMeasurement(*this, QStringLiteral("Table Chart.pdf"), pages));
  // The simulated user teaches the printed chart's corner patches: the
  // page finds them on every page, and the user reads on.
  // (Page 2 is read three times: a Cancel stops its first reading, a row
  // of another chart its second.)
  std::vector<std::shared_ptr<const bool>> cornersFound;
  for (int page = 0; page < pages.toInt() + 1; ++page)
    cornersFound.push_back(
        answers::message(QStringLiteral("The corner patches have been located."), QStringLiteral("OK")));
  const auto measuredTold = answers::message(QStringLiteral("Measurement successfully completed"), QStringLiteral("OK"));
  TableMeasuring table;
  const auto measureUntil = [&](const QString& until) { return table.measureUntil(until, *measuredTold); };
  const QString& lastSeen = table.lastSeen;
  const int& measures = table.measures;
  const QStringList& cut = table.cut;
  // The first page read, the table waits for the second: Home asks before
  // it would drop the page's rows, and the user keeps them.
  ASSERT_TRUE(measureUntil(QStringLiteral("Please place page 2 on the QeTarvo table")))
      << "the measuring stopped at \"" << lastSeen.toStdString() << "\"\n" << describeScreen();
  const ReadOnThePage pageOne = readOnThePage();
  ASSERT_GT(pageOne.patches, 0);
  ASSERT_NO_FATAL_FAILURE(homeAndKeepTheMeasurement(*this));
  EXPECT_EQ(readOnThePage().patches, pageOne.patches);
  // Cancel while page 2 is read: the rows read so far stay, the page says
  // so, and Home asks before they would go; the user keeps them.
  ASSERT_TRUE(measureUntil(QStringLiteral("Measuring row 4 on page 2")))
      << "the measuring stopped at \"" << lastSeen.toStdString() << "\"\n" << describeScreen();
  ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("cancelButton")));
  ASSERT_TRUE(measureUntil(QStringLiteral("Measuring cancelled")))
      << "the measuring stopped at \"" << lastSeen.toStdString() << "\"\n" << describeScreen();
  const ReadOnThePage kept = readOnThePage();
  EXPECT_GT(kept.rows, pageOne.rows);
  EXPECT_EQ(lastSeen, QStringLiteral("Measuring cancelled. The %1 rows measured so far are kept; press \"Measure\" to "
                                     "measure page 2 again.")
                          .arg(kept.rows));
  // Whole once the page has laid the text out.
  EXPECT_TRUE(waitUntil(
      [] {
        auto* message = shown<QLabel>(QStringLiteral("_messageLabel"));
        return message && vdt::test::cutShort(*message).isEmpty();
      },
      5000))
      << "the page's word on the rows kept is cut";
  keepScreenshot(QStringLiteral("BaseWalkTable.CancelKeepsTheRows"));
  ASSERT_NO_FATAL_FAILURE(homeAndKeepTheMeasurement(*this));
  EXPECT_EQ(readOnThePage().patches, kept.patches);
  // Page 2 read again, its first row is another chart's: Cancel on the
  // colour question stores nothing of it, and what was read stays.
  ASSERT_NO_FATAL_FAILURE(scriptAnotherChartsRowOnPageTwo());
  const auto anotherChart =
      answers::message(QStringLiteral("The test chart colors differ significantly"), QStringLiteral("Cancel"));
  cornersFound.push_back(
      answers::message(QStringLiteral("The corner patches have been located."), QStringLiteral("OK")));
  // The page is ready again once the row is refused.
  ASSERT_TRUE(table.measureUntil(QStringLiteral("Measuring stopped"), *measuredTold, QStringLiteral("Press")))
      << "the measuring stopped at \"" << lastSeen.toStdString() << "\"\n" << describeScreen();
  EXPECT_TRUE(*anotherChart);
  EXPECT_EQ(lastSeen, QStringLiteral("Measuring stopped: the row was not stored. The %1 rows measured so far are "
                                     "kept; press \"Measure\" to measure page 2 again.")
                          .arg(kept.rows));
  ASSERT_EQ(readOnThePage().patches, kept.patches);
  // The rest of the chart, page by page, page 2 read again from its start.
  const bool measured = measureUntil(QString());
  ASSERT_TRUE(measured) << "the measuring stopped at \"" << lastSeen.toStdString() << "\" after " << measures
                        << " clicks on Measure\n" << describeScreen();
  EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(lastSeen, QStringLiteral("Measurement completed successfully. Double Click to view Patch Data."));
  EXPECT_EQ(measures, pages.toInt() + 2);
  for (const auto& found : cornersFound)
    EXPECT_TRUE(*found);
  // No doubt about the corners, no second word about the patch size.
  EXPECT_TRUE(answers::unexpected().isEmpty()) << answers::unexpected().join(QLatin1Char('|')).toStdString();

  QString profile;
  double inkLimit = 0;
  ASSERT_NO_FATAL_FAILURE(buildAndSaveProfile(*this, QStringLiteral("Virtual Press Table"), profile, inkLimit));
  ASSERT_NO_FATAL_FAILURE(expectItPredictsThePress(profile, inkLimit));
  frame()->resize(frame()->openingSize(QRect(0, 0, 1920, 1200)));
  QCoreApplication::processEvents();
}

namespace {

// The film profile's colour: the L*a*b* (relative to the film's white) of
// CMYK coverage in percent through the profile, relative colorimetric;
// false when LittleCMS cannot use it as a CMYK output profile.
bool filmLab(const QString& profilePath, const Inks& percent, cmsCIELab& lab) {
  cmsHPROFILE film = cmsOpenProfileFromFile(QFile::encodeName(profilePath).constData(), "r");
  if (!film)
    return false;
  cmsHPROFILE labProfile = cmsCreateLab4Profile(nullptr);
  cmsHTRANSFORM toLab =
      cmsCreateTransform(film, TYPE_CMYK_DBL, labProfile, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
  if (toLab) {
    cmsDoTransform(toLab, percent.data(), &lab, 1);
    cmsDeleteTransform(toLab);
  }
  cmsCloseProfile(labProfile);
  cmsCloseProfile(film);
  return toLab != nullptr;
}

// XYZ (D50, 2 degrees, Y 100 for all light passed) of what the stand-in's
// film of that media passes at CMYK coverage in percent, without noise.
bool filmXyz(const Inks& percent, int64_t media, std::array<double, 3>& xyz) {
  const double device[4] = {percent[0] / 100, percent[1] / 100, percent[2] / 100, percent[3] / 100};
  std::vector<double> passed(36, 0.0);
  if (!vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorFilmSpectrum), device, int64_t(4), media, passed.data()))
    return false;
  const KvCT::SpectralColorValue spectrum(passed, KvCT::SpectralRange(36, 380.0, 10.0), kCalibrationStandardKvGA);
  KvCT::XYZColorValue seen;
  if (!spectrum.convertTo(seen, KvCT::kDefaultIlluminant, KvCT::kDefaultObserver))  // D50, 2 degrees
    return false;
  const std::vector<double> c = seen.coordinates();
  if (c.size() < 3)
    return false;
  xyz = {c[0], c[1], c[2]};
  return true;
}

// How the saved film profile predicts the film through LittleCMS (relative
// colorimetric) on 300 seeded random CMYK colours: the stand-in's
// transmittance seen under D50, each of X, Y and Z scaled to the film's
// base as media-relative colorimetry does; the mean and the largest
// CIEDE2000. False when LittleCMS cannot use the profile as a CMYK output
// profile or the stand-in gives no film.
bool predictionOfTheFilm(const QString& profilePath, int64_t media, double& mean, double& largest, QString& worst) {
  mean = largest = 0;
  std::array<double, 3> base{};
  if (!filmXyz({0, 0, 0, 0}, media, base) || base[0] <= 0 || base[1] <= 0 || base[2] <= 0)
    return false;
  cmsHPROFILE profile = cmsOpenProfileFromFile(QFile::encodeName(profilePath).constData(), "r");
  if (!profile)
    return false;
  cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
  cmsHTRANSFORM toLab =
      cmsCreateTransform(profile, TYPE_CMYK_DBL, lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE);
  bool filmGiven = true;
  if (toLab) {
    std::mt19937 random(20260114);
    std::uniform_real_distribution<double> coverage(0.0, 100.0);
    const cmsCIEXYZ* d50 = cmsD50_XYZ();
    double sum = 0;
    constexpr int kColours = 300;
    for (int i = 0; i < kColours && filmGiven; ++i) {
      const Inks inks{coverage(random), coverage(random), coverage(random), coverage(random)};
      std::array<double, 3> xyz{};
      filmGiven = filmXyz(inks, media, xyz);
      const cmsCIEXYZ relative{xyz[0] / base[0] * d50->X, xyz[1] / base[1] * d50->Y, xyz[2] / base[2] * d50->Z};
      cmsCIELab film{}, predicted{};
      cmsXYZ2Lab(d50, &film, &relative);
      cmsDoTransform(toLab, inks.data(), &predicted, 1);
      const double difference = cmsCIE2000DeltaE(&predicted, &film, 1, 1, 1);
      sum += difference;
      if (difference > largest) {
        largest = difference;
        worst = QString::asprintf("CMYK %.0f %.0f %.0f %.0f: film %.1f %.1f %.1f, profile %.1f %.1f %.1f", inks[0],
                                  inks[1], inks[2], inks[3], film.L, film.a, film.b, predicted.L, predicted.a,
                                  predicted.b);
      }
    }
    mean = sum / kColours;
    cmsDeleteTransform(toLab);
  }
  cmsCloseProfile(lab);
  cmsCloseProfile(profile);
  return toLab && filmGiven;
}

// Every reading of the chart the film page shows lies on its own patch: its
// L*a*b*, taken by the page relative to the chart's white patch, is the
// simulated film's at the patch's inks (relative to the bare base) within
// the light box's fall-off and the noise, and every patch is read. A reading
// of another row, or a white taken from another patch, is far off.
void expectEveryReadingOnItsPatch(const char* chart) {
  auto* view = DisplayWalk::shown<QGraphicsView>(QStringLiteral("_colorChartView"));
  ASSERT_TRUE(view && view->scene()) << DisplayWalk::describeScreen();
  std::array<double, 3> base{};
  ASSERT_TRUE(filmXyz({0, 0, 0, 0}, 1, base));
  const cmsCIEXYZ* d50 = cmsD50_XYZ();
  int patches = 0, far = 0;
  double sum = 0, largest = 0;
  QString worst;
  for (QGraphicsItem* item : view->scene()->items()) {
    auto* shown = dynamic_cast<PatchControlItem*>(item);
    KvCT::Patch* patch = shown ? shown->patch() : nullptr;
    if (!patch)
      continue;
    ++patches;
    const QString place = QStringLiteral("row %1 column %2").arg(patch->location().row() + 1).arg(patch->location().column() + 1);
    KvCT::ColorValue* target = nullptr;
    KvCT::MeasuredColorValue* measured = nullptr;
    KvCT::ColorValue* lab = nullptr;
    if (!patch->targetColor(target) || !target || target->coordinates().size() < 4 ||
        !findMeasuredColorValueOfTypes(patch, colorSpaceList(KvCT::KvCS_Lab), measured) ||
        !findColorValueOfTypes(measured, colorSpaceList(KvCT::KvCS_Lab), lab) || lab->coordinates().size() < 3) {
      ADD_FAILURE() << chart << ": no reading at " << place.toStdString();
      continue;
    }
    const std::vector<double> inks = target->coordinates();
    std::array<double, 3> xyz{};
    ASSERT_TRUE(filmXyz({inks[0], inks[1], inks[2], inks[3]}, 1, xyz));
    const cmsCIEXYZ relative{xyz[0] / base[0] * d50->X, xyz[1] / base[1] * d50->Y, xyz[2] / base[2] * d50->Z};
    cmsCIELab film{};
    cmsXYZ2Lab(d50, &film, &relative);
    const std::vector<double> c = lab->coordinates();
    const cmsCIELab read{c[0], c[1], c[2]};
    const double difference = cmsCIE2000DeltaE(&read, &film, 1, 1, 1);
    sum += difference;
    if (difference > 8)
      ++far;
    if (difference > largest) {
      largest = difference;
      worst = QString::asprintf("CMYK %.0f %.0f %.0f %.0f at ", inks[0], inks[1], inks[2], inks[3]) + place +
              QString::asprintf(": read %.1f %.1f %.1f, film %.1f %.1f %.1f", read.L, read.a, read.b, film.L, film.a,
                                film.b);
    }
  }
  ASSERT_GT(patches, 0) << chart;
  std::fprintf(stderr, "%s: %d patches, mean %.2f, largest %.2f (%s)\n", chart, patches, sum / patches, largest,
               worst.toLocal8Bit().constData());
  EXPECT_EQ(far, 0) << chart << ": " << far << " of " << patches << " readings far from their patches; worst "
                    << worst.toStdString();
  EXPECT_LT(sum / patches, 3.0) << chart << "; worst " << worst.toStdString();
}

// The last lines of the program's measurement log, where a row it turned
// away says why.
QString measurementLogEnd() {
  QString text;
  QDirIterator logs(vdt::test::homeFolder() + QStringLiteral("/.local/state"), {QStringLiteral("*MeasurementLogger.txt")},
                    QDir::Files, QDirIterator::Subdirectories);
  while (logs.hasNext()) {
    QFile file(logs.next());
    if (file.open(QIODevice::ReadOnly))
      text += QString::fromUtf8(file.readAll()).right(3000);
  }
  return text;
}

// Runs a film measuring page until it says it is measured, telling what it
// says as it goes; act does the user's part at each look and names what it
// clicked in done. The failure says where the page stopped, after what, and
// how the program's measurement log ends. With stopAt, the run ends at the
// first message it holds true, the chart measured in part.
void measureFilmPage(const char* who, int step, int limitMs, const std::function<void(QStringList& done)>& act,
                     const std::function<bool(const QString& message)>& stopAt = {}) {
  QString lastSeen;
  QStringList done;
  bool stopped = false;
  const bool measured = waitUntil(
      [&] {
        const QString now = labelShows("_messageLabel");
        if (now != lastSeen)
          std::fprintf(stderr, "film %s %d: %s\n", who, step, now.toLocal8Bit().constData());
        lastSeen = now;
        // A step left is measured no more: the walk says so at once.
        if (currentStep() != step || lastSeen.startsWith(QLatin1String("Measurement completed")))
          return true;
        if (stopAt && stopAt(lastSeen))
          return stopped = true;
        act(done);
        return false;
      },
      limitMs);
  ASSERT_EQ(currentStep(), step) << "the step was left at \"" << lastSeen.toStdString() << "\"\n"
                                 << DisplayWalk::describeScreen();
  ASSERT_TRUE(measured) << "step " << step << " stopped at \"" << lastSeen.toStdString() << "\" after "
                        << done.join(QLatin1Char(' ')).toStdString() << "; "
                        << answers::unexpected().join(QLatin1Char('|')).toStdString() << "\n"
                        << DisplayWalk::describeScreen() << "\nthe measurement log ends:\n"
                        << measurementLogEnd().toStdString() << "\nthe box's light in its middle: "
                        << vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorLightBoxLevel), int64_t(0), 50.0, 50.0);
  if (!stopped)
    EXPECT_EQ(lastSeen, QStringLiteral("Measurement completed successfully. Double Click to view Patch Data."));
}

// Runs a table page of the film workflow as its user does until the page
// says it is measured: past its instructions, Measure whenever the page
// offers it (the next sheet), the rest the simulated user's. With stopAt,
// until the first message it holds true.
void measureTablePage(int step, int limitMs, const std::function<bool(const QString& message)>& stopAt = {}) {
  measureFilmPage("table", step, limitMs, [](QStringList& done) {
    if (auto* next = DisplayWalk::shown<QAbstractButton>(QStringLiteral("instructionContinueBtn"))) {
      click(next);
    } else if (auto* measure = DisplayWalk::shown<QAbstractButton>(QStringLiteral("measureButton"));
               measure && measure->isEnabled()) {
      done << QStringLiteral("Measure");
      click(measure);
    }
  }, stopAt);
}

// The stacked page of the spot step shown now, by its object name.
QString spotPageShown() {
  auto* begin = DisplayWalk::shown<QAbstractButton>(QStringLiteral("measureBackSideBtn"));
  auto* lightOff = DisplayWalk::shown<QAbstractButton>(QStringLiteral("measureLightOffBtn"));
  if (begin)
    return QStringLiteral("backSpotMeasurePage");
  if (lightOff)
    return QStringLiteral("measureSpotLightOffPage");
  if (DisplayWalk::shown(QStringLiteral("instructionContinueBtn")))
    return QStringLiteral("instructionsPage");
  if (DisplayWalk::shown(QStringLiteral("measurementsDonePage")))
    return QStringLiteral("measurementsDonePage");
  return {};
}

// The film chart with its template printed from its test chart step; without
// a printer, into a PDF file of the home.
// With another button, that print: the template alone or the chart alone.
void printTheFilmChart(DisplayWalk& walk, int step, const QString& pdfName = QStringLiteral("Film Chart.pdf"),
                       const QString& button = QStringLiteral("_printChartsBtn")) {
  ASSERT_TRUE(waitUntil([&] { return currentStep() == step && DisplayWalk::shown(button); }, 60000))
      << DisplayWalk::describeScreen();
  const QString pdf = vdt::test::homeFolder() + QLatin1Char('/') + pdfName;
  answers::printToPdf(pdf);
  ASSERT_NO_FATAL_FAILURE(walk.clickShown(button, 60000));
  ASSERT_TRUE(waitUntil([&] { return QFileInfo(pdf).size() > 0; }, 60000))
      << "the chart was not printed; " << answers::unexpected().join(QLatin1Char('|')).toStdString();
}

// The film workflow's first entry shows the light-box note; the user reads
// it and clicks OK. True once read.
std::shared_ptr<bool> readTheLightBoxNote() {
  const auto noteRead = std::make_shared<bool>(false);
  answers::expect({[](QWidget* modal) {
                     return QLatin1String(modal->metaObject()->className()) == QLatin1String("LightBoxInfoDialog");
                   },
                   [noteRead](QWidget* modal) {
                     auto* buttons = modal->findChild<QDialogButtonBox*>();
                     *noteRead = true;
                     click(buttons ? buttons->button(QDialogButtonBox::Ok) : nullptr);
                   }});
  return noteRead;
}

// The row a handheld film page's message asks for ("Measuring row 9 of 17
// on page 1"), or 0 where it asks for none.
int measuringRow(const QString& message) {
  static const QLatin1String prefix("Measuring row ");
  if (!message.startsWith(prefix))
    return 0;
  const int end = message.indexOf(QLatin1Char(' '), prefix.size());
  return end < 0 ? 0 : message.mid(prefix.size(), end - prefix.size()).toInt();
}

// How the user goes through a handheld page of the film workflow: how long
// the chart's set-up page is read before its Continue (on a busy host the
// click comes late, after the handheld's first scan), and what the user
// does along the way, told each message the page shows.
struct FilmHandheldUser {
  int readSetUpMs = 0;
  std::function<void(const QString& message)> along;
  // Where the user stops, the chart measured in part; none: its end.
  std::function<bool(const QString& message)> stopAt;
};

// The buttons a handheld page of the film workflow asks its user to click,
// each on a page of its own.
constexpr std::array<const char*, 3> kHandheldFilmButtons{"tapeTemplateContinueBtn", "calibratePage1Btn",
                                                          "continueScanLightSourceBtn"};

// The handheld page of the film workflow shown (the light box's or the
// film's): the view whose pages hold the calibration page; none while
// neither is shown.
QWidget* shownHandheldFilmView() {
  for (QWidget* widget : QApplication::allWidgets()) {
    if (widget->objectName() != QLatin1String("stackedWidget") || !widget->isVisible() ||
        !widget->findChild<QWidget*>(QStringLiteral("calibratePage1Btn")))
      continue;
    for (QWidget* view = widget->parentWidget(); view; view = view->parentWidget())
      if (view->metaObject()->indexOfSignal("sgDeviceCalibrationChanged(bool)") >= 0)
        return view;
  }
  return nullptr;
}

// What a handheld page of the film workflow shows its user: the page of
// its step shown, what it says and its title says, the buttons it offers,
// and whether it is busy (the wait cursor of a calibration).
QString handheldFilmPageState(QWidget* view) {
  QString state;
  if (auto* pages = view ? view->findChild<QStackedWidget*>(QStringLiteral("stackedWidget")) : nullptr;
      pages && pages->currentWidget())
    state += pages->currentWidget()->objectName();
  state += QLatin1Char('|') + labelShows("_messageLabel");
  if (auto* title = view ? view->findChild<TitleWidget*>(QStringLiteral("calibrationTitleWidget")) : nullptr)
    state += QLatin1Char('|') + title->text();
  for (const char* name : kHandheldFilmButtons) {
    auto* button = DisplayWalk::shown<QAbstractButton>(QLatin1String(name));
    state += QLatin1Char('|') + QLatin1String(button ? (button->isEnabled() ? "on" : "off") : "-");
  }
  state += QApplication::overrideCursor() ? QLatin1String("|busy") : QLatin1String("|idle");
  return state;
}

// Runs a handheld page of the film workflow as its user does until the page
// says it is measured: past its instructions and the set-up of the scan, the
// handheld calibrated on its plate when the page asks for it; the spots and
// rows are the simulated user's, who presses the instrument's button and
// scans each row the page asks for.
void measureHandheldFilmPage(int step, int limitMs, const FilmHandheldUser& user = {}) {
  // A click at a time, as the page answers it: after each the user waits
  // until the page shows something else than it did when clicked, or tells
  // that the calibration the click started has ended, and is not busy;
  // never for a time, which a loaded host stretches.
  QPointer<QWidget> view;
  std::unique_ptr<QSignalSpy> calibrationsEnded;
  bool answered = true;
  QString atClick;
  int calibrationsAtClick = 0;
  QElapsedTimer setUpShown;
  measureFilmPage("handheld", step, limitMs, [&](QStringList& done) {
    if (user.along)
      user.along(labelShows("_messageLabel"));
    if (QWidget* shown = shownHandheldFilmView(); shown != view) {
      view = shown;
      calibrationsEnded = view ? std::make_unique<QSignalSpy>(view.data(), SIGNAL(sgDeviceCalibrationChanged(bool)))
                               : nullptr;
    }
    const QString state = handheldFilmPageState(view);
    if (!answered)
      answered = state != atClick || (calibrationsEnded && calibrationsEnded->count() != calibrationsAtClick);
    if (!answered || QApplication::overrideCursor())
      return;
    for (const char* name : kHandheldFilmButtons) {
      auto* button = DisplayWalk::shown<QAbstractButton>(QLatin1String(name));
      if (button && button->isEnabled()) {
        if (qstrcmp(name, "continueScanLightSourceBtn") == 0) {
          if (!setUpShown.isValid())
            setUpShown.start();
          if (setUpShown.elapsed() < user.readSetUpMs)
            return;
          setUpShown.invalidate();
        }
        done << QLatin1String(name);
        atClick = state;
        calibrationsAtClick = calibrationsEnded ? calibrationsEnded->count() : 0;
        answered = false;
        click(button);
        return;
      }
    }
  }, user.stopAt);
}

// A busy host as the program feels it: while it lives, its thread is held
// up now and then for up to a quarter of a second, as other programs on
// every core hold it up (the walk's own events come late with it); it stops
// by itself after limitMs. It sleeps: it takes no core from the other tests.
class BusyHost {
 public:
  explicit BusyHost(int limitMs) : limitMs_(limitMs) {
    since_.start();
    QObject::connect(&timer_, &QTimer::timeout, [this] { holdUp(); });
    timer_.start(40);
  }
  // A person's reaction to what the page shows is not held up by the host.
  void pause(bool paused) { paused_ = paused; }
  int heldUpMs() const { return heldUpMs_; }

 private:
  void holdUp() {
    if (since_.elapsed() > limitMs_) {
      timer_.stop();
      return;
    }
    if (paused_)
      return;
    const int ms = std::uniform_int_distribution<int>(0, 250)(random_);
    QThread::msleep(static_cast<unsigned long>(ms));
    heldUpMs_ += ms;
  }

  QTimer timer_;
  QElapsedTimer since_;
  std::mt19937 random_{20270102};
  int limitMs_;
  bool paused_ = false;
  int heldUpMs_ = 0;
};

// The film profile saved on the ICC Profile step under that name, checked as
// the film walks check it: LittleCMS opens it as a CMYK output profile, the
// bare film is the lightest and most neutral colour, full black the darkest,
// and it predicts the simulator's translucent film it was read from within
// those CIEDE2000 bounds on the mean and the largest.
void saveAndCheckTheFilmProfile(DisplayWalk& walk, const QString& name, double meanBound, double largestBound) {
  ASSERT_TRUE(waitUntil([] { return DisplayWalk::shown(QStringLiteral("createProfileButton")); }, 20000))
      << DisplayWalk::describeScreen();
  QString profile;
  ASSERT_NO_FATAL_FAILURE(saveTheProfileAs(walk, name, profile));

  cmsHPROFILE opened = cmsOpenProfileFromFile(QFile::encodeName(profile).constData(), "r");
  ASSERT_NE(opened, nullptr) << profile.toStdString();
  EXPECT_EQ(cmsGetDeviceClass(opened), cmsSigOutputClass);
  EXPECT_EQ(cmsGetColorSpace(opened), cmsSigCmykData);
  EXPECT_EQ(cmsGetPCS(opened), cmsSigLabData);
  cmsCloseProfile(opened);
  cmsCIELab white{}, black{}, cyan{};
  ASSERT_TRUE(filmLab(profile, {0, 0, 0, 0}, white));
  ASSERT_TRUE(filmLab(profile, {0, 0, 0, 100}, black));
  ASSERT_TRUE(filmLab(profile, {100, 0, 0, 0}, cyan));
  std::fprintf(stderr, "FILM white %.1f %.1f %.1f black %.1f %.1f %.1f cyan %.1f %.1f %.1f\n", white.L, white.a,
               white.b, black.L, black.a, black.b, cyan.L, cyan.a, cyan.b);
  EXPECT_GT(white.L, 95);
  EXPECT_LT(std::hypot(white.a, white.b), 3);
  EXPECT_LT(black.L, 40);
  EXPECT_LT(cyan.a, -10);
  EXPECT_LT(cyan.b, -10);

  // The profile predicts the film it was read from (the simulator's
  // translucent film, laid by default, over a box that falls off by a tenth
  // towards its corners): the patches are read over the light where they
  // lay and the film is modelled in its densities. What is left is the
  // chart's patches under the default median smoothing, and the light
  // box's own light, which the profile describes, against D50.
  double mean = 0, largest = 0;
  QString worst;
  ASSERT_TRUE(predictionOfTheFilm(profile, 1, mean, largest, worst)) << profile.toStdString();
  std::fprintf(stderr, "FILM prediction mean %.3f max %.3f (%s)\n", mean, largest, worst.toLocal8Bit().constData());
  ::testing::Test::RecordProperty("filmMeanDeltaE00", QString::number(mean, 'f', 3).toStdString());
  ::testing::Test::RecordProperty("filmMaxDeltaE00", QString::number(largest, 'f', 3).toStdString());
  EXPECT_LT(mean, meanBound) << worst.toStdString();
  EXPECT_LT(largest, largestBound) << worst.toStdString();
}

} // namespace

// In a main window 1400 pixels wide, every step caption of both film routes
// is whole in the workflow pane: each of its lines fits the caption's width,
// and all its lines its height. Set VDT_WALK_SHOTS to a folder to keep the
// panes' pictures.
TEST_F(BaseWalkFilmCaptions, EveryFilmStepCaptionIsWholeInAWindow1400Wide) {
  ASSERT_NO_FATAL_FAILURE(waitForLandingPage());
  frame()->resize(1400, frame()->height());
  ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("_proModeButton")));
  ASSERT_NO_FATAL_FAILURE(chooseItem(QStringLiteral("cbColorSpace"), QStringLiteral("CMYK Printer")));
  const QString shots = QString::fromLocal8Bit(qgetenv("VDT_WALK_SHOTS"));
  for (const char* route : {"btnTransmissiveProfiling", "btnTarvoTransmissiveProfiling"}) {
    SCOPED_TRACE(route);
    const auto noteRead = readTheLightBoxNote();
    ASSERT_NO_FATAL_FAILURE(clickShown(QString::fromLatin1(route)));
    ASSERT_TRUE(waitUntil([] { return currentStep() == 59 || currentStep() == 68; }, 20000)) << describeScreen();
    QApplication::processEvents();
    int captions = 0;
    for (QLabel* caption : frame()->findChildren<QLabel*>()) {
      const QString name = caption->objectName();
      if (!caption->isVisible() || !(name.startsWith(QLatin1String("_transmissive")) ||
                                     name.startsWith(QLatin1String("_tarvoTrans"))) ||
          !name.endsWith(QLatin1String("Label")) && !name.at(name.size() - 1).isDigit())
        continue;
      ++captions;
      const QRect room = caption->contentsRect();
      const int flags = int(caption->alignment()) | (caption->wordWrap() ? int(Qt::TextWordWrap) : 0);
      const QRect needed = caption->fontMetrics().boundingRect(room, flags, caption->text());
      EXPECT_LE(needed.width(), room.width()) << caption->text().toStdString() << " is cut";
      EXPECT_LE(needed.height(), room.height()) << caption->text().toStdString() << " is cut";
    }
    EXPECT_EQ(captions, 9) << "the film route's step captions are not all shown";
    if (!shots.isEmpty())
      for (const char* pane : {"_printerTransmissiveWorkflowWidget", "_TarvoTransmissiveWorkflowWidget"})
        if (QWidget* steps = frame()->findChild<QWidget*>(QString::fromLatin1(pane)); steps && steps->isVisible())
          steps->grab().save(shots + QLatin1Char('/') + QLatin1String(route) + QStringLiteral(".png"));
    ASSERT_NO_FATAL_FAILURE(clickHome());
    ASSERT_NO_FATAL_FAILURE(waitForLandingPage());
  }
}


// A film profile on the light box of the "Qe Tarvo 3 PLUS": the film chart
// printed with its template, the film's back and the box with its light
// off read at the spot step, the bare template and the film chart read on
// the table (the simulated user lays box and film, teaches the corners and
// presses the table's button), the lighting and settings as they stand, the
// profile built and saved.
TEST_F(BaseWalkFilm, TheFilmChartOnTheLightBoxToASavedFilmProfile) {
  ASSERT_NO_FATAL_FAILURE(waitForLandingPage());
  ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("_proModeButton")));
  ASSERT_NO_FATAL_FAILURE(chooseItem(QStringLiteral("cbColorSpace"), QStringLiteral("CMYK Printer")));
  const auto noteRead = readTheLightBoxNote();
  ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("btnTarvoTransmissiveProfiling")));
  ASSERT_TRUE(waitUntil([] { return currentStep() == 68; }, 20000)) << describeScreen();

  // The film chart with its template, printed.
  ASSERT_NO_FATAL_FAILURE(clickNext());
  ASSERT_NO_FATAL_FAILURE(printTheFilmChart(*this, 69));

  // The spot step: Begin for the film's back, then the box with its light
  // off; the table calibrates itself and the user presses its button.
  ASSERT_NO_FATAL_FAILURE(clickNext());
  ASSERT_TRUE(waitUntil([] { return currentStep() == 70 && !spotPageShown().isEmpty(); }, 20000)) << describeScreen();
  if (spotPageShown() == QLatin1String("instructionsPage"))
    ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("instructionContinueBtn")));
  ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("measureBackSideBtn")));
  ASSERT_TRUE(waitUntil([] { return spotPageShown() == QLatin1String("instructionsPage"); }, 60000))
      << "the film's back was not read; " << spotPageShown().toStdString() << "\n" << describeScreen();
  ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("instructionContinueBtn")));
  ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("measureLightOffBtn")));
  ASSERT_TRUE(waitUntil([] { return spotPageShown() == QLatin1String("measurementsDonePage"); }, 60000))
      << "the dark box was not read; " << spotPageShown().toStdString() << "\n" << describeScreen();
  keepScreenshot(QStringLiteral("BaseWalkFilm.SpotsRead"));

  // The bare template over the lit box, then the film chart taped onto it;
  // the corners the simulated user teaches on each sheet are the right
  // ones, and the user says so.
  for (int sheet = 0; sheet < 8; ++sheet)
    answers::message(QStringLiteral("The corner patches have been located."), QStringLiteral("OK"));
  ASSERT_NO_FATAL_FAILURE(clickNext());
  ASSERT_TRUE(waitUntil([] { return currentStep() == 71; }, 20000)) << describeScreen();
  ASSERT_NO_FATAL_FAILURE(measureTablePage(71, 300000));
  ASSERT_NO_FATAL_FAILURE(clickNext());
  ASSERT_TRUE(waitUntil([] { return currentStep() == 72; }, 20000)) << describeScreen();
  ASSERT_NO_FATAL_FAILURE(measureTablePage(72, kMeasuringLimitMs));
  answers::forgetExpected();
  EXPECT_TRUE(*noteRead);

  // The viewing box is optional: the light box stands for it. Lighting and
  // settings as they stand.
  for (int step : {73, 74, 75, 76}) {
    ASSERT_NO_FATAL_FAILURE(clickNext());
    ASSERT_TRUE(waitUntil([step] { return currentStep() == step; }, 20000)) << step << "\n" << describeScreen();
    if (step == 73)
      keepScreenshot(QStringLiteral("BaseWalkFilm.ViewingLightBox"));
  }
  ASSERT_NO_FATAL_FAILURE(saveAndCheckTheFilmProfile(*this, QStringLiteral("Virtual Film"), 0.7, 2.3));
  frame()->resize(frame()->openingSize(QRect(0, 0, 1920, 1200)));
  QCoreApplication::processEvents();
}

namespace {

// The handheld film route as its user walks it: the film chart printed with
// its template; the bare template taped on the lit box and read as the user
// reads it, the box's surface with its light off and on, then each row
// scanned along the template; the film taped on, its back read, its chart
// scanned row by row; the second chart made from it, printed and scanned;
// the viewing box the measurement box, lighting and settings as they stand,
// the profile built and saved, and checked against the simulator's film.
// What the walk does as a command goes to an instrument, once armed: the
// program's commands are seen as they are sent, before any is answered.
std::function<void(const std::string& command)>& onCommandToInstrument() {
  static std::function<void(const std::string&)> act;
  return act;
}

void commandToInstrumentSeen(int64_t, KvHandle command) {
  const KvHandle name = vdt::binder::korvelDevice().call(VDT_FN(KvDeviceCommandGetCommandName), command);
  const char* text = name ? vdt::binder::korvelDevice().call(VDT_FN(KvStringGetCString), name) : nullptr;
  if (const auto& act = onCommandToInstrument(); act && text)
    act(text);
}

void watchCommandsToInstruments() {
  static bool registered = false;
  if (registered)
    return;
  registered = true;
  const KvHandle centre = vdt::binder::korvelDevice().call(VDT_FN(KvDeviceCenterGetDistributedCenter));
  vdt::binder::korvelDevice().call(VDT_FN(KvDeviceCenterRegisterCommandObserver), centre, int64_t(0xf11b), KvHandle(0),
                                   &commandToInstrumentSeen, false);
}

// The film's back read as a new user reads it: the instrument's own button
// pressed on the film, and the page's Measure under "Spot Measure the Back
// of the Substrate" clicked as well while the page turns that reading into
// the chart's scan (the instrument told to change its mode, and not yet
// answered); the simulated user, kept from the handheld's button for the
// back, takes it up again at that mode change, before the page sets up the
// chart's first row. True once the page has turned to the chart's set-up
// ("Set Up Chart" and its Continue).
bool measureTheFilmsBackByThePage(DisplayWalk& walk) {
  QPointer<QAbstractButton> measure;
  const bool asked = waitUntil(
      [&] {
        measure = DisplayWalk::shown<QAbstractButton>(QStringLiteral("measureBackSideBtn"));
        return measure && measure->isEnabled();
      },
      30000);
  if (!asked) {
    ADD_FAILURE() << "the back-spot page was not offered\n" << DisplayWalk::describeScreen();
    return false;
  }
  walk.keepScreenshot(QStringLiteral("BaseWalkFilmHandheld.BackSpotAsked"));
  bool clicked = false;
  QSignalSpy scansBegun(shownHandheldFilmView(), SIGNAL(sgMeasurementInProgress(bool)));
  watchCommandsToInstruments();
  onCommandToInstrument() = [&](const std::string& command) {
    if (command == "SetMode" && !clicked && measure && measure->isVisible()) {
      clicked = true;
      click(measure);
      // From the chart's scan on, the rows are the handheld's user's again,
      // who scans each once the page has set it up. The set-up follows the
      // answer to this mode change: a user let loose only once the page is
      // seen turned can miss it (a loaded host holds the look back) and then
      // never scans row 1.
      vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorSetAutoScan), true);
    }
  };
  vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorTriggerReading), "Za Dav 3");
  // The page is looked at as a loaded host lets it be: only once it asks
  // for the chart's first row and the instrument has taken all it was sent
  // with that (the scan's set-up), or the user's first scan of it has begun.
  const bool turned = waitUntil(
      [&] {
        auto* next = DisplayWalk::shown<QAbstractButton>(QStringLiteral("continueScanLightSourceBtn"));
        return clicked && next && next->isEnabled() &&
               ((measuringRow(labelShows("_messageLabel")) >= 1 &&
                 vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorPendingCount)) == 0) ||
                scansBegun.count() > 0);
      },
      30000);
  onCommandToInstrument() = nullptr;
  EXPECT_TRUE(clicked) << "the page did not take the film's back";
  if (turned)
    walk.keepScreenshot(QStringLiteral("BaseWalkFilmHandheld.SetUpChart"));
  return turned;
}

void expectTheTemplateReadOnItsCells(const char* when);

// On a busy host (host) the user reads each set-up page a while before its
// Continue, and on the first chart goes back to a row already read once the
// page asks for the ninth; every reading of both charts is checked against
// its own patch.
void toTheStep(const char* button, int step);
void everyFilmPrintAsksAndYesKeeps(const char* over);
void theTemplateAloneAnewOverTheSecondChart(DisplayWalk& walk, bool secondWhole);
void aNewFirstChartOverTheSecondChart(DisplayWalk& walk, const char* print, bool secondWhole);

void walkTheHandheldFilmRoute(DisplayWalk& walk, BusyHost* host) {
  ASSERT_NO_FATAL_FAILURE(walk.waitForLandingPage());
  ASSERT_NO_FATAL_FAILURE(walk.clickShown(QStringLiteral("_proModeButton")));
  ASSERT_NO_FATAL_FAILURE(walk.chooseItem(QStringLiteral("cbColorSpace"), QStringLiteral("CMYK Printer")));
  ASSERT_NO_FATAL_FAILURE(walk.clickShown(QStringLiteral("btnTransmissiveProfiling")));
  ASSERT_NO_FATAL_FAILURE(printTheFilmChart(walk, 59));

  // The set-up pages read for two seconds of the simulated world: the
  // handheld's user, told the scan is set up, scans its first row before
  // the click.
  FilmHandheldUser user;
  if (host)
    user.readSetUpMs = worldSpan(2000);
  ASSERT_NO_FATAL_FAILURE(walk.clickNext());
  ASSERT_TRUE(waitUntil([] { return currentStep() == 60; }, 20000)) << DisplayWalk::describeScreen();
  ASSERT_NO_FATAL_FAILURE(measureHandheldFilmPage(60, 300000, user));
  ASSERT_NO_FATAL_FAILURE(expectTheTemplateReadOnItsCells("the handheld route's light box"));
  // Without the busy host the user reads the film's back with the page's
  // own Measure, not the instrument's button: the page then turns to
  // setting up the chart's scan.
  if (!host)
    vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorSetAutoScan), false);
  ASSERT_NO_FATAL_FAILURE(walk.clickNext());
  ASSERT_TRUE(waitUntil([] { return currentStep() == 61; }, 20000)) << DisplayWalk::describeScreen();
  if (!host) {
    const bool turned = measureTheFilmsBackByThePage(walk);
    ASSERT_TRUE(turned) << "the page did not turn to the chart's set-up after the film's back was measured\n"
                        << DisplayWalk::describeScreen();
  }
  FilmHandheldUser firstChart = user;
  bool wentBack = false, askedOnNext = false;
  if (host)
    firstChart.along = [&walk, &wentBack, &askedOnNext, host](const QString& message) {
      // Mid-chart the user puts the handheld back on the fifth row and
      // clicks it; the page asks for it and the scans go on from there.
      // The page is looked at between events, and a busy host can hold a
      // row's message up past the next one: the user acts on the first row
      // seen at or past the one named, not on that message alone.
      const int row = measuringRow(message);
      if (!wentBack && row >= 9) {
        wentBack = true;
        host->pause(true);
        // The user lifts the handheld first: a scan already under way lands
        // on the row it was made on, and the instrument takes the page's
        // word on it, before the hand moves and the row is clicked. A scan
        // landing after the click would be kept as the fifth row's.
        auto& device = vdt::binder::korvelDevice();
        const auto landed = [&device] {
          return waitUntil(
              [&device] {
                return device.call(VDT_FN(KvSimulatorUserScansUnderWay)) == 0 &&
                       device.call(VDT_FN(KvSimulatorPendingCount)) == 0;
              },
              20000);
        };
        device.call(VDT_FN(KvSimulatorSetAutoScan), false);
        EXPECT_TRUE(landed()) << "the handheld's scan under way did not land";
        // The print's first page is the template; the chart is its second.
        device.call(VDT_FN(KvSimulatorSetHandheldPosition), int64_t(1), int64_t(4), int64_t(0));
        clickChartRow(5);
        EXPECT_TRUE(labelShows("_messageLabel").startsWith(QLatin1String("Measuring row 5 of ")))
            << labelShows("_messageLabel").toStdString();
        // Once the instrument has taken what the click sent it, the user
        // scans the row clicked, and goes on by itself from there (scanned
        // first, so that a row the page asked for meanwhile is not scanned
        // again once the user is back).
        EXPECT_TRUE(landed()) << "the instrument did not take the row clicked";
        device.call(VDT_FN(KvSimulatorTriggerReading), "Za Dav 3");
        device.call(VDT_FN(KvSimulatorSetAutoScan), true);
        host->pause(false);
      }
      // Next from the chart measured in part asks as Home does; the user
      // keeps the measurement, and the step and its scan go on.
      if (wentBack && !askedOnNext && row >= 12) {
        askedOnNext = true;
        const auto asked = answers::message(QStringLiteral("measured only in part"), QStringLiteral("Yes"));
        walk.clickNext();
        EXPECT_TRUE(waitUntil([&] { return *asked; }, 20000))
            << answers::unexpected().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(currentStep(), 61);
      }
    };
  ASSERT_NO_FATAL_FAILURE(measureHandheldFilmPage(61, kMeasuringLimitMs, firstChart));
  EXPECT_EQ(wentBack, host != nullptr);
  EXPECT_EQ(askedOnNext, host != nullptr);
  ASSERT_NO_FATAL_FAILURE(expectEveryReadingOnItsPatch("first chart"));
  walk.keepScreenshot(QStringLiteral("%1.FirstChart").arg(host ? "BaseWalkFilmHandheldBusy" : "BaseWalkFilmHandheld"));
  for (int i = 0; i < 12 && currentStep() != 67; ++i) {
    const int before = currentStep();
    std::fprintf(stderr, "film handheld: on step %d\n", before);
    if (!host)
      walk.keepScreenshot(QStringLiteral("BaseWalkFilmHandheld.Step%1").arg(before));
    if (before == 63) {
      // The second chart made from the first one's readings, then printed.
      ASSERT_NO_FATAL_FAILURE(walk.clickShown(QStringLiteral("generateFirstPatchSetButton"), 60000));
      const QString second = vdt::test::homeFolder() + QStringLiteral("/Second Film Chart.pdf");
      answers::printToPdf(second);
      ASSERT_NO_FATAL_FAILURE(walk.clickShown(QStringLiteral("_btnPrint"), 120000));
      ASSERT_TRUE(waitUntil([&] { return QFileInfo(second).size() > 0; }, 60000))
          << "the second chart was not printed; " << answers::unexpected().join(QLatin1Char('|')).toStdString();
    } else if (before == 64) {
      // The window manager's close request while the second chart's third
      // row is scanned asks before the readings go; Yes keeps the window,
      // and the scan goes on to the chart's end.
      const auto closeAsked = answers::message(
          QStringLiteral("lost when you leave this workflow"), QStringLiteral("Yes"), [&walk, host](QWidget*) {
            walk.keepScreenshot(QStringLiteral("%1.TheCloseAsks").arg(host ? "BaseWalkFilmHandheldBusy" : "BaseWalkFilmHandheld"));
          });
      bool closed = false;
      FilmHandheldUser secondChart = user;
      secondChart.along = [&walk, &closed](const QString& message) {
        // At the first row seen at or past the third: the rows read while
        // the set-up page is read, and a message a busy host holds up past
        // the next, are passed over.
        if (closed || measuringRow(message) < 3)
          return;
        closed = true;
        QCoreApplication::postEvent(walk.frame()->windowHandle(), new QCloseEvent);
      };
      // Without the busy host the user puts the handheld down part-way, and
      // each print of the first chart's step over the second chart read in
      // part asks; Yes keeps every sheet's rows. The chart is then read on.
      if (!host) {
        FilmHandheldUser inPart = secondChart;
        inPart.stopAt = [](const QString& message) { return measuringRow(message) >= 6; };
        ASSERT_NO_FATAL_FAILURE(measureHandheldFilmPage(64, kMeasuringLimitMs, inPart));
        vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorSetAutoScan), false);
        waitUntil([] { return vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorPendingCount)) == 0; }, 20000);
        answers::forget(closeAsked);
        ASSERT_NO_FATAL_FAILURE(everyFilmPrintAsksAndYesKeeps("the second chart read in part"));
        // No to the template alone and to the first chart alone: each new
        // print is read in its order, and the second chart's rows stay.
        ASSERT_NO_FATAL_FAILURE(theTemplateAloneAnewOverTheSecondChart(walk, false));
        ASSERT_NO_FATAL_FAILURE(aNewFirstChartOverTheSecondChart(walk, "_chartOnlyBtn", false));
        // The user takes the handheld up again as the step, shown, sets up
        // the row it asks for.
        vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorSetAutoScan), true);
        ASSERT_NO_FATAL_FAILURE(toTheStep("_transmissiveMeasurementButton2", 64));
      }
      ASSERT_NO_FATAL_FAILURE(measureHandheldFilmPage(64, kMeasuringLimitMs, secondChart));
      EXPECT_TRUE(closed);
      EXPECT_TRUE(*closeAsked) << "the close request asked nothing; "
                               << answers::unexpected().join(QLatin1Char('|')).toStdString();
      ASSERT_TRUE(walk.frame()->isVisible()) << "the window went with the film's readings";
      if (host)
        ASSERT_NO_FATAL_FAILURE(expectEveryReadingOnItsPatch("second chart"));
      else
        ASSERT_NO_FATAL_FAILURE(expectEveryReadingOnItsPatch("second chart read on after the prints asked"));
      // Over the second chart read whole the same; then each print, No.
      if (!host) {
        ASSERT_NO_FATAL_FAILURE(everyFilmPrintAsksAndYesKeeps("the second chart read whole"));
        ASSERT_NO_FATAL_FAILURE(theTemplateAloneAnewOverTheSecondChart(walk, true));
        for (const char* print : {"_chartOnlyBtn", "_printChartsBtn"})
          ASSERT_NO_FATAL_FAILURE(aNewFirstChartOverTheSecondChart(walk, print, true));
      }
    }
    ASSERT_NO_FATAL_FAILURE(walk.clickNext());
    ASSERT_TRUE(waitUntil([before] { return currentStep() != before; }, 20000)) << before << "\n" << DisplayWalk::describeScreen();
  }
  ASSERT_EQ(currentStep(), 67) << DisplayWalk::describeScreen();
  if (host)
    std::fprintf(stderr, "film handheld: the host held the program up for %d ms\n", host->heldUpMs());
  // The handheld's readings carry the instrument's noise, the table's
  // averaged head less of it: a little more is left.
  ASSERT_NO_FATAL_FAILURE(saveAndCheckTheFilmProfile(walk, QStringLiteral("Virtual Film Handheld"), 0.8, 2.6));
  walk.frame()->resize(walk.frame()->openingSize(QRect(0, 0, 1920, 1200)));
  QCoreApplication::processEvents();
}

} // namespace

TEST_F(BaseWalkFilmHandheld, TheFilmChartScannedWithTheHandheldToASavedFilmProfile) {
  walkTheHandheldFilmRoute(*this, nullptr);
}

// The same route on a busy host, bounded to the few minutes it takes: the
// first scan of each chart comes before the set-up page's Continue, and a
// row is clicked mid-chart; every reading lands on its own patch.
TEST_F(BaseWalkFilmHandheldBusy, TheFilmChartsScannedOnABusyHostLandOnTheirOwnPatches) {
  BusyHost host(240000);
  walkTheHandheldFilmRoute(*this, &host);
}

namespace {

// The readings the chart in view holds, patch by patch: each patch's place
// and the values of its first reading, in the scene's order.
QStringList readingsShown() {
  QStringList readings;
  auto* view = DisplayWalk::shown<QGraphicsView>(QStringLiteral("_colorChartView"));
  if (!view || !view->scene())
    return readings;
  for (QGraphicsItem* item : view->scene()->items()) {
    auto* shown = dynamic_cast<PatchControlItem*>(item);
    KvCT::Patch* patch = shown ? shown->patch() : nullptr;
    KvCT::MeasuredColorValue* measured = nullptr;
    KvCT::ColorValue* value = nullptr;
    if (!patch || !patch->measuredColorByIndex(0, measured) || !measured || !measured->colorValueByIndex(0, value) ||
        !value)
      continue;
    QString reading = QStringLiteral("%1/%2:").arg(patch->location().row() + 1).arg(patch->location().column() + 1);
    for (double c : value->coordinates())
      reading += QLatin1Char(' ') + QString::number(c, 'g', 8);
    readings << reading;
  }
  return readings;
}

// How the user leaves the first film chart mid-scan and comes back to it.
enum class AwayBy {
  // Next, the question answered No, to Profile Settings; then Previous.
  NextAnsweredNo,
  // Previous to the light box's page, measured before; then Next.
  PreviousThenNext,
};

// The handheld film route up to its first chart, left while the chart's
// ninth row is scanned; away, the user draws the instrument along the row
// all the same, then comes back. The page asks for the row it has no reading
// of, which the user scans; the chart completes with every reading on its
// own patch (and the light box's page keeps its own readings), and the
// route goes on.
void leaveTheFirstFilmChartMidScan(DisplayWalk& walk, AwayBy away) {
  ASSERT_NO_FATAL_FAILURE(walk.waitForLandingPage());
  ASSERT_NO_FATAL_FAILURE(walk.clickShown(QStringLiteral("_proModeButton")));
  ASSERT_NO_FATAL_FAILURE(walk.chooseItem(QStringLiteral("cbColorSpace"), QStringLiteral("CMYK Printer")));
  ASSERT_NO_FATAL_FAILURE(walk.clickShown(QStringLiteral("btnTransmissiveProfiling")));
  ASSERT_NO_FATAL_FAILURE(printTheFilmChart(walk, 59));
  ASSERT_NO_FATAL_FAILURE(walk.clickNext());
  ASSERT_TRUE(waitUntil([] { return currentStep() == 60; }, 20000)) << DisplayWalk::describeScreen();
  ASSERT_NO_FATAL_FAILURE(measureHandheldFilmPage(60, 300000));
  ASSERT_NO_FATAL_FAILURE(walk.clickNext());
  ASSERT_TRUE(waitUntil([] { return currentStep() == 61; }, 20000)) << DisplayWalk::describeScreen();

  bool left = false, back = false;
  QStringList lightBoxBefore, lightBoxAfter;
  // The user comes back once the scan it had under way as it left has
  // landed: a scan planned on the chart's page and made after the page asks
  // anew, before the instrument has taken that ask, would be kept as the
  // row asked for, and every later row would be read one place on.
  const auto comeBackOnceTheScanLanded = [] {
    auto& device = vdt::binder::korvelDevice();
    EXPECT_TRUE(waitUntil(
        [&device] {
          return device.call(VDT_FN(KvSimulatorUserScansUnderWay)) == 0 &&
                 device.call(VDT_FN(KvSimulatorPendingCount)) == 0;
        },
        20000))
        << "the handheld's scan under way did not land";
  };
  FilmHandheldUser user;
  user.along = [&](const QString& message) {
    // At the first row seen at or past the ninth: a held-up message can be
    // passed over.
    if (left || measuringRow(message) < 9)
      return;
    left = true;
    if (away == AwayBy::NextAnsweredNo) {
      const auto asked = answers::message(QStringLiteral("measured only in part"), QStringLiteral("No"));
      walk.clickNext();
      EXPECT_TRUE(waitUntil([&] { return *asked && currentStep() == 62; }, 20000))
          << answers::unexpected().join(QLatin1Char('|')).toStdString() << "\n" << DisplayWalk::describeScreen();
      // The user scans once the instrument has shown the page's word on the
      // row read last, as a hand does: the word is a command the instrument
      // takes in turn, while the walk's scan is at once. Taken after the
      // scan, a row stored just before the page was left (while its
      // question stood) would pass for this scan's answer, and every later
      // row would be read one place on.
      vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorRunFor), int64_t(0));
      vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorTriggerReading), "Za Dav 3");
      comeBackOnceTheScanLanded();
      walk.clickShown(QStringLiteral("_backButton"));
    } else {
      // The light box's page, measured whole, is shown again with its
      // readings when the user scans the film's row.
      walk.clickShown(QStringLiteral("_backButton"));
      EXPECT_TRUE(waitUntil(
          [] { return currentStep() == 60 && shownHandheldFilmView() && !labelShows("_messageLabel").isEmpty(); },
          20000))
          << DisplayWalk::describeScreen();
      lightBoxBefore = readingsShown();
      EXPECT_FALSE(lightBoxBefore.isEmpty());
      const QString told = labelShows("_messageLabel");
      vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorTriggerReading), "Za Dav 3");
      // The page shown answers the scan, whatever it makes of it. The
      // simulated user's own next press may have come first, and the page
      // then already says it turned a scan away: the same answer again
      // changes no text, and the readings below show what it kept.
      const bool answeredBefore = told.contains(QLatin1String("this scan was not stored"));
      EXPECT_TRUE(answeredBefore || waitUntil([&] { return labelShows("_messageLabel") != told; }, 20000))
          << "the scan went unanswered at \"" << told.toStdString() << "\"";
      std::fprintf(stderr, "film handheld: the light box's page says \"%s\"\n",
                   labelShows("_messageLabel").toLocal8Bit().constData());
      lightBoxAfter = readingsShown();
      walk.keepScreenshot(QStringLiteral("BaseWalkFilmHandheldPrevious.LightBoxScannedOver"));
      walk.clickNext();
    }
    back = waitUntil([] { return currentStep() == 61 && DisplayWalk::shown(QStringLiteral("_colorChartView")); }, 20000);
    EXPECT_TRUE(back) << DisplayWalk::describeScreen();
    std::fprintf(stderr, "film handheld: back on the first chart at \"%s\"\n",
                 labelShows("_messageLabel").toLocal8Bit().constData());
  };
  // The chart takes well under a minute; a page that waits on is stalled.
  ASSERT_NO_FATAL_FAILURE(measureHandheldFilmPage(61, 120000, user));
  ASSERT_TRUE(left && back);
  // Every patch holds a reading of its own patch.
  ASSERT_NO_FATAL_FAILURE(expectEveryReadingOnItsPatch("first chart"));
  // The light box's readings are its own, as read before the film.
  EXPECT_EQ(lightBoxAfter, lightBoxBefore);
  walk.keepScreenshot(away == AwayBy::NextAnsweredNo ? QStringLiteral("BaseWalkFilmHandheldLeft.FirstChart")
                                                     : QStringLiteral("BaseWalkFilmHandheldPrevious.FirstChart"));
  ASSERT_NO_FATAL_FAILURE(walk.clickNext());
  ASSERT_TRUE(waitUntil([] { return currentStep() == 62; }, 20000)) << DisplayWalk::describeScreen();
}

} // namespace

TEST_F(BaseWalkFilmHandheldLeft, TheFirstChartLeftByNextAndPreviousMidScanGoesOnOnItsOwnRows) {
  leaveTheFirstFilmChartMidScan(*this, AwayBy::NextAnsweredNo);
}

TEST_F(BaseWalkFilmHandheldPrevious, TheFirstChartLeftByPreviousAndNextMidScanGoesOnOnItsOwnRows) {
  leaveTheFirstFilmChartMidScan(*this, AwayBy::PreviousThenNext);
}

namespace {

// The light box's row scan is marked measured (its Measure Again offered).
bool lightBoxScanMarkedDone() {
  QWidget* row = DisplayWalk::shown(QStringLiteral("emissiveScanMeasureStatus"));
  auto* again = row ? row->findChild<QAbstractButton*>(QStringLiteral("measureAgainBtn")) : nullptr;
  return again && again->isVisible();
}

// The rows of the template the light box's page holds readings of, shown or
// not (its chart is out of sight while the scan's set-up page is shown).
int templateRowsRead() {
  QWidget* page = shownHandheldFilmView();
  auto* view = page ? page->findChild<QGraphicsView*>(QStringLiteral("_colorChartView")) : nullptr;
  QSet<int> rows;
  for (QGraphicsItem* item : view && view->scene() ? view->scene()->items() : QList<QGraphicsItem*>())
    if (auto* cell = dynamic_cast<PatchControlItem*>(item); cell && cell->patch() && cell->patch()->measuredColorCount() > 0)
      rows.insert(cell->patch()->location().row());
  return int(rows.size());
}

TestChartInfo* filmRecord();

// The light each cell of the template holds, summed over its spectrum.
double lightOfTheCell(const KvCT::Patch& cell) {
  KvCT::MeasuredColorValue* measured = nullptr;
  KvCT::ColorValue* spectrum = nullptr;
  if (!findMeasuredColorValueOfTypes(const_cast<KvCT::Patch*>(&cell), colorSpaceList(KvCT::KvCS_Spectral), measured) ||
      !findColorValueOfTypes(measured, colorSpaceList(KvCT::KvCS_Spectral), spectrum))
    return 0;
  const std::vector<double> bands = spectrum->coordinates();
  return std::accumulate(bands.begin(), bands.end(), 0.0);
}

// Every cell of the light box's template holds the bare box's light where
// the cell lies: the box's light falls off towards the template's corners,
// so each cell's reading over the box's level at its place is the same
// across the template, within the noise. A film row stored on a template
// row passes a fraction of the light, and is far off.
void expectTheTemplateReadOnItsCells(const char* when) {
  TestChartInfo* record = filmRecord();
  ASSERT_NE(record, nullptr) << when;
  const QList<KvCT::Patch>& cells = record->getLightTablePatches();
  ASSERT_FALSE(cells.isEmpty()) << when;
  // The cells as the template prints them, and the box under it has them.
  const double cellMm = TestChartWrapper().templateCellMm(*record);
  ASSERT_GT(cellMm, 0.0) << when;
  std::vector<std::pair<double, QString>> perLevel;
  for (const KvCT::Patch& cell : cells) {
    const QString place = QStringLiteral("row %1 column %2").arg(cell.location().row() + 1).arg(cell.location().column() + 1);
    const double level = vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorLightBoxLevel), int64_t(0),
                                                           (cell.location().column() + 0.5) * cellMm,
                                                           (cell.location().row() + 0.5) * cellMm);
    const double light = lightOfTheCell(cell);
    if (light <= 0 || level <= 0) {
      ADD_FAILURE() << when << ": no reading of the template at " << place.toStdString();
      continue;
    }
    perLevel.emplace_back(light / level, place);
  }
  ASSERT_FALSE(perLevel.empty()) << when;
  std::vector<std::pair<double, QString>> sorted = perLevel;
  std::sort(sorted.begin(), sorted.end());
  const double middle = sorted[sorted.size() / 2].first;
  std::fprintf(stderr, "%s: %d template cells, from %.4f to %.4f of the middle's light over the box's level\n", when,
               int(perLevel.size()), sorted.front().first / middle, sorted.back().first / middle);
  for (const auto& [ratio, place] : perLevel)
    EXPECT_NEAR(ratio / middle, 1.0, 0.015) << when << ": the template's reading at " << place.toStdString()
                                           << " is not the box's light there";
}

} // namespace

namespace {
void toTheStep(const char* button, int step);
} // namespace

// The handheld film route's light box, its Continue clicked at each row of
// the template: the user reads none, one, ... four rows of the template
// while the scan's set-up page is shown, and draws the instrument along the
// next one as Continue is clicked. Each time the template is read whole
// from there on, its every cell with a reading drawn, and asks for no row.
// Next over the template not yet read asks first; Yes stays. Each round
// after the first is a new print, the question over the light box's
// readings answered No, read from the template's first row; the first
// chart is then read against the last, every reading on its own patch.
TEST_F(BaseWalkFilmHandheldLateContinue, AContinueAtEachRowOfTheTemplateLeavesTheLightBoxReadWhole) {
  ASSERT_NO_FATAL_FAILURE(waitForLandingPage());
  ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("_proModeButton")));
  ASSERT_NO_FATAL_FAILURE(chooseItem(QStringLiteral("cbColorSpace"), QStringLiteral("CMYK Printer")));
  ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("btnTransmissiveProfiling")));
  ASSERT_NO_FATAL_FAILURE(printTheFilmChart(*this, 59));
  ASSERT_NO_FATAL_FAILURE(clickNext());
  ASSERT_TRUE(waitUntil([] { return currentStep() == 60; }, 20000)) << describeScreen();

  // Next over the light box not measured asks first; Yes stays on it.
  const auto stayAsked = answers::message(QStringLiteral("The light box is not measured yet"), QStringLiteral("Yes"));
  ASSERT_NO_FATAL_FAILURE(clickNext());
  EXPECT_TRUE(waitUntil([&] { return *stayAsked; }, 20000))
      << "Next over the unmeasured light box asked nothing; "
      << answers::unexpected().join(QLatin1Char('|')).toStdString();
  answers::forgetExpected();
  QCoreApplication::processEvents();
  ASSERT_EQ(currentStep(), 60) << describeScreen();

  for (int before = 0; before <= 4; ++before) {
    SCOPED_TRACE(testing::Message() << "Continue after " << before << " rows of the template");
    if (before > 0) {
      ASSERT_NO_FATAL_FAILURE(toTheStep("_transmissiveTestChartButton1", 59));
      const auto letGo = answers::message(QStringLiteral("The light box is measured, but no file keeps"),
                                          QStringLiteral("No"));
      ASSERT_NO_FATAL_FAILURE(
          printTheFilmChart(*this, 59, QStringLiteral("Late Continue %1.pdf").arg(before)));
      EXPECT_TRUE(*letGo) << "the print asked nothing";
      answers::forgetExpected();
      ASSERT_NO_FATAL_FAILURE(toTheStep("_transmissiveLightSourceButton", 60));
    }
    bool continued = false;
    FilmHandheldUser user;
    // The set-up page is read until the rows are read.
    user.readSetUpMs = std::numeric_limits<int>::max();
    user.along = [&](const QString&) {
      auto* next = shown<QAbstractButton>(QStringLiteral("continueScanLightSourceBtn"));
      if (continued || !next || !next->isEnabled() || templateRowsRead() < before)
        return;
      continued = true;
      EXPECT_EQ(templateRowsRead(), before);
      // The user scans the next row and clicks Continue as the scan ends:
      // the scan's word comes while the page takes the click.
      if (QApplication::activeWindow() != next->window()) {
        next->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(next->window(), 5000));
      }
      vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorTriggerReading), "Za Dav 3");
      QTest::mouseClick(next, Qt::LeftButton);
    };
    // The five rows take seconds; a page that waits on is stalled.
    ASSERT_NO_FATAL_FAILURE(measureHandheldFilmPage(60, 60000, user));
    ASSERT_TRUE(continued);
    QCoreApplication::processEvents();
    EXPECT_TRUE(lightBoxScanMarkedDone());
    // Every cell of the template drawn, each with its reading.
    auto* view = shown<QGraphicsView>(QStringLiteral("_colorChartView"));
    ASSERT_TRUE(view && view->scene()) << describeScreen();
    int cells = 0;
    for (QGraphicsItem* item : view->scene()->items())
      if (auto* cell = dynamic_cast<PatchControlItem*>(item); cell && cell->patch() && cell->isVisible())
        ++cells;
    EXPECT_GT(cells, 0) << "nothing drawn";
    EXPECT_EQ(readingsShown().size(), cells);
    ASSERT_NO_FATAL_FAILURE(expectTheTemplateReadOnItsCells("the template read past a late Continue"));
  }
  keepScreenshot(QStringLiteral("BaseWalkFilmHandheldLateContinue.LightBox"));

  ASSERT_NO_FATAL_FAILURE(clickNext());
  ASSERT_TRUE(waitUntil([] { return currentStep() == 61; }, 20000)) << describeScreen();
  ASSERT_NO_FATAL_FAILURE(measureHandheldFilmPage(61, kMeasuringLimitMs));
  ASSERT_NO_FATAL_FAILURE(expectEveryReadingOnItsPatch("first chart"));
}

namespace {

// The head-mismatch dialog, the next time it comes, answered with its Home;
// the flag turns true once it is.
std::shared_ptr<bool> goHomeFromTheMismatchDialog() {
  const auto answered = std::make_shared<bool>(false);
  answers::expect({[](QWidget* modal) {
                     return QLatin1String(modal->metaObject()->className()) == QLatin1String("M3MismatchDialog");
                   },
                   [answered](QWidget* modal) {
                     auto* buttons = modal->findChild<QDialogButtonBox*>(QStringLiteral("buttonBoxMismatchDlg"));
                     QAbstractButton* home = buttons ? buttons->button(QDialogButtonBox::Cancel) : nullptr;
                     EXPECT_TRUE(home && plain(home->text()) == QLatin1String("Home"));
                     *answered = true;
                     click(home);
                   }});
  return answered;
}

} // namespace

// The PLUS handheld with its M3 filter: the default chart scanned in M3, the
// filter swapped for the standard one mid-chart. The next scan brings the
// mismatch dialog, and its Home asks before the readings go: Yes keeps them
// and the Measurement step; the next time, No leaves for the landing page.
TEST_F(BaseWalkMismatchHome, TheMismatchDialogsHomeAsksBeforeTheReadingsGo) {
  // The M3 filter mounted on the landing page: the workflows that measure
  // in M3 say so, and the chart is read in M3.
  ASSERT_NO_FATAL_FAILURE(waitForLandingPage());
  ASSERT_TRUE(vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorSetHead), "Za Dav 3", "M3"));
  ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("_proModeButton")));
  ASSERT_NO_FATAL_FAILURE(chooseItem(QStringLiteral("cbColorSpace"), QStringLiteral("CMYK Printer")));
  ASSERT_TRUE(waitUntil(
      [] {
        QWidget* start = shown(QStringLiteral("btnPrinterProfiling"));
        auto* label = start ? start->findChild<QLabel*>(QStringLiteral("workflowStartButtonLabel")) : nullptr;
        return label && label->text().endsWith(QLatin1String(" (M3)"));
      },
      20000))
      << describeScreen();
  ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("btnPrinterProfiling")));
  ASSERT_TRUE(waitUntil([] { return currentStep() == 6; }, 20000)) << describeScreen();
  ASSERT_NO_FATAL_FAILURE(clickNext());
  // The PLUS handheld's large aperture lays the chart on pages of its own.
  QString pages;
  ASSERT_NO_FATAL_FAILURE(chartPagesShown(pages));
  ASSERT_NO_FATAL_FAILURE(printTheChart(*this, pages, QStringLiteral("Mismatch Chart.pdf")));
  ASSERT_NO_FATAL_FAILURE(clickNext());
  ASSERT_NO_FATAL_FAILURE(calibrateHandheldWhenAsked());
  ASSERT_TRUE(waitUntil([] { return labelShows("_messageLabel") == QLatin1String("Measuring row 4 on page 1"); },
                        kMeasuringLimitMs))
      << "the measuring stopped at \"" << labelShows("_messageLabel").toStdString() << "\"\n"
      << describeScreen();

  // The standard filter on, the next scan is refused; the dialog's Home
  // asks, and the user stays.
  auto home = goHomeFromTheMismatchDialog();
  auto stayed = answers::message(QStringLiteral("measured only in part"), QStringLiteral("Yes"));
  ASSERT_TRUE(vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorSetHead), "Za Dav 3", "Standard"));
  const ReadOnThePage read = readOnThePage();
  ASSERT_GE(read.rows, 3);
  ASSERT_TRUE(waitUntil([&] { return *home; }, 60000))
      << "no mismatch dialog; " << answers::unexpected().join(QLatin1Char('|')).toStdString() << "\n"
      << describeScreen();
  EXPECT_TRUE(waitUntil([&] { return *stayed; }, 20000))
      << "the dialog's Home asked nothing; " << answers::unexpected().join(QLatin1Char('|')).toStdString();
  QCoreApplication::processEvents();
  ASSERT_EQ(currentStep(), 8) << describeScreen();
  EXPECT_EQ(readOnThePage().patches, read.patches);
  std::fprintf(stderr, "mismatch: %d patches on %d rows kept\n", read.patches, read.rows);
  keepScreenshot(QStringLiteral("BaseWalkMismatchHome.Stayed"));

  // The user scans again with the wrong filter: the dialog once more, and
  // No on its Home's question leaves, the readings with it.
  home = goHomeFromTheMismatchDialog();
  const auto left = answers::message(QStringLiteral("measured only in part"), QStringLiteral("No"));
  vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorTriggerReading), "Za Dav 3");
  ASSERT_TRUE(waitUntil([&] { return *home; }, 60000))
      << "no mismatch dialog; " << answers::unexpected().join(QLatin1Char('|')).toStdString() << "\n"
      << describeScreen();
  EXPECT_TRUE(waitUntil([&] { return *left; }, 20000))
      << "the dialog's Home asked nothing; " << answers::unexpected().join(QLatin1Char('|')).toStdString();
  ASSERT_NO_FATAL_FAILURE(waitForLandingPage());
  answers::forgetExpected();
  EXPECT_TRUE(answers::unexpected().isEmpty()) << answers::unexpected().join(QLatin1Char('|')).toStdString();
}

namespace {

// The patches of the film page's chart that hold a reading, as its grid
// draws them, while the page shows it or one of its other pages (the
// film's back read again); -1 without the page.
HeldReadings heldOnTheFilmChart() {
  QGraphicsView* view = nullptr;
  for (QWidget* widget : QApplication::allWidgets())
    if (widget->isVisible() && widget->inherits("TransmissiveMeasurementView"))
      view = widget->findChild<QGraphicsView*>(QStringLiteral("_colorChartView"));
  if (!view || !view->scene())
    return {-1, {}};
  QList<KvCT::Patch> patches;
  for (QGraphicsItem* item : view->scene()->items())
    if (auto* shown = dynamic_cast<PatchControlItem*>(item); shown && shown->patch())
      patches << *shown->patch();
  return heldReadingsOf(patches);
}
int readingsOfTheFilmChart() { return heldOnTheFilmChart().patches; }

// The first film chart's page asks for a row with the handheld set up for
// the chart's scan, and the instrument has taken all it was sent with that.
bool filmChartReadyToScan() {
  KorvelDevice::ZaDav3DeviceController* handheld = TransmissiveMeasurementView::currentDeviceController();
  return currentStep() == 61 && measuringRow(labelShows("_messageLabel")) > 0 &&
         DisplayWalk::shown(QStringLiteral("_colorChartView")) && handheld && int(handheld->currentStep()) == 4 &&
         handheld->mode() == KorvelDevice::kKvDeviceModeScanningEmission() &&
         vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorPendingCount)) == 0;
}

// The rows the film chart's page holds as its user sees them: where the page
// asks for the handheld's calibration first (the viewing light's panel of
// the Lighting step starts the instrument's calibration afresh), the user
// calibrates, and the page draws its chart again.
HeldReadings heldOnTheFilmChartOnceCalibrated() {
  auto* calibrate = DisplayWalk::shown<QAbstractButton>(QStringLiteral("calibratePage1Btn"));
  if (currentStep() == 61 && calibrate && calibrate->isEnabled()) {
    std::fprintf(stderr, "film handheld: the chart's page asks for the calibration first\n");
    click(calibrate);
    EXPECT_TRUE(waitUntil(filmChartReadyToScan, 30000)) << DisplayWalk::describeScreen();
  }
  return heldOnTheFilmChart();
}

// On the first film chart's page: four of its rows read, and the handheld
// put down: the scan in hand, if any, is the last; a page the doors lead
// back to asks for a row nobody scans.
void readTheFilmChartsFirstRows() {
  FilmHandheldUser user;
  user.stopAt = [](const QString& message) { return measuringRow(message) >= 5; };
  ASSERT_NO_FATAL_FAILURE(measureHandheldFilmPage(61, 120000, user));
  vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorSetAutoScan), false);
  waitUntil([] { return vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorPendingCount)) == 0; }, 20000);
  QTest::qWait(200);
  ASSERT_GT(readingsOfTheFilmChart(), 0) << DisplayWalk::describeScreen();
}
// So from the light box's step, read, by Next.
void readTheFirstFilmChartInPart(DisplayWalk& walk) {
  ASSERT_NO_FATAL_FAILURE(walk.clickNext());
  ASSERT_TRUE(waitUntil([] { return currentStep() == 61; }, 20000)) << DisplayWalk::describeScreen();
  ASSERT_NO_FATAL_FAILURE(readTheFilmChartsFirstRows());
}

} // namespace

namespace {

// The files the chart doors are answered with, saved by the walk from the
// workflow itself: its chart, and a measurement of it read whole.
struct ChartDoorFiles {
  QString chart;
  QString measurement;
  int patches = 0;
};
ChartDoorFiles& chartDoorFiles() {
  static ChartDoorFiles files;
  return files;
}

void measureASmallChartAndSaveIt(DisplayWalk& walk);
void readTheChartAgain(DisplayWalk& walk);
void saveTheMeasurementAs(DisplayWalk& walk, const QString& path, const QString& filter);

} // namespace

// The door walk of the handheld film route over its first chart measured in
// part, in no file: the light box read, then four rows of the film chart,
// where the user puts the handheld down. Every control of the window, and
// its close request, keeps the rows or asks first (Next says they stay with
// the workflow), and Yes keeps them.
// The walk in two parts, side by side: this one's part of the steps.
void filmDoors(DisplayWalk& walk, int part) {
  int prints = 0;
  DoorOptions options;
  options.part = part;
  options.parts = 2;
  options.keptBy = QStringList{QStringLiteral("saved successfully")};
  options.readingsHeld = heldOnTheFilmChartOnceCalibrated;
  // The workflow holds the light box and the film's back besides the chart:
  // a file kept the readings only where it gives each back, a reading by its
  // spectrum where it has one, as the program keeps it.
  options.listsHeld = [] {
    ListsHeld lists{{QStringLiteral("the first chart"), heldOnTheFilmChartOnceCalibrated()}};
    if (TestChartInfo* record = filmRecord()) {
      lists[QStringLiteral("the light box")] = readingsAsKept(record->getLightTablePatches());
      lists[QStringLiteral("the film's substrate")] = readingsAsKept(record->getReflectiveBackspotPatches());
    }
    return lists;
  };
  walk.everyDoorKeepsTheReadings(
      [&walk, &prints, &options] {
        DisplayWalk& w = walk;
        vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorSetAutoScan), true);
        ASSERT_NO_FATAL_FAILURE(startCmykPrinterWorkflow(w, QStringLiteral("btnTransmissiveProfiling")));
        // Each state on a print of its own, into a file of its own; the
        // workflow saved before its charts are measured is the one Load
        // Workflow offers over the readings.
        ASSERT_NO_FATAL_FAILURE(printTheFilmChart(w, 59, QStringLiteral("Film Doors %1.pdf").arg(++prints)));
        // The first chart and the light box's readings, saved from their
        // steps once, and a profile of the program's are the files the
        // steps' dialogs and drops get.
        const QString chart = vdt::test::homeFolder() + QStringLiteral("/Door Film Chart.t1xf");
        const QString lightBox = vdt::test::homeFolder() + QStringLiteral("/Door Film Light Box.lb1xf");
        if (!QFileInfo::exists(chart))
          ASSERT_NO_FATAL_FAILURE(saveTheStepsFile(w, QStringLiteral("exportTestChartDataBtn"), chart));
        const QString name = QStringLiteral("Film Doors %1").arg(prints);
        ASSERT_NO_FATAL_FAILURE(saveTheWorkflow(w, name));
        options.workflowFile = savedFile(name + QStringLiteral(".pwxf"));
        ASSERT_FALSE(options.workflowFile.isEmpty()) << "no workflow file";
        ASSERT_NO_FATAL_FAILURE(w.clickNext());
        ASSERT_TRUE(waitUntil([] { return currentStep() == 60; }, 20000)) << DisplayWalk::describeScreen();
        ASSERT_NO_FATAL_FAILURE(measureHandheldFilmPage(60, 300000));
        if (!QFileInfo::exists(lightBox))
          ASSERT_NO_FATAL_FAILURE(saveTheStepsFile(w, QStringLiteral("exportMeasureDataBtn"), lightBox));
        options.files = {{chart, {}},
                         {lightBox, {}},
                         {shippedProfileInTheHome(QStringLiteral("VDT Generic CMYK Profile.icc"), QStringLiteral("Door CMYK.icc")), {}}};
        ASSERT_NO_FATAL_FAILURE(readTheFirstFilmChartInPart(w));
      },
      61, QStringLiteral("measured only in part"), options);
}

TEST_F(BaseWalkFilmDoors, EveryControlOverTheFirstFilmChartMeasuredInPartKeepsItOrAsksFirst) { filmDoors(*this, 0); }
TEST_F(BaseWalkFilmDoorsLaterSteps, EveryControlOverTheFirstFilmChartMeasuredInPartKeepsItOrAsksFirst) {
  filmDoors(*this, 1);
}

// The measured state of a printer door walk: its own print, into a file of
// its own, and its workflow saved before the chart is measured, the one Load
// Workflow offers over the readings (`options.workflowFile`); three rows
// read and the run cancelled on the fourth, and the handheld put down: a
// page the doors lead back to asks for the next row, which nobody scans.
void cancelAtTheFourthRowForTheDoors(DisplayWalk& walk, DoorOptions& options, const QString& pdfName,
                                     const QString& workflowName,
                                     const QString& workflow = QStringLiteral("btnPrinterProfiling")) {
  vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorSetAutoScan), true);
  ASSERT_NO_FATAL_FAILURE(cancelAtTheFourthRow(walk, pdfName, workflowName, workflow));
  options.workflowFile = savedFile(workflowName + QStringLiteral(".pwxf"));
  ASSERT_FALSE(options.workflowFile.isEmpty()) << "no workflow file";
  ASSERT_TRUE(waitUntil(
      [] {
        return labelShows("_messageLabel") == QLatin1String("Measuring is cancelled: the reading was not "
                                                            "stored. Click a row of the chart to go on measuring.");
      },
      60000))
      << "after Cancel: \"" << labelShows("_messageLabel").toStdString() << "\"";
  ASSERT_GE(readOnThePage().rows, 3);
  vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorSetAutoScan), false);
}

// The door walk over the default chart measured in part by the handheld,
// in no file: three rows read and the run cancelled on the fourth. Every
// control of the window, and its close request, keeps the rows or asks
// first, and Yes keeps them. Page Data's Save refuses the chart ("cannot be
// saved"): only a saved profile keeps its readings.
// The walk in two parts, side by side: this one's part of the steps. The
// first part presses the Test Chart step's controls, and the suite's next
// walk prints a chart of its own afterwards, from its first page.
void printerDoors(DisplayWalk& walk, int part) {
  int prints = 0;
  DoorOptions options;
  options.part = part;
  options.parts = 2;
  options.keptBy = QStringList{QStringLiteral("saved successfully")};
  options.readingsHeld = heldOnThePage;
  // A small chart read whole and its measurement saved, that chart's file
  // and a profile of the program's are the files the steps' dialogs and
  // drops get.
  ASSERT_NO_FATAL_FAILURE(measureASmallChartAndSaveIt(walk));
  options.files = {{chartDoorFiles().chart, {}},
                   {chartDoorFiles().measurement, {}},
                   {shippedProfileInTheHome(QStringLiteral("VDT Generic CMYK Profile.icc"), QStringLiteral("Door CMYK.icc")), {}}};
  // The chart read again and saved as a second file of it: the two the walk
  // averages once every reading is kept.
  if (part == 0) {
    ASSERT_NO_FATAL_FAILURE(readTheChartAgain(walk));
    const QString chartAgain = WorkspaceUtilities::measurementsPath(1) + QStringLiteral("Door Chart Again.mxf");
    ASSERT_NO_FATAL_FAILURE(saveTheMeasurementAs(walk, chartAgain, QStringLiteral("Measurement Files (*.mxf)")));
    options.averaged = QStringList{chartDoorFiles().measurement, chartAgain};
  }
  walk.everyDoorKeepsTheReadings(
      [&walk, &prints, &options] {
        ++prints;
        ASSERT_NO_FATAL_FAILURE(cancelAtTheFourthRowForTheDoors(walk, options, QStringLiteral("Chart Doors %1.pdf").arg(prints),
                                                                QStringLiteral("Doors %1").arg(prints)));
      },
      8, QStringLiteral("measured only in part"), options);
}

TEST_F(BaseWalkPrinterDoors, EveryControlOverAChartMeasuredInPartKeepsItOrAsksFirst) { printerDoors(*this, 0); }
TEST_F(BaseWalkPrinterDoorsLaterSteps, EveryControlOverAChartMeasuredInPartKeepsItOrAsksFirst) {
  printerDoors(*this, 1);
}

// The readings of the printer chart the program holds, by value.
QList<double> printerChartReadings() {
  TestChartInfo* chart = gMeasurementModel ? gMeasurementModel->testChartInfo() : nullptr;
  return chart ? readingsOf(chart->getCorePatches()) : QList<double>();
}

// The Patch Set step's "Number of generated patches" typed anew over the
// default chart measured in part by the handheld, in no file: the question
// comes at the Tab, and Yes keeps the rows read, by count and value, and the
// number the chart was made with; No lets them go with the new number, and
// nothing is left to ask about.
TEST_F(BaseWalkPrinterDoors, TheNumberOfPatchesTypedOverAChartMeasuredInPartAsksFirst) {
  const QString unkept = QStringLiteral("measured only in part");
  // The rows the walk before left go.
  answers::message(unkept, QStringLiteral("No"));
  vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorSetAutoScan), true);
  ASSERT_NO_FATAL_FAILURE(cancelAtTheFourthRow(*this, QStringLiteral("Chart Of The Patch Count.pdf")));
  answers::forgetExpected();
  ASSERT_TRUE(waitUntil([] { return labelShows("_messageLabel").startsWith(QLatin1String("Measuring is cancelled")); },
                        60000))
      << "after Cancel: \"" << labelShows("_messageLabel").toStdString() << "\"";
  vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorSetAutoScan), false);
  waitUntil([] { return vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorPendingCount)) == 0; }, 20000);
  const QList<double> held = printerChartReadings();
  ASSERT_FALSE(held.isEmpty()) << "no row was read";
  // The step says on entry that the workflow holds measured data: the
  // user reads it before typing. (Under load a second one has come.)
  const auto noticed = answers::message(QStringLiteral("The workflow contains measured data."), QStringLiteral("OK"));
  answers::message(QStringLiteral("The workflow contains measured data."), QStringLiteral("OK"));
  for (int tries = 0; currentStep() != 6 && tries < 4; ++tries) {
    const int at = currentStep();
    ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("_backButton")));
    ASSERT_TRUE(waitUntil([at] { return currentStep() != at; }, 20000)) << describeScreen();
  }
  ASSERT_EQ(currentStep(), 6) << describeScreen();
  ASSERT_TRUE(waitUntil([&] { return *noticed && !QApplication::activeModalWidget(); }, 20000))
      << "no notice on entry; " << answers::unexpected().join(QLatin1Char('|')).toStdString();
  const double before = sliderShows(QStringLiteral("_numberPatchesTss"));
  ASSERT_GT(before, 0) << describeScreen();
  const auto typeTheNumber = [](const QString& number) {
    auto* field = shown(QStringLiteral("_numberPatchesTss"))->findChild<QLineEdit*>();
    ASSERT_NO_FATAL_FAILURE(typeInto(field, number));
    QTest::keyClick(field, Qt::Key_Tab);
  };
  {
    const auto stayed = answers::message(unkept, QStringLiteral("Yes"));
    ASSERT_NO_FATAL_FAILURE(typeTheNumber(QStringLiteral("1000")));
    EXPECT_TRUE(waitUntil([&] { return *stayed; }, 10000))
        << "the number asked nothing; " << answers::unexpected().join(QLatin1Char('|')).toStdString();
    QCoreApplication::processEvents();
    EXPECT_EQ(sliderShows(QStringLiteral("_numberPatchesTss")), before);
    EXPECT_EQ(printerChartReadings(), held) << "Yes: the rows read went";
    answers::forgetExpected();
  }
  keepScreenshot(QStringLiteral("BaseWalkPrinterDoors.TheNumberKeptOverTheRows"));
  const auto dropped = answers::message(unkept, QStringLiteral("No"));
  ASSERT_NO_FATAL_FAILURE(typeTheNumber(QStringLiteral("1000")));
  EXPECT_TRUE(waitUntil([&] { return *dropped; }, 10000)) << answers::unexpected().join(QLatin1Char('|')).toStdString();
  answers::forgetExpected();
  EXPECT_TRUE(waitUntil([] { return sliderShows(QStringLiteral("_numberPatchesTss")) == 1000; }, 10000));
  EXPECT_TRUE(printerChartReadings().isEmpty()) << "No kept the rows";
  EXPECT_TRUE(MeasurementWidgetForm::confirmLeaving());
  EXPECT_TRUE(answers::unexpected().isEmpty()) << "the leave question asked about rows that are gone: "
                                               << answers::unexpected().join(QLatin1Char('|')).toStdString();
}

// The default chart by handheld, cancelled after a few rows. The window
// manager's close request then asks, as Home does, before the rows are lost;
// the user keeps them and the window stays. The workflow saved, the window
// closes without a question and the program quits; once it has, the walks'
// run starts it again in a process of its own in the same home, for the
// walk below.
TEST_F(BaseWalkPartSaved, AChartMeasuredInPartIsKeptOnCloseAndSavedWithItsReadings) {
  ASSERT_NO_FATAL_FAILURE(cancelAtTheFourthRow(*this, QStringLiteral("Chart Part Saved.pdf")));
  ASSERT_TRUE(waitUntil(
      [] {
        return labelShows("_messageLabel") == QLatin1String("Measuring is cancelled: the reading was not stored. "
                                                            "Click a row of the chart to go on measuring.");
      },
      60000))
      << "after Cancel: \"" << labelShows("_messageLabel").toStdString() << "\"";
  const ReadOnThePage kept = readOnThePage();
  ASSERT_GE(kept.rows, 3);

  // Page Data's Save refuses the incomplete chart before it asks for a file
  // name (a file dialog would be a window the walk did not expect).
  const auto refused = answers::message(QStringLiteral("The measurements are incomplete"), QStringLiteral("OK"),
                                        [](QWidget* box) {
                                          QDir().mkpath(QStringLiteral(VDT_WALK_OUTPUT));
                                          box->grab().save(QDir(QStringLiteral(VDT_WALK_OUTPUT))
                                                               .filePath(QStringLiteral("BaseWalkPartSaved.SaveRefused.png")));
                                        });
  ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("_saveButton")));
  EXPECT_TRUE(waitUntil([&] { return *refused; }, 10000))
      << answers::unexpected().join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(answers::unexpected().isEmpty()) << answers::unexpected().join(QLatin1Char('|')).toStdString();

  // The window manager's close request, as it reaches the window: the
  // program asks, the user keeps the measurement.
  QWindow* window = frame()->windowHandle();
  ASSERT_NE(window, nullptr);
  const auto keptAsked = answers::message(QStringLiteral("measured only in part"), QStringLiteral("Yes"),
                                          [](QWidget* box) {
                                            QDir().mkpath(QStringLiteral(VDT_WALK_OUTPUT));
                                            box->grab().save(QDir(QStringLiteral(VDT_WALK_OUTPUT))
                                                                 .filePath(QStringLiteral("BaseWalkPartSaved.AskedOnClose.png")));
                                          });
  const bool closedWhileUnsaved = window->close();
  EXPECT_TRUE(*keptAsked) << "the close asked nothing; "
                          << answers::unexpected().join(QLatin1Char('|')).toStdString();
  EXPECT_FALSE(closedWhileUnsaved);
  QCoreApplication::processEvents();
  ASSERT_TRUE(frame()->isVisible()) << "the window closed with the readings";
  EXPECT_EQ(currentStep(), 8);
  EXPECT_EQ(readOnThePage().patches, kept.patches);
  answers::forgetExpected();

  // Save Workflow keeps the readings there are with the workflow.
  ASSERT_NO_FATAL_FAILURE(saveTheWorkflow(*this, QStringLiteral("Part measured")));
  const QString saved = savedFile(QStringLiteral("Part measured.pwxf"));
  ASSERT_FALSE(saved.isEmpty()) << "no workflow file; " << answers::unexpected().join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(answers::unexpected().isEmpty()) << answers::unexpected().join(QLatin1Char('|')).toStdString();

  // Now the window closes without a question, and the program quits.
  EXPECT_TRUE(window->close());
  QCoreApplication::processEvents();
  EXPECT_FALSE(frame()->isVisible());
  EXPECT_TRUE(answers::unexpected().isEmpty()) << answers::unexpected().join(QLatin1Char('|')).toStdString();

  // The program quits once the walk is over; the walks' run then starts it
  // again (BaseWalkPartSavedAgain).
}

// The new start of the walk above: the saved workflow opened from the
// landing page comes back on Measurement with the rows read before, and
// measuring goes on from the first row without readings, where the user
// laid the handheld, to the chart's end; the profile built from it
// predicts the press.
TEST_F(BaseWalkPartSavedAgain, TheSavedWorkflowGoesOnFromItsFirstRowWithoutReadings) {
  if (!std::getenv(kEarlierHomeVariable))
    GTEST_SKIP() << "the new start of BaseWalkPartSaved, which runs it";
  const auto measuredTold = answers::message(QStringLiteral("Measurement successfully completed"), QStringLiteral("OK"));
  // The patch-set page, passed on the way, says the workflow holds readings.
  answers::message(QStringLiteral("The workflow contains measured data."), QStringLiteral("OK"));
  ASSERT_NO_FATAL_FAILURE(openTheSavedWorkflow(*this, QStringLiteral("Part measured.pwxf")));
  ReadOnThePage reopened;
  const bool readingsShown = waitUntil(
      [&] {
        reopened = readOnThePage();
        return currentStep() == 8 && reopened.rows > 0;
      },
      20000);
  ASSERT_TRUE(readingsShown) << "the workflow came back without the rows read before (" << reopened.rows
                             << " rows on step " << currentStep() << ")\n"
                             << describeScreen();
  ASSERT_GE(reopened.rows, 3);
  ASSERT_LT(reopened.rows, 26);
  // In a new start as in the start that walked other workflows before.
  expectTheSettingsStepsMarkedDone();
  // The way back to the landing page is offered as in any workflow.
  EXPECT_NE(shown(QStringLiteral("_homeButton")), nullptr) << "no Home button\n" << describeScreen();

  // The user lays the print under the handheld at the first row without
  // readings: the print's pages laid again, the head on that row's first
  // patch.
  const QString print = newestPrint();
  ASSERT_FALSE(print.isEmpty());
  QStringList laid = QDir(print).entryList({QStringLiteral("page-*.tif")}, QDir::Files, QDir::Name);
  ASSERT_FALSE(laid.isEmpty()) << print.toStdString();
  for (QString& page : laid)
    page = QDir(print).filePath(page);
  laid << QStringLiteral("--patch")
       << QStringLiteral("1:%1%2").arg(QChar(char16_t(u'A' + reopened.rows))).arg(1);
  QProcess laying;
  laying.start(QStringLiteral(VDT_PRESS_CHART), laid);
  ASSERT_TRUE(laying.waitForFinished(60000));
  ASSERT_EQ(laying.exitCode(), 0) << laying.readAllStandardError().toStdString();

  ASSERT_NO_FATAL_FAILURE(calibrateHandheldWhenAsked());
  // The row asked for and the rows held, seen at one moment: the simulated
  // user scans the row asked for as soon as the print lies under the head,
  // so on a busy host the walk may first look a row or two later.
  QString asked;
  int rowsThen = 0;
  ASSERT_TRUE(waitUntil(
      [&] {
        asked = labelShows("_messageLabel");
        rowsThen = readOnThePage().rows;
        return asked.startsWith(QLatin1String("Measuring row "));
      },
      60000))
      << "the page says \"" << asked.toStdString() << "\"\n" << describeScreen();
  EXPECT_GE(rowsThen, reopened.rows);
  EXPECT_EQ(asked, QStringLiteral("Measuring row %1 on page 1").arg(rowsThen + 1));
  keepScreenshot(QStringLiteral("BaseWalkPartSavedAgain.GoesOn"));
  ASSERT_NO_FATAL_FAILURE(measureOnToTheChartsEnd(*measuredTold));
  keepScreenshot(QStringLiteral("BaseWalkPartSavedAgain.Completed"));

  // The chart read whole, its last rows in no file: the window manager's
  // close request asks before the readings go; Yes keeps them, with the
  // window and the Measurement step.
  ASSERT_NO_FATAL_FAILURE(closeAndKeep(QStringLiteral("no file or profile keeps its readings"),
                                       QStringLiteral("BaseWalkPartSavedAgain.TheCloseAsks"), "the readings"));
  EXPECT_EQ(currentStep(), 8);
  EXPECT_TRUE(everyPatchRead());

  // The other doors ask as Home asks, and Yes keeps the chart: the saved
  // workflow opened over it from Load Workflow, and Back where it reads
  // "Home", on the first step.
  const QString unkept = QStringLiteral("no file or profile keeps its readings");
  answers::fileDialog(savedFile(QStringLiteral("Part measured.pwxf")));
  ASSERT_NO_FATAL_FAILURE(doorAsksAndYesKeeps(unkept, QStringLiteral("_loadWorkflowButton")));
  EXPECT_TRUE(everyPatchRead());
  // The patch-set page, on the way back, says the workflow holds readings.
  answers::message(QStringLiteral("The workflow contains measured data."), QStringLiteral("OK"));
  while (labelShows("_backLabel") != QLatin1String("Home")) {
    const int step = currentStep();
    ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("_backButton")));
    ASSERT_TRUE(waitUntil([&] { return currentStep() != step; }, 20000)) << describeScreen();
  }
  EXPECT_EQ(currentStep(), 6);
  ASSERT_NO_FATAL_FAILURE(doorAsksAndYesKeeps(unkept, QStringLiteral("_backButton")));
  for (const int step : {7, 8}) {
    ASSERT_NO_FATAL_FAILURE(clickNext());
    ASSERT_TRUE(waitUntil([step] { return currentStep() == step; }, 20000)) << describeScreen();
  }
  EXPECT_TRUE(everyPatchRead());

  // On ICC Profile, before the profile is made, Next reads "Home" and asks.
  double inkLimit = 0;
  for (const int step : {12, 13, 14}) {
    ASSERT_NO_FATAL_FAILURE(clickNext());
    ASSERT_TRUE(waitUntil([step] { return currentStep() == step; }, 20000)) << describeScreen();
    if (step == 13) {
      ASSERT_TRUE(waitUntil([] { return shown(QStringLiteral("_inkLimitTss")) != nullptr; }, 20000));
      inkLimit = sliderShows(QStringLiteral("_inkLimitTss"));
    }
  }
  ASSERT_GT(inkLimit, 0);
  ASSERT_TRUE(waitUntil([] { return shown(QStringLiteral("createProfileButton")) != nullptr; }, 20000))
      << describeScreen();
  EXPECT_EQ(labelShows("_nextLabel"), QStringLiteral("Home"));
  ASSERT_NO_FATAL_FAILURE(doorAsksAndYesKeeps(unkept, QStringLiteral("_nextButton")));
  EXPECT_TRUE(answers::unexpected().isEmpty()) << answers::unexpected().join(QLatin1Char('|')).toStdString();
  QString profile;
  ASSERT_NO_FATAL_FAILURE(saveTheProfileAs(*this, QStringLiteral("Virtual Press Part Saved"), profile));
  ASSERT_NO_FATAL_FAILURE(expectItPredictsThePress(profile, inkLimit));

  // The profile keeps the readings: Home leaves without a question, for the
  // landing page, where the next workflow starts.
  ASSERT_NO_FATAL_FAILURE(clickHome());
  ASSERT_NO_FATAL_FAILURE(waitForLandingPage());
  EXPECT_TRUE(answers::unexpected().isEmpty()) << answers::unexpected().join(QLatin1Char('|')).toStdString();
  if (!shown(QStringLiteral("btnPrinterProfiling")))
    ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("_proModeButton")));
  EXPECT_NE(shown(QStringLiteral("btnPrinterProfiling")), nullptr) << describeScreen();
  keepScreenshot(QStringLiteral("BaseWalkPartSavedAgain.BackHome"));
}

namespace {

// The patches of the chart on the measuring page that hold a reading, by
// the page they lie on.
QMap<int, int> readOnEachPage(int& patchesOfPageOne) {
  QMap<int, int> read;
  patchesOfPageOne = 0;
  for (QWidget* widget : QApplication::allWidgets()) {
    auto* page = qobject_cast<MeasurementViewBase*>(widget);
    if (!page || !page->isVisible() || !page->chart())
      continue;
    for (const KvCT::Patch& patch : page->chart()->getCorePatches()) {
      patchesOfPageOne += patch.location().page() == 1;
      if (patch.measuredColorCount() > 0)
        ++read[patch.location().page()];
    }
    break;
  }
  return read;
}

// The table's first page measured, the corners taught, until the page asks
// for page 2: page 1 read whole and no other. A run that stops on the way
// fails at once.
void readPageOneOnTheTable() {
  const auto cornersFound = answers::message(QStringLiteral("The corner patches have been located."), QStringLiteral("OK"));
  const bool notTold = false;
  TableMeasuring table;
  ASSERT_TRUE(table.measureUntil(QStringLiteral("Please place page 2 on the QeTarvo table"), notTold,
                                 QStringLiteral("Measuring stopped")) &&
              !table.lastSeen.startsWith(QLatin1String("Measuring stopped")))
      << "the measuring stopped at \"" << table.lastSeen.toStdString() << "\"; "
      << answers::unexpected().join(QLatin1Char('|')).toStdString() << "\n" << DisplayWalk::describeScreen();
  EXPECT_TRUE(*cornersFound);
  int pageOne = 0;
  const QMap<int, int> read = readOnEachPage(pageOne);
  ASSERT_GT(pageOne, 0);
  ASSERT_EQ(read.keys(), QList<int>{1});
  ASSERT_EQ(read.value(1), pageOne);
}

} // namespace

namespace {

// The user lays no other page on the table, and leaves it: a Measure
// pressed later finds nobody there.
void leaveTheTable() {
  vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorSetAutoScan), false);
  waitUntil([] { return vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorPendingCount)) == 0; }, 20000);
}

// Measure pressed with no page laid: the table waits for its corners, and
// the user cancels.
void cancelTheTablesWait() {
  const QPointer<QAbstractButton> cancel = DisplayWalk::shown<QAbstractButton>(QStringLiteral("cancelButton"));
  if (!cancel || !cancel->isEnabled())
    return;
  click(cancel);
  ASSERT_TRUE(waitUntil([&] { return !cancel || !cancel->isEnabled(); }, 20000))
      << "the table's run goes on after Cancel: \"" << labelShows("_messageLabel").toStdString() << "\"";
}

// The next page's pass on the scanning table, cancelled part-way: the user
// lays the page the table asks for and presses Measure, and once the table
// has read a row of it, presses Cancel, then leaves the table. The rows
// then held are those of the chart `patches` gives.
void cancelTheNextPagesPass(DoorOptions::PassCancelled& pass, const std::function<QList<KvCT::Patch>()>& patches) {
  const QList<KvCT::Patch> held = patches();
  const int before = MeasurementCompletion::rowsRead(held);
  ASSERT_GT(before, 0) << DisplayWalk::describeScreen();
  // The page after the last one read (the table counts its pages from 0).
  int next = 0;
  for (const KvCT::Patch& patch : held)
    if (patch.measuredColorCount() > 0)
      next = std::max(next, patch.location().page());
  std::fprintf(stderr, "door walk: before the pass the page shows %s: \"%s\"\n", qPrintable(labelShows("_pageLabel")),
               qPrintable(labelShows("_messageLabel")));
  // The page the pass reads is the one in view, which the page shows again
  // as the step comes back; the user turns there where the view shows
  // another.
  const QString nextPage = QStringLiteral("Page %1/").arg(next + 1);
  for (int turn = 0; turn < 8 && !labelShows("_pageLabel").startsWith(nextPage); ++turn) {
    const bool before = labelShows("_pageLabel").section(QLatin1Char('/'), 0, 0).mid(5).toInt() < next + 1;
    auto* turnButton = DisplayWalk::shown<QAbstractButton>(before ? QStringLiteral("_pageForwardButton")
                                                                  : QStringLiteral("_pageBackButton"));
    ASSERT_TRUE(turnButton && turnButton->isEnabled()) << DisplayWalk::describeScreen();
    ASSERT_NO_FATAL_FAILURE(click(turnButton));
  }
  ASSERT_TRUE(labelShows("_pageLabel").startsWith(nextPage)) << DisplayWalk::describeScreen();
  for (int sheet = 0; sheet < 2; ++sheet)
    answers::message(QStringLiteral("The corner patches have been located."), QStringLiteral("OK"));
  vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorSetTablePage), int64_t(next));
  vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorSetAutoScan), true);
  auto* measure = DisplayWalk::shown<QAbstractButton>(QStringLiteral("measureButton"));
  ASSERT_TRUE(measure && measure->isEnabled()) << DisplayWalk::describeScreen();
  click(measure);
  // The page's instructions gone through as they come.
  ASSERT_TRUE(waitUntil(
      [&] {
        if (auto* next = DisplayWalk::shown<QAbstractButton>(QStringLiteral("instructionContinueBtn")))
          click(next);
        return MeasurementCompletion::rowsRead(patches()) > before;
      },
      120000))
      << "the table read no row of the next page: \"" << labelShows("_messageLabel").toStdString() << "\"\n"
      << DisplayWalk::describeScreen();
  auto* cancel = DisplayWalk::shown<QAbstractButton>(QStringLiteral("cancelButton"));
  ASSERT_TRUE(cancel && cancel->isEnabled()) << DisplayWalk::describeScreen();
  click(cancel);
  ASSERT_TRUE(waitUntil([] { return labelShows("_messageLabel").startsWith(QLatin1String("Measuring cancelled")); }, 60000))
      << "\"" << labelShows("_messageLabel").toStdString() << "\"\n" << DisplayWalk::describeScreen();
  ASSERT_NO_FATAL_FAILURE(leaveTheTable());
  pass.rowsHeld = MeasurementCompletion::rowsRead(patches());
}

// The patches of the chart on the measuring page in view; none without one.
QList<KvCT::Patch> patchesOnThePage() {
  for (QWidget* widget : QApplication::allWidgets())
    if (auto* page = qobject_cast<MeasurementViewBase*>(widget); page && page->isVisible() && page->chart())
      return page->chart()->getCorePatches();
  return {};
}

// A door walk over a page read on a scanning table, in three parts: a saved
// profile keeps the page, and a Measure a door presses over the table the
// user left is cancelled. The next page's pass is cancelled part-way.
DoorOptions tablePageDoors(int part, std::function<HeldReadings()> held,
                           std::function<QList<KvCT::Patch>()> patches = patchesOnThePage) {
  DoorOptions options;
  options.part = part;
  options.parts = 3;
  options.keptBy = QStringList{QStringLiteral("saved successfully")};
  options.readingsHeld = std::move(held);
  options.afterPress = cancelTheTablesWait;
  options.cancelDuringAPass = [patches](DoorOptions::PassCancelled& pass) { cancelTheNextPagesPass(pass, patches); };
  return options;
}

}  // namespace

// The scanning table's chart with its first page read in Dual scan and the
// workflow saved: the save keeps the page's readings, so the window then
// closes without a question and the program quits; once it has, the walks'
// run starts it again in a process of its own in the same home, for the walk
// below.
TEST_F(BaseWalkTablePartSaved, APageReadOnTheTableIsSavedWithTheWorkflow) {
  QString pages;
  ASSERT_NO_FATAL_FAILURE(toTheTablesMeasurement(*this, QStringLiteral("Table Part Saved.pdf"), pages));
  ASSERT_GT(pages.toInt(), 1);
  ASSERT_NO_FATAL_FAILURE(readPageOneOnTheTable());

  ASSERT_NO_FATAL_FAILURE(saveTheWorkflow(*this, QStringLiteral("Table part measured")));
  const QString saved = savedFile(QStringLiteral("Table part measured.pwxf"));
  ASSERT_FALSE(saved.isEmpty()) << "no workflow file; " << answers::unexpected().join(QLatin1Char('|')).toStdString();
  // No "Error saving workflow".
  EXPECT_TRUE(answers::unexpected().isEmpty()) << answers::unexpected().join(QLatin1Char('|')).toStdString();

  // The save keeps the page: the window closes without a question, and the
  // program quits.
  QWindow* window = frame()->windowHandle();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->close());
  QCoreApplication::processEvents();
  EXPECT_FALSE(frame()->isVisible());
  EXPECT_TRUE(answers::unexpected().isEmpty()) << answers::unexpected().join(QLatin1Char('|')).toStdString();
}

// The new start of the walk above: the saved workflow opened from the
// landing page comes back on Measurement with page 1 read and the others
// not, and the table goes on with page 2 to the chart's end.
TEST_F(BaseWalkTablePartSavedAgain, TheSavedWorkflowComesBackWithItsPageAndGoesOn) {
  if (!std::getenv(kEarlierHomeVariable))
    GTEST_SKIP() << "the new start of BaseWalkTablePartSaved, which runs it";
  // The patch-set page, passed on the way, says the workflow holds readings.
  answers::message(QStringLiteral("The workflow contains measured data."), QStringLiteral("OK"));
  ASSERT_NO_FATAL_FAILURE(openTheSavedWorkflow(*this, QStringLiteral("Table part measured.pwxf")));
  int pageOne = 0;
  QMap<int, int> read;
  const bool readingsShown = waitUntil(
      [&] {
        read = readOnEachPage(pageOne);
        return currentStep() == 8 && !read.isEmpty();
      },
      20000);
  ASSERT_TRUE(readingsShown) << "the workflow came back without the page read before (step " << currentStep()
                             << ")\n" << describeScreen();
  ASSERT_GT(pageOne, 0);
  EXPECT_EQ(read.keys(), QList<int>{1});
  EXPECT_EQ(read.value(1), pageOne);

  // The page goes on with page 2, as it asked before the close: the user
  // lays it and measures on, to the chart's end; page 1 is not read again.
  EXPECT_TRUE(labelShows("_pageLabel").startsWith(QLatin1String("Page 2/"))) << labelShows("_pageLabel").toStdString();
  EXPECT_EQ(labelShows("_messageLabel"),
            QStringLiteral("Please place page 2 on the QeTarvo table and press \"Measure\" to continue..."));
  keepScreenshot(QStringLiteral("BaseWalkTablePartSavedAgain.GoesOnWithPageTwo"));
  const HeldReadings pageOneHeld = heldOnThePage();
  vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorSetTablePage), int64_t(1));
  std::vector<std::shared_ptr<const bool>> cornersFound;
  for (int page = 0; page < 4; ++page)
    cornersFound.push_back(
        answers::message(QStringLiteral("The corner patches have been located."), QStringLiteral("OK")));
  const auto measuredTold = answers::message(QStringLiteral("Measurement successfully completed"), QStringLiteral("OK"));
  TableMeasuring table;
  ASSERT_TRUE(table.measureUntil(QString(), *measuredTold))
      << "the measuring stopped at \"" << table.lastSeen.toStdString() << "\" after " << table.measures
      << " clicks on Measure\n" << describeScreen();
  EXPECT_EQ(table.lastSeen, QStringLiteral("Measurement completed successfully. Double Click to view Patch Data."));
  EXPECT_TRUE(everyPatchRead());
  read = readOnEachPage(pageOne);
  EXPECT_EQ(read.value(1), pageOne);
  EXPECT_TRUE(heldOnThePage().values.mid(0, pageOneHeld.values.size()) == pageOneHeld.values)
      << "page 1's readings changed";
  EXPECT_TRUE(table.cut.isEmpty()) << table.cut.join(QLatin1Char('\n')).toStdString();
}

namespace {

// A step shown by its step button, the boxes on the way dismissed.
void showTheStep(const char* button, int step) {
  KvGlossyButton* there = stepButton(button);
  ASSERT_TRUE(there) << button << " is not shown\n" << DisplayWalk::describeScreen();
  const auto told = std::make_shared<QStringList>();
  answers::cancelNext(told);
  click(there);
  ASSERT_TRUE(waitUntil([step] { return currentStep() == step; }, 20000))
      << button << ": " << told->join(QLatin1Char('|')).toStdString() << "\n" << DisplayWalk::describeScreen();
  waitUntil([] { return QApplication::activeModalWidget() == nullptr; }, 20000);
  answers::forgetExpected();
}

// The scan mode's radio on the step in view, its section opened by the
// button given when it is closed, chosen as the user clicks it.
void chooseTheScanMode(DisplayWalk& walk, const char* section, const QString& mode) {
  if (!DisplayWalk::shown(mode))
    ASSERT_NO_FATAL_FAILURE(walk.clickShown(QLatin1String(section)));
  ASSERT_NO_FATAL_FAILURE(clickAsTheUser(DisplayWalk::shown(mode)));
  waitUntil([] { return QApplication::activeModalWidget() == nullptr; }, 20000);
}

// From wherever the walk before left the program, a new chart printed into
// that PDF on the table and its page 1 read in Dual scan, in no file; the
// user then lays no other page.
void toPageOneReadInDualScan(DisplayWalk& walk, const QString& pdfName) {
  if (!DisplayWalk::shown(QStringLiteral("_landingsView"))) {
    answers::message(QStringLiteral("lost when you leave this workflow"), QStringLiteral("No"));
    ASSERT_NO_FATAL_FAILURE(walk.clickHome());
    answers::forgetExpected();
  }
  vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorSetAutoScan), true);
  QString pages;
  ASSERT_NO_FATAL_FAILURE(toTheTablesMeasurement(walk, pdfName, pages));
  ASSERT_NO_FATAL_FAILURE(readPageOneOnTheTable());
  leaveTheTable();
}

// The places (page, row, column) of the patches with readings on the
// measuring page in view, in the chart's order.
QList<std::tuple<int, int, int>> placesReadOnThePage() {
  QList<std::tuple<int, int, int>> places;
  for (QWidget* widget : QApplication::allWidgets())
    if (auto* page = qobject_cast<MeasurementViewBase*>(widget); page && page->isVisible() && page->chart()) {
      for (const KvCT::Patch& patch : page->chart()->getCorePatches())
        if (patch.measuredColorCount() > 0)
          places << std::make_tuple(patch.location().page(), patch.location().row(), patch.location().column());
      break;
    }
  return places;
}

bool checkedShown(const char* mode) {
  auto* radio = DisplayWalk::shown<QAbstractButton>(QLatin1String(mode));
  return radio && radio->isChecked();
}

}  // namespace

// The table's page 1 read in Dual scan, in no file, and Single scan chosen.
// On the measuring step the chart keeps its layout, but Single scan would
// read the rest of the chart under other conditions than the page: the one
// question comes first, and Yes puts Dual scan back and keeps the page (No,
// the walk below). A mode of the page's conditions (Dual spot) is taken
// without a word, the page on its patches. On the Test
// Chart step the mode lays the chart out anew in patches of other sizes,
// where the readings would stand on other patches: the one question comes
// first, alike.
TEST_F(BaseWalkTableDoors, AnotherScanModeKeepsAPageReadOnItsPatchesOrAsksFirst) {
  ASSERT_NO_FATAL_FAILURE(toPageOneReadInDualScan(*this, QStringLiteral("Table Modes.pdf")));
  const HeldReadings held = heldOnThePage();
  ASSERT_GT(held.patches, 0);
  ASSERT_TRUE(checkedShown("dualScan"));
  const qsizetype unexpected = answers::unexpected().size();

  // The measuring step: Single scan would read the rest of the chart in M0
  // alone beside a page read in M0, M1 and M2. The one question first, in a
  // setting's words; Yes keeps the page and the chart read on in Dual scan.
  const auto keptHere = answers::message(QStringLiteral("lost when you change this setting"), QStringLiteral("Yes"),
                                         [this](QWidget*) {
                                           EXPECT_TRUE(checkedShown("dualScan")) << "the radio moved";
                                           keepScreenshot(QStringLiteral("ScanModeOnTheMeasuringStepOverAPageRead"));
                                         });
  ASSERT_NO_FATAL_FAILURE(chooseTheScanMode(*this, "instrumentButton", QStringLiteral("singleScan")));
  EXPECT_TRUE(*keptHere) << "nothing asked; " << answers::unexpected().join(QLatin1Char('|')).toStdString();
  answers::forgetExpected();
  EXPECT_TRUE(checkedShown("dualScan"));
  EXPECT_TRUE(heldOnThePage() == held) << "the readings changed at the choice";
  // Dual spot reads the page's conditions: taken, nothing asked, the page
  // on its patches, also shown again.
  ASSERT_NO_FATAL_FAILURE(chooseTheScanMode(*this, "instrumentButton", QStringLiteral("dualSpotMode")));
  EXPECT_TRUE(checkedShown("dualSpotMode"));
  ASSERT_NO_FATAL_FAILURE(showTheStep("_testChartButton", 7));
  ASSERT_NO_FATAL_FAILURE(showTheStep("_measurementButton", 8));
  EXPECT_TRUE(heldOnThePage() == held) << "the readings stand on other patches once the page is shown again";
  ASSERT_NO_FATAL_FAILURE(chooseTheScanMode(*this, "instrumentButton", QStringLiteral("dualScan")));
  EXPECT_TRUE(checkedShown("dualScan"));
  EXPECT_TRUE(heldOnThePage() == held);

  // The Test Chart step: Yes keeps the page and the mode as they were.
  ASSERT_NO_FATAL_FAILURE(showTheStep("_testChartButton", 7));
  const auto kept = answers::message(QStringLiteral("lost when you change this setting"), QStringLiteral("Yes"),
                                     [this](QWidget*) { keepScreenshot(QStringLiteral("ScanModeOverAPageRead")); });
  ASSERT_NO_FATAL_FAILURE(chooseTheScanMode(*this, "deviceSetupButton", QStringLiteral("singleScan")));
  EXPECT_TRUE(*kept) << "nothing asked; " << answers::unexpected().join(QLatin1Char('|')).toStdString();
  answers::forgetExpected();
  EXPECT_TRUE(checkedShown("dualScan"));
  ASSERT_NO_FATAL_FAILURE(showTheStep("_measurementButton", 8));
  EXPECT_TRUE(heldOnThePage() == held) << "the readings stand on other patches";
  EXPECT_TRUE(checkedShown("dualScan") || !shown(QStringLiteral("dualScan")));

  // No lets the page go with the mode chosen.
  ASSERT_NO_FATAL_FAILURE(showTheStep("_testChartButton", 7));
  const auto letGo = answers::message(QStringLiteral("lost when you change this setting"), QStringLiteral("No"));
  ASSERT_NO_FATAL_FAILURE(chooseTheScanMode(*this, "deviceSetupButton", QStringLiteral("singleScan")));
  EXPECT_TRUE(*letGo);
  answers::forgetExpected();
  EXPECT_TRUE(checkedShown("singleScan"));
  ASSERT_NO_FATAL_FAILURE(showTheStep("_measurementButton", 8));
  EXPECT_EQ(heldOnThePage().patches, 0);
  // The table's mode put back for the walks after this one: over no
  // readings, nothing asked.
  ASSERT_NO_FATAL_FAILURE(chooseTheScanMode(*this, "instrumentButton", QStringLiteral("dualScan")));
  EXPECT_TRUE(checkedShown("dualScan"));
  EXPECT_EQ(answers::unexpected().size(), unexpected)
      << answers::unexpected().mid(unexpected).join(QLatin1Char('|')).toStdString();
}

// The table's page 1 read in Dual scan, and Single scan chosen on the
// measuring step: No to the one question lets the page go, and the chart is
// read afresh in Single scan from its first page.
TEST_F(BaseWalkTableDoors, AnotherScanModeOnTheMeasuringStepLetsThePageGoOnNoAndReadsTheChartAfresh) {
  ASSERT_NO_FATAL_FAILURE(toPageOneReadInDualScan(*this, QStringLiteral("Table Modes Afresh.pdf")));
  const HeldReadings firstRead = heldOnThePage();
  const auto firstPlaces = placesReadOnThePage();
  ASSERT_GT(firstRead.patches, 0);
  const qsizetype unexpected = answers::unexpected().size();

  const auto letGo = answers::message(QStringLiteral("lost when you change this setting"), QStringLiteral("No"));
  ASSERT_NO_FATAL_FAILURE(chooseTheScanMode(*this, "instrumentButton", QStringLiteral("singleScan")));
  EXPECT_TRUE(*letGo) << "nothing asked; " << answers::unexpected().join(QLatin1Char('|')).toStdString();
  answers::forgetExpected();
  EXPECT_TRUE(checkedShown("singleScan"));
  EXPECT_EQ(heldOnThePage().patches, 0);
  EXPECT_TRUE(labelShows("_pageLabel").startsWith(QLatin1String("Page 1/"))) << labelShows("_pageLabel").toStdString();

  // Nothing of the page is said kept: Measure reads the chart from page 1.
  EXPECT_EQ(labelShows("_messageLabel"),
            QStringLiteral("Press \"Measure\" to begin measuring. The QeTarvo will calibrate automatically."));

  // The layout kept, the sheet printed is still the chart: the user lays
  // page 1 again as the page asks, and it is read whole in Single scan onto
  // its own patches, as in Dual scan, and no other page.
  vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorSetTablePage), int64_t(0));
  vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorSetAutoScan), true);
  ASSERT_NO_FATAL_FAILURE(readPageOneOnTheTable());
  ASSERT_NO_FATAL_FAILURE(leaveTheTable());
  const HeldReadings afresh = heldOnThePage();
  EXPECT_EQ(afresh.patches, firstRead.patches);
  EXPECT_TRUE(placesReadOnThePage() == firstPlaces) << "page 1 read onto other patches";
  EXPECT_TRUE(checkedShown("singleScan"));

  // Dual scan put back for the walks after this one: over the page read
  // afresh the one question again, and No lets it go.
  const auto letGoAgain = answers::message(QStringLiteral("lost when you change this setting"), QStringLiteral("No"));
  ASSERT_NO_FATAL_FAILURE(chooseTheScanMode(*this, "instrumentButton", QStringLiteral("dualScan")));
  EXPECT_TRUE(*letGoAgain);
  answers::forgetExpected();
  EXPECT_TRUE(checkedShown("dualScan"));
  EXPECT_EQ(heldOnThePage().patches, 0);
  EXPECT_EQ(answers::unexpected().size(), unexpected)
      << answers::unexpected().mid(unexpected).join(QLatin1Char('|')).toStdString();
}

// The door walk over the scanning table's chart with its first page read in
// Dual scan, in no file: the table then waits for page 2, which the user
// does not lay. Every control of the window, and its close request, keeps
// the page or asks first, and Yes keeps it.
// The walk in three parts, side by side: this one's part of the steps.
void tableDoors(DisplayWalk& walk, int part) {
  int prints = 0;
  DoorOptions options = tablePageDoors(part, heldOnThePage);
  walk.everyDoorKeepsTheReadings(
      [&walk, &prints, &options] {
        vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorSetAutoScan), true);
        if (!DisplayWalk::shown(QStringLiteral("_landingsView")))
          ASSERT_NO_FATAL_FAILURE(walk.clickHome());
        // Each state on a print of its own, into a file of its own; the
        // workflow saved before its chart is measured is the one Load
        // Workflow offers over the readings.
        QString pages;
        const QString name = QStringLiteral("Table Doors %1").arg(++prints);
        // The table's patch set and chart, saved from their steps once (the
        // chart once the table has laid it anew), and a profile of the
        // program's are the files the steps' dialogs and drops get.
        const QString patchSet = vdt::test::homeFolder() + QStringLiteral("/Door Table Patch Set.pxf");
        const QString chart = vdt::test::homeFolder() + QStringLiteral("/Door Table Chart.txf");
        ASSERT_NO_FATAL_FAILURE(toTheTablesMeasurement(walk, name + QStringLiteral(".pdf"), pages, name,
                                                       QFileInfo::exists(patchSet) ? QString() : patchSet,
                                                       QFileInfo::exists(chart) ? QString() : chart));
        options.files = {{chart, {}},
                         {patchSet, {}},
                         {shippedProfileInTheHome(QStringLiteral("VDT Generic CMYK Profile.icc"), QStringLiteral("Door CMYK.icc")), {}}};
        options.workflowFile = savedFile(name + QStringLiteral(".pwxf"));
        ASSERT_FALSE(options.workflowFile.isEmpty()) << "no workflow file";
        ASSERT_GT(pages.toInt(), 1);
        ASSERT_NO_FATAL_FAILURE(readPageOneOnTheTable());
        ASSERT_NO_FATAL_FAILURE(leaveTheTable());
      },
      8, QStringLiteral("measured only in part"), options);
}

TEST_F(BaseWalkTableDoors, EveryControlOverAPageReadOnTheTableKeepsItOrAsksFirst) { tableDoors(*this, 0); }
TEST_F(BaseWalkTableDoorsLaterSteps, EveryControlOverAPageReadOnTheTableKeepsItOrAsksFirst) { tableDoors(*this, 1); }
TEST_F(BaseWalkTableDoorsLastSteps, EveryControlOverAPageReadOnTheTableKeepsItOrAsksFirst) { tableDoors(*this, 2); }

namespace {

// The film chart's readings the table's chart page holds, by count, value
// and place; -1 without the page in view.
HeldReadings heldOnTheTablesFilmChart() {
  for (QWidget* widget : QApplication::allWidgets())
    if (auto* page = qobject_cast<Tarvo3TransmissiveMeasurementView*>(widget);
        page && page->isVisible() && page->pageKind() != 0 && page->chart())
      return heldReadingsOf(page->chart()->getCorePatches());
  return {-1, {}};
}
QList<KvCT::Patch> patchesOfTheTablesFilmChart() {
  for (QWidget* widget : QApplication::allWidgets())
    if (auto* page = qobject_cast<Tarvo3TransmissiveMeasurementView*>(widget);
        page && page->isVisible() && page->pageKind() != 0 && page->chart())
      return page->chart()->getCorePatches();
  return {};
}

// The table's film page of that step run as its user runs it, the corners
// the simulated user teaches confirmed, until the page says it is measured
// or its message starts with `until`.
void measureOnTheFilmTable(int step, const QString& until) {
  ASSERT_TRUE(waitUntil([step] { return currentStep() == step; }, 20000)) << DisplayWalk::describeScreen();
  for (int sheet = 0; sheet < 8; ++sheet)
    answers::message(QStringLiteral("The corner patches have been located."), QStringLiteral("OK"));
  std::function<bool(const QString&)> stopAt;
  if (!until.isEmpty())
    stopAt = [until](const QString& message) { return message.startsWith(until); };
  ASSERT_NO_FATAL_FAILURE(measureTablePage(step, kMeasuringLimitMs, stopAt));
  answers::forgetExpected();
}

// The table's film route from the landing page to its chart's step: the
// chart printed with its template into that PDF, the film's back and the
// box with its light off read, the template read on the lit box. The
// route's files not yet in the home are saved by their steps on the way.
// (The route keeps no workflow file: its Save Workflow is off throughout.)
struct FilmTableFiles {
  QString chart = vdt::test::homeFolder() + QStringLiteral("/Door Table Film Chart.txf");
  QString spots = vdt::test::homeFolder() + QStringLiteral("/Door Table Film Spots.smxf");
  QString lightBox = vdt::test::homeFolder() + QStringLiteral("/Door Table Film Light Box.lbxf");
  QString measurement = vdt::test::homeFolder() + QStringLiteral("/Door Table Film Chart.tmxf");
};
void toTheFilmTablesChart(DisplayWalk& walk, const QString& name, const FilmTableFiles& files) {
  vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorSetAutoScan), true);
  readTheLightBoxNote();
  ASSERT_NO_FATAL_FAILURE(startCmykPrinterWorkflow(walk, QStringLiteral("btnTarvoTransmissiveProfiling")));
  ASSERT_TRUE(waitUntil([] { return currentStep() == 68; }, 20000)) << DisplayWalk::describeScreen();
  answers::forgetExpected();
  ASSERT_NO_FATAL_FAILURE(walk.clickNext());
  ASSERT_NO_FATAL_FAILURE(printTheFilmChart(walk, 69, name + QStringLiteral(".pdf")));
  if (!QFileInfo::exists(files.chart))
    ASSERT_NO_FATAL_FAILURE(saveTheStepsFile(walk, QStringLiteral("exportTestChartDataBtn"), files.chart));
  EXPECT_FALSE(DisplayWalk::shown<QWidget>(QStringLiteral("_saveWorkflowButton"))->isEnabled());

  ASSERT_NO_FATAL_FAILURE(walk.clickNext());
  ASSERT_TRUE(waitUntil([] { return currentStep() == 70 && !spotPageShown().isEmpty(); }, 20000))
      << DisplayWalk::describeScreen();
  if (spotPageShown() == QLatin1String("instructionsPage"))
    ASSERT_NO_FATAL_FAILURE(walk.clickShown(QStringLiteral("instructionContinueBtn")));
  ASSERT_NO_FATAL_FAILURE(walk.clickShown(QStringLiteral("measureBackSideBtn")));
  ASSERT_TRUE(waitUntil([] { return spotPageShown() == QLatin1String("instructionsPage"); }, 60000))
      << "the film's back was not read; " << spotPageShown().toStdString() << "\n" << DisplayWalk::describeScreen();
  ASSERT_NO_FATAL_FAILURE(walk.clickShown(QStringLiteral("instructionContinueBtn")));
  ASSERT_NO_FATAL_FAILURE(walk.clickShown(QStringLiteral("measureLightOffBtn")));
  ASSERT_TRUE(waitUntil([] { return spotPageShown() == QLatin1String("measurementsDonePage"); }, 60000))
      << "the dark box was not read; " << spotPageShown().toStdString() << "\n" << DisplayWalk::describeScreen();
  if (!QFileInfo::exists(files.spots))
    ASSERT_NO_FATAL_FAILURE(saveTheStepsFile(walk, QStringLiteral("exportMeasureDataBtn"), files.spots));

  ASSERT_NO_FATAL_FAILURE(walk.clickNext());
  ASSERT_NO_FATAL_FAILURE(measureOnTheFilmTable(71, QString()));
  if (!QFileInfo::exists(files.lightBox))
    ASSERT_NO_FATAL_FAILURE(saveTheStepsFile(walk, QStringLiteral("exportMeasureDataBtn"), files.lightBox));
  ASSERT_NO_FATAL_FAILURE(walk.clickNext());
  ASSERT_TRUE(waitUntil([] { return currentStep() == 72; }, 20000)) << DisplayWalk::describeScreen();
}

}  // namespace

// The door walk of the table's film route over its chart with the first
// page read, in no file: the film's back and the box read at the spot step,
// the template on the lit box, then page 1 of the film chart; the table then
// waits for page 2, which the user does not lay. Every control of the
// window, and its close request, keeps the page or asks first, and Yes
// keeps it.
// The walk in three parts, side by side: this one's part of the steps.
void filmTableDoors(DisplayWalk& walk, int part) {
  int prints = 0;
  DoorOptions options = tablePageDoors(part, heldOnTheTablesFilmChart, patchesOfTheTablesFilmChart);
  walk.everyDoorKeepsTheReadings(
      [&walk, &prints, &options] {
        const FilmTableFiles files;
        // The chart's measurement file needs the chart read whole: once, on
        // a print of its own, then left.
        if (!QFileInfo::exists(files.measurement)) {
          ASSERT_NO_FATAL_FAILURE(toTheFilmTablesChart(walk, QStringLiteral("Film Table Whole"), files));
          ASSERT_NO_FATAL_FAILURE(measureOnTheFilmTable(72, QString()));
          ASSERT_NO_FATAL_FAILURE(saveTheStepsFile(walk, QStringLiteral("exportMeasureDataBtn"), files.measurement));
          answers::message(QStringLiteral("lost when you leave this workflow"), QStringLiteral("No"));
          ASSERT_NO_FATAL_FAILURE(walk.clickHome());
          answers::forgetExpected();
        }
        // Each state on a print of its own, into a file of its own.
        const QString name = QStringLiteral("Film Table Doors %1").arg(++prints);
        ASSERT_NO_FATAL_FAILURE(toTheFilmTablesChart(walk, name, files));
        options.files = {{files.chart, {}},
                         {files.spots, {}},
                         {files.lightBox, {}},
                         {files.measurement, {}},
                         {shippedProfileInTheHome(QStringLiteral("VDT Generic CMYK Profile.icc"), QStringLiteral("Door CMYK.icc")), {}}};
        ASSERT_NO_FATAL_FAILURE(measureOnTheFilmTable(72, QStringLiteral("Please place page 2 on the QeTarvo table")));
        ASSERT_NO_FATAL_FAILURE(leaveTheTable());
      },
      72, QStringLiteral("measured only in part"), options);
}

TEST_F(BaseWalkFilmTableDoors, EveryControlOverAFilmPageReadOnTheTableKeepsItOrAsksFirst) { filmTableDoors(*this, 0); }
TEST_F(BaseWalkFilmTableDoorsLaterSteps, EveryControlOverAFilmPageReadOnTheTableKeepsItOrAsksFirst) {
  filmTableDoors(*this, 1);
}
TEST_F(BaseWalkFilmTableDoorsLastSteps, EveryControlOverAFilmPageReadOnTheTableKeepsItOrAsksFirst) {
  filmTableDoors(*this, 2);
}

namespace {

// The words of the one question over readings no file keeps, whatever it
// says of them.
const QString kKeepQuestion = QStringLiteral("Do you want to keep the measurement");

// A file of the walk's home, by name.
QString homeFile(const QString& name) { return vdt::test::homeFolder() + QLatin1Char('/') + name; }

// The file dragged from the desktop and let go over the middle of the
// control, as a user drops it.
void dropFileOn(QWidget* target, const QString& file) {
  ASSERT_TRUE(target && target->isVisible()) << DisplayWalk::describeScreen();
  EXPECT_TRUE(dropFiles(target, {file})) << "the drop was not taken";
}

// The step of that button in view, clicked in the workflow pane.
void toTheStep(const char* button, int step) {
  KvGlossyButton* stepIcon = stepButton(button);
  ASSERT_TRUE(stepIcon) << button << "\n" << DisplayWalk::describeScreen();
  if (currentStep() != step)
    click(stepIcon);
  ASSERT_TRUE(waitUntil([step] { return currentStep() == step; }, 20000)) << button << "\n" << DisplayWalk::describeScreen();
}

// The simulated user scans rows of the print on the press, as the page asks
// for them, until the page holds readings of that many rows; then puts the
// handheld down, the scan in hand the last. On a page that starts a chart
// afresh the user takes up the handheld and scans its first row unbidden:
// the handheld is told nothing new for a row as long as the last it read.
void scanRowsAndPutTheHandheldDown(int rows, bool firstRowUnbidden = false) {
  vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorSetAutoScan), true);
  if (firstRowUnbidden)
    vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorTriggerReading), "Za Dav 3");
  const bool read = waitUntil([rows] { return readOnThePage().rows >= rows; }, 120000);
  vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorSetAutoScan), false);
  waitUntil([] { return vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorPendingCount)) == 0; }, 20000);
  QCoreApplication::processEvents();
  ASSERT_TRUE(read) << "the page holds " << readOnThePage().rows << " rows; \"" << labelShows("_messageLabel").toStdString()
                    << "\"\n" << DisplayWalk::describeScreen();
}

// Every reading the measuring page holds lies on its own patch of the
// print: its L*a*b* is the virtual press's at the patch's inks, under one of
// the conditions, within the noise. A reading of another sheet or row is far
// off.
void expectThePrintersReadingsOnTheirPatches() {
  int read = 0, far = 0;
  QString worst;
  double largest = 0;
  for (QWidget* widget : QApplication::allWidgets()) {
    auto* page = qobject_cast<MeasurementViewBase*>(widget);
    if (!page || !page->isVisible() || !page->chart())
      continue;
    for (KvCT::Patch patch : page->chart()->getCorePatches()) {
      KvCT::ColorValue* target = nullptr;
      KvCT::MeasuredColorValue* measured = nullptr;
      KvCT::ColorValue* lab = nullptr;
      if (patch.measuredColorCount() == 0 || !patch.targetColor(target) || !target ||
          target->coordinates().size() < 4 ||
          !findMeasuredColorValueOfTypes(&patch, colorSpaceList(KvCT::KvCS_Lab), measured) ||
          !findColorValueOfTypes(measured, colorSpaceList(KvCT::KvCS_Lab), lab) || lab->coordinates().size() < 3)
        continue;
      ++read;
      const std::vector<double> inks = target->coordinates();
      const std::vector<double> c = lab->coordinates();
      const cmsCIELab shown{c[0], c[1], c[2]};
      double nearest = std::numeric_limits<double>::max();
      for (int condition = 0; condition < 3; ++condition) {
        const cmsCIELab press = pressLab({inks[0], inks[1], inks[2], inks[3]}, condition);
        nearest = std::min(nearest, cmsCIE2000DeltaE(&shown, &press, 1, 1, 1));
      }
      if (nearest > 5)
        ++far;
      if (nearest > largest) {
        largest = nearest;
        worst = QStringLiteral("page %1 row %2 column %3")
                    .arg(patch.location().page())
                    .arg(patch.location().row() + 1)
                    .arg(patch.location().column() + 1);
      }
    }
  }
  EXPECT_GT(read, 0) << DisplayWalk::describeScreen();
  EXPECT_EQ(far, 0) << far << " of " << read << " readings far from their patches; worst " << largest << " at "
                    << worst.toStdString();
}

// Printer Profiling on a chart of few patches (two hundred generated), saved as a
// chart file on its Test Chart step, printed and read whole by the handheld,
// and its measurement saved: the readings are kept in a file.
// From the Test Chart step of the printed chart, Next to Measurement: the
// handheld calibrated when asked and the chart read to its end, the
// program's word that it is measured answered, and the handheld put down.
void readThePrintedChartWhole(DisplayWalk& walk) {
  ASSERT_NO_FATAL_FAILURE(walk.clickNext());
  const auto measuredTold = answers::message(QStringLiteral("Measurement successfully completed"), QStringLiteral("OK"));
  vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorSetAutoScan), true);
  ASSERT_NO_FATAL_FAILURE(calibrateHandheldWhenAsked());
  ASSERT_TRUE(waitUntil(
      [&] { return labelShows("_messageLabel").startsWith(QLatin1String("Measurement completed")) && *measuredTold; },
      kMeasuringLimitMs))
      << "the measuring stopped at \"" << labelShows("_messageLabel").toStdString() << "\"\n"
      << DisplayWalk::describeScreen();
  vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorSetAutoScan), false);
  ASSERT_TRUE(everyPatchRead());
}

void measureASmallChartAndSaveIt(DisplayWalk& walk) {
  ChartDoorFiles& files = chartDoorFiles();
  ASSERT_NO_FATAL_FAILURE(startCmykPrinterWorkflow(walk, QStringLiteral("btnPrinterProfiling")));
  ASSERT_TRUE(waitUntil([] { return currentStep() == 6; }, 20000)) << DisplayWalk::describeScreen();
  auto* count = DisplayWalk::shown<QLineEdit>(QStringLiteral("_numberPatchesTss_lineEdit"));
  ASSERT_NO_FATAL_FAILURE(typeInto(count, QStringLiteral("200")));
  QTest::keyClick(count, Qt::Key_Return);
  ASSERT_TRUE(waitUntil(
      [] {
        const int patches = stepButton("_patchSetButton") ? stepButton("_patchSetButton")->metaInfo().toInt() : 0;
        return patches > 0 && patches < 400;
      },
      20000))
      << "the chart holds " << (stepButton("_patchSetButton") ? stepButton("_patchSetButton")->metaInfo().toStdString() : "")
      << " patches; the field says " << count->text().toStdString();
  files.patches = stepButton("_patchSetButton")->metaInfo().toInt();
  ASSERT_NO_FATAL_FAILURE(walk.clickNext());
  QString pages;
  ASSERT_NO_FATAL_FAILURE(chartPagesShown(pages));
  // Into the assets' folder of CMYK test charts, where the asset pane lists it.
  files.chart = WorkspaceUtilities::testChartsPath(1) + QStringLiteral("Door Chart.txf");
  answers::fileDialog(files.chart);
  ASSERT_NO_FATAL_FAILURE(walk.clickShown(QStringLiteral("_saveButton")));
  ASSERT_TRUE(waitUntil([&] { return QFileInfo(files.chart).size() > 0; }, 20000))
      << answers::unexpected().join(QLatin1Char('|')).toStdString();
  ASSERT_NO_FATAL_FAILURE(printTheChart(walk, pages, QStringLiteral("Door Chart.pdf")));
  ASSERT_NO_FATAL_FAILURE(readThePrintedChartWhole(walk));
  files.measurement = WorkspaceUtilities::measurementsPath(1) + QStringLiteral("Door Chart.mxf");
  answers::fileDialog(files.measurement);
  ASSERT_NO_FATAL_FAILURE(walk.clickShown(QStringLiteral("_saveButton")));
  ASSERT_TRUE(waitUntil([&] { return QFileInfo(files.measurement).size() > 0; }, 20000))
      << answers::unexpected().join(QLatin1Char('|')).toStdString();
}

// The file of that name under the asset pane's node clicked, then the
// pane's Alt shortcut of that key pressed, as a user chooses it there.
void chooseTheAsset(const QString& node, const QString& fileName, Qt::Key key) {
  auto* tree = DisplayWalk::shown<QTreeView>(QStringLiteral("assetTreeView"));
  ASSERT_TRUE(tree && tree->model()) << DisplayWalk::describeScreen();
  QModelIndex item;
  ASSERT_TRUE(waitUntil(
      [&] {
        tree->expandAll();
        QAbstractItemModel* model = tree->model();
        for (int row = 0; model && row < model->rowCount() && !item.isValid(); ++row) {
          const QModelIndex parent = model->index(row, 0);
          if (parent.data().toString() != node)
            continue;
          for (int child = 0; child < model->rowCount(parent) && !item.isValid(); ++child) {
            const QString text = model->index(child, 0, parent).data().toString();
            if (text == fileName || text == QFileInfo(fileName).completeBaseName())
              item = model->index(child, 0, parent);
          }
        }
        return item.isValid();
      },
      20000))
      << fileName.toStdString() << " is not under " << node.toStdString() << ": "
      << itemTexts(tree).join(QLatin1Char('|')).toStdString();
  tree->scrollTo(item);
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualRect(item).center());
  QTest::keyClick(tree, key, Qt::AltModifier);
  QCoreApplication::processEvents();
}

// The Measurement step over readings no file keeps: the small chart
// measured and saved first where it is not yet, then a new print read on
// its first row where the page holds none.
void toReadingsInNoFile(DisplayWalk& walk) {
  if (chartDoorFiles().measurement.isEmpty())
    ASSERT_NO_FATAL_FAILURE(measureASmallChartAndSaveIt(walk));
  ASSERT_NO_FATAL_FAILURE(toTheStep("_measurementButton", 8));
  if (everyPatchRead() || readOnThePage().patches <= 0) {
    ASSERT_NO_FATAL_FAILURE(toTheStep("_testChartButton", 7));
    const auto asked = answers::message(QStringLiteral("no file or profile keeps"), QStringLiteral("No"));
    static int prints = 0;
    ASSERT_NO_FATAL_FAILURE(printTheChart(walk, QStringLiteral("1"), QStringLiteral("Door Reprint %1.pdf").arg(++prints)));
    answers::forget(asked);
    ASSERT_NO_FATAL_FAILURE(toTheStep("_measurementButton", 8));
  }
  if (readOnThePage().patches <= 0)
    ASSERT_NO_FATAL_FAILURE(scanRowsAndPutTheHandheldDown(1, true));
  ASSERT_GT(readOnThePage().patches, 0) << DisplayWalk::describeScreen();
}

// A door pressed over the readings: the question comes first and Yes keeps
// them, by count and value, on the Measurement step. With a name, the
// screen under the question is kept as that picture.
void doorAsksAndYesKeepsTheReadings(const char* door, const std::function<void()>& press,
                                    const QString& shot = QString()) {
  ASSERT_NO_FATAL_FAILURE(toTheStep("_measurementButton", 8));
  const QStringList before = readingsShown();
  const int held = readOnThePage().patches;
  ASSERT_FALSE(before.isEmpty());
  const auto asked = answers::message(kKeepQuestion, QStringLiteral("Yes"), [shot](QWidget*) {
    if (!shot.isEmpty())
      keepScreenPicture(QStringLiteral(VDT_WALK_OUTPUT), shot);
  });
  ASSERT_NO_FATAL_FAILURE(press());
  EXPECT_TRUE(waitUntil([&] { return *asked; }, 20000))
      << door << " asked nothing; " << answers::unexpected().join(QLatin1Char('|')).toStdString();
  answers::forget(asked);
  ASSERT_NO_FATAL_FAILURE(toTheStep("_measurementButton", 8));
  EXPECT_EQ(readOnThePage().patches, held) << door;
  EXPECT_EQ(readingsShown(), before) << door;
}

// The Measurement step starts from none after the door's No: its first row
// asked for, and the print on the press read there on its own patches.
void expectTheChartMeasuredAfresh(const char* door) {
  ASSERT_NO_FATAL_FAILURE(toTheStep("_measurementButton", 8));
  EXPECT_EQ(readOnThePage().patches, 0) << door << "\n" << DisplayWalk::describeScreen();
  EXPECT_TRUE(waitUntil([] { return labelShows("_messageLabel") == QLatin1String("Measuring row 1 on page 1"); }, 20000))
      << door << ": \"" << labelShows("_messageLabel").toStdString() << "\"";
  ASSERT_NO_FATAL_FAILURE(scanRowsAndPutTheHandheldDown(1, true));
  expectThePrintersReadingsOnTheirPatches();
}

} // namespace

// A print over the chart's readings starts a new chart. Kept in a
// measurement file, they go without a question, and the Measurement step
// asks for the new sheet's first row; read there in part and in no file,
// the print asks first: Yes keeps them and prints nothing, No prints, and
// the new sheet is read from its first row on its own patches.
TEST_F(BaseWalkChartDoors, APrintOverTheReadingsStartsANewChartAfterTheQuestion) {
  ASSERT_NO_FATAL_FAILURE(measureASmallChartAndSaveIt(*this));
  ASSERT_NO_FATAL_FAILURE(toTheStep("_testChartButton", 7));
  ASSERT_NO_FATAL_FAILURE(printTheChart(*this, QStringLiteral("1"), QStringLiteral("Door Print 1.pdf")));
  EXPECT_TRUE(answers::unexpected().isEmpty()) << answers::unexpected().join(QLatin1Char('|')).toStdString();
  ASSERT_NO_FATAL_FAILURE(expectTheChartMeasuredAfresh("a print over readings a file keeps"));

  const QString printed = newestPrint();
  ASSERT_NO_FATAL_FAILURE(doorAsksAndYesKeepsTheReadings("Print", [this] {
    ASSERT_NO_FATAL_FAILURE(toTheStep("_testChartButton", 7));
    ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("_btnPrint")));
  }, QStringLiteral("BaseWalkChartDoors.ThePrintAsks")));
  EXPECT_EQ(newestPrint(), printed) << "a print was made over Yes";
  answers::forgetExpected();

  ASSERT_NO_FATAL_FAILURE(toTheStep("_testChartButton", 7));
  const auto asked = answers::message(kKeepQuestion, QStringLiteral("No"));
  ASSERT_NO_FATAL_FAILURE(printTheChart(*this, QStringLiteral("1"), QStringLiteral("Door Print 2.pdf")));
  EXPECT_TRUE(*asked) << "the print asked nothing";
  ASSERT_NO_FATAL_FAILURE(expectTheChartMeasuredAfresh("a print over readings in no file"));
}

// A chart file loaded over readings no file keeps asks first, by each way
// it comes: the Test Chart step's Load, a drop on the Patch Set or the Test
// Chart step button from the Measurement step, the asset pane's Select as
// Test Chart. Yes keeps the readings; No loads the chart, which is printed
// and read from its first row.
TEST_F(BaseWalkChartDoors, AChartLoadedOverTheReadingsAsksFirst) {
  ASSERT_NO_FATAL_FAILURE(toReadingsInNoFile(*this));
  const QString chart = chartDoorFiles().chart;
  ASSERT_NO_FATAL_FAILURE(doorAsksAndYesKeepsTheReadings("the Test Chart step's Load", [this, chart] {
    ASSERT_NO_FATAL_FAILURE(toTheStep("_testChartButton", 7));
    answers::fileDialog(chart);
    ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("_importButton")));
  }));
  ASSERT_NO_FATAL_FAILURE(doorAsksAndYesKeepsTheReadings("a drop on the Patch Set step", [chart] {
    ASSERT_NO_FATAL_FAILURE(dropFileOn(stepButton("_patchSetButton"), chart));
  }));
  ASSERT_NO_FATAL_FAILURE(doorAsksAndYesKeepsTheReadings("a drop on the Test Chart step", [chart] {
    ASSERT_NO_FATAL_FAILURE(dropFileOn(stepButton("_testChartButton"), chart));
  }));
  ASSERT_NO_FATAL_FAILURE(doorAsksAndYesKeepsTheReadings("the asset pane on the Test Chart step", [chart] {
    ASSERT_NO_FATAL_FAILURE(toTheStep("_testChartButton", 7));
    ASSERT_NO_FATAL_FAILURE(chooseTheAsset(QStringLiteral("Test Charts"), QFileInfo(chart).fileName(), Qt::Key_T));
  }));
  answers::forgetExpected();

  ASSERT_NO_FATAL_FAILURE(toTheStep("_testChartButton", 7));
  const auto asked = answers::message(kKeepQuestion, QStringLiteral("No"));
  const auto offered = answers::message(QStringLiteral("copy this file to the"), QStringLiteral("No"));
  answers::fileDialog(chart);
  ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("_importButton")));
  EXPECT_TRUE(waitUntil([&] { return *asked; }, 20000)) << "the Load asked nothing";
  answers::forget(offered);
  ASSERT_NO_FATAL_FAILURE(toTheStep("_measurementButton", 8));
  EXPECT_EQ(readOnThePage().patches, 0) << "the loaded chart holds readings";
  // The chart loaded is printed, then read: its print asks nothing over a
  // chart without readings.
  ASSERT_NO_FATAL_FAILURE(toTheStep("_testChartButton", 7));
  QString pages;
  ASSERT_NO_FATAL_FAILURE(chartPagesShown(pages));
  ASSERT_NO_FATAL_FAILURE(printTheChart(*this, pages, QStringLiteral("Door Loaded Chart.pdf")));
  ASSERT_NO_FATAL_FAILURE(expectTheChartMeasuredAfresh("a chart loaded over readings in no file"));
}

// A measurement file loaded on the Measurement step over readings no file
// keeps asks first, by its Load, a drop on its step button and the asset
// pane's Select as Measurement: Yes keeps the readings, No puts the file's
// whole chart in their place.
TEST_F(BaseWalkChartDoors, AMeasurementFileLoadedOverTheReadingsAsksFirst) {
  ASSERT_NO_FATAL_FAILURE(toReadingsInNoFile(*this));
  const QString measurement = chartDoorFiles().measurement;
  ASSERT_NO_FATAL_FAILURE(doorAsksAndYesKeepsTheReadings("the Measurement step's Load", [this, measurement] {
    answers::fileDialog(measurement);
    ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("_importButton")));
  }));
  ASSERT_NO_FATAL_FAILURE(doorAsksAndYesKeepsTheReadings("a drop on the Measurement step", [measurement] {
    ASSERT_NO_FATAL_FAILURE(dropFileOn(stepButton("_measurementButton"), measurement));
  }));
  ASSERT_NO_FATAL_FAILURE(doorAsksAndYesKeepsTheReadings("the asset pane on the Measurement step", [measurement] {
    ASSERT_NO_FATAL_FAILURE(
        chooseTheAsset(QStringLiteral("Measurement Data"), QFileInfo(measurement).fileName(), Qt::Key_M));
  }));
  answers::forgetExpected();

  const auto asked = answers::message(kKeepQuestion, QStringLiteral("No"));
  answers::message(QStringLiteral("copy this file to the"), QStringLiteral("No"));
  answers::message(QStringLiteral("Measurement successfully completed"), QStringLiteral("OK"));
  answers::fileDialog(measurement);
  ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("_importButton")));
  EXPECT_TRUE(waitUntil([&] { return *asked; }, 20000)) << "the Load asked nothing";
  EXPECT_TRUE(waitUntil([] { return everyPatchRead(); }, 20000)) << DisplayWalk::describeScreen();
  expectThePrintersReadingsOnTheirPatches();
  answers::forgetExpected();
}

namespace {

// The light box's step over a new template: it holds none of its rows, and
// reads it from its first row to its end.
void readTheNewTemplateFromItsFirstRow(const char* print) {
  // The print itself lets the old template go: the light box's list holds
  // none of it before its step is shown, where the simulated user, who is
  // never switched off, may scan the first row before the walk looks.
  EXPECT_TRUE(spectraOfTheLists({KvCT::kPatchKindLightTable}).empty()) << print << ": the old template stayed";
  ASSERT_NO_FATAL_FAILURE(toTheStep("_transmissiveLightSourceButton", 60));
  ASSERT_TRUE(waitUntil([] { return shownHandheldFilmView() != nullptr; }, 20000)) << DisplayWalk::describeScreen();
  // The first row the page is seen to ask for, and the rows held then: the
  // page reads from its first row when those are exactly the rows before it.
  int firstRowAsked = 0;
  int rowsReadThen = -1;
  FilmHandheldUser user;
  user.along = [&](const QString& message) {
    if (firstRowAsked == 0 && (firstRowAsked = measuringRow(message)) > 0)
      rowsReadThen = templateRowsRead();
  };
  ASSERT_NO_FATAL_FAILURE(measureHandheldFilmPage(60, 300000, user));
  EXPECT_GT(firstRowAsked, 0) << print << ": the page asked for no row";
  EXPECT_EQ(rowsReadThen, firstRowAsked - 1) << print << ": row " << firstRowAsked << " asked over " << rowsReadThen
                                             << " rows read";
  ASSERT_NO_FATAL_FAILURE(expectTheTemplateReadOnItsCells(print));
}

// The first chart's step over a print whose template is not yet read: it
// takes no scan, asks for no row and holds no reading, and says that the
// template comes first.
void expectTheChartToWaitForTheTemplate(const char* print) {
  ASSERT_NO_FATAL_FAILURE(toTheStep("_transmissiveMeasurementButton1", 61));
  EXPECT_TRUE(waitUntil(
      [] {
        return labelShows("_messageLabel") == QLatin1String("Scan the light box's template first.") &&
               readingsOfTheFilmChart() == 0;
      },
      20000))
      << print << ": the chart's step does not wait for the template\n" << DisplayWalk::describeScreen();
  EXPECT_EQ(DisplayWalk::shown(QStringLiteral("continueScanLightSourceBtn")), nullptr) << print;
}

} // namespace

namespace {

// The measurement on the Measurement step saved by its Save, in the file
// type of that filter, as a user picks it in the dialog.
void saveTheMeasurementAs(DisplayWalk& walk, const QString& path, const QString& filter) {
  toTheStep("_measurementButton", 8);
  answers::fileDialog(path, [filter](QWidget* dialog) {
    if (auto* files = qobject_cast<QFileDialog*>(dialog))
      files->selectNameFilter(filter);
  });
  ASSERT_NO_FATAL_FAILURE(walk.clickShown(QStringLiteral("_saveButton")));
  ASSERT_TRUE(waitUntil([&] { return QFileInfo::exists(path) || QFileInfo::exists(CGATSFile::outputPath(path, 0)); },
                        20000))
      << path.toStdString() << ": " << answers::unexpected().join(QLatin1Char('|')).toStdString();
}

using HeldSpectra = std::vector<std::pair<QString, std::vector<double>>>;

// Each spectrum the patch holds, by condition, under the patch's name.
void addSpectraOf(const KvCT::Patch& patch, const QString& name, HeldSpectra& spectra) {
  for (int i = 0; i < patch.measuredColorCount(); ++i) {
    KvCT::MeasuredColorValue* measured = nullptr;
    KvCT::ColorValue* spectrum = nullptr;
    if (patch.measuredColorByIndex(i, measured) && measured &&
        measured->colorValue(KvCT::KvCS_Spectral, spectrum) && spectrum)
      spectra.emplace_back(QStringLiteral("%1 M%2").arg(name).arg(int(measured->measurementCondition())),
                           spectrum->coordinates());
  }
}

// The spectra the measuring page's chart holds: each patch's place, then
// each condition and its spectrum, in the list's order.
HeldSpectra spectraOnThePage() {
  HeldSpectra spectra;
  for (QWidget* widget : QApplication::allWidgets()) {
    auto* page = qobject_cast<MeasurementViewBase*>(widget);
    if (!page || !page->isVisible() || !page->chart())
      continue;
    for (const KvCT::Patch& patch : page->chart()->getCorePatches())
      addSpectraOf(patch,
                   QStringLiteral("page %1 row %2 column %3")
                       .arg(patch.location().page())
                       .arg(patch.location().row() + 1)
                       .arg(patch.location().column() + 1),
                   spectra);
  }
  return spectra;
}

// The same spectra on the same places, within what a file's text rounds;
// else the first place that differs.
QString spectraDiffer(const HeldSpectra& read, const HeldSpectra& held) {
  if (read.size() != held.size())
    return QStringLiteral("%1 spectra where %2 were held").arg(read.size()).arg(held.size());
  for (std::size_t i = 0; i < read.size(); ++i) {
    bool same = read[i].first == held[i].first && read[i].second.size() == held[i].second.size();
    for (std::size_t j = 0; same && j < read[i].second.size(); ++j)
      same = std::fabs(read[i].second[j] - held[i].second[j]) <= 1e-3;
    if (!same)
      return QStringLiteral("%1 read where %2 was held").arg(read[i].first, held[i].first);
  }
  return {};
}

// The spectra of those lists of the current workflow's chart, list by list,
// each reading by its list, place and condition.
HeldSpectra spectraOfTheLists(const QStringList& kinds) {
  HeldSpectra spectra;
  WorkFlow::withCurrent([&](WorkFlow* workflow) {
    TestChartInfo* chart = workflow && workflow->measurementModel() ? workflow->measurementModel()->testChartInfo()
                                                                    : nullptr;
    for (const QString& kind : kinds) {
      const QList<KvCT::Patch> list = chart ? chart->getCollectionPatches(kind) : QList<KvCT::Patch>();
      for (int place = 0; place < list.size(); ++place)
        addSpectraOf(list[place], QStringLiteral("%1 %2").arg(kind).arg(place), spectra);
    }
  });
  return spectra;
}

// Home over the readings: whether it asked; Yes keeps them, so the walk
// stays on the Measurement step.
bool homeAsks() {
  const auto asked = answers::message(kKeepQuestion, QStringLiteral("Yes"));
  click(DisplayWalk::shown(QStringLiteral("_homeButton")));
  waitUntil([&] { return *asked; }, 5000);
  const bool was = *asked;
  answers::forget(asked);
  return was;
}

// The chart printed again and read whole: readings in no file.
void readTheChartAgain(DisplayWalk& walk) {
  if (chartDoorFiles().measurement.isEmpty())
    ASSERT_NO_FATAL_FAILURE(measureASmallChartAndSaveIt(walk));
  ASSERT_NO_FATAL_FAILURE(toTheStep("_testChartButton", 7));
  answers::message(kKeepQuestion, QStringLiteral("No"));
  static int prints = 0;
  ASSERT_NO_FATAL_FAILURE(
      printTheChart(walk, QStringLiteral("1"), QStringLiteral("Door Read Again %1.pdf").arg(++prints)));
  answers::forgetExpected();
  ASSERT_NO_FATAL_FAILURE(toTheStep("_testChartButton", 7));
  ASSERT_NO_FATAL_FAILURE(readThePrintedChartWhole(walk));
}

// The second measurement file of the chart, read again and saved.
QString& secondMeasurement() {
  static QString file;
  return file;
}

}  // namespace

// What a save keeps is what its file reads back. The chart read anew and
// saved as CGATS CIELab text, which holds no spectra, stays in no file: Home
// asks. Saved as a measurement file it is kept, and that file read in a
// fresh workflow gives every reading back on its place.
TEST_F(BaseWalkChartDoors, ASaveKeepsWhatItsFileReadsBack) {
  ASSERT_NO_FATAL_FAILURE(readTheChartAgain(*this));
  const auto held = spectraOnThePage();
  ASSERT_FALSE(held.empty());

  const QString lab = WorkspaceUtilities::measurementsPath(1) + QStringLiteral("Door Lab.txt");
  ASSERT_NO_FATAL_FAILURE(saveTheMeasurementAs(*this, lab, QStringLiteral("Ondrana CGATS CIELab (*.txt)")));
  EXPECT_TRUE(homeAsks()) << "the readings are kept by a file without their spectra";
  ASSERT_EQ(currentStep(), 8);

  secondMeasurement() = WorkspaceUtilities::measurementsPath(1) + QStringLiteral("Door Again.mxf");
  ASSERT_NO_FATAL_FAILURE(
      saveTheMeasurementAs(*this, secondMeasurement(), QStringLiteral("Measurement Files (*.mxf)")));
  EXPECT_TRUE(answers::unexpected().isEmpty()) << answers::unexpected().join(QLatin1Char('|')).toStdString();

  // Home asks nothing now; the file saved, opened in a fresh workflow, holds
  // every reading on its place.
  ASSERT_NO_FATAL_FAILURE(startCmykPrinterWorkflow(*this, QStringLiteral("btnPrinterProfiling")));
  EXPECT_TRUE(answers::unexpected().isEmpty()) << answers::unexpected().join(QLatin1Char('|')).toStdString();
  ASSERT_NO_FATAL_FAILURE(toTheStep("_measurementButton", 8));
  answers::message(QStringLiteral("copy this file to the"), QStringLiteral("No"));
  answers::message(QStringLiteral("Measurement successfully completed"), QStringLiteral("OK"));
  answers::fileDialog(secondMeasurement());
  ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("_importButton")));
  EXPECT_TRUE(waitUntil([] { return everyPatchRead(); }, 20000)) << DisplayWalk::describeScreen();
  const QString differ = spectraDiffer(spectraOnThePage(), held);
  EXPECT_TRUE(differ.isEmpty()) << "the file saved reads back other readings: " << differ.toStdString();
  answers::forgetExpected();
}

// The average of two measurement files of the chart, by a drop of both on
// its step, is in neither: Home asks. The chart is read whole, and the page
// asks for no row of it.
TEST_F(BaseWalkChartDoors, AnAverageOfTwoFilesIsInNoFileAndTakesNoReading) {
  if (secondMeasurement().isEmpty()) {
    ASSERT_NO_FATAL_FAILURE(readTheChartAgain(*this));
    secondMeasurement() = WorkspaceUtilities::measurementsPath(1) + QStringLiteral("Door Again.mxf");
    ASSERT_NO_FATAL_FAILURE(
        saveTheMeasurementAs(*this, secondMeasurement(), QStringLiteral("Measurement Files (*.mxf)")));
  }
  ASSERT_NO_FATAL_FAILURE(toTheStep("_measurementButton", 8));
  answers::message(kKeepQuestion, QStringLiteral("No"));
  answers::message(QStringLiteral("copy this file to the"), QStringLiteral("No"));
  answers::message(QStringLiteral("Measurement successfully completed"), QStringLiteral("OK"));
  ASSERT_TRUE(stepButton("_measurementButton"));
  ASSERT_TRUE(dropFiles(stepButton("_measurementButton"), {secondMeasurement()})) << "the drop was not taken";
  ASSERT_TRUE(waitUntil([] { return everyPatchRead(); }, 20000)) << DisplayWalk::describeScreen();
  answers::forgetExpected();
  const auto second = spectraOnThePage();

  ASSERT_TRUE(dropFiles(stepButton("_measurementButton"), {chartDoorFiles().measurement, secondMeasurement()}))
      << "the drop was not taken";
  ASSERT_TRUE(waitUntil([&] { return everyPatchRead() && !spectraDiffer(spectraOnThePage(), second).isEmpty(); },
                        20000))
      << DisplayWalk::describeScreen();
  EXPECT_TRUE(answers::unexpected().isEmpty()) << answers::unexpected().join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(homeAsks()) << "the average is kept by no file";
  ASSERT_EQ(currentStep(), 8);
  auto* cancel = DisplayWalk::shown<QAbstractButton>(QStringLiteral("cancelButton"));
  EXPECT_TRUE(cancel && !cancel->isEnabled()) << "the page measures on over the averaged chart";
  EXPECT_FALSE(labelShows("_messageLabel").startsWith(QLatin1String("Measuring row")))
      << labelShows("_messageLabel").toStdString();
  // The user lets the average go: the workflow is left.
  answers::message(kKeepQuestion, QStringLiteral("No"));
  ASSERT_NO_FATAL_FAILURE(clickHome());
  ASSERT_NO_FATAL_FAILURE(waitForLandingPage());
  answers::forgetExpected();
}

namespace {

// The user, at the handheld where its last scan left it, takes up the new
// print: the chart's step shows "Set Up Chart" while the user scans on, and
// the page stores no such scan. Once the page has heard one and the
// handheld has nothing more under way (or three came, or none is coming),
// the user clicks Continue: the page holds no reading of the earlier print
// and asks for the new chart's first row, the one the user then scans.
void toTheNewPrintsFirstRow() {
  vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorSetAutoScan), true);
  ASSERT_NO_FATAL_FAILURE(toTheStep("_transmissiveMeasurementButton1", 61));
  QWidget* view = nullptr;
  ASSERT_TRUE(waitUntil([&] { return (view = shownHandheldFilmView()) != nullptr; }, 20000))
      << DisplayWalk::describeScreen();
  QSignalSpy scans(view, SIGNAL(sgMeasurementInProgress(bool)));
  const auto heard = [&scans] {
    int n = 0;
    for (const QList<QVariant>& call : scans)
      n += call.value(0).toBool() ? 0 : 1;
    return n;
  };
  const auto setUpShown = [] {
    auto* next = DisplayWalk::shown<QAbstractButton>(QStringLiteral("continueScanLightSourceBtn"));
    return next && next->isEnabled();
  };
  ASSERT_TRUE(waitUntil(setUpShown, 60000)) << "no \"Set Up Chart\" over the new print\n" << DisplayWalk::describeScreen();
  ASSERT_TRUE(waitUntil(
      [&] {
        return setUpShown() &&
               (heard() >= 3 || vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorPendingCount)) == 0);
      },
      120000))
      << DisplayWalk::describeScreen();
  EXPECT_EQ(readingsOfTheFilmChart(), 0) << "readings over the new print after " << heard()
                                         << " scans on \"Set Up Chart\"\n" << DisplayWalk::describeScreen();
  click(DisplayWalk::shown<QAbstractButton>(QStringLiteral("continueScanLightSourceBtn")));
  EXPECT_EQ(measuringRow(labelShows("_messageLabel")), 1) << labelShows("_messageLabel").toStdString();
}

// The sheets a print of the first chart's step lays, the lists read on them.
const QStringList kFilmSheetLists{KvCT::kPatchKindLightTable, KvCT::kPatchKindCore, KvCT::kPatchKindSecondChart};

// Over readings no file keeps, each print of the first chart's step asks
// first; Yes prints nothing, and every sheet's readings stay on their
// places.
void everyFilmPrintAsksAndYesKeeps(const char* over) {
  const HeldSpectra held = spectraOfTheLists(kFilmSheetLists);
  ASSERT_FALSE(held.empty()) << over;
  for (const char* print : {"_templateOnlyBtn", "_chartOnlyBtn", "_printChartsBtn"}) {
    const QString printedBefore = newestPrint();
    ASSERT_NO_FATAL_FAILURE(toTheStep("_transmissiveTestChartButton1", 59));
    const auto asked = answers::message(kKeepQuestion, QStringLiteral("Yes"));
    click(DisplayWalk::shown(QLatin1String(print)));
    EXPECT_TRUE(waitUntil([&] { return *asked; }, 20000))
        << over << ": " << print << " asked nothing; " << answers::unexpected().join(QLatin1Char('|')).toStdString();
    answers::forgetExpected();
    EXPECT_EQ(newestPrint(), printedBefore) << over << ": " << print << " printed over Yes";
    const QString differ = spectraDiffer(spectraOfTheLists(kFilmSheetLists), held);
    EXPECT_TRUE(differ.isEmpty()) << over << ": " << print << " answered Yes: " << differ.toStdString();
  }
}

// Print All over readings no file keeps, answered No: it asks, prints, and
// the new print is read in its order, the template from its first row, the
// first chart waiting for it, then the first chart from none, every reading
// on its own patch.
void printAllAnewAndReadIt(DisplayWalk& walk, const char* over, const QString& pdf) {
  ASSERT_NO_FATAL_FAILURE(toTheStep("_transmissiveTestChartButton1", 59));
  const auto letGo = answers::message(kKeepQuestion, QStringLiteral("No"));
  ASSERT_NO_FATAL_FAILURE(printTheFilmChart(walk, 59, pdf));
  EXPECT_TRUE(*letGo) << over << ": Print All asked nothing";
  answers::forgetExpected();
  vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorSetAutoScan), true);
  ASSERT_NO_FATAL_FAILURE(expectTheChartToWaitForTheTemplate(over));
  ASSERT_NO_FATAL_FAILURE(readTheNewTemplateFromItsFirstRow(over));
  ASSERT_NO_FATAL_FAILURE(toTheNewPrintsFirstRow());
  ASSERT_NO_FATAL_FAILURE(measureHandheldFilmPage(61, kMeasuringLimitMs));
  ASSERT_NO_FATAL_FAILURE(expectEveryReadingOnItsPatch(over));
}

// The template alone printed over the second chart, No: over the charts
// read whole it asks over the light box alone. The light box's step reads
// the new template from its first row, and both charts stay as read, on
// their places; the first completed, and the second too where it was read
// whole (read in part, it is read on later, from the row it was left at).
void theTemplateAloneAnewOverTheSecondChart(DisplayWalk& walk, bool secondWhole) {
  const QStringList charts{KvCT::kPatchKindCore, KvCT::kPatchKindSecondChart};
  const HeldSpectra held = spectraOfTheLists(charts);
  ASSERT_NO_FATAL_FAILURE(toTheStep("_transmissiveTestChartButton1", 59));
  const auto letGo = answers::message(
      secondWhole ? QStringLiteral("The light box is measured, but no file keeps") : kKeepQuestion, QStringLiteral("No"));
  ASSERT_NO_FATAL_FAILURE(printTheFilmChart(
      walk, 59,
      QStringLiteral("Film Route Template Over The Second Chart %1.pdf").arg(secondWhole ? "Whole" : "In Part"),
      QStringLiteral("_templateOnlyBtn")));
  EXPECT_TRUE(*letGo) << "the template's print over the second chart asked nothing over the light box; "
                      << answers::unexpected().join(QLatin1Char('|')).toStdString();
  answers::forgetExpected();
  vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorSetAutoScan), true);
  ASSERT_NO_FATAL_FAILURE(readTheNewTemplateFromItsFirstRow("the template printed alone over the second chart"));
  vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorSetAutoScan), false);
  const QString differ = spectraDiffer(spectraOfTheLists(charts), held);
  EXPECT_TRUE(differ.isEmpty()) << "the charts after the template's new print: " << differ.toStdString();
  for (const auto& [button, step] : {std::pair{"_transmissiveMeasurementButton1", 61},
                                     std::pair{"_transmissiveMeasurementButton2", 64}}) {
    if (step == 64 && !secondWhole)
      break;
    ASSERT_NO_FATAL_FAILURE(toTheStep(button, step));
    EXPECT_TRUE(waitUntil(
        [] { return labelShows("_messageLabel").startsWith(QLatin1String("Measurement completed")); }, 20000))
        << button << " after the template's new print\n" << DisplayWalk::describeScreen();
  }
}

// A new first chart over the second chart, by Chart Only or Print All, No:
// the new print is read in its order (with Print All the template first),
// the first chart from none, every reading on its own patch. The second
// chart's sheet is not printed again: its rows stay as read, on their
// places, and read whole, its step takes no scan.
void aNewFirstChartOverTheSecondChart(DisplayWalk& walk, const char* print, bool secondWhole) {
  const HeldSpectra second = spectraOfTheLists({KvCT::kPatchKindSecondChart});
  ASSERT_FALSE(second.empty());
  const QString over =
      QStringLiteral("%1 over the second chart read %2").arg(QLatin1String(print), secondWhole ? "whole" : "in part");
  const QString pdf = QStringLiteral("Film Route %1 Over The Second Chart %2.pdf")
                          .arg(QLatin1String(print), secondWhole ? "Whole" : "In Part");
  if (qstrcmp(print, "_printChartsBtn") == 0) {
    ASSERT_NO_FATAL_FAILURE(printAllAnewAndReadIt(walk, qPrintable(over), pdf));
  } else {
    ASSERT_NO_FATAL_FAILURE(toTheStep("_transmissiveTestChartButton1", 59));
    const auto letGo = answers::message(kKeepQuestion, QStringLiteral("No"));
    ASSERT_NO_FATAL_FAILURE(printTheFilmChart(walk, 59, pdf, QLatin1String(print)));
    EXPECT_TRUE(*letGo) << over.toStdString() << " asked nothing";
    answers::forgetExpected();
    // The template is read: the chart is the sheet due, from its first row.
    ASSERT_NO_FATAL_FAILURE(toTheNewPrintsFirstRow());
    ASSERT_NO_FATAL_FAILURE(measureHandheldFilmPage(61, kMeasuringLimitMs));
    ASSERT_NO_FATAL_FAILURE(expectEveryReadingOnItsPatch(qPrintable(over)));
  }
  vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorSetAutoScan), false);
  if (secondWhole) {
    ASSERT_NO_FATAL_FAILURE(toTheStep("_transmissiveMeasurementButton2", 64));
    EXPECT_TRUE(waitUntil(
        [] { return labelShows("_messageLabel").startsWith(QLatin1String("Measurement completed")); }, 20000))
        << over.toStdString() << ": the second chart's step\n" << DisplayWalk::describeScreen();
  }
  const QString differ = spectraDiffer(spectraOfTheLists({KvCT::kPatchKindSecondChart}), second);
  EXPECT_TRUE(differ.isEmpty()) << over.toStdString() << ": the second chart: " << differ.toStdString();
}

} // namespace

// The film route's first chart read on four rows in no file, the light box
// read before it and saved in a light-box file. A print of the chart asks
// first, and so does that file loaded on the light box's step: Yes keeps the
// rows by count and value. No prints, and the first chart's step starts from
// none on the new print, whose every reading lands on its own patch; saved
// in a chart measurement file, those readings are kept. The chart printed
// alone asks over the chart read whole and read in part alike.
TEST_F(BaseWalkFilmChartDoors, ANewPrintOrALightBoxFileOverTheFirstChartAsksFirst) {
  ASSERT_NO_FATAL_FAILURE(waitForLandingPage());
  ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("_proModeButton")));
  ASSERT_NO_FATAL_FAILURE(chooseItem(QStringLiteral("cbColorSpace"), QStringLiteral("CMYK Printer")));
  ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("btnTransmissiveProfiling")));
  ASSERT_NO_FATAL_FAILURE(printTheFilmChart(*this, 59, QStringLiteral("Film Door 1.pdf")));
  ASSERT_NO_FATAL_FAILURE(clickNext());
  ASSERT_TRUE(waitUntil([] { return currentStep() == 60; }, 20000)) << describeScreen();
  ASSERT_NO_FATAL_FAILURE(measureHandheldFilmPage(60, 300000));
  const QString lightBox = homeFile(QStringLiteral("Door Light Box.lb1xf"));
  answers::fileDialog(lightBox);
  ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("exportMeasureDataBtn")));
  ASSERT_TRUE(waitUntil([&] { return QFileInfo(lightBox).size() > 0; }, 20000))
      << answers::unexpected().join(QLatin1Char('|')).toStdString();
  ASSERT_NO_FATAL_FAILURE(readTheFirstFilmChartInPart(*this));
  QStringList before = readingsShown();
  int held = readingsOfTheFilmChart();

  const QString printed = newestPrint();
  const auto doorAsksAndYesKeeps = [&](const char* door, const std::function<void()>& press) {
    const auto asked = answers::message(kKeepQuestion, QStringLiteral("Yes"));
    ASSERT_NO_FATAL_FAILURE(press());
    EXPECT_TRUE(waitUntil([&] { return *asked; }, 20000))
        << door << " asked nothing; " << answers::unexpected().join(QLatin1Char('|')).toStdString();
    answers::forgetExpected();
    ASSERT_NO_FATAL_FAILURE(toTheStep("_transmissiveMeasurementButton1", 61));
    ASSERT_TRUE(waitUntil([] { return readingsOfTheFilmChart() >= 0; }, 20000)) << describeScreen();
    EXPECT_EQ(readingsOfTheFilmChart(), held) << door;
    EXPECT_EQ(readingsShown(), before) << door;
  };
  ASSERT_NO_FATAL_FAILURE(doorAsksAndYesKeeps("Print All", [this] {
    ASSERT_NO_FATAL_FAILURE(toTheStep("_transmissiveTestChartButton1", 59));
    ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("_printChartsBtn")));
  }));
  EXPECT_EQ(newestPrint(), printed) << "a print was made over Yes";
  ASSERT_NO_FATAL_FAILURE(doorAsksAndYesKeeps("the light box's Load", [this, lightBox] {
    ASSERT_NO_FATAL_FAILURE(toTheStep("_transmissiveLightSourceButton", 60));
    answers::fileDialog(lightBox);
    ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("importMeasureDataBtn")));
  }));

  ASSERT_NO_FATAL_FAILURE(toTheStep("_transmissiveTestChartButton1", 59));
  const auto asked = answers::message(kKeepQuestion, QStringLiteral("No"));
  ASSERT_NO_FATAL_FAILURE(printTheFilmChart(*this, 59, QStringLiteral("Film Door 2.pdf")));
  EXPECT_TRUE(*asked) << "Print All asked nothing";
  answers::forgetExpected();
  // The user takes up the new print, whose first sheet is the template: the
  // chart's step takes no scan before the template is read on the light
  // box's step, and says so; then the chart's rows, each on its own patch.
  vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorSetAutoScan), true);
  ASSERT_NO_FATAL_FAILURE(expectTheChartToWaitForTheTemplate("Print All"));
  ASSERT_NO_FATAL_FAILURE(toTheStep("_transmissiveLightSourceButton", 60));
  ASSERT_NO_FATAL_FAILURE(measureHandheldFilmPage(60, 300000));
  ASSERT_NO_FATAL_FAILURE(toTheNewPrintsFirstRow());
  ASSERT_NO_FATAL_FAILURE(measureHandheldFilmPage(61, kMeasuringLimitMs));
  ASSERT_NO_FATAL_FAILURE(expectEveryReadingOnItsPatch("the first chart's new print"));

  // The template printed alone over the chart read whole in no file: the
  // question asks about the light box alone, and No prints. The chart stays
  // as it was read, completed, and asks for no row, before the new template
  // is read on the light box's step (from its first row) and after.
  {
    const QStringList read = readingsShown();
    const int readings = readingsOfTheFilmChart();
    const auto expectTheChartAsRead = [&](const char* when) {
      ASSERT_NO_FATAL_FAILURE(toTheStep("_transmissiveMeasurementButton1", 61));
      EXPECT_TRUE(waitUntil(
          [&] {
            return readingsOfTheFilmChart() == readings && readingsShown() == read &&
                   labelShows("_messageLabel").startsWith(QLatin1String("Measurement completed"));
          },
          20000))
          << when << ": " << readingsOfTheFilmChart() << " readings of " << readings << "\n" << describeScreen();
    };
    // Yes prints nothing.
    {
      const QString printedBefore = newestPrint();
      ASSERT_NO_FATAL_FAILURE(toTheStep("_transmissiveTestChartButton1", 59));
      const auto kept =
          answers::message(QStringLiteral("The light box is measured, but no file keeps"), QStringLiteral("Yes"));
      ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("_templateOnlyBtn")));
      EXPECT_TRUE(waitUntil([&] { return *kept; }, 20000))
          << "Template Only over the chart read whole asked nothing; "
          << answers::unexpected().join(QLatin1Char('|')).toStdString();
      answers::forgetExpected();
      EXPECT_EQ(newestPrint(), printedBefore) << "Template Only over the chart read whole: a print was made over Yes";
      ASSERT_NO_FATAL_FAILURE(expectTheChartAsRead("the template's print answered Yes"));
    }
    ASSERT_NO_FATAL_FAILURE(toTheStep("_transmissiveTestChartButton1", 59));
    const auto lightBoxAsked = answers::message(QStringLiteral("The light box is measured, but no file keeps"),
                                                QStringLiteral("No"));
    ASSERT_NO_FATAL_FAILURE(printTheFilmChart(*this, 59, QStringLiteral("Film Door Template.pdf"),
                                              QStringLiteral("_templateOnlyBtn")));
    EXPECT_TRUE(*lightBoxAsked) << "the template's print asked nothing over the light box; "
                                << answers::unexpected().join(QLatin1Char('|')).toStdString();
    answers::forgetExpected();
    ASSERT_NO_FATAL_FAILURE(expectTheChartAsRead("the template printed alone"));
    ASSERT_NO_FATAL_FAILURE(readTheNewTemplateFromItsFirstRow("the template printed alone"));
    ASSERT_NO_FATAL_FAILURE(expectTheChartAsRead("the new template read"));
  }

  // The whole set printed over the chart read whole in no file asks over
  // it: Yes prints nothing and keeps it. No prints it, and the new print is
  // read in its order: the template from its first row, the chart waiting
  // for it, then the chart from none, every reading on its own patch.
  {
    before = readingsShown();
    held = readingsOfTheFilmChart();
    const QString printedBefore = newestPrint();
    ASSERT_NO_FATAL_FAILURE(doorAsksAndYesKeeps("Print All over the chart read whole", [this] {
      ASSERT_NO_FATAL_FAILURE(toTheStep("_transmissiveTestChartButton1", 59));
      ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("_printChartsBtn")));
    }));
    EXPECT_EQ(newestPrint(), printedBefore) << "Print All over the chart read whole: a print was made over Yes";
    ASSERT_NO_FATAL_FAILURE(printAllAnewAndReadIt(*this, "Print All over the chart read whole",
                                                  QStringLiteral("Film Door All Over Whole.pdf")));
  }

  // The chart printed alone over the chart's readings asks first: Yes
  // prints nothing and keeps them. No prints it; its template read, the
  // chart is the sheet due, read from none, every reading on its own patch.
  const auto chartOnlyAsks = [&](const char* over, const QString& pdf) {
    before = readingsShown();
    held = readingsOfTheFilmChart();
    const QString printedBefore = newestPrint();
    ASSERT_NO_FATAL_FAILURE(doorAsksAndYesKeeps(over, [this] {
      ASSERT_NO_FATAL_FAILURE(toTheStep("_transmissiveTestChartButton1", 59));
      ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("_chartOnlyBtn")));
    }));
    EXPECT_EQ(newestPrint(), printedBefore) << over << ": a print was made over Yes";
    ASSERT_NO_FATAL_FAILURE(toTheStep("_transmissiveTestChartButton1", 59));
    const auto chartLetGo = answers::message(kKeepQuestion, QStringLiteral("No"));
    ASSERT_NO_FATAL_FAILURE(printTheFilmChart(*this, 59, pdf, QStringLiteral("_chartOnlyBtn")));
    EXPECT_TRUE(*chartLetGo) << over << ": Chart Only asked nothing";
    answers::forgetExpected();
    ASSERT_NO_FATAL_FAILURE(toTheNewPrintsFirstRow());
    ASSERT_NO_FATAL_FAILURE(measureHandheldFilmPage(61, kMeasuringLimitMs));
    ASSERT_NO_FATAL_FAILURE(expectEveryReadingOnItsPatch(over));
  };
  ASSERT_NO_FATAL_FAILURE(chartOnlyAsks("Chart Only over the chart read whole", QStringLiteral("Film Door Chart Only.pdf")));

  // Saved in a chart measurement file, the readings are kept: that file
  // loaded over them on the chart's step asks nothing, and the chart holds
  // them as they were.
  answers::forgetExpected();
  const QStringList whole = readingsShown();
  const int all = readingsOfTheFilmChart();
  const QString measurement = homeFile(QStringLiteral("Film Door Chart.tm1xf"));
  answers::fileDialog(measurement);
  ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("exportMeasureDataBtn")));
  ASSERT_TRUE(waitUntil([&] { return QFileInfo(measurement).size() > 0; }, 20000))
      << answers::unexpected().join(QLatin1Char('|')).toStdString();
  const auto offered = answers::message(QStringLiteral("copy this file to the"), QStringLiteral("No"));
  answers::fileDialog(measurement);
  ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("importMeasureDataBtn")));
  // The file read, the page offers it for the assets.
  waitUntil([&] { return *offered || !answers::unexpected().isEmpty(); }, 20000);
  EXPECT_TRUE(answers::unexpected().isEmpty()) << answers::unexpected().join(QLatin1Char('|')).toStdString();
  answers::forgetExpected();
  ASSERT_NO_FATAL_FAILURE(toTheStep("_transmissiveMeasurementButton1", 61));
  EXPECT_TRUE(waitUntil([&] { return readingsOfTheFilmChart() == all && readingsShown() == whole; }, 20000))
      << readingsOfTheFilmChart() << " readings of " << all << "\n" << describeScreen();

  // Printed anew over them, the chart read on a few rows in no file: that
  // file loaded over them asks first, by the step's Load and a drop on its
  // step button. Yes keeps the rows; No puts the file's chart in their place.
  // The file keeps the light box with the chart: the print asks nothing.
  ASSERT_NO_FATAL_FAILURE(toTheStep("_transmissiveTestChartButton1", 59));
  ASSERT_NO_FATAL_FAILURE(printTheFilmChart(*this, 59, QStringLiteral("Film Door 3.pdf")));
  EXPECT_TRUE(answers::unexpected().isEmpty()) << answers::unexpected().join(QLatin1Char('|')).toStdString();
  // The template first, then the chart.
  ASSERT_NO_FATAL_FAILURE(expectTheChartToWaitForTheTemplate("the print over a kept chart"));
  vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorSetAutoScan), true);
  ASSERT_NO_FATAL_FAILURE(toTheStep("_transmissiveLightSourceButton", 60));
  ASSERT_NO_FATAL_FAILURE(measureHandheldFilmPage(60, 300000));
  ASSERT_NO_FATAL_FAILURE(toTheNewPrintsFirstRow());
  ASSERT_NO_FATAL_FAILURE(readTheFilmChartsFirstRows());
  before = readingsShown();
  held = readingsOfTheFilmChart();
  ASSERT_GT(held, 0) << describeScreen();
  ASSERT_LT(held, all) << describeScreen();
  ASSERT_NO_FATAL_FAILURE(doorAsksAndYesKeeps("the chart's Load", [this, measurement] {
    answers::fileDialog(measurement);
    ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("importMeasureDataBtn")));
  }));
  ASSERT_NO_FATAL_FAILURE(doorAsksAndYesKeeps("a drop on the chart's step", [measurement] {
    ASSERT_NO_FATAL_FAILURE(dropFileOn(stepButton("_transmissiveMeasurementButton1"), measurement));
  }));
  // The template printed alone over the chart read in part asks over the
  // light box read anew: Yes prints nothing. No prints it, and leaves the
  // chart's rows as they were read: its step waits for the new template,
  // then holds them still.
  ASSERT_NO_FATAL_FAILURE(doorAsksAndYesKeeps("Template Only over the chart read in part", [this] {
    ASSERT_NO_FATAL_FAILURE(toTheStep("_transmissiveTestChartButton1", 59));
    ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("_templateOnlyBtn")));
  }));
  {
    ASSERT_NO_FATAL_FAILURE(toTheStep("_transmissiveTestChartButton1", 59));
    const auto templateLetGo = answers::message(kKeepQuestion, QStringLiteral("No"));
    ASSERT_NO_FATAL_FAILURE(printTheFilmChart(*this, 59, QStringLiteral("Film Door Template In Part.pdf"),
                                              QStringLiteral("_templateOnlyBtn")));
    EXPECT_TRUE(*templateLetGo) << "Template Only asked nothing over the light box read anew";
    answers::forgetExpected();
    const auto expectTheRowsAsRead = [&](const char* when, bool waiting) {
      ASSERT_NO_FATAL_FAILURE(toTheStep("_transmissiveMeasurementButton1", 61));
      EXPECT_TRUE(waitUntil(
          [&] {
            return readingsOfTheFilmChart() == held && readingsShown() == before &&
                   (!waiting || labelShows("_messageLabel") == QLatin1String("Scan the light box's template first."));
          },
          20000))
          << when << ": " << readingsOfTheFilmChart() << " readings of " << held << "\n" << describeScreen();
    };
    ASSERT_NO_FATAL_FAILURE(expectTheRowsAsRead("the template printed alone over the chart read in part", true));
    vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorSetAutoScan), true);
    ASSERT_NO_FATAL_FAILURE(readTheNewTemplateFromItsFirstRow("the template printed alone over the chart read in part"));
    vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorSetAutoScan), false);
    ASSERT_NO_FATAL_FAILURE(expectTheRowsAsRead("the new template read under the chart read in part", false));
  }
  // The same over the chart read in part: the new chart lies on the light
  // box as the film the user tapes on the template read before, and the
  // template's readings stay as they were read.
  ASSERT_NO_FATAL_FAILURE(
      chartOnlyAsks("Chart Only over the chart read in part", QStringLiteral("Film Door Chart Only In Part.pdf")));
  ASSERT_NO_FATAL_FAILURE(expectTheTemplateReadOnItsCells("Chart Only over the chart read in part"));
  const auto letGo = answers::message(kKeepQuestion, QStringLiteral("No"));
  answers::message(QStringLiteral("copy this file to the"), QStringLiteral("No"));
  answers::fileDialog(measurement);
  ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("importMeasureDataBtn")));
  EXPECT_TRUE(waitUntil([&] { return *letGo; }, 20000)) << "the Load asked nothing";
  EXPECT_TRUE(waitUntil([&] { return readingsOfTheFilmChart() == all && readingsShown() == whole; }, 20000))
      << readingsOfTheFilmChart() << " readings of " << all << "\n" << describeScreen();
  answers::forgetExpected();
}

} // namespace walk

namespace walk {

// The handheld film route's light box read whole, no film chart row read
// yet, in no file. Every way out asks first, Home, the close and Load
// Workflow, and Yes keeps the readings; a print of the template alone asks
// too: Yes prints nothing, No prints it, and the light box's step asks for
// the new template's first row. A light-box file saved keeps the readings:
// the next template print asks nothing. The workflow saved keeps them too:
// Home then leaves unasked.
TEST_F(BaseWalkFilmLightBoxDoors, TheLightBoxsReadingsAloneAreAskedAboutAndKeptByAFile) {
  ASSERT_NO_FATAL_FAILURE(waitForLandingPage());
  ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("_proModeButton")));
  ASSERT_NO_FATAL_FAILURE(chooseItem(QStringLiteral("cbColorSpace"), QStringLiteral("CMYK Printer")));
  ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("btnTransmissiveProfiling")));
  // Over nothing read every print prints at once, asking nothing; the user
  // takes up the last, the whole set.
  for (const char* print : {"_templateOnlyBtn", "_chartOnlyBtn"}) {
    ASSERT_NO_FATAL_FAILURE(printTheFilmChart(*this, 59, QStringLiteral("Light Box Door 0 %1.pdf").arg(print),
                                              QLatin1String(print)));
    EXPECT_TRUE(answers::unexpected().isEmpty())
        << print << " over nothing read: " << answers::unexpected().join(QLatin1Char('|')).toStdString();
  }
  ASSERT_NO_FATAL_FAILURE(printTheFilmChart(*this, 59, QStringLiteral("Light Box Door 1.pdf")));
  EXPECT_TRUE(answers::unexpected().isEmpty()) << answers::unexpected().join(QLatin1Char('|')).toStdString();
  ASSERT_NO_FATAL_FAILURE(saveTheWorkflow(*this, QStringLiteral("Light Box Doors")));
  const QString workflow = savedFile(QStringLiteral("Light Box Doors.pwxf"));
  ASSERT_FALSE(workflow.isEmpty()) << "no workflow file";
  ASSERT_NO_FATAL_FAILURE(clickNext());
  ASSERT_TRUE(waitUntil([] { return currentStep() == 60; }, 20000)) << describeScreen();
  // Its first sheet, the template, is read on the light box's step, every
  // cell with the box's light there.
  ASSERT_NO_FATAL_FAILURE(measureHandheldFilmPage(60, 300000));
  ASSERT_NO_FATAL_FAILURE(expectTheTemplateReadOnItsCells("the whole set printed over nothing read"));
  QStringList read = readingsShown();
  ASSERT_FALSE(read.isEmpty()) << describeScreen();
  EXPECT_EQ(readingsOfTheFilmChart(), -1) << "the film chart's page is shown";

  const QString unkept = QStringLiteral("The light box is measured, but no file keeps its readings yet");
  // The light box's step shown again after a door, its readings as they were.
  const auto expectTheLightBoxAsRead = [this, &read](const char* door) {
    ASSERT_NO_FATAL_FAILURE(toTheStep("_transmissiveLightSourceButton", 60));
    EXPECT_TRUE(waitUntil([&] { return readingsShown() == read; }, 20000))
        << door << ": " << readingsShown().size() << " readings of " << read.size() << "\n" << describeScreen();
  };
  ASSERT_NO_FATAL_FAILURE(doorAsksAndYesKeeps(unkept, QStringLiteral("_homeButton")));
  ASSERT_NO_FATAL_FAILURE(expectTheLightBoxAsRead("Home"));
  ASSERT_NO_FATAL_FAILURE(closeAndKeep(unkept, QStringLiteral("BaseWalkFilmLightBoxDoors.TheCloseAsks"),
                                       "the light box's readings"));
  ASSERT_NO_FATAL_FAILURE(expectTheLightBoxAsRead("the close"));
  answers::fileDialog(workflow, {}, QStringLiteral("Load Workflow File"));
  ASSERT_NO_FATAL_FAILURE(doorAsksAndYesKeeps(unkept, QStringLiteral("_loadWorkflowButton")));
  answers::forgetExpected();
  ASSERT_NO_FATAL_FAILURE(expectTheLightBoxAsRead("Load Workflow"));

  // The template alone, and the whole set, printed over them: Yes prints
  // nothing.
  for (const char* print : {"_templateOnlyBtn", "_printChartsBtn"}) {
    ASSERT_NO_FATAL_FAILURE(toTheStep("_transmissiveTestChartButton1", 59));
    const QString notPrinted = homeFile(QStringLiteral("Light Box Door 2 %1.pdf").arg(print));
    answers::printToPdf(notPrinted);
    const auto printAsked = answers::message(unkept, QStringLiteral("Yes"));
    ASSERT_NO_FATAL_FAILURE(clickShown(QLatin1String(print)));
    EXPECT_TRUE(waitUntil([&] { return *printAsked; }, 20000))
        << print << " asked nothing; " << answers::unexpected().join(QLatin1Char('|')).toStdString();
    QTest::qWait(200);
    EXPECT_FALSE(QFileInfo::exists(notPrinted)) << print << ": a print was made over Yes";
    answers::forgetExpected();
    ASSERT_NO_FATAL_FAILURE(expectTheLightBoxAsRead(print));
  }

  // The chart alone printed over them, no chart row read, asks nothing and
  // leaves the light box as it was read.
  ASSERT_NO_FATAL_FAILURE(toTheStep("_transmissiveTestChartButton1", 59));
  ASSERT_NO_FATAL_FAILURE(printTheFilmChart(*this, 59, QStringLiteral("Light Box Door Chart Only.pdf"),
                                            QStringLiteral("_chartOnlyBtn")));
  EXPECT_TRUE(answers::unexpected().isEmpty())
      << "Chart Only over the light box read: " << answers::unexpected().join(QLatin1Char('|')).toStdString();
  ASSERT_NO_FATAL_FAILURE(expectTheLightBoxAsRead("the chart's print"));
  ASSERT_NO_FATAL_FAILURE(expectTheTemplateReadOnItsCells("the chart's print over the light box read"));

  // No prints it, and the light box's step reads the new template from its
  // first row.
  const auto readTheNewTemplate = [this, &read](const char* print) {
    ASSERT_NO_FATAL_FAILURE(readTheNewTemplateFromItsFirstRow(print));
    read = readingsShown();
    ASSERT_FALSE(read.isEmpty()) << print << "\n" << describeScreen();
  };
  ASSERT_NO_FATAL_FAILURE(toTheStep("_transmissiveTestChartButton1", 59));
  const auto letGo = answers::message(unkept, QStringLiteral("No"));
  ASSERT_NO_FATAL_FAILURE(printTheFilmChart(*this, 59, QStringLiteral("Light Box Door 3.pdf"),
                                            QStringLiteral("_templateOnlyBtn")));
  EXPECT_TRUE(*letGo) << "the template's print asked nothing";
  ASSERT_NO_FATAL_FAILURE(readTheNewTemplate("a template printed over readings in no file"));

  // Print All prints a new template too: it asks over the light box's
  // readings, and No lets them go: the new template is read from its first
  // row.
  ASSERT_NO_FATAL_FAILURE(toTheStep("_transmissiveTestChartButton1", 59));
  const auto allLetGo = answers::message(unkept, QStringLiteral("No"));
  ASSERT_NO_FATAL_FAILURE(printTheFilmChart(*this, 59, QStringLiteral("Light Box Door 3 All.pdf")));
  EXPECT_TRUE(*allLetGo) << "Print All asked nothing over the light box's readings";
  ASSERT_NO_FATAL_FAILURE(readTheNewTemplate("the whole set printed over the light box's readings in no file"));

  // Kept in a light-box file: the template's print asks nothing.
  const QString lightBox = homeFile(QStringLiteral("Light Box Doors.lb1xf"));
  answers::fileDialog(lightBox);
  ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("exportMeasureDataBtn")));
  ASSERT_TRUE(waitUntil([&] { return QFileInfo(lightBox).size() > 0; }, 20000))
      << answers::unexpected().join(QLatin1Char('|')).toStdString();
  ASSERT_NO_FATAL_FAILURE(toTheStep("_transmissiveTestChartButton1", 59));
  ASSERT_NO_FATAL_FAILURE(printTheFilmChart(*this, 59, QStringLiteral("Light Box Door 4.pdf"),
                                            QStringLiteral("_templateOnlyBtn")));
  EXPECT_TRUE(answers::unexpected().isEmpty()) << answers::unexpected().join(QLatin1Char('|')).toStdString();
  ASSERT_NO_FATAL_FAILURE(readTheNewTemplate("a template printed over readings a file keeps"));

  // The new readings are in no file until the workflow is saved; then Home
  // leaves at once. The file, opened in a fresh workflow, holds the light
  // box whole: its surface with the light off and on, and its light along
  // the template, each reading on its place.
  ASSERT_NO_FATAL_FAILURE(doorAsksAndYesKeeps(unkept, QStringLiteral("_homeButton")));
  const QStringList lightBoxLists{KvCT::kPatchKindReflectiveSpot, KvCT::kPatchKindEmissiveSpot,
                                  KvCT::kPatchKindLightTable};
  const auto held = spectraOfTheLists(lightBoxLists);
  ASSERT_FALSE(held.empty());
  ASSERT_NO_FATAL_FAILURE(saveTheWorkflow(*this, QStringLiteral("Light Box Doors Read")));
  ASSERT_NO_FATAL_FAILURE(clickHome());
  ASSERT_NO_FATAL_FAILURE(waitForLandingPage());
  EXPECT_TRUE(answers::unexpected().isEmpty()) << answers::unexpected().join(QLatin1Char('|')).toStdString();
  ASSERT_NO_FATAL_FAILURE(startCmykPrinterWorkflow(*this, QStringLiteral("btnTransmissiveProfiling")));
  ASSERT_TRUE(waitUntil([] { return currentStep() == 59; }, 20000)) << describeScreen();
  answers::fileDialog(savedFile(QStringLiteral("Light Box Doors Read.pwxf")), {}, QStringLiteral("Load Workflow File"));
  ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("_loadWorkflowButton")));
  EXPECT_TRUE(waitUntil([&] { return !spectraOfTheLists(lightBoxLists).empty(); }, 20000)) << describeScreen();
  const QString differ = spectraDiffer(spectraOfTheLists(lightBoxLists), held);
  EXPECT_TRUE(differ.isEmpty()) << "the workflow file reads back another light box: " << differ.toStdString();
  EXPECT_TRUE(answers::unexpected().isEmpty()) << answers::unexpected().join(QLatin1Char('|')).toStdString();
  ASSERT_NO_FATAL_FAILURE(clickHome());
  ASSERT_NO_FATAL_FAILURE(waitForLandingPage());
}

namespace {

// The files the REZ door walks are answered with, saved by the walk from
// the workflow itself: its chart, a measurement of it read whole under M0
// and M2, the REZ parameters the REZ step saves once its grey chart is
// computed, and the profile built from them.
struct REZDoorFiles {
  QString chart;
  QString measurement;
  QString parameters;
  QString profile;
};
REZDoorFiles& rezDoorFiles() {
  static REZDoorFiles files;
  return files;
}

// Printer profiling with brightener correction for a CMYK printer, from
// wherever the walk before left the program, on its Patch Set step.
void startREZProfiling(DisplayWalk& walk) {
  ASSERT_NO_FATAL_FAILURE(startCmykPrinterWorkflow(walk, QStringLiteral("btnPrinterREZProfiling")));
  ASSERT_TRUE(waitUntil([] { return currentStep() == 6; }, 20000)) << DisplayWalk::describeScreen();
  ASSERT_EQ(toNumber(WorkflowModel::workflowKind()), toNumber(WorkflowKind::PrinterProfileREZ));
}

// The REZ workflow started on a chart of the fewest patches it lets a CMYK
// printer have, printed into that PDF file, and read whole by the handheld
// under M0 and M2. Given them, the chart is saved into that file from the
// Test Chart step, and the workflow under that name once the chart is
// printed, before it is measured.
void readASmallREZChartWhole(DisplayWalk& walk, const QString& pdfName, const QString& chartFile = QString(),
                             const QString& savedBefore = QString()) {
  ASSERT_NO_FATAL_FAILURE(startREZProfiling(walk));
  auto* count = DisplayWalk::shown<QLineEdit>(QStringLiteral("_numberPatchesTss_lineEdit"));
  ASSERT_NE(count, nullptr) << DisplayWalk::describeScreen();
  ASSERT_NO_FATAL_FAILURE(typeInto(count, QStringLiteral("1400")));
  QTest::keyClick(count, Qt::Key_Return);
  ASSERT_TRUE(waitUntil(
      [] {
        const int patches = stepButton("_patchSetButton") ? stepButton("_patchSetButton")->metaInfo().toInt() : 0;
        return patches > 0 && patches < 2033;
      },
      20000))
      << "the chart holds " << (stepButton("_patchSetButton") ? stepButton("_patchSetButton")->metaInfo().toStdString() : "")
      << " patches; the field says " << count->text().toStdString();
  ASSERT_NO_FATAL_FAILURE(walk.clickNext());
  QString pages;
  ASSERT_NO_FATAL_FAILURE(chartPagesShown(pages));
  if (!chartFile.isEmpty())
    ASSERT_NO_FATAL_FAILURE(saveTheStepsFile(walk, QStringLiteral("_saveButton"), chartFile));
  ASSERT_NO_FATAL_FAILURE(printTheChart(walk, pages, pdfName));
  if (!savedBefore.isEmpty())
    ASSERT_NO_FATAL_FAILURE(saveTheWorkflow(walk, savedBefore));
  ASSERT_NO_FATAL_FAILURE(readThePrintedChartWhole(walk));
}

// From the measured Measurement step, Next to the REZ step and its grey
// chart computed from the readings by the step's button.
void computeTheGreyChart(DisplayWalk& walk) {
  ASSERT_NO_FATAL_FAILURE(walk.clickNext());
  ASSERT_TRUE(waitUntil([] { return currentStep() == 11; }, 20000)) << DisplayWalk::describeScreen();
  ASSERT_NO_FATAL_FAILURE(walk.clickShown(QStringLiteral("_generateGreyChartButton"), 20000));
  ASSERT_TRUE(waitUntil(
      [] {
        auto* print = DisplayWalk::shown<QAbstractButton>(QStringLiteral("_btnPrint"));
        return print && print->isEnabled();
      },
      120000))
      << DisplayWalk::describeScreen();
}

// The route's files, each saved by its own page: the chart from Test
// Chart, the measurement from Measurement, the REZ parameters from the REZ
// step once its grey chart is computed and the four letters picked, and
// the brightener-corrected profile built from them on the ICC Profile step.
void measureASmallREZChartAndSaveIt(DisplayWalk& walk) {
  REZDoorFiles& files = rezDoorFiles();
  files.chart = WorkspaceUtilities::testChartsPath(1) + QStringLiteral("Door REZ Chart.txf");
  ASSERT_NO_FATAL_FAILURE(readASmallREZChartWhole(walk, QStringLiteral("Door REZ Chart.pdf"), files.chart));
  files.measurement = WorkspaceUtilities::measurementsPath(1) + QStringLiteral("Door REZ Chart.mxf");
  ASSERT_NO_FATAL_FAILURE(saveTheStepsFile(walk, QStringLiteral("_saveButton"), files.measurement));
  ASSERT_NO_FATAL_FAILURE(computeTheGreyChart(walk));
  // The grey chart's print is read by eye against the four standards: the
  // user picks a letter in each column.
  for (const char* letters : {"_N8ComboBox", "_N65ComboBox", "_N5ComboBox", "_N35ComboBox"})
    ASSERT_NO_FATAL_FAILURE(walk.chooseItem(QLatin1String(letters), QStringLiteral("J")));
  files.parameters = WorkspaceUtilities::rezParametersPath(1) + QStringLiteral("Door REZ.oxf");
  ASSERT_NO_FATAL_FAILURE(saveTheStepsFile(walk, QStringLiteral("_saveButton"), files.parameters));
  double inkLimit = 0;
  ASSERT_NO_FATAL_FAILURE(buildAndSaveProfile(walk, QStringLiteral("Door REZ"), files.profile, inkLimit));
}

// The readings of the printer chart the workflow holds, as its
// measurement model holds them, whichever step is in view.
HeldReadings heldInThePrinterChart() {
  TestChartInfo* chart = gMeasurementModel ? gMeasurementModel->testChartInfo() : nullptr;
  return chart ? heldReadingsOf(chart->getCorePatches()) : HeldReadings{};
}

// The REZ door walks' options: the route's files saved by its own pages
// beforehand (a chart measured whole, its REZ parameters), a profile of
// the program's, and the walk's part.
DoorOptions rezDoorOptions(DisplayWalk& walk, int part, int parts) {
  DoorOptions options;
  options.part = part;
  options.parts = parts;
  options.keptBy = QStringList{QStringLiteral("saved successfully")};
  if (rezDoorFiles().parameters.isEmpty())
    measureASmallREZChartAndSaveIt(walk);
  options.files = {{rezDoorFiles().chart, {}},
                   {rezDoorFiles().measurement, {}},
                   {rezDoorFiles().parameters, {}},
                   {rezDoorFiles().profile, {}},
                   {shippedProfileInTheHome(QStringLiteral("VDT Generic CMYK Profile.icc"), QStringLiteral("Door CMYK.icc")), {}}};
  return options;
}

} // namespace

// The door walk of printer profiling with brightener correction over its
// default chart measured in part by the handheld under M0 and M2, in no
// file: three rows read and the run cancelled on the fourth. Every control
// of the window, and its close request, keeps the rows or asks first, and
// Yes keeps them.
// The walk in parts side by side: this one's part of the steps.
void rezDoors(DisplayWalk& walk, int part, int parts) {
  int prints = 0;
  DoorOptions options;
  ASSERT_NO_FATAL_FAILURE(options = rezDoorOptions(walk, part, parts));
  options.readingsHeld = heldOnThePage;
  walk.everyDoorKeepsTheReadings(
      [&walk, &prints, &options] {
        ++prints;
        ASSERT_NO_FATAL_FAILURE(cancelAtTheFourthRowForTheDoors(walk, options, QStringLiteral("REZ Doors %1.pdf").arg(prints),
                                                                QStringLiteral("REZ Doors %1").arg(prints),
                                                                QStringLiteral("btnPrinterREZProfiling")));
        ASSERT_EQ(toNumber(WorkflowModel::workflowKind()), toNumber(WorkflowKind::PrinterProfileREZ));
      },
      8, QStringLiteral("measured only in part"), options);
}

// Four parts: the first presses the measured step's doors and drops, which
// take as long as two other steps.
TEST_F(BaseWalkREZDoors, EveryControlOverAChartMeasuredInPartKeepsItOrAsksFirst) { rezDoors(*this, 0, 4); }
TEST_F(BaseWalkREZDoorsLaterSteps, EveryControlOverAChartMeasuredInPartKeepsItOrAsksFirst) { rezDoors(*this, 1, 4); }
TEST_F(BaseWalkREZDoorsFurtherSteps, EveryControlOverAChartMeasuredInPartKeepsItOrAsksFirst) { rezDoors(*this, 2, 4); }
TEST_F(BaseWalkREZDoorsLastSteps, EveryControlOverAChartMeasuredInPartKeepsItOrAsksFirst) { rezDoors(*this, 3, 4); }

// The door walk of the REZ step over the chart read whole by the handheld
// under M0 and M2 and its grey chart computed, in no file: every control of
// the step, and every drop on it, keeps the readings or asks first, and Yes
// keeps them. The other steps are the walk's over the chart read in part.
TEST_F(BaseWalkREZPageDoors, EveryControlOverAChartReadWholeWithItsGreyChartKeepsItOrAsksFirst) {
  int prints = 0;
  DoorOptions options;
  ASSERT_NO_FATAL_FAILURE(options = rezDoorOptions(*this, 0, 1));
  options.readingsHeld = heldInThePrinterChart;
  options.otherSteps = false;
  everyDoorKeepsTheReadings(
      [this, &prints, &options] {
        const QString name = QStringLiteral("REZ Page Doors %1").arg(++prints);
        ASSERT_NO_FATAL_FAILURE(readASmallREZChartWhole(*this, name + QStringLiteral(".pdf"), QString(), name));
        options.workflowFile = savedFile(name + QStringLiteral(".pwxf"));
        ASSERT_FALSE(options.workflowFile.isEmpty()) << "no workflow file";
        ASSERT_NO_FATAL_FAILURE(computeTheGreyChart(*this));
      },
      11, QStringLiteral("no file or profile keeps"), options);
}

} // namespace walk

namespace walk {

namespace {

// The film workflow's measurement record: the light box's readings, the
// film's back and the first chart live in it.
TestChartInfo* filmRecord() {
  TransmissiveMeasurementModel* model =
      DisplayWalk::frame() ? DisplayWalk::frame()->modelFactory()->transmissiveMeasurementModel() : nullptr;
  return model ? model->testChartInfo() : nullptr;
}

// The handheld film route from the landing page: its chart printed into
// that PDF file of the home, and its light box read by the simulated user.
void readTheFilmRoutesLightBox(DisplayWalk& walk, const QString& pdf) {
  ASSERT_NO_FATAL_FAILURE(walk.waitForLandingPage());
  ASSERT_NO_FATAL_FAILURE(walk.clickShown(QStringLiteral("_proModeButton")));
  ASSERT_NO_FATAL_FAILURE(walk.chooseItem(QStringLiteral("cbColorSpace"), QStringLiteral("CMYK Printer")));
  ASSERT_NO_FATAL_FAILURE(walk.clickShown(QStringLiteral("btnTransmissiveProfiling")));
  vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorSetAutoScan), true);
  ASSERT_NO_FATAL_FAILURE(printTheFilmChart(walk, 59, pdf));
  ASSERT_NO_FATAL_FAILURE(walk.clickNext());
  ASSERT_TRUE(waitUntil([] { return currentStep() == 60; }, 20000)) << DisplayWalk::describeScreen();
  ASSERT_NO_FATAL_FAILURE(measureHandheldFilmPage(60, 300000));
  ASSERT_NO_FATAL_FAILURE(expectTheTemplateReadOnItsCells("the film route's light box"));
}

// The lighting step's viewing light measured with the handheld, as its user
// measures it: "Measure...", the instrument's panel calibrated where it
// asks, Measure where the panel has no reading yet, then Keep Measurement.
// True once the page draws the light kept.
bool measureTheViewingLight(DisplayWalk& walk) {
  walk.chooseItem(QStringLiteral("cbIlluminantType"), QStringLiteral("Measure..."));
  QWidget* page = nullptr;
  for (QWidget* widget : QApplication::allWidgets())
    if (widget->isVisible() && widget->objectName() == QLatin1String("_lightingParametersView"))
      page = widget;
  if (!page) {
    ADD_FAILURE() << "no lighting page\n" << DisplayWalk::describeScreen();
    return false;
  }
  const auto panelButton = [page](const char* name) -> QAbstractButton* {
    auto* button = page->findChild<QAbstractButton*>(QLatin1String(name));
    return button && button->isVisible() && button->isEnabled() ? button : nullptr;
  };
  QStringList clicked;
  const bool kept = waitUntil(
      [&] {
        if (QApplication::overrideCursor())
          return false;
        // Kept, the page draws the light's curve in place of the panel.
        auto* curves = page->findChild<QStackedWidget*>(QStringLiteral("illuminantStackedWidget"));
        if (clicked.contains(QLatin1String("keepMeasurementButton")) && curves && curves->currentWidget() &&
            curves->currentWidget()->objectName() == QLatin1String("illuminantCurvePage"))
          return true;
        for (const char* name : {"keepMeasurementButton", "measureButton", "calibrateButton"})
          if (QAbstractButton* button = panelButton(name)) {
            // One click a button until the panel shows another.
            if (!clicked.isEmpty() && clicked.last() == QLatin1String(name))
              return false;
            clicked << QLatin1String(name);
            click(button);
            return false;
          }
        return false;
      },
      60000);
  EXPECT_TRUE(kept) << "the viewing light was not kept; clicked " << clicked.join(QLatin1Char(',')).toStdString()
                    << "\n" << DisplayWalk::describeScreen();
  auto* box = DisplayWalk::shown<QComboBox>(QStringLiteral("cbIlluminantType"));
  std::fprintf(stderr, "film illuminant: clicked %s; the lighting \"%s\"\n",
               clicked.join(QLatin1Char(',')).toLocal8Bit().constData(),
               box ? box->currentText().toLocal8Bit().constData() : "");
  return kept;
}

} // namespace

// The handheld film route's light box read and kept in its file, and the
// film's back read on the first chart's step, no chart row yet: that reading
// is in no file. Home and the close ask first, and Yes keeps it; the chart
// measurement file saved keeps it, and Home then leaves unasked.
TEST_F(BaseWalkFilmSubstrateDoors, TheFilmsBackReadAloneIsAskedAboutAndKeptByAFile) {
  ASSERT_NO_FATAL_FAILURE(readTheFilmRoutesLightBox(*this, QStringLiteral("Film Substrate.pdf")));
  ASSERT_NO_FATAL_FAILURE(saveTheStepsFile(*this, QStringLiteral("exportMeasureDataBtn"),
                                           homeFile(QStringLiteral("Substrate Light Box.lb1xf"))));
  // The user reads the film's back with the instrument's button, and puts
  // the handheld down as the page turns to the chart's scan.
  vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorSetAutoScan), false);
  ASSERT_NO_FATAL_FAILURE(clickNext());
  ASSERT_TRUE(waitUntil([] { return currentStep() == 61; }, 20000)) << describeScreen();
  FilmHandheldUser user;
  user.stopAt = [](const QString&) {
    auto* measure = DisplayWalk::shown<QAbstractButton>(QStringLiteral("measureBackSideBtn"));
    return measure && measure->isEnabled();
  };
  ASSERT_NO_FATAL_FAILURE(measureHandheldFilmPage(61, 120000, user));
  vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorTriggerReading), "Za Dav 3");
  TestChartInfo* record = filmRecord();
  ASSERT_NE(record, nullptr);
  ASSERT_TRUE(waitUntil(
      [record] {
        return record->hasAnyMeasuredColor(record->getReflectiveBackspotPatches()) &&
               DisplayWalk::shown(QStringLiteral("continueScanLightSourceBtn"));
      },
      30000))
      << describeScreen();
  waitUntil([] { return vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorPendingCount)) == 0; }, 20000);
  const HeldReadings back = heldReadingsOf(record->getReflectiveBackspotPatches());
  ASSERT_EQ(heldOnTheFilmChart().patches, 0) << describeScreen();

  const QString unkept = QStringLiteral("The film's substrate is measured, but no file keeps its reading yet");
  ASSERT_NO_FATAL_FAILURE(doorAsksAndYesKeeps(unkept, QStringLiteral("_homeButton")));
  EXPECT_EQ(heldReadingsOf(record->getReflectiveBackspotPatches()), back) << "Home";
  ASSERT_NO_FATAL_FAILURE(closeAndKeep(unkept, QStringLiteral("BaseWalkFilmSubstrateDoors.TheCloseAsks"),
                                       "the film's back"));
  EXPECT_EQ(heldReadingsOf(record->getReflectiveBackspotPatches()), back) << "the close";
  answers::forgetExpected();

  // Kept in the chart measurement file, Home leaves unasked.
  ASSERT_NO_FATAL_FAILURE(saveTheStepsFile(*this, QStringLiteral("exportMeasureDataBtn"),
                                           homeFile(QStringLiteral("Substrate Chart.tm1xf"))));
  EXPECT_TRUE(answers::unexpected().isEmpty()) << answers::unexpected().join(QLatin1Char('|')).toStdString();
  ASSERT_NO_FATAL_FAILURE(clickHome());
  ASSERT_NO_FATAL_FAILURE(waitForLandingPage());
  EXPECT_TRUE(answers::unexpected().isEmpty()) << answers::unexpected().join(QLatin1Char('|')).toStdString();
}

// The handheld film route's first chart read on four rows in no file, over
// the light box read and the film's back: the user measures the viewing
// light on the Lighting step with the same handheld, then comes back to the
// first chart. The chart shows its rows as they were (by count, value and
// place), the light box's readings and the film's back are kept as read,
// and the user scans on from the next row, each reading onto its own patch.
TEST_F(BaseWalkFilmIlluminant, TheViewingLightMeasuredOverTheFirstChartInPartLeavesItsRowsToScanOn) {
  ASSERT_NO_FATAL_FAILURE(readTheFilmRoutesLightBox(*this, QStringLiteral("Film Illuminant.pdf")));
  ASSERT_NO_FATAL_FAILURE(readTheFirstFilmChartInPart(*this));
  TestChartInfo* record = filmRecord();
  ASSERT_NE(record, nullptr);
  const HeldReadings rows = heldOnTheFilmChart();
  const QStringList shown = readingsShown();
  const HeldReadings lightBox = heldReadingsOf(record->getLightTablePatches());
  const HeldReadings back = heldReadingsOf(record->getReflectiveBackspotPatches());
  ASSERT_GT(rows.patches, 0);
  ASSERT_GT(lightBox.patches, 0);
  ASSERT_GT(back.patches, 0) << "the film's back was not read";
  const int nextRow = measuringRow(labelShows("_messageLabel"));
  ASSERT_GT(nextRow, 1) << labelShows("_messageLabel").toStdString();

  ASSERT_NO_FATAL_FAILURE(toTheStep("_transmissiveLightingButton", 66));
  ASSERT_TRUE(measureTheViewingLight(*this));
  keepScreenshot(QStringLiteral("BaseWalkFilmIlluminant.ViewingLightKept"));
  EXPECT_EQ(heldReadingsOf(record->getLightTablePatches()), lightBox) << "the light box's readings changed";
  EXPECT_EQ(heldReadingsOf(record->getReflectiveBackspotPatches()), back) << "the film's back changed";

  // Back on the first chart: the page sets the handheld up for the chart's
  // scan again (calibrated where it asks) and shows the rows read.
  ASSERT_NO_FATAL_FAILURE(toTheStep("_transmissiveMeasurementButton1", 61));
  FilmHandheldUser user;
  std::string backSpotAsked;
  user.along = [&backSpotAsked](const QString&) {
    if (backSpotAsked.empty() && DisplayWalk::shown(QStringLiteral("measureBackSideBtn")))
      backSpotAsked = DisplayWalk::describeScreen();
  };
  user.stopAt = [](const QString&) { return filmChartReadyToScan(); };
  ASSERT_NO_FATAL_FAILURE(measureHandheldFilmPage(61, 120000, user));
  EXPECT_TRUE(backSpotAsked.empty()) << "the film's back was asked for again\n" << backSpotAsked;
  EXPECT_EQ(measuringRow(labelShows("_messageLabel")), nextRow) << labelShows("_messageLabel").toStdString();
  const HeldReadings rowsBack = heldOnTheFilmChart();
  EXPECT_EQ(rowsBack.patches, rows.patches) << describeScreen();
  EXPECT_TRUE(rowsBack == rows) << "the rows changed in value or place";
  EXPECT_EQ(readingsShown(), shown);
  EXPECT_EQ(heldReadingsOf(record->getLightTablePatches()), lightBox) << "the light box's readings changed";
  EXPECT_EQ(heldReadingsOf(record->getReflectiveBackspotPatches()), back) << "the film's back changed";
  keepScreenshot(QStringLiteral("BaseWalkFilmIlluminant.BackOnTheChart"));

  // The user takes up the handheld again on the row asked for (the print's
  // first page is the template, the chart its second), scans it, and each
  // row the page asks for after it, to the chart's end.
  vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorSetHandheldPosition), int64_t(1), int64_t(nextRow - 1), int64_t(0));
  vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorSetAutoScan), true);
  vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorTriggerReading), "Za Dav 3");
  ASSERT_NO_FATAL_FAILURE(measureHandheldFilmPage(61, kMeasuringLimitMs));
  ASSERT_NO_FATAL_FAILURE(expectEveryReadingOnItsPatch("first chart after the viewing light"));
}


namespace {

// The chart reader's Measurement step offers Measure.
bool readerMeasureOffered() {
  auto* measure = DisplayWalk::shown<QAbstractButton>(QStringLiteral("measureButton"));
  return currentStep() == 8 && measure && measure->isEnabled();
}

// Printer profiling with the chart reader alone: the chart saved under that
// name and printed, its first page read whole (its readings `firstPage`),
// and the second page's pass cancelled while it is read. Another printer
// workflow may be started in its place, to its Patch Set step.
void cancelTheReadersSecondPage(DisplayWalk& walk, const QString& name, ReadOnThePage& firstPage,
                                void (*start)(DisplayWalk&) = startPrinterProfiling) {
  vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorSetAutoScan), true);
  if (!DisplayWalk::shown(QStringLiteral("_landingsView")))
    ASSERT_NO_FATAL_FAILURE(walk.clickHome());
  ASSERT_NO_FATAL_FAILURE(start(walk));
  ASSERT_NO_FATAL_FAILURE(walk.clickNext());
  QString pages;
  ASSERT_NO_FATAL_FAILURE(chartPagesShown(pages));
  ASSERT_GT(pages.toInt(), 1) << pages.toStdString();
  // The reader's chart is saved before it prints.
  const QString chartFile = homeFile(name + QStringLiteral(".txf"));
  answers::fileDialog(chartFile);
  ASSERT_NO_FATAL_FAILURE(walk.clickShown(QStringLiteral("_saveButton")));
  ASSERT_TRUE(waitUntil([&] { return QFileInfo(chartFile).size() > 0; }, 20000))
      << answers::unexpected().join(QLatin1Char('|')).toStdString();
  ASSERT_NO_FATAL_FAILURE(printTheChart(walk, pages, name + QStringLiteral(".pdf")));
  ASSERT_NO_FATAL_FAILURE(walk.clickNext());
  ASSERT_TRUE(waitUntil(readerMeasureOffered, 30000)) << DisplayWalk::describeScreen();

  // The first page, which the user laid in, read whole.
  ASSERT_NO_FATAL_FAILURE(walk.clickShown(QStringLiteral("measureButton")));
  const QString nextPage = QStringLiteral("Please insert page 2 into device and press \"Measure\" to continue...");
  ASSERT_TRUE(waitUntil([&] { return labelShows("_messageLabel") == nextPage && readerMeasureOffered(); }, 60000))
      << "\"" << labelShows("_messageLabel").toStdString() << "\"\n" << DisplayWalk::describeScreen();
  firstPage = readOnThePage();
  ASSERT_GT(firstPage.patches, 0);

  // The second page's pass cancelled while it is read.
  ASSERT_NO_FATAL_FAILURE(walk.clickShown(QStringLiteral("measureButton")));
  ASSERT_TRUE(waitUntil(
      [] {
        auto* cancel = DisplayWalk::shown<QAbstractButton>(QStringLiteral("cancelButton"));
        return cancel && cancel->isEnabled();
      },
      60000))
      << "\"" << labelShows("_messageLabel").toStdString() << "\"\n" << DisplayWalk::describeScreen();
  ASSERT_NO_FATAL_FAILURE(walk.clickShown(QStringLiteral("cancelButton")));
}

// The words of the chart reader's page once a pass is cancelled over the
// pages read before.
QString readerCancelKept(const ReadOnThePage& firstPage) {
  return QStringLiteral("Measuring cancelled. The %1 rows measured so far are kept; press \"Measure\" to "
                        "measure page 2 again.")
      .arg(firstPage.rows);
}

} // namespace

// Printer profiling with the chart reader alone: the chart saved and
// printed, its first page read whole; Cancel during the second page's pass
// keeps the first page's readings, by count and value, and says so, with no
// question; the page asks for the second page again. Home then asks about
// the chart measured in part, and No leads to the landing page.
TEST_F(BaseWalkChartReader, ACancelDuringAPageKeepsThePagesReadBefore) {
  ReadOnThePage firstPage{0, 0};
  ASSERT_NO_FATAL_FAILURE(cancelTheReadersSecondPage(*this, QStringLiteral("Reader Chart"), firstPage));
  const auto measureOffered = readerMeasureOffered;
  const QString kept = readerCancelKept(firstPage);
  EXPECT_TRUE(waitUntil([&] { return labelShows("_messageLabel") == kept && measureOffered(); }, 60000))
      << "\"" << labelShows("_messageLabel").toStdString() << "\"\n" << describeScreen();
  // Once the page has laid the message out: it reads whole.
  QTest::qWait(200);
  EXPECT_TRUE(cutTexts({"_messageLabel"}).isEmpty()) << cutTexts({"_messageLabel"}).join(QLatin1Char('\n')).toStdString();
  keepScreenshot(QStringLiteral("BaseWalkChartReader.TheCancelKeepsThePagesRead"));
  EXPECT_EQ(readOnThePage().patches, firstPage.patches) << "the cancel took the pages read";
  EXPECT_TRUE(answers::unexpected().isEmpty()) << answers::unexpected().join(QLatin1Char('|')).toStdString();

  // Home asks about the chart measured in part; No lets it go.
  const auto asked = answers::message(QStringLiteral("measured only in part"), QStringLiteral("No"));
  ASSERT_NO_FATAL_FAILURE(clickHome());
  EXPECT_TRUE(waitUntil([&] { return *asked; }, 20000))
      << "Home asked nothing; " << answers::unexpected().join(QLatin1Char('|')).toStdString();
  ASSERT_NO_FATAL_FAILURE(waitForLandingPage());
}

namespace {

// The door walk of the chart reader's route over the chart measured in
// part, in no file: the first page read whole and the second page's pass
// cancelled. Every control of its Measurement step, and every drop on it,
// keeps the readings or asks first, and Yes keeps them. The workflow's other
// steps are the handheld route's walk. Another printer workflow may be
// started in printer profiling's place, to its Patch Set step.
void readerDoors(DisplayWalk& walk, const QString& prefix, void (*start)(DisplayWalk&) = startPrinterProfiling) {
  int prints = 0;
  DoorOptions options;
  options.keptBy = QStringList{QStringLiteral("saved successfully")};
  options.readingsHeld = heldOnThePage;
  options.otherSteps = false;
  walk.everyDoorKeepsTheReadings(
      [&walk, &prints, &options, &prefix, start] {
        const QString name = prefix + QStringLiteral(" %1").arg(++prints);
        ReadOnThePage firstPage{0, 0};
        ASSERT_NO_FATAL_FAILURE(cancelTheReadersSecondPage(walk, name, firstPage, start));
        if (start == startREZProfiling)
          ASSERT_EQ(toNumber(WorkflowModel::workflowKind()), toNumber(WorkflowKind::PrinterProfileREZ));
        ASSERT_TRUE(waitUntil([&] { return labelShows("_messageLabel") == readerCancelKept(firstPage) && readerMeasureOffered(); },
                              60000))
            << "\"" << labelShows("_messageLabel").toStdString() << "\"\n" << DisplayWalk::describeScreen();
        options.files = {{homeFile(name + QStringLiteral(".txf")), {}}};
        // The user lays no page in: a pass a door starts waits, and is
        // cancelled.
        vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorSetAutoScan), false);
      },
      8, QStringLiteral("measured only in part"), options);
}

} // namespace

TEST_F(BaseWalkChartReader, EveryControlOverAPassCancelledPartWayKeepsItOrAsksFirst) {
  readerDoors(*this, QStringLiteral("Reader Doors"));
}


namespace {

// The table's pass over the page in view started by Measure and cancelled
// once it has read a row: the rows read are kept, and the user then lays no
// other page.
void cancelTheTablesPassPartWay(DisplayWalk& walk) {
  const int before = readOnThePage().rows;
  const auto cornersFound = answers::message(QStringLiteral("The corner patches have been located."), QStringLiteral("OK"));
  ASSERT_NO_FATAL_FAILURE(walk.clickShown(QStringLiteral("measureButton")));
  ASSERT_TRUE(waitUntil([&] { return readOnThePage().rows > before; }, kMeasuringLimitMs))
      << "\"" << labelShows("_messageLabel").toStdString() << "\"\n" << DisplayWalk::describeScreen();
  ASSERT_NO_FATAL_FAILURE(walk.clickShown(QStringLiteral("cancelButton")));
  ASSERT_TRUE(waitUntil(
      [] {
        auto* cancel = DisplayWalk::shown<QAbstractButton>(QStringLiteral("cancelButton"));
        return !cancel || !cancel->isEnabled();
      },
      60000))
      << "the table's run goes on after Cancel: \"" << labelShows("_messageLabel").toStdString() << "\"";
  answers::forgetExpected();
  leaveTheTable();
  ASSERT_GT(readOnThePage().rows, before) << "the cancel took the rows read: \""
                                          << labelShows("_messageLabel").toStdString() << "\"";
}

} // namespace

// The door walks of printer profiling with brightener correction on its
// other instruments, each over the chart measured in part in no file, a
// pass cancelled part-way: every control of the Measurement step, and
// every drop on it, keeps the readings or asks first, and Yes keeps them.
// The workflow's other steps are the handheld route's walks.
// On the scanning table: the first page's pass cancelled once a row is
// read.
TEST_F(BaseWalkREZTableDoors, EveryControlOverAPassCancelledPartWayKeepsItOrAsksFirst) {
  int prints = 0;
  DoorOptions options = tablePageDoors(0, heldOnThePage);
  options.parts = 1;
  options.otherSteps = false;
  // Its measured state is itself the route's pass cancelled part-way.
  options.cancelDuringAPass = nullptr;
  everyDoorKeepsTheReadings(
      [this, &prints, &options] {
        vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorSetAutoScan), true);
        const QString name = QStringLiteral("REZ Table Doors %1").arg(++prints);
        const QString chart = homeFile(QStringLiteral("Door REZ Table Chart.txf"));
        QString pages;
        ASSERT_NO_FATAL_FAILURE(toTheTablesMeasurement(*this, name + QStringLiteral(".pdf"), pages, name, QString(),
                                                       QFileInfo::exists(chart) ? QString() : chart,
                                                       startREZProfiling));
        ASSERT_EQ(toNumber(WorkflowModel::workflowKind()), toNumber(WorkflowKind::PrinterProfileREZ));
        ASSERT_GT(pages.toInt(), 1);
        // The page's own mode: Dual spot, patch by patch.
        ASSERT_TRUE(checkedShown("dualSpotMode"));
        options.files = {{chart, {}}};
        options.workflowFile = savedFile(name + QStringLiteral(".pwxf"));
        ASSERT_FALSE(options.workflowFile.isEmpty()) << "no workflow file";
        ASSERT_NO_FATAL_FAILURE(cancelTheTablesPassPartWay(*this));
      },
      8, QStringLiteral("measured only in part"), options);
}

// By the chart reader: page 1 read, page 2's pass cancelled while it is
// read.
TEST_F(BaseWalkREZReaderDoors, EveryControlOverAPassCancelledPartWayKeepsItOrAsksFirst) {
  readerDoors(*this, QStringLiteral("REZ Reader Doors"), startREZProfiling);
}

namespace {

// Print QA from wherever the walk before left the program, its default
// wedge (or the one of that name) laid out on Wedge Layout for the one
// instrument attached, of that name, saved as TIFF and printed
// on the simulated press, and its measuring step shown.
void toThePrintQAMeasurement(DisplayWalk& walk, const QString& instrument, const QString& wedgeFile,
                             const QString& wedge = QString()) {
  ASSERT_NO_FATAL_FAILURE(startCmykPrinterWorkflow(walk, QStringLiteral("btnPrinterQA")));
  ASSERT_TRUE(waitUntil([] { return currentStep() == 6 && DisplayWalk::shown(QStringLiteral("_controlWedgeComboBox")); },
                        20000))
      << DisplayWalk::describeScreen();
  if (!wedge.isEmpty())
    ASSERT_NO_FATAL_FAILURE(walk.chooseItem(QStringLiteral("_controlWedgeComboBox"), wedge));
  ASSERT_NO_FATAL_FAILURE(walk.clickNext());
  ASSERT_TRUE(waitUntil([] { return currentStep() == 7 && DisplayWalk::shown(QStringLiteral("_btnSaveAs")); }, 20000))
      << DisplayWalk::describeScreen();
  // The page lays the wedge out for the handheld it defaults to: the user
  // chooses the instrument attached.
  ASSERT_NO_FATAL_FAILURE(walk.chooseItem(QStringLiteral("deviceTypeComboBox"), instrument));
  QFile::remove(homeFile(wedgeFile));
  ASSERT_NO_FATAL_FAILURE(saveAndPrintWedge(walk, wedgeFile));
  ASSERT_NO_FATAL_FAILURE(walk.clickNext());
  ASSERT_TRUE(waitUntil(
      [] {
        auto* measure = DisplayWalk::shown<QAbstractButton>(QStringLiteral("measureButton"));
        return currentStep() == 8 && measure && measure->isEnabled();
      },
      60000))
      << DisplayWalk::describeScreen();
}

} // namespace

// The door walks of print QA on its other instruments, over the wedge
// measured in no file: every control of the measuring step, and every drop
// on it, keeps the readings or asks first, and Yes keeps them. The other
// steps are the handheld route's walk.
// On the scanning table: the wedge's pass cancelled once its first row is
// read.
TEST_F(BaseWalkPrintQATableDoors, EveryControlOverAPassCancelledPartWayKeepsItOrAsksFirst) {
  DoorOptions options = tablePageDoors(0, heldOnTheWedge);
  options.parts = 1;
  options.otherSteps = false;
  // Its measured state is itself the route's pass cancelled part-way.
  options.cancelDuringAPass = nullptr;
  options.listsHeld = wedgeAsKept;
  everyDoorKeepsTheReadings(
      [this] {
        vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorSetAutoScan), true);
        ASSERT_NO_FATAL_FAILURE(toThePrintQAMeasurement(*this, QStringLiteral("QeTarvo 2"), QStringLiteral("table wedge.tif")));
        ASSERT_NO_FATAL_FAILURE(cancelTheTablesPassPartWay(*this));
      },
      8, QStringLiteral("lost when you leave this workflow"), options);
}

// By the chart reader, on the wedge laid out for it: its one sheet read
// whole; a pass a door
// starts over it waits for a sheet nobody lays, and is cancelled.
TEST_F(BaseWalkPrintQAReaderDoors, EveryControlOverTheWedgeReadKeepsItOrAsksFirst) {
  DoorOptions options;
  options.keptBy = QStringList{QStringLiteral("saved successfully")};
  options.readingsHeld = heldOnTheWedge;
  options.otherSteps = false;
  options.listsHeld = wedgeAsKept;
  everyDoorKeepsTheReadings(
      [this] {
        vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorSetAutoScan), true);
        ASSERT_NO_FATAL_FAILURE(toThePrintQAMeasurement(*this, QStringLiteral("QeSorta 2"), QStringLiteral("reader wedge.tif"),
                                                        QStringLiteral("IDEAlliance ISO 12647-7 2013 Control Wedge: QeSorta")));
        const auto measuredTold = answers::message(QStringLiteral("Measurement successfully completed"), QStringLiteral("OK"));
        ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("measureButton")));
        ASSERT_TRUE(waitUntil(
            [&] { return labelShows("_messageLabel").startsWith(QLatin1String("Measurement completed")) && *measuredTold; },
            kMeasuringLimitMs))
            << "\"" << labelShows("_messageLabel").toStdString() << "\"\n" << describeScreen();
        answers::forgetExpected();
        vdt::binder::korvelDevice().call(VDT_FN(KvSimulatorSetAutoScan), false);
        ASSERT_GT(readOnThePage().patches, 0);
      },
      8, QStringLiteral("lost when you leave this workflow"), options);
}

} // namespace walk

// The steps other walk files take, by the words of the walks above.
namespace walk::route {

QString keepQuestion() { return kKeepQuestion; }
QString homeFile(const QString& name) { return walk::homeFile(name); }
void toTheStep(const char* button, int step) { walk::toTheStep(button, step); }
void printTheFilmChart(DisplayWalk& walk, int step, const QString& pdfName, const QString& button) {
  walk::printTheFilmChart(walk, step, pdfName, button);
}
void measureHandheldFilmPage(int step, int limitMs, const std::function<bool(const QString& message)>& stopAt) {
  FilmHandheldUser user;
  user.stopAt = stopAt;
  walk::measureHandheldFilmPage(step, limitMs, user);
}
bool measureTheFilmsBackByThePage(DisplayWalk& walk) { return walk::measureTheFilmsBackByThePage(walk); }
void expectTheTemplateReadOnItsCells(const char* when) { walk::expectTheTemplateReadOnItsCells(when); }
void expectEveryReadingOnItsPatch(const char* chart) { walk::expectEveryReadingOnItsPatch(chart); }
int measuringRow(const QString& message) { return walk::measuringRow(message); }
int readingsOfTheFilmChart() { return walk::readingsOfTheFilmChart(); }
QWidget* shownHandheldFilmView() { return walk::shownHandheldFilmView(); }
void saveAndCheckTheFilmProfile(DisplayWalk& walk, const QString& name, double meanBound, double largestBound) {
  walk::saveAndCheckTheFilmProfile(walk, name, meanBound, largestBound);
}
bool filmXyz(const std::array<double, 4>& percent, int64_t media, std::array<double, 3>& xyz) {
  return walk::filmXyz(percent, media, xyz);
}
int measuringLimitMs() { return kMeasuringLimitMs; }
void saveTheProfile(DisplayWalk& walk, const QString& name, QString& path) { saveTheProfileAs(walk, name, path); }
TestChartInfo* filmRecord() { return walk::filmRecord(); }
bool profileLab(const QString& profilePath, const std::array<double, 4>& percent, cmsCIELab& lab) {
  return filmLab(profilePath, percent, lab);
}
QString labelShows(const char* name) { return walk::labelShows(name); }
void saveTheWorkflow(DisplayWalk& walk, const QString& name) { walk::saveTheWorkflow(walk, name); }
QString savedFile(const QString& fileName) { return walk::savedFile(fileName); }
HeldSpectra spectraOnThePage() { return walk::spectraOnThePage(); }
QString spectraDiffer(const HeldSpectra& read, const HeldSpectra& held) { return walk::spectraDiffer(read, held); }
void cancelTheReadersSecondPage(DisplayWalk& walk, const QString& name, int& patches, int& rows) {
  ReadOnThePage firstPage{0, 0};
  walk::cancelTheReadersSecondPage(walk, name, firstPage);
  patches = firstPage.patches;
  rows = firstPage.rows;
}
void startPrinterProfiling(DisplayWalk& walk) { walk::startPrinterProfiling(walk); }
void clickChartRow(int row) { walk::clickChartRow(row); }
bool readerCancelShown(int rows) {
  ReadOnThePage firstPage{0, rows};
  return labelShows("_messageLabel") == walk::readerCancelKept(firstPage) && walk::readerMeasureOffered();
}

}  // namespace walk::route
