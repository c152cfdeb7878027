#pragma once
// The two XML inputs the CxF3 reader walks a document with, behind one small
// interface of start elements, end elements and text:
// - FastXmlInput reads the UTF-8 bytes in place. It takes the XML that the
//   engine and the usual writers make (elements, attributes, the predefined
//   entities, comments) and refuses anything else by throwing Unsupported,
//   the broken and the merely unusual alike, before it has told a lie.
// - QtXmlInput is Qt's reader, for every document, with its error messages.
// A document is read fast where it can be and again with Qt where it cannot,
// so both give the same document, and a broken file the same message.

#include <QXmlStreamReader>

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vantor::cxf3 {

class FastXmlInput {
 public:
  // What the fast input does not take; the document is read with Qt.
  struct Unsupported {};

  explicit FastXmlInput(std::string_view text);

  // The next start element within the current one; false at its end.
  bool readNextStartElement();
  // Reads to the end of the current element.
  void skipCurrentElement();
  // The text of the current element without its child elements' text; at its
  // end afterwards.
  std::string readElementText();
  // The same without white space at either end.
  std::string readTrimmedText();
  // Within an element: appends text to `text` up to the next start element
  // (true) or the element's end (false).
  bool readMixed(std::string& text);

  bool is(const char* local) const { return name_ == local; }
  std::string name() const { return std::string(name_); }
  std::string qualifiedName() const { return std::string(qualified_); }
  std::string namespaceUri() const { return std::string(uri_); }
  bool inNamespace(const char* uri) const { return uri_ == uri; }
  // The value of the attribute of this qualified name; empty when it has none.
  std::string attribute(const char* qualified) const;
  // Unqualified attributes (no namespace), by local name, in document order.
  template <class F>
  void forEachUnqualifiedAttribute(F&& f) const {
    for (const Attribute& a : attributes_)
      if (a.uri.empty())
        f(std::string(a.local), a.value);
  }
  // The current element as a document of its own, its text as it stands
  // inside a root that declares the namespaces in force around it; at its
  // end afterwards. For the parts of a document that Qt's reader reads.
  std::string enclosedElement();
  bool hasError() const { return false; }
  std::string errorString() const { return {}; }
  int64_t lineNumber() const { return 0; }

 private:
  struct Attribute {
    std::string_view qualified, prefix, local, uri;
    std::string value;
  };
  struct Open {
    std::string_view qualified;
    size_t bindings;  // namespace bindings in force outside this element
  };
  enum class Token { None, Start, End };

  [[noreturn]] static void unsupported() { throw Unsupported{}; }
  void prolog();
  // The next start or end element, text appended to `text` when given.
  Token next(std::string* text);
  void startTag();
  void endTag();
  void comment();
  void characters(std::string* text);
  std::string_view qname();
  std::string_view resolve(std::string_view prefix) const;
  void decode(std::string_view raw, std::string& out, bool attribute);
  static void split(std::string_view qualified, std::string_view& prefix, std::string_view& local);

  std::string_view text_;
  size_t at_ = 0;
  size_t tagStart_ = 0;  // where the current start tag begins
  bool emptyPending_ = false;  // <a/>: its end comes next
  bool done_ = false;          // the root element has ended
  std::vector<Open> open_;
  std::vector<std::pair<std::string_view, std::string_view>> bindings_;
  std::deque<std::string> ownUris_;  // namespace names with entities, decoded
  std::string_view qualified_, name_, uri_;
  std::vector<Attribute> attributes_;
};

// Qt's reader behind the same interface.
class QtXmlInput {
 public:
  explicit QtXmlInput(std::string_view text);

  bool readNextStartElement() { return r_.readNextStartElement(); }
  void skipCurrentElement() { r_.skipCurrentElement(); }
  std::string readElementText() {
    return r_.readElementText(QXmlStreamReader::SkipChildElements).toStdString();
  }
  std::string readTrimmedText() {
    return r_.readElementText(QXmlStreamReader::SkipChildElements).trimmed().toStdString();
  }
  bool readMixed(std::string& text);

  bool is(const char* local) const { return r_.name() == QLatin1String(local); }
  std::string name() const { return r_.name().toString().toStdString(); }
  std::string qualifiedName() const { return r_.qualifiedName().toString().toStdString(); }
  std::string namespaceUri() const { return r_.namespaceUri().toString().toStdString(); }
  bool inNamespace(const char* uri) const { return r_.namespaceUri() == QLatin1String(uri); }
  std::string attribute(const char* qualified) const {
    return r_.attributes().value(QLatin1String(qualified)).toString().toStdString();
  }
  template <class F>
  void forEachUnqualifiedAttribute(F&& f) const {
    for (const QXmlStreamAttribute& a : r_.attributes())
      if (a.namespaceUri().isEmpty())
        f(a.name().toString().toStdString(), a.value().toString().toStdString());
  }
  bool hasError() const { return r_.hasError(); }
  std::string errorString() const { return r_.errorString().toStdString(); }
  int64_t lineNumber() const { return r_.lineNumber(); }
  QXmlStreamReader& qt() { return r_; }

 private:
  QXmlStreamReader r_;
};

}  // namespace vantor::cxf3
