/*
 * Builds the one set of lists on first use, with room reserved in each.
 */
#include "engine/render/RenderRegistry.h"

namespace engine {

RenderRegistry::AllLists& RenderRegistry::Lists() {
  static AllLists lists = [] {
    AllLists l;
    l.renderers.reserve(1024);
    l.cameras.reserve(8);
    l.lights.reserve(4);
    l.particles.reserve(64);
    return l;
  }();
  return lists;
}

}  // namespace engine
