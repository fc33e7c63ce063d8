// The tile cache's PNG writer: files that read back pixel for pixel, no
// temporary left behind, and the check that tells a whole file from a cut one.
#include "ResourceManager/CPngWriter.h"

#include "../Support/ScratchDir.h"
#include "../Support/StderrCapture.h"

#include <SFML/Graphics/Image.hpp>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using System::Resource::CPngWriter;

namespace {

// Varies all four channels, alpha included, so that swapped channels, shifted rows or lost alpha
// show up in a comparison. At x = 3, y = 2 the pixel is 12, 8, 6, 252. Up to 64 pixels a side, the
// factor of 4 stays within a byte: 63 * 4 = 252.
sf::Image Pattern(unsigned w, unsigned h)
{
    sf::Image image;
    image.create(w, h);
    for (unsigned y = 0; y < h; ++y)
        for (unsigned x = 0; x < w; ++x)
            image.setPixel(x, y, sf::Color(x * 4, y * 4, (x * y) & 0xff, 255 - x));
    return image;
}

// Copies the raw RGBA bytes, four to a pixel, so that two images can be compared by value.
std::vector<sf::Uint8> Pixels(const sf::Image& image)
{
    const sf::Vector2u size = image.getSize();
    return std::vector<sf::Uint8>(image.getPixelsPtr(), image.getPixelsPtr() + size.x * size.y * 4);
}

class CPngWriterTest : public ::testing::Test
{
protected:
    std::string Path(const std::string& name) const { return (mScratch.Path() / name).string(); }
    ScratchDir mScratch;
};

TEST_F(CPngWriterTest, FilesReadBackPixelForPixelOneAfterAnother)
{
    CPngWriter writer;
    // One writer saves all three, large, small, then large again, so anything it carried over from
    // an earlier picture would spoil a later one. The third save also goes to the same path as the
    // first and has to replace an existing file.
    const sf::Vector2u sizes[] = {{64, 64}, {3, 7}, {64, 64}};
    for (const sf::Vector2u& size : sizes) {
        const sf::Image image = Pattern(size.x, size.y);
        const std::string path = Path("t" + std::to_string(size.x) + ".png");
        ASSERT_TRUE(writer.Save(image, path));
        sf::Image read;
        ASSERT_TRUE(read.loadFromFile(path));
        EXPECT_EQ(read.getSize(), size);
        EXPECT_EQ(Pixels(read), Pixels(image));
        EXPECT_TRUE(CPngWriter::LooksWhole(path));
    }
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(mScratch.Path()))
        names.push_back(entry.path().filename().string());
    // Three saves went to two names, t64.png and t3.png; a third entry would be a leftover
    // temporary.
    EXPECT_EQ(names.size(), 2u) << "a temporary file was left";
}

TEST_F(CPngWriterTest, AFailedWriteReportsAndKeepsTheOldFile)
{
    CPngWriter writer;
    const std::string path = Path("kept.png");
    ASSERT_TRUE(writer.Save(Pattern(4, 4), path));
    StderrCapture captured;
    // Two different failures: here the directory does not exist, so the file cannot be written;
    // the next image has no pixels, so there is nothing to encode.
    EXPECT_FALSE(writer.Save(Pattern(4, 4), Path("missing-dir/x.png")));
    EXPECT_FALSE(writer.Save(sf::Image(), Path("empty.png")));
    const std::string err = captured.Take();
    EXPECT_NE(err.find("Cannot write "), std::string::npos);
    EXPECT_NE(err.find("Cannot encode "), std::string::npos);
    // A failed encode must not leave even an empty file under the final name.
    EXPECT_FALSE(std::filesystem::exists(Path("empty.png")));
    EXPECT_TRUE(CPngWriter::LooksWhole(path));
}

TEST_F(CPngWriterTest, CutEmptyMissingAndForeignFilesDoNotLookWhole)
{
    CPngWriter writer;
    const std::string path = Path("whole.png");
    ASSERT_TRUE(writer.Save(Pattern(16, 16), path));
    // SFML's own writer ends its files the same way.
    ASSERT_TRUE(Pattern(16, 16).saveToFile(Path("sfml.png")));
    EXPECT_TRUE(CPngWriter::LooksWhole(Path("sfml.png")));

    std::filesystem::copy_file(path, Path("cut.png"));
    // Only the last byte is removed, the smallest cut there is, and the check must already notice
    // it.
    std::filesystem::resize_file(Path("cut.png"), std::filesystem::file_size(path) - 1);
    mScratch.Write("empty.png", "");
    mScratch.Write("text.png", "not a picture, but long enough to have a head and a tail");
    for (const char* name : {"cut.png", "empty.png", "text.png", "missing.png"})
        EXPECT_FALSE(CPngWriter::LooksWhole(Path(name))) << name;
}

}  // namespace
