/*
 * Registers game objects by name and decides when they are deleted. A deletion asked for outside
 * any pass goes straight to DeleteNow, while one asked for during a pass or from a running
 * destructor only marks the object. The frame step collects marked objects; EndPass works through
 * mDeferred and then runs the actions held back by RunAfterPass. All of it leans on the index
 * stored in each object, which has to match its place in mPhysicals and is -1 once the object has
 * left the list.
 */
#include "Logic/CPhysicalManager.h"

#include "Logic/CActor.h"
#include "Logic/CBullet.h"
#include "Logic/CDetector.h"
#include "Logic/CEnemy.h"
#include "Logic/CLair.h"
#include "Logic/CNPC.h"
#include "Logic/CPlayer.h"
#include "Logic/Loots/CLoot.h"
#include "Logic/MapObjects/CDoor.h"
#include "Logic/MapObjects/CDynamicRegion.h"
#include "Logic/MapObjects/CHook.h"
#include "Logic/MapObjects/CObstacle.h"
#include "Logic/MapObjects/CWall.h"
#include "Logic/Quests/CQuestManager.h"

#include <algorithm>
#include <cstdio>

long long CPhysicalManager::msIdCounter = 0;

CPhysicalManager::CPassScope::CPassScope()
{
    CPhysicalManager::GetSingleton()->BeginPass();
}

CPhysicalManager::CPassScope::~CPassScope()
{
    CPhysicalManager::GetSingleton()->EndPass();
}

CPhysicalManager::CPhysicalManager() : mPassDepth(0), mDeleting(false), mDeleteMarkedAtPassEnd(false)
{
    fprintf(stderr, "CPhysicalManager::CPhysicalManager()\n");
    mListening.ListenToFrames(this);
}

CPhysicalManager::~CPhysicalManager()
{
    fprintf(stderr, "CPhysicalManager::~CPhysicalManager()\n");
    // With the depth at zero, Clear(true) below deletes at once and does not just set
    // mDeleteMarkedAtPassEnd. The queued pointers are dropped before their objects go, and the
    // waiting actions are dropped without being run.
    mPassDepth = 0;
    mDeferred.clear();
    mAfterPass.clear();
    Clear(true);
    mNamedPhysicals.clear();
}

void CPhysicalManager::FrameStarted(float)
{
    if (IsInPass())
        mDeleteMarkedAtPassEnd = true;
    else
        DeleteMarked();
}

bool CPhysicalManager::FramesDuringPause(EPauseVariant variant)
{
    return variant == EPV_FROZEN;
}

CPhysical* CPhysicalManager::CreatePhysical(const std::wstring& id) { return Create<CPhysical>(id); }
CObstacle* CPhysicalManager::CreateObstacle(const std::wstring& id) { return Create<CObstacle>(id); }
CDynamicRegion* CPhysicalManager::CreateRegion(const std::wstring& id) { return Create<CDynamicRegion>(id); }
CWall* CPhysicalManager::CreateWall(const std::wstring& id) { return Create<CWall>(id); }
CLoot* CPhysicalManager::CreateLoot(const std::wstring& id) { return Create<CLoot>(id); }
CNPC* CPhysicalManager::CreateNPC(const std::wstring& id) { return Create<CNPC>(id); }
CDoor* CPhysicalManager::CreateDoor(const std::wstring& id) { return Create<CDoor>(id); }
CBullet* CPhysicalManager::CreateBullet(const std::wstring& id) { return Create<CBullet>(id); }
CHook* CPhysicalManager::CreateHook(const std::wstring& id) { return Create<CHook>(id); }
CActor* CPhysicalManager::CreateActor(const std::wstring& id) { return Create<CActor>(id); }
CLair* CPhysicalManager::CreateLair(const std::wstring& id) { return Create<CLair>(id); }
CEnemy* CPhysicalManager::CreateEnemy(const std::wstring& id) { return Create<CEnemy>(id); }
CPlayer* CPhysicalManager::CreatePlayer(const std::wstring& id) { return Create<CPlayer>(id); }
CDetector* CPhysicalManager::CreateDetector(const std::wstring& id) { return Create<CDetector>(id); }

CPhysical* CPhysicalManager::GetPhysicalById(const std::wstring& id) const
{
    NamedPhysicals::const_iterator found = mNamedPhysicals.find(id);
    return found == mNamedPhysicals.end() ? nullptr : found->second;
}

// A name reserved with a null object counts as taken, because only the key is looked up. With the
// counter at 7 and "physical7" in use, the loop tries 7, then 8, and leaves the counter at 9.
void CPhysicalManager::CheckUniqueId(std::wstring& id)
{
    if (!id.empty() && mNamedPhysicals.find(id) == mNamedPhysicals.end())
        return;
    do {
        id = L"physical" + std::to_wstring(msIdCounter++);
    } while (mNamedPhysicals.find(id) != mNamedPhysicals.end());
}

void CPhysicalManager::ReleaseId(const CPhysical* physical)
{
    NamedPhysicals::iterator found = mNamedPhysicals.find(physical->GetUniqueId());
    // The name may meanwhile belong to another object, whose entry must stay.
    if (found != mNamedPhysicals.end() && found->second == physical)
        mNamedPhysicals.erase(found);
}

void CPhysicalManager::DestroyPhysical(const std::wstring& id)
{
    NamedPhysicals::iterator found = mNamedPhysicals.find(id);
    if (found == mNamedPhysicals.end())
        return;
    CPhysical* physical = found->second;
    if (IsDeferring()) {
        // The object lives on until the pass ends, so it keeps its name till then.
        DestroyPhysical(physical);
        return;
    }
    mNamedPhysicals.erase(found);
    DestroyPhysical(physical);
}

void CPhysicalManager::DestroyPhysical(CPhysical* physical)
{
    // An index of -1 means the object is already on its way out, so a destructor may name its own
    // object here without a second delete. The index is read from the object, which must therefore
    // still exist.
    if (!physical || physical->GetManagerIndex() < 0)
        return;
    if (!IsDeferring()) {
        DeleteNow(physical);
        return;
    }
    physical->MarkForDelete();
    // Asked for during a deletion: the next frame step takes it, as any mark.
    if (!mDeleting && std::find(mDeferred.begin(), mDeferred.end(), physical) == mDeferred.end())
        mDeferred.push_back(physical);
}

void CPhysicalManager::Clear(bool now)
{
    for (CPhysical* physical : mPhysicals)
        physical->MarkForClearing();
    if (now)
        FrameStarted(0.0f);
}

void CPhysicalManager::EndPass()
{
    if (mPassDepth == 0 || --mPassDepth > 0)
        return;
    // Only the outermost scope gets here: with two nested, the inner end brings the depth from 2
    // to 1 and returns. The depth is zero by now, so DestroyPhysical deletes and no longer queues.
    std::vector<CPhysical*> deferred;
    deferred.swap(mDeferred);
    for (CPhysical* physical : deferred)
        DestroyPhysical(physical);
    if (mDeleteMarkedAtPassEnd) {
        mDeleteMarkedAtPassEnd = false;
        DeleteMarked();
    }
    std::vector<std::function<void()>> actions;
    actions.swap(mAfterPass);
    for (const std::function<void()>& action : actions)
        action();
}

void CPhysicalManager::RunAfterPass(std::function<void()> action)
{
    if (IsInPass())
        mAfterPass.push_back(std::move(action));
    else
        action();
}

void CPhysicalManager::DeleteMarked()
{
    // Quest actions wait until the walk is over.
    Quests::CQuestManager::CHoldActions hold;
    // Collected beforehand because DeleteNow reorders mPhysicals. An object that a destructor
    // marks during this loop, and that is not in the list, stays until a later frame step.
    std::vector<CPhysical*> marked;
    for (CPhysical* physical : mPhysicals)
        if (physical->IsMarkedForDelete())
            marked.push_back(physical);
    for (CPhysical* physical : marked)
        DestroyPhysical(physical);
}

void CPhysicalManager::DeleteNow(CPhysical* physical)
{
    const int index = physical->GetManagerIndex();
    // The last object fills the gap, so nothing else shifts: of five, deleting index 1 moves index
    // 4 there and leaves four. The -1 is written last, because the deleted object can itself be
    // the last one and would otherwise get its old index back.
    CPhysical* last = mPhysicals.back();
    mPhysicals[index] = last;
    last->SetManagerIndex(index);
    mPhysicals.pop_back();
    physical->SetManagerIndex(-1);

    NamedPhysicals::iterator found = mNamedPhysicals.find(physical->GetUniqueId());
    if (found != mNamedPhysicals.end() && found->second == physical)
        mNamedPhysicals.erase(found);

    // A destructor that asks for more deletions only marks them, and the
    // quest actions its death event starts wait until the deletion is over.
    Quests::CQuestManager::CHoldActions hold;
    const bool wasDeleting = mDeleting;
    mDeleting = true;
    delete physical;
    mDeleting = wasDeleting;
}
