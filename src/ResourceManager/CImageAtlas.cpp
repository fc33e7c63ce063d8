#include "ResourceManager/CImageAtlas.h"

#include "ResourceManager/CImage.h"
#include "Utils/DataPaths.h"
#include "Utils/FileUtils.h"
#include "Utils/StringUtils.h"

#include <algorithm>
#include <climits>
#include <sstream>

namespace System {
namespace Resource {

namespace {

int SaturatingAdd(int a, int b)
{
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

bool IsSkippedLine(const std::string& line)
{
    return line.empty() || line[0] == '#' || line.compare(0, 2, "//") == 0;
}

// Reads up to four numbers as "%d %d %d %d" would, stopping at the first one
// missing; the fields not read keep the record's values, width and height
// standing in the right and bottom places until they are added on.
// Answers whether all four were there.
bool ReadRectLine(const std::string& line, IntRect& record)
{
    std::istringstream stream(line);
    int* fields[] = {&record.left, &record.top, &record.right, &record.bottom};
    int read = 0;
    for (int* field : fields) {
        int value = 0;
        if (!(stream >> value))
            break;
        *field = value;
        ++read;
    }
    record.right = SaturatingAdd(record.left, record.right);
    record.bottom = SaturatingAdd(record.top, record.bottom);
    return read == 4;
}

}  // namespace

CImageAtlas::CImageAtlas() : mAtlas(nullptr) {}

bool CImageAtlas::Load(ResourceParams& params)
{
    const std::string& name = params["name"];
    FILE* file = nullptr;
    for (const std::string& path : DataPaths::Candidates(name)) {
        FileUtils::ReadStatus status;
        if ((file = FileUtils::OpenRegularFile(path, status)))
            break;
        if (status == FileUtils::ReadStatus::NotRegular)
            fprintf(stderr, "error: CImageAtlas - %s\n", FileUtils::DescribeReadFailure(status, path, 0).c_str());
    }
    if (!file) {
        if (params.find("verbose") == params.end())
            fprintf(stderr, "error: CImageAtlas - unable to open file %s\n", name.c_str());
        return false;
    }
    ReadRects(file);
    fclose(file);
    return true;
}

void CImageAtlas::ReadRects(FILE* file)
{
    // A line longer than the buffer arrives in pieces, each read as a line.
    char buffer[4096];
    IntRect record;
    while (fgets(buffer, sizeof buffer, file)) {
        const std::string line = StringUtils::TrimWhiteSpaces(buffer);
        if (IsSkippedLine(line))
            continue;
        if (!ReadRectLine(line, record))
            ++mBadLines;
        mRects.push_back(record);
    }
}

void CImageAtlas::Drop()
{
    for (CImage* image : mLinkedImages)
        image->mAtlas = nullptr;
    delete this;
}

CImagePart CImageAtlas::GetImage(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= mRects.size())
        return CImagePart();
    return CImagePart(mAtlas, mRects[index]);
}

void CImageAtlas::Claim(CImage* image)
{
    Remember(image);
    mAtlas = image;
}

void CImageAtlas::Remember(CImage* image)
{
    if (std::find(mLinkedImages.begin(), mLinkedImages.end(), image) == mLinkedImages.end())
        mLinkedImages.push_back(image);
}

void CImageAtlas::Forget(CImage* image)
{
    mLinkedImages.erase(std::remove(mLinkedImages.begin(), mLinkedImages.end(), image), mLinkedImages.end());
    if (mAtlas == image)
        mAtlas = nullptr;
}

}  // namespace Resource
}  // namespace System
