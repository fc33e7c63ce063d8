// Writes images as PNG files quickly: SFML's writer compresses hard and
// allocates afresh for every file, which made the blended floor tiles of a new
// level cost most of its generation. One deflate stream is kept and reset
// between files; each file goes to a temporary name and is renamed into place,
// so a crash never leaves a half-written tile that later runs would trust.
#pragma once

#include <SFML/Graphics/Image.hpp>
#include <memory>
#include <string>
#include <vector>

namespace SafeFile {
class Directory;
}

namespace System {
namespace Resource {

class CPngWriter
{
public:
    CPngWriter();
    ~CPngWriter();
    CPngWriter(const CPngWriter&) = delete;
    CPngWriter& operator=(const CPngWriter&) = delete;

    // False, with a line on standard error, when the file could not be put in place.
    bool Save(const sf::Image& image, const std::string& path);
    // The same, for a plain name in an open directory.
    bool Save(const sf::Image& image, SafeFile::Directory& directory, const std::string& name);

    // True when the file starts like a PNG and ends with its closing chunk: a
    // cut-off or empty file fails, as a crash or a full disk leaves them.
    static bool LooksWhole(const std::string& path);
    // The same for a plain name in the open directory dir; a link there is no whole file.
    static bool LooksWhole(int dir, const std::string& name);

private:
    // Closes the open file, or takes -1 for one that did not open.
    static bool Whole(int fd);
    bool Encode(const sf::Image& image);
    void AddChunk(const char* type, const unsigned char* data, std::size_t size);

    struct SDeflate;
    std::unique_ptr<SDeflate> mDeflate;
    std::vector<unsigned char> mRows;
    std::vector<unsigned char> mPacked;
    std::vector<unsigned char> mFile;
};

}  // namespace Resource
}  // namespace System
