#pragma once
// The review of one printer profile picked on disk, in a modal dialog of its
// own: the same review the profile build ends with, without the button that
// opens the gamut viewer.

#include "KvProfileRef.h"

#include <QDialog>

class ProfileReview;

class ProfileInfoAndVerifyWindow : public QDialog {
  Q_OBJECT
 public:
  explicit ProfileInfoAndVerifyWindow(const KvProfileRefPtr& profile, QWidget* parent = nullptr);

  ProfileReview* ProfileReview1 = nullptr;
};
