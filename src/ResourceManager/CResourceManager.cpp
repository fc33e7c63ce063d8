/*
 * Finds resources by name or key, loads the missing ones and owns them until they are dropped. A
 * load works out a key, looks in the table, makes an object, lets it read its file and stores it;
 * a failed load leaves nothing in the table. Maps, abilities and templates are keyed by the file
 * their name leads to and pass through LoadKind or LoadTemplate, while the other kinds use
 * LoadResource and GetResource. Failures add to mErrorCount, which ForceLoadAll builds up over the
 * whole data tree.
 */
#include "ResourceManager/CResourceManager.h"

#include "Utils/FileUtils.h"

#include "ResourceManager/CFont.h"
#include "ResourceManager/CImage.h"
#include "ResourceManager/CImageAtlas.h"
#include "ResourceManager/CMusic.h"
#include "ResourceManager/CSound.h"
#include "Utils/CXml.h"
#include "Utils/DataPaths.h"
#include "VFS/VFSReader.h"

#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <set>
#include <sys/stat.h>

namespace System {
namespace Resource {

// Gives resources without a name their keys, 4096, 4097 and so on, from one count shared by every
// manager in the program.
unsigned long long CResourceManager::mResourceEnumerator = 4096;

namespace {

// Opens the file just for the type attribute of its root. Without a root the type is empty, and
// LoadTemplate looks that up like any other.
std::string ReadRootType(const std::string& name)
{
    CXml xml(name, "root");
    rapidxml::xml_node<char>* root = xml.GetRootNode();
    return root ? xml.GetString(root, "type") : std::string();
}

// What the walk over the data tree does with a file, decided from its path alone. A new value
// needs a rule in a classifier and a case in ForceLoadFile.
enum class EDataFile
{
    Skipped,
    Template,
    Ability,
    IgnoredXml,
    Map,
    Image,
    Atlas,
    Font,
    Sound,
    Music
};

bool Contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

bool EndsWith(const std::string& text, std::initializer_list<const char*> endings)
{
    for (const char* ending : endings) {
        const size_t length = strlen(ending);
        // The length is tested first: with a text shorter than the ending, the subtraction would
        // wrap to a huge position and compare would throw.
        if (text.size() >= length && text.compare(text.size() - length, length, ending) == 0)
            return true;
    }
    return false;
}

// The media the plain walk skips, which a check must still open.
EDataFile ClassifyMediaFile(const std::string& path)
{
    if (EndsWith(path, {".jpg", ".jpeg"}))
        return EDataFile::Image;
    if (EndsWith(path, {".atlas"}))
        return EDataFile::Atlas;
    if (EndsWith(path, {".ttf", ".otf"}))
        return EDataFile::Font;
    // The directory alone tells music from sounds: "data/music/a.ogg" is music, the same file
    // anywhere else a sound.
    if (EndsWith(path, {".ogg", ".wav", ".flac"}))
        return Contains(path, "data/music/") ? EDataFile::Music : EDataFile::Sound;
    return EDataFile::Skipped;
}

// The first matching rule decides; every test is a substring test on the path.
EDataFile ClassifyDataFile(const std::string& path)
{
    // Tested before everything else, so it wins over the directory rules. It matches the start of
    // a name too: "data/maps/older.xml" is skipped like "data/maps/old/a.xml".
    if (Contains(path, "/old"))
        return EDataFile::Skipped;
    if (Contains(path, ".xml")) {
        if (Contains(path, "data/maps/"))
            return Contains(path, "data/maps/quorl") ? EDataFile::Skipped : EDataFile::Map;
        if (Contains(path, "data/physicals") || Contains(path, "data/player") || Contains(path, "data/loots"))
            return EDataFile::Template;
        // XML in none of these directories is passed over without counting as an error.
        return Contains(path, "data/abilities") ? EDataFile::Ability : EDataFile::IgnoredXml;
    }
    return Contains(path, ".png") ? EDataFile::Image : EDataFile::Skipped;
}

EDataFile ClassifyDataFile(const std::string& path, bool checkMedia)
{
    const EDataFile kind = ClassifyDataFile(path);
    // "/old" is tested again because Skipped does not say why a file was skipped: "data/old/a.ogg"
    // must stay out, while "data/a.ogg", which no plain rule matched, goes on to the media rules.
    if (kind != EDataFile::Skipped || !checkMedia || Contains(path, "/old"))
        return kind;
    return ClassifyMediaFile(path);
}

}  // namespace

CResourceManager::CResourceManager() : mErrorCount(0)
{
    fprintf(stderr, "CResourceManager::CResourceManager()\n");
    // Through the reference only: the table must be full before any load, also
    // one from the constructor of a singleton that made this cache.
    RegisterGameKinds(*this);
}

// Registering a kind again replaces its entry. The cast must answer null for a resource of another
// class, and otherwise a pointer of the very type that the kind's getters, such as GetMap, turn
// the void pointer back into.
void CResourceManager::RegisterKind(const std::string& kind, ResourceMaker maker, ResourceCast cast)
{
    mKinds[kind] = SKind{maker, cast};
}

// The maker of a template is found by the root type in its file. The single kind "template" in
// mKinds serves only for the cast, as LoadKind turns to LoadTemplate before it looks for a maker.
void CResourceManager::RegisterTemplateKind(const std::string& rootType, ResourceMaker maker)
{
    mTemplateKinds[rootType] = maker;
}

// LoadTemplate answers 0 for a file with such a root type, but neither reports nor counts it as a
// failure.
void CResourceManager::RegisterNonTemplateType(const std::string& rootType)
{
    mNonTemplateTypes.insert(rootType);
}

CResourceManager::~CResourceManager()
{
    fprintf(stderr, "CResourceManager::~CResourceManager()\n");
    // The table holds plain pointers, so its own destructor would free none of the resources.
    Clear();
}

// A name gives the same key each time, from its text alone. Without one, each call gives a new
// key, and the resource can be found again only by the key its load returned.
unsigned long long CResourceManager::KeyOf(ResourceParams& params)
{
    const std::string& name = params["name"];
    if (!name.empty())
        return StringUtils::GetStringHash(name);
    // Taken even when the load then fails.
    return mResourceEnumerator++;
}

unsigned long long CResourceManager::KeyOfFile(const std::string& name)
{
    // Resolving a name reads every link on its way, and a save names hundreds
    // of files; one look at the file the name leads to now tells whether the
    // answer kept still holds (a link replaced, a file saved over a link).
    // The change time tells a new file apart from an old one whose inode it
    // took. A name that leads nowhere is known by that alone: no file is
    // there to serve, whichever key it gets.
    struct stat info;
    const bool there = stat(name.c_str(), &info) == 0;
    SFileKey now;
    if (there) {
        now.mDevice = info.st_dev;
        now.mInode = info.st_ino;
        now.mChanged = info.st_ctim;
    }
    SFileKey& known = mFileKeys[name];
    // A key of 0 marks an entry the line above has just made. A changed file need not change the
    // key: the hash is taken from the canonical name, so a file rewritten in place is looked at
    // again but keeps its key, and with it the resource already cached.
    if (known.mKey == 0 || known.mDevice != now.mDevice || known.mInode != now.mInode ||
        known.mChanged.tv_sec != now.mChanged.tv_sec || known.mChanged.tv_nsec != now.mChanged.tv_nsec) {
        now.mKey = StringUtils::GetStringHash(FileUtils::CanonicalName(name));
        known = now;
    }
    return known.mKey;
}

unsigned long long CResourceManager::KeyOfFile(ResourceParams& params)
{
    const std::string& name = params["name"];
    // Without a name there is no file to resolve, so the next free number serves.
    return name.empty() ? KeyOf(params) : KeyOfFile(name);
}

// Takes the resource over. When the key is already in use, the one stored first stays, so pointers
// handed out remain good, and the newcomer is dropped.
void CResourceManager::Store(unsigned long long key, IResource* resource, const std::string& name)
{
    if (!mResources.emplace(key, resource).second) {
        resource->Drop();
        return;
    }
    // Dropping a resource leaves its name in this list, so a reader has to check the key against
    // the table, as GetAllStartingWith does.
    mNames.emplace_back(name, key);
}

void CResourceManager::ReportFailure(const std::string& name)
{
    fprintf(stderr, "ERROR: Resource %s not found\n", name.c_str());
    ++mErrorCount;
}

void CResourceManager::WarnWrongKind(IResource* resource, const std::string& label)
{
    fprintf(stderr, "WARNING: resource %s is a %s, not the kind asked for\n", label.c_str(),
            resource->GetType().c_str());
}

// Answers the key, or 0 on failure. A cached key is returned before the kind is looked up, so a
// file already loaded as another kind still gives its key here; the mismatch shows only at the
// cast in CachedKind.
unsigned long long CResourceManager::LoadKind(const std::string& kind, ResourceParams& params, int gid)
{
    if (kind == "template")
        return LoadTemplate(params, gid);
    const unsigned long long key = KeyOfFile(params);
    if (IsCached(key))
        return key;
    std::map<std::string, SKind>::const_iterator found = mKinds.find(kind);
    if (found == mKinds.end() || !found->second.mMaker) {
        fprintf(stderr, "ERROR: no resource kind %s to load %s\n", kind.c_str(), params["name"].c_str());
        return 0;
    }
    if (!BeginLoading(key, params["name"]))
        return 0;
    // LoadAndStore takes the new object over whether its load succeeds or not, and also ends the
    // mark that BeginLoading set.
    return LoadAndStore(key, found->second.mMaker(), params, gid) ? key : 0;
}

// Templates choose their class from the root type of their file.
unsigned long long CResourceManager::LoadTemplate(ResourceParams& params, int gid)
{
    const unsigned long long key = KeyOfFile(params);
    if (IsCached(key))
        return key;
    // Copied, because Load may change the parameters and the failure report needs the name that
    // was asked for.
    const std::string name = params["name"];
    const std::string type = ReadRootType(name);
    if (mNonTemplateTypes.count(type))
        return 0;
    std::map<std::string, ResourceMaker>::const_iterator kind = mTemplateKinds.find(type);
    if (kind == mTemplateKinds.end()) {
        ReportFailure(name);
        return 0;
    }
    // BeginLoading has reported and counted the failure itself, so ReportFailure is not called
    // here as it is below.
    if (!BeginLoading(key, name))
        return 0;
    if (!LoadAndStore(key, kind->second(), params, gid)) {
        ReportFailure(name);
        return 0;
    }
    return key;
}

// Needs a key marked by BeginLoading, and owns the resource from the call on: it ends up in the
// table or is dropped.
bool CResourceManager::LoadAndStore(unsigned long long key, IResource* resource, ResourceParams& params, int gid)
{
    resource->mGid = gid;
    const bool loaded = resource->Load(params);
    // Done on success and failure alike: a key left marked would make each later load of the file
    // look like a reference to itself.
    EndLoading(key);
    if (!loaded) {
        resource->Drop();
        return false;
    }
    // The name is read after Load, so a resource that edits it is listed under the edited name.
    Store(key, resource, params["name"]);
    return true;
}

// Marks the key as loading. A key already marked means the same file's Load is still running
// further up the calls: A loads B, and B asks for A. Refusing there stops an endless recursion,
// and B gets no A.
bool CResourceManager::BeginLoading(unsigned long long key, const std::string& name)
{
    if (mLoading.insert(key).second)
        return true;
    fprintf(stderr, "ERROR: %s refers to itself through the files it loads; that reference is left out\n",
            name.c_str());
    ++mErrorCount;
    return false;
}

// Answers the cached resource or loads it first, under group 0. The pointer comes from the kind's
// cast and may only be turned back into that type.
void* CResourceManager::GetKind(const std::string& kind, const std::string& name, bool verbose)
{
    const unsigned long long key = KeyOfFile(name);
    if (!IsCached(key)) {
        ResourceParams params{{"name", name}};
        // The presence of this entry asks for silence, whatever its value; the atlas loader, for
        // one, only looks whether the key is there.
        if (!verbose)
            params["verbose"] = "no";
        if (LoadKind(kind, params, 0) == 0)
            return nullptr;
    }
    return CachedKind(kind, key, name);
}

// Looks in the table and never loads. An absent key, an unknown kind or one without a cast gives
// null silently; only a resource of another class brings a warning, for which the label is needed.
void* CResourceManager::CachedKind(const std::string& kind, unsigned long long key, const std::string& label) const
{
    std::map<unsigned long long, IResource*>::const_iterator found = mResources.find(key);
    std::map<std::string, SKind>::const_iterator registered = mKinds.find(kind);
    if (found == mResources.end() || registered == mKinds.end() || !registered->second.mCast)
        return nullptr;
    void* typed = registered->second.mCast(found->second);
    if (!typed)
        WarnWrongKind(found->second, label);
    return typed;
}

unsigned long long CResourceManager::LoadImage(ResourceParams& params, int gid)
{
    return LoadResource<CImage>(params, gid);
}
unsigned long long CResourceManager::LoadImage(const std::string& name, int gid)
{
    return LoadResource<CImage>(name, false, gid);
}
CImage* CResourceManager::GetImage(const std::string& name)
{
    // A refused name stays refused until DropResource or Clear forgets it, so a broken file that
    // is asked for again and again is not decoded each time.
    if (IsRefusedImage(name))
        return nullptr;
    // Null while the key is cached means that something other than an image holds the name. That
    // is no decoding failure, so the name is not refused.
    CImage* image = GetResource<CImage>(name, true);
    // Only a file that is there: a missing one may still be written (a generated tile).
    if (!image && !IsCached(StringUtils::GetStringHash(name)) &&
        (!DataPaths::FindOnDisk(name).empty() || IO::VFSReader::GetSingleton()->IsInVFS(name.c_str()))) {
        fprintf(stderr, "ERROR: image %s cannot be decoded; it is not tried again\n", name.c_str());
        mRefusedImages.insert(name);
    }
    return image;
}
CImage* CResourceManager::GetImage(unsigned long long id)
{
    // An id carries no name to load from, so this finds only what is already in the table; the
    // other getters by id work the same way.
    return CachedAs<CImage>(id, std::to_string(id));
}

unsigned long long CResourceManager::LoadAtlas(ResourceParams& params, int gid)
{
    return LoadResource<CImageAtlas>(params, gid);
}
unsigned long long CResourceManager::LoadAtlas(const std::string& name, int gid)
{
    return LoadResource<CImageAtlas>(name, false, gid);
}
CImageAtlas* CResourceManager::GetAtlas(const std::string& name)
{
    return GetResource<CImageAtlas>(name, true);
}
CImageAtlas* CResourceManager::TryGetAtlas(const std::string& name)
{
    // False asks for a quiet lookup, the one difference from GetAtlas. An image tries this for its
    // own stem on loading, and having no atlas is normal there.
    return GetResource<CImageAtlas>(name, false);
}
CImageAtlas* CResourceManager::GetAtlas(unsigned long long id)
{
    return CachedAs<CImageAtlas>(id, std::to_string(id));
}

unsigned long long CResourceManager::LoadFont(ResourceParams& params, int gid)
{
    return LoadResource<CFont>(params, gid);
}
unsigned long long CResourceManager::LoadFont(const std::string& name, int gid)
{
    return LoadResource<CFont>(name, false, gid);
}
sf::Font* CResourceManager::GetFont(const std::string& name)
{
    // The CFont converts to its SFML base, and null stays null. The cache goes on owning the font.
    return GetResource<CFont>(name, true);
}
sf::Font* CResourceManager::GetFont(unsigned long long id)
{
    return CachedAs<CFont>(id, std::to_string(id));
}

unsigned long long CResourceManager::LoadSound(ResourceParams& params, int gid)
{
    return LoadResource<CSound>(params, gid);
}
unsigned long long CResourceManager::LoadSound(const std::string& name, int gid)
{
    return LoadResource<CSound>(name, false, gid);
}
CSound* CResourceManager::GetSound(const std::string& name)
{
    return GetResource<CSound>(name, true);
}
CSound* CResourceManager::GetSound(unsigned long long id)
{
    return CachedAs<CSound>(id, std::to_string(id));
}

unsigned long long CResourceManager::LoadMusic(ResourceParams& params, int gid)
{
    return LoadResource<CMusic>(params, gid);
}
unsigned long long CResourceManager::LoadMusic(const std::string& name, int gid)
{
    return LoadResource<CMusic>(name, false, gid);
}
CMusic* CResourceManager::GetMusic(const std::string& name)
{
    return GetResource<CMusic>(name, true);
}
CMusic* CResourceManager::GetMusic(unsigned long long id)
{
    return CachedAs<CMusic>(id, std::to_string(id));
}

unsigned long long CResourceManager::LoadMap(ResourceParams& params, int gid)
{
    return LoadKind("map", params, gid);
}
unsigned long long CResourceManager::LoadMap(const std::string& name, int gid)
{
    // Loading by name asks for silence through the "verbose" entry, while the overload above
    // passes the caller's parameters on as they are.
    ResourceParams params{{"name", name}, {"verbose", "no"}};
    return LoadKind("map", params, gid);
}
Map::CMap* CResourceManager::GetMap(const std::string& name)
{
    return static_cast<Map::CMap*>(GetKind("map", name, true));
}
Map::CMap* CResourceManager::GetMap(unsigned long long id)
{
    return static_cast<Map::CMap*>(CachedKind("map", id, std::to_string(id)));
}

unsigned long long CResourceManager::LoadAbility(ResourceParams& params, int gid)
{
    return LoadKind("ability", params, gid);
}
unsigned long long CResourceManager::LoadAbility(const std::string& name, int gid)
{
    ResourceParams params{{"name", name}, {"verbose", "no"}};
    return LoadKind("ability", params, gid);
}
CAbility* CResourceManager::GetAbility(const std::string& name)
{
    return static_cast<CAbility*>(GetKind("ability", name, true));
}
CAbility* CResourceManager::GetAbility(unsigned long long id)
{
    return static_cast<CAbility*>(CachedKind("ability", id, std::to_string(id)));
}

unsigned long long CResourceManager::LoadPhysicalTemplate(ResourceParams& params, int gid)
{
    return LoadTemplate(params, gid);
}
unsigned long long CResourceManager::LoadPhysicalTemplate(const std::string& name, int gid)
{
    ResourceParams params{{"name", name}, {"verbose", "no"}};
    return LoadTemplate(params, gid);
}
CPhysicalTemplate* CResourceManager::GetPhysicalTemplate(const std::string& name)
{
    // Every template class shares this one kind. The static_cast checks nothing and relies on the
    // registered cast giving a CPhysicalTemplate pointer.
    return static_cast<CPhysicalTemplate*>(GetKind("template", name, true));
}
CPhysicalTemplate* CResourceManager::GetPhysicalTemplate(unsigned long long id)
{
    return static_cast<CPhysicalTemplate*>(CachedKind("template", id, std::to_string(id)));
}

// The name is that of the atlas file, not of the image. A missing atlas, an index outside it and
// an atlas no image has claimed all give a part with a null image.
CImagePart CResourceManager::GetImagePart(const std::string& name, int index)
{
    CImageAtlas* atlas = GetAtlas(name);
    return atlas ? atlas->GetImage(index) : CImagePart();
}

CImagePart CResourceManager::GetImagePart(unsigned long long id, int index)
{
    CImageAtlas* atlas = GetAtlas(id);
    return atlas ? atlas->GetImage(index) : CImagePart();
}

void CResourceManager::DropResource(const std::string& name)
{
    // Lets an image refused as broken be tried again, for instance after its file has been
    // replaced.
    mRefusedImages.erase(name);
    // Under its name, and as the file it names (maps, abilities, templates).
    const unsigned long long keys[] = {StringUtils::GetStringHash(name), KeyOfFile(name)};
    // Both keys are the same when the name is already canonical; the second round then finds
    // nothing and goes on.
    for (const unsigned long long key : keys) {
        std::map<unsigned long long, IResource*>::iterator found = mResources.find(key);
        if (found == mResources.end())
            continue;
        IResource* resource = found->second;
        // Erased before the drop, so the table at no time points to a deleted resource.
        mResources.erase(found);
        resource->Drop();
    }
}

// Drops all that was loaded under one group id. Group 0 includes whatever GetKind loaded on
// demand, so dropping it reaches maps and templates fetched by name.
void CResourceManager::DropResourcesByGid(int gid)
{
    for (std::map<unsigned long long, IResource*>::iterator it = mResources.begin(); it != mResources.end();) {
        if (it->second->mGid != static_cast<int64_t>(gid)) {
            ++it;
            continue;
        }
        IResource* resource = it->second;
        it = mResources.erase(it);
        resource->Drop();
    }
}

void CResourceManager::Clear()
{
    mRefusedImages.clear();
    mFileKeys.clear();
    // Takes the first entry afresh each round instead of walking with an iterator, so a drop that
    // itself removes entries cannot upset the loop.
    while (!mResources.empty()) {
        IResource* resource = mResources.begin()->second;
        mResources.erase(mResources.begin());
        resource->Drop();
    }
}

// Searches the resources loaded so far, not the files on disk. Matches are added to what out
// already holds, and an empty prefix matches every name.
void CResourceManager::GetAllStartingWith(const std::string& prefix, const std::string& type,
                                          std::vector<std::string>& out)
{
    for (const auto& [name, key] : mNames) {
        if (name.compare(0, prefix.size(), prefix) != 0)
            continue;
        // The type is compared with the text GetType gives, such as "sf::Image" for an image.
        std::map<unsigned long long, IResource*>::const_iterator found = mResources.find(key);
        if (found != mResources.end() && found->second->GetType() == type)
            out.push_back(name);
    }
}

void CResourceManager::ForceLoadAll(bool verbose, bool checkMedia)
{
    // Made now, so the archive is opened and checked even when no image asks for it.
    const int archiveErrors = IO::VFSReader::Exists() ? IO::VFSReader::GetSingleton()->GetErrorCount() : 0;
    IO::VFSReader* archive = checkMedia ? IO::VFSReader::GetSingleton() : nullptr;
    std::vector<std::string> files;
    ListDataFiles(files);
    fprintf(stderr, "Initiating loading sequence for %d files...\n", static_cast<int>(files.size()));
    for (const std::string& path : files)
        ForceLoadFile(path, verbose, checkMedia);
    // Only errors added since the start count here: 3 before and 5 after add 2. An archive first
    // opened by this call starts from 0, so its opening errors are included.
    if (archive && archive->GetErrorCount() > archiveErrors) {
        const int errors = archive->GetErrorCount() - archiveErrors;
        fprintf(stderr, "ERROR: the data archive gave %d errors\n", errors);
        mErrorCount += errors;
    }
    fprintf(stderr, "Loading sequence complete\n");
}

void CResourceManager::ListDataFiles(std::vector<std::string>& files)
{
    std::vector<std::pair<std::string, std::string>> unlistable;
    // Directories that could not be listed come back apart from the files. Each counts as an
    // error, since whatever lies in it goes unchecked.
    files = FileUtils::ListFilesInTree("data", &unlistable);
    for (const auto& directory : unlistable) {
        fprintf(stderr, "ERROR: cannot list directory %s: %s\n", directory.first.c_str(), directory.second.c_str());
        ++mErrorCount;
    }
}

// Loads one file in the way its class asks for. A failure is counted and the walk goes on, so one
// run finds the errors of the whole tree.
void CResourceManager::ForceLoadFile(const std::string& path, bool verbose, bool checkMedia)
{
    ResourceParams params{{"name", path}};
    switch (ClassifyDataFile(path, checkMedia)) {
    case EDataFile::Template: {
        fprintf(stderr, "Template: %s\n", path.c_str());
        // The template loader reports and counts its own failures.
        const unsigned long long key = LoadTemplate(params, 0);
        // IsCached guards the index below, which would add a null entry for a key that is not in
        // the table. CheckReferences answers a number of errors, added to the count.
        if (checkMedia && key && IsCached(key))
            mErrorCount += mResources[key]->CheckReferences();
        break;
    }
    case EDataFile::Ability:
        fprintf(stderr, "Ability: %s\n", path.c_str());
        // LoadKind does not count a failed Load itself, unlike LoadTemplate, so its answer goes
        // through CountFailure.
        CountFailure(path, LoadKind("ability", params, 0));
        break;
    case EDataFile::Map:
        fprintf(stderr, "Map: %s\n", path.c_str());
        CountFailure(path, LoadKind("map", params, 0));
        break;
    case EDataFile::Image:
        if (verbose)
            fprintf(stderr, "Image: %s\n", path.c_str());
        CountFailure(path, LoadResource<CImage>(path, true, 0));
        break;
    case EDataFile::Atlas:
        CheckAtlas(path);
        break;
    case EDataFile::Font:
        CountFailure(path, LoadResource<CFont>(path, true, 0));
        break;
    case EDataFile::Sound:
        CheckAudio(path, LoadResource<CSound>(path, true, 0));
        break;
    case EDataFile::Music:
        CheckAudio(path, LoadResource<CMusic>(path, true, 0));
        break;
    case EDataFile::IgnoredXml:
        if (verbose)
            fprintf(stderr, "ignored .xml file: %s\n", path.c_str());
        break;
    case EDataFile::Skipped:
        break;
    }
}

// Checked, not kept: audio objects hold the audio device open until the last
// of them goes, and one left at exit makes OpenAL complain.
void CResourceManager::CheckAudio(const std::string& path, unsigned long long key)
{
    CountFailure(path, key);
    if (key)
        DropResource(path);
}

// An atlas can fail in two ways: the file does not load, or it loads with malformed lines. The
// second adds one error per file, however many lines are bad: three bad lines still add 1.
void CResourceManager::CheckAtlas(const std::string& path)
{
    const unsigned long long key = LoadResource<CImageAtlas>(path, true, 0);
    CountFailure(path, key);
    CImageAtlas* atlas = key ? CachedAs<CImageAtlas>(key, path) : nullptr;
    if (atlas && atlas->GetBadLineCount() > 0) {
        fprintf(stderr, "ERROR: atlas %s has %d lines without four numbers\n", path.c_str(),
                atlas->GetBadLineCount());
        ++mErrorCount;
    }
}

// The exit status of --resource-check must say whether the data is sound, so
// every kind's failure counts, not only the templates'.
void CResourceManager::CountFailure(const std::string& path, unsigned long long key)
{
    if (key == 0)
        ReportFailure(path);
}

}  // namespace Resource
}  // namespace System
