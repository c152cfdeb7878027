#pragma once
// The scanning table's set-up wizard, embedded by the measuring step host as
// page 2 of its step panel: the user places the chart, the table calibrates,
// the user teaches three corners of the chart with the instrument's button,
// and the table is switched to scanning. The corners become the shared
// TarvoCoordinate positions that the measuring canvas sends with every scan.
//
// The wizard's state is the page its page panel shows (0 place the chart,
// 1 calibrating, 2 to 4 the corners top left, bottom left, bottom right,
// 5 ready to scan) and whether Calibrate is enabled. Answers of the table
// arrive on the user-interface thread through the device centre and are
// acted on only while the host answers isActive with true.

#include "KvDeviceObservers.h"
#include "kvContainerControl.h"

#include <QString>
#include <QVector>

#include <array>
#include <functional>
#include <memory>

class kvLabel;
class RefreshingPanel;
class TarvoPicture;
class kvPushButton;
class theStep;

class TarvoConfiguration : public kvContainerControl, public KvDeviceCommandResponseObserver {
  Q_OBJECT
 public:
  enum Page { kPlacePage = 0, kCalibrating = 1, kTopLeft = 2, kBottomLeft = 3, kBottomRight = 4, kReady = 5 };
  static constexpr int kPageCount = 6;

  explicit TarvoConfiguration(QWidget* parent = nullptr);

  // ---- Events towards the host; an event not set is skipped ---------------------
  std::function<void()> cancelSetupCalled;
  // Whether the host is active and shows the wizard; not set: false.
  std::function<bool()> isActive;
  // The table is in scanning mode and all three corners are taught.
  std::function<void()> MeasurementReady;

  void commandResponseReceived(const std::shared_ptr<KvDeviceCommandResponseRef>& response) override;
  // Starts or restarts the set-up: place page, Calibrate disabled until the
  // table confirms its single-reading mode. The corners are kept.
  void Started();
  // The wizard's closing: it stops listening to the table. Runs once, after
  // the opening; a page destroyed without it is forgotten by the
  // device centre all the same.
  void Event_Close();

  // ---- Controls, for the host's layout and for tests ----------------------------
  int page() const;
  RefreshingPanel* steps() const { return QeTarvostep; }
  theStep* stepLabel(int index) const { return theSteps[size_t(index)]; }
  kvLabel* instruction(int pageIndex) const { return instructions[size_t(pageIndex)]; }
  TarvoPicture* picture(int pageIndex) const { return pictures[size_t(pageIndex)]; }
  // The page's Go Back button (pages 2 to 5), else none.
  kvPushButton* goBackButton(int pageIndex) const;
  kvPushButton* calibrateButton() const { return PagePositioned; }
  kvPushButton* measureButton() const { return doMeasure; }
  kvPushButton* startOverButton() const { return StartOverButton; }
  kvPushButton* cancelButton() const { return cancellButton; }

  // The button handlers, as a click runs them.
  void PagePositioned_Action();
  void ReturnToPageSetup1_Action();
  void ReturnToPageSetup_Action();
  void ReturnToPositionTopLeft_Action();
  void ReturnToPositionBottomLeft_Action();
  void doMeasure_Action();
  void StartOverButton_Action();
  void cancellButton_Action();

 protected:
  void Open() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void DoCalibrate();
  void CalibrationComplete(int64_t code);
  // The measuring position of a "Measure" answer: the first spectral colour's
  // "x" and "y", trimmed; x and y stay as they are when there is none.
  void getThePosition(const std::shared_ptr<KvDeviceCommandResponseRef>& response, QString& x, QString& y);
  // A corner page's answer: the corner is stored and the next page shown, or,
  // without a position, the page stays and the user is told.
  void takeCorner(const std::shared_ptr<KvDeviceCommandResponseRef>& response, int corner);
  void showPage(int index);
  void markSteps();
  kvPushButton* makeButton(QWidget* parent, const QRect& place, const std::function<QString()>& caption);

  std::array<theStep*, kPageCount> theSteps{};
  kvPushButton* StartOverButton = nullptr;
  kvPushButton* cancellButton = nullptr;
  RefreshingPanel* QeTarvostep = nullptr;
  std::array<kvLabel*, kPageCount> instructions{};
  std::array<TarvoPicture*, kPageCount> pictures{};
  kvPushButton* PagePositioned = nullptr;
  kvPushButton* ReturnToPageSetup1 = nullptr;
  kvPushButton* ReturnToPageSetup = nullptr;
  kvPushButton* ReturnToPositionTopLeft = nullptr;
  kvPushButton* ReturnToPositionBottomLeft = nullptr;
  kvPushButton* doMeasure = nullptr;
  QVector<kvPushButton*> buttons_;
  bool registered_ = false;
  bool closed_ = false;
};
