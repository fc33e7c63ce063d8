// One palette of the map editor: its entries in palette order, read by index
// by the resource panel. The set does not own the entries; the editor does.
#pragma once

#include <cstddef>
#include <vector>

class IEditorResource;

class CEditorResourceSet
{
public:
    virtual ~CEditorResourceSet() {}

    void push_back(IEditorResource* entry) { mResources.push_back(entry); }
    std::size_t size() const { return mResources.size(); }
    bool empty() const { return mResources.empty(); }
    // Null past the end.
    IEditorResource* At(std::size_t i) const { return i < mResources.size() ? mResources[i] : nullptr; }

private:
    std::vector<IEditorResource*> mResources;
};
