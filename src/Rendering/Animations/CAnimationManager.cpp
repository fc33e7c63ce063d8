/*
 * Parses the animations file into named animations and runs the play states made from them.
 * ReadAnimations passes trimmed lines to ReadLine, which keeps its place between lines in an
 * SFileReader: a line outside a block sets the name, an opening brace starts an animation, lines
 * inside add frames, and CloseBlock moves the result into the map. States point at the animations
 * and are owned by a map keyed on their address until DestroyAnimationState; FrameStarted advances
 * those not stopped.
 */
#include "Rendering/Animations/CAnimationManager.h"

#include "Commands/AnimCommands.h"
#include "Commands/CCommands.h"
#include "Utils/FileUtils.h"
#include "Utils/StringUtils.h"

#include <cstdio>
#include <fstream>

namespace {

const char* const kAnimationsFile = "data/physicals/all.anims";

bool StartsWith(const std::string& text, const char* prefix)
{
    // A text shorter than the prefix compares unequal, so short lines need no length check.
    return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

// The text between the line's first double quote and the next (or the end).
std::string QuotedImageName(const std::string& line, bool& found)
{
    const size_t open = line.find('"');
    found = open != std::string::npos;
    if (!found)
        return std::string();
    const size_t close = line.find('"', open + 1);
    // For "a.png" at the line's start, open is 0 and close is 6, so 5 characters are taken from
    // index 1.
    return line.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
}

}  // namespace

struct CAnimationManager::SFileReader
{
    std::string name;                     // in force until the next name line
    std::unique_ptr<SAnimation> building; // set while a block is open
    float endTime = 0.0f;
};

CAnimationManager::CAnimationManager()
{
    fprintf(stderr, "CAnimationManager::CAnimationsManager()\n");
    mListening.ListenToFrames(this);
    // A failed read is only reported: the manager lives on without animations and lookups give
    // null.
    if (!ReadFromFile(kAnimationsFile))
        fprintf(stderr, "error: CAnimationManager::CAnimationManager() - unable to open animations file\n");
    CCommands::GetSingleton()->RegisterCommands(AnimCommands);
}

CAnimationManager::~CAnimationManager()
{
    fprintf(stderr, "CAnimationManager::~CAnimationManager()\n");
}

bool CAnimationManager::ReadFromFile(const std::string& path)
{
    return ReadAnimations(path, mAnimations);
}

const std::set<std::string>& CAnimationManager::NamesInAnimationsFile()
{
    // The lambda runs on the first call only, so a failed read leaves the set empty for good.
    static const std::set<std::string> names = [] {
        Animations animations;
        ReadAnimations(kAnimationsFile, animations);
        std::set<std::string> read;
        for (const auto& animation : animations)
            read.insert(animation.first);
        return read;
    }();
    return names;
}

bool CAnimationManager::ReadAnimations(const std::string& path, Animations& animations)
{
    if (FileUtils::RefuseNotRegular(path))
        return false;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    SFileReader reader;
    int number = 0;
    // Blank and comment lines are counted too, so the numbers in warnings match the file.
    for (std::string line; std::getline(file, line);)
        ReadLine(StringUtils::TrimWhiteSpaces(line), ++number, reader, animations);
    // A block still open at the end is dropped with the reader.
    return true;
}

void CAnimationManager::ReadLine(const std::string& line, int number, SFileReader& reader, Animations& animations)
{
    if (line.empty() || StartsWith(line, "#") || StartsWith(line, "//"))
        return;
    // Only the first character is tested, so the line must come trimmed; the rest of a brace line
    // is ignored.
    if (line[0] == '{') {
        if (reader.building) {
            fprintf(stderr, "warning: CAnimationManager::ReadFromFile found double { at line %d\n", number);
            return;
        }
        reader.building.reset(new SAnimation());
        reader.endTime = 0.0f;
        return;
    }
    if (line[0] == '}') {
        CloseBlock(number, reader, animations);
        return;
    }
    if (!reader.building) {
        reader.name = line;
        return;
    }

    // duration, "image", left top right bottom, centre x y, flip, size x y;
    // fields from the first unreadable one on stay 0
    float duration = 0.0f;
    IntRect rect;
    sf::Vector2f center(0.0f, 0.0f);
    int flip = 0;
    sf::Vector2i size(0, 0);
    // The %*s skips the quoted image as a single word, so the image name must hold no blanks for
    // the numbers after it to be read; the name itself is cut out below.
    sscanf(line.c_str(), "%f %*s %d %d %d %d %f %f %d %d %d", &duration, &rect.left, &rect.top, &rect.right,
           &rect.bottom, &center.x, &center.y, &flip, &size.x, &size.y);
    bool quoted = false;
    const std::string image = QuotedImageName(line, quoted);
    if (!quoted)
        fprintf(stderr, "warning: CAnimationManager::ReadFromFile frame without an image name at line %d\n", number);

    // Frames store their end time, not their length: durations 0.1, 0.2 and 0.3 become 0.1, 0.3
    // and 0.6.
    reader.endTime += duration;
    reader.building->frames.push_back(
        STimedAnimationFrame{reader.endTime, SAnimationFrame(image, rect, center, flip != 0, size)});
    reader.building->name = reader.name;
}

void CAnimationManager::CloseBlock(int number, SFileReader& reader, Animations& animations)
{
    if (!reader.building) {
        fprintf(stderr, "warning: CAnimationManager::ReadFromFile found closing } outside block at line %d\n", number);
        return;
    }
    // The first animation of a name wins, also over blocks of later files read into the same map.
    if (animations.count(reader.name)) {
        fprintf(stderr,
                "warning: CAnimationManager::ReadFromFile - tried to assign existing SAnimation of name %s, "
                "discarding\n",
                reader.name.c_str());
        reader.building.reset();
        return;
    }
    // Moving leaves building null, which is what marks the block as closed.
    animations[reader.name] = std::move(reader.building);
}

SAnimation* CAnimationManager::GetAnimation(const std::string& name)
{
    std::map<std::string, std::unique_ptr<SAnimation>>::const_iterator found = mAnimations.find(name);
    if (found != mAnimations.end() && found->second)
        return found->second.get();
    if (!name.empty())
        fprintf(stderr,
                "warning: CAnimationManager::CreateAnimationState - unable to find `%s' animation in mAnimations map\n",
                name.c_str());
    return nullptr;
}

SAnimationState* CAnimationManager::CreateAnimationState(SAnimation* animation)
{
    if (!animation)
        return nullptr;
    SAnimationState* state = new SAnimationState(animation);
    // Keyed on the raw address so that DestroyAnimationState can find the owner from the pointer
    // alone.
    mStates[state].reset(state);
    return state;
}

SAnimationState* CAnimationManager::CreateAnimationState(const std::string& name)
{
    return CreateAnimationState(GetAnimation(name));
}

void CAnimationManager::DestroyAnimationState(SAnimationState* state)
{
    if (!state) {
        fprintf(stderr, "warning: CAnimationManager::DestroyAnimationState - animationState was NULL\n");
        return;
    }
    // Erasing deletes the state; an unknown pointer is only compared, not followed.
    if (mStates.erase(state) == 0)
        fprintf(stderr, "error: CAnimationManager::DestroyAnimationState - animationState was not found in set\n");
}

void CAnimationManager::FrameStarted(float step)
{
    // No state may be destroyed from within AddTime, as erasing the current entry would invalidate
    // the loop's iterator.
    for (const auto& entry : mStates) {
        if (!entry.second->stopped)
            entry.second->AddTime(step);
    }
}
