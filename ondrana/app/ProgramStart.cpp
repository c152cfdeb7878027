#include "app/ProgramStart.h"

#include "settings/AutoUpdater.h"
#include "settings/CrossLibraryLinker.h"
#include "app/Customization.h"
#include "formats/cgats/CGATSWrapper.h"
#include "formats/cxf3/CxfWrapper.h"
#include "instruments/DeviceIdentifiers.h"
#include "instruments/DeviceSDKWrapper.h"
#include "core/DisplayMeasurementInfo.h"
#include "app/DisplayModelFactory.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "display/DisplayProfileUtil.h"
#include "display/DisplayTimings.h"
#include "display/DisplayQAReferenceInfo.h"
#include "widgets/DisplayStandardPatchSetModel.h"
#include "display/DisplayUniformityInfo.h"
#include "engine/Exception.h"
#include "core/Logger.h"
#include "app/MainFrame.h"
#include "app/ModelFactory.h"
#include "core/MultiLogger.h"
#include "settings/OndranaSettings.h"
#include "settings/PowerAwareApplication.h"
#include "app/ProgramRegistration.h"
#include "widgets/QOcProxyStyle.h"
#include "charts/PathHandler.h"
#include "workflow/StringsFactory.h"
#include "widgets/TestChartWrapper.h"
#include "settings/Tracker.h"
#include "settings/Utilities.h"
#include "engine/VantorSDKWrapper.h"
#include "workflow/WorkFlow.h"
#include "core/WorkflowSettings.h"
#include "settings/WorkspaceUtilities.h"

#include "TerminationSignals.h"

#include <QCursor>
#include <QFile>
#include <QLocale>
#include <QPixmap>
#include <QSplashScreen>
#include <QTimer>
#include <QTranslator>

// At file scope: Q_INIT_RESOURCE names the resource file's initialiser.
static void initProgramResources() { Q_INIT_RESOURCE(ProgramResources); }

namespace {

Logger* programLog() { return Logger::instance(Customization::instance()->applicationName() + QLatin1String("Logger.txt")); }

// Ends the start when the crash hook has fired while events were processed.
struct StartAborted {};
// The session's end or a Ctrl+C came while the start was still going on.
struct StartEndedBySignal {};

// What the start makes from the services on, destroyed in the reverse order
// of their dependencies: the main frame and the models it made first, then
// the factories, then what they point into.
struct ProgramObjects {
  std::unique_ptr<DeviceSDKWrapper> deviceSDK;
  std::unique_ptr<TestChartWrapper> chartWrapper;
  std::unique_ptr<ModelFactory> modelFactory;
  std::unique_ptr<DisplayMeasurementInfo> measurementInfo;
  std::unique_ptr<DisplayQAReferenceInfo> qaReferenceInfo;
  std::unique_ptr<DisplayUniformityInfo> uniformityInfo;
  std::unique_ptr<DisplayModelFactory> displayModelFactory;
  std::unique_ptr<MainFrame> mainFrame;
  bool stringsFactoryMade = false;

  ~ProgramObjects() {
    mainFrame.reset();
    displayModelFactory.reset();
    modelFactory.reset();
    chartWrapper.reset();
    deviceSDK.reset();
    if (stringsFactoryMade)
      StringsFactory::deleteInstance();
    uniformityInfo.reset();
    qaReferenceInfo.reset();
    measurementInfo.reset();
  }
};

class SplashMessages {
 public:
  SplashMessages(QSplashScreen& splash, int color) : splash_(splash), color_(Qt::GlobalColor(color)) {}
  void show(const QString& text) { splash_.showMessage(text, Qt::AlignBottom | Qt::AlignLeft, color_); }

 private:
  QSplashScreen& splash_;
  QColor color_;
};

} // namespace

QStringList translationFileNames(const QString& locale) {
  return {Customization::instance()->translationFilePrefix() + locale, QStringLiteral("qt_") + locale,
          QStringLiteral("qtbase_") + locale};
}

std::array<std::unique_ptr<QTranslator>, 3> installTranslators(const QString& folder, const QString& locale) {
  static const char* const failures[] = {
      QT_TRANSLATE_NOOP("QObject", "Could not load localization file '%1/%2'."),
      QT_TRANSLATE_NOOP("QObject", "Could not load Qt localization file '%1/%2'."),
      QT_TRANSLATE_NOOP("QObject", "Could not load Qt Base localization file '%1/%2'."),
  };
  const QStringList names = translationFileNames(locale);
  // The program and Qt are written in English: under an English or the "C"
  // locale a file that is not there leaves nothing untranslated.
  const QLocale::Language language = QLocale(locale).language();
  const bool sourceLanguage = language == QLocale::C || language == QLocale::English;
  std::array<std::unique_ptr<QTranslator>, 3> translators;
  for (int i = 0; i < 3; ++i) {
    translators[i] = std::make_unique<QTranslator>();
    if (translators[i]->load(names[i], folder))
      continue;
    const QString text = QString::fromLatin1(failures[i]).arg(folder, names[i]);
    if (sourceLanguage)
      programLog()->info(text + QStringLiteral(" The program runs in English."));
    else
      programLog()->error(LOG_LOCATION, text);
  }
  for (const auto& translator : translators)
    QCoreApplication::installTranslator(translator.get());
  return translators;
}

int runProgram(int argc, char** argv, const StartOptions& options) {
  QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
  PowerAwareApplication app(argc, argv, options.instanceKey);
  initProgramResources();
  // A second instance leaves before it touches any log or window of the first.
  if (app.isRunning())
    return 0;

  const QString resources =
      options.resourcesFolder.isEmpty() ? WorkspaceUtilities::resourcesPath() : options.resourcesFolder;
  // The first use of the customisation: it makes the suite edition's object.
  Logger* log = programLog();
  Customization* customization = Customization::instance();

  const QString locale = Utilities::normalizedChineseLocale(QLocale::system().name());
  const auto translators = installTranslators(resources + QLatin1String("/Translations"), locale);

  QCoreApplication::setOrganizationName(customization->organizationName());
  QCoreApplication::setApplicationName(customization->applicationName());
  KvCT::ColorToolsLogger::getInstance();

  const QPixmap splashPixmap(customization->styleResourcePrefix() + QLatin1String("Ondrana_Splash.png"));
  QSplashScreen splash(splashPixmap);
  SplashMessages splashMessages(splash, customization->splashMessageColor());
  splash.show();

  QApplication::setStyle(new QOcProxyStyle);

  QFile styleSheet(options.styleSheetPath);
  if (!styleSheet.open(QIODevice::ReadOnly))
    return -1;
  app.setStyleSheet(QString::fromLatin1(styleSheet.readAll().constData()));

  CrossLibraryLinker linker;
  PathHandler::setPath("IMAGES", resources + QLatin1String("/Images"));
  WorkspaceUtilities::createSpotColorsFolder();
  // The display check reads the printed standards' layouts from the
  // workspace, and print QA its wedges' references; the program brings its
  // own copies.
  DisplayStandardPatchSetModel::installShippedStandards(resources);

  splashMessages.show(QObject::tr("Starting application..."));
  QCoreApplication::processEvents();

  StringsFactory::instance()->loadStrings();

  if (customization->allowsUsageTracking()) {
    OndranaSettings* settings = OndranaSettings::instance();
    if (!settings->contains(QStringLiteral("AllowAnalytics")))
      settings->setAllowAnalytics(WorkFlow::showQuestion(
          QObject::tr("Would you like to allow Korvel to collect anonymous usage data for analytics and diagnostic "
                      "purposes? The data is anonymized and does not include any image data.")));
    if (settings->allowAnalytics())
      Tracker::instance()->postSystemInfo();
  } else {
    OndranaSettings::instance()->setAllowAnalytics(false);
  }

  // From here on an exception ends the program with 2, also one that escapes
  // an event handler while the program runs.
  const QString exceptionTypeName =
      vdt::desktop::GuardedApplication::describe(std::make_exception_ptr(Exception(QString())), QString()).type;
  bool failed = false;
  bool endedBySignal = false;
  vdt::desktop::GuardedApplication::setCrashHook([&](const vdt::desktop::CrashReport& report) {
    if (report.type == exceptionTypeName)
      log->error(LOG_LOCATION, report.message);
    failed = true;
    QCoreApplication::exit(2);
  });
  const auto processEvents = [&failed, &endedBySignal] {
    QCoreApplication::processEvents();
    if (failed)
      throw StartAborted();
    if (endedBySignal)
      throw StartEndedBySignal();
  };

  // The session's end (SIGTERM) and Ctrl+C (SIGINT) end the program as a
  // quit does, so that whatever a quit puts back is put back. A signal while
  // a box of the start is open closes it (a quit leaves every event loop)
  // and ends the start; one before the event loop runs ends it as soon as
  // it starts.
  const vdt::desktop::TerminationSignals terminationSignals([log, &endedBySignal](int signal) {
    log->info(QStringLiteral("Signal %1: the program ends.").arg(signal));
    endedBySignal = true;
    QCoreApplication::quit();
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
  });

  int exitCode = 0;
  {
    ProgramObjects objects;
    try {
      WorkflowSettings::instance();
      CGATSWrapper::keepOptionsAsideWhenUnreadable();
      // A settings file that did not read whole was set aside: the user is
      // told once which, and where it is now.
      for (const QString& notice : BaseSettings::takeSetAsideNotices()) {
        if (endedBySignal)
          break;
        WorkFlow::showWarning(notice);
      }
      if (endedBySignal)
        throw StartEndedBySignal();
      StringsFactory::instance();
      objects.stringsFactoryMade = true;
      CxfWrapper* cxf = CxfWrapper::instance();
      VantorSDKWrapper::instance();

      // The controllers compare with copies of the framework's texts, made
      // before any of them exists.
      KorvelDevice::initializeControllerConstants();
      objects.deviceSDK = std::make_unique<DeviceSDKWrapper>();
      objects.deviceSDK->open();
      // The pauses that wait on an instrument or a screen keep the pace of
      // the instruments' world: a person's, or a test's fraction of it.
      const double pace = Utilities::devicePace();
      Utilities::setPauseFraction(pace);
      DisplayTimings::setCurrent(DisplayTimings{}.atPace(pace));

      // Every folder fills the extension points it serves before the
      // factories and the frame ask for them.
      registerProgramServices();

      objects.chartWrapper = std::make_unique<TestChartWrapper>();
      objects.modelFactory = std::make_unique<ModelFactory>(objects.chartWrapper.get(), cxf);

      objects.measurementInfo = std::make_unique<DisplayMeasurementInfo>();
      objects.qaReferenceInfo = std::make_unique<DisplayQAReferenceInfo>();
      objects.uniformityInfo = std::make_unique<DisplayUniformityInfo>();
      objects.displayModelFactory =
          std::make_unique<DisplayModelFactory>(DisplayProfileOptionsInfo::instance(), objects.measurementInfo.get(),
                                                objects.qaReferenceInfo.get(), objects.uniformityInfo.get());

      if (WorkflowSettings::instance()->checkUpdatesAtStartup() && Utilities::updateCheckAllowed()) {
        splashMessages.show(QObject::tr("Check for updates..."));
        processEvents();
        AutoUpdater updater;
        updater.initialize(Customization::instance()->updateUrl());
        updater.checkForUpdates(false);
      }

      splashMessages.show(QObject::tr("Loading user interface..."));
      QCursor::setPos(splash.pos() + QPoint(248, 110));
      processEvents();

      // A display left in a measuring run's stand-in by a run that died
      // wears its own profile again before anything is drawn through it.
      DisplayProfileUtil::putBackAfterRunsThatDied();

      objects.mainFrame =
          std::make_unique<MainFrame>(objects.modelFactory.get(), objects.displayModelFactory.get(), cxf);
      // One line naming what no folder has registered yet: the frame's
      // roles without a maker and the empty hooks.
      programLog()->info(QStringLiteral("Not registered: %1")
                             .arg((objects.mainFrame->missingPages() + unfilledHooks()).join(QStringLiteral(", "))));
      splash.finish(objects.mainFrame.get());
      objects.mainFrame->setWindowTitle(customization->applicationName());
      objects.mainFrame->show();
      if (options.whenShown)
        options.whenShown(*objects.mainFrame);

      // A signal the start's own waits took in: the loop ends as it begins,
      // with the frame's quit.
      if (endedBySignal)
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
      if (!failed)
        QCoreApplication::exec();
      if (failed)
        exitCode = 2;
    } catch (const StartEndedBySignal&) {
      log->info(QStringLiteral("The start ended at the signal."));
    } catch (const Exception& error) {
      log->error(LOG_LOCATION, error.message());
      exitCode = 2;
    } catch (...) {
      // Reported already when the crash hook ended the start.
      exitCode = 2;
    }
  }
  vdt::desktop::GuardedApplication::setCrashHook({});
  return exitCode;
}
