#pragma once
// The canvas control every skinned control is built on: a widget that draws
// itself in Paint and hears Open, Close, MouseDown/MouseUp (a release follows
// only a press that MouseDown took), MouseEnter and MouseExit. Open runs once,
// at the first show unless the owner opens the control earlier.

#include <QWidget>

class QPainter;

class kvCanvas : public QWidget {
  Q_OBJECT
 public:
  explicit kvCanvas(QWidget* parent = nullptr);

  // The toolkit's events, callable by the owner and by tests. Open and Close
  // each run once; Close runs only after Open.
  void Event_Open();
  void Event_Close();
  bool isOpened() const { return opened_; }
  bool isClosed() const { return closed_; }
  // A press at (x, y) in the control's coordinates; answers whether the
  // control took it. A release reaches MouseUp only after a taken press.
  bool Event_MouseDown(int x, int y);
  void Event_MouseUp(int x, int y);
  void Event_MouseEnter() { MouseEnter(); }
  void Event_MouseExit() { MouseExit(); }
  // Draws the control into any painter, as the Paint event does.
  void Event_Paint(QPainter& g) { Paint(g); }

  // Where nothing is drawn, what lies behind shows (the default).
  void setTransparent(bool transparent);
  // The control's own visibility setting: false only once it was hidden
  // explicitly (a control waiting for its window to show counts as visible).
  bool visibleFlag() const {
    return !(testAttribute(Qt::WA_WState_ExplicitShowHide) && testAttribute(Qt::WA_WState_Hidden));
  }
  // A redraw request: the whole control is repainted later.
  void redraw();
  // How many redraw requests the control made (tests).
  int redrawRequests() const { return redraws_; }

 protected:
  virtual void Open() {}
  virtual void Close() {}
  virtual bool MouseDown(int x, int y) {
    Q_UNUSED(x)
    Q_UNUSED(y)
    return false;
  }
  virtual void MouseUp(int x, int y) {
    Q_UNUSED(x)
    Q_UNUSED(y)
  }
  virtual void MouseEnter() {}
  virtual void MouseExit() {}
  virtual void Paint(QPainter& g) { Q_UNUSED(g) }

  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  bool opened_ = false;
  bool closed_ = false;
  bool pressTaken_ = false;
  int redraws_ = 0;
};

// A 32-bit picture with an alpha channel of a size, filled transparent, at
// the skin's resolution.
QImage kvTransparentPicture(int width, int height);
// Sets the skin's resolution on a picture: 72 dots an inch, a point a pixel.
void kvSkinResolution(QImage& picture);
