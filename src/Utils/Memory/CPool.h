// Fixed-block object pool for the small objects that abilities and effects make
// and drop every logic step. Blocks are never given back while the pool lives,
// and objects never move. Free slots form a list threaded through the slots
// themselves by global index (block * blockSize + position); freed slots are
// reused first-in, first-out behind the untouched rest of the newest block.
#pragma once

#include "Utils/Memory/CPoolBase.h"
#include "Utils/Memory/MemoryAssert.h"

#include <cstdint>
#include <memory>
#include <new>
#include <vector>

namespace Memory {

template <typename T, int blockSize>
class CPool : public CPoolBase
{
    static_assert(blockSize > 0, "a pool block holds at least one slot");

public:
    CPool() : mFirst(0), mLast(0) { AllocBlock(); }
    CPool(const CPool&) = delete;
    CPool& operator=(const CPool&) = delete;
    // Frees the blocks; objects still alive in them are not destroyed.
    ~CPool() override = default;

    T* Alloc()
    {
        uint32_t i = mFirst;
        if (mFirst == mLast)
            mLast = 0;
        Advance();
        T* obj = new (SlotAt(i).mBytes) T();
        obj->Bind(this);
        return obj;
    }

    void Dealloc(T* obj) { DeallocAddress(obj); }
    void DeallocMe(void* obj) override { DeallocAddress(obj); }

    uint32_t CurrentCapacity() const { return static_cast<uint32_t>(mBlocks.size()) * blockSize; }
    int BlockSize() const { return blockSize; }

private:
    // A live T, or a free slot whose first 32 bits link to the next free slot.
    union obj_t
    {
        uint32_t mLink;
        alignas(T) unsigned char mBytes[sizeof(T)];
    };

    static constexpr const char* kPath = "src/Utils/Memory/CPool";

    void AllocBlock()
    {
        mBlocks.push_back(std::make_unique<obj_t[]>(blockSize));
        uint32_t list = static_cast<uint32_t>(mBlocks.size()) - 1;
        uint32_t first = list * blockSize;
        for (uint32_t index = 0; index < static_cast<uint32_t>(blockSize); ++index)
            SetLink(list, index, first + index + 1);
        QM_ASSERT(GoodNode(mLast), kPath);
        if (mLast != 0)
            SetLink(mLast / blockSize, mLast % blockSize, first);
        mLast = first + blockSize - 1;
    }

    void Advance()
    {
        if (!GoodNode(mFirst))
            AllocBlock();
        QM_ASSERT(GoodNode(mFirst), kPath);
        mFirst = GetLink(mFirst / blockSize, mFirst % blockSize);
    }

    // Pointers that lie in no block are ignored. The address may lie inside
    // the slot (a base subobject given back through DeallocMe).
    void DeallocAddress(void* obj)
    {
        QM_ASSERT_EXPANDED(obj!=NULL, kPath);
        const uintptr_t address = reinterpret_cast<uintptr_t>(obj);
        for (uint32_t list = 0; list < mBlocks.size(); ++list) {
            // Unsigned, so an address below the block is far out of range too.
            uintptr_t offset = address - reinterpret_cast<uintptr_t>(mBlocks[list].get());
            if (offset < sizeof(obj_t) * blockSize) {
                uint32_t index = static_cast<uint32_t>(offset / sizeof(obj_t));
                // The slot holds exactly a T, so its destructor needs no virtual dispatch.
                std::launder(reinterpret_cast<T*>(&mBlocks[list][index]))->T::~T();
                Reuse(list, index);
                return;
            }
        }
    }

    void Reuse(uint32_t list, uint32_t index)
    {
        uint32_t c = list * blockSize + index;
        QM_ASSERT(GoodNode(list,index), kPath);
        QM_ASSERT(GoodNode(mLast), kPath);
        if (mLast == 0) {
            SetLink(list, index, mFirst);
            mFirst = c;
            mLast = c;
        } else {
            SetLink(list, index, GetLink(mLast / blockSize, mLast % blockSize));
            SetLink(mLast / blockSize, mLast % blockSize, c);
            mLast = c;
        }
    }

    uint32_t GetLink(uint32_t list, uint32_t index) const
    {
        QM_ASSERT(GoodNode(list,index), kPath);
        return mBlocks[list][index].mLink;
    }

    void SetLink(uint32_t list, uint32_t index, uint32_t value)
    {
        QM_ASSERT(GoodNode(list,index), kPath);
        mBlocks[list][index].mLink = value;
    }

    obj_t& SlotAt(uint32_t node) { return mBlocks[node / blockSize][node % blockSize]; }

    bool GoodNode(uint32_t node) const { return node < CurrentCapacity(); }
    bool GoodNode(uint32_t list, uint32_t index) const { return GoodNode(list * blockSize + index); }

    std::vector<std::unique_ptr<obj_t[]>> mBlocks;
    uint32_t mFirst;
    uint32_t mLast;
};

}  // namespace Memory
