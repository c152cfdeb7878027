/*
 * Gives control tests a throwaway resource folder and turns painted controls into pictures whose
 * pixels can be compared. The constructor redirects the resource lookup to that folder, and the
 * destructor undoes this. In between, picture() and defaults() write files there, while paint()
 * and render() capture what a control draws. The redirection and the preferences are shared by the
 * whole program, so only one TestSkin should be alive at a time.
 */
#include "SkinFixture.h"

#include "Extensions.h"
#include "GraphicsLibrary.h"
#include "Preferences.h"
#include "TestSupport.h"
#include "kvCanvas.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QWidget>

namespace skintest {

TestSkin::TestSkin(bool openPreferences) : root_(vdt::test::makeTempFolder("skin")) {
  Extensions::setResourceFolderOverride(root_);
  // Drops pictures cached from an earlier folder; the defaults are then written before the
  // preferences open.
  GraphicsLibrary::Reset();
  defaults({{"uitextfont", "DejaVu Sans"},
            {"uitextsize", "12"},
            {"highlightcolor", "0,200,0"},
            {"workflowbackgroundcolor", "52,57,66"},
            {"workflowbackgroundcolordark", "36,40,47"},
            {"listlinecolor", "255,0,0"},
            {"listtextcolor", "0,0,255"},
            {"popupmenutextcolor", "250,250,250"},
            {"popupmenutextcolordisabled", "100,100,100"},
            {"pushbuttontextcolor", "255,255,0"},
            {"pushbuttondisabledtextcolor", "0,255,255"}});
  if (openPreferences)
    Preferences::Initialize("VIZi3");
}

TestSkin::~TestSkin() {
  Extensions::setResourceFolderOverride(QString());
  GraphicsLibrary::Reset();
  Preferences::userPrefs.reset();
  Preferences::GUI.reset();
}

void TestSkin::picture(const QString& group, const QString& name, QSize size, QColor colour) {
  const QString folder = root_ + "/graphics/" + group;
  QDir().mkpath(folder);
  QImage img(size, QImage::Format_ARGB32);
  img.fill(colour);
  img.save(folder + "/" + name + ".png", "PNG");
}

QColor TestSkin::picture(const QString& group, const QString& name, QSize size) {
  const int n = next_++;
  // Picture 1 gets (67, 121, 183) and picture 2 (104, 212, 36). The red value repeats only after
  // 200 pictures, so the colours within a test differ.
  const QColor colour((n * 37) % 200 + 30, (n * 91) % 200 + 30, (n * 53 + 100) % 200 + 30);
  picture(group, name, size, colour);
  return colour;
}

// Replaces the whole file, so entries from an earlier call are lost. Keys and values go in
// unescaped and must not hold XML special characters.
void TestSkin::defaults(const QMap<QString, QString>& entries) {
  QString xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<dictionary>\n";
  for (auto it = entries.begin(); it != entries.end(); ++it)
    xml += QString("  <entry key=\"%1\" value=\"%2\"/>\n").arg(it.key(), it.value());
  xml += "</dictionary>\n";
  QDir().mkpath(root_ + "/defaults");
  vdt::test::writeFile(root_ + "/defaults/defaults.xml", xml.toUtf8());
}

QImage paint(kvCanvas& control) {
  QImage img(control.size(), QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  control.Event_Paint(p);
  p.end();
  return img.convertToFormat(QImage::Format_ARGB32);
}

QImage render(QWidget& widget) {
  QImage img(widget.size(), QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  // DrawChildren alone leaves out the window background, so places that nothing paints stay
  // transparent.
  widget.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
  return img.convertToFormat(QImage::Format_ARGB32);
}

bool same(QColor a, QColor b) {
  return a.alpha() == 255 && b.alpha() == 255 && a.rgb() == b.rgb();
}

}  // namespace skintest
