// An average of files that hold spectra alone (Saves with Shift) or readings
// above L* 100 (fluorescent whites), made through the page as a user makes
// it: saved, read back, then loaded, saved again and loaded, every reading
// as averaged.
#include "AverageFixture.h"

#include "AverageCalculator.h"
#include "kvListBox.h"
#include "kvPushButton.h"

#include <QDir>
#include <QFileInfo>

using namespace averagetest;

namespace {

// A user who goes on at every question the reader asks.
class ContinuingUser : public Utilities::CxF3ImportDialogs {
 public:
  Button showDialog(const MessageDialog& dialog) override {
    return dialog.alternateVisible ? Button::Alternate : Button::Action;
  }
  void showMessage(const QString& message) override { told.append(message); }
  int releaseStage() const override { return 3; }
  void changeMeasurementCondition(int) override {}
  QStringList told;
};

kvChartMeasurementGridPtr loaded(const QString& file) {
  ContinuingUser user;
  kvChartMeasurementGridPtr chart;
  EXPECT_TRUE(Utilities::ImportCxF3(file, -1, chart, user)) << user.told.join('|').toStdString();
  return chart;
}

// The readings of every patch: its spectrum and its L*a*b*.
std::vector<std::pair<QVector<double>, QVector<double>>> readings(const kvChartMeasurementGrid& chart) {
  std::vector<std::pair<QVector<double>, QVector<double>>> out;
  for (int64_t i = 0; i < chart.getPatchCount(); ++i)
    out.emplace_back(coords(chart.getOriginalPatch(i)->getAveragedSpectral()),
                     coords(chart.getOriginalPatch(i)->getAveragedColour()));
  return out;
}

} // namespace

TEST_F(AverageTest, AnAverageOfReopenedFilesIsSavedAndReadsBack) {
  const int n = 6;
  const struct {
    const char* what;
    bool shifted;  // saved with Shift: spectra alone; else whites above L* 100
  } cases[] = {{"Saves with Shift", true}, {"fluorescent whites", false}};
  // A fluorescent white's L* by file and patch.
  const auto white = [](int seed, int i) { return 100.05 + 0.1 * seed + 0.05 * i; };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QStringList files;
    for (int seed = 1; seed <= 3; ++seed) {
      const kvChartMeasurementGridPtr chart = makeChart(n, [&](int i) {
        Lab v = sampleLab(seed, i);
        if (!c.shifted)
          v[0] = white(seed, i);
        return v;
      });
      const QString file = QDir(folder).filePath(QStringLiteral("%1 %2.cxf").arg(c.shifted).arg(seed));
      if (c.shifted)
        Utilities::ExportCxF3_OndranaOnly(file, chart.get());
      else
        Utilities::ExportCxF3_VDT(file, chart.get());
      files << file;
    }
    auto page = makePage();
    readerDialogs.messages.clear();
    load(*page, files);
    ASSERT_EQ(page->FilesToAverageList()->RowCount(), 3) << readerDialogs.messages.join('|').toStdString();
    tick(*page, 0);
    page->setSubStepIndex(1);
    page->setSubStepIndex(2);
    ASSERT_EQ(page->getSubStepIndex(), 2);
    messages.clear();
    nextSave = QDir(folder).filePath(QStringLiteral("mean %1").arg(c.shifted));
    page->AverageAndSave_Action();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
    ASSERT_TRUE(QFileInfo::exists(nextSave + ".cxf"));
    EXPECT_TRUE(page->GoToProfiling()->isEnabled());

    // The average as saved, each patch the mean of its three readings.
    const kvChartMeasurementGridPtr first = loaded(nextSave + ".cxf");
    ASSERT_TRUE(first);
    ASSERT_EQ(first->getPatchCount(), n);
    std::vector<kvChartMeasurementGridPtr> read;
    for (const QString& file : files)
      read.push_back(loaded(file));
    for (int i = 0; i < n; ++i) {
      const QVector<double> spectrum = coords(first->getOriginalPatch(i)->getAveragedSpectral());
      ASSERT_EQ(spectrum.size(), 36) << "patch " << i + 1;
      for (int w = 0; w < 36; ++w) {
        double mean = 0;
        for (const auto& chart : read)
          mean += coords(chart->getOriginalPatch(i)->getAveragedSpectral()).value(w) / 3;
        EXPECT_NEAR(spectrum[w], mean, 1e-12) << "patch " << i + 1 << ", value " << w;
      }
      const QVector<double> lab = coords(first->getOriginalPatch(i)->getAveragedColour());
      if (c.shifted) {
        EXPECT_TRUE(lab.isEmpty()) << "patch " << i + 1;
      } else {
        ASSERT_EQ(lab.size(), 3) << "patch " << i + 1;
        EXPECT_NEAR(lab[0], (white(1, i) + white(2, i) + white(3, i)) / 3, 1e-9) << "patch " << i + 1;
      }
    }

    // Loaded, saved again and loaded: the same readings.
    const QString again = QDir(folder).filePath(QStringLiteral("again %1.cxf").arg(c.shifted));
    ASSERT_NO_THROW(Utilities::ExportCxF3_VDT(again, first.get()));
    const kvChartMeasurementGridPtr second = loaded(again);
    ASSERT_TRUE(second);
    EXPECT_EQ(readings(*second), readings(*first));
  }
}
