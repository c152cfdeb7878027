/*
 * Checks the names, help folders and pictures the customisations answer with, the messages of the
 * display controllers, and the marker file a suite customisation keeps. Log checks go through
 * displayLogText(), which asks for the process-wide customisation and so may create it. The
 * marker's place follows XDG_RUNTIME_DIR, so the marker tests point that variable at a private
 * folder before they make the object. The last two need a process in which instance() has not been
 * called yet.
 */
#include "app/Customization.h"
#include "display/BaseDisplayController.h"
#include "displayhardware/DisplayController.h"
#include "Folders.h"
#include "core/Logger.h"
#include "app/VerdantoCustomization.h"
#include "settings/WorkspaceUtilities.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

QString displayLogText() {
  QFile log(Logger::instance(Customization::instance()->applicationName() + QStringLiteral("DisplayLogger.txt"))
                ->filePath());
  // A log that cannot be opened reads as empty text, so line counts start from 0 when nothing has
  // been written yet.
  if (!log.open(QIODevice::ReadOnly))
    return QString();
  return QString::fromUtf8(log.readAll());
}

// The whole message around the status text. %1 is the place where the text of each status goes.
const char* const kConnectionTemplate =
    "%1<br/>If the display is connected to USB, try the following procedure:<br/>Disconnect the display from AC "
    "power<br/>Wait a moment<br/>Reconnect the AC power<br/><br/>If the display still can't connect,<br/> there "
    "may be a compatibility issue with the USB 3.0 cable.<br/> Try using a USB 2.0 cable instead.";

} // namespace

TEST(CustomizationTexts, DeviceTypeNamesRegisteredOverDefaults) {
  Customization c;
  const char* const known[] = {"ZaDav  |  ZaDav 2", "ZaDav 2", "QeDisplay", "QeDisplay PLUS", "ZaDav 3 SA"};
  // Without a registered name, a known type is its own name.
  for (const char* type : known)
    EXPECT_EQ(c.deviceTypeName(QString::fromLatin1(type)), QString::fromLatin1(type));
  // The lookup takes the whole text with its case: another number after the bar, or "zadav 2" in
  // lower case, is already unknown.
  EXPECT_EQ(c.deviceTypeName(QStringLiteral("ZaDav  |  ZaDav 3")), QStringLiteral("<unknown device type>"));
  EXPECT_EQ(c.deviceTypeName(QStringLiteral("zadav 2")), QStringLiteral("<unknown device type>"));
  EXPECT_EQ(c.deviceTypeName(QString()), QStringLiteral("<unknown device type>"));

  c.setDeviceTypeName(QStringLiteral("ZaDav 2"), QStringLiteral("ZaDav 2 Pro"));
  EXPECT_EQ(c.deviceTypeName(QStringLiteral("ZaDav 2")), QStringLiteral("ZaDav 2 Pro"));
  c.resetDeviceTypeName(QStringLiteral("ZaDav 2"));
  EXPECT_EQ(c.deviceTypeName(QStringLiteral("ZaDav 2")), QStringLiteral("ZaDav 2"));

  // A name registered for an unknown type counts; resetting it leaves the
  // unknown text registered.
  c.setDeviceTypeName(QStringLiteral("Other"), QStringLiteral("Other meter"));
  EXPECT_EQ(c.deviceTypeName(QStringLiteral("Other")), QStringLiteral("Other meter"));
  c.resetDeviceTypeName(QStringLiteral("Other"));
  EXPECT_EQ(c.deviceTypeName(QStringLiteral("Other")), QStringLiteral("<unknown device type>"));
}

TEST(CustomizationTexts, CalibrationPresetCodes) {
  // Presets 1 to 3 give codes 5 to 7. Whatever else is passed gives 5, the code of preset 1, with
  // a warning; -1 has a wording of its own for a preset that was not set, whereas 0 and 9 are
  // named as unknown.
  const struct {
    int preset;
    int code;
    const char* warning;  // null: none logged
  } cases[] = {
      {1, 5, nullptr},
      {2, 6, nullptr},
      {3, 7, nullptr},
      {-1, 5, "WARNING: Calibration preset has not been set. Defaulting to CAL1."},
      {9, 5, "WARNING: Unknown calibration preset 9. Defaulting to CAL1."},
      {0, 5, "WARNING: Unknown calibration preset 0. Defaulting to CAL1."},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.preset);
    // The log grows from case to case, so the check is on the difference: preset 2 must add no
    // line, preset 9 exactly one.
    const int linesBefore = displayLogText().count(QLatin1Char('\n'));
    EXPECT_EQ(DisplayController::calibrationPresetCode(k.preset), k.code);
    const QString log = displayLogText();
    EXPECT_EQ(log.count(QLatin1Char('\n')), linesBefore + (k.warning ? 1 : 0)) << log.toStdString();
    if (k.warning) {
      // Trimming drops the final line break; otherwise the section after the last break would be
      // empty. The comparison is on the end of the line because the logger may put its own text
      // before the message.
      const QString last = log.trimmed().section(QLatin1Char('\n'), -1);
      EXPECT_TRUE(last.endsWith(QString::fromLatin1(k.warning))) << last.toStdString();
    }
  }
}

TEST(CustomizationTexts, DisplayConnectionMessagesInTheirTemplate) {
  const QString tmpl = QString::fromLatin1(kConnectionTemplate);
  // Every status is wrapped in the same template, success included. Numbers without a text of
  // their own, such as 7 and -1, share "Connection error."
  const struct {
    int status;
    const char* text;
  } cases[] = {
      {0, "Display connection succeeded."},
      {1, "No matching displays found.<br/>Please verify that the display is connected to the computer<br/>with a "
          "USB cable.<br/>"},
      {2, "Found more than one matching display.<br/>Please connect the USB cable only to the display you want to "
          "calibrate.<br/>"},
      {3, "A matching display was found, but it could not be opened.<br/>Possible cause: installation or system "
          "problem.<br/>"},
      {7, "Connection error."},
      {-1, "Connection error."},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.status);
    // replace() changes the string it is called on, so each case works on a copy of the template.
    EXPECT_EQ(BaseDisplayController::connectionMessage(k.status), QString(tmpl).replace(QLatin1String("%1"), QString::fromLatin1(k.text)));
  }
}

TEST(CustomizationTexts, HelpFoldersMostSpecificFirst) {
  QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
  Customization c;
  // The entry must be gone afterwards, as the call replaces the list. The second call below is
  // given the three German paths and would leave six if it appended.
  QStringList paths{QStringLiteral("left over")};
  c.helpSearchPaths(paths);
  const QString help = WorkspaceUtilities::resourcesPath() + QStringLiteral("/Help/");
  // The territory is dropped: "de_DE" leads to "de/". English follows as the fallback, then the
  // folder common to all languages.
  EXPECT_EQ(paths, (QStringList{help + QStringLiteral("de/"), help + QStringLiteral("en/"), help}));
  QLocale::setDefault(QLocale(QStringLiteral("zh_CN")));
  c.helpSearchPaths(paths);
  ASSERT_EQ(paths.size(), 3);
  // Chinese has folder names that are not the locale's language code; either of the two is
  // accepted here.
  EXPECT_TRUE(paths[0] == help + QStringLiteral("ZH-CHS/") || paths[0] == help + QStringLiteral("ZH-CHT/"));
  // The default locale belongs to the whole process, so it is put back for whatever runs next.
  QLocale::setDefault(QLocale::c());
}

TEST(CustomizationTexts, HelpTopicsAndDevicePicturesPerEdition) {
  Customization base;
  VerdantoCustomization suite;
  EXPECT_TRUE(base.hasHelpTopic(QStringLiteral("selectyourdisplay")));
  EXPECT_FALSE(suite.hasHelpTopic(QStringLiteral("selectyourdisplay")));
  // The refusal is for one exact spelling. A different case, a trailing space, another topic or an
  // empty one all count as present, so true does not promise that a page exists.
  for (const char* topic : {"SelectYourDisplay", "selectyourdisplaY", "selectyourdisplay ", "profiling", ""})
    EXPECT_TRUE(suite.hasHelpTopic(QString::fromLatin1(topic))) << topic;

  const QString colorimeter = QStringLiteral(":/Qeg2style/Devices/ZEZ-QeDisplay3-74x50.png");
  const QString zadav2 = QStringLiteral(":/deviceimages/ZaDavGen2/ZaDav2-Side_Small.png");
  const QString zadav3 = QStringLiteral(":/Transmissive/ZaDav3-side_small.png");
  const QString none = QStringLiteral(":/Qeg2style/Devices/Device-Status-not-connected-64x52.png");
  // Each edition's picture is that of the instrument its landing page lists
  // at the place: the handheld beside "ZaDav 3 SA", the colorimeter beside
  // either QeDisplay.
  const struct {
    int index;
    QString type;
    QString picture;
  } cases[] = {{0, QStringLiteral("ZaDav 3 SA"), zadav3}, {1, QStringLiteral("QeDisplay"), colorimeter},
               {2, QStringLiteral("QeDisplay PLUS"), colorimeter}, {3, QStringLiteral("ZaDav 2"), zadav2},
               {4, QString(), none}, {5, QString(), none}, {-1, QString(), none}};
  // The casts give both pointers one type, without which the braced list could not be deduced for
  // the loop.
  for (const Customization* edition : {static_cast<const Customization*>(&base), static_cast<const Customization*>(&suite)})
    for (const auto& k : cases) {
      SCOPED_TRACE(k.index);
      // value() gives a null string for an index outside the list, so -1, 4 and 5 can be asked for
      // without a range check and must pair with the "not connected" picture.
      EXPECT_EQ(edition->displayDeviceTypes().value(k.index), k.type);
      EXPECT_EQ(edition->deviceStatusImagePath(k.index), k.picture);
    }
}

TEST(CustomizationTexts, SuiteNamesTheColorimeterThroughTranslation) {
  VerdantoCustomization suite;
  EXPECT_EQ(suite.deviceTypeName(QStringLiteral("QeDisplay")), QStringLiteral("QeDisplay"));
  EXPECT_EQ(suite.deviceTypeName(QStringLiteral("ZaDav 3 SA")), QStringLiteral("ZaDav 3 SA"));
}

TEST(CustomizationTexts, StartMarkerLivesWithTheSuiteCustomisation) {
  QTemporaryDir runtime;
  ASSERT_TRUE(runtime.isValid());
  ::setenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()).constData(), 1);
  const QString marker = runtime.path() + QStringLiteral("/com.korvel.Verdanto.trigger");
  ASSERT_EQ(VerdantoCustomization::markerFilePath(), marker);
  {
    // The old content is there so that the size check can tell a truncated file from one that was
    // merely left in place.
    QFile stale(marker);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("left from an earlier run");
  }
  {
    // The inner scope ends the object's life, and with it the marker's, before the checks that
    // follow.
    VerdantoCustomization suite;
    ASSERT_TRUE(QFileInfo::exists(marker));
    EXPECT_EQ(QFileInfo(marker).size(), 0);  // truncated
  }
  // Has to come before the log is read: displayLogText() may create the process-wide object, which
  // makes a marker at this same path and keeps it.
  EXPECT_FALSE(QFileInfo::exists(marker));
  EXPECT_FALSE(displayLogText().contains(QStringLiteral("Could not create daemon trigger file")));
}

TEST(CustomizationTexts, AMarkerThatCannotBeMadeIsLoggedAndStartGoesOn) {
  QTemporaryDir runtime;
  ASSERT_TRUE(runtime.isValid());
  ::setenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()).constData(), 1);
  const QString marker = runtime.path() + QStringLiteral("/com.korvel.Verdanto.trigger");
  // A folder in its place cannot be opened for writing, whoever runs.
  ASSERT_TRUE(QDir().mkpath(marker));
  {
    VerdantoCustomization suite;
    EXPECT_EQ(suite.applicationName(), QStringLiteral("Verdanto Display"));
  }
  const QString log = displayLogText();
  // The text is looked for rather than counted, since the process-wide object made for reading the
  // log can fail on the same folder and log it too.
  EXPECT_TRUE(log.contains(QStringLiteral("Could not create daemon trigger file at ") + marker)) << log.toStdString();
  // The folder is still there, so destroying the customisation did not take away what it could not
  // open.
  EXPECT_TRUE(QFileInfo(marker).isDir());
}

// The first object of the process cannot log while it is being made (the log
// is named after it); its line follows once it exists.
TEST(CustomizationTexts, TheProcessObjectLogsAFailedMarkerOnceMade) {
  QTemporaryDir runtime;
  ASSERT_TRUE(runtime.isValid());
  ::setenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()).constData(), 1);
  const QString marker = runtime.path() + QStringLiteral("/com.korvel.Verdanto.trigger");
  ASSERT_TRUE(QDir().mkpath(marker));
  // Fails if anything in this process has asked for instance() before, displayLogText() included,
  // so the test cannot share a process with the ones above.
  ASSERT_FALSE(Customization::hasInstance());
  EXPECT_EQ(Customization::instance()->applicationName(), QStringLiteral("Verdanto Display"));
  EXPECT_TRUE(Customization::hasInstance());
  const QString log = displayLogText();
  // Exactly one line: the failure is held back until the log can be named, and then neither lost
  // nor written twice.
  EXPECT_EQ(log.count(QStringLiteral("Could not create daemon trigger file at ") + marker), 1) << log.toStdString();
  EXPECT_TRUE(log.contains(QStringLiteral("INFO  Could not create daemon trigger file")));
}

// The process-wide object is never deleted; its marker goes when the
// process exits.
TEST(CustomizationTexts, TheProcessMarkerIsRemovedAtExit) {
  QTemporaryDir runtime;
  ASSERT_TRUE(runtime.isValid());
  // The folder must not vanish on its own, as it is looked into after the child has ended; the
  // last line removes it by hand.
  runtime.setAutoRemove(false);
  const QString marker = runtime.path() + QStringLiteral("/com.korvel.Verdanto.trigger");
  const QByteArray runtimePath = QFile::encodeName(runtime.path());
  // The statement runs in a child process, so neither the exit nor the changed environment touches
  // this one. The child ends with 0 if the marker was there before exit and with 3 if it was never
  // made, so a marker missing below was really removed.
  EXPECT_EXIT(
      {
        ::setenv("XDG_RUNTIME_DIR", runtimePath.constData(), 1);
        Customization::instance();
        std::exit(QFileInfo::exists(marker) ? 0 : 3);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_FALSE(QFileInfo::exists(marker));
  QDir(runtime.path()).removeRecursively();
}
