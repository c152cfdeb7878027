// The measurement page's file actions through the smallest instrument view:
// which file goes where, the dialogs' folders and filters, and the record
// kept on every failure.
#include "measurement/tests/MeasurementViewTestSupport.h"

#include "charts/ChartsRegistration.h"
#include "core/CoreHooks.h"
#include "formats/cgats/CGATSDialogRunner.h"
#include "formats/cgats/CGATSFile.h"
#include "formats/cxf3/CxfImportQuestions.h"
#include "widgets/ChartFileDialog.h"
#include "widgets/WidgetImportQuestions.h"
#include "core/DeviceColorValues.h"
#include "core/LabColorValue.h"
#include "measurement/MeasurementModel.h"
#include "settings/MessagePresenter.h"
#include "core/TestChartInfo.h"
#include "TestSupport.h"
#include "workflow/WorkFlow.h"
#include "workflow/WorkflowModel.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTimer>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QSignalSpy>
#include <QTextStream>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

using measurementviewtest::MinimalMeasurementView;

namespace {

// CMYK patches measured under M0 and M2 in L*a*b*; with more than 1020 the
// patch at 1025 is the unprinted paper.
void measuredChart(TestChartInfo& chart, int count = 3, bool sameUnderM0AndM2 = false) {
  chart.colorSpace = 1;
  chart.setMeasurementDevice(0);
  chart.setNumberPatchRows(1);
  chart.setNumberPatchColumns(count);
  chart.setTitle(QStringLiteral("Press/run 1"));
  chart.setCalibrationStandard(1, WorkflowKind::PrinterProfilePro);
  QList<KvCT::Patch> patches;
  for (int i = 0; i < count; ++i) {
    KvCT::Patch patch;
    KvCT::ColorValue* ink = i == 1025 ? KvCT::deviceColorValueForChannels({0, 0, 0, 0})
                                      : KvCT::deviceColorValueForChannels({double(i % 3 * 40), 20, 0, 0});
    patch.setTargetColor(ink);
    delete ink;
    patch.location().setPage(1);
    patch.location().setColumn(i);
    for (const int condition : {0, 2})
      patch.addMeasuredColor(static_cast<eIlluminationMode>(condition),
                             new KvCT::LabColorValue(90 - 20 * (i % 3), sameUnderM0AndM2 ? 0 : condition, 0, KvCT::KvIlluminantType(1), KvCT::KvObserverType(0)));
    patches.append(patch);
  }
  chart.setCorePatches(patches);
}

void writeText(const QString& path, const QString& text) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
  QTextStream(&file) << text;
}

struct Dialogs {
  struct Call {
    ChartFileDialog::Mode mode;
    QString caption, path, filters;
  };
  QList<Call> calls;
  QString answer;
  QString filter;
  Dialogs() {
    ChartFileDialog::setChooser([this](ChartFileDialog::Mode mode, QWidget*, const QString& caption,
                                       const QString& path, const QString& filters, QString* selected) {
      calls.append({mode, caption, path, filters});
      if (selected && !filter.isEmpty()) *selected = filter;
      return answer;
    });
  }
  ~Dialogs() { ChartFileDialog::setChooser({}); }
};

struct Messages {
  QStringList texts;
  QStringList titles;
  Messages() {
    MessagePresenter::setPresenter([this](MessagePresenter::Kind, QWidget*, const QString& title,
                                          const QString& text) {
      titles << title;
      texts << text;
    });
    // Measurement files are not copied into the workspace.
    MessagePresenter::setAsker([](QWidget*, const QString&, const QString&) { return false; });
  }
  ~Messages() {
    MessagePresenter::setPresenter({});
    MessagePresenter::setAsker({});
  }
};

// Accepts every dialog that waits for an answer while it lives.
struct AcceptingDialogs {
  QTimer timer;
  AcceptingDialogs() {
    QObject::connect(&timer, &QTimer::timeout, [] {
      if (auto* asked = qobject_cast<QDialog*>(QApplication::activeModalWidget())) asked->accept();
    });
    timer.start(1);
  }
};

class DeclineDialogs : public CGATSDialogRunner {
 public:
  int run(QDialog&) override {
    ++runs;
    return 0;
  }
  int runs = 0;
};

// Saves the model's chart as a measurement file through the page's Save;
// how often the page then asked for its asset view to be rebuilt.
int saveThroughThePage(MeasurementModel& model, const QString& file) {
  MinimalMeasurementView writer(&model);
  Dialogs dialogs;
  dialogs.answer = file;
  dialogs.filter = QStringLiteral("Measurement Files (*.mxf)");
  QSignalSpy rebuilt(&writer, &MeasurementViewBase::sgRebuildAssetView);
  writer.onSaveButtonPressed(Step::Measurement);
  return rebuilt.count();
}

class MeasurementViewFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = vdt::test::makeTempFolder(QStringLiteral("mview"));
    ASSERT_NE(WorkFlow::createInstance(WorkflowKind::PrinterProfilePro), nullptr);
    WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
  }
  QString path(const char* name) const { return folder_ + QLatin1Char('/') + QLatin1String(name); }
  QString folder_;
  TestChartInfo chart_;
  MeasurementModel model_{nullptr, &chart_};
};

}  // namespace

TEST_F(MeasurementViewFilesTest, OnlyMeasurementFilesAreTakenFromADrop) {
  MinimalMeasurementView view(&model_);
  const struct {
    QString name;
    bool taken;
  } cases[] = {{QStringLiteral("a.mxf"), true},   {QStringLiteral("B.MXF"), true},
               {QStringLiteral("c.cxf"), false},  {QStringLiteral("d.txt"), false},
               {QStringLiteral("%25 #1.mxf"), true}};
  for (const auto& c : cases) {
    view.dropped.clear();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path("") + c.name)});
    QDropEvent drop(QPointF(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    Messages messages;
    view.dropEvent(&drop);
    EXPECT_EQ(view.dropped, c.taken ? QStringList{path("") + c.name} : QStringList()) << c.name.toStdString();
  }
}

TEST_F(MeasurementViewFilesTest, ImportDialogPerWorkflowType) {
  const struct {
    int type;
    const char* caption;
    const char* filters;
  } cases[] = {
      {7, "Select measurement", "Measurement Files (*.mxf)"},
      {8, "Select measurement", "Measurement Files (*.mxf);;Reference Measurement Files (*.rmxf)"},
      {9, "Select linearization measurement", "Linearization Files (*.mxf);; CGATS Files (*.txt)"},
      {13, "Select QA measurement", "Measurement Files (*.mxf)"},
      {18, "Select measurement-only", "Measurement-only Files (*.cmxf)"},
      {6, "Select measurement",
       "Measurement files (*.mxf);;Reference Measurement Files (*.rmxf);;CGATS files (*.txt);;CxF files (*.cxf)"},
  };
  MinimalMeasurementView view(&model_);
  for (const auto& c : cases) {
    WorkflowModel::setWorkflowType(toWorkflowKind(c.type), 1);
    Dialogs dialogs;
    view.onImportButtonPressed(Step::Measurement);
    view.onImportButtonPressed(Step::TestChart);
    ASSERT_EQ(dialogs.calls.size(), 1) << c.type;
    EXPECT_EQ(dialogs.calls[0].mode, ChartFileDialog::Mode::Open);
    EXPECT_EQ(dialogs.calls[0].caption, QLatin1String(c.caption));
    EXPECT_EQ(dialogs.calls[0].filters, QLatin1String(c.filters));
    EXPECT_EQ(dialogs.calls[0].path, WorkflowModel::currentMeasurementsPath());
  }
  WorkflowModel::setWorkflowType(WorkflowKind::MeasureReferenceChart, 1);
  Dialogs none;
  view.onImportButtonPressed(Step::Measurement);
  EXPECT_TRUE(none.calls.isEmpty());
}

TEST_F(MeasurementViewFilesTest, AMeasurementOnlyFileLoadsOnlyInTheMeasureChartWorkflow) {
  measuredChart(chart_);
  MinimalMeasurementView view(&model_);
  const QString file = path("grid.cmxf");
  writeText(file, QStringLiteral("not a document"));
  Dialogs dialogs;
  dialogs.answer = file;
  view.onImportButtonPressed(Step::Measurement);
  EXPECT_TRUE(view.dropped.isEmpty());
  EXPECT_EQ(chart_.getCorePatches().size(), 3);
}

TEST_F(MeasurementViewFilesTest, AFailedLoadRestoresRecordTitleAndPage) {
  measuredChart(chart_);
  MinimalMeasurementView view(&model_);
  view.form()._measurementTitleLabel->setText(QStringLiteral("shown"));
  const struct {
    const char* name;
    QString text;
  } cases[] = {
      {"uneven.txt", QStringLiteral("10\t20\t30\t40\n10\t20\t30\n")},
      {"broken.mxf", QStringLiteral("<?xml version=\"1.0\"?><cc:CxF")},
      {"foreign.mxf", QStringLiteral("just text\n")},
  };
  // The tab-delimited reader asks for the condition of the readings.
  AcceptingDialogs answer;
  for (const auto& c : cases) {
    const QString file = path(c.name);
    writeText(file, c.text);
    Messages messages;
    QSignalSpy steps(&view, &MeasurementViewBase::sgWorkflowStepSetGreen);
    view.onMeasurementDropped(file);
    EXPECT_EQ(chart_.getCorePatches().size(), 3) << c.name;
    EXPECT_EQ(chart_.getTitle(), QStringLiteral("Press/run 1"));
    EXPECT_EQ(view.form()._measurementTitleLabel->text(), QStringLiteral("Press/run 1"));
    ASSERT_FALSE(steps.isEmpty());
    EXPECT_EQ(steps.last(), (QList<QVariant>{8, false}));
    ASSERT_FALSE(messages.texts.isEmpty()) << c.name;
    EXPECT_TRUE(messages.texts.last().endsWith(QStringLiteral("Measurement file:\n\n") + file));
    if (QByteArray(c.name) == "uneven.txt") {
      // Neither kind of text: one box that says so.
      EXPECT_EQ(messages.texts.size(), 1);
      EXPECT_TRUE(messages.texts.last().startsWith(QStringLiteral("The file is neither a CGATS file nor tab-delimited")));
    }
  }
  // A file that does not open is refused before anything is read.
  Messages messages;
  view.onMeasurementDropped(path("missing.mxf"));
  ASSERT_EQ(messages.texts.size(), 1);
  EXPECT_EQ(messages.texts[0], QStringLiteral("Could not open file: \n\n") + path("missing.mxf"));
}

// A measurement file that cannot be read is refused with the reason, and is
// not offered for the assets; one that reads is offered once it was read.
TEST_F(MeasurementViewFilesTest, AnUnreadableMeasurementFileIsToldWithItsReasonAndNotOffered) {
  measuredChart(chart_);
  chart_.setMeasurementMode(2);
  const QString saved = path("Run A.mxf");
  ASSERT_EQ(saveThroughThePage(model_, saved), 1);
  QFile file(saved);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray whole = file.readAll();
  file.close();
  ASSERT_GT(whole.size(), 1000);
  const struct {
    const char* name;
    QByteArray bytes;
    const char* reason;
  } cases[] = {
      // Cut while it was written or copied: the document's end is missing.
      {"cut.mxf", whole.left(whole.size() / 2), "The file cannot be read: \"cut.mxf\" is not well-formed XML: "},
      {"empty.mxf", QByteArray(), "The file cannot be read: the file is empty."},
      {"other.mxf", QByteArrayLiteral("<?xml version=\"1.0\"?><notes>a list</notes>"),
       "The file cannot be read: the file is XML but no CxF3 document."},
      // The whole file reads, and is offered after its readings were taken.
      {"whole.mxf", whole, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString dropped = path(c.name);
    vdt::test::writeFile(dropped, c.bytes);
    TestChartInfo fresh;
    fresh.colorSpace = 1;
    MeasurementModel freshModel(nullptr, &fresh);
    MinimalMeasurementView reader(&freshModel);
    Messages messages;
    QStringList asked;
    int readWhenAsked = -1;
    MessagePresenter::setAsker([&](QWidget*, const QString&, const QString& text) {
      asked << text;
      readWhenAsked = fresh.getCorePatches().size();
      return false;
    });
    reader.onMeasurementDropped(dropped);
    if (!c.reason) {
      EXPECT_EQ(asked.size(), 1);
      EXPECT_EQ(readWhenAsked, 3);
      EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('|').toStdString();
      continue;
    }
    EXPECT_TRUE(asked.isEmpty()) << asked.join('|').toStdString();
    ASSERT_FALSE(messages.texts.isEmpty());
    EXPECT_TRUE(messages.texts.last().startsWith(QLatin1String(c.reason))) << messages.texts.last().toStdString();
    EXPECT_TRUE(messages.texts.last().endsWith(QStringLiteral("\n\nMeasurement file:\n\n") + dropped));
    EXPECT_TRUE(fresh.getCorePatches().isEmpty());
  }
}

// A file of the page's own kind damaged in its structure (a target retyped)
// is refused by its document, whose box names the damage: that is the one
// box the user sees, and the chart stays as it was.
TEST_F(MeasurementViewFilesTest, ADamagedMeasurementFileIsToldOnceByItsDocument) {
  measuredChart(chart_);
  const QString saved = path("Run B.mxf");
  ASSERT_EQ(saveThroughThePage(model_, saved), 1);
  QByteArray bytes = vdt::test::readFile(saved);
  const QByteArray target = QByteArrayLiteral("ObjectType=\"Target\"");
  const int at = bytes.indexOf(target);
  ASSERT_GT(at, 0);
  bytes.replace(at, target.size(), QByteArrayLiteral("ObjectType=\"Targex\""));
  const QString damaged = path("retyped.mxf");
  vdt::test::writeFile(damaged, bytes);
  // The document's boxes go through the message presenter, as in the program.
  WidgetImportQuestions program;
  CxfImportQuestions::setProgramQuestions(&program);
  MinimalMeasurementView view(&model_);
  Messages messages;
  view.onMeasurementDropped(damaged);
  CxfImportQuestions::setProgramQuestions(nullptr);
  ASSERT_EQ(messages.texts.size(), 1) << messages.texts.join(QStringLiteral("\n----\n")).toStdString();
  EXPECT_TRUE(messages.texts[0].startsWith(QStringLiteral("The file \"retyped.mxf\" is damaged and was not read:\n")))
      << messages.texts[0].toStdString();
  EXPECT_TRUE(messages.texts[0].contains(QStringLiteral("Target"))) << messages.texts[0].toStdString();
  EXPECT_EQ(chart_.getCorePatches().size(), 3);
  EXPECT_EQ(chart_.getTitle(), QStringLiteral("Press/run 1"));
}

// An empty measurement file chosen with Load, with the CxF documents showing
// their errors through the workflow as in the program: one box, which says
// why the file cannot be read; the chart stays as it was.
TEST_F(MeasurementViewFilesTest, AnEmptyMeasurementFileChosenWithLoadIsToldOnceWithItsReason) {
  const auto requireWorkflow = CoreHooks::requireWorkflow;
  const auto showWorkflowError = CoreHooks::showWorkflowError;
  registerChartServices();
  measuredChart(chart_);
  MinimalMeasurementView view(&model_);
  for (const char* name : {"empty.mxf", "blank.mxf"}) {
    SCOPED_TRACE(name);
    const QString chosen = path(name);
    vdt::test::writeFile(chosen, QByteArray(name) == "empty.mxf" ? QByteArray() : QByteArrayLiteral("\n  \n"));
    Dialogs dialogs;
    dialogs.answer = chosen;
    Messages messages;
    view.onImportButtonPressed(Step::Measurement);
    ASSERT_EQ(dialogs.calls.size(), 1);
    EXPECT_EQ(messages.texts, QStringList{QStringLiteral("The file cannot be read: the file is empty.\n\nMeasurement "
                                                         "file:\n\n") +
                                          chosen});
    EXPECT_EQ(chart_.getCorePatches().size(), 3);
    EXPECT_EQ(chart_.getTitle(), QStringLiteral("Press/run 1"));
  }
  CoreHooks::requireWorkflow = requireWorkflow;
  CoreHooks::showWorkflowError = showWorkflowError;
}

TEST_F(MeasurementViewFilesTest, SeveralFilesOfAnotherKindLoadNothing) {
  measuredChart(chart_);
  MinimalMeasurementView view(&model_);
  view.form()._measurementTitleLabel->setText(QStringLiteral("as before"));
  QStringList files;
  for (const char* name : {"a.cxf", "b.mxf", "c.mxf"}) {
    files << path(name);
    writeText(files.last(), QStringLiteral("x"));
  }
  QSignalSpy steps(&view, &MeasurementViewBase::sgWorkflowStepSetGreen);
  view.onMeasurementsDropped(files);
  EXPECT_EQ(view.form()._measurementTitleLabel->text(), QStringLiteral("as before"));
  EXPECT_EQ(chart_.getCorePatches().size(), 3);
  ASSERT_EQ(steps.size(), 1);
  EXPECT_EQ(steps[0], (QList<QVariant>{QVariant::fromValue(Step::Measurement), false}));

  Messages messages;
  view.onMeasurementsDropped({files[1], path("gone.mxf")});
  EXPECT_EQ(messages.texts, QStringList{QStringLiteral("Unable to open selected measurement file")});
}

TEST_F(MeasurementViewFilesTest, SaveFiltersFollowTheWorkflowAndTheFirstPatch) {
  measuredChart(chart_);
  MinimalMeasurementView view(&model_);
  view.form()._measurementTitleLabel->setText(QStringLiteral("Press/run 1"));
  const struct {
    int type;
    QString filters;
  } cases[] = {
      {18, QStringLiteral("Measurement-only Files (*.cmxf);;CxF Files (*.cxf);;Tab Delimited Text files (TDT) "
                          "(*.txt);;Ondrana CGATS Custom (*.txt)")},
      {19, QStringLiteral("Reference Measurement Files (*.rmxf);;CxF Files (*.cxf);;Tab Delimited Text files (TDT) "
                          "(*.txt);;Ondrana CGATS CIELab (*.txt);;Ondrana CGATS Custom (*.txt);;Gravenor5 CGATS "
                          "CIELab (*.txt)")},
      {6, QStringLiteral("Measurement Files (*.mxf);;Reference Measurement Files (*.rmxf);;CxF Files (*.cxf);;Tab "
                         "Delimited Text files (TDT) (*.txt);;Ondrana CGATS CIELab (*.txt);;Ondrana CGATS Custom "
                         "(*.txt);;Gravenor5 CGATS CIELab (*.txt)")},
  };
  for (const auto& c : cases) {
    WorkflowModel::setWorkflowType(toWorkflowKind(c.type), 1);
    Dialogs dialogs;
    view.onSaveButtonPressed(Step::Measurement);
    ASSERT_EQ(dialogs.calls.size(), 1) << c.type;
    EXPECT_EQ(dialogs.calls[0].mode, ChartFileDialog::Mode::Save);
    EXPECT_EQ(dialogs.calls[0].caption, QStringLiteral("Save measurement"));
    EXPECT_EQ(dialogs.calls[0].filters, c.filters) << c.type;
    // The title's slash becomes an underscore in the proposed name.
    EXPECT_EQ(dialogs.calls[0].path, WorkflowModel::currentMeasurementsPath() + QStringLiteral("Press_run 1"));
  }
}

TEST_F(MeasurementViewFilesTest, NothingToSaveIsSaidSo) {
  MinimalMeasurementView view(&model_);
  Messages messages;
  Dialogs dialogs;
  view.onSaveButtonPressed(Step::Measurement);
  view.onSaveButtonPressed(Step::TestChart);
  EXPECT_EQ(messages.texts, QStringList{QStringLiteral("There are no measurements available to save.")});
  EXPECT_TRUE(dialogs.calls.isEmpty());
}

TEST_F(MeasurementViewFilesTest, DecliningTheCustomOptionsWritesNothing) {
  measuredChart(chart_);
  MinimalMeasurementView view(&model_);
  Dialogs dialogs;
  dialogs.answer = path("custom.txt");
  dialogs.filter = QStringLiteral("Ondrana CGATS Custom (*.txt)");
  DeclineDialogs decline;
  CGATSDialogRunner::setCurrent(&decline);
  Messages messages;
  QSignalSpy rebuilt(&view, &MeasurementViewBase::sgRebuildAssetView);
  view.onSaveButtonPressed(Step::Measurement);
  CGATSDialogRunner::setCurrent(nullptr);
  EXPECT_EQ(decline.runs, 1);
  EXPECT_FALSE(QFile::exists(path("custom.txt")));
  EXPECT_TRUE(messages.texts.isEmpty());
  EXPECT_EQ(rebuilt.count(), 0);
}

TEST_F(MeasurementViewFilesTest, TabDelimitedTextRoundTrips) {
  measuredChart(chart_);
  MinimalMeasurementView view(&model_);
  {
    Dialogs dialogs;
    dialogs.answer = path("out.txt");
    dialogs.filter = QStringLiteral("Tab Delimited Text files (TDT) (*.txt)");
    QSignalSpy rebuilt(&view, &MeasurementViewBase::sgRebuildAssetView);
    view.onSaveButtonPressed(Step::Measurement);
    EXPECT_EQ(rebuilt.count(), 1);
  }
  QFile file(path("out.txt"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
  EXPECT_EQ(QString::fromUtf8(file.readAll()).count(QLatin1Char('\n')), 3);
}

TEST_F(MeasurementViewFilesTest, ASavedMeasurementLoadsBackOnThePage) {
  const struct {
    int type;
    bool sameUnderM0AndM2;
    QStringList boxes;
  } cases[] = {
      {6, false, {}},
      {8, false, {}},
      {8, true, {QStringLiteral("No optical brighteners detected|REZ is not necessary for this paper.")}},
  };
  const int count = 3;
  for (const auto& c : cases) {
    WorkflowModel::setWorkflowType(toWorkflowKind(c.type), 1);
    measuredChart(chart_, count, c.sameUnderM0AndM2);
    chart_.setMeasurementMode(2);
    const QString file = path("Run A.mxf");
    ASSERT_EQ(saveThroughThePage(model_, file), 1) << c.type;

    TestChartInfo fresh;
    fresh.colorSpace = 1;
    MeasurementModel freshModel(nullptr, &fresh);
    MinimalMeasurementView reader(&freshModel);
    Messages messages;
    QSignalSpy steps(&reader, &MeasurementViewBase::sgWorkflowStepSetGreen);
    QSignalSpy device(&reader, &MeasurementViewBase::sgUpdateDeviceView);
    reader.onMeasurementDropped(file);
    ASSERT_EQ(fresh.getCorePatches().size(), count) << c.type;
    EXPECT_EQ(fresh.getMeasurementConditions(WorkflowModel::session()), (QList<int>{0, 2}));
    EXPECT_EQ(reader.form()._measurementTitleLabel->text(), QStringLiteral("Run A"));
    EXPECT_TRUE(reader.form().dualScan->isChecked());
    EXPECT_EQ(fresh.profileDevice(), fresh.measurementDeviceCode());
    ASSERT_EQ(steps.size(), 2);
    EXPECT_EQ(steps[0], (QList<QVariant>{QVariant::fromValue(Step::Measurement), true}));
    EXPECT_EQ(steps[1], (QList<QVariant>{11, false}));
    EXPECT_EQ(device.count(), 1);
    QStringList boxes;
    for (int i = 0; i < messages.texts.size(); ++i) boxes << messages.titles[i] + QLatin1Char('|') + messages.texts[i];
    EXPECT_EQ(boxes, c.boxes) << c.type;
    QFile::remove(file);
  }
}

// A name typed bare ("A") is written with the chosen kind's extension, which
// the asset tree and the Load dialogs list, and reads back; a file of that
// name is replaced only when the user says so, else the dialog opens again.
TEST_F(MeasurementViewFilesTest, ANameTypedBareTakesTheKindsExtensionAndReadsBack) {
  measuredChart(chart_, 3);
  ASSERT_EQ(saveThroughThePage(model_, path("A")), 1);
  EXPECT_FALSE(QFileInfo::exists(path("A")));
  ASSERT_TRUE(QFileInfo::exists(path("A.mxf")));
  TestChartInfo fresh;
  fresh.colorSpace = 1;
  MeasurementModel freshModel(nullptr, &fresh);
  MinimalMeasurementView reader(&freshModel);
  Messages messages;
  reader.onMeasurementDropped(path("A.mxf"));
  EXPECT_EQ(fresh.getCorePatches().size(), 3);

  const QByteArray before = vdt::test::readFile(path("A.mxf"));
  QStringList answers = {path("A")};
  int asked = 0;
  ChartFileDialog::setChooser([&](ChartFileDialog::Mode, QWidget*, const QString&, const QString&, const QString&,
                                  QString* selected) {
    if (selected) *selected = QStringLiteral("Measurement Files (*.mxf)");
    return answers.isEmpty() ? QString() : answers.takeFirst();
  });
  MessagePresenter::setAsker([&](QWidget*, const QString&, const QString& text) {
    EXPECT_EQ(text, path("A.mxf") + QStringLiteral(" already exists; over-write?"));
    ++asked;
    return false;
  });
  MinimalMeasurementView writer(&model_);
  measuredChart(chart_, 5);
  writer.onSaveButtonPressed(Step::Measurement);
  ChartFileDialog::setChooser({});
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(vdt::test::readFile(path("A.mxf")), before);
}

// What the status line said of the reading before (a row refused, a scan
// cancelled) goes once a good measurement file is loaded: it no longer
// speaks of what the page shows.
TEST_F(MeasurementViewFilesTest, AGoodLoadClearsTheStatusLineOfTheReadingBefore) {
  measuredChart(chart_, 3);
  const QString file = path("Run B.mxf");
  MinimalMeasurementView writer(&model_);
  {
    Dialogs dialogs;
    dialogs.answer = file;
    dialogs.filter = QStringLiteral("Measurement Files (*.mxf)");
    writer.onSaveButtonPressed(Step::Measurement);
  }
  ASSERT_TRUE(QFileInfo(file).isFile());

  TestChartInfo fresh;
  fresh.colorSpace = 1;
  MeasurementModel freshModel(nullptr, &fresh);
  MinimalMeasurementView reader(&freshModel);
  Messages messages;
  reader.on_cancelButton_clicked();
  ASSERT_FALSE(reader.form()._messageLabel->text().isEmpty());
  reader.onMeasurementDropped(file);
  ASSERT_EQ(fresh.getCorePatches().size(), 3);
  EXPECT_TRUE(reader.form()._messageLabel->text().isEmpty()) << reader.form()._messageLabel->text().toStdString();
  QFile::remove(file);
}

TEST_F(MeasurementViewFilesTest, DroppedTextIsReadAsItsOwnKindWithOneBoxAtMost) {
  measuredChart(chart_);
  MinimalMeasurementView writer(&model_);
  {
    Dialogs dialogs;
    dialogs.answer = path("Tabbed run.txt");
    dialogs.filter = QStringLiteral("Tab Delimited Text files (TDT) (*.txt)");
    writer.onSaveButtonPressed(Step::Measurement);
  }
  ASSERT_TRUE(QFile::exists(path("Tabbed run.txt")));
  writeText(path("damaged cgats.txt"), QStringLiteral("CGATS.17\nNUMBER_OF_FIELDS\t2\nBEGIN_DATA_FORMAT\nSAMPLE_ID\tCMYK_C\n"
                                                     "END_DATA_FORMAT\nNUMBER_OF_SETS\t9\nBEGIN_DATA\n1\n"));
  // Spectra on no grid of the program's and no other colour: the box says
  // why no patch was read.
  QString offGrid = QStringLiteral("CGATS.17\nNUMBER_OF_FIELDS\t39\nBEGIN_DATA_FORMAT\nSAMPLE_ID\tCMYK_C\tCMYK_M\tCMYK_Y"
                                   "\tCMYK_K");
  QString line = QStringLiteral("1\t0\t0\t0\t0");
  for (int nm = 410; nm <= 720; nm += 10) {
    offGrid += QStringLiteral("\tSPECTRAL_NM%1").arg(nm);
    line += QStringLiteral("\t0.5");
  }
  offGrid += QStringLiteral("\nEND_DATA_FORMAT\nNUMBER_OF_SETS\t1\nBEGIN_DATA\n") + line + QStringLiteral("\nEND_DATA\n");
  writeText(path("off grid cgats.txt"), offGrid.replace(QStringLiteral("FIELDS\t39"), QStringLiteral("FIELDS\t37")));
  // The tab-delimited reader asks for the condition of the readings.
  AcceptingDialogs answer;
  const struct {
    const char* name;
    int patches;
    QString box;
  } cases[] = {
      {"Tabbed run.txt", 3, QString()},
      {"damaged cgats.txt", 0, QStringLiteral("Invalid CGATS measurement file\n\nMeasurement file:\n\n")},
      {"off grid cgats.txt", 0,
       QStringLiteral("Invalid CGATS measurement file:\nThe CGATS file holds no patch measurements: its spectral "
                      "fields (32 bands from 410 to 720 nm) lie on no grid that gives 400 to 700 nm, and it holds no "
                      "other colour of its patches.\n\nMeasurement file:\n\n")},
  };
  for (const auto& c : cases) {
    TestChartInfo fresh;
    fresh.colorSpace = 1;
    MeasurementModel freshModel(nullptr, &fresh);
    MinimalMeasurementView reader(&freshModel);
    Messages messages;
    QSignalSpy steps(&reader, &MeasurementViewBase::sgWorkflowStepSetGreen);
    reader.onMeasurementDropped(path(c.name));
    EXPECT_EQ(fresh.getCorePatches().size(), c.patches) << c.name;
    ASSERT_FALSE(steps.isEmpty());
    EXPECT_EQ(steps.first(), (QList<QVariant>{QVariant::fromValue(Step::Measurement), c.box.isEmpty()})) << c.name;
    if (c.box.isEmpty()) {
      EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(';').toStdString();
      EXPECT_EQ(reader.form()._measurementTitleLabel->text(), QStringLiteral("Tabbed run"));
    } else {
      EXPECT_EQ(messages.texts, QStringList{c.box + path(c.name)}) << c.name;
    }
  }
}

// A chart with one patch unread, saved as CGATS through the page in each
// kind it offers: refused with the message, and no file left; once read
// whole, each kind writes every patch, as the program's reader reads back.
TEST_F(MeasurementViewFilesTest, AChartWithAPatchUnreadIsSavedInNoCgatsKind) {
  const QStringList kinds{QStringLiteral("Ondrana CGATS CIELab (*.txt)"),
                          QStringLiteral("Gravenor5 CGATS CIELab (*.txt)")};
  for (const bool whole : {false, true}) {
    for (const QString& kind : kinds) {
      SCOPED_TRACE((kind + (whole ? " whole" : " one unread")).toStdString());
      measuredChart(chart_, 3);
      if (!whole) {
        QList<KvCT::Patch> patches = chart_.getCorePatches();
        patches[1].clearMeasurements();
        chart_.setCorePatches(patches);
      }
      const QString folder = vdt::test::makeTempFolder(QStringLiteral("mview-incomplete"));
      MinimalMeasurementView view(&model_);
      Dialogs dialogs;
      dialogs.answer = folder + QStringLiteral("/run.txt");
      dialogs.filter = kind;
      Messages messages;
      QSignalSpy rebuilt(&view, &MeasurementViewBase::sgRebuildAssetView);
      view.onSaveButtonPressed(Step::Measurement);
      const QStringList written = QDir(folder).entryList(QDir::Files);
      if (!whole) {
        EXPECT_EQ(messages.texts, QStringList{QStringLiteral("The measurements are incomplete\n and cannot be saved to a file.")});
        EXPECT_TRUE(written.isEmpty()) << written.join(' ').toStdString();
        EXPECT_EQ(rebuilt.count(), 0);
        continue;
      }
      EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(' ').toStdString();
      EXPECT_EQ(rebuilt.count(), 1);
      ASSERT_EQ(written.size(), 2) << written.join(' ').toStdString();
      for (const QString& name : written) {
        const QString file = folder + QLatin1Char('/') + name;
        CGATSOptionsInfo options;
        std::unique_ptr<CGATSFile> reader(CGATSFile::openFile(file, options));
        ASSERT_TRUE(reader);
        CGATSHeaderInfo header;
        QList<KvCT::Patch> patches;
        ASSERT_EQ(reader->loadPatches(file, header, patches, {}), 0) << name.toStdString();
        EXPECT_EQ(patches.size(), 3) << name.toStdString();
      }
    }
  }
}
