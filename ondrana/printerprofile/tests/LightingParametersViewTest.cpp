// The lighting page over a lighting model: its form, the choices of
// illuminant type, the saved-measurement list, dropped files and the export.

#include "formats/cxf3/CxfWrapper.h"
#include "formats/cxf3/CxfLightingExport.h"
#include "engine/tests/EngineTestSupport.h"
#include "core/TestChartInfo.h"
#include "core/LightingInfo.h"
#include "printerprofile/LightingParametersModel.h"
#include "printerprofile/LightingParametersView.h"
#include "core/MeasuredColorValue.h"
#include "settings/MessagePresenter.h"
#include "core/SpectralColorValue.h"
#include "widgets/SpectralCurvePlot.h"
#include "widgets/TobrenStyleSliderWidget.h"
#include "workflow/WorkFlow.h"
#include "widgets/WorkflowFileDialog.h"
#include "workflow/WorkflowModel.h"
#include "core/WorkflowSettings.h"
#include "settings/WorkspaceUtilities.h"
#include "display/ZaDavIlluminant.h"
#include "TestPictures.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDropEvent>
#include <QGridLayout>
#include <QDir>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace lightingviewtest {

// Thirty-six samples, the length the other spectra here use too. Being flat, the spectrum differs
// between callers only in its level: 0.8 in a saved file, 0.5 in a kept measurement.
std::vector<double> flatSpectrum(double value) { return std::vector<double>(36, value); }

void writeNumbers(const QString& path, double scale) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  for (int i = 0; i < 36; ++i) file.write(QByteArray::number(scale * (1 + i % 7)) + " ");
}

// Returns void because the ASSERT macros need it. A failed ASSERT leaves only this helper and the
// calling test runs on. The folder is made on each call since the fixture and one test remove it;
// mkpath also succeeds when it is already there.
void saveAmbient(const QString& name) {
  KvCT::MeasuredColorValue measured(eIlluminationAmbient, nullptr);
  measured.addColorValue(new KvCT::SpectralColorValue(flatSpectrum(0.8), kCalibrationStandardKvGA));
  const QString folder = WorkspaceUtilities::spectroAmbientMeasurementsPath();
  ASSERT_TRUE(QDir().mkpath(folder));
  ASSERT_TRUE(saveMeasuredColorToCxf(measured, folder + name + ".cxf"));
}

// Builds the page on its own model, with neither a main frame nor a device behind it. Message
// boxes, questions and file dialogs are replaced by lambdas that record what was asked and answer
// at once.
class LightingPage : public ::testing::Test {
 protected:
  void SetUp() override {
    enginetest::useBuiltEngine();
    WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 2);
    WorkFlow::createInstance(WorkflowKind::PrinterProfilePro);
    // The folder and the settings outlive a test, so both are emptied before the page is built.
    // Otherwise a measurement saved by an earlier test would enable the third type row on a new
    // page.
    QDir(WorkspaceUtilities::spectroAmbientMeasurementsPath()).removeRecursively();
    WorkflowSettings::instance()->setLastIlluminantSelectionFile(QString());
    // Lighting files are read where they lie, never copied into the assets.
    MessagePresenter::setAsker([](QWidget*, const QString&, const QString&) { return false; });
    // Title and text are joined as "Error: Unable to save ...", which lets a test compare a whole
    // box with one string.
    MessagePresenter::setPresenter([this](MessagePresenter::Kind, QWidget*, const QString& title, const QString& text) {
      messages << title + ": " + text;
    });
    // Answers with the value of chosen at the time of the call, so a test sets it before it
    // triggers a dialog. Caption, proposed path and filter are kept as one string split by bars.
    WorkflowFileDialog::setChooser(
        [this](WorkflowFileDialog::Mode, QWidget*, const QString& caption, const QString& folder, const QString& filter) {
          asked << caption + "|" + folder + "|" + filter;
          return chosen;
        });
    model = std::make_unique<LightingParametersModel>(CxfWrapper::instance(), nullptr, &chart, &shared);
    view = std::make_unique<LightingParametersView>(model.get(), nullptr, 2);
    view->resize(1335, 790);
    view->show();
  }
  // The view goes first, while its model and the hooks still exist. The presenter and the chooser
  // capture this fixture, so they must be taken out before it is destroyed.
  void TearDown() override {
    view.reset();
    MessagePresenter::setPresenter({});
    MessagePresenter::setAsker({});
    WorkflowFileDialog::setChooser({});
  }
  Ui::LightingParametersForm& ui() { return view->form(); }
  // Setting the combo box's index from code does not emit activated, so the slot is called by name
  // instead. View and test share a thread, so the slot has finished when this returns.
  void chooseType(int row) { QMetaObject::invokeMethod(view.get(), "on_cbIlluminantType_activated", Q_ARG(int, row)); }
  QStringList typeTexts() {
    QStringList texts;
    for (int row = 0; row < view->typeModel()->rowCount(); ++row) texts << view->typeModel()->item(row)->text();
    return texts;
  }

  // The model is given the addresses of chart and shared, and the view that of the model. Members
  // are destroyed in reverse order, so this declaration order keeps each one alive longer than its
  // user.
  TestChartInfo chart;
  LightingInfo shared;
  std::unique_ptr<LightingParametersModel> model;
  std::unique_ptr<LightingParametersView> view;
  QStringList messages;
  QStringList asked;
  QString chosen;
  QTemporaryDir temp;
};

}  // namespace lightingviewtest

using namespace lightingviewtest;

// Sets the form up on a plain widget with no model behind it, so the entries seen here come from
// the form alone. The single illuminant entry is a placeholder: a page with a model lists 12.
TEST(LightingParametersForm, SetupAloneGivesTheStaticTree) {
  QWidget page;
  Ui::LightingParametersForm form;
  form.setupUi(&page);
  EXPECT_EQ(page.objectName(), "LightingParametersForm");
  EXPECT_EQ(page.whatsThis(), "lightingparameters");
  EXPECT_EQ(form.cbIlluminantType->count(), 0);
  EXPECT_EQ(form.cbIlluminantType->currentIndex(), -1);
  ASSERT_EQ(form.cbCieIlluminants->count(), 1);
  EXPECT_EQ(form.cbCieIlluminants->itemText(0), "Premium Glossy in Corvane III");
  EXPECT_EQ(form.cbAmbientMeasurements->itemText(0), "None");
  EXPECT_EQ(form.stackedWidget->currentWidget(), form.ciePage);
  EXPECT_EQ(form.stackedWidget->count(), 5);
  EXPECT_EQ(form.illuminantStackedWidget->currentWidget(), form.instructionPage);
  EXPECT_EQ(form.deviceStatusWidget->layout()->count(), 0);
  EXPECT_EQ(form.gridLayout->count(), 0);
  EXPECT_EQ(page.findChild<QWidget*>("colorTempTss_slider") != nullptr, true);
  // Translating again may rewrite the form's own entry 0 but must not rebuild the list, or entries
  // filled in at run time would be lost.
  form.cbAmbientMeasurements->addItem("kept");
  form.retranslateUi(&page);
  EXPECT_EQ(form.cbAmbientMeasurements->itemText(1), "kept");
}

TEST_F(LightingPage, ANewPageShowsD50AsAStandardIlluminant) {
  EXPECT_EQ(view->objectName(), "_lightingParametersView");
  EXPECT_EQ(typeTexts(), (QStringList{"Standard Illuminants", "Daylight Temperature...", "Saved Measurements...",
                                      "Measure..."}));
  EXPECT_EQ(ui().cbIlluminantType->currentIndex(), 0);
  EXPECT_EQ(ui().stackedWidget->currentWidget(), ui().ciePage);
  EXPECT_EQ(ui().cbCieIlluminants->count(), 12);
  EXPECT_EQ(ui().cbCieIlluminants->currentText(), "D50");
  EXPECT_EQ(view->plot()->curves().size(), 1);
  EXPECT_EQ(ui().illuminantStackedWidget->currentWidget(), ui().illuminantCurvePage);
  // The temperature slider already stands at 5000 although a standard illuminant is in use, so its
  // value does not depend on the daylight type being chosen.
  EXPECT_EQ(ui().colorTempTss->data(), 5000.0f);
  // Saved Measurements is off because the fixture emptied the folder, while Measure needs no file.
  EXPECT_FALSE(view->typeModel()->item(2)->isEnabled());
  EXPECT_TRUE(view->typeModel()->item(3)->isEnabled());
  EXPECT_EQ(ui().deviceStatusWidget->layout()->count(), 1);
  EXPECT_EQ(ui().verticalLayout_6->indexOf(view->measurementPanel()) >= 0, true);
  EXPECT_EQ(ui()._lightingParametersLabel->text(), "Default Lighting");

  const QImage shot = view->grab().toImage();
  shot.save(vdt::test::picturePath(QStringLiteral("lighting-page.png")));
  EXPECT_FALSE(shot.isNull());
}

TEST_F(LightingPage, EachTypeChoiceSwitchesTheSourceAndReachesTheWhitePoint) {
  saveAmbient("Booth");
  // The page was built over an empty folder; this update makes it notice the new file, so that row
  // 2 has a spectrum to load.
  view->onUpdateView();
  // The order matters. Measure comes last and after row 0, because it opens the device page
  // without changing the lighting: the kind expected is the one row 0 left. The page also stays
  // locked for the steps after the loop.
  const struct {
    int row;
    int kind;
    QWidget* Ui::LightingParametersForm::*page;
    bool locks;
  } cases[] = {
      {1, LightingInfo::kDaylight, &Ui::LightingParametersForm::colorTempPage, false},
      {2, LightingInfo::kSpectrum, &Ui::LightingParametersForm::saveMeasurementsPage, false},
      {0, LightingInfo::kStandardIlluminant, &Ui::LightingParametersForm::ciePage, false},
      {3, LightingInfo::kStandardIlluminant, &Ui::LightingParametersForm::deviceStatusPage, true},
  };
  for (const auto& c : cases) {
    // New spies in each round start at zero. The lock signal is sent once per choice, with false
    // too, while the white point may be sent more than once.
    QSignalSpy white(view.get(), &LightingParametersView::sgUpdateWhitePointValues);
    QSignalSpy lock(view.get(), &LightingParametersView::sgMeasurementInProgress);
    chooseType(c.row);
    EXPECT_EQ(model->lightingKind(), c.kind) << c.row;
    EXPECT_EQ(ui().stackedWidget->currentWidget(), ui().*(c.page)) << c.row;
    EXPECT_GE(white.count(), 1) << c.row;
    ASSERT_EQ(lock.count(), 1) << c.row;
    EXPECT_EQ(lock.at(0).at(0).toBool(), c.locks) << c.row;
  }
  EXPECT_EQ(ui().illuminantStackedWidget->currentWidget(), ui().devicePage);
  QSignalSpy lock(view.get(), &LightingParametersView::sgMeasurementInProgress);
  // The overload with only a flag ends measuring without a result: the curve page returns, one
  // more lock signal is sent and the standard illuminant stays.
  QMetaObject::invokeMethod(view.get(), "onDone", Q_ARG(bool, false));
  EXPECT_EQ(ui().illuminantStackedWidget->currentWidget(), ui().illuminantCurvePage);
  EXPECT_EQ(lock.count(), 1);
  EXPECT_EQ(model->lightingKind(), LightingInfo::kStandardIlluminant);
}

TEST_F(LightingPage, SavedMeasurementsEnableTheirChoiceAndTheRemoveButton) {
  const struct {
    QStringList names;
    bool choice;
    bool remove;
  } cases[] = {{{}, false, false}, {{"One"}, true, false}, {{"One", "Two"}, true, true}};
  // Each round starts from an empty folder, so the list must match the names exactly. One file is
  // enough to choose from, but removal needs two, so the button cannot take the last measurement.
  for (const auto& c : cases) {
    QDir(WorkspaceUtilities::spectroAmbientMeasurementsPath()).removeRecursively();
    for (const QString& name : c.names) saveAmbient(name);
    view->onUpdateView();
    EXPECT_EQ(view->typeModel()->item(2)->isEnabled(), c.choice) << c.names.size();
    EXPECT_EQ(ui().removeMeasurementButton->isEnabled(), c.remove) << c.names.size();
    EXPECT_EQ(ui().cbAmbientMeasurements->count(), c.names.size());
  }
  // With this device set on the chart the Measure row is disabled, however many files are saved.
  chart.setMeasurementDevice(2);
  view->onUpdateView();
  EXPECT_FALSE(view->typeModel()->item(3)->isEnabled());
}

TEST_F(LightingPage, FromMeasurementAppearsOnceAfterAKeptMeasurement) {
  KvCT::MeasuredColorValue measured(eIlluminationAmbient, nullptr);
  measured.addColorValue(new KvCT::SpectralColorValue(flatSpectrum(0.5), kCalibrationStandardKvGA));
  // The overload that takes a measurement stands for the user keeping a reading. The type names in
  // Q_ARG must match the slot's signature, as the slot is found by them at run time.
  QMetaObject::invokeMethod(view.get(), "onDone", Q_ARG(KvCT::MeasuredColorValue, measured), Q_ARG(bool, false));
  view->onUpdateView();
  EXPECT_EQ(typeTexts().count("From Measurement"), 1);
  // The extra row follows the four fixed ones, 0 to 3, so its index is 4. The second update above
  // must find it there and not append another.
  EXPECT_EQ(ui().cbIlluminantType->currentIndex(), 4);
  EXPECT_EQ(ui().stackedWidget->currentWidget(), ui().fromMeasurementPage);
  // Going to a standard illuminant and back shows that the kept measurement survives another
  // choice and can be taken up again.
  chooseType(0);
  chooseType(4);
  EXPECT_TRUE(model->isMeasuredLighting());
  EXPECT_EQ(typeTexts().count("From Measurement"), 1);
}

TEST_F(LightingPage, DroppedFilesAreTakenByTheirExactExtension) {
  model->setColorTemperature(6000);
  chosen.clear();
  ASSERT_TRUE(model->saveToFile(temp.filePath("lights.LXF")));
  // Moves the model away from the saved 6000 K, so that a load shows: type 3 still set means the
  // file was ignored, 6000 means it was read.
  model->setStandardIlluminant(3);
  // A drop is case-sensitive; the load-in request is not.
  auto drop = [this](const QString& path) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    // The event only points to the mime data. Both may live on the stack because sendEvent
    // delivers the drop before it returns.
    QDropEvent event(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.get(), &event);
  };
  drop(temp.filePath("lights.LXF"));
  EXPECT_EQ(model->illuminantType(), 3);
  view->onLoadInLightingParametersPage(temp.filePath("lights.LXF"));
  EXPECT_EQ(model->colorTemperature(), 6000);
  EXPECT_EQ(view->title(), "lights");

  // ASCII spectra are plotted beside the lighting, which stays.
  writeNumbers(temp.filePath("a.txt"), 0.1);
  writeNumbers(temp.filePath("b.txt"), 0.2);
  view->onLightingParametersDropped(temp.filePath("a.txt"));
  view->onLightingParametersDropped(temp.filePath("b.txt"));
  EXPECT_EQ(view->droppedSpectraCount(), 2);
  EXPECT_EQ(view->plot()->curves().size(), 2);
  EXPECT_EQ(model->colorTemperature(), 6000);

  QFile bad(temp.filePath("bad.lxf"));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("not a document");
  bad.close();
  view->onLoadInLightingParametersPage(temp.filePath("bad.lxf"));
  // Messages are gathered from the start of the test, so a count of one also shows that the
  // ignored drop and the two text files raised no box.
  EXPECT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages.value(0).endsWith("Failed to load bad.lxf Lighting Settings file."));
  EXPECT_EQ(model->colorTemperature(), 6000);
}

TEST_F(LightingPage, AForeignFileIsReadBeforeItCouldJoinTheAssets) {
  // The user would copy any file offered into the assets.
  QStringList questions;
  MessagePresenter::setAsker([&](QWidget*, const QString&, const QString& text) {
    questions << text;
    return true;
  });
  // The asset has the same file name as the foreign file, so a copy into the folder would replace
  // the user's lighting. Its unchanged text and the empty list of questions show that the failed
  // read came first.
  const QString asset = WorkspaceUtilities::lightingParametersPath() + "Office.lxf";
  vdt::test::writeFile(asset, "the user's lighting");
  const QString foreign = temp.filePath("elsewhere/Office.lxf");
  vdt::test::writeFile(foreign, "not a document");
  view->onLightingParametersDropped(foreign);
  EXPECT_EQ(messages.size(), 1);
  EXPECT_TRUE(questions.isEmpty()) << questions.join('|').toStdString();
  EXPECT_EQ(vdt::test::readFile(asset), QByteArray("the user's lighting"));
  // The fixture does not empty this folder, so the test removes its own file. The checks above are
  // EXPECTs, which do not leave the test, so this line is reached even when one fails.
  QFile::remove(asset);
}

TEST_F(LightingPage, ExportProposesTheTitleInTheLightingFolder) {
  // With an empty title the dialog proposes the fallback name "My lighting parameters"; after
  // saving, the title becomes the chosen file's name without its extension.
  ui()._lightingParametersLabel->setText(QString());
  chosen = temp.filePath("Office light.lxf");
  QSignalSpy rebuild(view.get(), &LightingParametersView::sgRebuildAssetView);
  view->onSaveButtonPressed(Step::LightingParameters);
  ASSERT_EQ(asked.size(), 1);
  EXPECT_EQ(asked.first(), "Save Lighting Settings|" + WorkspaceUtilities::lightingParametersPath() +
                               "My lighting parameters.lxf|Lighting Settings files (*.lxf)");
  EXPECT_TRUE(QFile::exists(chosen));
  EXPECT_EQ(ui()._lightingParametersLabel->text(), "Office light");
  EXPECT_EQ(rebuild.count(), 1);
  // Showing the page again resets the title, so the name of the exported file does not outlast a
  // hide.
  view->hide();
  view->show();
  EXPECT_EQ(ui()._lightingParametersLabel->text(), "Default Lighting");

  // The folder does not exist, so writing fails after the dialog has been answered. That makes two
  // dialogs; the call for another step must leave the count at two.
  chosen = temp.filePath("no/such/folder/x.lxf");
  view->onSaveButtonPressed(Step::LightingParameters);
  EXPECT_EQ(messages, QStringList{"Error: Unable to save Lighting Settings."});
  view->onSaveButtonPressed(Step::REZ);
  EXPECT_EQ(asked.size(), 2);
}

TEST_F(LightingPage, TheWorkflowTypeDecidesTheTitleRowAndFileButtons) {
  const struct {
    int type;
    bool icon;
    bool titleRow;
    bool buttons;
  } cases[] = {{5, false, true, false}, {6, true, true, false}, {29, true, false, true}, {30, true, false, true}};
  for (const auto& c : cases) {
    // The type is changed while the page is hidden, as the row and buttons are checked after the
    // next show. Types 5 and 6 differ only in the icon; 29 and 30 swap the title row for the file
    // buttons.
    view->hide();
    WorkflowModel::setWorkflowType(toWorkflowKind(c.type), 2);
    view->show();
    // isHidden reads the widget's own flag, whereas isVisible would also depend on its parents
    // being shown.
    EXPECT_EQ(!ui().label_4->isHidden(), c.icon) << c.type;
    EXPECT_EQ(!ui().lightingTitleWidget->isHidden(), c.titleRow) << c.type;
    EXPECT_EQ(!ui().importButtonWidget->isHidden(), c.buttons) << c.type;
    EXPECT_EQ(!ui().exportButtonWidget->isHidden(), c.buttons) << c.type;
    EXPECT_EQ(ui()._lightingParametersLabel->text(), "Default Lighting") << c.type;
  }
}
