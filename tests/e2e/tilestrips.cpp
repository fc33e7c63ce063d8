// Checks how generated tiles join, all in one process: reads requests from
// standard input, one a line, with paths relative to the directory given:
//   joins <tile> across|down          the seam (last to first column or row) is
//                                     about as small as the steps inside
//   same <image1> <image2> <WxH+X+Y>  the two images agree exactly in that strip
// Prints a FAIL line for each failed request; exit status 1 if any failed.
#include <SFML/Graphics/Image.hpp>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <utility>

namespace {

struct Strip {
    unsigned width = 0, height = 0, x = 0, y = 0;
};

bool ParseStrip(const std::string& text, Strip& strip)
{
    char sep1 = 0, sep2 = 0, sep3 = 0;
    std::istringstream in(text);
    in >> strip.width >> sep1 >> strip.height >> sep2 >> strip.x >> sep3 >> strip.y;
    return in && sep1 == 'x' && sep2 == '+' && sep3 == '+' && strip.width > 0 && strip.height > 0;
}

// Mean absolute difference (0..1) over the channels of two equal-sized strips;
// alpha counts only where a strip is not opaque, as ImageMagick's MAE has it.
double StripDifference(const sf::Image& a, const Strip& sa, const sf::Image& b, const Strip& sb)
{
    double colour = 0, alpha = 0;
    bool opaque = true;
    for (unsigned dy = 0; dy < sa.height; ++dy) {
        for (unsigned dx = 0; dx < sa.width; ++dx) {
            sf::Color p = a.getPixel(sa.x + dx, sa.y + dy);
            sf::Color q = b.getPixel(sb.x + dx, sb.y + dy);
            colour += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
            alpha += std::abs(p.a - q.a);
            opaque = opaque && p.a == 255 && q.a == 255;
        }
    }
    double channels = opaque ? 3 : 4;
    return (colour + (opaque ? 0 : alpha)) / (255.0 * channels * sa.width * sa.height);
}

bool Fits(const sf::Image& image, const Strip& strip)
{
    sf::Vector2u size = image.getSize();
    return strip.x + strip.width <= size.x && strip.y + strip.height <= size.y;
}

class Checker {
public:
    explicit Checker(std::string root) : mRoot(std::move(root)) {}

    bool Run(const std::string& line)
    {
        std::istringstream in(line);
        std::string kind, first, second, third;
        in >> kind >> first >> second >> third;
        if (kind == "joins")
            return Joins(first, second);
        if (kind == "same")
            return Same(first, second, third);
        return Fail("unknown request: " + line);
    }

private:
    bool Fail(const std::string& what)
    {
        std::printf("FAIL: %s\n", what.c_str());
        return false;
    }

    const sf::Image* Load(const std::string& path)
    {
        auto found = mImages.find(path);
        if (found != mImages.end())
            return &found->second;
        sf::Image image;
        if (!image.loadFromFile(mRoot + "/" + path))
            return nullptr;
        return &mImages.emplace(path, std::move(image)).first->second;
    }

    // A seam is the step from the last column (row) to the first. It must be
    // about as small as the steps inside the tile; unrelated strips differ far more.
    bool Joins(const std::string& path, const std::string& direction)
    {
        const sf::Image* tile = Load(path);
        if (!tile)
            return Fail("cannot read " + path);
        bool across = direction == "across";
        if (!across && direction != "down")
            return Fail("no direction " + direction + " for " + path);
        sf::Vector2u size = tile->getSize();
        unsigned length = across ? size.x : size.y;
        if (length < 61)
            return Fail(path + " is too small to check");
        auto strip = [&](unsigned index) {
            return across ? Strip{1, size.y, index, 0} : Strip{size.x, 1, 0, index};
        };
        double seam = StripDifference(*tile, strip(length - 1), *tile, strip(0));
        double inner = 0;
        const unsigned steps[] = {7, 15, 23, 31, 39, 47, 55, 59};
        for (unsigned k : steps)
            inner += StripDifference(*tile, strip(k), *tile, strip(k + 1)) / 8;
        if (seam <= 2 * inner + 0.004)
            return true;
        return Fail(path + " does not join " + direction + ": seam " + std::to_string(seam) +
                    ", inside " + std::to_string(inner) + " on average");
    }

    bool Same(const std::string& path1, const std::string& path2, const std::string& geometry)
    {
        Strip strip;
        if (!ParseStrip(geometry, strip))
            return Fail("bad strip " + geometry);
        const sf::Image* a = Load(path1);
        const sf::Image* b = Load(path2);
        if (!a || !b)
            return Fail("cannot read " + std::string(a ? path2 : path1));
        if (!Fits(*a, strip) || !Fits(*b, strip))
            return Fail(geometry + " lies outside " + path1 + " or " + path2);
        double difference = StripDifference(*a, strip, *b, strip);
        if (difference == 0)
            return true;
        return Fail(path1 + " and " + path2 + " differ along " + geometry + " (" +
                    std::to_string(difference) + ")");
    }

    std::string mRoot;
    std::map<std::string, sf::Image> mImages;
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <directory> < requests\n", argv[0]);
        return 2;
    }
    Checker checker(argv[1]);
    bool passed = true;
    int requests = 0;
    for (std::string line; std::getline(std::cin, line);) {
        if (line.find_first_not_of(" \t") == std::string::npos)
            continue;
        ++requests;
        passed = checker.Run(line) && passed;
    }
    if (requests == 0) {
        std::printf("FAIL: no requests\n");
        return 1;
    }
    return passed ? 0 : 1;
}
