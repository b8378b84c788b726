// The ground's detail texture: made the same, byte for byte, however its making is sped up.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/backend/gl/ground_texture.hpp"

namespace tl {
namespace {

std::uint64_t fnv1a(const std::vector<unsigned char>& bytes) {
    std::uint64_t hash = 1469598103934665603ull;
    for (unsigned char byte : bytes) hash = (hash ^ byte) * 1099511628211ull;
    return hash;
}

TEST(GroundTextureTest, EverySizeMakesTheSamePixelsAsBefore) {
    struct Case {
        int size;
        std::uint64_t hash;
    };
    // The game's size, where every period is a power of two, and one where none of the speck's is.
    const Case cases[] = {{kGroundTextureSize, 17386490264649327309ull}, {100, 725646371352135783ull}};
    for (const Case& c : cases) {
        const std::vector<unsigned char> pixels = makeGroundTexture(c.size);
        ASSERT_EQ(pixels.size(), static_cast<size_t>(c.size) * c.size * 4);
        EXPECT_EQ(fnv1a(pixels), c.hash) << "size " << c.size;
    }
}

TEST(GroundTextureTest, IsOpaque) {
    const std::vector<unsigned char> pixels = makeGroundTexture(kGroundTextureSize);
    for (size_t i = 3; i < pixels.size(); i += 4) ASSERT_EQ(pixels[i], 255) << "pixel " << i / 4;
}

}  // namespace
}  // namespace tl
