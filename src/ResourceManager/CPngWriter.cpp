/*
 * Builds a whole PNG file in memory, then hands the bytes to SafeFile to put in place. Encode lays
 * the pixel rows out in mRows, passes them through zlib into mPacked and assembles the chunks in
 * mFile, which both Save methods write. Buffers and stream are reused from image to image, so a
 * writer handles one image at a time. LooksWhole judges a file on disk by its first 8 and last 12
 * bytes alone.
 */
#include "ResourceManager/CPngWriter.h"

#include "Utils/SafeFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

namespace System {
namespace Resource {

namespace {

const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// The closing chunk never varies: no data, type "IEND", its CRC.
const unsigned char kEnd[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xae, 0x42, 0x60, 0x82};
// Stored, not squeezed: a 64 x 64 tile is 16 KB either way within a few KB,
// and deflating it took most of a new level's blending time.
const int kLevel = Z_NO_COMPRESSION;

// PNG stores numbers high byte first, whatever the machine's own order: 258 becomes 0, 0, 1, 2.
void PutBigEndian(std::vector<unsigned char>& out, unsigned long value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<unsigned char>((value >> shift) & 0xff));
}

}  // namespace

// Holds the zlib stream behind a pointer, so the header needs no zlib. The stream may be used or
// ended only when ready is true.
struct CPngWriter::SDeflate
{
    z_stream stream{};
    bool ready = false;
};

CPngWriter::CPngWriter() : mDeflate(std::make_unique<SDeflate>())
{
    mDeflate->ready = deflateInit(&mDeflate->stream, kLevel) == Z_OK;
}

CPngWriter::~CPngWriter()
{
    if (mDeflate->ready)
        deflateEnd(&mDeflate->stream);
}

void CPngWriter::AddChunk(const char* type, const unsigned char* data, std::size_t size)
{
    PutBigEndian(mFile, size);
    // Taken after the length has been written, because the CRC covers the type and the data but
    // not the length. The type must have four characters.
    const std::size_t start = mFile.size();
    mFile.insert(mFile.end(), type, type + 4);
    mFile.insert(mFile.end(), data, data + size);
    PutBigEndian(mFile, crc32(0L, mFile.data() + start, static_cast<uInt>(size + 4)));
}

bool CPngWriter::Encode(const sf::Image& image)
{
    const sf::Vector2u size = image.getSize();
    if (!mDeflate->ready || size.x == 0 || size.y == 0)
        return false;
    // Every row is led by its filter type, 0 (none).
    const std::size_t rowBytes = std::size_t(size.x) * 4;
    // A 2 x 3 image has rows of 8 bytes and a filter byte, so 27 bytes in all, with rows starting
    // at 0, 9 and 18.
    mRows.resize((rowBytes + 1) * size.y);
    for (unsigned y = 0; y < size.y; ++y) {
        mRows[y * (rowBytes + 1)] = 0;
        std::memcpy(&mRows[y * (rowBytes + 1) + 1], image.getPixelsPtr() + y * rowBytes, rowBytes);
    }
    z_stream& stream = mDeflate->stream;
    if (deflateReset(&stream) != Z_OK)
        return false;
    // The bound is the most the output can need, so a single call with Z_FINISH has room to end
    // the stream; any other result is a failure.
    mPacked.resize(deflateBound(&stream, static_cast<uLong>(mRows.size())));
    stream.next_in = mRows.data();
    stream.avail_in = static_cast<uInt>(mRows.size());
    stream.next_out = mPacked.data();
    stream.avail_out = static_cast<uInt>(mPacked.size());
    if (deflate(&stream, Z_FINISH) != Z_STREAM_END)
        return false;

    mFile.assign(kSignature, kSignature + sizeof kSignature);
    std::vector<unsigned char> header;
    PutBigEndian(header, size.x);
    PutBigEndian(header, size.y);
    // 8 bits a channel, red, green, blue and alpha; deflate; standard filters; not interlaced.
    header.insert(header.end(), {8, 6, 0, 0, 0});
    AddChunk("IHDR", header.data(), header.size());
    // mPacked is as long as the bound; total_out says how much of it was filled.
    AddChunk("IDAT", mPacked.data(), stream.total_out);
    mFile.insert(mFile.end(), kEnd, kEnd + sizeof kEnd);
    return true;
}

bool CPngWriter::Save(const sf::Image& image, const std::string& path)
{
    if (!Encode(image)) {
        fprintf(stderr, "Cannot encode %s as PNG\n", path.c_str());
        return false;
    }
    return SafeFile::Replace(path, reinterpret_cast<const char*>(mFile.data()), mFile.size());
}

bool CPngWriter::Save(const sf::Image& image, SafeFile::Directory& directory, const std::string& name)
{
    if (!Encode(image)) {
        fprintf(stderr, "Cannot encode %s as PNG\n", name.c_str());
        return false;
    }
    return directory.Replace(name, reinterpret_cast<const char*>(mFile.data()), mFile.size());
}

bool CPngWriter::LooksWhole(const std::string& path)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    return Whole(fd);
}

bool CPngWriter::LooksWhole(int dir, const std::string& name)
{
    // O_NONBLOCK keeps the open from waiting on a FIFO, and O_NOFOLLOW makes it fail on a link.
    return Whole(openat(dir, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
}

bool CPngWriter::Whole(int fd)
{
    if (fd < 0)
        return false;
    unsigned char head[sizeof kSignature];
    unsigned char tail[sizeof kEnd];
    const off_t size = lseek(fd, 0, SEEK_END);
    // The size is tested first, so the tail's offset cannot be negative: anything under 20 bytes
    // fails, and so does a pipe, where lseek gives -1.
    const bool whole = size >= static_cast<off_t>(sizeof head + sizeof tail) &&
                       pread(fd, head, sizeof head, 0) == static_cast<ssize_t>(sizeof head) &&
                       pread(fd, tail, sizeof tail, size - static_cast<off_t>(sizeof tail)) ==
                           static_cast<ssize_t>(sizeof tail) &&
                       std::memcmp(head, kSignature, sizeof head) == 0 && std::memcmp(tail, kEnd, sizeof tail) == 0;
    close(fd);
    return whole;
}

}  // namespace Resource
}  // namespace System
