#pragma once
// The averaging tests run the real engine of the build with the bundle's own
// resources (skin, profiles); measurement files are written with the
// program's CxF3 writer and read back through its reader.

#include "App.h"
#include "AverageWidget.h"
#include "CxF3.h"
#include "NavigationNotifier.h"
#include "kvChartMeasurementGrid.h"

#include <QStringList>
#include <QVector>
#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace averagetest {

using Lab = std::array<double, 3>;

// The reader's questions answered "Abort" (the cancel button); every message
// is recorded.
class RecordingDialogs : public Utilities::CxF3ImportDialogs {
 public:
  Button showDialog(const MessageDialog& dialog) override {
    messages.append(dialog.message);
    return Button::Cancel;
  }
  void showMessage(const QString& message) override { messages.append(message); }
  int releaseStage() const override { return 3; }
  void changeMeasurementCondition(int) override {}
  QStringList messages;
};

// A chart of count patches of one page ("Chart A" unless told) in columns of
// its rows (33 columns unless told), each measured with labOf(i); patches in
// blanks have no source colour.
kvChartMeasurementGridPtr makeChart(int count, const std::function<Lab(int)>& labOf,
                                    const QString& format = QStringLiteral("Chart A"),
                                    const QString& condition = QStringLiteral("M1"), const QVector<int>& blanks = {},
                                    int columns = 33);
// A measured Lab that differs per file (seed) and patch.
Lab sampleLab(int seed, int patch);
QVector<double> coords(const KvColorRefPtr& colour);

class AverageTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes the chart as a CxF3 file named name in the test folder.
  QString writeFile(const QString& name, const kvChartMeasurementGridPtr& chart);
  // A page opened as the main window opens it, with the user's answers faked.
  std::unique_ptr<AverageWidget> makePage();
  // Loads the files through the add button.
  void load(AverageWidget& page, const QStringList& files);
  // Ticks the row's reference box as the user's click does.
  static void tick(AverageWidget& page, int row);

  // The writer stamps files with the program's version.
  std::unique_ptr<App> app;
  QString folder;
  NavigationNotifier notifier;
  int notices = 0;
  QStringList messages;
  QStringList questions;
  bool continueAnswer = true;
  QStringList nextOpen;
  QString nextSave;
  // The save dialog's answers in turn; when none are left, nextSave.
  QStringList saveAnswers;
  QVector<AverageWidget::SaveRequest> saveRequests;
  QVector<AverageWidget::OpenRequest> openRequests;
  RecordingDialogs readerDialogs;
};

}  // namespace averagetest
