// Every named frame animation, read once from "data/physicals/all.anims", and
// every live play state. Owns both; the play states advance every logic step
// while the game runs and stand still while it is paused or frozen.
#pragma once

#include "CListenerRegistration.h"
#include "IFrameListener.h"
#include "Rendering/Animations/SAnimation.h"
#include "Rendering/Animations/SAnimationState.h"
#include "Utils/CSingleton.h"

#include <map>
#include <memory>
#include <set>
#include <string>

class CAnimationManager : public CSingleton<CAnimationManager>, public IFrameListener
{
public:
    CAnimationManager();
    ~CAnimationManager() override;

    // Null, with a warning unless the name is empty, for an unknown name.
    SAnimation* GetAnimation(const std::string& name);
    // Null for a null animation. The caller gives the state back through
    // DestroyAnimationState.
    SAnimationState* CreateAnimationState(SAnimation* animation);
    SAnimationState* CreateAnimationState(const std::string& name);
    void DestroyAnimationState(SAnimationState* state);

    void FrameStarted(float step) override;

    // Adds the file's animations; false when it cannot be opened. Format
    // problems are warned about with their line numbers and skipped.
    bool ReadFromFile(const std::string& path);
    // The names "data/physicals/all.anims" defines, read once and without the
    // manager, so the data check can test templates against them.
    static const std::set<std::string>& NamesInAnimationsFile();

private:
    typedef std::map<std::string, std::unique_ptr<SAnimation>> Animations;
    struct SFileReader;
    static bool ReadAnimations(const std::string& path, Animations& animations);
    static void ReadLine(const std::string& line, int number, SFileReader& reader, Animations& animations);
    static void CloseBlock(int number, SFileReader& reader, Animations& animations);

    // Declared first, so the states go before the animations they point to.
    Animations mAnimations;
    std::map<SAnimationState*, std::unique_ptr<SAnimationState>> mStates;
    CListenerRegistration mListening;
};
