#pragma once
// A small push button drawn as a picture above a caption, with its own
// picture while the left button is held and an optional toggled look
// (status-bar buttons of the main window).

#include <QPixmap>
#include <QString>
#include <QWidget>

class QLabel;

class iPhotoButton : public QWidget {
  Q_OBJECT
 public:
  explicit iPhotoButton(QWidget* parent = nullptr);
  iPhotoButton(QWidget* parent, const QString& normalPicture, const QString& pressedPicture, const QString& text,
               bool toggleable);

  void setImage(const QString& path);
  // Shown from the next press on.
  void setPressedImage(const QString& path);
  void setText(const QString& text);
  void setToggleable(bool toggleable);
  // false also drops the toggled look of both labels.
  void setToggled(bool toggled);
  // The main window's word for the same thing.
  void setPressed(bool pressed) { setToggled(pressed); }
  bool isToggleable() const { return toggleable_; }
  bool isToggled() const { return toggled_; }

  // A left-button release handed straight to the button's release handler.
  static void click(QWidget* button);

  QLabel* imageLabel() const { return image_; }
  QLabel* textLabel() const { return text_; }

 signals:
  void sgClicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void setupForm();

  QLabel* image_ = nullptr;
  QLabel* text_ = nullptr;
  QPixmap pressed_;
  QPixmap normal_;
  bool toggleable_ = false;
  bool toggled_ = false;
};
