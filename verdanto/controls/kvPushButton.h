#pragma once
// The skinned push button: the picture of its state cut into two caps and a
// stretched middle, with the caption on top. Every push button shares one set
// of pictures, caption colours and cap width, read once from the skin.

#include "kvPressableCanvas.h"

#include <QColor>
#include <QImage>

#include <functional>

class kvPushButton : public kvPressableCanvas {
  Q_OBJECT
 public:
  // Runs Setup while the class has none; a failure reaches the creator.
  explicit kvPushButton(QWidget* parent = nullptr);

  static void Setup();
  static bool HasSetup;
  static QImage StandardImage, HoverImage, PushedImage, DisabledImage;
  static QColor FontColor, DisabledFontColor;
  static int Inset;

  QString Caption() const { return text_; }
  void setCaption(const QString& caption);
  bool Bold() const { return bold_; }
  void setBold(bool value);
  bool Italic() const { return italic_; }
  void setItalic(bool value);
  bool Underline() const { return underline_; }
  void setUnderline(bool value);
  QString TextFont() const { return textFont_; }
  void setTextFont(const QString& face);
  qint64 TextSize() const { return textSize_; }
  void setTextSize(qint64 size);
  // The class-wide caption colour of enabled buttons; no redraw.
  QColor TextColor() const { return FontColor; }
  void setTextColor(const QColor& colour) { FontColor = colour; }
  void ping() { redraw(); }
  void setBackgroundColor(const QColor& colour) { backgroundColor_ = colour; }
  // A page button's usual start: when it initialises, the workflow
  // background and the caption the function gives (read then, in the
  // language of the moment).
  void captionOnInitialization(const std::function<QString()>& caption);
  QColor backgroundColor() const { return backgroundColor_; }

  // The picture the button shows in its present state.
  QImage statePicture() const;
  // The width at which the caption is drawn whole, caps included.
  int wholeCaptionWidth() const;
  // The caption's left edge and whether it is cut, as the last paint drew it.
  double lastCaptionX() const { return lastCaptionX_; }
  bool lastCaptionElided() const { return lastCaptionElided_; }

 signals:
  void Action();
  void Initialization();

 protected:
  void Open() override;
  void Paint(QPainter& g) override;
  void triggerAction() override { emit Action(); }

 private:
  // The caption's font: the painter's with the button's face, size and style.
  QFont captionFont(QFont font) const;

  QString text_;
  bool bold_ = false, italic_ = false, underline_ = false;
  QString textFont_;
  qint64 textSize_ = -1;
  QColor backgroundColor_ = QColor(0, 0, 0);
  double lastCaptionX_ = -1;
  bool lastCaptionElided_ = false;
};
