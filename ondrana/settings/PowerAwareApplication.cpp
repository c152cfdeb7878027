/*
 * Ties one run of the program to an instance lock and holds at most one display-sleep inhibition
 * for it. The lock is created with the application object under a key that the caller passes or
 * that comes from the executable's name, and isRunning() reads the answer from it. The sleep
 * inhibitor is made on the first preventSleep() and then reused. The interval name tables at the
 * end are filled on first use.
 */
#include "settings/PowerAwareApplication.h"

#include "SingleInstance.h"
#include "SleepInhibitor.h"
#include "settings/UnfocusedWheelFilter.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {
QString defaultInstanceKey(char** argv) {
  // A path such as "/opt/my tool" gives "my tool" here and "my-tool" after the replacement.
  QString name = QFileInfo(QString::fromLocal8Bit(argv && argv[0] ? argv[0] : "Ondrana")).fileName();
  name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._-]")), QStringLiteral("-"));
  // A leading dot is kept behind the prefix: ".tool" becomes "Ondrana.tool".
  if (name.isEmpty() || name.startsWith(QLatin1Char('.')))
    name.prepend(QStringLiteral("Ondrana"));
  return name;
}

QMap<int, QString> buildIntervalNames(bool all) {
  QMap<int, QString> names;
  if (all)
    names.insert(FiveMinutes, QCoreApplication::translate("QObject", "5 minutes"));
  names.insert(TenMinutes, QCoreApplication::translate("QObject", "10 minutes"));
  names.insert(ThirtyMinutes, QCoreApplication::translate("QObject", "30 minutes"));
  names.insert(SixtyMinutes, QCoreApplication::translate("QObject", "60 minutes"));
  return names;
}

const int ambientMetaType = qRegisterMetaType<AmbientMonitorIntervals>("AmbientMonitorIntervals");
} // namespace

PowerAwareApplication::PowerAwareApplication(int& argc, char** argv, const QString& instanceKey)
    : GuardedApplication(argc, argv),
      single_(std::make_unique<vdt::desktop::SingleInstance>(instanceKey.isEmpty() ? defaultInstanceKey(argv)
                                                                                   : instanceKey)) {
  (void)ambientMetaType;
  installEventFilter(new UnfocusedWheelFilter(this));
}

// Defined here, where the two types that the header only forward-declares are complete, because
// unique_ptr needs that to delete them.
PowerAwareApplication::~PowerAwareApplication() = default;

PowerAwareApplication* PowerAwareApplication::instance() {
  // Null when no application object exists or when it is of another class.
  return dynamic_cast<PowerAwareApplication*>(QCoreApplication::instance());
}

bool PowerAwareApplication::isRunning() const { return !single_->isPrimary(); }

void PowerAwareApplication::preventSleep() {
  // One inhibition at a time: a second request while one is held would
  // otherwise lose the first one's cookie and keep it until the program ends.
  if (assertionHeld_)
    return;
  if (!inhibitor_)
    inhibitor_ = std::make_unique<vdt::desktop::SleepInhibitor>(applicationName());
  assertionHeld_ = true;
  inhibitor_->inhibit(QStringLiteral("NoDisplaySleepAssertion"));
}

void PowerAwareApplication::allowSleep() {
  assertionHeld_ = false;
  if (inhibitor_)
    inhibitor_->uninhibit();
}

QMap<int, QString> ambientMonitorIntervalNames() {
  // The texts are translated on the first call and then kept, so a translator installed later does
  // not change them.
  static QMap<int, QString> names;
  if (names.isEmpty())
    names = buildIntervalNames(false);
  return names;
}

QMap<int, QString> allAmbientMonitorIntervalNames() {
  static QMap<int, QString> names;
  if (names.isEmpty())
    names = buildIntervalNames(true);
  return names;
}
