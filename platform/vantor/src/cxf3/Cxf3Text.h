#pragma once
// Numbers in CxF3 text: the shortest form that reads back to the same
// double, and lists of them separated by white space.

#include <QByteArray>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace vantor::cxf3 {

inline std::string number(double v) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

inline std::string numberList(const double* begin, const double* end) {
  std::string out;
  out.reserve(static_cast<size_t>(end - begin) * 20);
  char buf[32];
  for (const double* p = begin; p != end; ++p) {
    if (p != begin)
      out.push_back(' ');
    auto r = std::to_chars(buf, buf + sizeof buf, *p);
    out.append(buf, r.ptr);
  }
  return out;
}

// Finite numbers separated by white space; false for anything else (and
// for more than 4096 numbers, more than any element holds).
inline bool parseNumbers(std::string_view text, std::vector<double>& out) {
  out.clear();
  const char* p = text.data();
  const char* end = p + text.size();
  auto space = [](char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; };
  // Room for every number at once: a spectrum grown one value at a time
  // took seven allocations.
  size_t numbers = 0;
  for (const char* q = p; q != end; ++q)
    numbers += !space(*q) && (q == p || space(q[-1]));
  out.reserve(std::min<size_t>(numbers, 4096));
  while (p != end) {
    while (p != end && space(*p))
      ++p;
    if (p == end)
      break;
    if (*p == '+')
      ++p;
    double v = 0;
    auto r = std::from_chars(p, end, v);
    if (r.ec != std::errc() || !std::isfinite(v) || out.size() >= 4096)
      return false;
    p = r.ptr;
    if (p != end && !space(*p))
      return false;
    out.push_back(v);
  }
  return true;
}

inline bool parseNumbers(const QByteArray& text, std::vector<double>& out) {
  return parseNumbers(std::string_view(text.constData(), static_cast<size_t>(text.size())), out);
}

}  // namespace vantor::cxf3
