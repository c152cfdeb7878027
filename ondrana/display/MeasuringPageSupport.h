#pragma once
// What the full-screen patch-measuring pages (test patches, QA patches) do
// alike: how they cover the screen, follow the instrument's steps, hide the
// pointer while measuring and show it again for a while on a move, and how
// Cancel looks while the run ends.

#include "instruments/DeviceController.h"

#include <QObject>
#include <QString>

class BaseDeviceView;
class QLabel;
class QPushButton;
class QTimer;
class QWidget;

namespace measuringpage {

// Full screen on the screen of the main window, on top, frameless, the
// background filled, following the pointer; shown.
void coverScreen(QWidget& page);

// Steps 0 and 6 give the page up as Previous (true: the caller ends its
// run); step 1 lets the controller go on; other steps change nothing.
bool followStep(BaseDeviceView& page, KorvelDevice::DeviceController* controller,
                KorvelDevice::DeviceControllerStep step);

// The pointer of the measuring pages, hidden while measuring; a move shows
// the arrow until the timer hides it again.
class Pointer : public QObject {
 public:
  explicit Pointer(QWidget* page);
  void hide();
  void moved();
  void showArrow();

 private:
  QWidget* page_;
  QTimer* timer_;
};

// Cancel pressed: the status emptied, the button showing `cancelingText`
// and disabled, the arrow pointer.
void showCanceling(QPushButton* button, QLabel* status, const QString& cancelingText, Pointer& pointer);

}  // namespace measuringpage
