#pragma once
// Builds started from a printer-kind profile page shown by the main frame:
// the page shown at its step with a hot folder added through its plus
// button, a build cancelled once the engine follows it, and a build run to
// its end with its progress and green step.

#include "profileviews/IccProfileModel.h"
#include "app/MainFrame.h"
#include "printerprofile/PrinterIccProfileView.h"
#include "TestSupport.h"
#include "engine/VantorSDKWrapper.h"
#include "settings/WorkspaceUtilities.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace profilepagebuild {

// The page shown as the frame's profile step; `hot` made and added with the
// page's plus button (the folder chooser answers `chosenFolder`).
inline void showWithHotFolder(MainFrame& frame, Step step, PrinterIccProfileView* page, const QString& hot,
                              QString& chosenFolder) {
  frame.resize(1400, 1000);
  frame.show();
  ASSERT_TRUE(QMetaObject::invokeMethod(&frame, "onWorkflowButtonPressed", Q_ARG(Step, step)));
  ASSERT_TRUE(vdt::test::runEventsUntil([page] { return page->isVisible(); }, 10000));
  ASSERT_TRUE(QDir().mkpath(hot));
  chosenFolder = hot;
  page->on_btnHotFolferPlus_clicked();
  EXPECT_EQ(page->ui.cbHotFolder->currentText(), hot);
  ASSERT_TRUE(page->ui.createProfileButton->isEnabled());
}

// A build of `name` started from the page and cancelled once the engine
// has its progress control: it ends with 53 and leaves neither its
// temporary file nor a copy in the hot folder or the user's folder.
// With `early` the cancel is pressed at once, before the engine may have
// made the build's progress control.
inline void expectCancelledBuildLeavesNoFile(PrinterIccProfileView* page, IccProfileModel* model,
                                             const QString& name, const QString& hot, bool early = false) {
  page->ui.profileNameLineEdit->setText(name);
  QSignalSpy finished(model, &IccProfileModel::sgProfileCreationFinish);
  ASSERT_TRUE(QMetaObject::invokeMethod(page, "on_createProfileButton_clicked"));
  ASSERT_TRUE(model->isProfiling());
  const QString temporary = model->temporaryProfilePath();
  if (!early)
    ASSERT_TRUE(vdt::test::runEventsUntil(
        [&] { return finished.count() == 1 || VantorSDKWrapper::instance()->profileBuildProgress() >= 0; }, 60000));
  ASSERT_TRUE(QMetaObject::invokeMethod(page, "on_cancelProfileButton_clicked"));
  EXPECT_FALSE(page->ui.cancelProfileButton->isEnabled());
  EXPECT_EQ(page->progressTimer(), nullptr);
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return finished.count() == 1; }, 180000));
  EXPECT_EQ(finished.at(0).at(2).toInt(), 53);
  EXPECT_FALSE(QFileInfo::exists(temporary));
  EXPECT_FALSE(QFileInfo::exists(hot + "/" + name + ".icc"));
  EXPECT_FALSE(QFileInfo::exists(WorkspaceUtilities::colorSyncProfilesPath(1) + name + ".icc"));
  EXPECT_TRUE(page->ui.createProfileButton->isEnabled());
}

// A build of `name` from the page run to its end: it succeeds with 0, its
// progress ends with -1 and its step turns green; the temporary path the
// build used.
inline void expectBuiltFromPage(PrinterIccProfileView* page, IccProfileModel* model, const QString& name,
                                QString& temporary) {
  page->ui.profileNameLineEdit->setText(name);
  QSignalSpy finished(model, &IccProfileModel::sgProfileCreationFinish);
  QSignalSpy green(page, &PrinterIccProfileView::sgWorkflowStepSetGreen);
  QSignalSpy progress(page, &IccProfileView::sgUpdateProgressValue);
  ASSERT_TRUE(QMetaObject::invokeMethod(page, "on_createProfileButton_clicked"));
  ASSERT_TRUE(model->isProfiling());
  ASSERT_NE(page->progressTimer(), nullptr);
  temporary = model->temporaryProfilePath();
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return finished.count() == 1; }, 180000));
  ASSERT_TRUE(finished.at(0).at(0).toBool()) << finished.at(0).at(1).toString().toStdString();
  EXPECT_EQ(finished.at(0).at(2).toInt(), 0);
  EXPECT_EQ(page->progressTimer(), nullptr);
  ASSERT_GE(green.count(), 1);
  EXPECT_TRUE(green.last().at(1).toBool());
  ASSERT_GE(progress.count(), 1);
  EXPECT_EQ(progress.last().at(0).toInt(), -1);
}

}  // namespace profilepagebuild
