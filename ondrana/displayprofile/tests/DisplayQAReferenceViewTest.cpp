// The display QA reference page on the bundled engine, over the shipped
// layouts and printing-condition references: choosing the display and its
// profile, the standard targets and their printing conditions, a dropped or
// imported measurement file ("Custom"), and saving the reference.

#include "displayprofile/tests/BundledEngine.h"
#include "ExportedFunctions.h"
#include "widgets/WidgetImportQuestions.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "display/DisplayProfileUtil.h"
#include "displayprofile/DisplayQAPrintingConditions.h"
#include "display/DisplayQAReferenceInfo.h"
#include "displayprofile/DisplayQAReferenceModel.h"
#include "displayprofile/DisplayQAReferenceView.h"
#include "widgets/DisplayStandardPatchSetModel.h"
#include "core/LabColorValue.h"
#include "core/MeasuredColorValue.h"
#include "settings/MessagePresenter.h"
#include "display/MultipleDisplaySelectorWidget.h"
#include "widgets/ReflectionContainerWidget.h"
#include "displayprofile/tests/ScreenProfileSupport.h"
#include "settings/tests/SettingsTestSupport.h"
#include "TestPictures.h"
#include "TestSupport.h"
#include "engine/VantorSDKWrapper.h"
#include "workflow/WorkFlow.h"
#include "widgets/WorkflowFileDialog.h"
#include "workflow/WorkflowModel.h"
#include "charts/ChartsRegistration.h"
#include "core/CoreHooks.h"
#include "core/KeptReadings.h"
#include "core/XYZColorValue.h"
#include "measurement/MeasurementRegistration.h"
#include "measurement/MeasurementWidgetForm.h"
#include "settings/WorkspaceUtilities.h"

#include <QComboBox>
#include <QMessageBox>
#include <QDir>
#include <iostream>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>

#include <lcms2.h>

#include <gtest/gtest.h>

namespace {

// No import question may wait for a user: each is answered as a user who
// takes what is offered.
class QARefAcceptingQuestions : public WidgetImportQuestions {
 public:
  // The program's dialogs, accepted as they are set up.
  int run(QDialog&) override { return ++asked, 1; }
  Button ask(const YesNo&) override { return ++asked, Button::Yes; }
  int asked = 0;
};

class QAReferencePage : public BundledEngineTest {
 protected:
  void SetUp() override {
    BundledEngineTest::SetUp();
    // The Tabula chart's spectra convert through the bundled standard library.
    ::setenv("VDT_KORVELSTANDARD_LIBRARY", VDT_FRAMEWORKS_DIR "/libKorvelStandard.so", 1);
    vdt::binder::korvelStandard().reset();
    CxfImportQuestions::setCurrent(&questions_);
    ASSERT_EQ(virtualMonitors().call(VDT_FN(VmReset)), 0);
    ownProfile_ = folder_.filePath("Studio.icc");
    ASSERT_TRUE(saveScreenProfile(ownProfile_));
    WorkFlow::createInstance(toWorkflowKind(kDisplayQA));
    WorkflowModel::setWorkflowType(toWorkflowKind(kDisplayQA), 0);
    // The shipped layouts and references, as the program installs them.
    DisplayStandardPatchSetModel::installShippedStandards(QStringLiteral(VDT_BUNDLE_ROOT) +
                                                          "/Verdanto Display.app/Contents/Resources");
    // Every offer to copy a file into the workspace is taken.
    MessagePresenter::setAsker([](QWidget*, const QString&, const QString&) { return true; });
    page_ = std::make_unique<DisplayQAReferenceView>(&model_, nullptr);
  }
  void TearDown() override {
    page_.reset();
    CxfImportQuestions::setCurrent(nullptr);
    MessagePresenter::setAsker({});
    WorkflowFileDialog::setChooser({});
    WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
    delete WorkFlow::getInstance();
  }
  // Display 0 with the given profile active, chosen on the page.
  void chooseDisplay(const QString& profile) {
    QString error;
    ASSERT_TRUE(DisplayProfileUtil::installActivateProfile(profile, 0, error)) << error.toStdString();
    // As the display list names it, as the page's own picker does.
    const QList<DisplayInfo> displays = VantorSDKWrapper::instance()->displayList();
    ASSERT_FALSE(displays.isEmpty());
    emit page_->form().multipleDisplayWidget->displaySelected(displays.first());
  }
  // Waits for the page's delayed loads (the wait cursor gone).
  static bool settled() {
    return vdt::test::runEventsUntil([] { return QGuiApplication::overrideCursor() == nullptr; }, 10000);
  }
  DisplayQAReferenceView& page() { return *page_; }
  const DisplayQAReferenceForm& form() { return page_->form(); }

  static constexpr int kDisplayQA = 10;
  QARefAcceptingQuestions questions_;
  QTemporaryDir folder_;
  QString ownProfile_;
  DisplayQAReferenceInfo record_;
  DisplayProfileOptionsInfo options_;
  DisplayQAReferenceModel model_{&record_, &options_};
  std::unique_ptr<DisplayQAReferenceView> page_;
};

QString spyTexts(const QSignalSpy& spy) {
  QStringList texts;
  for (const QVariantList& call : spy)
    texts << call.value(0).toString();
  return texts.join('|');
}

QString boxTexts(const settingstest::RecordingPresenter& boxes) {
  QStringList texts;
  for (const settingstest::ShownBox& box : boxes.shown)
    texts << box.text;
  return texts.join('|');
}

QStringList comboItems(const QComboBox* combo) {
  QStringList items;
  for (int i = 0; i < combo->count(); ++i)
    items << combo->itemText(i);
  return items;
}

// A reference set of RGB patches with M2 readings, as a measurement file.
QList<KvCT::Patch> rgbReferences(int count) {
  QList<KvCT::Patch> patches;
  for (int i = 0; i < count; ++i) {
    KvCT::Patch patch;
    patch.addTargetColor(KvCT::RgbColorValue(std::vector<double>{20.0 * i, 200.0 - 10.0 * i, 90.0}));
    patch.addMeasuredColor(eIlluminationM2,
                           new KvCT::LabColorValue(std::vector<double>{30.0 + 4.0 * i, 6.0 - i, -12.0 + 2.0 * i},
                                                   KvCT::KvIlluminantType(1), KvCT::KvObserverType(0)));
    patches.append(patch);
  }
  return patches;
}

}  // namespace

TEST_F(QAReferencePage, FormOffersThreeSetTypesFiveStandardsAndTheFourPatchPages) {
  EXPECT_EQ(page().objectName(), "DisplayQAReferenceForm");
  EXPECT_EQ(comboItems(form().patchSetTypeComboBox), QStringList({"Standard", "Spot", "Image"}));
  EXPECT_EQ(comboItems(form().standardComboBox),
            QStringList({"IDEAlliance ISO 12647-7 2009", "Ugra/Fogra Media Wedge CMYK v3", "IT8.7-4 CMYK Visual",
                         "IT8.7-3 CMYK Visual", QString::fromUtf8("Korvel Tabula\u00ae Classic")}));
  ASSERT_EQ(form().stackWidget->count(), 4);
  EXPECT_EQ(form().stackWidget->currentIndex(), 0);
  EXPECT_EQ(form().reflectionContainerWidget->contentWidget(), form().stackWidget);
  // At least the column it was drawn at; wider where its rows ask.
  EXPECT_EQ(form().controlWidget->minimumWidth(), 450);
}

// The display with this program's profile: the page names the profile,
// unlocks the controls and shows the Tabula chart in the display's colours;
// a profile that fails the criteria locks them (the model's box says why).
TEST_F(QAReferencePage, ChoosingTheDisplayNamesItsProfileAndLoadsTheDefaultChart) {
  settingstest::RecordingPresenter boxes;
  QSignalSpy selected(&page(), &DisplayQAReferenceView::sgReferenceFileSelected);
  QSignalSpy meta(&page(), &DisplayQAReferenceView::sgUpdateMetaInfo);
  QSignalSpy green(&page(), &DisplayQAReferenceView::sgWorkflowStepSetGreen);
  chooseDisplay(ownProfile_);
  ASSERT_TRUE(settled());
  EXPECT_TRUE(boxes.shown.empty());
  const QString fileName = QFileInfo(record_.activeProfilePath).fileName();
  EXPECT_EQ(form().displayProfileLabel->text(), fileName);
  EXPECT_EQ(form().displayQAReferenceTitleLabel->text(), QFileInfo(fileName).completeBaseName());
  EXPECT_EQ(options_.name, QFileInfo(fileName).completeBaseName());
  EXPECT_TRUE(form().standardWidget->isEnabled());
  EXPECT_EQ(form().standardComboBox->currentIndex(), 4);
  EXPECT_EQ(model_.standardName(), QString::fromUtf8("Korvel Tabula\u00ae Classic"));
  EXPECT_TRUE(form().referencesComboBox->isHidden());
  EXPECT_EQ(form().referencesComboBox->count(), 0);
  EXPECT_EQ(record_.referencePatches.size(), 24);
  ASSERT_FALSE(meta.isEmpty());
  EXPECT_EQ(meta.last().at(0).toString(), "24");
  ASSERT_FALSE(selected.isEmpty());
  EXPECT_EQ(selected.first().at(0).toString(), QString());
  EXPECT_TRUE(green.contains(QVariantList({27, false})));
  EXPECT_TRUE(green.contains(QVariantList({35, false})));

  // The same display again: nothing happens.
  selected.clear();
  green.clear();
  emit form().multipleDisplayWidget->displaySelected(VantorSDKWrapper::instance()->displayList().first());
  EXPECT_TRUE(selected.isEmpty());
  EXPECT_TRUE(green.isEmpty());

  // A foreign profile fails the criteria: the controls lock.
  const QString foreign = folder_.filePath("srgb.icc");
  cmsHPROFILE srgb = cmsCreate_sRGBProfile();
  ASSERT_TRUE(cmsSaveProfileToFile(srgb, foreign.toLocal8Bit().constData()));
  cmsCloseProfile(srgb);
  // The per-screen file keeps its path: the record learns of the change as
  // after another profile page run.
  record_.activeProfilePath = QStringLiteral("older");
  chooseDisplay(foreign);
  ASSERT_TRUE(settled());
  EXPECT_FALSE(form().standardWidget->isEnabled());
  EXPECT_FALSE(form().patchSetTypeWidget->isEnabled());
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_TRUE(boxes.shown.front().text.contains("does not meet the criteria for Display QA"));
}

// Each printed standard lists its printing conditions and loads the first
// from the shipped reference sets; the Tabula chart has none.
TEST_F(QAReferencePage, StandardsListTheirPrintingConditionsAndLoadTheFirst) {
  settingstest::RecordingPresenter boxes;
  chooseDisplay(ownProfile_);
  ASSERT_TRUE(settled());
  // Shown, the page's picker keeps the display chosen.
  page().show();
  ASSERT_TRUE(settled());
  const struct {
    int index;
    int conditions;
    int patches;
  } cases[] = {{0, 3, 54}, {1, 26, 72}, {4, 0, 24}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    QSignalSpy selected(&page(), &DisplayQAReferenceView::sgReferenceFileSelected);
    QSignalSpy animated(&page(), &DisplayQAReferenceView::sgAnimateUpdate);
    form().standardComboBox->setCurrentIndex(c.index);
    emit form().standardComboBox->activated(c.index);
    ASSERT_TRUE(settled());
    EXPECT_TRUE(boxes.shown.empty()) << boxes.shown.front().text.toStdString();
    EXPECT_EQ(form().referencesComboBox->count(), c.conditions);
    EXPECT_EQ(form().referencesComboBox->isVisible(), c.conditions > 0);
    EXPECT_EQ(record_.referencePatches.size(), c.patches);
    EXPECT_GE(animated.size(), 2);
    if (c.conditions == 0)
      continue;
    EXPECT_EQ(comboItems(form().referencesComboBox), printingConditionNames(c.index).values());
    ASSERT_EQ(selected.size(), 1) << spyTexts(selected).toStdString();
    EXPECT_EQ(selected.first().at(0).toString(), "GRACoL 2006 Coated 1");
    EXPECT_EQ(record_.referenceName, "GRACoL 2006 Coated 1");
  }
  page().grab().save(vdt::test::picturePath(QStringLiteral("qa-reference-page.png")));

  // Another condition of the media wedge; its patches carry the press's
  // readings, and their display colours differ from the first condition's.
  form().standardComboBox->setCurrentIndex(1);
  emit form().standardComboBox->activated(1);
  ASSERT_TRUE(settled());
  const QList<KvCT::Patch> gracol = record_.referencePatches;
  QSignalSpy selected(&page(), &DisplayQAReferenceView::sgReferenceFileSelected);
  ASSERT_TRUE(QMetaObject::invokeMethod(form().referencesComboBox, "activated", Q_ARG(QString, "FOGRA51")));
  ASSERT_TRUE(settled());
  ASSERT_EQ(selected.size(), 1);
  EXPECT_EQ(selected.first().at(0).toString(), "FOGRA51");
  ASSERT_EQ(record_.referencePatches.size(), 72);
  KvCT::ColorValue* before = nullptr;
  KvCT::ColorValue* after = nullptr;
  ASSERT_TRUE(gracol[40].targetColor(KvCT::KvColorSpace(5), before));
  ASSERT_TRUE(record_.referencePatches[40].targetColor(KvCT::KvColorSpace(5), after));
  EXPECT_NE(before->coordinates(), after->coordinates());

  // A condition whose set is missing cannot be taken.
  QFile::remove(WorkspaceUtilities::referenceMeasurementsPath(1) + "FOGRA52.mxf");
  selected.clear();
  ASSERT_TRUE(QMetaObject::invokeMethod(form().referencesComboBox, "activated", Q_ARG(QString, "FOGRA52")));
  ASSERT_TRUE(settled());
  EXPECT_TRUE(selected.isEmpty());
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown.front().text, "Cannot accept data set.");
  EXPECT_EQ(record_.referenceName, "FOGRA51");
}

// A measurement file dropped in a QA workflow becomes the "Custom" set; a
// text or foreign file is refused with the custom page's warning and
// changes nothing; outside the QA workflows drops are ignored.
TEST_F(QAReferencePage, DroppedMeasurementFilesBecomeTheCustomSetOnlyWhenReadable) {
  settingstest::RecordingPresenter boxes;
  chooseDisplay(ownProfile_);
  ASSERT_TRUE(settled());
  model_.setReferencePatches(QStringLiteral("Mine"), rgbReferences(6));
  const QString good = folder_.filePath("Mine.mxf");
  ASSERT_TRUE(model_.saveReference(good));
  const QString text = folder_.filePath("notes.txt");
  const QString foreign = folder_.filePath("foreign.mxf");
  for (const QString& path : {text, foreign}) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a measurement");
  }
  model_.setReferencePatches(QStringLiteral("Tabula"), rgbReferences(3));

  for (const QString& bad : {text, foreign}) {
    SCOPED_TRACE(bad.toStdString());
    boxes.shown.clear();
    QSignalSpy selected(&page(), &DisplayQAReferenceView::sgReferenceFileSelected);
    page().onMeasurementDropped(bad);
    EXPECT_TRUE(selected.isEmpty());
    // The custom page's warning last (a damaged file's reader says why first).
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_EQ(boxes.shown.back().kind, MessagePresenter::Kind::Warning);
    // A measurement file that cannot be read is refused with the reason.
    if (bad == text)
      EXPECT_EQ(boxes.shown.back().text, "Invalid measurement file") << boxTexts(boxes).toStdString();
    else
      EXPECT_TRUE(boxes.shown.back().text.startsWith(
          QStringLiteral("Invalid measurement file: \"foreign.mxf\" is not well-formed XML: ")))
          << boxTexts(boxes).toStdString();
    EXPECT_EQ(record_.referenceName, "Tabula");
    EXPECT_EQ(record_.referencePatches.size(), 3);
    EXPECT_EQ(form().patchSetTypeComboBox->count(), 3);
    EXPECT_FALSE(QFileInfo::exists(WorkspaceUtilities::displayQAReferenceMeasurementsPath() +
                                   QFileInfo(bad).fileName()));
  }

  QSignalSpy selected(&page(), &DisplayQAReferenceView::sgReferenceFileSelected);
  QSignalSpy green(&page(), &DisplayQAReferenceView::sgWorkflowStepSetGreen);
  QSignalSpy rebuilt(&page(), &DisplayQAReferenceView::sgRebuildAssetView);
  page().onMeasurementDropped(good);
  EXPECT_TRUE(QFileInfo::exists(WorkspaceUtilities::displayQAReferenceMeasurementsPath() + "Mine.mxf"));
  ASSERT_FALSE(rebuilt.isEmpty());
  EXPECT_EQ(rebuilt.first().at(0).value<WorkflowKind>(), toWorkflowKind(kDisplayQA));
  page().onMeasurementDropped(good);
  EXPECT_EQ(comboItems(form().patchSetTypeComboBox), QStringList({"Standard", "Spot", "Image", "Custom"}));
  EXPECT_EQ(form().patchSetTypeComboBox->currentIndex(), 3);
  EXPECT_EQ(form().stackWidget->currentIndex(), 3);
  EXPECT_TRUE(form().standardWidget->isHidden());
  EXPECT_EQ(model_.patchSetType(), 3);
  ASSERT_EQ(selected.size(), 2);
  EXPECT_EQ(selected.first().at(0).toString(), "Mine.mxf");
  EXPECT_EQ(record_.referencePatches.size(), 6);
  EXPECT_TRUE(green.contains(QVariantList({26, true})));
  EXPECT_TRUE(green.contains(QVariantList({27, false})));

  // Another set type takes the "Custom" item away.
  form().patchSetTypeComboBox->setCurrentIndex(1);
  EXPECT_EQ(comboItems(form().patchSetTypeComboBox), QStringList({"Standard", "Spot", "Image"}));
  EXPECT_EQ(form().stackWidget->currentIndex(), 1);

  // Outside the QA workflows nothing is read.
  WorkflowModel::setWorkflowType(WorkflowKind::DisplayProfile, 0);
  selected.clear();
  page().onMeasurementDropped(good);
  EXPECT_TRUE(selected.isEmpty());
  EXPECT_EQ(form().patchSetTypeComboBox->count(), 3);
}

// The standard Tabula reference saved from the page opens again by the
// page's own drop, as the set it was saved from: every patch's reading (its
// spectrum; the L*a*b* is worked out of it), in order; the program refuses
// nothing it saved.
TEST_F(QAReferencePage, TheStandardReferenceSavedOpensAgainAsTheSetItHolds) {
  settingstest::RecordingPresenter boxes;
  chooseDisplay(ownProfile_);
  ASSERT_TRUE(settled());
  ASSERT_EQ(record_.referencePatches.size(), 24);
  const QList<KvCT::Patch> standard = record_.referencePatches;
  const QString path = folder_.filePath("Tabula.mxf");
  ASSERT_TRUE(model_.saveReference(path));
  questions_.asked = 0;
  page().onMeasurementDropped(path);
  EXPECT_TRUE(boxes.shown.empty()) << boxTexts(boxes).toStdString();
  EXPECT_EQ(questions_.asked, 0) << "its own file was asked about";
  EXPECT_EQ(form().patchSetTypeComboBox->currentText(), "Custom");
  EXPECT_EQ(record_.referenceName, "Tabula");
  ASSERT_EQ(record_.referencePatches.size(), standard.size());
  const auto reading = [](const KvCT::Patch& patch, KvCT::KvColorSpace space) {
    KvCT::MeasuredColorValue* measured = nullptr;
    KvCT::ColorValue* value = nullptr;
    return patch.measuredColorByIndex(0, measured) && measured && measured->colorValue(space, value) && value
               ? value->coordinates()
               : std::vector<double>();
  };
  for (int i = 0; i < standard.size(); ++i) {
    SCOPED_TRACE(i);
    const std::vector<double> saved = reading(standard[i], KvCT::KvCS_Spectral);
    const std::vector<double> opened = reading(record_.referencePatches[i], KvCT::KvCS_Spectral);
    ASSERT_FALSE(saved.empty());
    ASSERT_EQ(opened.size(), saved.size());
    for (size_t k = 0; k < saved.size(); ++k)
      EXPECT_NEAR(opened[k], saved[k], 1e-4) << "value " << k;
  }
}

// An empty measurement file and one cut to the first half of a whole one,
// opened with the step's Load and dropped, with the CxF documents showing
// their errors through the workflow as in the program: one warning, which
// says why the file cannot be read; the set, the set types and the assets
// stay as they were.
TEST_F(QAReferencePage, AnUnreadableReferenceFileIsToldOnceWithItsReason) {
  const auto requireWorkflow = CoreHooks::requireWorkflow;
  const auto showWorkflowError = CoreHooks::showWorkflowError;
  registerChartServices();
  settingstest::RecordingPresenter boxes;
  chooseDisplay(ownProfile_);
  ASSERT_TRUE(settled());
  model_.setReferencePatches(QStringLiteral("Mine"), rgbReferences(6));
  const QString whole = folder_.filePath("Whole.mxf");
  ASSERT_TRUE(model_.saveReference(whole));
  QFile saved(whole);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  const QByteArray bytes = saved.readAll();
  ASSERT_GT(bytes.size(), 400);
  model_.setReferencePatches(QStringLiteral("Tabula"), rgbReferences(3));
  QString answer;
  WorkflowFileDialog::setChooser(
      [&](WorkflowFileDialog::Mode, QWidget*, const QString&, const QString&, const QString&) { return answer; });
  const struct {
    const char* name;
    bool cut;
  } files[] = {{"empty.mxf", false}, {"cut.mxf", true}};
  for (const auto& f : files) {
    const QString path = folder_.filePath(QLatin1String(f.name));
    vdt::test::writeFile(path, f.cut ? bytes.left(bytes.size() / 2) : QByteArray());
    const QString told = f.cut ? QStringLiteral("Invalid measurement file: \"cut.mxf\" is not well-formed XML: ")
                               : QStringLiteral("Invalid measurement file: the file is empty.");
    for (const bool dropped : {true, false}) {
      SCOPED_TRACE(std::string(f.name) + (dropped ? " dropped" : " loaded"));
      boxes.shown.clear();
      QSignalSpy selected(&page(), &DisplayQAReferenceView::sgReferenceFileSelected);
      if (dropped) {
        page().onMeasurementDropped(path);
      } else {
        answer = path;
        page().onImportButtonPressed(Step::DisplayQAReference);
      }
      ASSERT_EQ(boxes.shown.size(), 1u) << boxTexts(boxes).toStdString();
      EXPECT_EQ(boxes.shown.front().kind, MessagePresenter::Kind::Warning);
      EXPECT_TRUE(boxes.shown.front().text.startsWith(told)) << boxTexts(boxes).toStdString();
      EXPECT_TRUE(selected.isEmpty());
      EXPECT_EQ(record_.referenceName, "Tabula");
      EXPECT_EQ(record_.referencePatches.size(), 3);
      EXPECT_EQ(form().patchSetTypeComboBox->count(), 3);
      EXPECT_FALSE(QFileInfo::exists(WorkspaceUtilities::displayQAReferenceMeasurementsPath() +
                                     QLatin1String(f.name)));
    }
  }
  CoreHooks::requireWorkflow = requireWorkflow;
  CoreHooks::showWorkflowError = showWorkflowError;
}

// Import and save answer steps 26 and 34 only; a cancelled dialog does
// nothing; a failed save says so.
TEST_F(QAReferencePage, ImportAndSaveAnswerTheReferenceStepsOnly) {
  settingstest::RecordingPresenter boxes;
  chooseDisplay(ownProfile_);
  ASSERT_TRUE(settled());
  model_.setReferencePatches(QStringLiteral("Office"), rgbReferences(5));
  QStringList asked;
  QString answer;
  WorkflowFileDialog::setChooser([&](WorkflowFileDialog::Mode mode, QWidget*, const QString& caption,
                                     const QString& folder, const QString& filter) {
    asked << QStringLiteral("%1|%2|%3|%4").arg(mode == WorkflowFileDialog::Mode::Open ? "open" : "save", caption,
                                                folder, filter);
    return answer;
  });
  page().onSaveButtonPressed(Step::DisplayQAMeasurement);
  page().onImportButtonPressed(Step::QAReport);
  EXPECT_TRUE(asked.isEmpty());

  QSignalSpy rebuilt(&page(), &DisplayQAReferenceView::sgRebuildAssetView);
  const QString folder = WorkspaceUtilities::displayQAReferenceMeasurementsPath();
  // Typed bare, the name is written with the kind's extension, which the
  // import lists.
  answer = folder_.filePath("Office");
  page().onSaveButtonPressed(Step::DisplayQAReference);
  ASSERT_EQ(asked.size(), 1) << boxTexts(boxes).toStdString();
  EXPECT_EQ(asked.first(), "save|Save Reference File|" + folder + "Office.mxf|Reference files (*.mxf)");
  EXPECT_FALSE(QFileInfo::exists(answer));
  answer += QStringLiteral(".mxf");
  EXPECT_TRUE(QFileInfo::exists(answer));
  ASSERT_EQ(rebuilt.size(), 1);
  EXPECT_EQ(rebuilt.first().at(0).value<WorkflowKind>(), toWorkflowKind(kDisplayQA));

  // Importing it brings it back as the custom set.
  QSignalSpy selected(&page(), &DisplayQAReferenceView::sgReferenceFileSelected);
  page().onImportButtonPressed(Step::ProjectorQAReference);
  ASSERT_EQ(asked.size(), 2);
  EXPECT_EQ(asked.last(), "open|Select Reference File|" + folder + "|Reference Files (*.mxf)");
  ASSERT_EQ(selected.size(), 1) << boxTexts(boxes).toStdString();
  EXPECT_EQ(selected.first().at(0).toString(), "Office.mxf");

  // Cancelled: nothing.
  answer.clear();
  page().onSaveButtonPressed(Step::DisplayQAReference);
  page().onImportButtonPressed(Step::DisplayQAReference);
  EXPECT_EQ(selected.size(), 1);
  EXPECT_TRUE(boxes.shown.empty());

  // Nothing to save: the box.
  model_.setReferencePatches(QStringLiteral("Empty"), {});
  answer = folder_.filePath("Empty.mxf");
  page().onSaveButtonPressed(Step::ProjectorQAReference);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown.front().title, "Error");
  EXPECT_EQ(boxes.shown.front().text, "Unable to save the reference data.");
  EXPECT_FALSE(QFileInfo::exists(answer));
}

// A QA workflow started afresh resets the page to the default standard.
TEST_F(QAReferencePage, StartingAQAWorkflowResetsThePage) {
  settingstest::RecordingPresenter boxes;
  chooseDisplay(ownProfile_);
  ASSERT_TRUE(settled());
  form().standardComboBox->setCurrentIndex(1);
  emit form().standardComboBox->activated(1);
  ASSERT_TRUE(settled());
  form().patchSetTypeComboBox->setCurrentIndex(2);
  QSignalSpy selected(&page(), &DisplayQAReferenceView::sgReferenceFileSelected);
  model_.startWorkflow();
  ASSERT_TRUE(settled());
  EXPECT_EQ(form().patchSetTypeComboBox->currentIndex(), 0);
  EXPECT_EQ(form().standardComboBox->currentIndex(), 4);
  EXPECT_EQ(record_.referencePatches.size(), 24);
  ASSERT_FALSE(selected.isEmpty());
  EXPECT_EQ(selected.last().at(0).toString(), QString());
  EXPECT_TRUE(boxes.shown.empty());
}

// Another display chosen over a check read whole that no report or trend
// keeps: the one question first. Stay keeps the check, by count and value,
// and the display it was made on; No lets it go with the new display, and
// the leave question then asks nothing.
TEST_F(QAReferencePage, AnotherDisplayOverACheckAsksFirst) {
  registerMeasurementPages();
  settingstest::RecordingPresenter boxes;
  for (const bool stay : {true, false}) {
    SCOPED_TRACE(stay ? "Stay" : "No");
    chooseDisplay(ownProfile_);
    ASSERT_TRUE(settled());
    ASSERT_FALSE(record_.referencePatches.isEmpty());
    record_.displayPatches = record_.referencePatches;
    for (KvCT::Patch& patch : record_.displayPatches)
      patch.addMeasuredColor(eIlluminationEmissive, new KvCT::XYZColorValue(40, 42, 45));
    ASSERT_TRUE(record_.holdsUnkeptCheck());
    const QByteArray held = KeptReadings::fingerprint(record_.displayPatches);
    const int count = record_.displayPatches.size();
    const QString measuredOn = record_.displayName;
    MeasurementWidgetForm::followDisplayRuns(nullptr, &record_);
    QStringList asked;
    MessagePresenter::setAsker([&](QWidget*, const QString&, const QString& text) {
      asked << text;
      return stay;
    });
    DisplayInfo second;
    second.name = QStringLiteral("Second Panel");
    second.displayIndex = 1;

    emit form().multipleDisplayWidget->displaySelected(second);
    ASSERT_TRUE(settled());

    EXPECT_EQ(asked.size(), 1) << asked.join('|').toStdString();
    EXPECT_TRUE(asked.value(0).contains(QStringLiteral("no saved report or trend keeps its result")))
        << asked.join('|').toStdString();
    // In the words of a setting changed, not of a workflow left.
    EXPECT_TRUE(asked.value(0).contains(QStringLiteral("it is lost when you change this setting.\nDo you want to "
                                                       "keep the measurement and the setting as it was?")))
        << asked.join('|').toStdString();
    if (stay) {
      EXPECT_EQ(record_.displayPatches.size(), count);
      EXPECT_EQ(KeptReadings::fingerprint(record_.displayPatches), held);
      EXPECT_EQ(record_.displayName, measuredOn);
      EXPECT_EQ(record_.displayNumber, 0);
    } else {
      EXPECT_TRUE(record_.displayPatches.isEmpty());
      EXPECT_EQ(record_.displayNumber, 1);
      asked.clear();
      EXPECT_TRUE(MeasurementWidgetForm::confirmLeaving());
      EXPECT_TRUE(asked.isEmpty()) << asked.join('|').toStdString();
    }
    MeasurementWidgetForm::followDisplayRuns(nullptr, nullptr);
    MessagePresenter::setAsker([](QWidget*, const QString&, const QString&) { return true; });
  }
}
