#pragma once
// Puts the display back in order when the program quits in the middle of a
// display or projector profiling run: the machine may sleep again, and the
// profile the run last produced (else the one active before) is installed
// and activated with its video-card curves, so no test curves stay loaded.

#include <QObject>

class DisplayProfileOptionsInfo;

class QuitDisplayHandler : public QObject {
  Q_OBJECT
 public:
  // The options are not owned.
  explicit QuitDisplayHandler(DisplayProfileOptionsInfo* options);
  ~QuitDisplayHandler() override;

 public slots:
  void aboutToQuit();

 private:
  DisplayProfileOptionsInfo* options_;
};
