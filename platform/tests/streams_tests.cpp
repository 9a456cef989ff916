#include <gtest/gtest.h>

#include "platform/streams.hpp"

TEST(TextInput, PeeksAheadWithoutConsuming) {
    platform::TextInput in(std::string("1e+\n"));
    EXPECT_EQ(in.peek(2), '+');
    EXPECT_EQ(in.peek(4), platform::TextInput::end);
    EXPECT_EQ(in.get(), '1');
    EXPECT_EQ(in.peek(), 'e');
    EXPECT_EQ(in.get(), 'e');
    EXPECT_EQ(in.get(), '+');
    EXPECT_EQ(in.get(), '\n');
    EXPECT_EQ(in.get(), platform::TextInput::end);
    EXPECT_EQ(in.get(), platform::TextInput::end);
}
