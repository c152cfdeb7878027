#include "Dataset.h"

namespace Reports {

Dataset::~Dataset() = default;

} // namespace Reports
