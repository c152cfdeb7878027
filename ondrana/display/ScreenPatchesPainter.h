#pragma once
// The full-screen surface on which the display pages show the colour of the
// current patch: a widget hosting the native patch view, which fills its
// whole surface with the colour (never the centred patch). The colour
// reaches the screen unconverted.

#include <QColor>
#include <QWidget>

class NativePainterView;

class ScreenPatchesPainter : public QWidget {
 public:
  explicit ScreenPatchesPainter(QWidget* parent = nullptr);
  ~ScreenPatchesPainter() override;

  void setColorToDraw(const QColor& color);
  // The view paints only while this is on.
  void setStartPainting(bool start);
  bool isPainting() const { return painting_; }

  NativePainterView* nativeView() const { return view_; }

 private:
  bool painting_ = false;
  NativePainterView* view_ = nullptr;
};
