// The program started as `make run` starts it: the bundle's libraries and
// resources, a fresh home without instrument settings, so the simulated
// second-generation handheld is attached and its simulated user scans by
// itself. A workflow then runs from the chart's print to its review with
// nothing but the clicks a user makes; the save dialog is answered as a user
// answers it.
#include "App.h"
#include "ColourCollection.h"
#include "DeviceButton.h"
#include "Extensions.h"
#include "GamutRegistration.h"
#include "Hooks.h"
#include "KvDeviceHelper.h"
#include "MeasurementWidget.h"
#include "MeasuringRegistration.h"
#include "QeCalibration.h"
#include "NavigationBar.h"
#include "OculaSerialInstrument.h"
#include "CMYKSwatch.h"
#include "LeftRightButton.h"
#include "LibraryWorkflow.h"
#include "OptimizationProfileList.h"
#include "OptimizationSources.h"
#include "OptimizeWidget.h"
#include "ProfileConfiguration.h"
#include "ProfileOptimizingSteps.h"
#include "ProfileReview.h"
#include "ProfileWidget.h"
#include "SimulateWorkflow.h"
#include "MeasuringRegistration.h"
#include "PreferencesWin.h"
#include "ProgramRegistration.h"
#include "SpotColourRegistration.h"
#include "ProfilingRegistration.h"
#include "RowIdentificationThresholdWIndow.h"
#include "TargetSelectionByDeviceWidget.h"
#include "TestSupport.h"
#include "VDTWindow.h"
#include "Vantor.h"
#include "VerificationBuilder.h"
#include "VerifyWorkflow.h"
#include "kvListBox.h"
#include "kvPushButton.h"
#include "kvTag.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

const QString kFrameworks = QStringLiteral(VDT_BUNDLE_ROOT "/Verdanto.app/Contents/Frameworks");
const QString kResources = QStringLiteral(VDT_BUNDLE_ROOT "/Verdanto.app/Contents/Resources");

bool waitUntil(const std::function<bool()>& condition, int limitMs) {
  QElapsedTimer clock;
  clock.start();
  while (!condition()) {
    if (clock.elapsed() > limitMs)
      return false;
    QTest::qWait(50);
  }
  return true;
}

void click(QWidget* control, QPoint at = {}) {
  ASSERT_NE(control, nullptr);
  ASSERT_TRUE(control->isVisible()) << control->metaObject()->className();
  QTest::mouseClick(control, Qt::LeftButton, {}, at.isNull() ? control->rect().center() : at);
}

void clickRow(kvListBox* list, int row) {
  list->scrollToItem(list->item(row, 0));
  click(list->viewport(), list->visualRect(list->model()->index(row, 0)).center());
}

// The row of the list whose first cell reads the text; -1 without one.
int rowNamed(const kvListBox* list, const QString& text) {
  for (int row = 0; row < list->rowCount(); ++row)
    if (list->item(row, 0) && list->item(row, 0)->text() == text)
      return row;
  return -1;
}

QStringList rowNames(const kvListBox* list) {
  QStringList names;
  for (int row = 0; row < list->rowCount(); ++row)
    names << (list->item(row, 0) ? list->item(row, 0)->text() : QString());
  return names;
}

class ProgramWorkflows : public ::testing::Test {
 protected:
  void SetUp() override {
    // What the bundle's own layout gives the program under `make run`.
    for (const auto& [variable, file] :
         {std::pair{"VDT_VANTOR_LIBRARY", "libVantor.so"}, std::pair{"VDT_KORVELDEVICE_LIBRARY", "libKorvelDevice.so"},
          std::pair{"VDT_MARLUNECOLOR_LIBRARY", "libMarluneColor.so"}, std::pair{"VDT_SWATCHFORM_LIBRARY", "Swatchform.so"},
          std::pair{"VDT_PRESSEL_LIBRARY", "libPressel.so"},
          std::pair{"VDT_KORVELSTANDARD_LIBRARY", "libKorvelStandard.so"}, std::pair{"VDT_NOCTO_LIBRARY", "Nocto.so"}})
      ::setenv(variable, QFile::encodeName(kFrameworks + "/" + file).constData(), 1);
    ::setenv("VDT_VERDANTO_RESOURCES", QFile::encodeName(kResources).constData(), 1);
    // No instruments named for tests: the simulator attaches its default
    // handheld and acts as its user, as for a person at the screen.
    ::unsetenv("KORVELDEVICE_SIMULATOR");
    QCoreApplication::setApplicationName(QStringLiteral("Verdanto"));
    QCoreApplication::setOrganizationName(QStringLiteral("Korvel"));
    ASSERT_FALSE(QFileInfo::exists(vdt::test::homeFolder() + "/.config/KorvelDevice/Simulator.conf"));
    watcher.setInterval(100);
    QObject::connect(&watcher, &QTimer::timeout, [this] { answerDialogs(); });
    watcher.start();
  }
  void TearDown() override { watcher.stop(); }

  // The same start as the program's main (which names the program first).
  void startProgram() {
    QGuiApplication::setQuitOnLastWindowClosed(false);
    app = std::make_unique<App>();
    registerProgramServices();
    app->Event_Open();
    window = VDTWindow::instance();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(waitUntil([&] { return window->isVisible(); }, 10000));
  }

  // The save dialog gets the file the test chose; any other question or
  // message is recorded and closed, so that the test fails instead of
  // waiting.
  void answerDialogs() {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
      dialog->selectFile(saveAs);
      QMetaObject::invokeMethod(dialog, "accept");
    } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      messages << box->text();
      box->reject();
    }
  }

  void clickWorkflow(const QString& caption) {
    NavigationBar* bar = window->NavPanels();
    const qint64 index = bar->Captions().indexOf(caption);
    ASSERT_GE(index, 0) << caption.toStdString();
    for (const auto& place : bar->positions())
      if (place.getIndex() == index)
        click(bar, QPoint(int(place.x() + place.w() / 2), bar->height() / 2));
  }
  void clickNext() { click(window->NextButton()); }

  // The handheld's family, the named chart printed on the virtual press.
  void chooseAndPrint(TargetSelectionByDeviceWidget* page, int kind, const QString& chart) {
    ASSERT_TRUE(waitUntil([&] { return page->deviceImage[0]->getIsEnabled(); }, 20000));
    click(page->deviceImage[0]);
    kvListBox* list = page->TargetList[size_t(kind)];
    ASSERT_TRUE(waitUntil([&] { return rowNamed(list, chart) >= 0; }, 10000)) << rowNames(list).join("|").toStdString();
    clickRow(list, rowNamed(list, chart));
    ASSERT_TRUE(waitUntil([&] { return page->printTestChart[size_t(kind)]->isEnabled(); }, 60000));
    click(page->printTestChart[size_t(kind)]);
  }

  // The instrument asks for its calibration the first time; the user
  // calibrates it and the simulated user scans every row, both passes, by
  // itself.
  void calibrateAndScan(MeasurementWidget* measuring, const std::function<bool()>& nextAllowed) {
    const auto calibrated = [] { return KvDeviceHelper::getZaDav() && KvDeviceHelper::getZaDav()->calibrated(); };
    QeCalibration* calibration = measuring->findChild<QeCalibration*>();
    ASSERT_NE(calibration, nullptr);
    if (!calibrated()) {
      ASSERT_TRUE(waitUntil([&] { return calibration->isVisible(); }, 20000));
      click(calibration->calibrationButton());
      ASSERT_TRUE(waitUntil(calibrated, 10000));
    }
    ASSERT_TRUE(waitUntil([&] { return measuring->getMeasurementCount() > 0; }, 30000))
        << "the prepared row was never scanned; " << messages.join("|").toStdString();
    ASSERT_TRUE(waitUntil([&] { return measuring->MeasurementComplete() && nextAllowed(); }, 240000))
        << measuring->getMeasurementCount() << " patches measured";
    EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
  }

  std::unique_ptr<App> app;
  VDTWindow* window = nullptr;
  QTimer watcher;
  QString saveAs;
  QStringList messages;
};

} // namespace

TEST_F(ProgramWorkflows, ProfileAndThenOptimiseFromThePrintedChartToTheReviewWithTheUsersClicksAlone) {
  // A colour collection the user saved before.
  {
    ColourCollection saved(QStringLiteral("House Colours"));
    for (const QVector<double>& lab : {QVector<double>{60, 40, 20}, {45, -30, 25}, {70, 5, -35}})
      saved.addNamedColour(std::make_shared<kvNamedColour>(std::make_shared<KvColorRef>(lab, Vantor::kvColorSpaceLab),
                                                           QStringLiteral("House %1").arg(lab[0]), false),
                           true);
  }
  ASSERT_NO_FATAL_FAILURE(startProgram());

  auto* host = window->findChild<ProfileWidget*>();
  ASSERT_NE(host, nullptr);
  ASSERT_NO_FATAL_FAILURE(clickWorkflow(QStringLiteral("Profile")));
  ASSERT_EQ(host->getSubStepIndex(), 0);

  ASSERT_NO_FATAL_FAILURE(chooseAndPrint(host->ProfileTargetSelection(), 0, QStringLiteral("Profile 917 Patches")));
  ASSERT_TRUE(waitUntil([&] { return host->canStepForward(); }, 10000));
  clickNext();
  ASSERT_EQ(host->getSubStepIndex(), 1);
  ASSERT_NO_FATAL_FAILURE(calibrateAndScan(host->targetMeasurementViewer(), [&] { return host->canStepForward(); }));
  clickNext();
  ASSERT_EQ(host->getSubStepIndex(), 2);
  auto* build = host->ProfConfigure();
  EXPECT_EQ(build->getMeasurementData().size(), 917);

  saveAs = QDir(Vantor::getUserProfilePath()).filePath(QStringLiteral("Press 917.icc"));
  QDir().mkpath(QFileInfo(saveAs).absolutePath());
  click(build->BuildProfile);
  ASSERT_TRUE(waitUntil([&] { return host->canStepForward(); }, 240000)) << messages.join("|").toStdString();
  EXPECT_TRUE(QFileInfo(saveAs).isFile());
  clickNext();
  ASSERT_EQ(host->getSubStepIndex(), 3);
  EXPECT_TRUE(host->theReview()->S_ProfileName->text().contains(QStringLiteral("Press 917")))
      << host->theReview()->S_ProfileName->text().toStdString();
  EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();

  // Then the new profile optimised for the collection's colours.
  auto* optimise = window->findChild<OptimizeWidget*>();
  ASSERT_NE(optimise, nullptr);
  ASSERT_NO_FATAL_FAILURE(clickWorkflow(QStringLiteral("Optimize")));
  ASSERT_EQ(optimise->getSubStepIndex(), 0);

  // The profile just built is the one to optimise.
  const QString source = saveAs;
  const QString userProfiles = QFileInfo(source).absolutePath();
  OptimizationProfileList* profiles = optimise->SourceProfileList();
  const auto rowOfSource = [&] {
    for (int r = 0; r < profiles->RowCount(); ++r) {
      const auto profile = profiles->RowTag(r).value<kvTag>().as<KvProfileRef>();
      if (profile && profile->GetLocation() == source)
        return r;
    }
    return -1;
  };
  ASSERT_TRUE(waitUntil([&] { return rowOfSource() >= 0; }, 10000));
  const int row = rowOfSource();
  clickRow(profiles, row);
  ASSERT_TRUE(optimise->canStepForward());
  clickNext();
  ASSERT_EQ(optimise->getSubStepIndex(), 1);

  // The shipped books, then the saved collection.
  auto* charts = optimise->TargetSelection();
  ASSERT_TRUE(waitUntil([&] { return charts->deviceImage[0]->getIsEnabled(); }, 20000));
  click(charts->deviceImage[0]);
  EXPECT_EQ(rowNames(charts->TargetList[1]),
            (QStringList{"Verdanto Neutrals", "Verdanto Pastel Range", "Verdanto Solid Spectrum", "House Colours"}));
  ASSERT_NO_FATAL_FAILURE(chooseAndPrint(charts, 1, QStringLiteral("House Colours")));
  ASSERT_TRUE(waitUntil([&] { return optimise->canStepForward(); }, 10000));
  clickNext();
  ASSERT_EQ(optimise->getSubStepIndex(), 2);
  ASSERT_NO_FATAL_FAILURE(calibrateAndScan(optimise->targetMeasurementViewer(), [&] { return optimise->canStepForward(); }));
  clickNext();
  ASSERT_EQ(optimise->getSubStepIndex(), 3);

  saveAs = QDir(userProfiles).filePath(QStringLiteral("Press Optimised.icc"));
  click(optimise->optimizing()->SaveProfileButton);
  ASSERT_TRUE(waitUntil([&] { return optimise->canStepForward(); }, 240000)) << messages.join("|").toStdString();
  EXPECT_TRUE(QFileInfo(saveAs).isFile());
  clickNext();
  ASSERT_EQ(optimise->getSubStepIndex(), 4);
  EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
}
