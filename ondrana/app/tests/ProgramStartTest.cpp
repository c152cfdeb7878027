#include "app/ProgramStart.h"
#include "ExportedFunctions.h"

#include "Binder.h"
#include "app/Customization.h"
#include "widgets/DisplayStandardPatchSetModel.h"
#include "engine/Exception.h"
#include "core/BaseSettings.h"
#include "core/FolderUtils.h"
#include "core/Logger.h"
#include "app/MainFrame.h"
#include "NamedLock.h"
#include "settings/MessagePresenter.h"
#include "settings/OndranaSettings.h"
#include "workflow/StringsFactory.h"
#include "TestSupport.h"
#include "settings/Utilities.h"
#include "core/WorkflowSettings.h"
#include "settings/WorkspaceUtilities.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QSettings>
#include <QTimer>
#include <QEventLoop>
#include <QTranslator>

#include <gtest/gtest.h>

#include <stdexcept>

#include <csignal>
#include <unistd.h>

namespace {

// The program as the bundle starts it: the executable's name, nothing else.
int startProgram(const StartOptions& options) {
  static char name[] = "Verdanto Display";
  char* argv[] = {name, nullptr};
  return runProgram(1, argv, options);
}

QString startLogName() { return Customization::instance()->applicationName() + QStringLiteral("Logger.txt"); }

QString startLogPath() { return QDir::cleanPath(FolderUtils::instance()->logFolder() + startLogName()); }

QStringList startLogLines() {
  QFile file(startLogPath());
  if (!file.open(QIODevice::ReadOnly))
    return {};
  return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList startLogLinesWith(const QString& text) { return startLogLines().filter(text); }

// Ends the event loop as soon as it runs.
void quitWhenRunning(MainFrame&) { QTimer::singleShot(0, qApp, &QCoreApplication::quit); }

// Copies the named files of the bundle's translations into folder.
void copyTranslations(const QString& folder, const QStringList& names) {
  for (const QString& name : names) {
    const QString from = QStringLiteral(VDT_PROGRAM_TRANSLATIONS "/") + name;
    ASSERT_TRUE(QFile::copy(from, folder + QLatin1Char('/') + name)) << from.toStdString();
  }
}

const QStringList kGermanQtFiles = {"qt_de.qm", "qtbase_de.qm", "qtscript_de.qm", "qtmultimedia_de.qm",
                                    "qtxmlpatterns_de.qm"};

} // namespace

TEST(ProgramStart, ASecondInstanceLeavesWithZeroBeforeTouchingTheLog) {
  const QString key = QStringLiteral("ProgramStartSecondInstance");
  vdt::desktop::NamedLock firstInstance(key + QStringLiteral(".instance"));
  ASSERT_TRUE(firstInstance.tryLock());
  QFile::remove(startLogPath());
  bool shown = false;
  StartOptions options;
  options.instanceKey = key;
  options.whenShown = [&shown](MainFrame& frame) {
    shown = true;
    quitWhenRunning(frame);
  };
  EXPECT_EQ(startProgram(options), 0);
  EXPECT_FALSE(shown);
  EXPECT_FALSE(QFileInfo::exists(startLogPath()));
}

TEST(ProgramStart, AMissingStyleSheetLeavesWithMinusOneBeforeAnyService) {
  OndranaSettings::instance()->remove(QStringLiteral("AllowAnalytics"));
  StartOptions options;
  options.styleSheetPath = vdt::test::makeTempFolder() + QStringLiteral("/stylesheet.qss");
  bool shown = false;
  options.whenShown = [&shown](MainFrame& frame) {
    shown = true;
    quitWhenRunning(frame);
  };
  EXPECT_EQ(startProgram(options), -1);
  EXPECT_FALSE(shown);
  // Neither the workspace nor the shared texts nor the settings were touched.
  EXPECT_FALSE(QFileInfo::exists(WorkspaceUtilities::spotColorsPath()));
  EXPECT_TRUE(StringsFactory::instance()->patchSetsGroup.isEmpty());
  EXPECT_FALSE(OndranaSettings::instance()->contains(QStringLiteral("AllowAnalytics")));
  StringsFactory::deleteInstance();
}

TEST(ProgramStart, ANormalRunEndsWithZeroAndStoresNoUsageDataWithoutAsking) {
  OndranaSettings::instance()->setAllowAnalytics(true);
  QString title;
  bool boxShown = true;
  StartOptions options;
  options.whenShown = [&](MainFrame& frame) {
    title = frame.windowTitle();
    boxShown = false;
    for (QWidget* widget : QApplication::topLevelWidgets())
      boxShown = boxShown || (qobject_cast<QMessageBox*>(widget) && widget->isVisible());
    quitWhenRunning(frame);
  };
  EXPECT_EQ(startProgram(options), 0);
  EXPECT_EQ(title, "Verdanto Display");
  EXPECT_FALSE(boxShown);
  EXPECT_FALSE(OndranaSettings::instance()->allowAnalytics());
  EXPECT_TRUE(QFileInfo::exists(WorkspaceUtilities::spotColorsPath()));
  // Every start stores it again, whatever was stored before.
  OndranaSettings::instance()->setAllowAnalytics(true);
  EXPECT_EQ(startProgram(options), 0);
  EXPECT_FALSE(OndranaSettings::instance()->allowAnalytics());
}

// The workflow settings file re-encoded as a text editor's "Unicode"
// (UTF-16), in place when the program starts: the start sets it aside
// unchanged, runs on the default settings and tells the user once, in a box
// and in the program log, which file was set aside and where it is now.
TEST(ProgramStartOnDamagedSettings, AWorkflowSettingsFileInAnotherEncodingIsSetAsideAndTheUserTold) {
  const QString folder = FolderUtils::instance()->productDataFolder();
  const QString file = folder + QStringLiteral("RuDaR2WorkflowSettings.ini");
  const QByteArray unicode = vdt::test::readFile(QStringLiteral(SETTINGS_FIXTURES "/RuDaR2WorkflowSettings-utf16.ini"));
  ASSERT_FALSE(unicode.isEmpty());
  ASSERT_TRUE(FolderUtils::instance()->ensureFolder(folder));
  vdt::test::writeFile(file, unicode);
  QStringList warnings;
  MessagePresenter::setPresenter([&warnings](MessagePresenter::Kind kind, QWidget*, const QString&, const QString& text) {
    if (kind == MessagePresenter::Kind::Warning)
      warnings << text;
  });
  double tolerance = -1;
  int lightness = -1;
  StartOptions options;
  options.whenShown = [&](MainFrame& frame) {
    tolerance = WorkflowSettings::instance()->measurementTolerance();
    lightness = WorkflowSettings::instance()->projectorWhitePointLightness();
    quitWhenRunning(frame);
  };
  EXPECT_EQ(startProgram(options), 0);
  const QStringList aside =
      QDir(folder).entryList({QStringLiteral("RuDaR2WorkflowSettings.ini.unreadable-*")}, QDir::Files);
  ASSERT_EQ(aside.size(), 1);
  const QString kept = QDir::toNativeSeparators(folder + aside.first());
  EXPECT_EQ(vdt::test::readFile(folder + aside.first()), unicode);
  EXPECT_DOUBLE_EQ(tolerance, 0.15);
  EXPECT_EQ(lightness, 60);
  ASSERT_EQ(warnings.size(), 1);
  EXPECT_TRUE(warnings[0].contains(QDir::toNativeSeparators(file))) << warnings[0].toStdString();
  EXPECT_TRUE(warnings[0].contains(kept)) << warnings[0].toStdString();
  const QStringList logged = startLogLinesWith(kept);
  ASSERT_EQ(logged.size(), 1);
  EXPECT_TRUE(logged[0].contains(QStringLiteral("ERROR")));
  // Said once: the next start reads the new file and says nothing.
  EXPECT_EQ(startProgram(options), 0);
  MessagePresenter::setPresenter({});
  EXPECT_EQ(warnings.size(), 1);
}

// The program's own settings file and its CGATS export options re-encoded
// as UTF-16 are not rewritten at the start as the defaults plus their lines
// as junk keys: each is set aside unchanged, and the user is told once which
// file and where it is now.
TEST(ProgramStartOnDamagedSettings, TheProgramsSettingsFilesInAnotherEncodingAreSetAsideAndTheUserTold) {
  Customization* customization = Customization::instance();
  const QStringList files{
      BaseSettings::nativeSettingsFile(customization->organizationName(), customization->applicationName()),
      QSettings(QSettings::IniFormat, QSettings::UserScope, customization->applicationName(),
                QStringLiteral("CGATS_OPTIONS"))
          .fileName()};
  const QString text = QStringLiteral("[General]\nAllowAnalytics=false\nScanner%20Target%20Type=3\n");
  QByteArray unicode("\xff\xfe");
  unicode.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
  for (const QString& file : files) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
    vdt::test::writeFile(file, unicode);
  }
  QStringList warnings;
  MessagePresenter::setPresenter([&warnings](MessagePresenter::Kind kind, QWidget*, const QString&, const QString& text) {
    if (kind == MessagePresenter::Kind::Warning)
      warnings << text;
  });
  StartOptions options;
  options.whenShown = quitWhenRunning;
  EXPECT_EQ(startProgram(options), 0);
  ASSERT_EQ(warnings.size(), files.size());
  for (int i = 0; i < files.size(); ++i) {
    const QString& file = files[i];
    SCOPED_TRACE(file.toStdString());
    const QString folder = QFileInfo(file).absolutePath();
    const QStringList aside =
        QDir(folder).entryList({QFileInfo(file).fileName() + QStringLiteral(".unreadable-*")}, QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(vdt::test::readFile(folder + QLatin1Char('/') + aside.first()), unicode);
    EXPECT_FALSE(QSettings(file, QSettings::IniFormat).allKeys().join(' ').contains(QChar(0)));
    // The export options are written anew at the next export.
    if (QFileInfo::exists(file))
      EXPECT_FALSE(vdt::test::readFile(file).contains('\0'));
    const QString told = warnings.filter(QDir::toNativeSeparators(file)).join(QLatin1Char('\n'));
    EXPECT_TRUE(told.contains(QDir::toNativeSeparators(folder + QLatin1Char('/') + aside.first())))
        << warnings.join(QLatin1Char('\n')).toStdString();
  }
  // Said once: the next start reads the new files and says nothing.
  EXPECT_EQ(startProgram(options), 0);
  MessagePresenter::setPresenter({});
  EXPECT_EQ(warnings.size(), files.size());
}

// The session's end (SIGTERM) while the start's notice of a set-aside
// settings file is open: the notice goes and the program ends with 0 as a
// quit ends it, without going on to its window.
TEST(ProgramStartOnDamagedSettings, TheSessionsEndWhileTheNoticeIsOpenEndsTheProgram) {
  const QString folder = FolderUtils::instance()->productDataFolder();
  const QByteArray unicode = vdt::test::readFile(QStringLiteral(SETTINGS_FIXTURES "/RuDaR2WorkflowSettings-utf16.ini"));
  ASSERT_FALSE(unicode.isEmpty());
  ASSERT_TRUE(FolderUtils::instance()->ensureFolder(folder));
  vdt::test::writeFile(folder + QStringLiteral("RuDaR2WorkflowSettings.ini"), unicode);
  int notices = 0;
  bool noticeLeft = false;
  // The notice stands open in a loop of its own, as a box does, until the
  // user answers it; here only the signal ends it.
  MessagePresenter::setPresenter([&](MessagePresenter::Kind kind, QWidget*, const QString&, const QString&) {
    if (kind != MessagePresenter::Kind::Warning)
      return;
    ++notices;
    QEventLoop open;
    QTimer::singleShot(0, [] { ::kill(::getpid(), SIGTERM); });
    QTimer::singleShot(20000, &open, [&open] { open.exit(1); });
    noticeLeft = open.exec() != 1;
  });
  bool shown = false;
  StartOptions options;
  options.whenShown = [&](MainFrame&) {
    shown = true;
    // A program that went on after the signal is asked to quit after a while.
    QTimer::singleShot(5000, qApp, &QCoreApplication::quit);
  };
  EXPECT_EQ(startProgram(options), 0);
  MessagePresenter::setPresenter({});
  EXPECT_EQ(notices, 1);
  EXPECT_TRUE(noticeLeft) << "the notice stayed open after the signal";
  EXPECT_FALSE(shown) << "the program went on to its window after the signal";
  EXPECT_EQ(startLogLinesWith(QStringLiteral("Signal %1: the program ends.").arg(SIGTERM)).size(), 1);
}

// What no folder registers yet, in the order the frame asks for it, then the
// empty hooks. Each page, model or hook that lands removes its entries here.
const QStringList kNotRegisteredAtStart = {
};

// Started as the bundle starts it, the program names in one log line exactly
// the roles and hooks nothing has registered; whatever the program's own
// folders serve is filled.
TEST(ProgramStart, TheStartNamesExactlyWhatIsNotRegistered) {
  StartOptions options;
  options.whenShown = quitWhenRunning;
  ASSERT_EQ(startProgram(options), 0);
  const QStringList lines = startLogLinesWith(QStringLiteral("Not registered: "));
  ASSERT_EQ(lines.size(), 1);
  const QString listed = lines.first().mid(lines.first().indexOf(QLatin1String("Not registered: ")) + 16);
  EXPECT_EQ(listed.toStdString(), kNotRegisteredAtStart.join(QStringLiteral(", ")).toStdString());
}

// The display check reads the printed standards' layouts from the workspace:
// a start brings the bundle's copies there.
TEST(ProgramStart, AStartPutsTheShippedStandardLayoutsIntoTheWorkspace) {
  const QString resources = QStringLiteral(VDT_BUNDLE_ROOT "/Verdanto Display.app/Contents/Resources");
  for (int type = 0; type <= 3; ++type)
    ASSERT_FALSE(QFileInfo::exists(DisplayStandardPatchSetModel::standardFilePath(type))) << type;
  StartOptions options;
  options.resourcesFolder = resources;
  options.whenShown = quitWhenRunning;
  EXPECT_EQ(startProgram(options), 0);
  for (int type = 0; type <= 3; ++type) {
    const QFileInfo installed(DisplayStandardPatchSetModel::standardFilePath(type));
    const QString shipped = resources + "/Standards/" + installed.dir().dirName() + "/" + installed.fileName();
    ASSERT_TRUE(installed.isFile()) << type;
    EXPECT_EQ(vdt::test::readFile(installed.filePath()), vdt::test::readFile(shipped)) << type;
  }
}

TEST(ProgramStart, TheUpdateCheckRunsOnlyWhenTheSettingAsksForIt) {
  auto& updates = vdt::binder::nocto();
  StartOptions options;
  options.whenShown = quitWhenRunning;
  for (const bool check : {true, false}) {
    WorkflowSettings::instance()->setCheckUpdatesAtStartup(check);
    updates.call(VDT_FN(NoctoTestReset));
    EXPECT_EQ(startProgram(options), 0);
    EXPECT_EQ(updates.call(VDT_FN(NoctoCheckCount)), check ? 1 : 0) << check;
    if (check)
      EXPECT_EQ(updates.call(VDT_FN(NoctoLastCheckFlag)), 0);
  }
}

TEST(ProgramStart, AnExceptionReachingTheStartLeavesWithTwoAndOneErrorLine) {
  StartOptions options;
  options.whenShown = [](MainFrame&) { throw Exception(QStringLiteral("The workflow file is damaged.")); };
  EXPECT_EQ(startProgram(options), 2);
  const QStringList lines = startLogLinesWith(QStringLiteral("The workflow file is damaged."));
  ASSERT_EQ(lines.size(), 1);
  EXPECT_TRUE(lines.first().contains(QStringLiteral("ERROR"))) << lines.first().toStdString();
}

TEST(ProgramStart, AnExceptionEscapingAnEventHandlerLeavesWithTwoAndOneErrorLine) {
  StartOptions options;
  options.whenShown = [](MainFrame&) {
    QTimer::singleShot(0, qApp, [] { throw Exception(QStringLiteral("The instrument went away.")); });
  };
  EXPECT_EQ(startProgram(options), 2);
  const QStringList lines = startLogLinesWith(QStringLiteral("The instrument went away."));
  ASSERT_EQ(lines.size(), 1);
  EXPECT_TRUE(lines.first().contains(QStringLiteral("ERROR")));
}

TEST(ProgramStart, AnyOtherExceptionLeavesWithTwoWithoutALogLine) {
  for (const bool inHandler : {false, true}) {
    StartOptions options;
    options.whenShown = [inHandler](MainFrame&) {
      if (!inHandler)
        throw std::runtime_error("plain failure at start");
      QTimer::singleShot(0, qApp, [] { throw std::runtime_error("plain failure in a handler"); });
    };
    EXPECT_EQ(startProgram(options), 2) << inHandler;
  }
  EXPECT_TRUE(startLogLinesWith(QStringLiteral("plain failure")).isEmpty());
}

TEST(ProgramStart, TranslationFilesNameTheLocale) {
  EXPECT_EQ(translationFileNames(QStringLiteral("de_DE")),
            (QStringList{"Verdanto_de_DE", "qt_de_DE", "qtbase_de_DE"}));
  EXPECT_EQ(translationFileNames(QStringLiteral("zh_TW")),
            (QStringList{"Verdanto_zh_TW", "qt_zh_TW", "qtbase_zh_TW"}));
}

TEST(ProgramStart, TranslatorsFollowTheLocaleWithTheLanguageFallback) {
  int argc = 1;
  char name[] = "translators";
  char* argv[] = {name, nullptr};
  QCoreApplication app(argc, argv);
  QCoreApplication::setOrganizationName(Customization::instance()->organizationName());
  QCoreApplication::setApplicationName(Customization::instance()->applicationName());
  const QString folder = vdt::test::makeTempFolder(QStringLiteral("Translations"));
  copyTranslations(folder, QStringList{"Verdanto_de.qm", "Verdanto_zh_CN.qm", "Verdanto_zh_TW.qm"} + kGermanQtFiles);

  const struct {
    const char* systemLocale;
    const char* preferredLanguage;
    const char* startingText;
  } cases[] = {
      {"zh_HK", "zh-Hant-HK", "正在啟動應用程式..."},
      {"zh_TW", "zh-Hant-TW", "正在啟動應用程式..."},
      {"zh_CN", "zh-Hans-CN", "正在启动应用程序..."},
      {"zh_SG", "en-US", "正在启动应用程序..."},
      {"de_DE", "de-DE", "Anwendung wird gestartet..."},
      {"de_AT", "de-AT", "Anwendung wird gestartet..."},
  };
  for (const auto& c : cases) {
    QSettings().setValue(QStringLiteral("AppleLanguages"), QStringList{QString::fromLatin1(c.preferredLanguage)});
    const QString locale = Utilities::normalizedChineseLocale(QString::fromLatin1(c.systemLocale));
    const auto translators = installTranslators(folder, locale);
    EXPECT_EQ(QCoreApplication::translate("QObject", "Starting application..."), QString::fromUtf8(c.startingText))
        << c.systemLocale;
    EXPECT_FALSE(translators[0]->isEmpty()) << c.systemLocale;
  }
  QSettings().remove(QStringLiteral("AppleLanguages"));
}

TEST(ProgramStart, EachMissingTranslationFileWritesItsOwnLine) {
  int argc = 1;
  char name[] = "translators";
  char* argv[] = {name, nullptr};
  QCoreApplication app(argc, argv);
  const QString withQtOnly = vdt::test::makeTempFolder(QStringLiteral("QtOnly"));
  copyTranslations(withQtOnly, kGermanQtFiles);
  const auto germanTranslators = installTranslators(withQtOnly, QStringLiteral("de_DE"));
  EXPECT_FALSE(germanTranslators[1]->isEmpty());
  EXPECT_EQ(startLogLinesWith(QStringLiteral("Could not load localization file '%1/Verdanto_de_DE'.").arg(withQtOnly))
                .size(),
            1);
  EXPECT_TRUE(startLogLinesWith(QStringLiteral("localization file '%1/qt").arg(withQtOnly)).isEmpty());
  EXPECT_TRUE(startLogLinesWith(QStringLiteral("Could not load Qt")).filter(withQtOnly).isEmpty());

  // Without any file: an error in another language, a note under English
  // or the "C" locale, whose texts the program and Qt are written in.
  const QString empty = vdt::test::makeTempFolder(QStringLiteral("Empty"));
  const struct {
    const char* locale;
    const char* level;
  } cases[] = {{"fr_FR", "  ERROR  "}, {"C", "  INFO  "}, {"en_US", "  INFO  "}, {"en_GB", "  INFO  "}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    const QString locale = QString::fromLatin1(c.locale);
    const auto untranslated = installTranslators(empty, locale);
    for (const QString& line : {QStringLiteral("Could not load localization file '%1/Verdanto_%2'."),
                                QStringLiteral("Could not load Qt localization file '%1/qt_%2'."),
                                QStringLiteral("Could not load Qt Base localization file '%1/qtbase_%2'.")}) {
      const QStringList found = startLogLinesWith(line.arg(empty, locale));
      ASSERT_EQ(found.size(), 1) << line.toStdString();
      EXPECT_TRUE(found.first().contains(QLatin1String(c.level))) << found.first().toStdString();
    }
  }
  // Installed all the same: the program runs on untranslated.
  EXPECT_EQ(QCoreApplication::translate("QObject", "Starting application..."), "Starting application...");
}
