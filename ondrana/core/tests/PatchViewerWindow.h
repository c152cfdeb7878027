#pragma once
// A window that answers the patch viewer request, as the program's main
// window does, and records the indexes it was asked to show.

#include <QWidget>

#include <vector>

class ViewerWindow : public QWidget {
  Q_OBJECT
 public slots:
  void onShowPatchViewerDialog(int index) { shown.push_back(index); }

 public:
  std::vector<int> shown;
};
