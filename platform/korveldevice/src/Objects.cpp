#include "Objects.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cctype>
#include <cstring>

namespace kv {

namespace {

struct Store {
  std::recursive_mutex mutex;
  std::unordered_map<Handle, std::unique_ptr<Object>> objects;
  // Handles are never reused: a stale handle can only miss.
  Handle next = 0x10000;
  int64_t permanent = 0;
};

// Never destroyed: objects may be released by other static destructors.
Store& store() {
  static Store* s = new Store;
  return *s;
}

} // namespace

int64_t gRetainCalls = 0;
int64_t gReleaseCalls = 0;

std::recursive_mutex& lock() { return store().mutex; }

Handle add(std::unique_ptr<Object> object) {
  Store& s = store();
  Handle h = s.next;
  s.next += 8;
  object->handle = h;
  object->refs = 1;
  s.objects.emplace(h, std::move(object));
  return h;
}

Object* find(Handle h) {
  if (h == 0) return nullptr;
  auto& objects = store().objects;
  auto it = objects.find(h);
  return it == objects.end() ? nullptr : it->second.get();
}

Handle retain(Handle h) {
  Object* o = find(h);
  if (!o) return 0;
  ++o->refs;
  return h;
}

void release(Handle h) {
  Object* o = find(h);
  if (!o) return;
  if (o->permanent) {
    if (o->refs > 1) --o->refs;  // balanced retains still count; the last reference is kept
    return;
  }
  if (--o->refs > 0) return;
  auto& objects = store().objects;
  auto it = objects.find(h);
  std::unique_ptr<Object> dead = std::move(it->second);
  objects.erase(it);
  dead.reset();  // its destructor gives back what it holds
}

void assign(Handle& slot, Handle value) {
  Handle old = slot;
  slot = retain(value);
  release(old);
}

int64_t liveCount() { return static_cast<int64_t>(store().objects.size()) - store().permanent; }

Handle permanentString(const char* text) {
  std::lock_guard<std::recursive_mutex> g(lock());
  Handle h = makeString(text ? text : "");
  Object* o = find(h);
  o->permanent = true;
  ++store().permanent;
  return h;
}

bool sameTextAnyCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

Handle findAnyCase(const Pairs& pairs, const std::string& key) {
  if (Handle exact = pairs.find(key)) return exact;
  for (const auto& [k, v] : pairs.items)
    if (sameTextAnyCase(text(k), key)) return v;
  return 0;
}

Handle Pairs::find(const std::string& key) const {
  for (const auto& [k, v] : items)
    if (text(k) == key) return v;
  return 0;
}

void Pairs::set(Handle key, Handle value) {
  std::string name = text(key);
  for (auto& item : items) {
    if (text(item.first) == name) {
      assign(item.second, value);
      return;
    }
  }
  items.emplace_back(retain(key), retain(value));
}

void Pairs::set(const std::string& key, Handle value) {
  Handle k = makeString(key);
  set(k, value);
  release(k);
}

void Pairs::clear() {
  auto old = std::move(items);
  items.clear();
  for (auto& [k, v] : old) {
    release(k);
    release(v);
  }
}

Array::~Array() {
  for (Handle h : items) release(h);
}
MeasurementSet::~MeasurementSet() {
  release(name);
  for (Handle h : measurements) release(h);
}
Measurement::~Measurement() {
  release(name);
  release(mode);
  for (Handle h : colors) release(h);
}
MeasurementColor::~MeasurementColor() {
  release(colorSpace);
  release(values);
}
Receipt::~Receipt() {
  release(ticket);
  release(source);
  release(context);
}
Command::~Command() {
  release(devicePath);
  release(name);
  release(set);
  release(receipt);
}
Response::~Response() {
  release(message);
  release(source);
  release(command);
  release(data);
  release(set);
}

Handle makeString(const std::string& t) {
  auto s = std::make_unique<String>();
  s->text = t;
  return add(std::move(s));
}

Handle makeArray(const std::vector<Handle>& items) {
  auto a = std::make_unique<Array>();
  for (Handle h : items)
    if (retain(h)) a->items.push_back(h);
  return add(std::move(a));
}

std::string text(Handle h) {
  String* s = asString(h);
  return s ? s->text : std::string();
}

std::string formatNumber(double v) {
  if (!std::isfinite(v)) return "0";
  if (v == std::floor(v) && std::fabs(v) < 1e15) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(v));
    return std::string(buf, r.ptr);
  }
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

bool parseNumber(const std::string& s, double& out) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  if (b < e && s[b] == '+') ++b;
  if (b == e) return false;
  auto r = std::from_chars(s.data() + b, s.data() + e, out);
  return r.ec == std::errc() && r.ptr == s.data() + e;
}

int64_t compare(Handle a, Handle b) {
  if (a == b) return 0;
  Object* x = find(a);
  Object* y = find(b);
  if (!x || !y) return x ? 1 : (y ? -1 : (a < b ? -1 : 1));
  if (x->kind == Kind::String && y->kind == Kind::String) {
    int c = static_cast<String*>(x)->text.compare(static_cast<String*>(y)->text);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
  }
  if (x->kind == Kind::Array && y->kind == Kind::Array) {
    auto& p = static_cast<Array*>(x)->items;
    auto& q = static_cast<Array*>(y)->items;
    for (size_t i = 0; i < p.size() && i < q.size(); ++i)
      if (int64_t c = compare(p[i], q[i])) return c;
    return p.size() == q.size() ? 0 : (p.size() < q.size() ? -1 : 1);
  }
  if (x->kind == Kind::Number && y->kind == Kind::Number) {
    double p = static_cast<Number*>(x)->value, q = static_cast<Number*>(y)->value;
    return p < q ? -1 : (p > q ? 1 : 0);
  }
  if (x->kind == Kind::Data && y->kind == Kind::Data) {
    int c = static_cast<Data*>(x)->bytes.compare(static_cast<Data*>(y)->bytes);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
  }
  return a < b ? -1 : 1;
}

namespace {

std::string quoted(const std::string& s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

} // namespace

std::string encodeJson(Handle h) {
  Object* o = find(h);
  if (!o) return "null";
  switch (o->kind) {
    case Kind::String: return quoted(static_cast<String*>(o)->text);
    case Kind::Number: return formatNumber(static_cast<Number*>(o)->value);
    case Kind::Array: {
      std::string out = "[";
      bool first = true;
      for (Handle e : static_cast<Array*>(o)->items) {
        if (!first) out += ",";
        first = false;
        out += encodeJson(e);
      }
      return out + "]";
    }
    case Kind::Dictionary: {
      std::string out = "{";
      bool first = true;
      for (auto& [k, v] : static_cast<Dictionary*>(o)->pairs.items) {
        if (!first) out += ",";
        first = false;
        out += quoted(text(k)) + ":" + encodeJson(v);
      }
      return out + "}";
    }
    default: return quoted(describe(h));
  }
}

std::string describe(Handle h) {
  Object* o = find(h);
  if (!o) return "(null)";
  switch (o->kind) {
    case Kind::String: return static_cast<String*>(o)->text;
    case Kind::Number: return formatNumber(static_cast<Number*>(o)->value);
    case Kind::Array:
    case Kind::Dictionary: return encodeJson(h);
    case Kind::Data: return "<KvData " + std::to_string(static_cast<Data*>(o)->bytes.size()) + " bytes>";
    case Kind::MeasurementSet:
      return "<KvMeasurementSet " + text(static_cast<MeasurementSet*>(o)->name) + " (" +
             std::to_string(static_cast<MeasurementSet*>(o)->measurements.size()) + " measurements)>";
    case Kind::Measurement:
      return "<KvMeasurement " + text(static_cast<Measurement*>(o)->mode) + " (" +
             std::to_string(static_cast<Measurement*>(o)->colors.size()) + " colours)>";
    case Kind::MeasurementColor: {
      auto* c = static_cast<MeasurementColor*>(o);
      return "<KvMeasurementColor " + text(c->colorSpace) + " " + encodeJson(c->values) + ">";
    }
    case Kind::Receipt: return "<KvReceipt " + text(static_cast<Receipt*>(o)->ticket) + ">";
    case Kind::Command: {
      auto* c = static_cast<Command*>(o);
      std::string out = "<KvDeviceCommand " + text(c->name);
      for (auto& [k, v] : c->arguments.items) out += " " + text(k) + "=" + text(v);
      return out + ">";
    }
    case Kind::Response: {
      auto* r = static_cast<Response*>(o);
      return "<KvDeviceCommandResponse " + text(r->source) + " code " + std::to_string(r->code) + ">";
    }
    case Kind::Device: return "<KvDevice>";
    case Kind::Center: return "<KvDeviceCenter>";
  }
  return "";
}

Handle copy(Handle h) {
  Object* o = find(h);
  if (!o) return 0;
  switch (o->kind) {
    case Kind::String: return makeString(static_cast<String*>(o)->text);
    case Kind::Number: {
      auto n = std::make_unique<Number>();
      n->value = static_cast<Number*>(o)->value;
      return add(std::move(n));
    }
    case Kind::Array: return makeArray(static_cast<Array*>(o)->items);
    case Kind::Dictionary: {
      auto d = std::make_unique<Dictionary>();
      for (auto& [k, v] : static_cast<Dictionary*>(o)->pairs.items) d->pairs.set(k, v);
      return add(std::move(d));
    }
    case Kind::Data: {
      auto d = std::make_unique<Data>();
      d->bytes = static_cast<Data*>(o)->bytes;
      return add(std::move(d));
    }
    case Kind::MeasurementSet: {
      auto* src = static_cast<MeasurementSet*>(o);
      auto s = std::make_unique<MeasurementSet>();
      s->name = retain(src->name);
      for (Handle m : src->measurements)
        if (retain(m)) s->measurements.push_back(m);
      return add(std::move(s));
    }
    case Kind::Measurement: {
      auto* src = static_cast<Measurement*>(o);
      auto m = std::make_unique<Measurement>();
      m->name = retain(src->name);
      m->mode = retain(src->mode);
      for (Handle c : src->colors)
        if (retain(c)) m->colors.push_back(c);
      return add(std::move(m));
    }
    case Kind::MeasurementColor: {
      auto* src = static_cast<MeasurementColor*>(o);
      auto c = std::make_unique<MeasurementColor>();
      c->colorSpace = retain(src->colorSpace);
      Handle values = copy(src->values);
      c->values = values;  // the copy's reference moves in
      for (auto& [k, v] : src->attributes.items) c->attributes.set(k, v);
      return add(std::move(c));
    }
    case Kind::Command: {
      auto* src = static_cast<Command*>(o);
      auto c = std::make_unique<Command>();
      c->name = retain(src->name);
      for (auto& [k, v] : src->arguments.items) c->arguments.set(k, v);
      c->set = retain(src->set);
      c->receipt = retain(src->receipt);
      c->devicePath = retain(src->devicePath);
      return add(std::move(c));
    }
    case Kind::Response: {
      auto* src = static_cast<Response*>(o);
      auto r = std::make_unique<Response>();
      r->code = src->code;
      r->message = retain(src->message);
      r->source = retain(src->source);
      r->command = retain(src->command);
      r->data = retain(src->data);
      r->set = retain(src->set);
      return add(std::move(r));
    }
    // Receipts, devices and the centre are identities: a copy is another
    // reference to the same object.
    case Kind::Receipt:
    case Kind::Device:
    case Kind::Center: return retain(h);
  }
  return 0;
}

// A small JSON reader for data blocks.
namespace {

struct JsonReader {
  const std::string& s;
  size_t i = 0;
  bool ok = true;
  int depth = 0;

  void ws() {
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
  }
  bool lit(const char* t) {
    size_t n = std::strlen(t);
    if (s.compare(i, n, t) == 0) {
      i += n;
      return true;
    }
    return false;
  }
  static void utf8(std::string& out, unsigned cp) {
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  bool hex4(unsigned& v) {
    if (i + 4 > s.size()) return false;
    v = 0;
    for (int k = 0; k < 4; ++k) {
      char c = s[i++];
      v <<= 4;
      if (c >= '0' && c <= '9') v |= c - '0';
      else if (c >= 'a' && c <= 'f') v |= c - 'a' + 10;
      else if (c >= 'A' && c <= 'F') v |= c - 'A' + 10;
      else return false;
    }
    return true;
  }
  bool str(std::string& out) {
    if (i >= s.size() || s[i] != '"') return false;
    ++i;
    while (i < s.size()) {
      char c = s[i++];
      if (c == '"') return true;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (i >= s.size()) return false;
      char e = s[i++];
      switch (e) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          unsigned v;
          if (!hex4(v)) return false;
          if (v >= 0xD800 && v < 0xDC00 && lit("\\u")) {
            unsigned lo;
            if (!hex4(lo) || lo < 0xDC00 || lo > 0xDFFF) return false;
            v = 0x10000 + ((v - 0xD800) << 10) + (lo - 0xDC00);
          }
          utf8(out, v);
          break;
        }
        default: return false;
      }
    }
    return false;
  }
  // Returns an owned handle, or 0 with ok false.
  Handle value() {
    if (++depth > 64) {
      ok = false;
      return 0;
    }
    struct Depth {
      int& d;
      ~Depth() { --d; }
    } guard{depth};
    ws();
    if (i >= s.size()) {
      ok = false;
      return 0;
    }
    char c = s[i];
    if (c == '"') {
      std::string t;
      if (!str(t)) {
        ok = false;
        return 0;
      }
      return makeString(t);
    }
    if (c == '[') {
      ++i;
      auto a = std::make_unique<Array>();
      ws();
      if (i < s.size() && s[i] == ']') {
        ++i;
        return add(std::move(a));
      }
      Handle arr = add(std::move(a));
      while (true) {
        Handle v = value();
        if (!ok) {
          release(arr);
          return 0;
        }
        asArray(arr)->items.push_back(v);
        ws();
        if (i < s.size() && s[i] == ',') {
          ++i;
          continue;
        }
        if (i < s.size() && s[i] == ']') {
          ++i;
          return arr;
        }
        release(arr);
        ok = false;
        return 0;
      }
    }
    if (c == '{') {
      ++i;
      Handle dict = add(std::make_unique<Dictionary>());
      ws();
      if (i < s.size() && s[i] == '}') {
        ++i;
        return dict;
      }
      while (true) {
        ws();
        std::string key;
        if (!str(key)) break;
        ws();
        if (i >= s.size() || s[i] != ':') break;
        ++i;
        Handle v = value();
        if (!ok) break;
        as<Dictionary>(dict, Kind::Dictionary)->pairs.set(key, v);
        release(v);
        ws();
        if (i < s.size() && s[i] == ',') {
          ++i;
          continue;
        }
        if (i < s.size() && s[i] == '}') {
          ++i;
          return dict;
        }
        break;
      }
      release(dict);
      ok = false;
      return 0;
    }
    if (lit("true")) return makeString("true");
    if (lit("false")) return makeString("false");
    if (lit("null")) return makeString("");
    size_t b = i;
    while (i < s.size() && (std::isdigit(static_cast<unsigned char>(s[i])) || std::strchr("+-.eE", s[i]))) ++i;
    double v;
    if (i == b || !parseNumber(s.substr(b, i - b), v)) {
      ok = false;
      return 0;
    }
    return makeString(formatNumber(v));
  }
};

} // namespace

Handle decodeJson(const std::string& bytes) {
  JsonReader r{bytes};
  Handle h = r.value();
  if (!r.ok) return 0;
  r.ws();
  if (r.i != bytes.size()) {
    release(h);
    return 0;
  }
  return h;
}

} // namespace kv
