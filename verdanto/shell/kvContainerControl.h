#pragma once
// Base of every workflow page and of the panels embedded in them: opens on the
// skin's workflow background colour, then runs the subclass's Open.

#include <QWidget>

class kvContainerControl : public QWidget {
  Q_OBJECT
 public:
  explicit kvContainerControl(QWidget* parent = nullptr);

  // Sets the background and runs Open, once; the first show calls it when the
  // subclass has not. A failure to read the colour passes to the caller and
  // Open is not run.
  void Event_Open();
  bool isOpened() const { return opened_; }

 signals:
  void Opened();

 protected:
  // The subclass's own opening work, after the background has been set.
  virtual void Open() {}
  void showEvent(QShowEvent* event) override;

 private:
  bool opened_ = false;
};
