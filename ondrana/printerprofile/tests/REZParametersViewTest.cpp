// The REZ page over the program's two models in printer profiling with
// brightener correction: its form, the letters by combo box and by click,
// dropped and opened files, the grey chart computed from a chart printed on
// the virtual press, saved as ".oxf" and read back, printed into a PDF and
// saved as pictures.
#include "formats/cxf3/REZParametersAccess.h"
#include "printerprofile/REZParametersView.h"

#include "charts/tests/ChartTestSupport.h"
#include "charts/tests/PressReadChartSupport.h"

#include "formats/cxf3/tests/CxfImportTestSupport.h"
#include "widgets/tests/ChartPrintTestSupport.h"

#include "core/CalibrationStandardNames.h"
#include "app/Customization.h"
#include "Binder.h"
#include "measurement/MeasurementModel.h"
#include "settings/MessagePresenter.h"
#include "widgets/PatchGraphicsItems.h"
#include "printerprofile/tests/REZSceneTestSupport.h"
#include "widgets/PixmapItem.h"
#include "core/REZInfo.h"
#include "printerprofile/REZParametersModel.h"
#include "widgets/ReflectionContainerWidget.h"
#include "widgets/TestChartWrapper.h"
#include "TestPictures.h"
#include "TestSupport.h"
#include "workflow/WorkFlow.h"
#include "widgets/WorkflowFileDialog.h"
#include "workflow/WorkflowModel.h"
#include "printerprofile/PrinterProfileRegistration.h"
#include "charts/ChartsRegistration.h"
#include "core/CoreHooks.h"
#include "formats/cxf3/CxfFile.h"

#include <QComboBox>
#include <QDir>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpacerItem>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

QString appName() { return Customization::instance()->applicationName(); }

class REZPage : public ::testing::Test {
 protected:
  void SetUp() override {
    WorkFlow::createInstance(WorkflowKind::PrinterProfileREZ);
    WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfileREZ, 1);
    measurementModel = std::make_unique<MeasurementModel>(nullptr, &chart);
    model = std::make_unique<REZParametersModel>(nullptr, &wrapper, &chart, &rez);
    gMeasurementModel = measurementModel.get();
    gREZParametersModel = model.get();
    // The REZ documents reach the program's REZ data through the hook the
    // program's start registration fills.
    registerPrinterProfileServices();
    MessagePresenter::setPresenter([this](MessagePresenter::Kind, QWidget*, const QString& title, const QString& text) {
      boxes << title + QStringLiteral("|") + text;
    });
    // Dropped files are not offered to the workspace.
    MessagePresenter::setAsker([this](QWidget*, const QString&, const QString& text) {
      offered << text;
      return false;
    });
    WorkflowFileDialog::setChooser([this](WorkflowFileDialog::Mode mode, QWidget*, const QString& caption,
                                          const QString& folder, const QString& filter) {
      asked << (mode == WorkflowFileDialog::Mode::Open ? QStringLiteral("open|") : QStringLiteral("save|")) + caption +
                   QStringLiteral("|") + folder + QStringLiteral("|") + filter;
      return answer;
    });
    folder = vdt::test::makeTempFolder(QStringLiteral("rezpage"));
    // Reopened files ask to declare their calibration standard.
    questions.acceptWith(-1, kCalibrationStandardKvGA);
    // The page's chart printer answers its print dialog with "Print to PDF"
    // into the folder; it takes the dialogs in force when it is made.
    printIntoPdf = std::make_unique<chartprinttest::PrintIntoPdf>(folder + "/printed.pdf");
    view = std::make_unique<REZParametersView>(measurementModel.get(), model.get());
    view->resize(1100, 800);
  }
  void TearDown() override {
    view.reset();
    printIntoPdf.reset();
    WorkflowFileDialog::setChooser({});
    MessagePresenter::setPresenter(nullptr);
    MessagePresenter::setAsker({});
    gMeasurementModel = nullptr;
    gREZParametersModel = nullptr;
    REZHooks::programREZParameters = nullptr;
    model.reset();
    measurementModel.reset();
    delete WorkFlow::getInstance();
    WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
  }
  template <class T>
  T* child(const char* name) const {
    return view->findChild<T*>(QString::fromLatin1(name));
  }
  QComboBox* letters(int column) const {
    const char* names[] = {"_N8ComboBox", "_N65ComboBox", "_N5ComboBox", "_N35ComboBox"};
    return child<QComboBox>(names[column]);
  }
  // The chart printed and read under M0 and M2, the grey chart computed
  // from the page's button.
  void generateGreyChart() {
    ASSERT_NO_FATAL_FAILURE(pressread::printedChart(chart, {0, 2}));
    chart.setTitle(QStringLiteral("Gloss proof"));
    chart.setPrinterName(QStringLiteral("Press A"));
    chart.setPaper(QStringLiteral("Silk 200"));
    chart.setAnchorCalibration(kCalibrationStandardKvGA);
    chart.setCalibrationStandard(kCalibrationStandardKvGA, WorkflowKind::PrinterProfileREZ);
    view->show();
    auto* generate = child<QPushButton>("_generateGreyChartButton");
    ASSERT_TRUE(generate->isEnabled());
    QSignalSpy finished(model.get(), &REZParametersModel::sgREZGreyChartThreadFinished);
    generate->click();
    EXPECT_FALSE(generate->isEnabled());
    ASSERT_TRUE(vdt::test::runEventsUntil([&] { return !finished.isEmpty(); }, 60000));
    ASSERT_TRUE(finished.at(0).at(0).toBool());
    ASSERT_EQ(rez.getPatches().size(), 76);
  }
  void clickPatch(const QString& letter, int column) {
    EXPECT_TRUE(rezscenetest::clickCell(*view->scene(), letter, column)) << letter.toStdString() << column;
  }

  TestChartInfo chart;
  REZInfo rez;
  TestChartWrapper wrapper;
  std::unique_ptr<MeasurementModel> measurementModel;
  std::unique_ptr<REZParametersModel> model;
  WorkflowModel workflowModel{nullptr, nullptr, nullptr};
  std::unique_ptr<chartprinttest::PrintIntoPdf> printIntoPdf;
  std::unique_ptr<REZParametersView> view;
  cxfimporttest::ScriptedQuestions questions;
  QStringList boxes;
  QStringList asked;
  QStringList offered;
  QString answer;
  QString folder;
};

}  // namespace

TEST_F(REZPage, FormAsBuilt) {
  EXPECT_EQ(view->objectName(), QStringLiteral("_rezParametersView"));
  const Ui::REZParametersForm& form = view->form();
  EXPECT_EQ(form.spacers.size(), 41);
  for (int column = 0; column < 4; ++column) {
    QComboBox* combo = letters(column);
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->count(), 20);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("-"));
    EXPECT_EQ(combo->itemText(3), QStringLiteral("C"));
    EXPECT_EQ(combo->itemText(19), QStringLiteral("S"));
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(combo->whatsThis(), QStringLiteral("uvconditions"));
  }
  auto* type = child<QComboBox>("_grayChartTypeComboBox");
  ASSERT_EQ(type->count(), 2);
  EXPECT_EQ(type->itemText(1), QStringLiteral("Tabula PROOF"));
  EXPECT_TRUE(child<QLabel>("label_8")->text().endsWith(QStringLiteral(" \n")));
  EXPECT_EQ(child<QLabel>("label_26")->text(), QStringLiteral("N 3.5"));
  EXPECT_EQ(child<QLabel>("label_21")->text(), QStringLiteral(":"));
  EXPECT_TRUE(child<QRadioButton>("_highGlossRadioButton")->isChecked());
  EXPECT_FALSE(child<QRadioButton>("_matteRadioButton")->isChecked());
  EXPECT_FALSE(child<QPushButton>("_generateGreyChartButton")->isEnabled());
  EXPECT_EQ(child<QPushButton>("glossLevelButton")->whatsThis(), QStringLiteral("glosslevelofprintingsubstrate"));
  EXPECT_EQ(child<QLabel>("label_17")->whatsThis(), QStringLiteral("basicconditions"));
  EXPECT_EQ(child<ReflectionContainerWidget>("_reflectionContainerWidget")->contentWidget(), view->chartView());
  // A form set up on a named page keeps the name.
  QWidget named;
  named.setObjectName(QStringLiteral("kept"));
  Ui::REZParametersForm other;
  other.setupUi(&named);
  EXPECT_EQ(named.objectName(), QStringLiteral("kept"));
  QWidget unnamed;
  other.setupUi(&unnamed);
  EXPECT_EQ(unnamed.objectName(), QStringLiteral("REZParametersForm"));
  // Sections fold; the gloss buttons exclude each other and set the level.
  view->show();
  auto* section = child<QPushButton>("uvConditionButton");
  section->click();
  EXPECT_FALSE(child<QWidget>("uvConditionWidget")->isVisible());
  section->click();
  EXPECT_TRUE(child<QWidget>("uvConditionWidget")->isVisible());
  child<QRadioButton>("_matteRadioButton")->click();
  EXPECT_EQ(rez.getGlossLevel(), 1);
  EXPECT_FALSE(child<QRadioButton>("_highGlossRadioButton")->isChecked());
  child<QRadioButton>("_highGlossRadioButton")->click();
  EXPECT_EQ(rez.getGlossLevel(), 0);
}

TEST_F(REZPage, DropsReachTheFileHandlerByTheirFirstUrl) {
  QSignalSpy green(view.get(), &REZParametersView::sgWorkflowStepSetGreen);
  const QString broken = folder + "/Broken.OXF";
  {
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<cc:CxF");
  }
  struct Case {
    QList<QUrl> urls;
    int workflow;
    bool reaches;
  };
  const Case cases[] = {
      {{QUrl(QStringLiteral("FILE://") + broken)}, 8, true},
      {{QUrl::fromLocalFile(folder + "/chart.cxf"), QUrl::fromLocalFile(broken)}, 8, false},
      {{QUrl::fromLocalFile(broken)}, 6, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.workflow);
    boxes.clear();
    green.clear();
    offered.clear();
    WorkflowModel::setWorkflowType(toWorkflowKind(c.workflow), 1);
    QMimeData data;
    data.setUrls(c.urls);
    // A drop reaches the widget that took the drag's entry.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.get(), &drop);
    if (c.reaches) {
      // A file that does not load is not offered for the assets.
      EXPECT_TRUE(offered.isEmpty());
      // The file is no readable document: one box says why.
      ASSERT_EQ(boxes.size(), 1) << boxes.join('\n').toStdString();
      EXPECT_TRUE(boxes.at(0).startsWith(appName() + QStringLiteral("|The file cannot be read: \"Broken.OXF\" is not "
                                                                    "well-formed XML: ")))
          << boxes.at(0).toStdString();
      ASSERT_EQ(green.size(), 3);
      EXPECT_EQ(green.at(0), (QList<QVariant>{QVariant::fromValue(Step::TestChart), true}));
      EXPECT_EQ(green.at(1), (QList<QVariant>{QVariant::fromValue(Step::Measurement), false}));
      EXPECT_EQ(green.at(2), (QList<QVariant>{QVariant::fromValue(Step::REZ), false}));
      EXPECT_FALSE(child<QPushButton>("_generateGreyChartButton")->isEnabled());
    } else {
      EXPECT_TRUE(boxes.isEmpty());
      EXPECT_TRUE(green.isEmpty());
    }
  }
}

// An empty REZ file and one cut to its first half, dropped on the page and
// opened with its Load, with the CxF documents showing their errors through
// the workflow as in the program: one box, which says why the file cannot be
// read and names it. The page refuses it as it refuses any file it cannot
// load: a drop leaves the REZ step and the measurements not done, Load the
// REZ step.
TEST_F(REZPage, AnUnreadableREZFileIsToldOnceWithItsReason) {
  const auto requireWorkflow = CoreHooks::requireWorkflow;
  const auto showWorkflowError = CoreHooks::showWorkflowError;
  registerChartServices();
  // A whole file as the page saves it.
  const QString whole = folder + "/Whole.oxf";
  answer = whole;
  QMetaObject::invokeMethod(view.get(), "onSaveButtonPressed", Q_ARG(Step, Step::REZ));
  QFile saved(whole);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << boxes.join('\n').toStdString();
  const QByteArray bytes = saved.readAll();
  ASSERT_GT(bytes.size(), 200);
  const struct {
    const char* name;
    QByteArray bytes;
    const char* reason;  // null: the XML reader's own words on the cut file
  } files[] = {
      {"empty.oxf", QByteArray(), "the file is empty"},
      {"cut.oxf", bytes.left(bytes.size() / 2), nullptr},
  };
  for (const auto& f : files) {
    const QString path = folder + QLatin1Char('/') + QLatin1String(f.name);
    vdt::test::writeFile(path, f.bytes);
    const QString reason = f.reason ? QString::fromLatin1(f.reason) : CxfFile::unreadableReason(path);
    if (!f.reason) EXPECT_TRUE(reason.startsWith(QStringLiteral("\"cut.oxf\" is not well-formed XML: "))) << reason.toStdString();
    const QString told = appName() + QStringLiteral("|The file cannot be read: %1.\n\n%2").arg(reason, path);
    for (const bool dropped : {true, false}) {
      SCOPED_TRACE(std::string(f.name) + (dropped ? " dropped" : " loaded"));
      boxes.clear();
      offered.clear();
      QSignalSpy green(view.get(), &REZParametersView::sgWorkflowStepSetGreen);
      QSignalSpy taken(view.get(), &REZParametersView::sgREZMeasurementDropped);
      if (dropped) {
        view->onMeasurementDropped(path);
      } else {
        answer = path;
        QMetaObject::invokeMethod(view.get(), "onImportButtonPressed", Q_ARG(Step, Step::REZ));
      }
      EXPECT_EQ(boxes, QStringList{told});
      EXPECT_TRUE(offered.isEmpty());
      EXPECT_TRUE(taken.isEmpty());
      if (dropped) {
        ASSERT_EQ(green.size(), 3);
        EXPECT_EQ(green.at(1), (QList<QVariant>{QVariant::fromValue(Step::Measurement), false}));
        EXPECT_EQ(green.at(2), (QList<QVariant>{QVariant::fromValue(Step::REZ), false}));
        EXPECT_FALSE(child<QPushButton>("_generateGreyChartButton")->isEnabled());
      } else {
        ASSERT_EQ(green.size(), 1);
        EXPECT_EQ(green.at(0), (QList<QVariant>{QVariant::fromValue(Step::REZ), false}));
      }
    }
  }
  CoreHooks::requireWorkflow = requireWorkflow;
  CoreHooks::showWorkflowError = showWorkflowError;
}

TEST_F(REZPage, LettersByComboBoxAndByClick) {
  ASSERT_NO_FATAL_FAILURE(generateGreyChart());
  QSignalSpy green(view.get(), &REZParametersView::sgWorkflowStepSetGreen);
  for (int column = 0; column < 4; ++column) EXPECT_TRUE(letters(column)->isEnabled());
  // The cells show the greys on the screen.
  const QColor lightest = rezscenetest::cellAt(*view->scene(), QStringLiteral("A"), 0)->color;
  EXPECT_GT(lightest.lightness(), 60);
  EXPECT_LT(std::abs(lightest.red() - lightest.blue()), 40);
  // "C" in the N5 box stores 2, "-" stores -1; the marker follows.
  QMetaObject::invokeMethod(letters(2), "activated", Q_ARG(int, 3));
  EXPECT_EQ(rez.getN5Index(), 2);
  EXPECT_TRUE(view->scene()->marker(2)->isVisible());
  EXPECT_EQ(view->scene()->rememberedLetter(2), QStringLiteral("C"));
  QMetaObject::invokeMethod(letters(2), "activated", Q_ARG(int, 0));
  EXPECT_EQ(rez.getN5Index(), -1);
  EXPECT_FALSE(view->scene()->marker(2)->isVisible());
  ASSERT_GE(green.size(), 1);
  EXPECT_EQ(green.last(), (QList<QVariant>{11, false}));
  // A click on N8's patch H picks the letter in its box; the step is done.
  clickPatch(QStringLiteral("H"), 0);
  EXPECT_EQ(letters(0)->currentText(), QStringLiteral("H"));
  EXPECT_EQ(rez.getN8Index(), 7);
  EXPECT_EQ(green.last(), (QList<QVariant>{11, true}));
  clickPatch(QStringLiteral("K"), 3);
  EXPECT_EQ(rez.getN35Index(), 10);
  // The other reference target shows the side-lettered scene, letters kept.
  QMetaObject::invokeMethod(child<QComboBox>("_grayChartTypeComboBox"), "activated", Q_ARG(int, 1));
  EXPECT_NE(dynamic_cast<REZZaDavGen2TestChartScene*>(view->scene()), nullptr);
  EXPECT_EQ(rez.getGrayChartType(), 1);
  EXPECT_EQ(rez.getN8Index(), 7);
  EXPECT_EQ(rez.getN35Index(), 10);
  EXPECT_EQ(view->scene()->rememberedLetter(0), QStringLiteral("H"));
  EXPECT_EQ(view->scene()->rememberedLetter(3), QStringLiteral("K"));
  EXPECT_EQ(child<QLabel>("_lblPrinterName")->text(), QStringLiteral("Press A"));
  EXPECT_EQ(child<QLabel>("_lblPaperName")->text(), QStringLiteral("Silk 200"));
  view->grab().save(vdt::test::picturePath(QStringLiteral("rez_page.png")));
}

TEST_F(REZPage, SavedParametersReopen) {
  ASSERT_NO_FATAL_FAILURE(generateGreyChart());
  QMetaObject::invokeMethod(letters(0), "activated", Q_ARG(int, 5));
  QMetaObject::invokeMethod(letters(1), "activated", Q_ARG(int, 8));
  QMetaObject::invokeMethod(letters(2), "activated", Q_ARG(int, 11));
  QMetaObject::invokeMethod(letters(3), "activated", Q_ARG(int, 14));
  child<QRadioButton>("_matteRadioButton")->click();
  // Other steps do nothing.
  QMetaObject::invokeMethod(view.get(), "onSaveButtonPressed", Q_ARG(Step, Step::LightingParameters));
  EXPECT_TRUE(asked.isEmpty());
  // Typed bare, the name is written with the kind's extension, which the
  // import lists.
  answer = folder + "/Gloss proof";
  QSignalSpy rebuilt(view.get(), &REZParametersView::sgRebuildAssetView);
  QMetaObject::invokeMethod(view.get(), "onSaveButtonPressed", Q_ARG(Step, Step::REZ));
  ASSERT_EQ(asked.size(), 1);
  EXPECT_TRUE(asked.at(0).startsWith(QStringLiteral("save|Save REZ parameters|")));
  EXPECT_TRUE(asked.at(0).contains(QStringLiteral("Gloss proof.oxf|REZ parameters files (*.oxf)")));
  ASSERT_EQ(rebuilt.count(), 1);
  EXPECT_FALSE(QFileInfo::exists(answer));
  answer += QStringLiteral(".oxf");
  ASSERT_TRUE(QFileInfo::exists(answer));

  // Everything forgotten, then the file opened from the step's import.
  const QList<KvCT::Patch> greys = rez.getPatches();
  rez.reset();
  rez.setGlossLevel(0);
  chart.reset();
  model->resetGreyChartState();
  view->updateControls();
  EXPECT_EQ(letters(0)->currentIndex(), 0);
  QSignalSpy dropped(view.get(), &REZParametersView::sgREZMeasurementDropped);
  QMetaObject::invokeMethod(view.get(), "onImportButtonPressed", Q_ARG(Step, Step::REZ));
  ASSERT_EQ(dropped.count(), 1);
  EXPECT_EQ(rez.getPatches().size(), greys.size());
  EXPECT_EQ(rez.getN8Index(), 4);
  EXPECT_EQ(rez.getN65Index(), 7);
  EXPECT_EQ(rez.getN5Index(), 10);
  EXPECT_EQ(rez.getN35Index(), 13);
  EXPECT_EQ(rez.getGlossLevel(), 1);
  EXPECT_EQ(model->greyChartState(), 1);
  EXPECT_EQ(chart.getPatches(QStringLiteral("Core"), WorkflowModel::session()).size(), 917);
  EXPECT_TRUE(chart.hasM0Measurements());
  EXPECT_EQ(letters(3)->currentText(), QStringLiteral("N"));
  EXPECT_TRUE(child<QRadioButton>("_matteRadioButton")->isChecked());

  // A save that cannot be written names the proposed file.
  answer = folder + "/missing/folder/x.oxf";
  boxes.clear();
  QMetaObject::invokeMethod(view.get(), "onSaveButtonPressed", Q_ARG(Step, Step::REZ));
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_TRUE(boxes.at(0).startsWith(appName() + QStringLiteral("|Error saving file: ")));
  EXPECT_TRUE(boxes.at(0).endsWith(QStringLiteral(".oxf")));
}

TEST_F(REZPage, GreyChartPrintedIntoAPdfAndSavedAsPictures) {
  // Before a grey chart exists nothing is printed.
  QMetaObject::invokeMethod(view.get(), "on__btnPrint_clicked");
  EXPECT_EQ(boxes, QStringList{appName() + QStringLiteral("|Please regenerate the gray chart before printing")});
  boxes.clear();
  ASSERT_NO_FATAL_FAILURE(generateGreyChart());
  EXPECT_TRUE(child<QPushButton>("_btnPrint")->isEnabled());
  EXPECT_TRUE(child<QPushButton>("_btnSaveAs")->isEnabled());
  EXPECT_EQ(model->numberOfChartPages(), 1);

  const QString pdf = folder + "/printed.pdf";
  // The print images go into a temporary folder of this test's own: tests
  // beside it print into the shared one.
  vdt::test::PrivateTemporaryFolder temporary;
  child<QPushButton>("_btnPrint")->click();
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('\n')).toStdString();
  ASSERT_TRUE(QFileInfo::exists(pdf));
  EXPECT_TRUE(vdt::test::readFile(pdf).startsWith("%PDF"));
  // The page images went into a private folder, gone after the print.
  EXPECT_EQ(temporary.entries(), QStringList());

  // The picture's format follows its extension, in any letter case; a name
  // of no kind offered takes the first kind's.
  struct Case {
    const char* name;
    const char* written;
    QByteArray start;
  };
  const Case cases[] = {{"grey.PDF", "grey.PDF", "%PDF"},
                        {"grey.eps", "grey.eps", "%!PS"},
                        {"grey.tif", "grey.tif", "II*"},
                        {"grey.png", "grey.png.tif", "II*"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    answer = folder + "/" + c.name;
    child<QPushButton>("_btnSaveAs")->click();
    const QString written = folder + "/" + c.written;
    ASSERT_TRUE(QFileInfo::exists(written));
    EXPECT_TRUE(vdt::test::readFile(written).startsWith(c.start));
  }
  EXPECT_TRUE(asked.last().contains(QStringLiteral("Gloss proof.tif")));
}
