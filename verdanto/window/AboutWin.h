#pragma once
// The About box: the program's name and version, the versions of the
// instrument framework and the profiling engine, and the copyright line. A
// click in it closes it. A framework without its version function shows no
// box: the error passes to the caller.

#include <QWidget>

class QLabel;

class AboutWin : public QWidget {
  Q_OBJECT
 public:
  // The open About box, or a new one; shown and brought to the front.
  static AboutWin* present();
  // The open one, or none.
  static AboutWin* openOne();

  QLabel* stName() const { return stName_; }
  QLabel* stVersion() const { return stVersion_; }
  QLabel* stCopyright() const { return stCopyright_; }
  QLabel* S_KvDversion() const { return kvdVersion_; }
  QLabel* S_VantorVersion() const { return vantorVersion_; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  AboutWin();
  QLabel* label(const QString& name, QRect geometry, bool bold, bool small, bool transparent);

  QLabel* stName_ = nullptr;
  QLabel* stVersion_ = nullptr;
  QLabel* stCopyright_ = nullptr;
  QLabel* kvdVersion_ = nullptr;
  QLabel* vantorVersion_ = nullptr;
};
