// One node of the effect manager's compiled array: an effect's own node (its
// type), a parameter, a count or an owned object. Nodes are addressed by their
// index, the effect offset, and live as long as the manager.
#pragma once

#include "Logic/Effects/CComputedValue.h"

#include <cstdint>
#include <string>

struct SEffectNode
{
    SEffectNode() : mLast(0) { mData.mObject = nullptr; }

    int GetInt() const { return mData.mInt; }
    void SetInt(int value)
    {
        mData.mObject = nullptr;
        mData.mInt = value;
    }
    template <typename T>
    T* GetObject() const
    {
        return static_cast<T*>(mData.mObject);
    }
    void SetObject(void* object) { mData.mObject = object; }

    // The document the node came from, for messages.
    std::string mFile;
    union
    {
        int32_t mInt;
        void* mObject;
    } mData;
    // Meaningful in nodes of computed-value parameters only.
    CComputedValue mComputed;
    // In an effect's own node: the offset of the last node of its run.
    int32_t mLast;
};
