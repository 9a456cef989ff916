// The bits of a value as another type of the same size, and back: what
// std::bit_cast does, over the compiler's builtin, so that a standard library
// without std::bit_cast (that of one web toolchain) builds the same code.
#pragma once

#include <type_traits>

namespace engine {

template <class To, class From>
    requires(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>)
constexpr To bit_image(const From& value) noexcept { return __builtin_bit_cast(To, value); }

}  // namespace engine
