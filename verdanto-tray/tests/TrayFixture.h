#pragma once
// The tray's tests: the recording stand-in engine (or the build's libVantor),
// a bundle folder with the tray's and the profiling program's bundles, the
// tray's resources, a fixed clock and recorded program starts.

#include "TrayApp.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace traytest {

void useFakeEngine();
void useRealEngine();
// Stand-in control.
void addDisplay(const char* name, const QDateTime& createdUtc);
void addDisplayWithoutProfile(const char* name);
void addDisplayRecord(const char* name, int y, int mo, int d, int h, int mi, int s);
void setEngineError(const char* fn, int64_t code);
QStringList engineCalls(const QString& prefix = QString());
int64_t liveStrings();
int64_t liveDisplays();

// The tray's preferences file.
QString trayPrefsPath();
QString storedKey(const QString& key);
void storeKeys(const QList<QPair<QString, QString>>& keys);

class TrayTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Makes the application object on the bundle folder; start-up not run.
  tray::App& makeApp();

  QString bundles;    // the folder holding the three bundles
  QString resources;  // the tray's Resources
  QDateTime clock = QDateTime(QDate(2026, 6, 15), QTime(12, 0, 0), Qt::UTC);
  QStringList launched;
  int modalRuns = 0;
  std::function<void(QDialog*)> onModal;
  std::unique_ptr<tray::App> app;
};

} // namespace traytest
