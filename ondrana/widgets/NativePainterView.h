#pragma once
// The full-screen patch shown under the instrument while a display is
// measured: black, with the colour over the whole view or as a centred patch.
// The red, green and blue go to the screen as given (alpha ignored, no colour
// conversion), and the view repaints when its window moves to another screen
// or that screen's profile file changes.

#include <QColor>
#include <QPointer>
#include <QRectF>
#include <QWidget>

class QFileSystemWatcher;
class QScreen;
class QWindow;

// The rectangle the colour covers: the centred patch (34 % of each side) when
// the patch is asked for, or when a large screen that is no projector has a
// high-luminance target; otherwise the whole bounds.
QRectF nativePatchRect(const QRectF& bounds, bool npcSupported, bool largeNonProjectorScreen,
                       bool highLuminanceTarget);

class NativePainterView : public QWidget {
  Q_OBJECT

 public:
  explicit NativePainterView(QWidget* parent = nullptr);
  ~NativePainterView() override;

  // Copies the colour and repaints.
  void setColorToDraw(const QColor& color);
  // Nothing is painted until painting is started; repaints.
  void setStartPainting(bool start);
  // Always paint the centred patch; takes effect at the next repaint.
  void setNpcSupported(bool supported);

  QColor colorToDraw() const { return colorToDraw_; }
  bool startPainting() const { return startPainting_; }
  bool npcSupported() const { return npcSupported_; }

  // Whether the display options' target luminance is above 250 cd/m2
  // (WidgetHooks::highLuminanceTarget; not high while it is unset).
  static bool isHighLuminanceTarget();

  // The profile file watched for the view's screen; empty before it is shown.
  QString watchedProfilePath() const { return profilePath_; }

 signals:
  // The window's screen or its profile changed; a repaint is on its way.
  void screenProfileChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void followWindow();
  void watchScreen(QScreen* screen);
  void onScreenChanged(QScreen* screen);
  void onProfileFolderChanged();

  QColor colorToDraw_ = Qt::transparent;
  bool startPainting_ = false;
  bool npcSupported_ = false;
  QPointer<QWindow> window_;
  QFileSystemWatcher* watcher_ = nullptr;
  QString profilePath_;
};
