// Owner of every game object for the whole run: the only place objects are
// created (Create<T> and its wrappers) and deleted (its frame step once they
// are flagged, Clear, DestroyPhysical). Keeps them in one index list and the
// named ones also by unique identifier.
#pragma once

#include "CListenerRegistration.h"
#include "IFrameListener.h"
#include "Logic/CPhysical.h"
#include "Utils/CSingleton.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

class CObstacle;
class CDynamicRegion;
class CWall;
class CLoot;
class CNPC;
class CDoor;
class CBullet;
class CHook;
class CActor;
class CLair;
class CEnemy;
class CPlayer;
class CDetector;

class CPhysicalManager : public CSingleton<CPhysicalManager>, public IFrameListener
{
public:
    typedef std::map<std::wstring, CPhysical*> NamedPhysicals;
    typedef std::vector<CPhysical*> Physicals;

    // While one lives, nothing is deleted: every deletion asked for is turned
    // into a mark and carried out when the outermost scope ends. The object
    // step and the collision pass run inside one, so an effect that destroys
    // its own object or a neighbour cannot free what the walk still holds.
    class CPassScope
    {
    public:
        CPassScope();
        ~CPassScope();
        CPassScope(const CPassScope&) = delete;
        CPassScope& operator=(const CPassScope&) = delete;
    };

    CPhysicalManager();
    ~CPhysicalManager() override;

    void FrameStarted(float step) override;
    bool FramesDuringPause(EPauseVariant variant) override;

    // An empty identifier leaves the object unnamed; a taken one is replaced
    // by a generated "physical<n>".
    template <typename T>
    T* Create(const std::wstring& id);

    CPhysical* CreatePhysical(const std::wstring& id);
    CObstacle* CreateObstacle(const std::wstring& id);
    CDynamicRegion* CreateRegion(const std::wstring& id);
    CWall* CreateWall(const std::wstring& id);
    CLoot* CreateLoot(const std::wstring& id);
    CNPC* CreateNPC(const std::wstring& id);
    CDoor* CreateDoor(const std::wstring& id);
    CBullet* CreateBullet(const std::wstring& id);
    CHook* CreateHook(const std::wstring& id);
    CActor* CreateActor(const std::wstring& id);
    CLair* CreateLair(const std::wstring& id);
    CEnemy* CreateEnemy(const std::wstring& id);
    CPlayer* CreatePlayer(const std::wstring& id);
    CDetector* CreateDetector(const std::wstring& id);

    const Physicals& GetPhysicals() const { return mPhysicals; }
    const NamedPhysicals& GetNamedPhysicals() const { return mNamedPhysicals; }
    // Null when none is registered, and while it is being constructed.
    CPhysical* GetPhysicalById(const std::wstring& id) const;
    // Leaves a free non-empty id alone, otherwise generates a free one.
    void CheckUniqueId(std::wstring& id);
    // The object lives on until it is deleted, but its id is free at once (a replaced hero).
    void ReleaseId(const CPhysical* physical);

    // Delete one object now, or at the end of the running pass.
    void DestroyPhysical(const std::wstring& id);
    void DestroyPhysical(CPhysical* physical);
    // Marks every object; with now set also deletes them (at the end of the
    // running pass, if one runs).
    void Clear(bool now);

    bool IsInPass() const { return mPassDepth > 0; }
    // Runs the action when the outermost pass ends, after its deletions; at
    // once outside a pass. World clears wait so: the pass walks the scene.
    void RunAfterPass(std::function<void()> action);

    // The generated-id counter; it is never reset in a run.
    static long long GetIdCounter() { return msIdCounter; }

private:
    template <typename T>
    T* Register(T* physical, const std::wstring& id);
    void BeginPass() { ++mPassDepth; }
    void EndPass();
    bool IsDeferring() const { return mPassDepth > 0 || mDeleting; }
    void DeleteMarked();
    void DeleteNow(CPhysical* physical);

    NamedPhysicals mNamedPhysicals;
    Physicals mPhysicals;
    int mPassDepth;
    // A destructor is running: what it asks to delete is only marked.
    bool mDeleting;
    // Asked for by DestroyPhysical during a pass, in the order asked.
    std::vector<CPhysical*> mDeferred;
    bool mDeleteMarkedAtPassEnd;
    std::vector<std::function<void()>> mAfterPass;

    static long long msIdCounter;
    CListenerRegistration mListening;
};

template <typename T>
T* CPhysicalManager::Create(const std::wstring& id)
{
    std::wstring workingId = id;
    if (!id.empty()) {
        CheckUniqueId(workingId);
        // Reserved while T is built, so objects its constructor makes cannot take it.
        mNamedPhysicals[workingId] = nullptr;
    }
    return Register(new T(workingId), id.empty() ? id : workingId);
}

template <typename T>
T* CPhysicalManager::Register(T* physical, const std::wstring& id)
{
    CPhysical* base = physical;
    base->SetManagerIndex(static_cast<int>(mPhysicals.size()));
    mPhysicals.push_back(base);
    if (!id.empty())
        mNamedPhysicals[id] = base;
    return physical;
}
