#include "engine/extended.hpp"

namespace engine {

Extended power_of_ten(std::int32_t n) {
    std::uint32_t remaining = n < 0 ? 0u - static_cast<std::uint32_t>(n) : static_cast<std::uint32_t>(n);
    Extended result = 1;
    Extended square = 10;
    while (remaining != 0) {
        if (remaining & 1u) result *= square;
        remaining >>= 1;
        if (remaining != 0) square *= square;
    }
    return n < 0 ? 1 / result : result;
}

}  // namespace engine
