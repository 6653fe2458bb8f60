#include "engine/core/Time.h"

namespace engine {

Time::State Time::s{};

}  // namespace engine
