#include "formats/cxf3/XmlElementCreator.h"

#include <gtest/gtest.h>

TEST(XmlElementCreator, NodesBelongToTheCallersDocument) {
  // A named document: a default-constructed one is null and holds nothing.
  QDomDocument document(QStringLiteral("cxf"));
  XmlElementCreator creator(document);
  QDomElement root = creator.createElement(QStringLiteral("cc:Object"));
  document.appendChild(root);
  root.appendChild(creator.createTextElement(QStringLiteral("cc:Name"), QStringLiteral("Paper & <white>")));
  root.appendChild(creator.createCDataElement(QStringLiteral("cc:Data"), QStringLiteral("a ]] b <c>")));

  // The shared copy means the caller's document sees what was made here.
  const QDomElement name = document.documentElement().firstChildElement(QStringLiteral("cc:Name"));
  ASSERT_FALSE(name.isNull());
  EXPECT_EQ(name.text(), QStringLiteral("Paper & <white>"));
  EXPECT_TRUE(name.firstChild().isText());
  const QDomElement data = document.documentElement().firstChildElement(QStringLiteral("cc:Data"));
  ASSERT_FALSE(data.isNull());
  EXPECT_TRUE(data.firstChild().isCDATASection());
  EXPECT_EQ(data.text(), QStringLiteral("a ]] b <c>"));

  // Written out and parsed again, text is escaped and the CDATA kept.
  QDomDocument reread;
  ASSERT_TRUE(reread.setContent(document.toString()));
  EXPECT_EQ(reread.documentElement().firstChildElement(QStringLiteral("cc:Name")).text(),
            QStringLiteral("Paper & <white>"));
  EXPECT_EQ(reread.documentElement().firstChildElement(QStringLiteral("cc:Data")).text(),
            QStringLiteral("a ]] b <c>"));
}

TEST(XmlElementCreator, EmptyTextStillMakesItsNode) {
  QDomDocument document(QStringLiteral("cxf"));
  XmlElementCreator creator(document);
  const QDomElement element = creator.createTextElement(QStringLiteral("empty"), QString());
  EXPECT_EQ(element.tagName(), QStringLiteral("empty"));
  EXPECT_EQ(element.childNodes().count(), 1);
  EXPECT_TRUE(element.text().isEmpty());
}
