/*
 * Starts sound effects within group limits and frees them once they have finished. The constructor
 * reads the groups and sound descriptions; Play then checks the description, the group counts and
 * the total before it makes a sound, and the frame callback releases stopped ones. The group
 * counts must match the list of sources, so each start counts in and each release counts out.
 * Sources point to descriptions inside mDescs, which is filled only during construction, so those
 * pointers stay valid.
 */
#include "Audio/CSoundPlayer.h"

#include "Audio/OpenALErrors.h"
#include "CGame.h"
#include "CGameOptions.h"
#include "Rendering/CCamera.h"
#include "ResourceManager/CSound.h"
#include "Utils/CXml.h"
#include "Utils/StringUtils.h"

#include <SFML/Audio/Sound.hpp>
#include <cmath>
#include <cstdio>

namespace Audio {

namespace {
const char* const kDescriptionFile = "data/sounds/sounds-desc.xml";
}

CSoundPlayer::CSoundPlayer() : mVolume(1.0f), mClock(0.0f), mSilent(false)
{
    fprintf(stderr, "CSoundPlayer::CSoundPlayer()\n");
    mListening.ListenToFrames(this);
    LoadDescriptions();
}

CSoundPlayer::~CSoundPlayer()
{
    fprintf(stderr, "~CSoundPlayer::CSoundPlayer()\n");
    for (SSoundSource& source : mSources)
        delete source.mSound;
}

void CSoundPlayer::LoadDescriptions()
{
    CXml xml(kDescriptionFile, "root");
    // This must stay at index 0, the value GetSoundGroupId returns for an unknown name. Sounds
    // that name an undeclared group thus share this one's limit of 10.
    mGroups.push_back(SSoundGroup{"empty", 0, 10});
    // Every group first, so a sound may name a group declared below it.
    for (rapidxml::xml_node<char>* node = xml.GetChild(nullptr, "group"); node; node = xml.GetSibl(node, "group"))
        mGroups.push_back(SSoundGroup{xml.GetString(node, "name"), 0,
                                      static_cast<uint32_t>(xml.GetInt(node, "playedSoundsLimit", 0))});
    for (rapidxml::xml_node<char>* node = xml.GetChild(nullptr, "sound"); node; node = xml.GetSibl(node, "sound")) {
        SSoundDesc desc;
        desc.mPath = xml.GetString(node, "path");
        std::vector<std::string> names;
        StringUtils::Exclude(xml.GetString(node, "groups"), ' ', names);
        for (const std::string& name : names) {
            // Skipped so that an empty piece of the groups text is not charged to the fallback
            // group.
            if (!name.empty())
                desc.mGroups.push_back(GetSoundGroupId(name));
        }
        // If a path is described twice, the later entry replaces the earlier one.
        mDescs[desc.mPath] = desc;
    }
}

uint32_t CSoundPlayer::GetSoundGroupId(const std::string& name) const
{
    for (size_t i = 0; i < mGroups.size(); ++i) {
        if (mGroups[i].mName == name)
            return static_cast<uint32_t>(i);
    }
    return 0;
}

const SSoundDesc* CSoundPlayer::FindDescription(const std::string& path) const
{
    std::map<std::string, SSoundDesc>::const_iterator found = mDescs.find(path);
    return found == mDescs.end() ? nullptr : &found->second;
}

// Every group must have room, so one full group is enough to refuse the sound: with a limit of 2
// and 2 playing, the third is turned away. A sound with no groups passes and is bound only by
// kMaxSources.
bool CSoundPlayer::GroupsHaveRoom(const SSoundDesc& desc) const
{
    for (uint32_t group : desc.mGroups) {
        if (static_cast<uint32_t>(mGroups[group].mPlaying) >= mGroups[group].mLimit)
            return false;
    }
    return true;
}

// Called with 1 at a start and -1 at a release. A group listed twice for a sound counts twice both
// ways, so the total still returns to zero.
void CSoundPlayer::CountIn(const SSoundDesc& desc, int32_t change)
{
    for (uint32_t group : desc.mGroups)
        mGroups[group].mPlaying += change;
}

void CSoundPlayer::Play(System::Resource::CSound* sound, sf::Vector2<float> position)
{
    if (!sound || mSilent || !sound->mBuffer)
        return;
    std::map<std::string, SSoundDesc>::iterator found = mDescs.find(sound->mFileName);
    // A sound the description file does not name is silently not played.
    if (found == mDescs.end() || !GroupsHaveRoom(found->second))
        return;
    if (mSources.size() >= kMaxSources) {
        fprintf(stderr, "WARNING: CSoundPlayer::Play: %zu sounds already play, `%s' is not played\n",
                mSources.size(), sound->mFileName.c_str());
        return;
    }
    // Clears what earlier calls left, since an error found after play() makes this sound be thrown
    // away.
    ClearOpenALError();
    sf::Sound* playing = new sf::Sound(*sound->mBuffer);
    playing->setPitch(1.0f);
    PlaceRelativeToCamera(*playing, position);
    playing->play();
    // The sound is dropped before it is listed or counted, so a failed start takes up no room in
    // its groups.
    if (ReportOpenALError("CSoundPlayer::Play", sound->mFileName)) {
        delete playing;
        return;
    }
    sound->mLastStart = mClock;
    mSources.push_back(SSoundSource{playing, &found->second});
    CountIn(found->second, 1);
}

// Applied once, before the sound starts; a camera that moves later does not change a sound already
// playing.
void CSoundPlayer::PlaceRelativeToCamera(sf::Sound& sound, sf::Vector2<float> position) const
{
    const sf::Vector2f centre = CCamera::GetSingleton()->GetPositionInGame();
    if (CGameOptions::GetSingleton()->mStereo) {
        sound.setVolume(100.0f * mVolume);
        // A sound 100 map units right of the centre is placed at x = 20; the audio library does
        // the rest from the position.
        sound.setPosition(0.2f * (position.x - centre.x), 0.2f * (position.y - centre.y), 0.0f);
        return;
    }
    const float dx = 0.001f * (position.x - centre.x);
    const float dy = 0.001f * (position.y - centre.y);
    // Without stereo only the volume tells the distance: at full volume it is 100 at the centre,
    // 50 at 1000 units and 25 at 3000. The added 1 also avoids a division by zero at the centre.
    sound.setVolume(100.0f * mVolume / (std::sqrt(dx * dx + dy * dy) + 1.0f));
}

void CSoundPlayer::FrameStarted(float step)
{
    mClock += step;
    for (size_t i = 0; i < mSources.size(); ++i) {
        // A loop, not a single test, because Release moves the last source into this place and
        // that one may have finished too. With sources 0 and 2 of three finished, both go while i
        // is 0. The bound is tested again as the list shrinks.
        while (i < mSources.size() && mSources[i].mSound->getStatus() != sf::Sound::Playing)
            Release(i);
    }
}

// Constant time: the last source takes the freed place.
void CSoundPlayer::Release(size_t index)
{
    // Counted out first, while this entry still holds its own description; the line that refills
    // the place overwrites it.
    CountIn(*mSources[index].mDesc, -1);
    delete mSources[index].mSound;
    mSources[index] = mSources.back();
    mSources.pop_back();
}

}  // namespace Audio
