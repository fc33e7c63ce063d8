// The parameters of one object placed in a map: what its element in the map
// file gives it beyond its template. Made by the first ReadParam that needs
// one and owned by the map's object descriptor; each kind reads, applies and
// writes its own names.
#pragma once

#include <map>
#include <string>

class CTemplateParam
{
public:
    typedef void (*Release)(void*);

    CTemplateParam() = default;
    ~CTemplateParam();
    CTemplateParam(const CTemplateParam&) = delete;
    CTemplateParam& operator=(const CTemplateParam&) = delete;

    // Replaces an earlier entry of that name, releasing it; release may be
    // null for values that are not owned (integers kept in the pointer's place).
    void SetPointer(const std::string& name, void* value, Release release);
    // Null when the name is absent.
    void* GetPointer(const std::string& name) const;
    bool HasPointer(const std::string& name) const { return mPointers.count(name) != 0; }

    template <typename T>
    static void Delete(void* value)
    {
        delete static_cast<T*>(value);
    }

    // Effect handles, conditions, or integers in the pointer's place, by name.
    std::map<std::string, void*> mPointers;
    std::map<std::string, std::string> mStrings;

private:
    std::map<std::string, Release> mReleases;
};
