// The main frame's workflow switching over the program's own pages and
// models, made as the program makes them (registerProgramServices): what
// entering a kind and pressing a step leave in them.

#include "TestSupport.h"
#include "core/DisplayMeasurementInfo.h"
#include "core/XYZColorValue.h"
#include "charts/ControlWedgeView.h"
#include "charts/EasyModePrinterSelectView.h"
#include "charts/TestChartView.h"
#include "devicelink/LinkProfileSettingsView.h"
#include "devicelink/LinkProfileView.h"
#include "display/DisplayMeasurementView.h"
#include "displayprofile/DisplayIccProfileModel.h"
#include "displayprofile/DisplayIccProfileView.h"
#include "displayprofile/DisplayQAMeasurementView.h"
#include "displayprofile/DisplayQAReferenceView.h"
#include "displayprofile/DisplayQATrendsView.h"
#include "patchsets/PatchSetEditorView.h"
#include "printerprofile/PrinterIccProfileView.h"
#include "printerprofile/PrinterProfileSettingsView.h"
#include "printerprofile/REZParametersView.h"
#include "printing/HoleyCheckerView.h"
#include "printing/LinearizationView.h"
#include "scanner/ScannerLoadTargetView.h"
#include "scanner/ScannerReferenceView.h"
#include "scanner/ScannerTargetView.h"
#include "transmissive/TransmissivePrinterIccProfileModel.h"
#include "transmissive/TransmissivePrinterIccProfileView.h"
#include "uniformity/DisplayUniformityMeasurementView.h"
#include "uniformity/DisplayUniformityResultsView.h"
#include "uniformity/DisplayUniformitySelectView.h"
#include "displayprofile/DisplayQAReferenceModel.h"
#include "displayprofile/DisplayQAMeasurementModel.h"
#include "displayprofile/DisplayProfileSettingsView.h"
#include "displayprofile/DisplayProfileOptionsView.h"
#include "displayprofile/DisplayProfileOptionsModel.h"
#include "display/DisplayPatchSetView.h"
#include "display/DisplayPatchSetModel.h"
#include "assets/AssetsModel.h"
#include "app/LandingsView.h"
#include "analysis/DataAnalysisModel.h"
#include "analysis/DataAnalysisView.h"
#include "analysis/QualityStandards.h"
#include "app/Customization.h"
#include "app/HelpView.h"
#include "app/MainFrame.h"
#include "app/tests/MainFrameTestPages.h"
#include "charts/TestChartModel.h"
#include "core/BaseSettings.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "core/Logger.h"
#include "core/PrinterQAInfo.h"
#include "core/ProfileSettingsInfo.h"
#include "core/TestChartInfo.h"
#include "core/WorkflowSettings.h"
#include "display/ZaDavIlluminant.h"
#include "engine/VantorSDKWrapper.h"
#include "instruments/DeviceIdentifiers.h"
#include "measurement/DataSetView.h"
#include "measurement/DefinePatchChartView.h"
#include "measurement/MeasurementModel.h"
#include "measurement/MeasurementViewRegistry.h"
#include "measurement/MeasurementWidgetForm.h"
#include "patchsets/PatchSetModel.h"
#include "patchsets/PatchSetView.h"
#include "printerprofile/LightingParametersView.h"
#include "printerprofile/PrinterIccProfileModel.h"
#include "printerprofile/PrinterProfileSettingsModel.h"
#include "printerprofile/REZParametersModel.h"
#include "printing/PatchWedgeView.h"
#include "printqa/ReferenceQASettingsModel.h"
#include "profileviews/IccProfileModel.h"
#include "settings/MainFrameFlags.h"
#include "settings/MessagePresenter.h"
#include "settings/SlidingStackedWidget.h"
#include "transmissive/Tarvo3TransmissiveWorkflow.h"
#include "transmissive/TransmissiveMeasurementModel.h"
#include "transmissive/TransmissiveMeasurementView.h"
#include "transmissive/TransmissivePatchSetModel.h"
#include "uniformity/DisplayUniformityMeasurementModel.h"
#include "widgets/WorkflowFileDialog.h"
#include "workflow/StringsFactory.h"
#include "workflow/WorkFlow.h"
#include "workflow/WorkflowButton.h"
#include "workflow/WorkflowModel.h"
#include "workflow/WorkflowView.h"

#include <QAbstractAnimation>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSet>
#include <QSignalSpy>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace {

// The pages left and shown, in the order the page area leaves and shows them.
QStringList& switchJournal() {
  static QStringList journal;
  return journal;
}

// The event a page receives, synchronously, when the page area leaves it.
constexpr QEvent::Type kSwitchPageLeftEvent = QEvent::Type(1001);

// Journals when one of the program's pages is left or shows, under the name
// it is watched by.
class SwitchShowJournal : public QObject {
 public:
  void watch(QObject* page, const QString& name) {
    if (!page || names.contains(page)) return;
    names.insert(page, name);
    page->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QString name = names.value(watched);
    if (name.isEmpty()) return false;
    const bool left = event->type() == kSwitchPageLeftEvent;
    if (!left && event->type() != QEvent::Show) return false;
    if (beforeFirst) {
      beforeFirst();
      beforeFirst = nullptr;
    }
    switchJournal() << (left ? QStringLiteral("left ") : QStringLiteral("shown ")) + name;
    return false;
  }

  // Run once, as the first page is left or shown.
  std::function<void()> beforeFirst;

 private:
  QHash<QObject*, QString> names;
};

// Looks at a page the moment it is about to show, before its own show
// handling runs.
class SwitchOnShow : public QObject {
 public:
  SwitchOnShow(QObject* page, std::function<void()> look) : look_(std::move(look)) {
    if (page) page->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show) look_();
    return false;
  }

 private:
  std::function<void()> look_;
};

} // namespace

// Notes an effect in a journal the first time the signal it is connected to
// is emitted, and takes a look at the object then.
class SwitchEffectNote : public QObject {
  Q_OBJECT
 public:
  SwitchEffectNote(QString effect, QStringList* journal, std::function<void()> look, QObject* parent)
      : QObject(parent), effect_(std::move(effect)), journal_(journal), look_(std::move(look)) {}

 public slots:
  void note() {
    if (!effect_.isEmpty() && !journal_->contains(effect_)) journal_->append(effect_);
    if (look_) look_();
  }

 private:
  QString effect_;
  QStringList* journal_;
  std::function<void()> look_;
};

namespace {

// Lets the left pane's slides run to their end.
bool switchWaitFor(const std::function<bool()>& done, int milliseconds = 5000) {
  return vdt::test::runEventsUntil(done, milliseconds);
}

int switchLogCount(const QString& text) {
  QFile file(Logger::instance(Customization::instance()->applicationName() + QStringLiteral("Logger.txt"))->filePath());
  if (!file.open(QIODevice::ReadOnly)) return 0;
  return QString::fromUtf8(file.readAll()).count(text);
}

// ---- What a kind's preparation leaves in the program's objects

// One entry of a preparation as the tables write it: "role.operation(a,b)"
// for a call, "role.property=value" for a property written.
struct SwitchEntry {
  QString call;  // "role.operation" or "role.property"
  QStringList args;
};

SwitchEntry switchEntry(const QString& text) {
  const int open = text.indexOf(QLatin1Char('('));
  const int equals = text.indexOf(QLatin1Char('='));
  if (open >= 0)
    return {text.left(open), text.mid(open + 1, text.size() - open - 2).split(QLatin1Char(','), Qt::SkipEmptyParts)};
  if (equals >= 0) return {text.left(equals), {text.mid(equals + 1)}};
  return {text, {}};
}

// What a probe sees after the preparation: whether the call reached its
// object, and whether what it left fits the entry's arguments (empty: the
// arguments leave nothing apart to see). A probe without happened cannot
// tell a call from none; its matches says only that the object's state is
// what the call leaves.
struct SwitchSeen {
  std::function<bool()> happened;
  std::function<bool(const QStringList& args)> matches = {};
};

// Readies one object for one call of the preparations before they run: the
// state the call changes set to something else, spies on the signals it
// emits.
struct SwitchProbe {
  QString call;
  std::function<SwitchSeen()> arm;
  // Entries of another object that reach this one as well: where one of
  // them is entered, this object's change is theirs.
  QStringList alsoBy = {};
};

struct SwitchArmed {
  QString call;
  SwitchSeen seen;
  QStringList alsoBy;
};

// What the probes saw as the frame turned from the preparation to the first
// step's page: the page shown before left, or the first page shown.
struct SwitchTaken {
  struct Probe {
    bool observable = true;
    bool happened = false;
    // Whether what the call left fits the asked entry's arguments; unset
    // when no entry asks for it or its arguments leave nothing to see.
    std::optional<bool> matches;
  };
  std::map<QString, Probe> probes;
  QStringList effects;
};

std::string switchText(const QStringList& list) { return list.join(QLatin1String(" | ")).toStdString(); }

// A marker the chart's ink limit takes before a kind is entered: a patch
// set started anew sets its colour space's own limit instead.
constexpr int kSwitchMarkedInkLimit = 123;

class MainFrameSwitchingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WorkflowSettings::instance()->setUseEasyMode(false);
    MessagePresenter::setPresenter([this](MessagePresenter::Kind kind, QWidget*, const QString& title,
                                          const QString& text) {
      boxes << QStringLiteral("%1|%2|%3").arg(int(kind)).arg(title, text);
    });
    // The program's own dialogs (the scanning table's light-box note on its
    // first entry) are closed without an answer.
    MessagePresenter::setDialogRunner([](QDialog&) { return int(QDialog::Rejected); });
    Customization::setDisplayListProvider([] {
      DisplayInfo display;
      display.name = QStringLiteral("Test display");
      display.displayIndex = 0;
      return QList<DisplayInfo>{display};
    });
    StringsFactory::instance()->loadStrings();
    buildFrame();
  }
  // A frame over the program's own pages and models, as its registration
  // makes them.
  void buildFrame() {
    world = std::make_unique<mainframetest::MainFrameTestWorld>();
    frame = world->makeFrame();
    EXPECT_TRUE(frame->missingPages().isEmpty()) << frame->missingPages().join(QLatin1Char(' ')).toStdString();
    ASSERT_NE(WorkflowModel::instance(), nullptr);
    view = frame->findChild<WorkflowView*>();
    ASSERT_NE(view, nullptr);
    // The connections the frame's wiring makes; unique, so a frame that
    // already made them keeps one of each.
    QObject::connect(WorkflowModel::instance(), SIGNAL(sgWorkFlowTypeChangedUpdateView(WorkflowKind, int)), view,
                     SLOT(onWorkFlowTypeChanged(WorkflowKind, int)), Qt::UniqueConnection);
    QObject::connect(view, SIGNAL(sgWorkflowButtonPressed(Step)), frame.get(), SLOT(onWorkflowButtonPressed(Step)),
                     Qt::UniqueConnection);
    QObject::connect(view, SIGNAL(sgHomeButtonClicked()), frame.get(), SLOT(onHomeButtonClicked()),
                     Qt::UniqueConnection);
    frame->resize(1200, 900);
    frame->show();
    switchJournal().clear();
  }
  void tearDownFrame() {
    disarm();
    shows.reset();
    frame.reset();
    world.reset();
  }
  void TearDown() override {
    tearDownFrame();
    WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
    Customization::setDisplayListProvider({});
    MessagePresenter::setPresenter({});
    MessagePresenter::setDialogRunner({});
    WorkflowSettings::instance()->setUseEasyMode(false);
  }

  template <class T>
  T* child(const char* name) const {
    T* widget = frame->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  // The program's object of a member (its name and member: FRAME_PAGE), as
  // the class asked for.
  template <class T, class Member>
  T* real(const char* name, QPointer<Member> FramePages::*member) const {
    T* object = (frame->pages().*member).data();
    EXPECT_NE(object, nullptr) << name;
    return object;
  }
  Tarvo3TransmissiveWorkflow* tableWorkflow() const {
    return real<Tarvo3TransmissiveWorkflow>(FRAME_PAGE(tarvo3TransmissiveWorkflow));
  }
  QString title() const { return child<QLabel>("_titleLabel")->text(); }
  // The chart record of the program's own test chart model.
  TestChartInfo& chartModelRecord() const {
    auto* model = qobject_cast<TestChartModel*>(frame->pages().testChartModel.data());
    EXPECT_NE(model, nullptr);
    return *model->testChartInfo();
  }
  QWidget* shownPage() const { return child<QScrollArea>("_scrollArea")->widget(); }
  bool hidden(const char* name) const { return child<QWidget>(name)->isHidden(); }
  QString helpTopic() const {
    return frame->findChild<HelpView*>()->textBrowser()->source().toString().remove(QStringLiteral(".htm"));
  }

  void enter(int kind, int colorSpace = -1) {
    WorkFlow::createInstance(toWorkflowKind(kind));
    ASSERT_TRUE(QMetaObject::invokeMethod(frame.get(), "onWorkFlowTypeChanged",
                                          Q_ARG(WorkflowKind, toWorkflowKind(kind)), Q_ARG(int, colorSpace)));
  }
  void press(int step) {
    ASSERT_TRUE(QMetaObject::invokeMethod(frame.get(), "onWorkflowButtonPressed", Q_ARG(Step, toStep(step))));
  }
  int currentStep() const { return toNumber(WorkflowModel::instance()->step()); }

  // Journals the showing and leaving of every page a step shows: the
  // frame's under their roles, the scanning-table workflow's under its
  // showStep of their step.
  void watchPages() {
    shows = std::make_unique<SwitchShowJournal>();
    for (const FramePageRef& page : MainFrame::stepPages())
      shows->watch(page.of(frame->pages()), QLatin1String(page.name));
    if (Tarvo3TransmissiveWorkflow* table = tableWorkflow())
      for (int step = 68; step <= 76; ++step)
        shows->watch(table->page(toStep(step)), QStringLiteral("tarvo3TransmissiveWorkflow.showStep(%1)").arg(step));
  }

  // ---- Probes of the preparations

  // A spy on the object's signal; its first emission notes the effect in
  // effects and takes the look.
  QSignalSpy* watch(QObject* sender, const char* signal, const QString& effect, std::function<void()> look = {}) {
    EXPECT_NE(sender, nullptr) << effect.toStdString();
    if (!sender) {
      sender = &nowhere;
      signal = SIGNAL(destroyed());
    }
    spies.push_back(std::make_unique<QSignalSpy>(sender, signal));
    EXPECT_TRUE(spies.back()->isValid()) << effect.toStdString() << " " << signal;
    auto* note = new SwitchEffectNote(effect, &effects, std::move(look), sender);
    QObject::connect(sender, signal, note, SLOT(note()));
    notes.emplace_back(note);
    return spies.back().get();
  }
  // Forgets the probes and their spies and notes: an earlier arming's notes
  // would note a later kind's effects.
  void disarm() {
    armed.clear();
    for (const QPointer<SwitchEffectNote>& note : notes) delete note.data();
    notes.clear();
    spies.clear();
    effects.clear();
    taken.reset();
  }
  static SwitchSeen notThere() {
    return {[] { return false; }};
  }

  // A patch set told of the kind: started anew (reset) its chart has its
  // colour space's ink limit by the time it says so.
  SwitchSeen patchSetProbe(PatchSetModel* model, const QString& effect) {
    if (!model || !model->testChartInfo()) return notThere();
    TestChartInfo* chart = model->testChartInfo();
    chart->setInkLimit(kSwitchMarkedInkLimit);
    auto reset = std::make_shared<bool>(false);
    QSignalSpy* told = watch(model, SIGNAL(sgWorkFlowTypeChanged()), effect,
                             [chart, reset] { *reset = chart->getInkLimit() != kSwitchMarkedInkLimit; });
    return {[told] { return told->count() > 0; },
            [reset](const QStringList& args) { return *reset == (args.value(0) == QLatin1String("true")); }};
  }
  SwitchSeen enteredProbe(MeasurementModel* model) {
    if (!model) return notThere();
    const bool before = model->workflowEntered();
    return {[model, before] { return !before && model->workflowEntered(); }};
  }
  // Only a reset (true) leaves the chart without a calibration standard and
  // says so.
  SwitchSeen calibrationProbe(MeasurementModel* model, const QString& effect) {
    QSignalSpy* set = watch(model, SIGNAL(sgSetMeasurementCalibration(int)), effect);
    return {[set] {
              for (const QList<QVariant>& emitted : *set)
                if (emitted.value(0).toInt() == -1) return true;
              return false;
            },
            [](const QStringList& args) { return args.value(0) == QLatin1String("true"); }};
  }
  // A settings model told of the kind and colour space announces the space;
  // the film kinds smooth with the median.
  SwitchSeen settingsKindProbe(PrinterProfileSettingsModel* model, const QString& effect) {
    if (!model || !model->profileSettings()) return notThere();
    ProfileSettingsInfo* settings = model->profileSettings();
    settings->setDeviceColorSpace(4);
    settings->useMedianSmoothing = false;
    auto space = std::make_shared<int>(-2);
    QSignalSpy* announced = watch(model, SIGNAL(sgColorSpaceChanged()), effect,
                                  [settings, space] { *space = settings->deviceColorSpace(); });
    return {[announced] { return announced->count() > 0; },
            [settings, space](const QStringList& args) {
              const int kind = args.value(0).toInt();
              const bool film = kind == 29 || kind == 30;
              return *space == args.value(1).toInt() && (!film || settings->useMedianSmoothing);
            }};
  }
  // A profile model reset for the kind forgets its profile's path and says
  // the kind changed; the basic printer kind starts its settings in the
  // kind's colour space.
  SwitchSeen iccResetProbe(PrinterIccProfileModel* model, const QString& effect) {
    if (!model) return notThere();
    model->setProfilePath(QStringLiteral("/before/entering.icc"));
    QSignalSpy* changed = watch(model, SIGNAL(sgWorkFlowTypeChanged()), effect);
    return {[model, changed] { return changed->count() > 0 && model->profilePath().isEmpty(); },
            [model](const QStringList& args) {
              if (args.value(0).toInt() != 5) return true;
              return model->profileSettings() && model->profileSettings()->deviceColorSpace() == args.value(1).toInt();
            }};
  }

  std::vector<SwitchProbe> preparationProbes() {
    std::vector<SwitchProbe> probes;
    auto add = [&probes](const char* call, std::function<SwitchSeen()> arm, QStringList alsoBy = {}) {
      probes.push_back({QString::fromLatin1(call), std::move(arm), std::move(alsoBy)});
    };
    add("assetsModel.sgRebuildAssetView", [this] {
      QSignalSpy* rebuilt = watch(frame->pages().assetsModel.data(), SIGNAL(sgRebuildAssetView(WorkflowKind)),
                                  QStringLiteral("assetsModel.sgRebuildAssetView"));
      return SwitchSeen{[rebuilt] { return rebuilt->count() > 0; },
                        [rebuilt](const QStringList& args) {
                          return QString::number(toNumber(rebuilt->first().value(0).value<WorkflowKind>())) == args.value(0);
                        }};
    });

    // ---- The display kinds
    add("displayProfileOptionsModel.initiateWorkflow", [this] {
      // Only a start anew (true) resets the options and says so.
      QSignalSpy* changed = watch(frame->pages().displayProfileOptionsModel.data(),
                                  SIGNAL(sgWorkflowChanged(WorkflowKind)), QStringLiteral("displayProfileOptionsModel.initiateWorkflow"));
      return SwitchSeen{[changed] { return changed->count() > 0; },
                        [changed](const QStringList& args) {
                          return args.value(0) == QLatin1String("true") &&
                                 changed->first().value(0).value<WorkflowKind>() == WorkflowModel::workflowKind();
                        }};
    });
    add("displayPatchSetModel.notifyWorkflowChanged", [this] {
      QSignalSpy* changed = watch(frame->pages().displayPatchSetModel.data(), SIGNAL(sgWorkflowChanged(WorkflowKind, bool)),
                                  QStringLiteral("displayPatchSetModel.notifyWorkflowChanged"));
      return SwitchSeen{[changed] { return changed->count() > 0; },
                        [changed](const QStringList& args) {
                          return changed->first().value(1).toBool() == (args.value(0) == QLatin1String("true"));
                        }};
    });
    add("displayIccProfileModel.resetForWorkflowType", [this] {
      auto* model = real<IccProfileModel>(FRAME_PAGE(displayIccProfileModel));
      if (!model) return notThere();
      model->setProfilePath(QStringLiteral("/before/entering.icc"));
      QSignalSpy* changed = watch(model, SIGNAL(sgWorkFlowTypeChanged()), QStringLiteral("displayIccProfileModel.resetForWorkflowType"));
      return SwitchSeen{[model, changed] { return changed->count() > 0 && model->profilePath().isEmpty(); }};
    });
    add("displayUniformityMeasurementModel.reset", [this] {
      auto* model = real<DisplayUniformityMeasurementModel>(FRAME_PAGE(displayUniformityMeasurementModel));
      if (!model) return notThere();
      model->info()->setGridKind(0);
      model->info()->uniformityCorrection = true;
      return SwitchSeen{[model] { return model->info()->gridKind() == -1 && !model->info()->uniformityCorrection; }};
    });
    add("displayQAReferenceModel.startWorkflow", [this] {
      QSignalSpy* changed = watch(frame->pages().displayQAReferenceModel.data(), SIGNAL(sgWorkflowChanged(WorkflowKind)),
                                  QStringLiteral("displayQAReferenceModel.startWorkflow"));
      return SwitchSeen{[changed] { return changed->count() > 0; }};
    });

    // ---- The printer kinds
    add("patchSetModel.updateWorkflowType", [this] {
      return patchSetProbe(real<PatchSetModel>(FRAME_PAGE(patchSetModel)), QStringLiteral("patchSetModel.updateWorkflowType"));
    });
    add("testChartModel.prepareForWorkflow", [this] {
      auto* model = real<TestChartModel>(FRAME_PAGE(testChartModel));
      if (!model) return notThere();
      model->setChartSaved(true);
      return SwitchSeen{[model] { return !model->isChartSaved(); }};
    });
    add("testChartModel.secondStatusFlag", [this] {
      auto* model = real<TestChartModel>(FRAME_PAGE(testChartModel));
      if (!model) return notThere();
      model->setDeviceAdopted(true);
      return SwitchSeen{[model] { return !model->deviceAdopted(); },
                        [](const QStringList& args) { return args.value(0) == QLatin1String("false"); }};
    });
    add("measurementModel.markWorkflowEntered",
        [this] { return enteredProbe(real<MeasurementModel>(FRAME_PAGE(measurementModel))); });
    add("measurementModel.resetMeasurementCalibration", [this] {
      return calibrationProbe(real<MeasurementModel>(FRAME_PAGE(measurementModel)),
                              QStringLiteral("measurementModel.resetMeasurementCalibration"));
    });
    add("rezParametersModel.resetGreyChartState", [this] {
      auto* rez = real<REZParametersModel>(FRAME_PAGE(rezParametersModel));
      if (!rez) return notThere();
      rez->dataLoaded();
      EXPECT_EQ(rez->greyChartState(), 1);
      return SwitchSeen{[rez] { return rez->greyChartState() == -1; }};
    });
    add("printerProfileSettingsModel.setDefaults", [this] {
      // The settings are the factory's shared ones, which the basic printer
      // kind's profile reset starts anew as well, after this: their state
      // is read when the settings model announces the colour space.
      auto* model = real<PrinterProfileSettingsModel>(FRAME_PAGE(printerProfileSettingsModel));
      if (!model || !model->profileSettings()) return notThere();
      ProfileSettingsInfo* settings = model->profileSettings();
      settings->setGeometry(10);
      settings->whitePointType = 3;
      auto atAnnouncement = std::make_shared<std::pair<bool, bool>>(false, false);
      auto announced = std::make_shared<bool>(false);
      watch(model, SIGNAL(sgColorSpaceChanged()), QString(), [settings, atAnnouncement, announced] {
        if (*announced) return;
        *announced = true;
        *atAnnouncement = {settings->geometry() == 45, settings->whitePointType == 0};
      });
      return SwitchSeen{[settings, atAnnouncement, announced] {
                          return *announced ? atAnnouncement->first : settings->geometry() == 45;
                        },
                        [settings, atAnnouncement, announced](const QStringList& args) {
                          const bool whitePoint = *announced ? atAnnouncement->second : settings->whitePointType == 0;
                          return whitePoint == (args.value(0) == QLatin1String("true"));
                        }};
    });
    add("printerProfileSettingsModel.setWorkflowType", [this] {
      return settingsKindProbe(real<PrinterProfileSettingsModel>(FRAME_PAGE(printerProfileSettingsModel)),
                               QStringLiteral("printerProfileSettingsModel.setWorkflowType"));
    });
    add("printerIccProfileModel.resetForWorkflow", [this] {
      return iccResetProbe(real<PrinterIccProfileModel>(FRAME_PAGE(printerIccProfileModel)),
                           QStringLiteral("printerIccProfileModel.resetForWorkflow"));
    });

    // ---- The quality report and print QA
    add("qAReportView.useDisplayQualityCriteria", [this] {
      auto* report = real<DataAnalysisView>(FRAME_PAGE(qAReportView));
      if (!report) return notThere();
      const bool before = report->currentCriteria() == report->standards().displayQuality();
      return SwitchSeen{
          [report, before] { return !before && report->currentCriteria() == report->standards().displayQuality(); }};
    });
    add("qAReportView.setPageTitle", [this] {
      auto* report = real<DataAnalysisView>(FRAME_PAGE(qAReportView));
      auto* label = report ? report->findChild<QLabel*>(QStringLiteral("_pageTitleLbl")) : nullptr;
      EXPECT_NE(label, nullptr);
      if (!label) return notThere();
      label->setText(QStringLiteral("-"));
      return SwitchSeen{[label] { return label->text() != QLatin1String("-"); },
                        [label](const QStringList& args) { return label->text() == args.value(0); }};
    });
    add("qAReportView.setWorkflowType", [this] {
      // The criteria's help follows the kind the report is set for.
      auto* report = real<DataAnalysisView>(FRAME_PAGE(qAReportView));
      if (!report || !report->criteriaWidget()) return notThere();
      QWidget* criteria = report->criteriaWidget();
      criteria->setWhatsThis(QStringLiteral("-"));
      return SwitchSeen{[criteria] { return criteria->whatsThis() != QLatin1String("-"); },
                        [criteria](const QStringList& args) {
                          return criteria->whatsThis() == (args.value(0) == QLatin1String("13")
                                                               ? QLatin1String("qaresultforprinter")
                                                               : QLatin1String("dispqaresultfordisplayqa"));
                        }};
    });
    add("qAReportView.selectCriteriaForControlWedge", [this] {
      // The report's criteria for the reference's wedge (an IDEAlliance one),
      // with the extra statistics.
      auto* report = real<DataAnalysisView>(FRAME_PAGE(qAReportView));
      ReferenceQASettingsModel* reference = ReferenceQASettingsModel::instance();
      EXPECT_NE(reference, nullptr);
      if (!report || !reference || !reference->printerQAInfo()) return notThere();
      reference->printerQAInfo()->controlWedgeType = 0;
      const bool before = report->extraStatisticsShown();
      return SwitchSeen{[report, before] {
        return !before && report->extraStatisticsShown() &&
               report->currentCriteria() == report->standards().ideAlliance();
      }};
    });
    add("qAReportView._gridMode", [this] {
      auto* report = real<DataAnalysisView>(FRAME_PAGE(qAReportView));
      if (!report) return notThere();
      report->setGridMode(7);
      return SwitchSeen{[report] { return report->gridMode() != 7; },
                        [report](const QStringList& args) { return report->gridMode() == args.value(0).toInt(); }};
    });
    add("qAReportView._gridCount", [this] {
      auto* report = real<DataAnalysisView>(FRAME_PAGE(qAReportView));
      if (!report) return notThere();
      report->setGridCount(7);
      return SwitchSeen{[report] { return report->gridCount() != 7; },
                        [report](const QStringList& args) { return report->gridCount() == args.value(0).toInt(); }};
    });
    add(
        "qAReportModel.clearPrinterQAInfo",
        [this] {
          auto* model = real<DataAnalysisModel>(FRAME_PAGE(qAReportModel));
          if (!model || !model->printerQAInfo()) return notThere();
          PrinterQAInfo* qa = model->printerQAInfo();
          qa->referenceFileName = QStringLiteral("before entering.cxf");
          return SwitchSeen{[qa] { return qa->referenceFileName.isEmpty(); }};
        },
        // The report set for a display QA kind clears the printer's QA itself.
        {QStringLiteral("qAReportView.setWorkflowType(10)"), QStringLiteral("qAReportView.setWorkflowType(12)")});
    add("patchWedgeView.resetWedgeSelection", [this] {
      // The wedge step is marked chosen anew.
      QSignalSpy* marked = watch(frame->pages().patchWedgeView.data(), SIGNAL(sgWorkflowStepSetGreen(Step, bool)),
                                 QStringLiteral("patchWedgeView.resetWedgeSelection"));
      return SwitchSeen{[marked] {
        for (const QList<QVariant>& emitted : *marked)
          if (emitted.value(1).toBool()) return true;
        return false;
      }};
    });
    add("patchWedgeView.fillWedgeComboBox", [this] {
      auto* wedges = real<PatchWedgeView>(FRAME_PAGE(patchWedgeView));
      if (!wedges) return notThere();
      QComboBox* list = wedges->form()->_controlWedgeComboBox;
      list->clear();
      return SwitchSeen{[list] { return list->count() == BaseSettings::controlWedgeNames().size() && list->count() > 0; }};
    });

    // ---- Data comparison
    add("dataCompareView.resetDataSetLabel", [this] {
      auto* compare = real<DataAnalysisView>(FRAME_PAGE(dataCompareView));
      auto* label = compare ? compare->findChild<QLabel*>(QStringLiteral("_measurementCompleteLbl")) : nullptr;
      EXPECT_NE(label, nullptr);
      if (!label) return notThere();
      label->setText(QStringLiteral("-"));
      return SwitchSeen{[label] { return label->text() != QLatin1String("-"); }};
    });
    // Each data set page forgets the file it showed and its step's mark.
    for (const auto& [member, call] : {std::pair{&FramePages::dataSetViewA, "dataSetViewA.reset"},
                                       std::pair{&FramePages::dataSetViewB, "dataSetViewB.reset"}}) {
      const auto pageMember = member;
      const QString effect = QString::fromLatin1(call);
      add(call, [this, pageMember, effect] {
        auto* page = real<DataSetView>(effect.toLatin1().constData(), pageMember);
        if (!page) return notThere();
        QLabel* name = page->role() == 1 ? page->dataSetAFileNameLabel : page->dataSetBFileNameLabel;
        name->setText(QStringLiteral("before entering.cxf"));
        QSignalSpy* marked = watch(page, SIGNAL(sgWorkflowStepSetGreen(Step, bool)), effect);
        return SwitchSeen{[name, marked] { return name->text().isEmpty() && marked->count() > 0; }};
      });
    }
    add("dataCompareModel.clearDataSetA", [this] {
      auto* model = real<DataAnalysisModel>(FRAME_PAGE(dataCompareModel));
      if (!model) return notThere();
      model->setDataSetAFileName(QStringLiteral("a.pcxf"));
      QSignalSpy* cleared = watch(model, SIGNAL(sgUpdateDataSetA()), QStringLiteral("dataCompareModel.clearDataSetA"));
      return SwitchSeen{[model, cleared] { return cleared->count() > 0 && model->getDataSetAFileName().isEmpty(); }};
    });
    add("dataCompareModel.clearDataSetB", [this] {
      auto* model = real<DataAnalysisModel>(FRAME_PAGE(dataCompareModel));
      if (!model) return notThere();
      model->setDataSetBFileName(QStringLiteral("b.pcxf"));
      QSignalSpy* cleared = watch(model, SIGNAL(sgUpdateDataSetB()), QStringLiteral("dataCompareModel.clearDataSetB"));
      return SwitchSeen{[model, cleared] { return cleared->count() > 0 && model->getDataSetBFileName().isEmpty(); }};
    });

    // ---- The chart definition
    add("definePatchChartView.resetLegacyCharts", [this] {
      auto* define = real<DefinePatchChartView>(FRAME_PAGE(definePatchChartView));
      if (!define) return notThere();
      QCheckBox* legacy = define->form()._ckbUseLegacyCharts;
      legacy->setChecked(true);
      return SwitchSeen{[legacy] { return !legacy->isChecked(); }};
    });

    // ---- The film kinds
    add("transmissivePatchSetModel.resetForWorkflow", [this] {
      return patchSetProbe(real<TransmissivePatchSetModel>(FRAME_PAGE(transmissivePatchSetModel)),
                           QStringLiteral("transmissivePatchSetModel.resetForWorkflow"));
    });
    add("transmissiveMeasurementModel.markWorkflowEntered",
        [this] { return enteredProbe(real<TransmissiveMeasurementModel>(FRAME_PAGE(transmissiveMeasurementModel))); });
    add("transmissiveMeasurementModel.resetMeasurementCalibration", [this] {
      return calibrationProbe(real<TransmissiveMeasurementModel>(FRAME_PAGE(transmissiveMeasurementModel)),
                              QStringLiteral("transmissiveMeasurementModel.resetMeasurementCalibration"));
    });
    add("transmissiveProfileSettingsModel.setWorkflowType", [this] {
      return settingsKindProbe(real<PrinterProfileSettingsModel>(FRAME_PAGE(transmissiveProfileSettingsModel)),
                               QStringLiteral("transmissiveProfileSettingsModel.setWorkflowType"));
    });
    add("transmissiveIccProfileModel.resetForWorkflow", [this] {
      return iccResetProbe(real<PrinterIccProfileModel>(FRAME_PAGE(transmissiveIccProfileModel)),
                           QStringLiteral("transmissiveIccProfileModel.resetForWorkflow"));
    });
    add("transmissiveMeasurementView.clearWhiteReference", [this] {
      // The page's white comes only from a measured white patch or a
      // measurement file: the test cannot give it one, so whether the call
      // came cannot be told; the page is the program's and holds none.
      auto* page = real<TransmissiveMeasurementView>(FRAME_PAGE(transmissiveMeasurementView));
      if (!page) return notThere();
      return SwitchSeen{nullptr, [page](const QStringList&) { return page->whiteReference() == nullptr; }};
    });
    add("tarvo3TransmissiveWorkflow.startWorkflow", [this] {
      // The workflow's pages and models made first (as its first start
      // makes them, once), so that its patch set can be watched.
      Tarvo3TransmissiveWorkflow* table = tableWorkflow();
      if (!table) return notThere();
      table->createPages();
      const bool first = table->firstStart();
      SwitchSeen patchSet = patchSetProbe(table->patchSetModel(), QStringLiteral("tarvo3TransmissiveWorkflow.startWorkflow"));
      return SwitchSeen{[table, first, patchSet] { return first && !table->firstStart() && patchSet.happened(); },
                        patchSet.matches};
    });
    return probes;
  }

  // Whether an object the entries are seen in has been through its call
  // already, so that the call would change nothing: a model entered stays
  // entered, the scanning table started stays started, the report keeps
  // the criteria it was set to.
  bool spentFor(const QStringList& entries) const {
    auto asks = [&entries](const char* call) {
      return std::any_of(entries.begin(), entries.end(),
                         [call](const QString& entry) { return switchEntry(entry).call == QLatin1String(call); });
    };
    auto* measurement = frame->pages().measurementModel.data();
    auto* film = frame->pages().transmissiveMeasurementModel.data();
    auto* table = frame->pages().tarvo3TransmissiveWorkflow.data();
    auto* report = frame->pages().qAReportView.data();
    return (asks("measurementModel.markWorkflowEntered") && measurement && measurement->workflowEntered()) ||
           (asks("transmissiveMeasurementModel.markWorkflowEntered") && film && film->workflowEntered()) ||
           (asks("tarvo3TransmissiveWorkflow.startWorkflow") && table && !table->firstStart()) ||
           (asks("qAReportView.useDisplayQualityCriteria") && report &&
            report->currentCriteria() == report->standards().displayQuality()) ||
           (asks("qAReportView.selectCriteriaForControlWedge") && report && report->extraStatisticsShown());
  }

  // Readies every object the preparations change; answers them by call.
  // The entries asked for are those whose arguments are read when the
  // preparation is taken.
  void armProbes(const QStringList& entries = {}) {
    disarm();
    asked = entries;
    for (SwitchProbe& probe : preparationProbes()) armed.push_back({probe.call, probe.arm(), probe.alsoBy});
  }
  // The pane presses its first step as the kind is announced, before the
  // frame prepares the kind, and the page it shows reacts on its own (the
  // basic printer page runs its kind as the basic printer kind). So the
  // probes are armed as the frame asks the asset pane to rebuild, the call
  // right before the preparation, and read as the frame turns to the first
  // step's page, right after it: what they see is the preparation's.
  void armProbesForThePreparation(const QStringList& entries) {
    disarm();
    asked = entries;
    std::vector<SwitchProbe> probes = preparationProbes();
    // The rebuild's own probe first; its first emission arms the others.
    EXPECT_EQ(probes.front().call, QStringLiteral("assetsModel.sgRebuildAssetView"));
    armed.push_back({probes.front().call, probes.front().arm(), probes.front().alsoBy});
    auto rest = std::make_shared<std::vector<SwitchProbe>>(probes.begin() + 1, probes.end());
    watch(frame->pages().assetsModel.data(), SIGNAL(sgRebuildAssetView(WorkflowKind)), QString(), [this, rest] {
      if (rest->empty()) return;
      for (SwitchProbe& probe : *rest) armed.push_back({probe.call, probe.arm(), probe.alsoBy});
      rest->clear();
      if (shows) shows->beforeFirst = [this] { takePreparation(); };
    });
  }
  // What the probes see now, once: the pages the first step shows react to
  // being shown (the basic printer page runs its own kind), which is theirs
  // and not the preparation's.
  void takePreparation() {
    if (taken || armed.empty()) return;
    taken.emplace();
    taken->effects = effects;
    for (const SwitchArmed& probe : armed) {
      SwitchTaken::Probe& seen = taken->probes[probe.call];
      seen.observable = bool(probe.seen.happened);
      seen.happened = seen.observable && probe.seen.happened();
      for (const QString& text : asked) {
        const SwitchEntry entry = switchEntry(text);
        // The arguments are read only off a call that came.
        if (entry.call == probe.call && probe.seen.matches && (seen.happened || !seen.observable))
          seen.matches = probe.seen.matches(entry.args);
      }
    }
  }
  const SwitchArmed* probeOf(const QString& call) const {
    for (const SwitchArmed& probe : armed)
      if (probe.call == call) return &probe;
    return nullptr;
  }
  // Whether the entry reached its object, with the entry's arguments.
  bool seen(const QString& text) const {
    const SwitchEntry entry = switchEntry(text);
    const SwitchArmed* probe = probeOf(entry.call);
    EXPECT_NE(probe, nullptr) << text.toStdString();
    if (!probe || !probe->seen.happened || !probe->seen.happened()) return false;
    return !probe->seen.matches || probe->seen.matches(entry.args);
  }
  // Exactly the asked entries reached the program's objects before the frame
  // turned to the first step's page, each with its arguments, and those
  // that say so in their signals in the entries' order.
  void expectPreparation() {
    takePreparation();
    ASSERT_TRUE(taken.has_value());
    QStringList calls;
    for (const QString& text : asked) {
      SCOPED_TRACE(text.toStdString());
      const SwitchEntry entry = switchEntry(text);
      calls << entry.call;
      const auto probe = taken->probes.find(entry.call);
      if (probe == taken->probes.end()) {
        ADD_FAILURE() << "no probe sees " << text.toStdString();
        continue;
      }
      if (probe->second.observable) EXPECT_TRUE(probe->second.happened) << "not reached";
      if (probe->second.matches) EXPECT_TRUE(*probe->second.matches) << "not with these arguments";
    }
    for (const SwitchArmed& probe : armed) {
      const SwitchTaken::Probe& seen = taken->probes[probe.call];
      if (calls.contains(probe.call) || !seen.observable) continue;
      bool byAnother = false;
      for (const QString& other : probe.alsoBy) byAnother = byAnother || asked.contains(other);
      if (!byAnother) EXPECT_FALSE(seen.happened) << probe.call.toStdString() << " reached unasked";
    }
    QStringList inOrderSeen;
    for (const QString& effect : taken->effects)
      if (calls.contains(effect)) inOrderSeen << effect;
    QStringList inOrderAsked;
    for (const QString& call : calls)
      if (taken->effects.contains(call) && !inOrderAsked.contains(call)) inOrderAsked << call;
    EXPECT_EQ(switchText(inOrderSeen), switchText(inOrderAsked));
  }

  std::unique_ptr<mainframetest::MainFrameTestWorld> world;
  std::unique_ptr<MainFrame> frame;
  WorkflowView* view = nullptr;
  QStringList boxes;
  std::unique_ptr<SwitchShowJournal> shows;
  // The effects the probes' signals noted, in the order they came.
  QStringList effects;
  std::vector<std::unique_ptr<QSignalSpy>> spies;
  std::vector<QPointer<SwitchEffectNote>> notes;
  std::vector<SwitchArmed> armed;
  QStringList asked;
  std::optional<SwitchTaken> taken;
  QObject nowhere;
};

// ---- Preparations of a kind (what the calls to models and pages leave)

struct SwitchKindCase {
  int kind;
  int colorSpace;
  QStringList calls;
  QString firstPage;  // the first page shown; empty for a first step without a page
};

QStringList switchPrinterReset(int kind, int cs) {
  return {"patchSetModel.updateWorkflowType(true)",
          "testChartModel.prepareForWorkflow()",
          "testChartModel.secondStatusFlag=false",
          "measurementModel.markWorkflowEntered()",
          "measurementModel.resetMeasurementCalibration(true)",
          "rezParametersModel.resetGreyChartState()",
          QStringLiteral("printerProfileSettingsModel.setWorkflowType(%1,%2)").arg(kind).arg(cs),
          QStringLiteral("printerIccProfileModel.resetForWorkflow(%1,%2)").arg(kind).arg(cs)};
}

QStringList switchTransmissive(int kind, bool scanningTable) {
  return {scanningTable ? "tarvo3TransmissiveWorkflow.startWorkflow(true)"
                        : "transmissivePatchSetModel.resetForWorkflow(true)",
          "transmissiveMeasurementModel.markWorkflowEntered()",
          "transmissiveMeasurementModel.resetMeasurementCalibration(true)",
          QStringLiteral("transmissiveProfileSettingsModel.setWorkflowType(%1,1)").arg(kind),
          QStringLiteral("transmissiveIccProfileModel.resetForWorkflow(%1,1)").arg(kind),
          "transmissiveMeasurementView.clearWhiteReference()"};
}

std::vector<SwitchKindCase> switchKindCases() {
  const QStringList display = {"displayProfileOptionsModel.initiateWorkflow(true)",
                               "displayPatchSetModel.notifyWorkflowChanged(true)",
                               "displayIccProfileModel.resetForWorkflowType()",
                               "displayUniformityMeasurementModel.reset()"};
  return {
      {1, -1, display, "shown displayProfileOptionsView"},
      {4, -1, display, "shown displayProfileOptionsView"},
      {5, 0,
       {"patchSetModel.updateWorkflowType(true)", "testChartModel.prepareForWorkflow()",
        "measurementModel.markWorkflowEntered()", "printerProfileSettingsModel.setDefaults(true)",
        "printerProfileSettingsModel.setWorkflowType(5,0)", "printerIccProfileModel.resetForWorkflow(5,0)"},
       "shown easyModePrinterSelectView"},
      {22, 1, {}, "shown easyModePrinterSelectView"},
      {6, 1, switchPrinterReset(6, 1), "shown patchSetView"},
      {9, 2, switchPrinterReset(9, 2), "shown patchSetView"},
      {31, 1, switchPrinterReset(31, 1), "shown patchSetView"},
      {10, -1,
       {"displayQAReferenceModel.startWorkflow()", "qAReportView.useDisplayQualityCriteria()",
        "qAReportView.setPageTitle(Display QA Tool)", "qAReportView.setWorkflowType(10)"},
       "shown displayQAReferenceView"},
      {11, -1, {}, "shown displayUniformitySelectView"},
      {12, -1,
       {"displayQAReferenceModel.startWorkflow()", "qAReportView.useDisplayQualityCriteria()",
        "qAReportView.setPageTitle(Projector QA Tool)", "qAReportView.setWorkflowType(12)"},
       "shown displayQAReferenceView"},
      {13, 1,
       {"patchSetModel.updateWorkflowType(true)", "patchWedgeView.resetWedgeSelection()",
        "patchWedgeView.fillWedgeComboBox()", "testChartModel.prepareForWorkflow()",
        "measurementModel.markWorkflowEntered()", "measurementModel.resetMeasurementCalibration(true)",
        "qAReportView.selectCriteriaForControlWedge()", "qAReportView._gridMode=1",
        "qAReportView._gridCount=0", "qAReportView.setPageTitle(Printer QA Tool)",
        "qAReportView.setWorkflowType(13)", "qAReportModel.clearPrinterQAInfo()"},
       "shown patchWedgeView"},
      {14, 1, {}, "shown holeyCheckerView"},
      {15, -1,
       {"dataCompareView.resetDataSetLabel()", "dataSetViewA.reset()", "dataSetViewB.reset()",
        "dataCompareModel.clearDataSetA()", "dataCompareModel.clearDataSetB()"},
       "shown dataSetViewA"},
      {16, -1, {}, "shown scannerLoadTargetView"},
      {18, 1, {"definePatchChartView.resetLegacyCharts()"}, "shown definePatchChartView"},
      {20, 1,
       {"printerProfileSettingsModel.setWorkflowType(20,1)", "printerIccProfileModel.resetForWorkflow(20,1)"},
       "shown sourceProfilesView"},
      {25, -1, {}, "shown lightingParametersView"},
      {26, -1, {}, "shown patchSetEditorView"},
      {28, -1, {}, ""},
      {29, 1, switchTransmissive(29, false), "shown transmissiveTestChartView"},
      {30, 1, switchTransmissive(30, true), "tarvo3TransmissiveWorkflow.showStep(68)"},
  };
}

TEST_F(MainFrameSwitchingTest, EachKindRunsItsPreparationInOrderAndShowsItsFirstStep) {
  for (const SwitchKindCase& data : switchKindCases()) {
    SCOPED_TRACE(data.kind);
    // The program's basic printer page, shown first, runs its kind as the
    // basic printer kind in the space of the printer (none here: RGB), by
    // the time the frame asks the asset pane to rebuild.
    const bool printerPage = data.firstPage == QLatin1String("shown easyModePrinterSelectView");
    const QStringList entries =
        QStringList{QStringLiteral("assetsModel.sgRebuildAssetView(%1)").arg(printerPage ? 5 : data.kind)} +
        data.calls;
    // A fresh frame where an object the kind prepares went through that
    // already: its change shows against the state the program starts in.
    if (spentFor(entries)) {
      tearDownFrame();
      buildFrame();
    }
    // The scanning-table workflow's pages made first, as its first start
    // makes them, so that they and its patch set can be watched.
    if (Tarvo3TransmissiveWorkflow* table = tableWorkflow()) table->createPages();
    watchPages();
    armProbesForThePreparation(entries);
    switchJournal().clear();
    enter(data.kind, data.colorSpace);
    EXPECT_EQ(gEnteredWorkflowType, data.kind);
    EXPECT_EQ(toNumber(WorkflowModel::workflowKind()), printerPage ? 5 : data.kind);
    EXPECT_EQ(WorkflowModel::testChartColorSpace(), printerPage ? 0 : data.colorSpace);
    expectPreparation();
    // The first page shown is the first step's, whether the pane's press
    // or the frame's shows it.
    const QStringList shown = switchJournal().filter(QRegularExpression(QStringLiteral("^shown ")));
    if (data.firstPage.isEmpty()) {
      EXPECT_TRUE(shown.isEmpty()) << shown.join(QLatin1Char('|')).toStdString();
    } else {
      ASSERT_FALSE(shown.isEmpty());
      EXPECT_EQ(shown.first(), data.firstPage.startsWith(QLatin1String("shown ")) ? data.firstPage
                                                                                 : QStringLiteral("shown ") + data.firstPage);
    }
  }
}

TEST_F(MainFrameSwitchingTest, DisplayKindsResetTheProgramsUniformityModel) {
  // The program's own model, from the uniformity folder's registration.
  auto* uniformity = frame->pages().displayUniformityMeasurementModel.data();
  ASSERT_NE(uniformity, nullptr);
  for (int kind : {1, 2, 3, 4}) {
    SCOPED_TRACE(kind);
    uniformity->info()->setGridKind(0);
    uniformity->info()->uniformityCorrection = true;
    enter(kind, -1);
    EXPECT_EQ(uniformity->info()->gridKind(), -1);
    EXPECT_FALSE(uniformity->info()->uniformityCorrection);
  }
}

TEST_F(MainFrameSwitchingTest, TheInitializeFlagIsHandedOnceAndThenSetBack) {
  // The flag as the program's patch set and printer profile models take it.
  ASSERT_TRUE(QMetaObject::invokeMethod(frame.get(), "onInitializePatches", Q_ARG(bool, false)));
  armProbes();
  enter(6, 1);
  EXPECT_TRUE(seen("patchSetModel.updateWorkflowType(false)"));
  EXPECT_TRUE(seen("printerIccProfileModel.resetForWorkflow(6,1)"));
  armProbes();
  enter(6, 1);
  EXPECT_TRUE(seen("patchSetModel.updateWorkflowType(true)"));
}

TEST_F(MainFrameSwitchingTest, PrinterKindsResetTheMeasurementModelAndTheComparedDataSets) {
  auto* measurement = frame->pages().measurementModel.data();
  ASSERT_NE(measurement, nullptr);
  ASSERT_NE(measurement->testChartInfo(), nullptr);
  measurement->testChartInfo()->setCalibrationStandard(2, WorkflowKind::PrinterProfilePro);
  auto* rez = frame->pages().rezParametersModel.data();
  ASSERT_NE(rez, nullptr);
  rez->dataLoaded();
  ASSERT_EQ(rez->greyChartState(), 1);
  enter(6, 1);
  EXPECT_EQ(rez->greyChartState(), -1);
  EXPECT_TRUE(measurement->workflowEntered());
  EXPECT_EQ(measurement->testChartInfo()->getCalibrationStandard(), -1);

  auto* compare = frame->pages().dataCompareModel.data();
  ASSERT_NE(compare, nullptr);
  compare->setDataSetAFileName(QStringLiteral("a.pcxf"));
  compare->setDataSetBFileName(QStringLiteral("b.pcxf"));
  enter(15);
  EXPECT_TRUE(compare->getDataSetAFileName().isEmpty());
  EXPECT_TRUE(compare->getDataSetBFileName().isEmpty());
}

TEST_F(MainFrameSwitchingTest, DisplayQualityKindsSwitchTheMismatchCheckOff) {
  enter(10);
  EXPECT_FALSE(WorkFlow::getInstance()->mismatchCheckEnabled());
  enter(6, 1);
  EXPECT_TRUE(WorkFlow::getInstance()->mismatchCheckEnabled());
}

TEST_F(MainFrameSwitchingTest, NoDisplayOnlyShowsTheCriticalBox) {
  Customization::setDisplayListProvider([] { return QList<DisplayInfo>{}; });
  gEnteredWorkflowType = 0;
  QWidget* before = shownPage();
  armProbes();
  watchPages();
  // Readying the REZ model reports its grey values; that box is the probes' own.
  boxes.clear();
  switchJournal().clear();
  enter(6, 1);
  ASSERT_EQ(boxes.size(), 1) << switchText(boxes);
  EXPECT_EQ(boxes[0], QStringLiteral("%1|%2|%3")
                          .arg(int(MessagePresenter::Kind::Critical))
                          .arg(QCoreApplication::applicationName(), Customization::instance()->noDisplaysMessage()));
  EXPECT_EQ(gEnteredWorkflowType, 0);
  EXPECT_EQ(WorkflowModel::workflowKind(), WorkflowKind::Unknown);
  // No object was prepared, no page shown or left.
  expectPreparation();
  EXPECT_TRUE(switchJournal().isEmpty()) << switchJournal().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(shownPage(), before);
}

// ---- Pages of the steps

struct SwitchStepCase {
  int kind;
  int step;
  FramePageRef page;  // none: no page
  QString title;
  bool pageData;  // settings label, Load and Save shown
};

std::vector<SwitchStepCase> switchStepCases() {
  return {
      {6, 4, FRAME_PAGE_REF(holeyCheckerView), "Tabula Proof", false},
      {6, 5, FRAME_PAGE_REF(easyModePrinterSelectView), "Printer", false},
      {6, 6, FRAME_PAGE_REF(patchSetView), "Patch Set", true},
      {13, 6, FRAME_PAGE_REF(patchWedgeView), "Control Wedge", false},
      {6, 7, FRAME_PAGE_REF(testChartView), "Test Chart", true},
      {13, 7, FRAME_PAGE_REF(controlWedgeView), "Wedge Layout", false},
      {6, 8, FRAME_PAGE_REF(measurementWidgetForm), "Measurement", true},
      {6, 10, FRAME_PAGE_REF(linearizationView), "Linearization", false},
      {6, 11, FRAME_PAGE_REF(rezParametersView), "REZ", true},
      {6, 12, FRAME_PAGE_REF(lightingParametersView), "Lighting", true},
      {6, 13, FRAME_PAGE_REF(printerProfileSettingsView), "Profile Settings", true},
      {6, 14, FRAME_PAGE_REF(printerIccProfileView), "ICC Profile", false},
      {6, 15, FRAME_PAGE_REF(qAReportView), "Report", false},
      {1, 16, FRAME_PAGE_REF(displayProfileOptionsView), "Display Settings", true},
      {2, 16, FRAME_PAGE_REF(displayProfileOptionsView), "Projector Settings", true},
      {1, 17, FRAME_PAGE_REF(displayProfileSettingsView), "Profile Settings", true},
      {1, 18, FRAME_PAGE_REF(displayPatchSetView), "Patch Set", true},
      {1, 19, FRAME_PAGE_REF(displayMeasurementView), "Measurement", true},
      {1, 20, FRAME_PAGE_REF(displayIccProfileView), "ICC Profile", false},
      {2, 21, FRAME_PAGE_REF(displayProfileOptionsView), "Projector Settings", true},
      {10, 26, FRAME_PAGE_REF(displayQAReferenceView), "Display QA Reference", true},
      {10, 27, FRAME_PAGE_REF(displayQAMeasurementView), "Display QA Measurement", false},
      {12, 35, FRAME_PAGE_REF(displayQAMeasurementView), "Projector QA Measurement", false},
      {10, 28, FRAME_PAGE_REF(displayQATrendsView), "Display QA Trending", false},
      {11, 29, FRAME_PAGE_REF(displayUniformitySelectView), "Select Display", false},
      {11, 30, FRAME_PAGE_REF(displayUniformityMeasurementView), "Display Uniformity Measurement", false},
      {11, 31, FRAME_PAGE_REF(displayUniformityResultsView), "Display Uniformity Results", false},
      {12, 34, FRAME_PAGE_REF(displayQAReferenceView), "Projector QA Reference", true},
      {15, 38, FRAME_PAGE_REF(dataCompareView), "Measurement Data Analysis", false},
      {20, 42, FRAME_PAGE_REF(linkProfileView), "Create and Save Device Link Profile", false},
      {20, 43, FRAME_PAGE_REF(linkProfileSettingsView), "Select DeviceLink Profile Settings", true},
      {17, 53, FRAME_PAGE_REF(scannerLoadTargetView), "Load Target", true},
      {17, 54, FRAME_PAGE_REF(scannerReferenceView), "Select Reference", true},
      {17, 55, FRAME_PAGE_REF(scannerTargetView), "Crop Target", true},
      {26, 58, FRAME_PAGE_REF(patchSetEditorView), "Patch Set Editor", true},
      {6, 67, FRAME_PAGE_REF(transmissiveIccProfileView), "ICC Profile", false},
      {6, 0, {}, "", false},
      {6, 3, {}, "", false},
      {6, 41, {}, "", false},
      {6, 47, {}, "", false},
      {6, 77, {}, "", false},
  };
}

TEST_F(MainFrameSwitchingTest, EachStepShowsItsPageTitleAndPageData) {
  for (const SwitchStepCase& data : switchStepCases()) {
    SCOPED_TRACE(QStringLiteral("kind %1 step %2").arg(data.kind).arg(data.step).toStdString());
    WorkflowModel::setWorkflowType(toWorkflowKind(data.kind), 1);
    press(data.step);
    EXPECT_EQ(currentStep(), data.step);
    if (!data.page.object) {
      EXPECT_EQ(shownPage(), nullptr);
      EXPECT_TRUE(hidden("_titleWidget"));
      EXPECT_EQ(title(), QString());
      EXPECT_EQ(currentStep(), data.step);
      continue;
    }
    EXPECT_EQ(shownPage(), data.page.of(frame->pages()));
    EXPECT_NE(shownPage(), nullptr);
    EXPECT_FALSE(hidden("_titleWidget"));
    EXPECT_EQ(title(), data.title);
    EXPECT_EQ(!hidden("_settingsLabel") && !hidden("_importButton") && !hidden("_saveButton"), data.pageData);
  }
}

TEST_F(MainFrameSwitchingTest, AStepWithoutASecondTitleLineShowsNoneLeftByAnother) {
  auto* line2 = child<QLabel>("_titleLabelLine2");
  ASSERT_NE(line2, nullptr);
  // The film's steps name their line; print QA's reference and report do not.
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterTransmissiveProfile, 1);
  press(59);
  EXPECT_FALSE(line2->text().isEmpty());
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterQA, 1);
  for (int step : {9, 15}) {
    press(step);
    EXPECT_EQ(line2->text(), QString()) << "step " << step;
  }
}

TEST_F(MainFrameSwitchingTest, TheLeavingPageHearsFirstAndLivesOn) {
  // The first page after the start leaves only the landing page.
  watchPages();
  ASSERT_EQ(shownPage(), frame->pages().landingsView.data());
  WorkflowModel::setWorkflowType(WorkflowKind::DisplayProfile, -1);
  press(16);
  EXPECT_EQ(switchText(switchJournal().filter(QRegularExpression(QStringLiteral("^left ")))), "left landingsView");
  switchJournal().clear();
  press(17);
  const int left = switchJournal().indexOf("left displayProfileOptionsView");
  const int shown = switchJournal().indexOf("shown displayProfileSettingsView");
  ASSERT_GE(left, 0);
  ASSERT_GT(shown, left);
  auto* options = qobject_cast<QWidget*>(frame->pages().displayProfileOptionsView.data());
  ASSERT_NE(options, nullptr);
  EXPECT_TRUE(options->isHidden());
  EXPECT_NE(options->parent(), nullptr);
  // Back to the first page: the same object comes back.
  press(16);
  EXPECT_EQ(shownPage(), options);
}

TEST_F(MainFrameSwitchingTest, PageDataControlsFollowTheKind) {
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfileEasy, 0);
  press(13);
  EXPECT_TRUE(hidden("_importButton"));
  EXPECT_TRUE(hidden("_saveButton"));
  EXPECT_TRUE(hidden("_settingsLabel"));
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
  press(6);
  EXPECT_EQ(child<QPushButton>("_importButton")->text(), QStringLiteral("Load"));
  EXPECT_EQ(child<QPushButton>("_importButton")->styleSheet(), QStringLiteral("mac_btn_left"));
  EXPECT_FALSE(hidden("_saveButton"));
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterQA, 1);
  press(9);
  EXPECT_EQ(child<QPushButton>("_importButton")->text(), QStringLiteral("Import Reference"));
  EXPECT_EQ(child<QPushButton>("_importButton")->styleSheet(), QStringLiteral("mac_btn_single"));
  EXPECT_FALSE(hidden("_importButton"));
  EXPECT_TRUE(hidden("_saveButton"));
  EXPECT_TRUE(hidden("_settingsLabel"));
  WorkflowModel::setWorkflowType(WorkflowKind::DataAnalysis, -1);
  press(36);
  EXPECT_EQ(child<QPushButton>("_importButton")->styleSheet(), QStringLiteral("mac_btn_single"));
  EXPECT_FALSE(hidden("_importButton"));
  EXPECT_TRUE(hidden("_saveButton"));
  press(38);
  EXPECT_FALSE(hidden("_resultsWidget"));
  EXPECT_EQ(frame->pages().dataCompareModel.data()->testChartInfo()->getTitle(),
            QStringLiteral("Data Analysis"));
  press(37);
  EXPECT_TRUE(hidden("_resultsWidget"));
}

TEST_F(MainFrameSwitchingTest, KindTwentyFiveHidesBackOnEveryStep) {
  for (int step : {12, 16, 17, 18}) {
    SCOPED_TRACE(step);
    WorkflowModel::setWorkflowType(WorkflowKind::Lighting, -1);
    press(step);
    EXPECT_TRUE(hidden("_backButton"));
    EXPECT_TRUE(hidden("_backLabel"));
    WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfileEasy, 0);
    press(step);
    EXPECT_FALSE(hidden("_backButton"));
    EXPECT_FALSE(hidden("_backLabel"));
  }
}

// A page that is gone (here deleted under the frame) leaves its step's area
// empty, logged once a visit.
TEST_F(MainFrameSwitchingTest, AMissingPageLeavesTheAreaEmptyAndLogsItOnce) {
  delete frame->pages().displayPatchSetView.data();
  ASSERT_EQ(frame->pages().displayPatchSetView.data(), nullptr);
  WorkflowModel::setWorkflowType(WorkflowKind::DisplayProfile, -1);
  watchPages();
  press(17);
  ASSERT_EQ(shownPage(), frame->pages().displayProfileSettingsView.data());
  ASSERT_NE(shownPage(), nullptr);
  const int before = switchLogCount(QStringLiteral("displayPatchSetView"));
  press(18);
  EXPECT_EQ(shownPage(), nullptr);
  EXPECT_TRUE(hidden("_titleWidget"));
  EXPECT_EQ(title(), QString());
  EXPECT_EQ(currentStep(), 18);
  EXPECT_EQ(switchLogCount(QStringLiteral("displayPatchSetView")), before + 1);
  EXPECT_TRUE(switchJournal().contains("left displayProfileSettingsView"));
}

TEST_F(MainFrameSwitchingTest, StepsWithoutAPageOfTheirOwnOnlyLog) {
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
  press(6);
  const QString before = title();
  for (const auto& [step, text] : std::vector<std::pair<int, QString>>{
           {32, "LoadCalibrationView is not defined for this configuration."},
           {33, "AdvancedEditorView is not defined for this configuration."}}) {
    SCOPED_TRACE(step);
    const int logged = switchLogCount(text);
    press(step);
    EXPECT_EQ(switchLogCount(text), logged + 1);
    EXPECT_EQ(shownPage(), nullptr);
    EXPECT_EQ(title(), before);
  }
}

TEST_F(MainFrameSwitchingTest, TheLandingPageHidesTheTitlePaneAndActions) {
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
  press(6);
  press(2);
  EXPECT_EQ(shownPage(), frame->pages().landingsView.data());
  EXPECT_TRUE(hidden("_titleWidget"));
  EXPECT_TRUE(hidden("_workflowFrame"));
  EXPECT_TRUE(hidden("_workflowActionFrame"));
  EXPECT_TRUE(hidden("_importButton"));
  EXPECT_TRUE(hidden("_saveButton"));
}

TEST_F(MainFrameSwitchingTest, StepExtrasReachTheirPages) {
  // The lighting page measures with the instrument the frame names: it has
  // the panel for it before it shows, and keeps that one.
  auto* lighting = real<LightingParametersView>(FRAME_PAGE(lightingParametersView));
  ASSERT_NE(lighting, nullptr);
  QString identifierShown;
  ZaDavIlluminant* panelShown = nullptr;
  SwitchOnShow lookAtLighting(lighting, [&] {
    panelShown = lighting->measurementPanel();
    identifierShown = panelShown ? QString::fromStdString(panelShown->identifier()) : QString();
  });
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
  const QString handheld3 = QString::fromStdString(KorvelDevice::kKvDeviceIdentifierZaDav3());
  const QString handheld = QString::fromStdString(KorvelDevice::kKvDeviceIdentifierZaDav());
  ASSERT_NE(handheld3, handheld);
  for (const auto& [instrument, identifier] :
       std::vector<std::pair<int, QString>>{{0, handheld3}, {1, handheld3}, {2, handheld}, {5, handheld}}) {
    SCOPED_TRACE(instrument);
    chartModelRecord().setMeasurementDevice(instrument);
    const QPointer<ZaDavIlluminant> before = lighting->measurementPanel();
    ASSERT_FALSE(before.isNull());
    identifierShown.clear();
    press(12);
    EXPECT_TRUE(before.isNull()) << "the page still has its old panel";
    EXPECT_EQ(identifierShown.toStdString(), identifier.toStdString());
    EXPECT_EQ(lighting->measurementPanel(), panelShown);
    EXPECT_EQ(shownPage(), lighting);
  }
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterTransmissiveProfile, 1);
  const QPointer<ZaDavIlluminant> before = lighting->measurementPanel();
  identifierShown.clear();
  press(66);
  EXPECT_TRUE(before.isNull());
  EXPECT_EQ(identifierShown.toStdString(), handheld3.toStdString());

  // The measurement page takes the view of the chart's instrument before it
  // shows (its own show would take it only after).
  auto* form = real<MeasurementWidgetForm>(FRAME_PAGE(measurementWidgetForm));
  ASSERT_NE(form, nullptr);
  WorkFlow::createInstance(WorkflowKind::PrinterProfilePro);
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
  MeasurementModel* measured = WorkFlow::getInstance()->measurementModel();
  ASSERT_NE(measured, nullptr);
  ASSERT_NE(measured->testChartInfo(), nullptr);
  MeasurementViewBase* viewShown = nullptr;
  SwitchOnShow lookAtForm(form, [&] { viewShown = form->currentView(); });
  measured->testChartInfo()->setMeasurementDevice(3);
  press(8);
  MeasurementViewBase* firstHandheld = form->currentView();
  ASSERT_NE(firstHandheld, nullptr);
  EXPECT_EQ(viewShown, firstHandheld);
  press(12);
  measured->testChartInfo()->setMeasurementDevice(0);
  press(8);
  ASSERT_NE(form->registry(), nullptr);
  MeasurementViewBase* thirdGeneration = form->registry()->viewForCurrentChart(measured);
  ASSERT_NE(thirdGeneration, nullptr);
  ASSERT_NE(thirdGeneration, firstHandheld);
  EXPECT_EQ(viewShown, thirdGeneration);
  EXPECT_EQ(shownPage(), form);

  // The scanning-table workflow shows its own step: its title, line and page.
  Tarvo3TransmissiveWorkflow* table = tableWorkflow();
  ASSERT_NE(table, nullptr);
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterTarvoTransmissiveProfile, 1);
  press(70);
  EXPECT_TRUE(table->pagesMade());
  ASSERT_FALSE(Tarvo3TransmissiveWorkflow::stepTitle(Step::TarvoTransMeasureMedia).isEmpty());
  EXPECT_EQ(title(), Tarvo3TransmissiveWorkflow::stepTitle(Step::TarvoTransMeasureMedia));
  EXPECT_EQ(child<QLabel>("_titleLabelLine2")->text(), Tarvo3TransmissiveWorkflow::stepSubtitle(Step::TarvoTransMeasureMedia));
  ASSERT_NE(table->page(Step::TarvoTransMeasureMedia), nullptr);
  EXPECT_EQ(shownPage(), table->page(Step::TarvoTransMeasureMedia));

  // The report's title: the display QA chart's for the display kinds, the
  // measured chart's for printer QA, else "QA Report".
  TestChartInfo* report = frame->pages().qAReportModel.data()->testChartInfo();
  ASSERT_NE(report, nullptr);
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
  press(15);
  EXPECT_EQ(report->getTitle(), QStringLiteral("QA Report"));
  TestChartInfo* displayChart = nullptr;
  ASSERT_TRUE(QMetaObject::invokeMethod(frame->pages().displayQAMeasurementModel.data(), "testChartInfo",
                                        Q_RETURN_ARG(TestChartInfo*, displayChart)));
  ASSERT_NE(displayChart, nullptr);
  displayChart->setTitle(QStringLiteral("Display chart"));
  WorkflowModel::setWorkflowType(WorkflowKind::DisplayQA, -1);
  press(15);
  EXPECT_EQ(report->getTitle(), QStringLiteral("Display chart"));
}

// ---- Next, Back, Home and help through every step of four kinds

struct SwitchWalkStep {
  int step;
  QString title;
  QString help;
};

struct SwitchWalkCase {
  int kind;
  std::vector<SwitchWalkStep> steps;
  // The pane's own state before its first step: the load-calibration button
  // carries no step, so pressing it leaves the pane before its first step
  // and the pane still offers a next one.
  bool paneBeforeFirstStep = false;
};

std::vector<SwitchWalkCase> switchWalkCases() {
  return {
      {1,
       {{16, "Display Settings", "DisplayProfileOptions"},
        {17, "Profile Settings", "DisplayProfileSettings"},
        {18, "Patch Set", "monitorpatchset"},
        {19, "Measurement", "DisplayMeasurement"},
        {20, "ICC Profile", "IccDisplayProfile"}}},
      {10,
       {{26, "Display QA Reference", "DisplayQAReference"},
        {27, "Display QA Measurement", "DisplayQAMeasurement"},
        {15, "Report", "QA Report"},
        {28, "Display QA Trending", "trending"}}},
      {11,
       {{29, "Select Display", "DisplayUniformity"},
        {30, "Display Uniformity Measurement", "DisplayUniformityMeasurement"},
        {31, "Display Uniformity Results", "DisplayUniformityResults"}}},
      {27, {{32, "", "loadcalibrationpage"}}, true},
  };
}

TEST_F(MainFrameSwitchingTest, NextBackAndHomeWalkEveryStepWithTitlesAndHelp) {
  for (const SwitchWalkCase& data : switchWalkCases()) {
    SCOPED_TRACE(data.kind);
    child<QLabel>("_titleLabel")->clear();
    enter(data.kind);
    ASSERT_EQ(view->stepOrder().size(), int(data.steps.size()));
    const int last = int(data.steps.size()) - 1;
    auto check = [&](int index) {
      const SwitchWalkStep& expected = data.steps[index];
      SCOPED_TRACE(expected.step);
      EXPECT_EQ(currentStep(), expected.step);
      if (!data.paneBeforeFirstStep) EXPECT_EQ(toNumber(view->stepOrder().at(index)->step), expected.step);
      if (!expected.title.isEmpty()) EXPECT_EQ(title(), expected.title);
      EXPECT_EQ(helpTopic(), expected.help);
      const bool next = index < last || data.paneBeforeFirstStep;
      EXPECT_EQ(child<QLabel>("_nextLabel")->text(), next ? QStringLiteral("Next") : QStringLiteral("Home"));
      EXPECT_EQ(child<QPushButton>("_nextButton")->styleSheet(),
                next ? QStringLiteral("wizard_btn_next") : QStringLiteral("wizard_btn_home"));
      EXPECT_EQ(child<QLabel>("_backLabel")->text(), index > 0 ? QStringLiteral("Previous") : QStringLiteral("Home"));
      EXPECT_EQ(child<QPushButton>("_backButton")->styleSheet(),
                index > 0 ? QStringLiteral("wizard_btn_back") : QStringLiteral("wizard_btn_home"));
    };
    check(0);
    for (int index = 1; index <= last; ++index) {
      child<QPushButton>("_nextButton")->click();
      check(index);
    }
    for (int index = last - 1; index >= 0; --index) {
      child<QPushButton>("_backButton")->click();
      check(index);
    }
    // Back on the first step goes home: the landing page.
    child<QPushButton>("_backButton")->click();
    EXPECT_EQ(currentStep(), 2);
    EXPECT_EQ(shownPage(), frame->pages().landingsView.data());
    EXPECT_TRUE(hidden("_titleWidget"));
  }
}

// Next reading "Home" on the basic display workflow's last step asks one
// question: the leave question over a run that no file keeps (Yes stays, No
// leaves), and only without one the pane's offer to build the profile first
// (No leaves). No profile is built unasked.
TEST_F(MainFrameSwitchingTest, NextReadingHomeAsksOneQuestion) {
  QStringList asked;
  bool stay = true;
  MessagePresenter::setAsker([&](QWidget*, const QString&, const QString& text) {
    asked << text;
    return stay;
  });
  WorkflowView::setQuestionPresenter([&](QWidget*, const QString&, const QString& text) {
    asked << text;
    return false;
  });
  int built = 0;
  WorkflowView::setDisplayLeaveCheck({[] { return true; }, [] { return false; }, [&] { ++built; }});
  // A finished run: one reading in each of the two passes.
  DisplayMeasurementInfo run;
  for (int type : {0, 1}) {
    KvCT::Patch patch;
    patch.addMeasuredColor(eIlluminationEmissive, new KvCT::XYZColorValue(95, 100, 108));
    run.setPatches(type, {patch});
  }
  MeasurementWidgetForm::followDisplayRuns(&run, nullptr);
  struct Case {
    const char* name;
    bool unsaved, stay;
    const char* question;
    bool leaves;
  };
  const Case cases[] = {
      {"a run in no file, Yes", true, true, "no profile or measurement file keeps its readings", false},
      {"a run in no file, No", true, false, "no profile or measurement file keeps its readings", true},
      {"a run kept in a file", false, false, "A profile file has not yet been created", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    enter(3);
    for (int i = 0; i < 10 && child<QLabel>("_nextLabel")->text() != QStringLiteral("Home"); ++i)
      child<QPushButton>("_nextButton")->click();
    ASSERT_EQ(child<QLabel>("_nextLabel")->text(), QStringLiteral("Home"));
    const int last = currentStep();
    if (c.unsaved)
      run.patches(0)[0].addMeasuredColor(eIlluminationEmissive, new KvCT::XYZColorValue(95, 100, 108));
    else
      run.keepReadingsAsTheyStand();
    stay = c.stay;
    asked.clear();
    child<QPushButton>("_nextButton")->click();
    ASSERT_EQ(asked.size(), 1) << switchText(asked);
    EXPECT_TRUE(asked.first().contains(QLatin1String(c.question))) << asked.first().toStdString();
    EXPECT_EQ(currentStep(), c.leaves ? 2 : last);
    EXPECT_EQ(built, 0);
  }
  MeasurementWidgetForm::followDisplayRuns(nullptr, nullptr);
  WorkflowView::setQuestionPresenter({});
  MessagePresenter::setAsker({});
}

TEST_F(MainFrameSwitchingTest, NextOnTheLastStepGoesHome) {
  enter(11);
  child<QPushButton>("_nextButton")->click();
  child<QPushButton>("_nextButton")->click();
  ASSERT_EQ(currentStep(), 31);
  chartModelRecord().setTitle(QStringLiteral("Old chart"));
  // The program's own options model says it dropped the measurements.
  QSignalSpy displayResets(frame->pages().displayProfileOptionsModel.data(), SIGNAL(sgResetProfile()));
  ASSERT_TRUE(displayResets.isValid());
  child<QPushButton>("_nextButton")->click();
  EXPECT_EQ(currentStep(), 2);
  QWidget* landing = qobject_cast<QWidget*>(frame->pages().landingsView.data());
  EXPECT_EQ(shownPage(), landing);
  EXPECT_NE(chartModelRecord().getTitle(), QStringLiteral("Old chart"));
  EXPECT_EQ(displayResets.count(), 1);
  // Home while the landing page shows changes nothing more: the chart and
  // the display measurements are left as they are.
  chartModelRecord().setTitle(QStringLiteral("Old chart"));
  watchPages();
  switchJournal().clear();
  ASSERT_TRUE(QMetaObject::invokeMethod(frame.get(), "onHomeButtonClicked"));
  EXPECT_EQ(chartModelRecord().getTitle(), QStringLiteral("Old chart"));
  EXPECT_EQ(displayResets.count(), 1);
  EXPECT_EQ(currentStep(), 2);
  EXPECT_EQ(shownPage(), landing);
  EXPECT_TRUE(switchJournal().isEmpty()) << switchJournal().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(child<QWidget>("splitter")->styleSheet(), QStringLiteral("splitterHorWorkflow"));
}

struct SwitchHelpCase {
  int kind;
  int step;
  QString topic;
};

TEST_F(MainFrameSwitchingTest, HelpTopicsFollowTheFirstMatchingRule) {
  const std::vector<SwitchHelpCase> cases = {
      {13, 6, "PrinterQA"},
      {9, 6, "linearization"},
      {13, 7, "controlwedgeWorkflowPage"},
      {13, 15, "qaresultforprinter"},
      {18, 57, "DefineChart"},
      {2, 18, "monitorpatchset"},
      {6, 18, "monitorpatchset"},
      {2, 16, "projDisplayProfileOptions"},
      {4, 16, "projDisplayProfileOptions"},
      {2, 23, "proj"},
      {1, 16, "DisplayProfileOptions"},
      {26, 58, "patchseteditor"},
      {28, 33, "advancededitorpage"},
      {29, 59, "transmissivetestchart1"},
      {29, 62, "profilesettings"},
      {29, 66, "lightingparameters"},
      {29, 67, "iccprofile"},
      {6, 7, "TestChart"},
  };
  for (const SwitchHelpCase& data : cases) {
    SCOPED_TRACE(QStringLiteral("kind %1 step %2").arg(data.kind).arg(data.step).toStdString());
    WorkFlow::createInstance(toWorkflowKind(data.kind));
    WorkflowModel::setWorkflowType(toWorkflowKind(data.kind), 1);
    press(data.step);
    EXPECT_EQ(helpTopic(), data.topic);
  }
}

TEST_F(MainFrameSwitchingTest, PageDataButtonsSendTheShownStep) {
  QList<int> imports;
  QList<int> saves;
  QObject::connect(frame.get(), &MainFrame::sgImportButtonPressed, [&](Step step) { imports << toNumber(step); });
  QObject::connect(frame.get(), &MainFrame::sgSaveButtonPressed, [&](Step step) { saves << toNumber(step); });
  // The settings page takes both presses; its dialogs are cancelled.
  QStringList captions;
  WorkflowFileDialog::setChooser([&](WorkflowFileDialog::Mode, QWidget*, const QString& caption, const QString&,
                                     const QString&) {
    captions << caption;
    return QString();
  });
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
  press(13);
  child<QPushButton>("_importButton")->click();
  child<QPushButton>("_saveButton")->click();
  press(47);
  child<QPushButton>("_importButton")->click();
  EXPECT_EQ(imports, (QList<int>{13, 0}));
  EXPECT_EQ(saves, (QList<int>{13}));
  EXPECT_TRUE(captions.contains(QStringLiteral("Select Profile Settings")));
  EXPECT_TRUE(captions.contains(QStringLiteral("Save profile settings")));
  WorkflowFileDialog::setChooser({});
}

TEST_F(MainFrameSwitchingTest, UnknownWorkflowButtonCodesAreLogged) {
  const QString text = QStringLiteral("MainFrame::onEnableWorkflowButton(): Unknown button code.");
  const int before = switchLogCount(text);
  ASSERT_TRUE(QMetaObject::invokeMethod(frame.get(), "onEnableWorkflowButton", Q_ARG(int, 3), Q_ARG(bool, true)));
  EXPECT_EQ(switchLogCount(text), before + 1);
  ASSERT_TRUE(QMetaObject::invokeMethod(frame.get(), "onEnableWorkflowButton", Q_ARG(int, 1), Q_ARG(bool, false)));
  EXPECT_EQ(switchLogCount(text), before + 1);
}

// ---- Easy mode, the workflow-file buttons and the left pane

TEST_F(MainFrameSwitchingTest, EasyModeShowsHelpAndHidesTheNavigationButtons) {
  auto* stack = child<SlidingStackedWidget>("leftAssetStackWidget");
  // The pane ignores a slide asked for while one runs, as the frame's start
  // may still be sliding on a loaded machine: the slide below starts idle.
  ASSERT_TRUE(switchWaitFor([&] { return stack->findChildren<QAbstractAnimation*>().isEmpty(); }));
  WorkflowSettings::instance()->setUseEasyMode(true);
  enter(6, 1);
  EXPECT_TRUE(gHelpPaneShown);
  for (const char* name : {"_helpButton", "_assetsButton", "_loadWorkflowButton", "_saveWorkflowButton"})
    EXPECT_TRUE(hidden(name)) << name;
  EXPECT_FALSE(hidden("_homeButton"));
  EXPECT_TRUE(switchWaitFor([&] { return stack->currentIndex() == 5; }));

  WorkflowSettings::instance()->setUseEasyMode(false);
  enter(6, 1);
  EXPECT_FALSE(gHelpPaneShown);
  for (const char* name : {"_helpButton", "_assetsButton", "_loadWorkflowButton", "_saveWorkflowButton"})
    EXPECT_FALSE(hidden(name)) << name;
  EXPECT_TRUE(switchWaitFor([&] { return stack->currentIndex() == 0; }));

  for (int kind : {10, 11, 12, 14, 25, 26, 27, 28}) {
    SCOPED_TRACE(kind);
    enter(kind, -1);
    EXPECT_TRUE(hidden("_loadWorkflowButton"));
    EXPECT_TRUE(hidden("_saveWorkflowButton"));
    EXPECT_FALSE(hidden("_helpButton"));
    EXPECT_FALSE(hidden("_assetsButton"));
  }
}

TEST_F(MainFrameSwitchingTest, KindsWithoutPageDataDisableTheWorkflowFileButtons) {
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfileEasy, 0);
  press(13);
  EXPECT_FALSE(child<QWidget>("_loadWorkflowButton")->isEnabled());
  EXPECT_FALSE(child<QWidget>("_saveWorkflowButton")->isEnabled());
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
  press(13);
  EXPECT_TRUE(child<QWidget>("_loadWorkflowButton")->isEnabled());
  EXPECT_TRUE(child<QWidget>("_saveWorkflowButton")->isEnabled());
  ASSERT_TRUE(QMetaObject::invokeMethod(frame.get(), "onEnableWorkflowButton", Q_ARG(int, 2), Q_ARG(bool, false)));
  EXPECT_FALSE(child<QWidget>("_saveWorkflowButton")->isEnabled());
  EXPECT_TRUE(child<QWidget>("_loadWorkflowButton")->isEnabled());
}

TEST_F(MainFrameSwitchingTest, StepsLeaveTheSavedWorkflowsAndThePatchViewerForTheAssets) {
  auto* stack = child<SlidingStackedWidget>("leftAssetStackWidget");
  stack->setSpeed(20);
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
  stack->setCurrentIndex(3);
  for (const char* name : {"_assetsButton", "_homeButton", "_helpButton"}) child<QWidget>(name)->hide();
  press(7);
  EXPECT_TRUE(switchWaitFor([&] { return stack->currentIndex() == 0; }));
  for (const char* name : {"_assetsButton", "_homeButton", "_helpButton"}) EXPECT_FALSE(hidden(name)) << name;

  // The patch viewer stays for the patch set, chart and measurement steps.
  stack->setCurrentIndex(6);
  for (int step : {6, 7, 8}) {
    press(step);
    EXPECT_FALSE(switchWaitFor([&] { return stack->currentIndex() != 6; }, 300));
  }
  press(13);
  EXPECT_TRUE(switchWaitFor([&] { return stack->currentIndex() == 0; }));

  // Kinds without page data leave the pane as it is.
  stack->setCurrentIndex(3);
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfileEasy, 0);
  press(13);
  EXPECT_FALSE(switchWaitFor([&] { return stack->currentIndex() != 3; }, 300));
}

// Home while the left pane still slides to the assets (a workflow opened
// a moment ago): the slide's end does not take the landing page's workflow
// selector away again.
TEST_F(MainFrameSwitchingTest, HomeWhileTheLeftPaneSlidesEndsOnTheWorkflowSelector) {
  auto* stack = child<SlidingStackedWidget>("leftAssetStackWidget");
  ASSERT_TRUE(switchWaitFor([&] { return stack->findChildren<QAbstractAnimation*>().isEmpty(); }));
  WorkflowSettings::instance()->setUseEasyMode(false);
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
  stack->setCurrentIndex(3);
  press(7);
  ASSERT_FALSE(stack->findChildren<QAbstractAnimation*>().isEmpty()) << "the pane does not slide to the assets";
  ASSERT_TRUE(QMetaObject::invokeMethod(frame.get(), "onHomeButtonClicked"));
  QWidget* selector = child<QWidget>("workflowPage");
  EXPECT_FALSE(switchWaitFor([&] { return stack->currentWidget() != selector; }, 1500))
      << "the pane shows page " << stack->currentIndex();
  EXPECT_TRUE(stack->findChildren<QAbstractAnimation*>().isEmpty());
  EXPECT_FALSE(selector->isHidden());
  EXPECT_EQ(selector->pos(), QPoint(0, 0));
  for (const char* name : {"assetsPage", "myWorkflowPage"})
    EXPECT_TRUE(child<QWidget>(name)->isHidden()) << name;
}

// A printer patch-set page that is gone is made again, over the frame's
// patch set and wired, on the first visit of a kind that shows it; then kept.
TEST_F(MainFrameSwitchingTest, AMissingPatchSetPageIsMadeOnceOnItsFirstVisit) {
  delete frame->pages().patchSetView.data();
  ASSERT_EQ(frame->pages().patchSetView, nullptr);
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterQA, 1);
  press(6);
  EXPECT_EQ(frame->pages().patchSetView, nullptr);
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
  press(6);
  auto* patchSetView = frame->pages().patchSetView.data();
  ASSERT_NE(patchSetView, nullptr);
  EXPECT_EQ(shownPage(), patchSetView);
  // Wired again: the frame's Load button on its step reaches it.
  EXPECT_TRUE(QObject::disconnect(frame.get(), &MainFrame::sgImportButtonPressed, patchSetView,
                                  &PatchSetView::onImportButtonPressed));
  press(7);
  press(6);
  EXPECT_EQ(frame->pages().patchSetView, patchSetView);
  EXPECT_EQ(shownPage(), patchSetView);
}

// ---- The shipped help pages

// The bundle's English help folder, where the build installs the pages.
QString switchShippedHelpFolder() {
  return QStringLiteral(VDT_BUNDLE_ROOT "/Verdanto Display.app/Contents/Resources/Help/en");
}

// The heading a shipped page opens with, as the panel shows it.
QString switchPageHeading(const QString& topic) {
  QFile file(switchShippedHelpFolder() + QLatin1Char('/') + topic + HelpView::kPageSuffix);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QRegularExpressionMatch heading =
      QRegularExpression(QStringLiteral("<h1>(.*)</h1>")).match(QString::fromUtf8(file.readAll()));
  return heading.hasMatch() ? heading.captured(1).replace(QStringLiteral("Ondrana"),
                                                          Customization::instance()->applicationName())
                            : QString();
}

TEST_F(MainFrameSwitchingTest, EachStepShowsItsShippedHelpPage) {
  auto* help = frame->findChild<HelpView*>();
  ASSERT_NE(help, nullptr);
  // The panel's own lookup reaches the bundle's folder.
  ASSERT_GE(help->searchPaths().size(), 2);
  EXPECT_EQ(QFileInfo(help->searchPaths().at(1)).canonicalFilePath(),
            QFileInfo(switchShippedHelpFolder()).canonicalFilePath());

  // Every kind a start button starts, but those of the printer-match edition
  // (21 to 24) and the scanning-table transmissive kind (30), whose workflow
  // names its own topics.
  const std::vector<int> kinds = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
                                  25, 26, 27, 28, 29};
  QStringList missing;
  int checked = 0;
  // Next past a film route's light box read in no part asks first; the walk
  // goes on to the next step's help. Nothing else is asked.
  QStringList asked;
  MessagePresenter::setAsker([&](QWidget*, const QString&, const QString& text) {
    if (!text.startsWith(QLatin1String("The light box is not measured yet")))
      asked << text;
    return false;
  });
  for (int kind : kinds) {
    SCOPED_TRACE(kind);
    enter(kind, 1);
    const int steps = int(view->stepOrder().size());
    for (int index = 0; index < qMax(steps, 1); ++index) {
      if (index > 0) child<QPushButton>("_nextButton")->click();
      const QString topic = helpTopic();
      SCOPED_TRACE(QStringLiteral("step %1 topic '%2'").arg(currentStep()).arg(topic).toStdString());
      const QString heading = switchPageHeading(topic);
      if (topic.isEmpty() || heading.isEmpty()) {
        missing << QStringLiteral("%1/%2:%3").arg(kind).arg(currentStep()).arg(topic);
        continue;
      }
      EXPECT_TRUE(help->textBrowser()->toPlainText().startsWith(heading)) << heading.toStdString();
      ++checked;
    }
  }
  MessagePresenter::setAsker({});
  EXPECT_TRUE(missing.isEmpty()) << missing.join(QLatin1Char(' ')).toStdString();
  EXPECT_TRUE(asked.isEmpty()) << asked.join(QLatin1Char('|')).toStdString();
  EXPECT_GT(checked, 40);
}

TEST_F(MainFrameSwitchingTest, EveryHoverTopicHasAShippedHelpPage) {
  auto* help = frame->findChild<HelpView*>();
  ASSERT_NE(help, nullptr);
  QList<QWidget*> widgets = frame->findChildren<QWidget*>();
  // The landing page has no parent of its own.
  if (auto* landing = qobject_cast<QWidget*>(frame->pages().landingsView.data()))
    widgets << landing << landing->findChildren<QWidget*>();
  QSet<QString> topics;
  for (QWidget* widget : widgets)
    if (!widget->whatsThis().isEmpty()) topics.insert(widget->whatsThis());
  ASSERT_FALSE(topics.isEmpty());
  for (const QString& topic : topics) {
    SCOPED_TRACE(topic.toStdString());
    const QString heading = switchPageHeading(topic);
    ASSERT_FALSE(heading.isEmpty());
    help->showTopic(topic);
    EXPECT_TRUE(help->textBrowser()->toPlainText().startsWith(heading));
  }
}

} // namespace

#include "MainFrameSwitchingTest.moc"
