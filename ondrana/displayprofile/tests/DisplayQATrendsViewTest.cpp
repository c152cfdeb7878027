// The display QA trends page over its model and the displays the engine
// lists: the trend of the last QA run's display shown as one point per day,
// a day removed through the plot, the whole trend reset, and QA records
// naming no display or one the list does not hold.

#include "displayprofile/tests/BundledEngine.h"
#include "ExportedFunctions.h"
#include "display/DisplayQAReferenceInfo.h"
#include "displayprofile/DisplayQATrendingFile.h"
#include "displayprofile/DisplayQATrendsModel.h"
#include "displayprofile/DisplayQATrendsView.h"
#include "displayprofile/TrendingCurvePlot.h"
#include "settings/MessagePresenter.h"
#include "displayprofile/tests/ScreenProfileSupport.h"
#include "TestPictures.h"

#include <qwt_plot_curve.h>

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

class QATrendsPage : public BundledEngineTest {
 protected:
  void SetUp() override {
    BundledEngineTest::SetUp();
    // A panel with its own identity behind screen 0.
    ASSERT_EQ(virtualMonitors().call(VDT_FN(VmReset)), 0);
    ASSERT_EQ(virtualMonitors().call(VDT_FN(VmAttach), 0, "DDC Panel"), 0);
    model_ = std::make_unique<DisplayQATrendsModel>(&record_);
    ASSERT_FALSE(model_->displays().isEmpty());
    key_ = model_->displays().first().hardwareId;
    ASSERT_FALSE(key_.isEmpty());
    QFile::remove(DisplayQATrendingFile::trendFilePath(key_));
    MessagePresenter::setAsker([this](QWidget*, const QString& title, const QString& text) {
      questions_ << title + "|" + text;
      return true;
    });
  }
  void TearDown() override {
    MessagePresenter::setAsker({});
    DisplayQATrendingFile::setClock({});
  }
  void appendAt(const QString& isoTime, double value) {
    const QDateTime t = QDateTime::fromString(isoTime, Qt::ISODate);
    DisplayQATrendingFile::setClock([t] { return t; });
    ASSERT_TRUE(DisplayQATrendingFile::appendMeasurement(key_, value));
  }

  DisplayQAReferenceInfo record_;
  std::unique_ptr<DisplayQATrendsModel> model_;
  QString key_;
  QStringList questions_;
};

}  // namespace

TEST_F(QATrendsPage, TheLastRunsDisplayShowsItsTrendAndLosesDaysAndAll) {
  appendAt("2024-03-07T09:05:01", 1.2);
  appendAt("2024-03-07T15:00:00", 0.8);
  appendAt("2024-03-09T10:00:00", 2.4);
  record_.displayNumber = 0;
  DisplayQATrendsView page(model_.get());
  EXPECT_EQ(page.objectName(), "_displayQATrendsView");
  EXPECT_EQ(page.form()._displayNamesComboBox->count(), model_->displays().size());
  page.resize(900, 600);
  page.show();
  EXPECT_EQ(page.form()._displayNamesComboBox->currentIndex(), 0);
  EXPECT_EQ(page.plot()->pointCount(), 2);
  EXPECT_DOUBLE_EQ(page.plot()->threshold(), 1.0);
  EXPECT_TRUE(page.form()._resetTrendDataButton->isEnabled());
  page.grab().save(vdt::test::picturePath(QStringLiteral("qa-trends-page.png")));

  emit page.plot()->sgRemoveDate("2024 03 07");
  EXPECT_EQ(page.plot()->pointCount(), 1);
  EXPECT_EQ(DisplayQATrendingFile::readTrend(key_).size(), 1);
  // A day without checks changes nothing.
  emit page.plot()->sgRemoveDate("2024 03 08");
  EXPECT_EQ(page.plot()->pointCount(), 1);

  page.form()._resetTrendDataButton->click();
  ASSERT_EQ(questions_.size(), 1);
  EXPECT_EQ(questions_[0], QString("Delete Trend Data|Do you really want to reset all trend data for display %1?\n\n"
                                   "All trend points will be deleted. This operation is not reversible.")
                               .arg(model_->displays().first().name));
  EXPECT_FALSE(QFile::exists(DisplayQATrendingFile::trendFilePath(key_)));
  EXPECT_EQ(page.plot()->pointCount(), 0);
  // The button follows the trend only when a display is chosen again.
  EXPECT_TRUE(page.form()._resetTrendDataButton->isEnabled());
  page.form()._resetTrendDataButton->click();
  EXPECT_EQ(questions_.size(), 2);
  model_->onDisplayIndexChanged(0);
  EXPECT_FALSE(page.form()._resetTrendDataButton->isEnabled());
}

TEST_F(QATrendsPage, ARecordWithoutOrBeyondTheDisplaysShowsNone) {
  appendAt("2024-03-07T09:05:01", 1.2);
  for (int number : {-1, int(model_->displays().size()), 99}) {
    record_.displayNumber = number;
    QSignalSpy updates(model_.get(), &DisplayQATrendsModel::sgUpdateView);
    model_->onViewShown();
    EXPECT_EQ(model_->currentDisplay(), -1) << number;
    EXPECT_TRUE(updates.isEmpty()) << number;
    model_->onRemoveDate("2024 03 07");
    model_->resetTrendData(nullptr);
    EXPECT_TRUE(questions_.isEmpty()) << number;
    EXPECT_EQ(DisplayQATrendingFile::readTrend(key_).size(), 1) << number;
  }
}

// Two checks of one second (two copies of the program adding at once, or a
// file edited by hand) stay two entries in the file. The page draws a day as
// its latest check, and of two checks in one second the later one in the file
// is the latest: that one is the day's point, and removing the day removes
// both.
TEST_F(QATrendsPage, ChecksSharingASecondShowAsTheirDaysLatestAndGoWithTheDay) {
  appendAt("2024-03-07T08:00:00", 0.4);
  appendAt("2024-03-07T09:05:01", 1.0);
  appendAt("2024-03-07T09:05:01", 2.0);
  appendAt("2024-03-09T10:00:00", 0.8);
  record_.displayNumber = 0;
  DisplayQATrendsView page(model_.get());
  page.resize(900, 600);
  page.show();
  ASSERT_EQ(page.plot()->pointCount(), 2);
  EXPECT_EQ(page.plot()->dateKeys(), (QStringList{"2024 03 07 - 08:00:00", "2024 03 09 - 10:00:00"}));
  const QwtSeriesData<QPointF>* points = page.plot()->curve()->data();
  ASSERT_EQ(points->size(), 2u);
  EXPECT_EQ(points->sample(0), QPointF(0, 2.0));
  EXPECT_EQ(points->sample(1), QPointF(2, 0.8));

  emit page.plot()->sgRemoveDate("2024 03 07");
  EXPECT_EQ(page.plot()->pointCount(), 1);
  QFile file(DisplayQATrendingFile::trendFilePath(key_));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray left = file.readAll();
  EXPECT_EQ(left.count("<Measurement "), 1) << left.constData();
  EXPECT_TRUE(left.contains("MeasurementTime=\"2024 03 09 - 10:00:00\"")) << left.constData();
}

// A check whose colour difference is no number is listed on the page as
// damaged and drawn as no point; the sound checks are drawn.
TEST_F(QATrendsPage, ACheckWithoutANumberIsListedAsDamagedAndNotDrawn) {
  appendAt("2024-03-07T09:05:01", 1.2);
  appendAt("2024-03-09T10:00:00", 2.4);
  const QString path = DisplayQATrendingFile::trendFilePath(key_);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QByteArray bytes = file.readAll();
  file.close();
  ASSERT_TRUE(bytes.contains("AverageDeltaE=\"2.40\""));
  bytes.replace("AverageDeltaE=\"2.40\"", "AverageDeltaE=\"2,40\"");
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
  file.close();

  record_.displayNumber = 0;
  DisplayQATrendsView page(model_.get());
  page.resize(900, 600);
  page.show();
  EXPECT_EQ(page.plot()->pointCount(), 1);
  ASSERT_TRUE(page.form()._damagedChecksLabel->isVisible());
  EXPECT_EQ(page.form()._damagedChecksLabel->text(),
            QString::fromUtf8("Checks with a damaged time or average \u0394E, not drawn:\n2024 03 09 - 10:00:00: \"2,40\""));
  EXPECT_EQ(model_->trend().keys(), QStringList{"2024 03 07 - 09:05:01"});
  page.grab().save(vdt::test::picturePath(QStringLiteral("qa-trends-damaged-check.png")));

  // Once the day is removed nothing is listed.
  emit page.plot()->sgRemoveDate("2024 03 09");
  EXPECT_FALSE(page.form()._damagedChecksLabel->isVisible());
  EXPECT_EQ(page.plot()->pointCount(), 1);
}
