/*
 * Checks that seeded draws repeat exactly and lie in [0, 1), and that a scripted source hands out
 * its values in order and throws once they run out.
 */
#include "core/RandomSource.h"

#include <gtest/gtest.h>

namespace tiefensang {
namespace {

TEST(MersenneRandomSource, TheSameSeedGivesTheSameDrawsInTheUnitInterval) {
    MersenneRandomSource first(42);
    MersenneRandomSource second(42);
    MersenneRandomSource other(43);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        const double u = first.Next();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
        EXPECT_EQ(u, second.Next());
        differs = differs || u != other.Next();
    }
    EXPECT_TRUE(differs);
}

TEST(MersenneRandomSource, DrawsAreFixedAcrossMachines) {
    // The 64-bit Mersenne Twister's sequence is fixed by the C++ standard; so are these draws.
    MersenneRandomSource source(5489);
    // Dropping 11 of the 64 bits leaves 53, which a double holds exactly; scaling by 2 to the
    // power -53 then keeps the result below 1.
    EXPECT_EQ(source.Next(), static_cast<double>(14514284786278117030ULL >> 11) * 0x1.0p-53);
}

TEST(ScriptedRandomSource, GivesItsValuesThenRefuses) {
    ScriptedRandomSource source({0.25, 0.5});
    EXPECT_EQ(source.Next(), 0.25);
    EXPECT_EQ(source.Next(), 0.5);
    EXPECT_EQ(source.Used(), 2u);
    EXPECT_THROW(source.Next(), std::out_of_range);
}

} // namespace
} // namespace tiefensang
