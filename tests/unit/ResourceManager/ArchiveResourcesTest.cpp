// Images and sounds without a plain file come from "data.vfs".
#include "ResourceManager/CImage.h"
#include "ResourceManager/CSound.h"
#include "ResourceTestSupport.h"
#include "VFS/VFSReader.h"

using System::IO::VFSReader;

namespace {

class ArchiveResourcesTest : public ResourceTest
{
protected:
    // Packs two generated files into an archive, then deletes the plain ones, so a successful load
    // can only come from the archive.
    ArchiveResourcesTest() : mReader(VFSReader::GetSingleton())
    {
        WriteSound("data/sounds/packed.wav");
        WriteImage("data/GUI/packed.png", 6, 4);
        // The reader is a singleton and may still hold entries from elsewhere.
        mReader->Clear();
        for (const char* name : {"data/sounds/packed.wav", "data/GUI/packed.png"}) {
            const std::string bytes = ReadBytes(name);
            mReader->AddFile(name, bytes.data(), static_cast<int>(bytes.size()));
        }
        EXPECT_TRUE(mReader->SaveToFile("data.vfs"));
        // Emptied again so that the entries come from the saved file and not from memory.
        mReader->Clear();
        std::filesystem::remove_all("data");
        EXPECT_TRUE(mReader->OpenFileSystem("data.vfs"));
    }
    // The singleton outlives the test, so its entries are dropped here.
    ~ArchiveResourcesTest() override { mReader->Clear(); }

    VFSReader* mReader;
};

TEST_F(ArchiveResourcesTest, SoundFromTheArchive)
{
    System::Resource::CSound* sound = mCache->GetSound("data/sounds/packed.wav");
    ASSERT_NE(sound, nullptr);
    ASSERT_TRUE(sound->mBuffer);
    EXPECT_EQ(sound->mBuffer->getSampleCount(), 2205u);
}

TEST_F(ArchiveResourcesTest, ImageFromTheArchive)
{
    QM_NEEDS_DISPLAY();
    System::Resource::CImage* image = mCache->GetImage("data/GUI/packed.png");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetRect(-1), (IntRect{0, 0, 6, 4}));
    // This is the last pixel of the 6 by 4 image. Its colour repeats its coordinates, which would
    // expose swapped axes.
    EXPECT_EQ(image->GetPixels().getPixel(5, 3), sf::Color(5, 3, 0));
}

}  // namespace
