/* A tiny library for the binder's tests. */
__attribute__((visibility("default"))) int binderTestAdd(int a, int b) { return a + b; }
__attribute__((visibility("default"))) double binderTestScale(const double* v, int n, double k) {
  double s = 0;
  for (int i = 0; i < n; ++i) s += v[i] * k;
  return s;
}
