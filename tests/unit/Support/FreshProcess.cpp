#include "FreshProcess.h"

#include "CGameOptions.h"
#include "Commands/MiscCommands.h"
#include "GUI/Messages/CMessageSystem.h"
#include "Input/CBindManager.h"
#include "Logic/AI/CQuickChaserScheme.h"
#include "Rendering/Effects/CGraphicalEffects.h"
#include "ResourceManager/CImage.h"
#include "ResourceManager/CResourceManager.h"
#include "Utils/CSingletonCleaner.h"
#include "Utils/QuorlUtils.h"
#include "Utils/StringUtils.h"

#include <filesystem>
#include <vector>

namespace {

std::vector<StringUtils::STranslator> gStartTranslators;
std::wstring gStartValidChars;
unsigned long long gStartEnumerator = 0;

}  // namespace

CFreshProcessPerTest::CFreshProcessPerTest(const std::string& homeDir) : mHomeDir(homeDir)
{
    gStartTranslators = StringUtils::translators;
    gStartValidChars = StringUtils::ValidChars;
    gStartEnumerator = System::Resource::CResourceManager::mResourceEnumerator;
}

void CFreshProcessPerTest::Reset()
{
    CSingletonCleaner::GetSingleton().DestroyAll();
    // The chaser's path fields outlive the scheme registry on purpose (one set a
    // run), so a later test would get fields of an earlier map and skip the draws
    // their making takes from rand().
    CQuickChaserScheme::DropPathFields();
    // Control schemes belong to the run, not to the game that listened to them.
    System::Input::CBindManager::RemoveAllBindManagers();
    // A missing keyframe animation is reported once a run: a later test
    // must see its own report.
    CGraphicalEffects::ForgetKeyframeAnimations();

    StringUtils::translators = gStartTranslators;
    StringUtils::ValidChars = gStartValidChars;
    System::Resource::CResourceManager::mResourceEnumerator = gStartEnumerator;
    System::Resource::CImage::dontLoadDataHack = false;
    System::Resource::CImage::metaNotified = false;
    CGameOptions::mModDir.clear();
    QuorlUtils::isGameInZephrinMode = false;
    // Counters a new run starts at their first value.
    CMessageSystem::ResetNameCounters();
    ResetScriptDepth();

    std::error_code ignored;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(mHomeDir, ignored))
        std::filesystem::remove_all(entry.path(), ignored);
}
