/*
 * Sets one review widget into a fixed-size grey dialog and gives it the profile to show.
 */
#include "ProfileInfoAndVerifyWindow.h"

#include "Localize.h"
#include "ProfileReview.h"

#include <stdexcept>

ProfileInfoAndVerifyWindow::ProfileInfoAndVerifyWindow(const KvProfileRefPtr& profile, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  // Tested before anything is built, since the title below reads the description through this
  // pointer; a null profile ends in an exception, not an empty dialog.
  if (!profile)
    throw std::invalid_argument("ProfileInfoAndVerifyWindow: no profile");
  setFixedSize(617, 700);
  setAutoFillBackground(true);
  QPalette back = palette();
  back.setColor(QPalette::Window, QColor(0x9E, 0x9E, 0x9E));
  setPalette(back);
  ProfileReview1 = new ProfileReview(this);
  ProfileReview1->setGeometry(0, 0, 617, 702);
  ProfileReview1->setFocusPolicy(Qt::NoFocus);
  setWindowTitle(Localize::KLProfileInfo() + QStringLiteral(" | ") + profile->GetDescription());
  ProfileReview1->SetProfile(profile);
  ProfileReview1->HideGamutButton();
}
