// The box shown when a profile's curves could not be loaded: its reason,
// its title and the information link it opens.

#include "display/LutsErrorView.h"

#include "app/Customization.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Takes over https links for the whole process while it lives, so the test records the address and
// no browser opens. Its slot is looked up by name, which needs Q_OBJECT and the moc include at the
// end.
class LinkCatcher : public QObject {
  Q_OBJECT
 public:
  LinkCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open"); }
  // Gives https links back to the desktop, so later tests do not reach a destroyed catcher.
  ~LinkCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }
  std::vector<QUrl> opened;
 public slots:
  void open(const QUrl& url) { opened.push_back(url); }
};

}  // namespace

TEST(LutsErrorView, ShowsTheReasonAndOpensTheInformationPage) {
  LinkCatcher catcher;
  LutsErrorView view(nullptr, QStringLiteral("The display refused the profile's curves."));
  EXPECT_EQ(view.windowTitle(), Customization::instance()->applicationName());
  EXPECT_EQ(view.size(), QSize(303, 137));
  EXPECT_EQ(view.form().lblMsg->text(), "The display refused the profile's curves.");
  EXPECT_TRUE(view.form().lblMsg->wordWrap());
  const QString link = view.form().lblUrl->text();
  EXPECT_TRUE(link.startsWith("Please click <a href=\"" + Customization::instance()->supportPageUrl() + "\">"))
      << link.toStdString();
  EXPECT_TRUE(link.endsWith(" for more information."));
  EXPECT_TRUE(link.contains("color:#0000ff"));

  // The label's signal is emitted directly, which spares finding the link's position in the drawn
  // text.
  emit view.form().lblUrl->linkActivated(Customization::instance()->supportPageUrl());
  ASSERT_EQ(catcher.opened.size(), 1u);
  EXPECT_EQ(catcher.opened[0], QUrl(Customization::instance()->supportPageUrl()));

  view.show();
  view.grab().save(vdt::test::picturePath(QStringLiteral("luts-error-view.png")));
  view.form().buttonBox->button(QDialogButtonBox::Ok)->click();
  // A dialog's result starts as Rejected, so Accepted shows that the button's click reached the
  // dialog.
  EXPECT_EQ(view.result(), int(QDialog::Accepted));
  EXPECT_FALSE(view.isVisible());
}

#include "LutsErrorViewTest.moc"
#include "TestPictures.h"
