// The main frame's file routing, workflow files, side pages and product
// information, against the program's own pages and models: each case is
// told by what the page that receives the file does with it (its signals,
// the boxes and questions it shows, its model's state).

#include "assets/AssetsModel.h"
#include "measurement/MeasurementWidgetForm.h"
#include "devicelink/SelectProfilesView.h"
#include "widgets/ConfirmationMessage.h"
#include "app/Customization.h"
#include "formats/cxf3/CxfWrapper.h"
#include "analysis/DataAnalysisModel.h"
#include "formats/cxf3/tests/FilmChartSupport.h"
#include "Folders.h"
#include "printing/HoleyCheckerModel.h"
#include "printerprofile/LightingParametersModel.h"
#include "devicelink/LinkProfileWorkflow.h"
#include "core/Logger.h"
#include "app/MainFrame.h"
#include "settings/MainFrameFlags.h"
#include "app/MainFramePages.h"
#include "app/tests/MainFrameTestPages.h"
#include "measurement/MeasurementModel.h"
#include "settings/MessagePresenter.h"
#include "app/ModelFactory.h"
#include "core/Patch.h"
#include "printerprofile/PatchViewerWidget.h"
#include "charts/PrinterListUtil.h"
#include "core/Product.h"
#include "printerprofile/REZParametersModel.h"
#include "settings/SlidingStackedWidget.h"
#include "transmissive/Tarvo3TransmissiveAssets.h"
#include "core/TestChartInfo.h"
#include "core/LabColorValue.h"
#include "formats/cxf3/CxfImportQuestions.h"
#include "core/Patch.h"
#include "widgets/TestChartWrapper.h"
#include "TestSupport.h"
#include "transmissive/TransmissivePatchSetModel.h"
#include "transmissive/TransmissiveTestChartModel.h"
#include "transmissive/TransmissiveUtilities.h"
#include "engine/VantorSDKWrapper.h"
#include "workflow/WorkFlow.h"
#include "workflow/WorkflowButton.h"
#include "widgets/WorkflowFileDialog.h"
#include "workflow/WorkflowModel.h"
#include "workflow/WorkflowView.h"
#include "settings/WorkspaceUtilities.h"

#include "Binder.h"

#include <QDir>
#include <QFile>
#include <QDialog>
#include <QMessageBox>
#include <QMetaMethod>
#include <QUrl>
#include <QDropEvent>
#include <QMimeData>
#include <QRegularExpression>
#include <QSet>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QSysInfo>

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <lcms2.h>

#include <cstdlib>
#include <memory>
#include <ostream>
#include <vector>

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

const bool kRoutingEngineLibrariesChosen = [] {
  ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantor.so", 1);
  ::setenv("VDT_KORVELSTANDARD_LIBRARY", VDT_FRAMEWORKS_DIR "/libKorvelStandard.so", 1);
  ::setenv("VDT_KORVELDEVICE_LIBRARY", VDT_FRAMEWORKS_DIR "/libKorvelDevice.so", 1);
  return true;
}();

// What the pages and models do, in the order they do it: the signals of the
// objects it watches as "role.signal(arguments)" (arguments other than
// numbers and texts as "_"), and the boxes, questions and notes the fixture
// answers as "box: text", "question: text" and "note: text".
class RoutingJournal : public QObject {
 public:
  QStringList lines;

  // Every signal the object's own classes declare (not QObject's or
  // QWidget's).
  void watchAll(QObject* sender, const QString& label) {
    const QMetaObject* meta = sender->metaObject();
    const int first = (sender->isWidgetType() ? QWidget::staticMetaObject : QObject::staticMetaObject).methodCount();
    for (int i = first; i < meta->methodCount(); ++i)
      if (meta->method(i).methodType() == QMetaMethod::Signal) watch(sender, label, meta->method(i));
  }

  // As QSignalSpy does: each watched signal calls a method of its own past
  // QObject's.
  int qt_metacall(QMetaObject::Call call, int id, void** arguments) override {
    id = QObject::qt_metacall(call, id, arguments);
    if (id < 0 || call != QMetaObject::InvokeMetaMethod) return id;
    if (id < int(watched_.size())) record(watched_[size_t(id)], arguments);
    return -1;
  }

  QString text() const {
    QStringList shown;
    for (QString line : lines) shown << line.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return shown.join(QStringLiteral("\n  ")).prepend(QStringLiteral("journal:\n  "));
  }

 private:
  struct Watched {
    QString label;
    QMetaMethod signal;
  };

  void watch(QObject* sender, const QString& label, const QMetaMethod& signal) {
    const int slot = QObject::staticMetaObject.methodCount() + int(watched_.size());
    if (QMetaObject::connect(sender, signal.methodIndex(), this, slot, Qt::DirectConnection))
      watched_.push_back({label, signal});
  }

  void record(const Watched& watched, void** arguments) {
    // The simulated instruments connect in their own time, whatever a test
    // does.
    if (watched.signal.name() == QByteArrayLiteral("sgDisplayInstrumentConnected")) return;
    QStringList values;
    for (int i = 0; i < watched.signal.parameterCount(); ++i) {
      const int type = watched.signal.parameterType(i);
      if (type == QMetaType::Int || type == QMetaType::Bool || type == QMetaType::QString ||
          type == QMetaType::Double)
        values << QVariant(type, arguments[i + 1]).toString();
      // Kinds and steps by the numbers the rows name them by.
      else if (type == qMetaTypeId<Step>())
        values << QString::number(toNumber(*static_cast<const Step*>(arguments[i + 1])));
      else if (type == qMetaTypeId<WorkflowKind>())
        values << QString::number(toNumber(*static_cast<const WorkflowKind*>(arguments[i + 1])));
      else
        values << QStringLiteral("_");
    }
    lines << QStringLiteral("%1.%2(%3)").arg(watched.label, QString::fromLatin1(watched.signal.name()),
                                             values.join(QLatin1Char(',')));
  }

  std::vector<Watched> watched_;
};

// Saves profile at path and closes it; with creatorTag it carries this
// program's creator entry, so the engine wrapper accepts it for a workflow,
// and the creator type given (a brightener-corrected profile's).
void saveRoutingProfile(cmsHPROFILE profile, const QString& path, bool creatorTag,
                        const wchar_t* creatorType = nullptr) {
  if (creatorTag) {
    cmsHANDLE dict = cmsDictAlloc(nullptr);
    cmsDictAddEntry(dict, L"CreatorApp", L"Ondrana", nullptr, nullptr);
    if (creatorType)
      cmsDictAddEntry(dict, L"CreatorType", creatorType, nullptr, nullptr);
    cmsWriteTag(profile, cmsSigMetaTag, dict);
    cmsDictFree(dict);
  }
  QDir().mkpath(QFileInfo(path).absolutePath());
  cmsSaveProfileToFile(profile, QFile::encodeName(path).constData());
  cmsCloseProfile(profile);
}

// Writes a display profile, with or without this program's creator entry.
QString writeRoutingProfile(const QString& path, bool creatorTag) {
  cmsHPROFILE profile = cmsCreate_sRGBProfile();
  cmsSetDeviceClass(profile, cmsSigDisplayClass);
  saveRoutingProfile(profile, path, creatorTag);
  return path;
}

// The profile at path, made again with cxf in its CxF3 tag (type 'data',
// binary flag), as this program's profiles carry their data.
QString withRoutingCxf(const QString& path, const QByteArray& cxf) {
  cmsHPROFILE profile = cmsOpenProfileFromFile(QFile::encodeName(path).constData(), "r");
  QByteArray tag("data\0\0\0\0\0\0\0\1", 12);
  tag += cxf;
  cmsWriteRawTag(profile, cmsTagSignature(0x43784620u), tag.constData(), cmsUInt32Number(tag.size()));
  const QString copy = path + QStringLiteral(".tmp");
  cmsSaveProfileToFile(profile, QFile::encodeName(copy).constData());
  cmsCloseProfile(profile);
  QFile::remove(path);
  QFile::rename(copy, path);
  return path;
}

// A display profile of this program with the data of a display run: the
// display measurement files' reference text, as a display profile carries it.
QString writeDisplayRunProfile(const QString& path) {
  writeRoutingProfile(path, true);
  return withRoutingCxf(path,
                        vdt::test::readFile(QStringLiteral(VDT_SOURCE_DIR "/ondrana/display/tests/data/display-profile-data.cxf")));
}

QString writeRoutingLinkProfile(const QString& path) {
  cmsHPROFILE link = cmsCreateInkLimitingDeviceLink(cmsSigCmykData, 300);
  QDir().mkpath(QFileInfo(path).absolutePath());
  cmsSaveProfileToFile(link, QFile::encodeName(path).constData());
  cmsCloseProfile(link);
  return path;
}

// A file of the asset kind that is none: what a page must refuse.
QString writeBrokenFile(const QString& path) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  vdt::test::writeFile(path, QByteArrayLiteral("not a document of this program\n"));
  return path;
}

QString routingLogText(const char* suffix) {
  QFile file(Logger::instance(Customization::instance()->applicationName() + QLatin1String(suffix))->filePath());
  if (!file.open(QIODevice::ReadOnly))
    return QString();
  return QString::fromUtf8(file.readAll());
}

// The questions of the copy into the assets among the journal's lines.
QStringList assetQuestions(const QStringList& lines) {
  QStringList asked;
  for (const QString& line : lines)
    if (line.startsWith(QLatin1String("question: ")) &&
        (line.endsWith(QLatin1String(" Assets?")) || line.endsWith(QLatin1String("overwrite the existing file?"))))
      asked << line;
  return asked;
}

// Whether expected appears in lines in its order (other lines between).
bool inOrder(const QStringList& lines, const QStringList& expected) {
  int at = 0;
  for (const QString& line : lines)
    if (at < expected.size() && line == expected[at]) ++at;
  return at == expected.size();
}

// The workflow that is current, or null.
WorkFlow* currentRoutingWorkflow() {
  WorkFlow* current = nullptr;
  WorkFlow::withCurrent([&current](WorkFlow* workflow) { current = workflow; });
  return current;
}

// No workflow is current any more, as when the user has left it.
void endRoutingWorkflow() {
  if (WorkFlow* current = currentRoutingWorkflow()) {
    current->detachViews();
    delete current;
  }
}

class MainFrameRouting : public ::testing::Test {
 protected:
  void SetUp() override {
    // A refusal mutes the profile check's warnings for a while; every test
    // starts with them on.
    VantorSDKWrapper::instance()->onEnableProfileErrorDialogs();
    MessagePresenter::setPresenter([this](MessagePresenter::Kind, QWidget*, const QString&, const QString& text) {
      messages << text;
      journal.lines << QStringLiteral("box: ") + text;
    });
    // Every question is answered No: no file is copied into the assets.
    MessagePresenter::setAsker([this](QWidget*, const QString&, const QString& text) {
      journal.lines << QStringLiteral("question: ") + text;
      return false;
    });
    MessagePresenter::setTextAsker([this](QWidget*, const QString&, const QString& label, QString&) {
      journal.lines << QStringLiteral("question: ") + label;
      return false;
    });
    // Notes with "do not remind me again" are taken note of.
    ConfirmationMessage::setRunner([this](ConfirmationMessage& box) {
      journal.lines << QStringLiteral("note: ") + box.text();
      return int(QMessageBox::Ok);
    });
    MessagePresenter::setDialogRunner([this](QDialog& dialog) {
      journal.lines << QStringLiteral("dialog: ") + QString::fromLatin1(dialog.metaObject()->className());
      return int(QDialog::Rejected);
    });
    WorkflowFileDialog::setChooser([this](WorkflowFileDialog::Mode mode, QWidget*, const QString& caption,
                                          const QString& folder, const QString& filter) {
      dialogs << QStringList{mode == WorkflowFileDialog::Mode::Open ? "open" : "save", caption, folder, filter};
      return dialogAnswer;
    });
    PrinterListUtil::setPrinters({});
    world = std::make_unique<mainframetest::MainFrameTestWorld>();
    // The printer track's models over the chart and CxF wrappers, as the
    // program's start makes their factory.
    world->modelFactory = std::make_unique<ModelFactory>(&chartWrapper, CxfWrapper::instance());
    frame = world->makeFrame();
    ASSERT_NE(WorkflowModel::instance(), nullptr);
    ASSERT_TRUE(frame->missingPages().isEmpty()) << frame->missingPages().join(' ').toStdString();
    QSet<QObject*> watched;
    for (const MainFrame::MadePage& made : frame->madePages()) {
      QObject* object = made.object;
      if (object && !watched.contains(object)) {
        watched.insert(object);
        journal.watchAll(object, made.name);
      }
    }
    journal.watchAll(frame.get(), QStringLiteral("frame"));
    journal.lines.clear();
    messages.clear();
  }

  void TearDown() override {
    endRoutingWorkflow();
    frame.reset();
    world.reset();
    WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
    MessagePresenter::setPresenter({});
    MessagePresenter::setAsker({});
    MessagePresenter::setTextAsker({});
    MessagePresenter::setDialogRunner({});
    ConfirmationMessage::setRunner({});
    WorkflowFileDialog::setChooser({});
  }

  // The kind runs, as its workflow and the running state, at the step; the
  // measurement page takes the view of the kind's chart, as on entering its
  // measurement step.
  void enter(int kind, int colorSpace, int step) {
    WorkflowModel::setWorkflowType(toWorkflowKind(kind), colorSpace);
    if (kind != enteredKind || colorSpace != enteredColorSpace || !currentRoutingWorkflow()) {
      WorkFlow::createInstance(toWorkflowKind(kind));
      enteredKind = kind;
      enteredColorSpace = colorSpace;
    }
    WorkflowModel::instance()->setCurrentStep(toStep(step));
    if (QObject* form = frame->pages().measurementWidgetForm.data())
      QMetaObject::invokeMethod(form, "onUpdateDeviceView");
    clearJournal();
  }

  void clearJournal() {
    journal.lines.clear();
    messages.clear();
    logMark = routingLogText("Logger.txt").size();
  }

  // The program's log since the journal was last cleared.
  QString loggedSince() const { return routingLogText("Logger.txt").mid(logMark); }

  // The program's asset catalogue lists the profile, as the asset browser
  // does after finding it.
  void knowProfile(const QString& path) {
    auto* assets = qobject_cast<AssetsModel*>(frame->pages().assetsModel.data());
    ASSERT_NE(assets, nullptr);
    ProfileMap profiles = assets->profileMap();
    profiles.insert(QFileInfo(path).completeBaseName().toLower(), QFileInfo(path));
    assets->setProfileMap(profiles);
  }

  // Double-clicks a name in an asset tree.
  void choose(const QString& name) {
    QStandardItemModel tree;
    tree.appendRow(new QStandardItem(name));
    clearJournal();
    frame->onFileSelectedForLoading(tree.index(0, 0));
  }

  RoutingJournal journal;
  QStringList messages;
  QList<QStringList> dialogs;
  QString dialogAnswer;
  int logMark = 0;
  TestChartWrapper chartWrapper;
  int enteredKind = -1;
  int enteredColorSpace = -2;
  std::unique_ptr<mainframetest::MainFrameTestWorld> world;
  std::unique_ptr<MainFrame> frame;
};

// ---- Film documents and profiles of this program

// Writes the film document of a chart whose every film list is measured, as
// the film workflows measure them. Written while a film kind runs (the
// document is of its session); false when it could not be written.
bool writeFilmDocument(const QString& path) {
  TestChartInfo chart;
  filmtest::fillFilmChart(chart, 0, true);
  QDir().mkpath(QFileInfo(path).absolutePath());
  return TransmissiveUtilities::saveFilmDocument(chart, path);
}

// A CMYK printer profile of this program at path carrying cxf as its CxF3
// data.
QString writeCmykProfile(const QString& path, const QByteArray& cxf, const wchar_t* creatorType = nullptr) {
  cmsHPROFILE profile = cmsCreateProfilePlaceholder(nullptr);
  cmsSetProfileVersion(profile, 4.3);
  cmsSetDeviceClass(profile, cmsSigOutputClass);
  cmsSetColorSpace(profile, cmsSigCmykData);
  cmsSetPCS(profile, cmsSigLabData);
  saveRoutingProfile(profile, path, true, creatorType);
  return withRoutingCxf(path, cxf);
}

// A film profile of this program: the film document above as its data.
QString writeFilmProfile(const QString& path) {
  const QString document = path + QStringLiteral(".tm1xf");
  if (!writeFilmDocument(document)) return QString();
  const QByteArray cxf = vdt::test::readFile(document);
  QFile::remove(document);
  return writeCmykProfile(path, cxf);
}

// The measurement file of a CMYK chart read from the virtual press, written
// by the measurement model as the program writes it; whether it was written.
bool writePressMeasurement(const QString& path) {
  TestChartInfo chart;
  chart.colorSpace = 1;
  // Read under the program's own calibration: no question on reading.
  chart.setCalibrationStandard(kCalibrationStandardKvGA, WorkflowKind::PrinterTransmissiveProfile);
  chart.setAnchorCalibration(kCalibrationStandardKvGA);
  QList<KvCT::Patch> patches;
  for (double k : {0.0, 50.0})
    for (double c : {0.0, 50.0, 100.0})
      for (double m : {0.0, 50.0, 100.0})
        for (double y : {0.0, 50.0, 100.0}) {
          const std::vector<double> cmyk{c, m, y, k};
          patches << filmtest::filmPatch(cmyk, {{eIlluminationM2, filmtest::filmTransmittance(cmyk)}});
        }
  chart.setPatches(patches, KvCT::kPatchKindCore);
  chart.updateAllPatches();
  MeasurementModel model(nullptr, &chart);
  QDir().mkpath(QFileInfo(path).absolutePath());
  return model.saveMeasurementFile(path);
}

// A printer profile of this program at path with the measurements of a
// CMYK chart read from the virtual press, as its CxF3 data: the measurement
// document a printer profile carries.
QString writePressProfile(const QString& path) {
  const QString document = path + QStringLiteral(".mxf");
  if (!writePressMeasurement(document)) return QString();
  const QByteArray cxf = vdt::test::readFile(document);
  QFile::remove(document);
  return writeCmykProfile(path, cxf);
}

// "kind=measured|open" for the film lists of a record.
QString filmListStates(TestChartInfo& chart) {
  QStringList states;
  for (const QString& kind : filmtest::eightKinds())
    states << QStringLiteral("%1=%2").arg(kind, filmtest::isMeasured(chart.getCollectionPatches(kind)) ? "measured" : "open");
  return states.join(QLatin1Char(' '));
}

// The effects of a row with its file's path for %1.
QStringList withPath(const QStringList& effects, const QString& path) {
  QStringList filled;
  for (const QString& effect : effects) filled << (effect.contains(QLatin1String("%1")) ? effect.arg(path) : effect);
  return filled;
}

// ---- Profiles chosen in the asset browser, by step

struct ProfileRow {
  int kind;
  int step;
  // What the receiving page does, in order; empty: nothing happens. %1
  // stands for the profile's path.
  QStringList effects;
  // The profile chosen: a display profile of this program without the data
  // of a run (false), or a printer profile with its measurements (true).
  bool printer = false;
};

TEST_F(MainFrameRouting, ProfileGoesToTheReceiverOfTheCurrentStep) {
  const QString folder = WorkspaceUtilities::userColorSyncProfilesPath();
  const QString paper = writeRoutingProfile(QDir(folder).filePath("Paper.ICC"), true);
  const QString press = writePressProfile(QDir(folder).filePath("Press.icc"));
  ASSERT_FALSE(press.isEmpty());
  knowProfile(paper);
  knowProfile(press);
  // The steps of the printer kinds' pages, the display pages' and the data
  // analysis' and device link's steps, whatever kind runs; the kinds the
  // comparison and link pages need to take a profile at all.
  const ProfileRow rows[] = {
      {6, 4, {"holeyCheckerModel.sgAnimateUpdate(4)"}},
      {6, 6, {"patchSetModel.sgAnimateUpdate(6)", "box: Cannot load patch set from profile."}},
      {6, 7, {"testChartModel.sgAnimateUpdate(6)", "testChartModel.sgAnimateUpdate(7)", "box: Cannot load test chart file"}},
      {6, 8, {"box: Cannot load measurement data from profile."}},
      {6, 11, {"box: Cannot load REZ measurement data from profile."}},
      {6, 12, {"box: Failed to load Paper.ICC Lighting Settings file."}},
      {6, 13, {"box: Failed to load %1 Profile Settings file."}},
      {6, 16, {"displayProfileOptionsModel.sgAnimateUpdate(16)", "box: Cannot load profile"}},
      {6, 17, {"displayProfileSettingsModel.sgAnimateUpdate(17)", "box: Cannot load profile"}},
      {6, 19,
       {"displayMeasurementModel.sgAnimateUpdate(16)", "displayMeasurementModel.sgAnimateUpdate(19)",
        "box: Cannot load profile"}},
      {15, 36, {"dataCompareView.sgAnimateUpdate(36)", "dataCompareView.sgWorkflowStepSetGreen(36,true)"}, true},
      {15, 37, {"dataCompareView.sgAnimateUpdate(37)", "dataCompareView.sgWorkflowStepSetGreen(37,true)"}, true},
      {20, 44,
       {"destinationProfilesView.sgUpdateMetaInfoDestination(CMYK)",
        "destinationProfilesView.sgWorkflowStepSetGreen(44,true)"},
       true},
      {20, 45,
       {"sourceProfilesView.sgUpdateMetaInfoSource(CMYK)", "sourceProfilesView.sgWorkflowStepSetGreen(45,true)"},
       true},
      {6, 58,
       {"patchSetEditorModel.sgAnimateUpdate(58)", "box: Cannot load patch set from profile.",
        "patchSetEditorView.sgUpdateMetaInfo(0)", "patchSetEditorView.sgEnableSaveButton(false)"}},
      {6, 5, {}},
      {6, 9, {}},
      {6, 43, {}},
  };
  for (const ProfileRow& row : rows) {
    SCOPED_TRACE(row.step);
    enter(row.kind, 1, row.step);
    const QString path = row.printer ? press : paper;
    choose(QFileInfo(path).fileName());
    if (row.effects.isEmpty())
      EXPECT_TRUE(journal.lines.isEmpty()) << journal.text().toStdString();
    else
      EXPECT_TRUE(inOrder(journal.lines, withPath(row.effects, path))) << journal.text().toStdString();
    // The pages that keep the profile they took.
    if (row.step == 4) {
      auto* holey = frame->pages().holeyCheckerModel.data();
      ASSERT_NE(holey, nullptr);
      EXPECT_EQ(holey->activeProfilePath(), path);
    }
    if (row.step == 36 || row.step == 37) {
      auto* compare = frame->pages().dataCompareModel.data();
      ASSERT_NE(compare, nullptr);
      EXPECT_EQ(compare->getDataSetAFileName(), path);
      EXPECT_EQ(compare->getDataSetBFileName(), row.step == 37 ? path : QString());
    }
    if (row.step == 44 || row.step == 45) {
      LinkProfileWorkflow* link = LinkProfileWorkflow::getInstance();
      ASSERT_NE(link, nullptr);
      EXPECT_EQ(link->profilePath(1), path);
      EXPECT_EQ(link->profilePath(0), row.step == 45 ? path : QString());
    }
  }
}

TEST_F(MainFrameRouting, ProfileStepsOfTheWholeWorkflowLoadTheProfileItself) {
  const QString path =
      writeDisplayRunProfile(QDir(WorkspaceUtilities::userColorSyncProfilesPath()).filePath(QStringLiteral("Screen.icc")));
  knowProfile(path);
  for (int step : {14, 20, 25, 67}) {
    SCOPED_TRACE(step);
    enter(1, -1, step);
    choose(QStringLiteral("Screen.icc"));
    // The run's measurements first, then the profile itself.
    EXPECT_TRUE(inOrder(journal.lines, {"displayMeasurementModel.sgDisplayMeasurementsUpdated(Screen)",
                                        "displayIccProfileModel.sgProfileLoaded()"}))
        << journal.text().toStdString();
  }
  EXPECT_TRUE(messages.isEmpty());
}

TEST_F(MainFrameRouting, DeviceLinkProfileGoesToTheLinkPageOnEveryStep) {
  const QString path = writeRoutingLinkProfile(QDir(vdt::test::makeTempFolder("routing")).filePath("Link.icm"));
  knowProfile(path);
  for (int step : {6, 44, 3}) {
    SCOPED_TRACE(step);
    enter(20, 1, step);
    choose(QStringLiteral("Link.icm"));
    // The link page reads the link's settings and hands them on.
    EXPECT_EQ(journal.lines, (QStringList{"linkProfileSettingsView.sgUpdateView()",
                                          "linkProfileView.sgDeviceLinkProfileSettingsDropped(_)"}));
  }
}

TEST_F(MainFrameRouting, UnknownProfileChangesNothing) {
  enter(6, 1, 6);
  choose(QStringLiteral("Unknown.icc"));
  EXPECT_TRUE(journal.lines.isEmpty()) << journal.text().toStdString();
}

// ---- Asset files by extension, kind and step

// Writes the file of a row at its path.
using RoutingFileWriter = bool (*)(const QString& path);

bool writeBrokenAsset(const QString& path) { return !writeBrokenFile(path).isEmpty(); }

// A display run's document as the display pages save it.
bool writeDisplayRunFile(const QString& path) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile::remove(path);
  return QFile::copy(QStringLiteral(VDT_SOURCE_DIR "/ondrana/display/tests/data/display-run.dwxf"), path);
}

struct AssetRow {
  int kind;
  int step;
  const char* name;
  // The folder the file lies in (null: no file is written).
  QString (*folder)(int kind, int colorSpace);
  // What the receiving page does with the file, in order; empty: nothing
  // happens. %1 stands for the file's path.
  QStringList effects;
  // What the program's log then holds (%1: the path); null: not looked at.
  const char* logged = nullptr;
  // The file: by default one the page must refuse.
  RoutingFileWriter write = &writeBrokenAsset;
  // The log logged is looked for in: the program's own log since the file
  // was chosen, or another of its logs.
  const char* log = nullptr;
};

TEST_F(MainFrameRouting, AssetFilesGoToTheirPagesByExtensionKindAndStep) {
  using W = WorkspaceUtilities;
  // The measurement page says why the file cannot be read, in its one box.
  const auto measurementFile = [](const char* name) {
    return QStringLiteral("box: The file cannot be read: \"%1\" is not well-formed XML: Start tag expected. (line 1, "
                          "column 1).\n\nMeasurement file:\n\n")
               .arg(QLatin1String(name)) +
           QStringLiteral("%1");
  };
  const AssetRow rows[] = {
      // The patch-set models announce a file they could open.
      {6, 6, "Chart.PXF", [](int, int cs) { return W::patchSetsPath(cs); },
       {"patchSetModel.sgAnimateUpdate(6)", "box: Cannot load patch set file"}},
      {9, 6, "Lin.pxf", [](int, int cs) { return W::linearizationPatchSetsPath(cs); },
       {"patchSetModel.sgAnimateUpdate(6)", "box: Cannot load patch set file"}},
      // The patch-set page takes no patch set on print QA: its control
      // patches' folder shows nowhere.
      {13, 6, "Wedge.pxf", [](int, int cs) { return W::controlPatchesPath(cs); }, {}},
      {26, 58, "Edit.pxf", [](int, int cs) { return W::patchSetsPath(cs); },
       {"patchSetEditorModel.sgAnimateUpdate(58)", "box: Cannot load patch set file",
        "patchSetEditorView.sgUpdateMetaInfo(0)"}},
      // So does the chart model.
      {13, 7, "Wedge.txf", [](int, int cs) { return W::wedgeLayoutsPath(cs); },
       {"testChartModel.sgAnimateUpdate(6)", "testChartModel.sgAnimateUpdate(7)", "box: Cannot load test chart file"}},
      {6, 7, "Chart.Txf", [](int, int cs) { return W::testChartsPath(cs); },
       {"testChartModel.sgAnimateUpdate(6)", "testChartModel.sgAnimateUpdate(7)", "box: Cannot load test chart file"}},
      {6, 8, "Chart.txf", [](int, int cs) { return W::testChartsPath(cs); }, {}},
      // The second film chart's page on any step, from the charts' folder.
      {5, 3, "Second.t2xf", [](int, int cs) { return W::testChartsPath(cs); },
       {"transmissiveTestChartModel2.sgUpdateView()", "box: Cannot load test chart file"}},
      {1, 16, "Second.T2XF", [](int, int cs) { return W::testChartsPath(cs); },
       {"transmissiveTestChartModel2.sgUpdateView()", "box: Cannot load test chart file"}},
      {6, 8, "Run.mxf", [](int, int cs) { return W::measurementsPath(cs); },
       {"measurementWidgetForm.sgWorkflowStepSetGreen(8,false)", measurementFile("Run.mxf")}},
      {13, 8, "Run.mxf", [](int, int cs) { return W::qaMeasurementsPath(cs); },
       {measurementFile("Run.mxf")}},
      // The reference page takes the name and finds it in its folder.
      {13, 9, "Reference.mxf", [](int, int) { return W::referenceMeasurementsPath(1); },
       {"box: Invalid measurement file: \"Reference.mxf\" is not well-formed XML: Start tag expected. (line 1, column "
        "1).",
        "referenceQASettingsView.sgWorkflowStepSetGreen(9,false)"}},
      {13, 6, "Run.mxf", [](int, int cs) { return W::qaMeasurementsPath(cs); }, {}},
      {10, 26, "Qa.mxf", [](int, int) { return W::displayQAReferenceMeasurementsPath(); },
       {"displayQAReferenceView.sgAnimateUpdate(26)",
        "box: Invalid measurement file: \"Qa.mxf\" is not well-formed XML: Start tag expected. (line 1, column 1)."}},
      {12, 34, "Qa.mxf", [](int, int) { return W::displayQAReferenceMeasurementsPath(); },
       {"displayQAReferenceView.sgAnimateUpdate(34)",
        "box: Invalid measurement file: \"Qa.mxf\" is not well-formed XML: Start tag expected. (line 1, column 1)."}},
      // Found in the measurements of whichever colour space holds it.
      {15, 36, "A.mxf", [](int, int) { return W::measurementsPath(2); },
       {"dataCompareView.sgAnimateUpdate(36)", "dataCompareView.sgWorkflowStepSetGreen(37,false)",
        "box: Error loading CxF measurement file: \n\nA.mxf\n\nThe file cannot be read: \"A.mxf\" is not well-formed "
        "XML: Start tag expected. (line 1, column 1)."}},
      {6, 36, "A.mxf", [](int, int cs) { return W::measurementsPath(cs); }, {}},
      {6, 12, "Light.lxf", [](int, int) { return W::lightingParametersPath(); },
       {"box: Failed to load Light.lxf Lighting Settings file."}, "Failed to de-serialize Lighting Settings from - %1"},
      {8, 11, "Rez.oxf", [](int, int cs) { return W::rezParametersPath(cs); },
       {"rezParametersView.sgWorkflowStepSetGreen(11,false)",
        "box: The file cannot be read: \"Rez.oxf\" is not well-formed XML: Start tag expected. (line 1, column 1).\n\n%1"}},
      {6, 13, "Settings.sxf", [](int, int cs) { return W::profileSettingsPath(cs); },
       {"question: Would you like to use the white point settings from the file that you selected to load?",
        "box: Failed to load %1 Profile Settings file."},
       "Failed to de-serialize profile configuration from - %1"},
      // The link settings page logs the path it could not read in the link log.
      {20, 43, "Link.lsxf", [](int, int) { return W::deviceLinkProfileSettingsPath(); },
       {"box: Error loading device link settings file"}, "Error loading device link settings file\n\n%1", &writeBrokenAsset,
       "LinkLogger.txt"},
      {1, 16, "Options.dpxf", [](int, int) { return W::displayProfileOptionsPath(); },
       {"displayProfileOptionsModel.sgAnimateUpdate(16)", "box: Cannot load display settings file."},
       "Read in Cxf file: %1"},
      {1, 17, "Settings.dpsf", [](int, int) { return W::displayProfileSettingsPath(); },
       {"displayProfileSettingsModel.sgAnimateUpdate(17)", "box: Cannot load display profile settings file."},
       "Read in Cxf file: %1"},
      {1, 18, "Patches.dptf", [](int, int) { return W::displayPatchSetsPath(); },
       {"displayPatchSetModel.sgAnimateUpdate(18)", "box: Invalid display patch set file",
        "displayPatchSetView.sgWorkflowStepSetGreen(18,false)"}},
      {1, 19, "Run.dmxf", [](int, int) { return W::displayMeasurementsPath(); },
       {"displayMeasurementModel.sgAnimateUpdate(19)", "displayMeasurementModel.sgDisplayMeasurementsUpdated(Run)"},
       nullptr, &writeDisplayRunFile},
      {2, 16, "Options.ppxf", [](int, int) { return W::projectorProfileOptionsPath(); },
       {"displayProfileOptionsModel.sgAnimateUpdate(16)", "box: Cannot load display settings file."},
       "Read in Cxf file: %1"},
      {2, 17, "Settings.ppsf", [](int, int) { return W::projectorProfileSettingsPath(); },
       {"displayProfileSettingsModel.sgAnimateUpdate(17)", "box: Cannot load display profile settings file."},
       "Read in Cxf file: %1"},
      {2, 24, "Run.pmxf", [](int, int) { return W::projectorMeasurementsPath(); },
       {"displayMeasurementModel.sgAnimateUpdate(19)", "displayMeasurementModel.sgDisplayMeasurementsUpdated(Run)"},
       nullptr, &writeDisplayRunFile},
      {6, 3, "Chart.cmxf", [](int, int cs) { return W::measureChartMeasurementsPath(cs); },
       {"measurementWidgetForm.sgWorkflowStepSetGreen(8,false)", measurementFile("Chart.cmxf")}},
      {19, 45, "Ref.RMXF", [](int, int cs) { return W::measureReferenceMeasurementsPath(cs); },
       {"measurementWidgetForm.sgWorkflowStepSetGreen(8,false)", measurementFile("Ref.RMXF")}},
      {6, 7, "notes.txt", nullptr, {}},
      {6, 7, "Chart", nullptr, {}},
  };
  for (const AssetRow& row : rows) {
    SCOPED_TRACE(QStringLiteral("%1 in kind %2, step %3").arg(row.name).arg(row.kind).arg(row.step).toStdString());
    const QString name = QString::fromLatin1(row.name);
    enter(row.kind, 1, row.step);
    const QString path = row.folder ? row.folder(row.kind, 1) + name : QString();
    if (row.folder) ASSERT_TRUE(row.write(path));
    choose(name);
    if (row.effects.isEmpty())
      EXPECT_TRUE(journal.lines.isEmpty()) << journal.text().toStdString();
    else
      EXPECT_TRUE(inOrder(journal.lines, withPath(row.effects, path))) << journal.text().toStdString();
    EXPECT_EQ(assetQuestions(journal.lines), assetQuestions(withPath(row.effects, path))) << journal.text().toStdString();
    // A measurement document that cannot be read is told by its page, with
    // the reason, never first by the document without one.
    EXPECT_FALSE(journal.text().contains(QLatin1String("box: Error reading CxF version information")))
        << journal.text().toStdString();
    if (row.logged) {
      const QString log = row.log ? routingLogText(row.log) : loggedSince();
      EXPECT_TRUE(log.contains(QString::fromLatin1(row.logged).arg(path))) << row.logged;
    }
    if (row.folder) QFile::remove(path);
  }
}

TEST_F(MainFrameRouting, WorkflowFilesAreOpenedOnEveryStep) {
  using W = WorkspaceUtilities;
  const AssetRow rows[] = {
      {1, 3, "Screen.dwxf", [](int, int) { return W::displayWorkflowsPath(); }, {}},
      {6, 18, "Projector.PJXF", [](int, int) { return W::projectorWorkflowsPath(); }, {}},
      {6, 7, "Printer.pwxf", [](int k, int cs) { return W::workflowsPath(toWorkflowKind(k), cs); }, {}},
      {18, 57, "Chart.cwxf", [](int, int cs) { return W::measureChartWorkflowsPath(cs); }, {}},
      {19, 8, "Reference.rwxf", [](int, int cs) { return W::measureReferenceWorkflowsPath(cs); }, {}},
  };
  for (const AssetRow& row : rows) {
    SCOPED_TRACE(row.name);
    enter(row.kind, 1, row.step);
    choose(QString::fromLatin1(row.name));
    // The frame hands the path on to the workflow model it is wired to.
    const QString path = row.folder(row.kind, 1) + QString::fromLatin1(row.name);
    EXPECT_EQ(journal.lines.filter(QStringLiteral("frame.")), QStringList{QStringLiteral("frame.sgLoadWorkFlow(%1)").arg(path)});
  }
}

// ---- The light-box transmissive kind

bool writeFilmAsset(const QString& path) { return writeFilmDocument(path); }

struct LightBoxRow {
  int step;
  const char* name;
  // The folder the file lies in (null: no file is written).
  QString (*folder)(int colorSpace);
  QStringList effects;
  RoutingFileWriter write = &writeBrokenAsset;
  // The film lists measured afterwards (filmListStates); null: not looked at.
  const char* lists = nullptr;
};

// Measured afterwards: the first film chart's readings, then also the
// second's (the light-box lists come with either).
const char kFirstChartRead[] =
    "Core=measured SecondChart=open LightTable=measured ReflectiveSpot=measured EmissiveSpot=measured "
    "ReflectiveBackspot=measured ViewingReflectiveSpot=open ViewingEmissiveSpot=open";
const char kSecondChartRead[] =
    "Core=measured SecondChart=measured LightTable=measured ReflectiveSpot=measured EmissiveSpot=measured "
    "ReflectiveBackspot=measured ViewingReflectiveSpot=open ViewingEmissiveSpot=open";

TEST_F(MainFrameRouting, LightBoxAssetsGoToThePageOfTheStep) {
  using W = WorkspaceUtilities;
  const QString profiles = vdt::test::makeTempFolder(QStringLiteral("filmprofiles"));
  const QString film = writeRoutingProfile(QDir(profiles).filePath(QStringLiteral("Film.icc")), true);
  knowProfile(film);
  auto* chartModel = frame->pages().transmissiveTestChartModel.data();
  ASSERT_NE(chartModel, nullptr);
  // Each page decides by the file's name what it reads; the frame gives the
  // path in the folder of the name's kind, or no path at all.
  const LightBoxRow rows[] = {
      {59, "Chart.t1xf", [](int cs) { return W::testChartsPath(cs); },
       {"transmissiveTestChartModel.sgUpdateView()", "box: Cannot load test chart file"}},
      {60, "Settings.SXF", [](int cs) { return W::profileSettingsPath(cs); }, {"box: Cannot load display settings file."}},
      // No path: nothing is read, so nothing is offered for the assets.
      {60, "notes.txt", nullptr, {"box: Cannot load display settings file."}},
      {61, "First.tm1xf", [](int cs) { return W::measurementsPath(cs); }, {"transmissiveMeasurementModel.sgUpdateView()"},
       &writeFilmAsset, kFirstChartRead},
      {61, "Film.icc", nullptr,
       {"transmissiveMeasurementModel.sgAnimateUpdate(61)", "box: Cannot load measurements from profile"}},
      {62, "Box.lb2xf", [](int cs) { return W::measurementsPath(cs); },
       {"transmissiveProfileSettingsView.sgUpdateGreenCheckMarks()"}},
      {63, "Second.t2xf", [](int cs) { return W::testChartsPath(cs); },
       {"transmissiveTestChartModel2.sgUpdateView()", "box: Cannot load test chart file"}},
      {64, "Second.tm2xf", [](int cs) { return W::measurementsPath(cs); },
       {"transmissiveMeasurementModel.sgUpdateView()"}, &writeFilmAsset, kSecondChartRead},
      {65, "View.lb1xf", [](int cs) { return W::measurementsPath(cs); },
       {"box: Cannot load measurement file.", "viewingBacklightMeasurementView.sgUpdateGreenCheckMarks()"}},
      {66, "Light.lxf", [](int) { return W::lightingParametersPath(); },
       {"box: Failed to load Light.lxf Lighting Settings file."}},
      {67, "Settings.sxf", [](int cs) { return W::profileSettingsPath(cs); }, {}},
      {58, "Settings.sxf", [](int cs) { return W::profileSettingsPath(cs); }, {}},
  };
  for (const LightBoxRow& row : rows) {
    SCOPED_TRACE(QStringLiteral("%1 on step %2").arg(row.name).arg(row.step).toStdString());
    const QString name = QString::fromLatin1(row.name);
    enter(29, 1, row.step);
    const QString path = row.folder ? row.folder(1) + name : QString();
    if (row.folder) ASSERT_TRUE(row.write(path));
    // The film chart with its lists, none of them read.
    TestChartInfo* chart = chartModel->testChartInfo();
    filmtest::fillFilmChart(*chart, 0, true, false);
    choose(name);
    if (row.effects.isEmpty())
      EXPECT_TRUE(journal.lines.isEmpty()) << journal.text().toStdString();
    else
      EXPECT_TRUE(inOrder(journal.lines, withPath(row.effects, path))) << journal.text().toStdString();
    EXPECT_EQ(assetQuestions(journal.lines), assetQuestions(withPath(row.effects, path))) << journal.text().toStdString();
    if (row.lists) EXPECT_EQ(filmListStates(*chart), QString::fromLatin1(row.lists));
    if (row.folder) QFile::remove(path);
  }
}

TEST_F(MainFrameRouting, FilesDroppedOnLightBoxStepsGoToThePageOfTheStep) {
  const QString folder = vdt::test::makeTempFolder(QStringLiteral("dropped"));
  auto* chartModel = frame->pages().transmissiveTestChartModel.data();
  ASSERT_NE(chartModel, nullptr);
  const QString copy =
      QStringLiteral("question: Would you like to copy this file to the %1 Assets?").arg(Product::applicationName());
  // Files from outside the assets: each page offers the copy of a file of
  // its own kind once it has read it, and never of one it could not read.
  const LightBoxRow rows[] = {
      {59, "Dropped.t1xf", nullptr, {"transmissiveTestChartModel.sgUpdateView()", "box: Cannot load test chart file"}},
      {60, "Dropped.lb2xf", nullptr, {"box: Cannot load display settings file."}},
      {61, "Dropped.tm1xf", nullptr, {"transmissiveMeasurementModel.sgUpdateView()", copy}, &writeFilmAsset,
       kFirstChartRead},
      {62, "Dropped.sxf", nullptr,
       {"question: Would you like to use the white point settings from the file that you selected to load?",
        "box: Failed to load %1 Profile Settings file.", "transmissiveProfileSettingsView.sgUpdateGreenCheckMarks()"}},
      {63, "Dropped.t2xf", nullptr, {"transmissiveTestChartModel2.sgUpdateView()", "box: Cannot load test chart file"}},
      {64, "Dropped.tm2xf", nullptr, {"transmissiveMeasurementModel.sgUpdateView()", copy}, &writeFilmAsset,
       kSecondChartRead},
      {65, "Dropped.lb1xf", nullptr,
       {"box: Cannot load measurement file.", "viewingBacklightMeasurementView.sgUpdateGreenCheckMarks()"}},
      {66, "Dropped.lxf", nullptr, {"box: Failed to load Dropped.lxf Lighting Settings file."}},
      {58, "Dropped.tm1xf", nullptr, {}},
      {68, "Dropped.tm1xf", nullptr, {}},
  };
  enter(29, 1, 59);
  for (const LightBoxRow& row : rows) {
    SCOPED_TRACE(row.step);
    const QString dropped = QDir(folder).filePath(QString::fromLatin1(row.name));
    ASSERT_TRUE(row.write(dropped));
    TestChartInfo* chart = chartModel->testChartInfo();
    filmtest::fillFilmChart(*chart, 0, true, false);
    clearJournal();
    frame->onTransmissiveDragnDropped(dropped, toStep(row.step));
    if (row.effects.isEmpty())
      EXPECT_TRUE(journal.lines.isEmpty()) << journal.text().toStdString();
    else
      EXPECT_TRUE(inOrder(journal.lines, withPath(row.effects, dropped))) << journal.text().toStdString();
    EXPECT_EQ(assetQuestions(journal.lines), assetQuestions(withPath(row.effects, dropped)))
        << journal.text().toStdString();
    if (row.lists) EXPECT_EQ(filmListStates(*chart), QString::fromLatin1(row.lists));
  }
}

// The loads of a film profile dropped for the whole workflow, in order: the
// lighting model's film readings, its lighting, the film settings model's
// settings and the film profile model's profile.
const QStringList& filmProfileLoads() {
  static const QStringList loads = {"lightingParametersModel.sgMeasurementFileLoaded()",
                                    "lightingParametersModel.sgAnimateUpdate(12)",
                                    "transmissiveProfileSettingsModel.sgAnimateUpdate(13)",
                                    "transmissiveIccProfileModel.sgProfileLoaded()"};
  return loads;
}

TEST_F(MainFrameRouting, ProfileDroppedOnTheLightBoxProfileStepLoadsTheWorkflowFromIt) {
  enter(29, 1, 67);
  const QString path = writeFilmProfile(QDir(WorkspaceUtilities::userColorSyncProfilesPath()).filePath("Film.icc"));
  ASSERT_FALSE(path.isEmpty());
  clearJournal();
  frame->onTransmissiveDragnDropped(path, Step::TransmissiveIccProfile);
  EXPECT_TRUE(inOrder(journal.lines, filmProfileLoads())) << journal.text().toStdString();
  EXPECT_TRUE(messages.isEmpty());
}

// ---- A profile dropped for the whole workflow

TEST_F(MainFrameRouting, DroppedProfileLoadsMeasurementsSettingsAndProfileByKind) {
  const QString folder = WorkspaceUtilities::userColorSyncProfilesPath();
  // A projector: the display run's measurements, then the profile.
  enter(2, -1, 20);
  const QString screen = writeDisplayRunProfile(QDir(folder).filePath("Own.icc"));
  clearJournal();
  frame->onIccProfileDropped(screen);
  EXPECT_TRUE(inOrder(journal.lines, {"displayMeasurementModel.sgDisplayMeasurementsUpdated(Own)",
                                      "displayIccProfileModel.sgProfileLoaded()"}))
      << journal.text().toStdString();

  // The scanning table: the film readings, the table's green checks (the
  // state of its first step's button as each load announces itself), then
  // lighting, settings and profile.
  enter(30, 1, 20);
  const QString film = writeFilmProfile(QDir(folder).filePath("Table.icc"));
  ASSERT_FALSE(film.isEmpty());
  ASSERT_NE(gWorkflowView, nullptr);
  WorkflowButton* patchSetButton = gWorkflowView->button(QStringLiteral("_tarvoTransPatchSet"));
  ASSERT_NE(patchSetButton, nullptr);
  patchSetButton->setIsGreen(false);
  QList<bool> greenAt;
  auto* lighting = frame->pages().lightingParametersModel.data();
  ASSERT_NE(lighting, nullptr);
  const auto mark = [&greenAt, patchSetButton] { greenAt << patchSetButton->isGreen(); };
  QObject::connect(qobject_cast<LightingParametersModel*>(lighting), &LightingParametersModel::sgMeasurementFileLoaded,
                   patchSetButton, mark);
  QObject::connect(qobject_cast<LightingParametersModel*>(lighting), &LightingParametersModel::sgAnimateUpdate,
                   patchSetButton, [&mark](Step step) {
                     if (step == Step::LightingParameters) mark();
                   });
  clearJournal();
  frame->onIccProfileDropped(film);
  EXPECT_TRUE(inOrder(journal.lines, filmProfileLoads())) << journal.text().toStdString();
  EXPECT_EQ(greenAt, (QList<bool>{false, true}));
  EXPECT_TRUE(messages.isEmpty());
}

TEST_F(MainFrameRouting, ProfileThatFailsTheCheckStopsExceptForDeviceLinks) {
  // Not made by this program: the check refuses it with its own warning, and
  // no model is asked.
  const QString path =
      writeRoutingProfile(QDir(WorkspaceUtilities::userColorSyncProfilesPath()).filePath("Foreign.icc"), false);
  enter(1, -1, 20);
  frame->onIccProfileDropped(path);
  EXPECT_EQ(journal.lines,
            QStringList{"box: This profile was not created by Korvel\nand cannot be modified or optimized further."});
}

// A brightener-corrected profile of this program: its creator entries and,
// as its data, a REZ parameters document of the engine's tests (a chart of
// two patches and its grey chart).
QString writeRoutingREZProfile(const QString& path) {
  return writeCmykProfile(
      path, vdt::test::readFile(QStringLiteral(VDT_SOURCE_DIR "/platform/vantor/tests/data/cxf3-older/rez.cxf")),
      L"REZPrinter");
}

// A profile dropped for the whole workflow reads its measurements in the
// place of the chart's: over a chart measured in part the one question
// comes first. Yes keeps the readings as they were and reads nothing; No
// lets the profile's chart take their place.
TEST_F(MainFrameRouting, ProfileDroppedOverAChartMeasuredInPartAsksFirst) {
  const QString path = writeRoutingREZProfile(QDir(WorkspaceUtilities::userColorSyncProfilesPath()).filePath("Brightened.icc"));
  ASSERT_TRUE(VantorSDKWrapper::instance()->isREZProfile(path));
  enter(8, 1, 14);
  WorkFlow* workflow = currentRoutingWorkflow();
  ASSERT_TRUE(workflow && workflow->measurementModel());
  TestChartInfo& chart = *workflow->measurementModel()->testChartInfo();
  QList<KvCT::Patch> patches;
  for (int i = 0; i < 4; ++i) {
    KvCT::Patch patch;
    patch.location().setPage(1);
    patch.location().setRow(i / 2);
    patch.location().setColumn(i % 2);
    patches << patch;
  }
  chart.setCorePatches(patches);
  for (int i = 0; i < 2; ++i)
    chart.getCorePatches()[i].addMeasuredColor(
        eIlluminationM0, new KvCT::LabColorValue(50, 0, 0, KvCT::KvIlluminantType(1), KvCT::KvObserverType(0)));
  // The document names no calibration standard: the user takes the one
  // its import offers.
  struct TakingTheOffer : CxfImportQuestions {
    std::optional<Declared> declareAndConvert(const DeclareAndConvert& question) override {
      const int declared = question.declared.value_or(question.choices.firstKey());
      return Declared{declared, question.target >= 0 ? question.target : declared};
    }
  } offer;
  CxfImportQuestions::setCurrent(&offer);
  const auto restore = qScopeGuard([] { CxfImportQuestions::setCurrent(nullptr); });
  int asked = 0;
  bool stay = true;
  MessagePresenter::setAsker([&](QWidget*, const QString&, const QString& text) {
    journal.lines << QStringLiteral("question: ") + text;
    if (!text.startsWith(QLatin1String("The chart is measured only in part")))
      return false;
    ++asked;
    return stay;
  });
  frame->onIccProfileDropped(path);
  EXPECT_EQ(asked, 1) << journal.text().toStdString();
  ASSERT_EQ(chart.getCorePatches().size(), 4);
  EXPECT_EQ(chart.getCorePatches()[1].measuredColorCount(), 1);
  EXPECT_EQ(chart.getCorePatches()[2].measuredColorCount(), 0);
  EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();

  stay = false;
  frame->onIccProfileDropped(path);
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(chart.getCorePatches().size(), 2) << journal.text().toStdString();
}

TEST_F(MainFrameRouting, DeviceLinkWorkflowLoadsMeasurementsOfAProfileThatFailsTheCheck) {
  const QString path =
      writeRoutingProfile(QDir(WorkspaceUtilities::userColorSyncProfilesPath()).filePath("Foreign.icc"), false);
  enter(20, 1, 44);
  frame->onIccProfileDropped(path);
  // After the check's warning the printer measurement model is asked: a
  // load it cannot make stops the drop with an error line and a warning.
  EXPECT_TRUE(loggedSince().contains("Unsupported version of CxF data in profile Foreign.icc."));
  EXPECT_TRUE(loggedSince().contains("Failed to load measurements from Profile."));
  EXPECT_EQ(messages,
            (QStringList{"This profile was not created by Korvel\nand cannot be modified or optimized further.",
                         "The measurements stored in the profile could not be loaded.\n\n" + path}));
}

TEST_F(MainFrameRouting, ProfileWhoseMeasurementsCannotBeLoadedIsLoggedAndShown) {
  // This program's, without the data of a display run.
  const QString path =
      writeRoutingProfile(QDir(WorkspaceUtilities::userColorSyncProfilesPath()).filePath("Broken.icc"), true);
  enter(1, -1, 20);
  const int logged = routingLogText("Logger.txt").count("Failed to load measurements from Profile.");
  frame->onIccProfileDropped(path);
  // The display measurement model tried; the profile itself is not loaded.
  EXPECT_EQ(journal.lines,
            (QStringList{"displayMeasurementModel.sgAnimateUpdate(16)", "displayMeasurementModel.sgAnimateUpdate(17)",
                         "displayMeasurementModel.sgAnimateUpdate(18)", "displayMeasurementModel.sgAnimateUpdate(19)",
                         "box: The measurements stored in the profile could not be loaded.\n\n" + path}));
  EXPECT_EQ(routingLogText("Logger.txt").count("Failed to load measurements from Profile."), logged + 1);
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages.first().contains(path));
}

TEST_F(MainFrameRouting, ProfileWhoseSettingsCannotBeLoadedDoesNotLoadTheProfile) {
  enter(29, 1, 67);
  const QString folder = WorkspaceUtilities::userColorSyncProfilesPath();
  const QString document = QDir(folder).filePath(QStringLiteral("Film.tm1xf"));
  ASSERT_TRUE(writeFilmDocument(document));
  const QString film = QString::fromUtf8(vdt::test::readFile(document));
  QFile::remove(document);
  const int params = film.indexOf(QLatin1String("<kv:PrinterParams "));
  const int paramsEnd = film.indexOf(QLatin1String("</kv:PrinterParams>"));
  ASSERT_TRUE(params > 0 && paramsEnd > params);
  struct FailureRow {
    const char* name;
    // The film data the profile carries.
    QString cxf;
    // The loads made, of filmProfileLoads().
    int loads;
    const char* logged;
    const char* shown;
  };
  const FailureRow rows[] = {
      // Without the profile parameters the lighting cannot be read.
      {"No Parameters.icc", QString(film).remove(params, paramsEnd + int(strlen("</kv:PrinterParams>")) - params), 1,
       "Failed to load transmissive lighting parameters from Profile.",
       "The lighting parameters stored in the profile could not be loaded.\n\n%1"},
      // Parameters of no colour space give a lighting but no settings.
      {"No Colour Space.icc",
       QString(film).replace(QLatin1String("<kv:PrinterParams ColorSpace=\"9\""),
                             QLatin1String("<kv:PrinterParams ColorSpace=\"29\"")),
       2, "Failed to load transmissive profile settings from Profile.",
       "The profile settings stored in the profile could not be loaded.\n\n%1"},
  };
  for (const FailureRow& row : rows) {
    SCOPED_TRACE(row.name);
    const QString path = writeCmykProfile(QDir(folder).filePath(QString::fromLatin1(row.name)), row.cxf.toUtf8());
    ASSERT_FALSE(path.isEmpty());
    const int logged = routingLogText("Logger.txt").count(QLatin1String(row.logged));
    clearJournal();
    frame->onTransmissiveDragnDropped(path, Step::TransmissiveIccProfile);
    // The loads up to the one that failed, and none after it.
    const QStringList& loads = filmProfileLoads();
    EXPECT_TRUE(inOrder(journal.lines, loads.mid(0, row.loads))) << journal.text().toStdString();
    for (const QString& later : loads.mid(row.loads + (row.loads == 1 ? 0 : 1)))
      EXPECT_FALSE(journal.lines.contains(later)) << later.toStdString();
    EXPECT_FALSE(journal.lines.contains("transmissiveIccProfileModel.sgProfileLoaded()"));
    EXPECT_EQ(routingLogText("Logger.txt").count(QLatin1String(row.logged)), logged + 1);
    EXPECT_EQ(messages, QStringList{QString::fromLatin1(row.shown).arg(path)});
  }
}

TEST_F(MainFrameRouting, ExceptionsWhileLoadingAProfileAreLoggedAndStopTheDrop) {
  const QString path = writeDisplayRunProfile(QDir(vdt::test::makeTempFolder("dropped")).filePath("Own.icc"));
  enter(1, -1, 20);
  // Without a current workflow the copy into the assets, offered once the
  // measurements were read, raises the program's own exception, which comes
  // after its own message: only logged, and the drop ends there, before the
  // profile page takes the profile.
  endRoutingWorkflow();
  clearJournal();
  const int canceled = routingLogText("Logger.txt").count("CMD caught exception; command canceled.");
  frame->onIccProfileDropped(path);
  EXPECT_EQ(routingLogText("Logger.txt").count("CMD caught exception; command canceled."), canceled + 1);
  EXPECT_TRUE(journal.lines.contains("displayMeasurementModel.sgDisplayMeasurementsUpdated(Own)"))
      << journal.text().toStdString();
  EXPECT_TRUE(journal.lines.filter(QStringLiteral("displayIccProfileModel.sgProfileLoaded")).isEmpty())
      << journal.text().toStdString();
  EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
  // Anything else (here the engine's library gone, which the profile check
  // reaches first) could not load the profile's data: logged and shown, and
  // no model is asked.
  enter(1, -1, 20);
  const QByteArray engine = qgetenv("VDT_VANTOR_LIBRARY");
  ::setenv("VDT_VANTOR_LIBRARY", "/nonexistent/libVantor.so", 1);
  vdt::binder::vantor().reset();
  const auto restore = qScopeGuard([&engine] {
    ::setenv("VDT_VANTOR_LIBRARY", engine.constData(), 1);
    vdt::binder::vantor().reset();
  });
  const int unexpected = routingLogText("Logger.txt").count("CMD caught unexpected exception; command canceled.");
  frame->onIccProfileDropped(path);
  EXPECT_EQ(routingLogText("Logger.txt").count("CMD caught unexpected exception; command canceled."), unexpected + 1);
  EXPECT_EQ(journal.lines, QStringList{"box: The profile could not be loaded.\n\n" + path});
}

// ---- Files dropped from outside the workspace on the step buttons

// A file dropped on a step button as a file manager drops it.
void dropOnStepButton(MainFrame& frame, const char* button, const QString& path) {
  auto* target = frame.findChild<WorkflowButton*>(QLatin1String(button));
  ASSERT_NE(target, nullptr) << button;
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(path)});
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  static_cast<QObject*>(target)->event(&drop);
}

// Each page that takes a file from outside offers it for the assets only
// once it has read it: a file of the step's kind that cannot be read is
// refused without the question, so it can never replace a good file of its
// name there. A file that reads is offered, after it was read.
TEST_F(MainFrameRouting, AFileIsOfferedForTheAssetsOnlyOnceItWasRead) {
  const QString outside = vdt::test::makeTempFolder(QStringLiteral("from outside"));
  const struct {
    int kind, colorSpace, step;
    const char* button;
    const char* name;
  } rows[] = {
      {6, 1, 7, "_testChartButton", "Dropped.txf"},
      {6, 1, 8, "_measurementButton", "Dropped.mxf"},
      {6, 1, 8, "_measurementButton", "Dropped.pwxf"},
      {13, 1, 9, "_printerQAReferenceButton", "Dropped.mxf"},
      {9, 1, 10, "_linearizationButton", "Dropped.rxf"},
      {8, 1, 11, "_rezButton", "Dropped.oxf"},
      {6, 1, 13, "_profileSettingsButton", "Dropped.sxf"},
      {1, -1, 16, "_displayProfileOptionsButton", "Dropped.dpxf"},
      {1, -1, 17, "_displayProfileSettingsButton", "Dropped.dpsf"},
      {1, -1, 18, "_displayPatchSetButton", "Dropped.dptf"},
      {1, -1, 19, "_displayPatchesMeasurementButton", "Dropped.dmxf"},
      {15, 1, 36, "_dataSetAButton", "Dropped.mxf"},
      {18, 1, 57, "_btnDefineChart", "Dropped.cmxf"},
      {14, 1, 4, "_holeyCheckerButton", "Dropped.icc"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(QStringLiteral("%1 on %2").arg(QLatin1String(row.name), QLatin1String(row.button)).toStdString());
    enter(row.kind, row.colorSpace, row.step);
    const QString dropped = writeBrokenFile(QDir(outside).filePath(QLatin1String(row.name)));
    ASSERT_NO_FATAL_FAILURE(dropOnStepButton(*frame, row.button, dropped));
    EXPECT_TRUE(assetQuestions(journal.lines).isEmpty()) << journal.text().toStdString();
  }

  // A display profile of this program without the data of a run: its
  // measurements cannot be loaded, so it is not offered either.
  enter(1, -1, 20);
  const QString screen = writeRoutingProfile(QDir(outside).filePath(QStringLiteral("Screen.icc")), true);
  ASSERT_NO_FATAL_FAILURE(dropOnStepButton(*frame, "_iccDisplayProfileButton", screen));
  EXPECT_TRUE(assetQuestions(journal.lines).isEmpty()) << journal.text().toStdString();

  // A measurement that reads: offered once, after the page took it.
  enter(6, 1, 8);
  const QString measured = QDir(outside).filePath(QStringLiteral("Measured.mxf"));
  ASSERT_TRUE(writePressMeasurement(measured));
  clearJournal();
  ASSERT_NO_FATAL_FAILURE(dropOnStepButton(*frame, "_measurementButton", measured));
  const QString copy =
      QStringLiteral("question: Would you like to copy this file to the %1 Assets?").arg(Product::applicationName());
  EXPECT_EQ(assetQuestions(journal.lines), QStringList{copy}) << journal.text().toStdString();
  EXPECT_TRUE(inOrder(journal.lines, {"measurementModel.sgMeasurementFileLoaded()", copy}))
      << journal.text().toStdString();
}

TEST_F(MainFrameRouting, ScanningTableFilesAreLeftToItsOwnAssetTree) {
  using W = WorkspaceUtilities;
  enter(30, 1, 69);
  ASSERT_NE(Tarvo3TransmissiveAssets::instance(), nullptr);
  journal.watchAll(Tarvo3TransmissiveAssets::instance(), QStringLiteral("tableAssets"));
  // A name the table's assets do not know: nothing at all.
  choose(QStringLiteral("Chart.t1xf"));
  EXPECT_TRUE(journal.lines.isEmpty()) << journal.text().toStdString();
  // The table's assets hand its chart page the file from their own folders,
  // not the frame's; no page of the frame's own routing hears of it.
  struct TableRow {
    const char* name;
    QString folder;
  };
  const TableRow rows[] = {{"Chart.pxf", W::tableTransmissivePatchSetsPath(1)},
                           {"Table.txf", W::tableTransmissiveTestChartsPath(1)}};
  for (const TableRow& row : rows) {
    SCOPED_TRACE(row.name);
    choose(QString::fromLatin1(row.name));
    EXPECT_EQ(journal.lines,
              (QStringList{"tableAssets.sgAnimateUpdate(69)",
                           QStringLiteral("tableAssets.sgLoadInTestChartPage(%1%2)").arg(row.folder, row.name),
                           "tableAssets.sgTestChartUpdate()"}));
  }
}

TEST_F(MainFrameRouting, LoadedWorkflowAnnouncesItsDataAndShowsItsSavedStep) {
  MeasurementModel* measurement = gMeasurementModel;
  ASSERT_NE(measurement, nullptr);
  QStringList announced;
  QObject::connect(measurement, &MeasurementModel::sgTestChartInfoUpdated, [&announced] { announced << "chart"; });
  QObject::connect(measurement, &MeasurementModel::sgWorkflowLoaded, [&announced] { announced << "loaded"; });

  WorkFlow::createInstance(WorkflowKind::PrinterProfilePro);
  enter(6, 1, 2);
  frame->onWorkflowLoaded(Step::Measurement);
  EXPECT_EQ(announced, (QStringList{"chart", "loaded"}));
  EXPECT_EQ(WorkflowModel::instance()->step(), Step::Measurement);

  // A display workflow has nothing more to announce.
  announced.clear();
  enter(1, -1, 2);
  frame->onWorkflowLoaded(Step::DisplayProfileSettings);
  EXPECT_TRUE(announced.isEmpty());
  EXPECT_EQ(WorkflowModel::instance()->step(), Step::DisplayProfileSettings);

  // REZ profiling: the REZ model takes the loaded chart; the measurement
  // model, told so, lays its chart out again and announces it once.
  ASSERT_NE(gREZParametersModel, nullptr);
  int rezAnnounced = 0;
  QObject::connect(gREZParametersModel, &REZParametersModel::sgTestChartInfoUpdated, [&rezAnnounced] { ++rezAnnounced; });
  enter(8, 1, 2);
  frame->onWorkflowLoaded(Step::REZ);
  EXPECT_EQ(rezAnnounced, 1);
  EXPECT_EQ(announced, QStringList{"chart"});
  EXPECT_EQ(WorkflowModel::instance()->step(), Step::REZ);
}

// ---- Workflow files of the status bar

struct WorkflowFileRow {
  int kind;
  int colorSpace;
  QString (*loadFolder)(int colorSpace);
  QString (*saveFolder)(int colorSpace);
  const char* loadFilter;
  const char* saveFilter;
};

TEST_F(MainFrameRouting, WorkflowFileDialogsOfferTheFolderFilterAndExtensionOfTheKind) {
  using W = WorkspaceUtilities;
  const WorkflowFileRow rows[] = {
      {1, -1, [](int) { return W::displayWorkflowsPath(); }, [](int) { return W::displayWorkflowsPath(); },
       "Display Workflow Files (*.dwxf)", "Display Workflow Files (*.dwxf)"},
      {2, -1, [](int) { return W::projectorWorkflowsPath(); }, [](int) { return W::projectorWorkflowsPath(); },
       "Projector Workflow Files (*.pjxf)", "Projector Workflow Files (*.pjxf)"},
      {13, 1, [](int cs) { return W::workflowsPath(WorkflowKind::PrinterQA, cs); },
       [](int) { return W::printerQAWorkflowsPath(1); }, "Printer Workflow Files (*.pwxf)",
       "PrinterQA Workflow Files (*.pwxf)"},
      {18, 2, [](int cs) { return W::measureChartWorkflowsPath(cs); },
       [](int cs) { return W::measureChartWorkflowsPath(cs); }, "Measure Chart Workflow Files (*.cwxf)",
       "Measure Chart Workflow Files (*.cwxf)"},
      {19, 1, [](int cs) { return W::measureReferenceWorkflowsPath(cs); },
       [](int cs) { return W::measureReferenceWorkflowsPath(cs); }, "Measure Reference Workflow Files (*.rwxf)",
       "Measure Reference Workflow Files (*.rwxf)"},
      {20, 1, [](int) { return W::deviceLinkProfilingWorkflowsPath(); },
       [](int) { return W::deviceLinkProfilingWorkflowsPath(); }, "Device Link Profiling Workflow Files (*.lwxf)",
       "Device Link Profiling Workflow Files (*.lwxf)"},
      {6, 0, [](int cs) { return W::workflowsPath(WorkflowKind::PrinterProfilePro, cs); },
       [](int cs) { return W::workflowsPath(WorkflowKind::PrinterProfilePro, cs); }, "Printer Workflow Files (*.pwxf)",
       "Printer Workflow Files (*.pwxf)"},
      {8, 1, [](int cs) { return W::workflowsPath(WorkflowKind::PrinterProfileREZ, cs); },
       [](int cs) { return W::workflowsPath(WorkflowKind::PrinterProfileREZ, cs); }, "Printer Workflow Files (*.pwxf)",
       "Printer Workflow Files (*.pwxf)"},
  };
  for (const WorkflowFileRow& row : rows) {
    SCOPED_TRACE(row.kind);
    enter(row.kind, row.colorSpace, 3);
    dialogs.clear();
    frame->onLoadWorkFlowButtonClicked();
    frame->onSaveWorkFlowButtonClicked();
    ASSERT_EQ(dialogs.size(), 2);
    EXPECT_EQ(dialogs[0], (QStringList{"open", "Load Workflow File", row.loadFolder(row.colorSpace), row.loadFilter}));
    EXPECT_EQ(dialogs[1], (QStringList{"save", "Save Workflow File", row.saveFolder(row.colorSpace), row.saveFilter}));
    // Both dialogs were cancelled: no file is read or written, and the
    // workflow model hears of none.
    EXPECT_TRUE(journal.lines.isEmpty()) << journal.text().toStdString();
  }
}

TEST_F(MainFrameRouting, ChosenWorkflowFilesAreLoadedAndSavedWithTheKindsExtension) {
  struct SaveRow {
    int kind;
    const char* chosen;
    const char* saved;
  };
  const SaveRow rows[] = {
      {1, "/w/Screen", "/w/Screen.dwxf"},     {2, "/w/Beamer.pjxf", "/w/Beamer.pjxf"},
      {13, "/w/Qa.PWXF", "/w/Qa.PWXF"},       {18, "/w/Chart", "/w/Chart.cwxf"},
      {19, "/w/Ref", "/w/Ref.rwxf"},          {20, "/w/Link", "/w/Link.lwxf"},
      {6, "/w/Printer", "/w/Printer.pwxf"},
  };
  for (const SaveRow& row : rows) {
    SCOPED_TRACE(row.kind);
    enter(row.kind, 1, 3);
    dialogAnswer = QString::fromLatin1(row.chosen);
    frame->onLoadWorkFlowButtonClicked();
    frame->onSaveWorkFlowButtonClicked();
    EXPECT_EQ(journal.lines.filter(QRegularExpression(QStringLiteral("^frame\\.sg(Load|Save)WorkFlow"))),
              (QStringList{QStringLiteral("frame.sgLoadWorkFlow(%1)").arg(row.chosen),
                           QStringLiteral("frame.sgSaveWorkFlow(%1)").arg(row.saved)}))
        << journal.text().toStdString();
  }
}

// A name typed without the extension names a workflow that exists once the
// extension is added, which the file dialog never asked about: the frame
// asks, and No saves nothing; a new name is saved without a question.
TEST_F(MainFrameRouting, SavingOverAnExistingWorkflowAsksFirst) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString existing = folder.filePath(QStringLiteral("Press.pwxf"));
  {
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("kept");
  }
  enter(6, 1, 3);
  clearJournal();
  dialogAnswer = folder.filePath(QStringLiteral("Press"));
  frame->onSaveWorkFlowButtonClicked();
  EXPECT_EQ(journal.lines.filter(QRegularExpression(QStringLiteral("^question: |^frame\\.sgSaveWorkFlow"))),
            QStringList{QStringLiteral("question: Press.pwxf already exists.\nDo you want to replace it?")})
      << journal.text().toStdString();

  clearJournal();
  dialogAnswer = folder.filePath(QStringLiteral("Proof"));
  frame->onSaveWorkFlowButtonClicked();
  EXPECT_EQ(journal.lines.filter(QRegularExpression(QStringLiteral("^question: |^frame\\.sgSaveWorkFlow"))),
            QStringList{QStringLiteral("frame.sgSaveWorkFlow(%1)").arg(folder.filePath(QStringLiteral("Proof.pwxf")))})
      << journal.text().toStdString();
}

TEST_F(MainFrameRouting, SavedWorkflowRebuildsTheAssetBrowserOfTheKind) {
  auto* assets = frame->pages().assetsModel.data();
  ASSERT_NE(assets, nullptr);
  QList<int> rebuilt;
  QObject::connect(qobject_cast<AssetsModel*>(assets), &AssetsModel::sgRebuildAssetView,
                   [&rebuilt](WorkflowKind kind) { rebuilt << toNumber(kind); });
  enter(18, 1, 57);
  dialogAnswer = QStringLiteral("/w/Chart.cwxf");
  frame->onSaveWorkFlowButtonClicked();
  EXPECT_EQ(rebuilt, QList<int>{18});
  dialogAnswer.clear();
  frame->onSaveWorkFlowButtonClicked();
  EXPECT_EQ(rebuilt, QList<int>{18});
}

// ---- Side pages

TEST_F(MainFrameRouting, SelectProfilesViewHandsOutTheSourceAndDestinationPages) {
  EXPECT_EQ(frame->selectProfilesView(0), frame->pages().sourceProfilesView.data());
  EXPECT_EQ(frame->selectProfilesView(1), frame->pages().destinationProfilesView.data());
  EXPECT_NE(frame->selectProfilesView(0), nullptr);
  EXPECT_EQ(frame->selectProfilesView(2), nullptr);
  EXPECT_EQ(frame->selectProfilesView(-1), nullptr);
}

TEST_F(MainFrameRouting, RebuildRequestsCarryTheCurrentKind) {
  enter(19, 1, 8);
  MainFrame::emitRebuildAssetView();
  EXPECT_EQ(journal.lines.filter(QRegularExpression(QStringLiteral("^frame\\."))),
            QStringList{"frame.sgRebuildAssetView(19)"});
}

TEST_F(MainFrameRouting, TransmissiveChartsShareTheInkLimit) {
  auto* firstModel = frame->pages().transmissiveTestChartModel.data();
  auto* secondModel = frame->pages().transmissiveTestChartModel2.data();
  auto* patchSet = frame->pages().transmissivePatchSetModel.data();
  ASSERT_TRUE(firstModel && secondModel && patchSet);
  TestChartInfo* first = firstModel->testChartInfo();
  TestChartInfo* second = secondModel->testChartInfo();
  ASSERT_TRUE(first && second && patchSet->testChartInfo());
  enter(29, 1, 59);
  first->setInkLimit(260);
  patchSet->testChartInfo()->setTitle(QString());
  frame->onUpdateTransmissiveCorePatches();
  EXPECT_EQ(second->getInkLimit(), 260);
  // The film patch-set model laid the patches out anew: a chart without a
  // layout gets none, and the title of its count.
  EXPECT_EQ(patchSet->testChartInfo()->getTitle(), QStringLiteral("Chart 0 Patches"));
  EXPECT_TRUE(loggedSince().contains(
      QRegularExpression(QStringLiteral("TransmissivePatchSetModel\\.cpp:\\d+ : Failed to generate patches"))));
  first->setInkLimit(100);  // raised to 120 by the record
  frame->onUpdateTransmissiveCorePatches();
  EXPECT_EQ(second->getInkLimit(), 120);
}

TEST_F(MainFrameRouting, PatchViewerShowsAPatchOfTheCoreListOrReturnsTheLeftPane) {
  enter(6, 1, 6);
  // The printer measurement model the frame made, or one of the test's own.
  TestChartInfo ownChart;
  MeasurementModel ownModel(nullptr, &ownChart);
  const bool frameModel = WorkFlow::getInstance()->measurementModel() != nullptr;
  if (!frameModel)
    gMeasurementModel = &ownModel;
  const auto restore = qScopeGuard([frameModel] {
    if (!frameModel)
      gMeasurementModel = nullptr;
  });
  MeasurementModel* model = WorkFlow::getInstance()->measurementModel();
  ASSERT_NE(model, nullptr);
  ASSERT_NE(model->testChartInfo(), nullptr);
  QList<KvCT::Patch>& core = model->testChartInfo()->getPatches(QStringLiteral("Core"), WorkflowModel::session());
  core.clear();
  // Each patch told by its sample number.
  for (int i = 0; i < 5; ++i) {
    KvCT::Patch patch;
    patch.location().setSampleId(100 + i);
    core.append(patch);
  }
  auto* widget = frame->pages().patchViewerWidget.data();
  ASSERT_NE(widget, nullptr);
  const auto shown = [widget] { return widget->shownPatch().location().sampleId(); };
  auto* pane = frame->findChild<SlidingStackedWidget*>(QStringLiteral("leftAssetStackWidget"));
  auto* viewer = frame->findChild<QWidget*>(QStringLiteral("patchViewerPage"));
  auto* help = frame->findChild<QWidget*>(QStringLiteral("helpPage"));
  auto* assets = frame->findChild<QWidget*>(QStringLiteral("assetsPage"));
  ASSERT_TRUE(pane && viewer && help && assets);
  const auto settle = [pane] {
    QSignalSpy finished(pane, &SlidingStackedWidget::animationFinished);
    finished.wait(3000);
  };

  gHelpPaneShown = true;
  frame->onShowPatchViewerDialog(0);
  EXPECT_EQ(shown(), 100);
  EXPECT_TRUE(gPatchViewerShown);
  EXPECT_FALSE(gHelpPaneShown);
  settle();
  EXPECT_EQ(pane->currentWidget(), viewer);

  frame->onShowPatchViewerDialog(5);
  EXPECT_EQ(shown(), 100);
  EXPECT_FALSE(gPatchViewerShown);
  settle();
  EXPECT_EQ(pane->currentWidget(), assets);

  frame->onShowPatchViewerDialog(4);
  EXPECT_EQ(shown(), 104);
  settle();
  gHelpPaneShown = true;
  frame->onShowPatchViewerDialog(-1);
  settle();
  EXPECT_EQ(pane->currentWidget(), help);

  // Display kinds have no patch viewer.
  enter(1, -1, 19);
  gPatchViewerShown = true;
  frame->onShowPatchViewerDialog(0);
  EXPECT_EQ(shown(), 104);
  EXPECT_TRUE(gPatchViewerShown);
}

TEST_F(MainFrameRouting, AdvancedEditorRowFollowsTheRequest) {
  auto* editor = frame->findChild<QWidget*>(QStringLiteral("DisplayAdvancedEditor"));
  ASSERT_NE(editor, nullptr);
  bool show = true;
  frame->onShowAdvancedEditor(show);
  EXPECT_FALSE(editor->isHidden());
  show = false;
  frame->onShowAdvancedEditor(show);
  EXPECT_TRUE(editor->isHidden());
}

// ---- Product information

TEST_F(MainFrameRouting, ProductInformationTextListsTheFactsInOrder) {
  const QString makerFolder = vdt::desktop::applicationSupportFolder() + QStringLiteral("/Korvel/");
  QDir(makerFolder).removeRecursively();
  frame->setGeometry(10, 20, 300, 200);
  const QString text = MainFrame::productInformationText(frame.get());
  ASSERT_TRUE(text.startsWith(QStringLiteral("\nOS: ") + QSysInfo::prettyProductName() + '\n'));
  const QStringList lines = text.split('\n');
  EXPECT_TRUE(text.contains(QStringLiteral("\nKvD version: ")));
  EXPECT_TRUE(text.contains(QStringLiteral("\nVantor version: ") + MainFrame::productVersionText() + '\n'));
  const QRect window = frame->geometry();
  EXPECT_TRUE(text.contains(QStringLiteral("\nApplication Window coordinates: L: %1, T: %2, R: %3, B: %4\n")
                                .arg(window.left())
                                .arg(window.top())
                                .arg(window.left() + window.width() - 1)
                                .arg(window.top() + window.height() - 1)));
  EXPECT_TRUE(text.contains(QStringLiteral("\nNumber of connected displays: ")));
  // On a new home the folder is not made yet, and it can be.
  EXPECT_TRUE(text.endsWith(QStringLiteral("Folder [%1] write permissions: TRUE\n\n").arg(makerFolder)))
      << text.toStdString();
  QDir().mkpath(makerFolder);
  EXPECT_TRUE(MainFrame::productInformationText(frame.get())
                  .endsWith(QStringLiteral("Folder [%1] write permissions: TRUE\n\n").arg(makerFolder)));
  // A file in the folder's place cannot take files.
  QDir(makerFolder).removeRecursively();
  vdt::test::writeFile(QDir::cleanPath(makerFolder), "x");
  EXPECT_TRUE(MainFrame::productInformationText(frame.get())
                  .endsWith(QStringLiteral("Folder [%1] write permissions: FALSE\n\n").arg(makerFolder)));
  QFile::remove(QDir::cleanPath(makerFolder));
  EXPECT_TRUE(text.endsWith(QStringLiteral("\n\n")));
  // The parts come in their order.
  EXPECT_LT(text.indexOf("KvD version"), text.indexOf("Application Window"));
  EXPECT_LT(text.indexOf("Application Window"), text.indexOf("Number of connected displays"));
  EXPECT_LT(text.indexOf("Number of connected displays"), text.indexOf("Folder ["));
  Q_UNUSED(lines);
}

TEST_F(MainFrameRouting, ProductInformationWithoutAFrameSaysTheEngineIsNotDefined) {
  frame.reset();
  ASSERT_EQ(gMainFrame, nullptr);
  const QString text = MainFrame::productInformationText(nullptr);
  EXPECT_TRUE(text.contains(QStringLiteral("\nVantor version: Not defined\n")));
}

TEST_F(MainFrameRouting, ProductInformationIsLoggedAsOneInfoEntryOnceTheFrameIsShown) {
  // The landing page asked for it while the frame was built: it waits for
  // the window to be shown, whose coordinates it gives.
  ASSERT_FALSE(frame->isVisible());
  const int before = routingLogText("ProductInfoLogger.txt").count(QStringLiteral("INFO  "));
  frame->show();
  ASSERT_TRUE(vdt::test::runEventsUntil(
      [&] { return routingLogText("ProductInfoLogger.txt").count(QStringLiteral("INFO  ")) == before + 1; }, 10000));
  const QRect window = frame->geometry();
  EXPECT_TRUE(routingLogText("ProductInfoLogger.txt")
                  .contains(QStringLiteral("Application Window coordinates: L: %1, T: %2, R: %3, B: %4")
                                .arg(window.left())
                                .arg(window.top())
                                .arg(window.right())
                                .arg(window.bottom())));
  frame->logProductInformation();
  const QString log = routingLogText("ProductInfoLogger.txt");
  EXPECT_EQ(log.count(QStringLiteral("INFO  ")), before + 2);
  EXPECT_TRUE(log.contains(QStringLiteral("OS: ")));
  EXPECT_TRUE(log.contains(QStringLiteral("write permissions: ")));
}

TEST_F(MainFrameRouting, ServiceWindowsOpenModelessOverTheFrame) {
  frame->displayProductInfo();
  frame->displayConnectedDevices();
  frame->showHiddenMsg();
  const auto dialogs = frame->findChildren<QDialog*>(QString(), Qt::FindDirectChildrenOnly);
  int shown = 0;
  for (QDialog* dialog : dialogs)
    if (dialog->isVisible() && !dialog->isModal())
      ++shown;
  EXPECT_EQ(shown, 3);
}

} // namespace

