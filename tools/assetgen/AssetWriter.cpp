/*
 * Writes one generated asset below the data directory. writeAsset creates the parent directories,
 * then std::visit hands the value to the writer for its type; a false result from any of them is
 * reported on stderr and passed back to the caller.
 */
#include "AssetWriter.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include <SFML/Audio/OutputSoundFile.hpp>

namespace assetgen {

namespace fs = std::filesystem;

static bool writeImage(const fs::path& file, const sf::Image& image) {
    return image.saveToFile(file.string());
}

static bool writeSound(const fs::path& file, const SoundClip& clip) {
    std::vector<sf::Int16> pcm(clip.samples.size());
    for (size_t i = 0; i < pcm.size(); ++i) {
        // Without the clamp, 1.5 would scale to about 49151 and not fit 16 bits. Now it gives
        // 32767, and -1 gives -32767. A NaN turns into 1, because fmin returns the other operand.
        float v = std::fmax(-1.0f, std::fmin(1.0f, clip.samples[i]));
        pcm[i] = static_cast<sf::Int16>(std::lround(v * 32767.0f));
    }
    // The Vorbis writer takes its stream serial number from rand(); a fixed seed
    // keeps the .ogg bytes the same on every run. The file writer needs no audio device.
    std::srand(1);
    sf::OutputSoundFile out;
    if (!out.openFromFile(file.string(), clip.rate, clip.channels)) return false;
    out.write(pcm.data(), pcm.size());
    return true;
}

static bool writeText(const fs::path& file, const std::string& text) {
    // Binary mode keeps newlines untranslated; copyFile depends on that too, as it sends font
    // bytes through here.
    std::ofstream out(file, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

static bool copyFile(const fs::path& file, const CopyOf& copy) {
    std::ifstream in(copy.source, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "assetgen: cannot read %s\n", copy.source.c_str());
        return false;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return writeText(file, bytes);
}

bool writeAsset(const fs::path& dataDir, const std::string& relativePath, const Asset& asset) {
    fs::path file = dataDir / relativePath;
    // With an error_code, a failure here does not throw; it surfaces when the writer cannot open
    // the file.
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    bool ok = std::visit(
        [&](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, sf::Image>) return writeImage(file, value);
            if constexpr (std::is_same_v<T, SoundClip>) return writeSound(file, value);
            if constexpr (std::is_same_v<T, std::string>) return writeText(file, value);
            if constexpr (std::is_same_v<T, CopyOf>) return copyFile(file, value);
        },
        asset);
    if (!ok) std::fprintf(stderr, "assetgen: failed to write %s\n", file.string().c_str());
    return ok;
}

}  // namespace assetgen
