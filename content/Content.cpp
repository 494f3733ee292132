#include "content/Content.h"

namespace convoy::content {

void RegisterAll() {}

} // namespace convoy::content
