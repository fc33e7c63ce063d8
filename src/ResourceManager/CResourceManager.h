// The resource cache: every loadable resource (images, atlases, fonts, sounds,
// music, maps, abilities, object templates) is loaded on its first request,
// keyed by the 64-bit hash of its name, and owned here until dropped. Also the
// bulk loader that walks "data" for --resource-check, the editor and the
// console.
#pragma once

#include "ResourceManager/CImagePart.h"
#include "ResourceManager/IResource.h"
#include "Utils/CSingleton.h"
#include "Utils/StringUtils.h"

#include <cstdio>
#include <ctime>
#include <map>
#include <set>
#include <string>
#include <sys/types.h>
#include <unordered_map>
#include <vector>

namespace sf {
class Font;
}
namespace Map {
class CMap;
}
class CAbility;
class CPhysicalTemplate;

namespace System {
namespace Resource {

class CImage;
class CImageAtlas;
class CFont;
class CSound;
class CMusic;

// Makes an empty resource of one kind; the cache then loads it.
typedef IResource* (*ResourceMaker)();
// The resource as its kind's class, or null when it is of another kind.
typedef void* (*ResourceCast)(IResource* resource);

template <typename T>
IResource* MakeResource()
{
    return new T();
}

template <typename T>
void* CastResource(IResource* resource)
{
    return dynamic_cast<T*>(resource);
}

class CResourceManager;

// The game's own kinds: "ability", "map" and "template" (the object templates,
// by the root type of their files). Defined beside the templates
// (Logic/Factory/TemplateKinds.cpp) and called once by the cache's
// constructor, so the cache itself names none of their classes.
void RegisterGameKinds(CResourceManager& cache);

class CResourceManager : public CSingleton<CResourceManager>
{
public:
    CResourceManager();
    ~CResourceManager() override;

    // The resource's key, 0 when loading failed. A cached key is answered at
    // once, whatever kind it holds.
    template <typename T>
    unsigned long long LoadResource(ResourceParams& params, int gid);
    template <typename T>
    unsigned long long LoadResource(const std::string& name, bool verbose, int gid);
    // The cached resource, loaded on a miss; null when loading failed. A name
    // cached as another kind answers null with a warning instead of a
    // pointer of the wrong type.
    template <typename T>
    T* GetResource(const std::string& name, bool verbose);

    // Loads by name are quiet; gets by name load verbosely; gets by key never load.
    unsigned long long LoadImage(ResourceParams& params, int gid);
    unsigned long long LoadImage(const std::string& name, int gid);
    // A file there that does not decode (a header that lies about its size)
    // is refused once, with a line, and not tried again at every draw.
    CImage* GetImage(const std::string& name);
    CImage* GetImage(unsigned long long id);
    bool IsRefusedImage(const std::string& name) const { return mRefusedImages.count(name) > 0; }

    unsigned long long LoadAtlas(ResourceParams& params, int gid);
    unsigned long long LoadAtlas(const std::string& name, int gid);
    CImageAtlas* GetAtlas(const std::string& name);
    CImageAtlas* TryGetAtlas(const std::string& name);
    CImageAtlas* GetAtlas(unsigned long long id);

    unsigned long long LoadFont(ResourceParams& params, int gid);
    unsigned long long LoadFont(const std::string& name, int gid);
    sf::Font* GetFont(const std::string& name);
    sf::Font* GetFont(unsigned long long id);

    unsigned long long LoadSound(ResourceParams& params, int gid);
    unsigned long long LoadSound(const std::string& name, int gid);
    CSound* GetSound(const std::string& name);
    CSound* GetSound(unsigned long long id);

    unsigned long long LoadMusic(ResourceParams& params, int gid);
    unsigned long long LoadMusic(const std::string& name, int gid);
    CMusic* GetMusic(const std::string& name);
    CMusic* GetMusic(unsigned long long id);

    unsigned long long LoadMap(ResourceParams& params, int gid);
    unsigned long long LoadMap(const std::string& name, int gid);
    Map::CMap* GetMap(const std::string& name);
    Map::CMap* GetMap(unsigned long long id);

    unsigned long long LoadAbility(ResourceParams& params, int gid);
    unsigned long long LoadAbility(const std::string& name, int gid);
    CAbility* GetAbility(const std::string& name);
    CAbility* GetAbility(unsigned long long id);

    unsigned long long LoadPhysicalTemplate(ResourceParams& params, int gid);
    unsigned long long LoadPhysicalTemplate(const std::string& name, int gid);
    CPhysicalTemplate* GetPhysicalTemplate(const std::string& name);
    CPhysicalTemplate* GetPhysicalTemplate(unsigned long long id);

    // A kind loaded by name whose class the cache does not know. The kind
    // "template" has only its cast: its classes come by root type.
    void RegisterKind(const std::string& kind, ResourceMaker maker, ResourceCast cast);
    // The template kinds, by the root type of their files: filled by their
    // owners as the cache is made, so a new kind needs no change here.
    void RegisterTemplateKind(const std::string& rootType, ResourceMaker maker);
    // A root type of files beside the templates that are refused without an error.
    void RegisterNonTemplateType(const std::string& rootType);

    // A part with a null image when the atlas, its image or the rectangle is missing.
    CImagePart GetImagePart(const std::string& name, int index);
    CImagePart GetImagePart(unsigned long long id, int index);

    // The names stay listed; GetAllStartingWith skips the dropped ones.
    void DropResource(const std::string& name);
    void DropResourcesByGid(int gid);
    void Clear();
    // What names resolved to (KeyOfFile) is checked against the file at each
    // use; the game also forgets it at a new game, a load and a cleared cache.
    void ForgetFileKeys() { mFileKeys.clear(); }
    // Appends, in load order, the names with that prefix whose cached resource is of that type.
    void GetAllStartingWith(const std::string& prefix, const std::string& type, std::vector<std::string>& out);

    // Loads every template, ability, map and PNG image under "data". Each
    // failed load and each directory that cannot be listed counts one error.
    // Checking media (--resource-check) also loads every JPEG, atlas, font,
    // sound and music file, counts atlas lines without four numbers and the
    // errors of the data archive.
    void ForceLoadAll(bool verbose, bool checkMedia = false);
    int GetErrorCount() const { return mErrorCount; }

    // The key of the next nameless load.
    static unsigned long long mResourceEnumerator;

private:
    unsigned long long KeyOf(ResourceParams& params);
    // Maps, abilities and templates are keyed by the canonical name of their
    // file (FileUtils::CanonicalName): one file is one resource however its
    // name is spelt, so a second spelling reads no second copy. Each name as
    // written is resolved once, and again when it leads to another file.
    unsigned long long KeyOfFile(const std::string& name);
    unsigned long long KeyOfFile(ResourceParams& params);
    bool IsCached(unsigned long long key) const { return mResources.find(key) != mResources.end(); }
    // A load nested in this one (an image's atlas) may have taken the key; the
    // newcomer is then dropped.
    void Store(unsigned long long key, IResource* resource, const std::string& name);
    template <typename T>
    T* CachedAs(unsigned long long key, const std::string& label) const;
    template <typename T>
    static T* As(IResource* resource, const std::string& label);
    static void WarnWrongKind(IResource* resource, const std::string& label);

    struct SKind
    {
        ResourceMaker mMaker = nullptr;
        ResourceCast mCast = nullptr;
    };
    // The registered kinds' counterparts of LoadResource, GetResource and CachedAs.
    unsigned long long LoadKind(const std::string& kind, ResourceParams& params, int gid);
    unsigned long long LoadTemplate(ResourceParams& params, int gid);
    void* GetKind(const std::string& kind, const std::string& name, bool verbose);
    void* CachedKind(const std::string& kind, unsigned long long key, const std::string& label) const;
    void ReportFailure(const std::string& name);

    void ListDataFiles(std::vector<std::string>& files);
    void ForceLoadFile(const std::string& path, bool verbose, bool checkMedia);
    void CheckAtlas(const std::string& path);
    void CheckAudio(const std::string& path, unsigned long long key);
    void CountFailure(const std::string& path, unsigned long long key);

    // False, after a line naming the file, when it is being loaded already: a
    // file that reaches itself through the files it loads (a monster summoning
    // itself) would load for ever. EndLoading takes it off the list again.
    bool BeginLoading(unsigned long long key, const std::string& name);
    void EndLoading(unsigned long long key) { mLoading.erase(key); }
    // Loads a resource made after BeginLoading and caches it under key; on a
    // failed Load it is dropped and false returned.
    bool LoadAndStore(unsigned long long key, IResource* resource, ResourceParams& params, int gid);

    std::map<unsigned long long, IResource*> mResources;
    std::set<unsigned long long> mLoading;
    // With the key each was cached under.
    std::vector<std::pair<std::string, unsigned long long>> mNames;
    int mErrorCount;
    std::map<std::string, SKind> mKinds;
    std::map<std::string, ResourceMaker> mTemplateKinds;
    std::set<std::string> mNonTemplateTypes;
    // Forgotten when the name is dropped or the cache cleared.
    std::set<std::string> mRefusedImages;
    // The key of a name as written, with the file the name led to then.
    struct SFileKey
    {
        unsigned long long mKey = 0;
        dev_t mDevice = 0;
        ino_t mInode = 0;
        timespec mChanged = {};
    };
    // The key of each name as written (KeyOfFile).
    std::unordered_map<std::string, SFileKey> mFileKeys;
};

template <typename T>
unsigned long long CResourceManager::LoadResource(ResourceParams& params, int gid)
{
    const unsigned long long key = KeyOf(params);
    if (IsCached(key))
        return key;
    if (!BeginLoading(key, params["name"]))
        return 0;
    return LoadAndStore(key, new T(), params, gid) ? key : 0;
}

template <typename T>
unsigned long long CResourceManager::LoadResource(const std::string& name, bool verbose, int gid)
{
    ResourceParams params{{"name", name}};
    if (!verbose)
        params["verbose"] = "no";
    return LoadResource<T>(params, gid);
}

template <typename T>
T* CResourceManager::GetResource(const std::string& name, bool verbose)
{
    const unsigned long long key = StringUtils::GetStringHash(name);
    std::map<unsigned long long, IResource*>::const_iterator found = mResources.find(key);
    if (found == mResources.end()) {
        if (LoadResource<T>(name, verbose, 0) == 0)
            return nullptr;
        found = mResources.find(key);
        if (found == mResources.end())
            return nullptr;
    }
    return As<T>(found->second, name);
}

template <typename T>
T* CResourceManager::CachedAs(unsigned long long key, const std::string& label) const
{
    std::map<unsigned long long, IResource*>::const_iterator found = mResources.find(key);
    return found == mResources.end() ? nullptr : As<T>(found->second, label);
}

template <typename T>
T* CResourceManager::As(IResource* resource, const std::string& label)
{
    T* typed = dynamic_cast<T*>(resource);
    if (!typed)
        WarnWrongKind(resource, label);
    return typed;
}

}  // namespace Resource
}  // namespace System
