#pragma once
// A resources folder of the test's own, with the configuration files the
// shell reads, and the user preferences opened on it.

#include "ConfigurationUtilities.h"
#include "Extensions.h"
#include "GraphicsLibrary.h"
#include "Preferences.h"
#include "TestSupport.h"

#include <QDir>
#include <QDomDocument>
#include <QFileInfo>

struct TestResources {
  QString root = vdt::test::makeTempFolder("resources");

  TestResources() {
    flavour("1 EU", "<dictionary><entry key=\"version\" value=\"1.0\"/>"
                    "<entry key=\"updateurlmac\" value=\"https://example.org/appcast.xml\"/></dictionary>");
    file("defaults/defaults.xml",
         "<dictionary><entry key=\"workflowbackgroundcolor\" value=\"52,57,66\"/></dictionary>");
    Extensions::setResourceFolderOverride(root);
    GraphicsLibrary::Reset();
  }
  ~TestResources() {
    Extensions::setResourceFolderOverride(QString());
    ConfigurationUtilities::currentRegion.clear();
  }
  void file(const QString& rel, const QByteArray& bytes = "x") const {
    QDir().mkpath(QFileInfo(root + "/" + rel).absolutePath());
    vdt::test::writeFile(root + "/" + rel, bytes);
  }
  void folder(const QString& rel) const { QDir().mkpath(root + "/" + rel); }
  void flavour(const QString& region, const QByteArray& xml) const {
    file("versions/" + region + "/flavour/flavour.xml", xml);
  }
};

// The elements under a dictionary file's root, one text each: the element's
// name and its attributes sorted by name ("entry key=a value=1"), in file
// order; empty for a file that does not parse.
inline QStringList dictionaryElements(const QString& file) {
  QDomDocument doc;
  if (!doc.setContent(vdt::test::readFile(file)))
    return {};
  QStringList elements;
  for (QDomElement e = doc.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
    QStringList attributes;
    const QDomNamedNodeMap map = e.attributes();
    for (int i = 0; i < map.count(); ++i)
      attributes << map.item(i).nodeName() + "=" + map.item(i).nodeValue();
    attributes.sort();
    elements << (QStringList{e.tagName()} + attributes).join(' ');
  }
  return elements;
}
