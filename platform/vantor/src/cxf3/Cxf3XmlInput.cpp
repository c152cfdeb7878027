/*
 * Walks an XML document as a pull parser over its UTF-8 bytes, and wraps Qt's reader for documents
 * the first one refuses. The constructor checks the bytes and the XML declaration; the reading
 * methods then go through next(), which hands out one start or end element at a time and gathers
 * or drops the text between. Start tags push the open element and its namespace bindings, end tags
 * are checked against that stack and pop both. Names and prefixes are views into the input, so the
 * input must outlive the reader. A refusal is thrown midway, so the reader cannot be used after
 * it.
 */
#include "cxf3/Cxf3XmlInput.h"

#include <QByteArray>

#include <cstddef>
#include <cstring>

namespace vantor::cxf3 {

namespace {

// A carriage return is absent because allowedText has refused it before this is called.
bool isSpace(char c) { return c == ' ' || c == '\n' || c == '\t'; }
// ASCII letters only: a name with other letters is refused in qname and so goes to Qt.
bool isNameStart(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':'; }
bool isNameChar(unsigned char c) { return isNameStart(c) || (c >= '0' && c <= '9') || c == '.' || c == '-'; }

constexpr std::string_view kXmlNamespace = "http://www.w3.org/XML/1998/namespace";
// Doubles as the mark of a declaration in startTag, which refuses to bind a prefix to it.
constexpr std::string_view kXmlnsNamespace = "http://www.w3.org/2000/xmlns/";

// Well-formed UTF-8 of characters XML allows. A carriage return is refused
// too: line ends are Qt's to normalise.
bool allowedText(std::string_view text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    const unsigned char c = p[i];
    if (c < 0x80) {
      if (c < 0x20 && c != '\t' && c != '\n')
        return false;
      ++i;
      continue;
    }
    size_t length = 0;
    uint32_t code = 0;
    if ((c & 0xE0) == 0xC0) {
      length = 2;
      code = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      length = 3;
      code = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      length = 4;
      code = c & 0x07;
    } else {
      return false;
    }
    if (i + length > n)
      return false;
    // Each following byte adds six bits: E2 82 AC starts at 2, becomes 0x82 and ends as 0x20AC.
    for (size_t k = 1; k < length; ++k) {
      if ((p[i + k] & 0xC0) != 0x80)
        return false;
      code = (code << 6) | (p[i + k] & 0x3F);
    }
    // The least code that needs this many bytes. C0 80 decodes to 0, below 0x80, and is refused as
    // an overlong form.
    const uint32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF) || code == 0xFFFE || code == 0xFFFF)
      return false;
    i += length;
  }
  return true;
}

}  // namespace

FastXmlInput::FastXmlInput(std::string_view text) : text_(text) {
  // One check of the whole text up front lets the scanners below compare single bytes without
  // decoding characters.
  if (!allowedText(text_))
    unsupported();
  prolog();
}

void FastXmlInput::prolog() {
  if (text_.substr(0, 3) == "\xEF\xBB\xBF")
    at_ = 3;
  // Without a declaration at_ stays at the first markup. A processing instruction whose name
  // merely begins with xml also returns here, and next() refuses it.
  if (text_.substr(at_, 5) != "<?xml" || at_ + 5 >= text_.size() || !isSpace(text_[at_ + 5]))
    return;
  const size_t end = text_.find("?>", at_);
  if (end == std::string_view::npos)
    unsupported();
  // version="1.0", then at most encoding="UTF-8" and standalone.
  std::string_view rest = text_.substr(at_ + 5, end - at_ - 5);
  // Tracks the order: 0 expects version, 1 allows encoding, and standalone raises it past both.
  int seen = 0;
  while (true) {
    while (!rest.empty() && isSpace(rest.front()))
      rest.remove_prefix(1);
    if (rest.empty())
      break;
    const size_t eq = rest.find('=');
    if (eq == std::string_view::npos || eq + 1 >= rest.size())
      unsupported();
    std::string_view key = rest.substr(0, eq);
    while (!key.empty() && isSpace(key.back()))
      key.remove_suffix(1);
    size_t q = eq + 1;
    while (q < rest.size() && isSpace(rest[q]))
      ++q;
    if (q >= rest.size() || (rest[q] != '"' && rest[q] != '\''))
      unsupported();
    const size_t close = rest.find(rest[q], q + 1);
    if (close == std::string_view::npos)
      unsupported();
    const std::string_view value = rest.substr(q + 1, close - q - 1);
    if (seen == 0) {
      if (key != "version" || value != "1.0")
        unsupported();
    } else if (key == "encoding") {
      // The 0x20 bit folds the case of the three letters. A second encoding finds seen at 2, and
      // one after standalone finds 4; both are refused.
      if (seen > 1 || value.size() != 5 || (value[0] | 0x20) != 'u' || (value[1] | 0x20) != 't' ||
          (value[2] | 0x20) != 'f' || value[3] != '-' || value[4] != '8')
        unsupported();
    } else if (key == "standalone") {
      if (value != "yes" && value != "no")
        unsupported();
      seen = 3;
    } else {
      unsupported();
    }
    ++seen;
    rest.remove_prefix(close + 1);
    if (!rest.empty() && !isSpace(rest.front()))
      unsupported();
  }
  if (seen == 0)
    unsupported();
  at_ = end + 2;
}

bool FastXmlInput::readNextStartElement() {
  // next() throws once the root has ended, so the end is answered here instead.
  if (done_)
    return false;
  return next(nullptr) == Token::Start;
}

void FastXmlInput::skipCurrentElement() {
  // Starts at 1 for the current element, whose start has already been read. A single child takes
  // it to 2, back to 1, and the element's own end to 0.
  size_t depth = 1;
  while (depth > 0) {
    if (next(nullptr) == Token::Start)
      ++depth;
    else
      --depth;
  }
}

std::string FastXmlInput::readElementText() {
  std::string out;
  size_t depth = 0;
  while (true) {
    // Text goes to out only at depth 0: with x, a child holding y, then z, the result is xz.
    if (next(depth == 0 ? &out : nullptr) == Token::Start) {
      ++depth;
    } else {
      if (depth == 0)
        return out;
      --depth;
    }
  }
}

std::string FastXmlInput::readTrimmedText() {
  std::string out = readElementText();
  size_t first = 0, last = out.size();
  while (first < last && isSpace(out[first]))
    ++first;
  while (last > first && isSpace(out[last - 1]))
    --last;
  // Qt trims the spaces of the whole of Unicode: a text that ends in any
  // other character is Qt's to trim.
  if (last > first && (static_cast<unsigned char>(out[first]) >= 0x80 ||
                       static_cast<unsigned char>(out[last - 1]) >= 0x80))
    unsupported();
  return out.substr(first, last - first);
}

bool FastXmlInput::readMixed(std::string& text) { return next(&text) == Token::Start; }

// The list belongs to the latest start tag and end tags do not restore it, so read attributes
// before moving on to the children. A missing attribute and an empty one look the same.
std::string FastXmlInput::attribute(const char* qualified) const {
  for (const Attribute& a : attributes_)
    if (a.qualified == qualified)
      return a.value;
  return {};
}

FastXmlInput::Token FastXmlInput::next(std::string* text) {
  // The end of an empty element is made up here without reading input. The names still describe
  // it, as no other tag has been read since.
  if (emptyPending_) {
    emptyPending_ = false;
    bindings_.resize(open_.back().bindings);
    open_.pop_back();
    if (open_.empty())
      done_ = true;
    return Token::End;
  }
  if (done_)
    unsupported();
  while (true) {
    // Also reached by a text with no root at all, an empty one included: construction succeeds and
    // the first read throws.
    if (at_ >= text_.size())
      unsupported();  // the document ends inside its root
    if (text_[at_] != '<') {
      characters(text);
      continue;
    }
    if (at_ + 1 >= text_.size())
      unsupported();
    const char after = text_[at_ + 1];
    if (after == '/') {
      endTag();
      return Token::End;
    }
    if (after == '!') {
      if (text_.compare(at_, 4, "<!--") != 0)
        unsupported();  // CDATA, a document type
      // Text on both sides of a comment lands in the same string, since the loop goes on without
      // returning.
      comment();
      continue;
    }
    if (after == '?')
      unsupported();  // processing instructions
    startTag();
    return Token::Start;
  }
}

void FastXmlInput::characters(std::string* text) {
  const size_t lt = text_.find('<', at_);
  const size_t end = lt == std::string_view::npos ? text_.size() : lt;
  const std::string_view raw = text_.substr(at_, end - at_);
  at_ = end;
  // Outside the root only white space may stand, and it is not handed on.
  if (open_.empty()) {
    for (char c : raw)
      if (!isSpace(c))
        unsupported();
    return;
  }
  // Looked for in the raw text, so the same three characters written with an entity for the last
  // one pass.
  if (raw.find("]]>") != std::string_view::npos)
    unsupported();
  if (raw.find('&') == std::string_view::npos) {
    if (text)
      text->append(raw);
    return;
  }
  // Dropped text is decoded too, so that an entity this reader does not take is refused even
  // inside a skipped element.
  std::string scratch;
  decode(raw, text ? *text : scratch, false);
}

void FastXmlInput::comment() {
  // Starts after the opening four characters so that their own dashes do not count. The first
  // double dash must close the comment, as XML allows none inside.
  const size_t dashes = text_.find("--", at_ + 4);
  if (dashes == std::string_view::npos || dashes + 2 >= text_.size() || text_[dashes + 2] != '>')
    unsupported();
  at_ = dashes + 3;
}

std::string_view FastXmlInput::qname() {
  const size_t begin = at_;
  if (at_ >= text_.size() || !isNameStart(static_cast<unsigned char>(text_[at_])))
    unsupported();
  while (at_ < text_.size() && isNameChar(static_cast<unsigned char>(text_[at_])))
    ++at_;
  // Stops a name with a non-ASCII letter from being cut short at that letter.
  if (at_ < text_.size() && static_cast<unsigned char>(text_[at_]) >= 0x80)
    unsupported();
  return text_.substr(begin, at_ - begin);
}

void FastXmlInput::split(std::string_view qualified, std::string_view& prefix, std::string_view& local) {
  const size_t colon = qualified.find(':');
  if (colon == std::string_view::npos) {
    prefix = {};
    local = qualified;
    return;
  }
  // Refuses a colon at either end and a second colon, which also keeps local non-empty for the
  // front() below. A name such as a:b gives prefix a and local b.
  if (colon == 0 || colon + 1 == qualified.size() || qualified.find(':', colon + 1) != std::string_view::npos)
    unsupported();
  prefix = qualified.substr(0, colon);
  local = qualified.substr(colon + 1);
  if (!isNameStart(static_cast<unsigned char>(local.front())))
    unsupported();
}

std::string_view FastXmlInput::resolve(std::string_view prefix) const {
  // Inner declarations sit at the back, so searching from there lets them hide outer ones of the
  // same prefix.
  for (auto it = bindings_.rbegin(); it != bindings_.rend(); ++it)
    if (it->first == prefix)
      return it->second;
  if (!prefix.empty())
    unsupported();  // an unbound prefix
  return {};
}

// Appends to out in a single pass, so an escaped ampersand followed by lt; stays as literal text
// and is not decoded a second time.
void FastXmlInput::decode(std::string_view raw, std::string& out, bool attribute) {
  size_t i = 0;
  while (i < raw.size()) {
    const size_t amp = raw.find('&', i);
    const std::string_view plain = raw.substr(i, (amp == std::string_view::npos ? raw.size() : amp) - i);
    if (attribute) {
      for (char c : plain)
        if (c == '<' || c == '\t' || c == '\n')
          unsupported();  // an error, or white space Qt normalises
    }
    out.append(plain);
    if (amp == std::string_view::npos)
      return;
    const size_t semicolon = raw.find(';', amp);
    if (semicolon == std::string_view::npos)
      unsupported();
    const std::string_view entity = raw.substr(amp + 1, semicolon - amp - 1);
    if (entity == "amp")
      out += '&';
    else if (entity == "lt")
      out += '<';
    else if (entity == "gt")
      out += '>';
    else if (entity == "quot")
      out += '"';
    else if (entity == "apos")
      out += '\'';
    else
      unsupported();  // character references and declared entities
    i = semicolon + 1;
  }
}

void FastXmlInput::startTag() {
  // Kept for enclosedElement, which copies the element from here.
  tagStart_ = at_;
  ++at_;
  const std::string_view qualified = qname();
  attributes_.clear();
  // Taken before this tag's declarations are added; the element's end cuts bindings_ back to this
  // size.
  const size_t outer = bindings_.size();
  bool empty = false;
  while (true) {
    const size_t before = at_;
    while (at_ < text_.size() && isSpace(text_[at_]))
      ++at_;
    if (at_ >= text_.size())
      unsupported();
    if (text_[at_] == '>') {
      ++at_;
      break;
    }
    if (text_[at_] == '/') {
      if (at_ + 1 >= text_.size() || text_[at_ + 1] != '>')
        unsupported();
      at_ += 2;
      empty = true;
      break;
    }
    if (at_ == before)
      unsupported();  // attributes are parted by white space
    Attribute a;
    a.qualified = qname();
    while (at_ < text_.size() && isSpace(text_[at_]))
      ++at_;
    if (at_ >= text_.size() || text_[at_] != '=')
      unsupported();
    ++at_;
    while (at_ < text_.size() && isSpace(text_[at_]))
      ++at_;
    if (at_ >= text_.size() || (text_[at_] != '"' && text_[at_] != '\''))
      unsupported();
    const size_t close = text_.find(text_[at_], at_ + 1);
    if (close == std::string_view::npos)
      unsupported();
    const std::string_view raw = text_.substr(at_ + 1, close - at_ - 1);
    at_ = close + 1;
    decode(raw, a.value, true);
    // Declarations are still in the list at this point, so one repeated is caught as well.
    for (const Attribute& other : attributes_)
      if (other.qualified == a.qualified)
        unsupported();  // an attribute given twice
    split(a.qualified, a.prefix, a.local);
    if (a.qualified == "xmlns" || a.prefix == "xmlns") {
      if (a.prefix == "xmlns" && (a.value.empty() || a.local == "xml" || a.local == "xmlns"))
        unsupported();
      if (a.value == kXmlNamespace || a.value == kXmlnsNamespace)
        unsupported();
      // Normally a view into the input. With an entity the decoded name needs storage of its own,
      // and a deque keeps earlier strings in place as it grows, so views held in bindings_ stay
      // valid.
      std::string_view uri = raw;
      if (raw.find('&') != std::string_view::npos) {
        ownUris_.push_back(a.value);
        uri = ownUris_.back();
      }
      bindings_.emplace_back(a.prefix.empty() ? std::string_view() : a.local, uri);
      // Declarations are no attributes, as in Qt's reader; kept aside to
      // catch one given twice.
      a.uri = kXmlnsNamespace;
    }
    attributes_.push_back(std::move(a));
  }
  std::string_view prefix, local;
  split(qualified, prefix, local);
  if (prefix == "xml" || prefix == "xmlns")
    unsupported();
  // Attributes resolve after every declaration of the element is known.
  // The declarations are taken out in place, so that the list keeps its
  // room from one tag to the next.
  size_t kept = 0;
  for (size_t i = 0; i < attributes_.size(); ++i) {
    Attribute& a = attributes_[i];
    if (a.uri == kXmlnsNamespace)
      continue;
    // The default namespace does not apply to attributes: without a prefix uri stays empty, which
    // forEachUnqualifiedAttribute goes by.
    if (!a.prefix.empty()) {
      if (a.prefix == "xml")
        unsupported();
      a.uri = resolve(a.prefix);
      // Two different prefixes bound to one namespace can still name the same attribute twice.
      for (size_t k = 0; k < kept; ++k)
        if (attributes_[k].uri == a.uri && attributes_[k].local == a.local)
          unsupported();
    }
    if (kept != i)
      attributes_[kept] = std::move(a);
    ++kept;
  }
  attributes_.erase(attributes_.begin() + std::ptrdiff_t(kept), attributes_.end());
  qualified_ = qualified;
  name_ = local;
  // Resolved after the loop above, so a declaration on the element itself counts for its own name.
  uri_ = resolve(prefix);
  open_.push_back(Open{qualified, outer});
  emptyPending_ = empty;
}

void FastXmlInput::endTag() {
  at_ += 2;
  const std::string_view qualified = qname();
  while (at_ < text_.size() && isSpace(text_[at_]))
    ++at_;
  if (at_ >= text_.size() || text_[at_] != '>')
    unsupported();
  ++at_;
  // Compared as written: another prefix for the same namespace does not match.
  if (open_.empty() || open_.back().qualified != qualified)
    unsupported();
  std::string_view prefix, local;
  split(qualified, prefix, local);
  qualified_ = qualified;
  name_ = local;
  // Must come before the bindings are cut back, as the element's own declarations may be what
  // binds its prefix.
  uri_ = resolve(prefix);
  bindings_.resize(open_.back().bindings);
  open_.pop_back();
  if (open_.empty())
    done_ = true;
}

// Call it right after the element's start, before a child is read: both tagStart_ and open_.back()
// must still be this element's.
std::string FastXmlInput::enclosedElement() {
  const size_t begin = tagStart_;
  // Just the outer bindings are written out; the element's own stand in the copied tag.
  const size_t outer = open_.back().bindings;
  std::string out = "<enclosing";
  for (size_t i = 0; i < outer; ++i) {
    const auto& [prefix, uri] = bindings_[i];
    bool overridden = false;
    // A prefix bound again further in is written once, with the inner name, since a repeated
    // attribute would be malformed.
    for (size_t k = i + 1; k < outer && !overridden; ++k)
      overridden = bindings_[k].first == prefix;
    if (overridden)
      continue;
    // These characters would need escaping inside the double quotes written below.
    if (uri.find_first_of("&<\"") != std::string_view::npos)
      unsupported();
    out += prefix.empty() ? std::string(" xmlns=\"") : " xmlns:" + std::string(prefix) + "=\"";
    out.append(uri);
    out += '"';
  }
  out += '>';
  // Moves at_ past the end tag, which bounds the copy. Children overwrite tagStart_ on the way,
  // hence begin.
  skipCurrentElement();
  out.append(text_.substr(begin, at_ - begin));
  out += "</enclosing>";
  return out;
}

// fromRawData makes no copy, so the text must stay in place while the reader is in use.
QtXmlInput::QtXmlInput(std::string_view text)
    : r_(QByteArray::fromRawData(text.data(), static_cast<int>(text.size()))) {}

bool QtXmlInput::readMixed(std::string& text) {
  while (!r_.atEnd()) {
    r_.readNext();
    if (r_.isEndElement())
      return false;
    if (r_.isCharacters())
      text += r_.text().toString().toStdString();
    else if (r_.isStartElement())
      return true;
  }
  // Reached at the end of input or on an error, so false alone does not prove that the element
  // ended; hasError tells.
  return false;
}

}  // namespace vantor::cxf3
