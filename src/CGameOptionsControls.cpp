// The control schemes of the options: reading them from the options file,
// mirroring each into a live bind manager, rebinding, and writing them back.
#include "CGameOptions.h"

#include "GUI/Localization/CLocalizator.h"
#include "Input/CBindManager.h"
#include "Input/CMouseCaster.h"
#include "Logic/CLogic.h"
#include "Logic/CPlayer.h"
#include "Logic/CPlayerManager.h"
#include "Utils/CXml.h"
#include "Utils/SafeFile.h"
#include "Utils/StringUtils.h"
#include "Utils/XmlEscape.h"

#include <cstdio>
#include <filesystem>

using System::Input::CBindManager;

namespace {

// Rebinding one of these by hand stores a lock of 0.1 with the scheme's binding, while other
// actions get -1, meaning none.
const char* kAbilityActions[] = {"Abi-0", "Abi-1", "Abi-2", "Abi-3", "AbiX-0", "AbiX-1", "AbiX-2", "AbiX-3"};

bool IsAbilityAction(const std::string& name)
{
    for (const char* action : kAbilityActions)
        if (name == action)
            return true;
    return false;
}

// The leading space lets calls be chained straight after an element name. Just the value is
// escaped, so the attribute name must already be valid XML.
std::string Attribute(const char* name, const std::string& value)
{
    return std::string(" ") + name + "=\"" + EscapeXmlAttribute(value) + "\"";
}

std::string Attribute(const char* name, int value)
{
    return Attribute(name, std::to_string(value));
}

std::string FormatLock(float lock)
{
    // %g drops trailing zeros, so 0.1f is written as 0.1 and 2.0f as 2; 32 bytes hold the longest
    // such text.
    char text[32];
    snprintf(text, sizeof(text), "%g", lock);
    return text;
}

// Guards the per-player arrays, which have PLAYERS entries, against player numbers read from the
// file or passed in by callers.
bool ValidPlayer(int player)
{
    return player >= 0 && player < CGameOptions::PLAYERS;
}

// New controls start the player on its first item slot, and his ability
// trees name the new keys after their next rebuild.
void ResetPlayerItemSlot(int player)
{
    // While the options are being read there may be no such player yet, hence the null check.
    if (CPlayer* existing = CPlayerManager::GetSingleton()->GetPlayerByNumber(player))
        existing->SetCurrentItemSlot(0);
    // The sign is tested before the cast, since -1 would turn into a huge unsigned index.
    if (CLogic::Exists() && player >= 0)
        CLogic::GetSingleton()->GetGameScreens()->RefreshTrees(static_cast<unsigned>(player));
}

}  // namespace

// Writes the element that ReadControlSchemes reads, with the same attribute names, so a scheme
// survives saving and loading. The controls field of a binding is left out because the enclosing
// element already tells the scheme.
std::string CGameOptions::controlScheme::Serialize() const
{
    std::string text = "\t<controlsScheme" + Attribute("player", player) + Attribute("name", name) +
                       Attribute("desc", desc) + Attribute("menuDesc", menuDesc) + Attribute("flags", flags) + ">\n";
    for (const keyBinding& binding : bindings) {
        text += "\t\t<keyBinding" + Attribute("name", binding.name) + Attribute("key", binding.key);
        // The exact comparison works because -1 is stored as a literal and has an exact float
        // form. A lock left out here is read back as -1.
        if (binding.lock != -1.0f)
            text += Attribute("lock", FormatLock(binding.lock));
        if (binding.overrides.empty()) {
            text += " />\n";
            continue;
        }
        text += ">\n";
        for (const auto& override : binding.overrides)
            text += "\t\t\t<override" + Attribute("platform", override.first) + Attribute("key", override.second) +
                    " />\n";
        text += "\t\t</keyBinding>\n";
    }
    text += "\t</controlsScheme>\n";
    return text;
}

void CGameOptions::ReadControlSchemes(CXml& xml)
{
    // Counted per player so that a file with too many schemes gives one warning for each player
    // instead of one per scheme.
    int skipped[PLAYERS] = {};
    for (auto* schemeNode = xml.GetChild(nullptr, "controlsScheme"); schemeNode;
         schemeNode = xml.GetSibl(schemeNode, "controlsScheme")) {
        const int flags = xml.GetInt(schemeNode, "flags", 0);
        const std::string menuDesc = xml.GetString(schemeNode, "menuDesc");
        const std::string desc = xml.GetString(schemeNode, "desc");
        const std::string name = xml.GetString(schemeNode, "name");
        const int player = xml.GetInt(schemeNode, "player", 0);
        if (!ValidPlayer(player)) {
            fprintf(stderr, "WARNING: CGameOptions: control scheme %s for player %d skipped\n", name.c_str(), player);
            continue;
        }
        // Skipped schemes take no index, so the index in a "controls" element counts just the
        // schemes kept for that player.
        if (mControlSchemes[player].size() >= static_cast<size_t>(MAX_CONTROL_SCHEMES)) {
            ++skipped[player];
            continue;
        }
        const unsigned long index = AddControlScheme(player, name, desc, menuDesc, flags);
        // Whole: a Polish name cut to its low bytes would find no scheme.
        const std::wstring displayName = CLocalizator::GetSingleton()->Localize(name);

        for (auto* bindNode = xml.GetChild(schemeNode, "keyBinding"); bindNode;
             bindNode = xml.GetSibl(bindNode, "keyBinding")) {
            const int writtenKey = xml.GetInt(bindNode, "key", 0);
            // The key as written and the key in use are kept apart. With key 10 and a "linux"
            // override of 20, the stored binding keeps 10 and the override for saving, while the
            // bind manager gets 20. Of several "linux" overrides the last wins.
            int linuxKey = writtenKey;
            std::vector<std::pair<std::string, int>> overrides;
            for (auto* overrideNode = xml.GetChild(bindNode, "override"); overrideNode;
                 overrideNode = xml.GetSibl(overrideNode, "override")) {
                overrides.emplace_back(xml.GetString(overrideNode, "platform"), xml.GetInt(overrideNode, "key", 0));
                if (overrides.back().first == "linux")
                    linuxKey = overrides.back().second;
            }
            const std::string action = xml.GetString(bindNode, "name");
            // The two calls differ in the default for a missing lock: -1 in the stored binding, so
            // Serialize omits it again, and -2 for the live manager, so the slot keeps the lock it
            // has.
            AddControlSchemeBind(player, index, action, writtenKey, xml.GetFloat(bindNode, "lock", -1.0f), overrides);
            SetKeyBinding(displayName, action, linuxKey, player, xml.GetFloat(bindNode, "lock", -2.0f), true);
        }
    }

    for (int player = 0; player < PLAYERS; ++player)
        if (skipped[player] > 0)
            fprintf(stderr, "WARNING: %s: player %d has more than %d control schemes; the other %d are skipped\n",
                    xml.GetFileName().c_str(), player, MAX_CONTROL_SCHEMES, skipped[player]);
    if (mControlSchemes[0].empty() || mControlSchemes[1].empty())
        fprintf(stderr, "WARNING: no control schemes found! Please update data/config.xml!\n");
    for (int player = 0; player < PLAYERS; ++player) {
        if (!mControlSchemes[player].empty())
            continue;
        AddControlScheme(player, "$CTRL_SET_USER", "$CTRL_SET_USER_DESC", "$CTRL_SET_USER_MENU_DESC", 0);
        AddControlScheme(player, "$ERR", "$ERR_NO_CTRL_SCHEMES", "$ERR_NO_CTRL_SCHEMES", FLAG_SHOW_ON_FIRST_GAME);
    }

    // Must follow the scheme loop, as the choice is an index into the managers built there. If a
    // player has several such elements, the last one decides.
    for (auto* node = xml.GetChild(nullptr, "controls"); node; node = xml.GetSibl(node, "controls")) {
        const int player = xml.GetInt(node, "player", 0);
        if (ValidPlayer(player))
            SetControls(static_cast<unsigned long>(static_cast<long>(xml.GetInt(node, "controls", 0))), player);
    }

    // Read last so that these single bindings override those of the schemes; each looks up its
    // scheme by name, which has to exist by then.
    for (auto* node = xml.GetChild(nullptr, "keyBinding"); node; node = xml.GetSibl(node, "keyBinding")) {
        const int player = xml.GetInt(node, "player", 0);
        if (ValidPlayer(player))
            SetKeyBinding(xml.GetString(node, "controls"), xml.GetString(node, "name"), xml.GetInt(node, "key", 0),
                          player, xml.GetFloat(node, "lock", -2.0f), false);
    }
}

// Stores the scheme and builds its live bind manager side by side. The player is not checked here,
// so callers must pass one in range.
unsigned long CGameOptions::AddControlScheme(int player, const std::string& name, const std::string& desc,
                                             const std::string& menuDesc, int flags)
{
    CLocalizator* localizator = CLocalizator::GetSingleton();
    // Taken before the push, so it is the position of the new scheme, which AddControlSchemeBind
    // expects.
    const unsigned long index = mControlSchemes[player].size();
    controlScheme scheme;
    scheme.player = player;
    scheme.name = name;
    scheme.desc = desc;
    scheme.menuDesc = menuDesc;
    scheme.flags = flags;
    mControlSchemes[player].push_back(scheme);

    CBindManager::AddBindManager(localizator->Localize(name), player);
    // The settings below go to the player's actual manager, which is taken to be the one just
    // added; nothing may select another manager between these two calls.
    CBindManager* manager = CBindManager::GetActualBindManager(player);
    manager->SetControlsDescription(localizator->Localize(desc));
    manager->SetControlsMenuDescription(localizator->Localize(menuDesc));
    // Flags combine as bits: 17 is 0x10 + 0x1, an absolute scheme with mouse look, which also gets
    // the sync group below but no mouse caster.
    manager->SetMouseLook((flags & FLAG_MOUSE_LOOK) != 0);
    manager->SetShowOnFirstGame((flags & FLAG_SHOW_ON_FIRST_GAME) != 0);
    manager->SetIsAbsolute((flags & FLAG_ABSOLUTE) != 0);
    manager->SetPointNClickMove((flags & FLAG_POINT_N_CLICK) != 0);

    if (flags & FLAG_ABSOLUTE) {
        CBindManager::CKeySyncGroup group;
        group.mActionNames = {"MoveUpAbs", "MoveDownAbs", "MoveLeftAbs", "MoveRightAbs"};
        group.mWindow = 0.05f;
        manager->AddSyncGroup(group);
    }
    if (flags & FLAG_MOUSE_CASTER) {
        // Set up completely before it is handed to the manager; this method keeps no pointer to
        // it.
        auto* caster = new CMouseCaster();
        std::vector<std::wstring> labels{L"Q", L"W", L"E", L"R"};
        caster->Initialize(labels, 80.0f);
        caster->SetKeyImage("data/GUI/btn-up.png", "data/GUI/btn-hover.png");
        caster->SetKeyFont("data/GUI/verdana.ttf", 16.0f, GUI::GU_PIXELS);
        caster->SetKeyColor(sf::Color::White);
        caster->SetKeySize(sf::Vector2<float>(60.0f, 60.0f), GUI::GU_PIXELS);
        manager->SetMouseCaster(caster);
    }
    return index;
}

// Appends to the stored scheme without looking for an earlier binding of the same action, and
// leaves the live manager alone. An index out of range is ignored.
void CGameOptions::AddControlSchemeBind(int player, unsigned long scheme, const std::string& name, int key, float lock,
                                        std::vector<std::pair<std::string, int>>& overrides)
{
    if (!ValidPlayer(player) || scheme >= mControlSchemes[player].size())
        return;
    keyBinding binding;
    binding.name = name;
    binding.key = key;
    binding.lock = lock;
    binding.overrides = overrides;
    mControlSchemes[player][scheme].bindings.push_back(binding);
}

void CGameOptions::SetKeyBinding(const std::string& controls, const std::string& name, int key, int player,
                                 float lock, bool fromScheme)
{
    SetKeyBinding(StringUtils::ConvertToWString(controls), name, key, player, lock, fromScheme);
}

// Changes the live manager in either case. With fromScheme false it also records the key in the
// player's own list and in the stored scheme, so that both can be saved; a binding read from a
// scheme was already stored by AddControlSchemeBind.
void CGameOptions::SetKeyBinding(const std::wstring& scheme, const std::string& name, int key, int player,
                                 float lock, bool fromScheme)
{
    // -1 is also what GetKeyBinding returns when it finds nothing, so passing that result on
    // changes nothing.
    if (key == -1 || !ValidPlayer(player))
        return;
    if (!fromScheme) {
        const std::string controls = StringUtils::ConvertToString(scheme);
        keyBinding* outside = nullptr;
        for (keyBinding& binding : mKeyBindings[player])
            if (binding.controls == controls && binding.name == name) {
                outside = &binding;
                break;
            }
        if (!outside) {
            mKeyBindings[player].push_back(keyBinding());
            // The pointer is taken after the push, which may move the vector's elements.
            outside = &mKeyBindings[player].back();
            outside->controls = controls;
            outside->name = name;
        }
        // Only the key is updated here; the lock argument goes to the live manager alone.
        outside->key = key;

        CLocalizator* localizator = CLocalizator::GetSingleton();
        auto& schemes = mControlSchemes[player];
        // Searched from the back, so the newest of several schemes with the same shown name is
        // changed. Names are localized first because the stored one may be a locale key.
        for (auto it = schemes.rbegin(); it != schemes.rend(); ++it) {
            if (localizator->Localize(it->name) != scheme)
                continue;
            // The new binding carries no overrides, or an old one would win at the next load: key
            // 10 with a "linux" override of 20, rebound to 30, is serialized as plain 30.
            keyBinding replacement;
            replacement.controls = controls;
            replacement.name = name;
            replacement.key = key;
            replacement.lock = IsAbilityAction(name) ? 0.1f : -1.0f;
            bool replaced = false;
            for (keyBinding& binding : it->bindings)
                if (binding.name == name) {
                    binding = replacement;
                    replaced = true;
                    break;
                }
            if (!replaced)
                it->bindings.push_back(replacement);
            break;
        }
        DeleteFirstGameMarker();
    }

    // A scheme name without a manager is tolerated; the records above are then the only change.
    if (CBindManager* manager = CBindManager::GetBindManager(scheme, player))
        manager->Change(name, key, lock, false);
    ResetPlayerItemSlot(player);
}

// Looks only in the list of single bindings, so an action bound just by its scheme gives -1.
int CGameOptions::GetKeyBinding(const std::string& controls, const std::string& name, int player) const
{
    if (!ValidPlayer(player))
        return -1;
    for (const keyBinding& binding : mKeyBindings[player])
        if (binding.controls == controls && binding.name == name)
            return binding.key;
    return -1;
}

// Used while reading the options: unlike the overloads taking a name, it neither resets the item
// slot nor deletes the first-game marker. The player must be in range.
void CGameOptions::SetControls(unsigned long index, int player)
{
    mControlsWideName[player] = CBindManager::GetBindName(index, player);
    mControlsName[player] = StringUtils::ConvertToString(mControlsWideName[player]);
    CBindManager::SetActualBindManager(index, player);
}

void CGameOptions::SetControls(const std::string& controlsName, int player)
{
    mControlsName[player] = controlsName;
    mControlsWideName[player] = StringUtils::ConvertToWString(controlsName);
    CBindManager::SetActualBindManager(mControlsWideName[player], player);
    ResetPlayerItemSlot(player);
    DeleteFirstGameMarker();
}

void CGameOptions::SetControls(const std::wstring& schemeName, int player)
{
    if (!ValidPlayer(player))
        return;
    // Both names are set before the lookup, since GetControlsIndex compares against the wide one.
    // If no manager has that name, the names still change but the active manager stays.
    mControlsName[player] = StringUtils::ConvertToString(schemeName);
    mControlsWideName[player] = schemeName;
    const long index = GetControlsIndex(player);
    if (index >= 0)
        CBindManager::SetActualBindManager(static_cast<unsigned long>(index), player);
    ResetPlayerItemSlot(player);
    DeleteFirstGameMarker();
}

long CGameOptions::GetControlsIndex(int player) const
{
    if (!ValidPlayer(player))
        return -1;
    // Compares whole names and returns the first match, an index that SetActualBindManager
    // accepts.
    for (unsigned long i = 0; i < CBindManager::GetBindManagersCount(player); ++i)
        if (CBindManager::GetBindName(i, player) == mControlsWideName[player])
            return static_cast<long>(i);
    return -1;
}

void CGameOptions::SetUserControlsFlags(int player, int flags)
{
    // Matches the raw locale key, not the shown text, and changes the stored flags of the last
    // such scheme; its live manager keeps its settings.
    auto& schemes = mControlSchemes[player];
    for (auto scheme = schemes.rbegin(); scheme != schemes.rend(); ++scheme)
        if (scheme->name == "$CTRL_SET_USER") {
            scheme->flags = flags;
            return;
        }
}

void CGameOptions::DeleteFirstGameMarker()
{
    SafeFile::Remove(GetFirstGameMarkerPath());
}
