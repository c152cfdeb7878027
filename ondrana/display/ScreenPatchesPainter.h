#pragma once
// The full-screen surface on which the display pages show the colour of the
// current patch: a widget hosting the native patch view, which fills its
// whole surface with the colour (never the centred patch) and draws no text.
// The colour reaches the screen unconverted.

#include <QColor>
#include <QString>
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

  // Kept only: nothing draws the message.
  void showMessage(const QString& message);
  void hideMessage() { messageShown_ = false; }
  bool isMessageShown() const { return messageShown_; }
  QString message() const { return message_; }

  // The pages' paint hook; the native view does all the drawing here.
  void paintPatch(QWidget* page, const QColor& color, int displayIndex, bool flag);

  NativePainterView* nativeView() const { return view_; }

 private:
  bool painting_ = false;
  bool messageShown_ = false;
  QString message_;
  NativePainterView* view_ = nullptr;
};
