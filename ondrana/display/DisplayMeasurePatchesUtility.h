#pragma once
// What the full-screen display pages share to dress their indicator window:
// the caption picture of the page's task, the small device pictures, and
// the window's starting place at the page's top-left corner. One object per
// process, made on first use, on the user-interface thread.

#include <QPixmap>
#include <QString>

class QWidget;

class DisplayMeasurePatchesUtility {
 public:
  virtual ~DisplayMeasurePatchesUtility();

  static DisplayMeasurePatchesUtility* instance();

  // 282 x 34, grey, the text in white at 11 points from 8 pixels down,
  // wrapped at words; what does not fit is cut at the bottom edge.
  QPixmap captionPixmap(const QString& text);
  QPixmap lcdMonitorPixmap();
  QPixmap lcdMonitorUniformityPixmap();
  QPixmap projectorPixmap();
  // Moves the indicator window to its page's top-left corner when it is not
  // null and the flag is on.
  void resetIndicatorPosition(QWidget* indicatorWindow, bool enable);

 private:
  DisplayMeasurePatchesUtility() = default;
};
