// The circumstances of one ability use: caster, performing physical, the
// caster's exported abilities, a snapshot of its aspects with the ability's
// level written in, and the ability's power. Pooled and reference-counted;
// effects applied by the ability carry it. The caster, the physical and the
// batch are held through safe pointers and read none once they are gone.
#pragma once

#include "Logic/Stats/CAspectBatch.h"
#include "Utils/Memory/CPool.h"
#include "Utils/Memory/CRefPoolable.h"
#include "Utils/Memory/CSafePtr.h"
#include "Utils/Memory/RefCntPtr.h"

class CActor;
class CPhysical;
class CPinnedAbilityBatch;
struct SAbilityInstance;

class CExecutionContext : public Memory::CRefPoolable
{
public:
    CExecutionContext();
    ~CExecutionContext() override;
    CExecutionContext(const CExecutionContext&) = delete;
    CExecutionContext& operator=(const CExecutionContext&) = delete;

    // From the pool, with no holder yet: wrap it in a counting pointer at once.
    static CExecutionContext* Alloc(CActor* caster, CPhysical* physical, SAbilityInstance* instance,
                                    CPinnedAbilityBatch* batch);
    // The same at a given level, without an ability instance.
    static CExecutionContext* Alloc(CActor* caster, CPhysical* physical, int level, CPinnedAbilityBatch* batch);

    void Init(CActor* caster, CPhysical* physical, SAbilityInstance* instance, CPinnedAbilityBatch* batch);
    // False once the physical's aspects changed since the snapshot or the level differs.
    bool StillValidFor(CPhysical* physical, SAbilityInstance* instance) const;

    CActor* GetCaster() const;
    CPhysical* GetPhysical() const { return mPhysical; }
    CPinnedAbilityBatch* GetPinnedBatch() const { return mPinnedBatch; }

    CAspectBatch mAspects;
    float mPower;

    static int InstancesCount;
    static Memory::CPool<CExecutionContext, 1024> xcPool;

private:
    // Actors are physicals; the caster is kept as one until actors carry safe pointers of their own.
    Memory::CSafePtr<CPhysical> mCaster;
    Memory::CSafePtr<CPhysical> mPhysical;
    Memory::CSafePtr<CPinnedAbilityBatch> mPinnedBatch;
};

typedef Memory::RefCntPtr<CExecutionContext> ExecutionContextPtr;
