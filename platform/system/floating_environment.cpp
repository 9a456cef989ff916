/*
 * Replaces control modes and exception flags together, for the calling thread only.
 */
#include "platform/system/floating_environment.hpp"

#include <cfenv>

namespace platform {

void use_default_floating_environment() { std::fesetenv(FE_DFL_ENV); }

}  // namespace platform
