#pragma once
// A read-only window on one CMYK printer profile: description, file, creator,
// colour spaces, black generation, and the Lab values the profile predicts
// for paper and seven solids, each beside a swatch. Filled once when built;
// any number of them may be open at once.

#include "KvProfileRef.h"

#include <QVector>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class ReviewSwatch;
class blackGenerationPlot;

class ProfileInfoWindow : public QWidget {
  Q_OBJECT
 public:
  explicit ProfileInfoWindow(const KvProfileRefPtr& profile, QWidget* parent = nullptr);

  void displayProfileInfo();
  void DisplayColourInfo();

  // One colour row: its caption, ink amounts in per cent, swatch and value.
  struct ColourRow {
    QLabel* caption = nullptr;
    QVector<double> cmyk;
    ReviewSwatch* swatch = nullptr;
    QLabel* value = nullptr;
  };

  KvProfileRefPtr myProfile;
  QWidget* Rectangle1 = nullptr;
  QLabel* theProfileDescription = nullptr;
  QPlainTextEdit* theProfileFileName = nullptr;
  QLabel* theProfileCreator = nullptr;
  QLabel* theDeviceColorSpace = nullptr;
  QLabel* theDeviceConnectionSpace = nullptr;
  blackGenerationPlot* BGSettings = nullptr;
  // Paper, cyan, magenta, yellow, black, red, green, blue.
  QVector<ColourRow> rows;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};
