#include "words/definitions.h"

namespace zg {

// Temporary: keeps the callers linking until the build is in place.
bool ShowDefinitions(DefinitionsContext& ctx, bool full) {
  (void)full;
  return !ctx.list.ClashFlag;
}

}  // namespace zg
