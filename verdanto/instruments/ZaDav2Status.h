#pragma once
// The panel that tells the user what the handheld spectrophotometer expects
// while a chart is measured: spot measuring, one pass, or the first or second
// of two passes over the row. Every open panel shows the same status; a device
// event without a device shows "NA".
//
// Open runs when the panel is first shown (or by Event_Open), Close when its
// window closes, by Event_Close, or at the latest when the panel goes away.

#include "KvDeviceObservers.h"

#include <QList>
#include <QFont>
#include <QWidget>

class QLabel;

class ZaDav2Status : public QWidget, public KvDeviceObserver {
  Q_OBJECT
 public:
  explicit ZaDav2Status(QWidget* parent = nullptr);
  ~ZaDav2Status() override;

  // Shows the text of the code in every open panel: 0 spot mode, 1 one pass,
  // 2 first of two passes, 3 second of two; any other code empties the label.
  static void SetStatus(int64_t code);
  // Shows an instruction of the measuring step's own in every open panel,
  // the same way (the chart reader's steps, an empty line once a chart is
  // measured).
  static void SetText(const QString& text);
  // The text that SetStatus shows for a code.
  static QString statusText(int64_t code);
  // The open panels, in the order they opened.
  static const QList<ZaDav2Status*>& defaultWindow();

  void deviceUpdated(const std::shared_ptr<KvDeviceRef>& device, int64_t event) override;

  // Registers with the device centre for both handheld families and joins the
  // open panels; a failed registration raises and the panel does not join.
  void Event_Open();
  // Unregisters and leaves the open panels.
  void Event_Close();
  bool isOpen() const { return open_; }

  QLabel* theStatus() const { return theStatus_; }

 protected:
  // The text fills the panel, whatever size the host gives it.
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  // A panel that is a window of its own closes with it.
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Sizes the text so that it stands on one line within the panel.
  void fitText();

  QLabel* theStatus_;
  QFont baseFont_;
  QWidget* watchedWindow_ = nullptr;
  bool open_ = false;
};
