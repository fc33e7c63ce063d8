// One live control scheme of one player: its actions and their keys, flags,
// descriptions, key sync groups and an optional mouse-cast ring. Each player
// has an ordered list of them and an actual (current) one. For now they keep
// their bindings; the per-step key states come with the input subsystem.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

class CMouseCaster;

namespace System {
namespace Input {

class CBindManager
{
public:
    static const unsigned PLAYERS = 2;

    // Actions whose keys are reported together within a time window.
    struct CKeySyncGroup
    {
        std::vector<std::string> actions;
        float time = 0.0f;
        std::vector<int> slots;  // resolved from the actions' keys
    };

    explicit CBindManager(const std::wstring& name);
    ~CBindManager();

    static void AddBindManager(const std::wstring& name, unsigned player);
    static CBindManager* GetActualBindManager(unsigned player);
    static int GetBindId(const std::string& name, unsigned player);
    static CBindManager* GetBindManager(const std::wstring& name, unsigned player);
    static std::wstring GetBindName(unsigned long index, unsigned player);
    static void SetActualBindManager(const std::wstring& name, unsigned player);
    static void SetActualBindManager(unsigned long index, unsigned player);
    static size_t GetBindManagerCount(unsigned player);
    // Releases every key of both players' current schemes.
    static void ReleaseKeys();

    void AddSyncGroup(CKeySyncGroup group);
    // Binds the action to an input slot; a lock of -2 keeps the slot's lock time.
    void Change(std::string action, int key, float lock, bool repeatable);
    // The key bound to an action, -1 when the action is not bound.
    int GetKey(const std::string& action) const;
    float GetLock(int key) const;
    bool IsRepeatable(int key) const;

    void SetControlsDescription(const std::wstring& text) { mControlsDescription = text; }
    void SetControlsMenuDescription(const std::wstring& text) { mControlsMenuDescription = text; }
    void SetMouseLook(bool value) { mMouseLook = value; }
    void SetIsAbsolute(bool value) { mIsAbsolute = value; }
    void SetPointNClickMove(bool value) { mPointNClickMove = value; }
    void SetShowOnFirstGame(bool value) { mShowOnFirstGame = value; }
    void SetMouseCaster(CMouseCaster* caster);

    const std::wstring& GetName() const { return mName; }
    const std::wstring& GetControlsDescription() const { return mControlsDescription; }
    const std::wstring& GetControlsMenuDescription() const { return mControlsMenuDescription; }
    bool GetMouseLook() const { return mMouseLook; }
    bool GetIsAbsolute() const { return mIsAbsolute; }
    bool GetPointNClickMove() const { return mPointNClickMove; }
    bool GetShowOnFirstGame() const { return mShowOnFirstGame; }
    CMouseCaster* GetMouseCaster() const { return mMouseCaster.get(); }
    const std::vector<CKeySyncGroup>& GetSyncGroups() const { return mSyncGroups; }

private:
    struct SSlot
    {
        float lock = 0.0f;
        bool repeatable = false;
    };

    std::wstring mName;
    std::wstring mControlsDescription, mControlsMenuDescription;
    bool mMouseLook = false, mIsAbsolute = false, mPointNClickMove = false, mShowOnFirstGame = false;
    std::map<std::string, int> mActions;
    std::map<int, SSlot> mSlots;
    std::vector<CKeySyncGroup> mSyncGroups;
    bool mSyncGroupsResolved = false;
    std::unique_ptr<CMouseCaster> mMouseCaster;

    // Bind managers are owned by these lists for the whole run.
    static std::vector<CBindManager*> msBindManagers[PLAYERS];
    static size_t msActual[PLAYERS];
};

}  // namespace Input
}  // namespace System
