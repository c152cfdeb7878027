// The connection reset and its offer forms, without instruments: the status
// drives the notice, a click holds the trigger file, the poll gives up once
// after 45 seconds of an injected clock.

#include "widgets/ConfirmationMessage.h"
#include "app/Customization.h"
#include "widgets/DeviceStatus.h"
#include "widgets/KvDReconnectWidget.h"
#include "settings/MessagePresenter.h"
#include "widgets/WaitingSpinnerWidget.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

#include <unistd.h>

// Both hooks are static and hold lambdas that capture the fixture, so TearDown must take them out
// before the fixture dies; otherwise a later test would write into freed vectors.
class Reconnect : public ::testing::Test {
 protected:
  void SetUp() override {
    // The trigger is a real file at a path that all these tests share. One left over from a
    // broken-off run would satisfy the existence checks before a click had made anything.
    QFile::remove(KvDReconnectWidget::triggerFilePath());
    ConfirmationMessage::setRunner([this](ConfirmationMessage& box) {
      notices.push_back(box.text());
      // Answering Ok lets a click run straight on into the reset; nothing here waits for a person.
      return int(QMessageBox::Ok);
    });
    MessagePresenter::setPresenter([this](MessagePresenter::Kind kind, QWidget*, const QString& title,
                                          const QString& text) {
      EXPECT_EQ(kind, MessagePresenter::Kind::Warning);
      warnings.push_back(title + QStringLiteral("|") + text);
    });
  }
  void TearDown() override {
    ConfirmationMessage::setRunner(nullptr);
    MessagePresenter::setPresenter(nullptr);
    QFile::remove(KvDReconnectWidget::triggerFilePath());
  }

  static QString appName() { return Customization::instance()->applicationName(); }
  QString connectText() const {
    return QStringLiteral("Connect your device and wait for about 30 seconds. If %1 still does not see the device, "
                          "click \u2018Reconnect'")
        .arg(appName());
  }
  // Built in the form the presenter hook records, title, bar, text, with the application name as
  // the title.
  QString giveUpWarning() const {
    return appName() + QStringLiteral("|") +
           QStringLiteral("%1 cannot find a connected device. Leave your device connected and restart your "
                          "computer. If the device does not connect after the restart, please call Application "
                          "Support.")
               .arg(appName());
  }

  std::vector<QString> notices;
  std::vector<QString> warnings;
  // Milliseconds, moved on by hand. The clock lambdas capture the fixture and read this at each
  // call, so an addition made after setClock is seen at the next check.
  qint64 clockMs = 1000000;
};

// The first call repeats the initial false and the third repeats true, yet three signals come. The
// widget tests lean on this: setting offline on a fresh status still wakes the notice.
TEST(DeviceStatusRecord, EveryCallEmitsAlsoWithAnUnchangedValue) {
  DeviceStatus status;
  QSignalSpy spy(&status, &IDeviceStatus::deviceStatusChanged);
  EXPECT_FALSE(status.isDeviceOnline());
  status.setDeviceOnline(false);
  status.setDeviceOnline(true);
  status.setDeviceOnline(true);
  EXPECT_EQ(spy.count(), 3);
  EXPECT_TRUE(status.isDeviceOnline());
}

TEST_F(Reconnect, TheNoticeShowsOnlyWhileTheInstrumentIsOffline) {
  DeviceStatus status;
  KvDReconnectWidget notice(&status, false);
  // The status already reads offline here, but the notice stays hidden until a signal arrives.
  // Construction alone doesn't show it.
  EXPECT_TRUE(notice.isHidden());
  EXPECT_EQ(notice.button()->text(), QStringLiteral(" Reconnect "));
  EXPECT_EQ(notice.button()->styleSheet(), QStringLiteral("btn_workflow"));
  EXPECT_FALSE(notice.findChild<QLabel*>(QStringLiteral("markLabel"))->pixmap(Qt::ReturnByValue).isNull());

  status.setDeviceOnline(true);
  EXPECT_TRUE(notice.isHidden());

  status.setDeviceOnline(false);
  EXPECT_FALSE(notice.isHidden());
  EXPECT_TRUE(notice.button()->isEnabled());
  EXPECT_EQ(notice.label()->text(), connectText());
  EXPECT_TRUE(notice.label()->wordWrap());

  // Started by hand to stand in for a wait under way, so that going online must both hide the
  // notice and stop the spinner.
  notice.spinner()->start();
  status.setDeviceOnline(true);
  EXPECT_TRUE(notice.isHidden());
  EXPECT_FALSE(notice.spinner()->isSpinning());
}

TEST_F(Reconnect, TheLandingPageButtonIsEnabledOnlyWhileOffline) {
  DeviceStatus status;
  KvDReconnectWidget reset(&status, true);
  EXPECT_EQ(reset.label()->text(), QStringLiteral("Reset Device"));
  EXPECT_EQ(reset.button()->size(), QSize(35, 35));
  EXPECT_EQ(reset.button()->iconSize(), QSize(38, 30));
  EXPECT_TRUE(reset.button()->isFlat());
  EXPECT_FALSE(reset.button()->icon().isNull());
  // Online comes first so that the button is seen to switch off and then on again; a check of
  // offline alone could pass on the initial state.
  status.setDeviceOnline(true);
  EXPECT_FALSE(reset.button()->isEnabled());
  status.setDeviceOnline(false);
  EXPECT_TRUE(reset.button()->isEnabled());
}

TEST_F(Reconnect, AnEmptyMessageHidesTheLabel) {
  DeviceStatus status;
  KvDReconnectWidget notice(&status, false);
  notice.setMessage(QStringLiteral("Look here"));
  EXPECT_FALSE(notice.label()->isHidden());
  EXPECT_EQ(notice.label()->text(), QStringLiteral("Look here"));
  // A null string counts as empty here.
  notice.setMessage(QString());
  EXPECT_TRUE(notice.label()->isHidden());
}

TEST_F(Reconnect, TheTriggerLivesInThePrivateRuntimeFolderWhileHeld) {
  const QString trigger = KvDReconnectWidget::triggerFilePath();
  EXPECT_FALSE(trigger.startsWith(QStringLiteral("/tmp/kvd")));
  EXPECT_EQ(QFileInfo(trigger).fileName(), QStringLiteral("kvd"));

  DeviceStatus status;
  status.setDeviceOnline(false);
  KvDReconnectWidget notice(&status, false);
  // The value is unchanged, but the call before the constructor reached no widget. This repeat is
  // the one the notice hears.
  status.setDeviceOnline(false);
  notice.button()->click();

  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0], QStringLiteral("This procedure will reset your device connection and will take 30-45 "
                                       "seconds to complete. Please leave your device connected during this "
                                       "process."));
  EXPECT_FALSE(notice.button()->isEnabled());
  EXPECT_EQ(notice.label()->text(), QStringLiteral("Resetting device connection. Please wait..."));
  EXPECT_FALSE(notice.label()->wordWrap());
  EXPECT_TRUE(notice.spinner()->isSpinning());
  EXPECT_TRUE(QFileInfo::exists(trigger));
  // The mask keeps read and write for others and read for the group; none of them may be set. The
  // owner's rights fall outside the mask and don't affect the result.
  EXPECT_EQ(QFileInfo(trigger).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup),
            QFile::Permissions());
  // Held by a timer for 5 s; polling starts only once the file is gone.
  ASSERT_NE(notice.triggerTimer(), nullptr);
  EXPECT_TRUE(notice.triggerTimer()->isActive());
  EXPECT_EQ(notice.triggerTimer()->interval(), 5000);
  // Either the poll timer has not been made yet or it is idle. Both are right while the file is
  // held.
  EXPECT_TRUE(notice.pollTimer() == nullptr || !notice.pollTimer()->isActive());

  // Called directly in place of the timer's end, which saves the 5 seconds. It removes the file
  // first and then starts the poll.
  notice.releaseTrigger();
  EXPECT_FALSE(QFileInfo::exists(trigger));
  ASSERT_NE(notice.pollTimer(), nullptr);
  EXPECT_TRUE(notice.pollTimer()->isActive());
  EXPECT_EQ(notice.pollTimer()->interval(), 1000);
}

TEST_F(Reconnect, AWidgetClosedDuringTheHoldTakesTheTriggerAlong) {
  DeviceStatus status;
  {
    // The inner scope destroys the widget with the hold still running, so the removal has to come
    // from its destruction and not from the timer.
    KvDReconnectWidget notice(&status, false);
    notice.button()->click();
    ASSERT_TRUE(QFileInfo::exists(KvDReconnectWidget::triggerFilePath()));
  }
  EXPECT_FALSE(QFileInfo::exists(KvDReconnectWidget::triggerFilePath()));
}

TEST_F(Reconnect, APlantedLinkAtTheTriggerNameIsNotFollowed) {
  const QString target = KvDReconnectWidget::triggerFilePath() + QStringLiteral("-target");
  // The link must point at nothing. Creating a file through it would then bring the target into
  // being, which is what the check after the click looks for.
  QFile::remove(target);
  ASSERT_EQ(::symlink(QFile::encodeName(target).constData(),
                      QFile::encodeName(KvDReconnectWidget::triggerFilePath()).constData()),
            0);
  DeviceStatus status;
  KvDReconnectWidget notice(&status, false);
  notice.setClock([this] { return clockMs; });
  notice.button()->click();
  EXPECT_FALSE(QFileInfo::exists(target));
  // Without a trigger the wait for the instrument follows at once.
  ASSERT_NE(notice.pollTimer(), nullptr);
  EXPECT_TRUE(notice.pollTimer()->isActive());
  EXPECT_TRUE(notice.triggerTimer() == nullptr || !notice.triggerTimer()->isActive());
  // Removes the link itself, not what it points to.
  QFile::remove(KvDReconnectWidget::triggerFilePath());
}

TEST_F(Reconnect, WithNoInstrumentTheWarningComesOnceAfter45Seconds) {
  DeviceStatus status;
  KvDReconnectWidget notice(&status, false);
  // Set before the click, so the whole wait is measured on this clock.
  notice.setClock([this] { return clockMs; });
  status.setDeviceOnline(false);
  notice.button()->click();
  notice.releaseTrigger();

  // Each round adds 1000 ms, so the last check sees 45000 ms gone since the release. The limit has
  // to be exceeded, which first happens at 46000.
  for (int second = 1; second <= 45; ++second) {
    clockMs += 1000;
    notice.checkTimerSlot();
  }
  EXPECT_TRUE(warnings.empty()) << "exactly 45 s is not yet more than the limit";
  EXPECT_TRUE(notice.pollTimer()->isActive());
  EXPECT_TRUE(notice.spinner()->isSpinning());

  clockMs += 1000;
  notice.checkTimerSlot();
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0], giveUpWarning());
  EXPECT_FALSE(notice.pollTimer()->isActive());
  EXPECT_FALSE(notice.spinner()->isSpinning());
  EXPECT_TRUE(notice.button()->isEnabled());
  EXPECT_EQ(notice.label()->text(), connectText());
  EXPECT_TRUE(notice.label()->wordWrap());
}

TEST_F(Reconnect, AnInstrumentBackInTimeStopsTheWaitWithoutAWarning) {
  DeviceStatus status;
  KvDReconnectWidget notice(&status, false);
  notice.setClock([this] { return clockMs; });
  status.setDeviceOnline(false);
  notice.button()->click();
  notice.releaseTrigger();
  clockMs += 20000;
  notice.checkTimerSlot();
  status.setDeviceOnline(true);
  // The earlier check at 20 seconds found the device still away and waited on. This one finds it
  // back, with 25 seconds to spare.
  notice.checkTimerSlot();
  EXPECT_FALSE(notice.pollTimer()->isActive());
  EXPECT_FALSE(notice.spinner()->isSpinning());
  EXPECT_TRUE(notice.isHidden());
  EXPECT_TRUE(warnings.empty());
}

TEST_F(Reconnect, TheRunFormStartsAtOnceAndTurnsOverItsParent) {
  DeviceStatus status;
  QPushButton host;
  // A pointer also converts to bool, but the conversion to a base class pointer ranks higher, so
  // this picks the constructor that takes a parent and not the one with the landing page flag.
  KvDReconnectWidget run(&status, &host);
  EXPECT_EQ(notices.size(), 1u);
  EXPECT_EQ(run.button(), nullptr);
  EXPECT_EQ(run.label(), nullptr);
  EXPECT_EQ(run.spinner()->parentWidget(), &host);
  EXPECT_TRUE(run.spinner()->isSpinning());
  EXPECT_TRUE(QFileInfo::exists(KvDReconnectWidget::triggerFilePath()));
  // The constructor has already started the reset without this clock. The test holds only because
  // the wait is timed from the release and not from the start.
  run.setClock([this] { return clockMs; });
  run.releaseTrigger();
  clockMs += 46000;
  run.checkTimerSlot();  // no button, no label: only the warning
  EXPECT_EQ(warnings.size(), 1u);
  EXPECT_FALSE(run.spinner()->isSpinning());
}

TEST_F(Reconnect, TheFailedNoticeWarnsOnlyWhileOffline) {
  DeviceStatus status;
  KvDReconnectWidget notice(&status, false);
  status.setDeviceOnline(true);
  notice.connectionFailedNotice();
  EXPECT_TRUE(warnings.empty());
  status.setDeviceOnline(false);
  notice.connectionFailedNotice();
  EXPECT_EQ(warnings.size(), 1u);
  EXPECT_TRUE(notice.button()->isEnabled());
}
