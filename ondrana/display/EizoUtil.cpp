/*
 * Routes saving, restoring and curve loading to the monitor that shows the main window, looked up
 * anew on each call. The index found decides the path: at -1 saving and restoring report success
 * and touch nothing, while loading curves fails with an empty reason. Saved settings sit in two
 * records, before and after, and restoring needs the flag that a successful save sets on the
 * matching one.
 */
#include "display/EizoUtil.h"

#include "display/Cncs_EizoIF_mac.h"
#include "display/DisplayProfileUtil.h"
#include "core/Logger.h"
#include "settings/Utilities.h"

#include <array>
#include <vector>

namespace eizoutil {
std::unique_ptr<EizoUtil>& slot() {
  static std::unique_ptr<EizoUtil> util;
  return util;
}
}  // namespace eizoutil

EizoUtil* EizoUtil::instance() {
  if (!eizoutil::slot())
    eizoutil::slot() = std::make_unique<EizoUtil>();
  return eizoutil::slot().get();
}

// The instance held until now is destroyed here together with its saved settings, so a pointer
// taken earlier from instance() must not be used afterwards.
void EizoUtil::setInstance(std::unique_ptr<EizoUtil> util) { eizoutil::slot() = std::move(util); }

qint16 EizoUtil::monitorIndex() {
  qint16 index = -1;
  const QRect screen = Utilities::screenOfMainWindow();
  // The point lies ten pixels inside the top left corner, clear of the edge shared with a
  // neighbouring screen.
  monitorInterface()->findMonitorAtPoint(index, screen.left() + 10, screen.top() + 10);
  return index;
}

bool EizoUtil::findMonitor(int) { return monitorIndex() != -1; }

bool EizoUtil::saveSettings(int displayIndex, bool before) {
  const qint16 index = monitorIndex();
  if (index == -1) {
    logDisplayInfo(
        QStringLiteral("Save Settings for a non-eizo pass through for monitor index: %1").arg(displayIndex));
    return true;
  }
  Cncs_EizoSettings& record = before ? beforeSettings_ : afterSettings_;
  bool& valid = before ? beforeValid_ : afterValid_;
  // The flag follows the latest attempt: a failed save also bars an earlier good record from being
  // restored.
  valid = monitorInterface()->saveSettings(index, record);
  return valid;
}

bool EizoUtil::restoreSettings(int displayIndex, bool before) {
  const qint16 index = monitorIndex();
  if (index == -1) {
    logDisplayInfo(
        QStringLiteral("Restore Settings for a non-eizo pass through for monitor index: %1").arg(displayIndex));
    return true;
  }
  if (before ? !beforeValid_ : !afterValid_) {
    logDisplayError(LOG_LOCATION, before ? QStringLiteral("Before settings are not valid hence not being restored.")
                                         : QStringLiteral("After settings are not valid hence not being restored."));
    return false;
  }
  return monitorInterface()->restoreSettings(index, before ? beforeSettings_ : afterSettings_);
}

bool EizoUtil::setDisplayLutsFromProfile(int, const QString& profilePath, QString& errorOut) {
  errorOut.clear();
  const qint16 index = monitorIndex();
  if (index == -1)
    return false;
  constexpr std::size_t kEntries = 256;
  std::vector<uint16_t> table;
  // The three curves lie one after the other; a shorter table is refused
  // rather than read past its end.
  if (!DisplayProfileUtil::extractDisplayLuts(profilePath, table) || table.size() < 3 * kEntries) {
    errorOut = tr("Failed to extract the Display LUTs from the profile %1").arg(profilePath);
    return false;
  }
  std::array<quint16, kEntries> first{}, second{}, third{};
  // Entry i of the three curves lies at i, 256 + i and 512 + i: for i = 10 that is 10, 266 and
  // 522, and the last entry read is 767.
  for (std::size_t i = 0; i < kEntries; ++i) {
    first[i] = table[i];
    second[i] = table[kEntries + i];
    third[i] = table[2 * kEntries + i];
  }
  Cncs_EizoIF_base* monitors = monitorInterface();
  if (!monitors->setLuts(index, first.data(), second.data(), third.data())) {
    errorOut = tr("Failed to set the Display LUTs from the profile %1").arg(profilePath);
    return false;
  }
  if (!monitors->commitLuts(index)) {
    errorOut = tr("Failed to commit setting the Display LUTs from the profile %1").arg(profilePath);
    return false;
  }
  return true;
}
