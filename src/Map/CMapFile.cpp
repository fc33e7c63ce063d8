// The version-3 map file: CMap's reader and writer.
#include "Map/CMap.h"

#include "Map/MapLimits.h"
#include "Map/MapMessages.h"
#include "Logic/Factory/CPhysicalTemplate.h"
#include "Map/CDoodahDescriptor.h"
#include "Map/CMapObjectDescriptor.h"
#include "Map/CMapObjectType.h"
#include "Map/CMapTileType.h"
#include "Map/CRegionDescriptor.h"
#include "Map/CTile.h"
#include "Map/MapWriting.h"
#include "ResourceManager/CResourceManager.h"
#include "SceneManager/CQuadTreeSceneManager.h"
#include "Utils/CXml.h"
#include "Utils/FileUtils.h"
#include "Utils/StringUtils.h"
#include "Utils/XmlPrint.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace Map {

namespace {

typedef rapidxml::xml_node<char> Node;

System::Resource::CResourceManager* Resources()
{
    return System::Resource::CResourceManager::GetSingleton();
}

// The messages below print file text through %ls, which takes a wide string. The result is a
// temporary that lives until the end of the full expression, so its c_str() may be passed straight
// into the call but not kept.
std::wstring Wide(const std::string& text)
{
    return StringUtils::ConvertToWString(text);
}

// Returns missing when the map element has no child of that name. ReadHeader relies on this to
// tell an absent setting from one that was written.
int ChildInt(CXml& xml, const char* name, int missing)
{
    Node* child = xml.GetChild(nullptr, name);
    return child ? xml.GetInt(child, "", 0) : missing;
}

// Turns the direct child elements back into markup, one after another. Text and comments between
// them are dropped, and an element without child elements gives an empty string, which
// SerializeObjects takes as a sign to close the tag at once.
std::string PrintChildElements(Node* element)
{
    std::string text;
    for (Node* child = element->first_node(); child; child = child->next_sibling())
        if (child->type() == rapidxml::node_element)
            text += XmlPrint::PrintElement(child, 0);
    return text;
}

// False, after a line naming the map, for a scale the scene index is not
// given (a region's side, a sprite's size factor).
bool CheckScale(CXml& xml, Node* element, float scale, const std::string& map)
{
    if (CQuadTreeSceneManager::IsExtent(scale))
        return true;
    // The file's own text: "-1e30" reads better than what a float made of it.
    // The map's name on the last line: the console cuts lines at 70 characters.
    ReportMapProblem(L"Scales run from %g to %g\nMap %s: a %s of scale %s is refused",
                     static_cast<double>(-CQuadTreeSceneManager::MAX_EXTENT),
                     static_cast<double>(CQuadTreeSceneManager::MAX_EXTENT), map.c_str(), element->name(),
                     xml.GetString(element, "scale").c_str());
    // Both callers return false in turn, so one bad scale ends the whole load.
    return false;
}

}  // namespace

bool CMap::LoadFromXML(const std::string& path)
{
    // Set before anything is parsed, because the readers name the map in their messages and
    // ReadObjects copies the name into each descriptor.
    mFilename = path;
    CXml xml(path, "map");
    if (!xml.GetRootNode()) {
        if (xml.GetError().empty())
            ReportMapProblem(L"Cannot read map %s: no \"map\" root element", path.c_str());
        else
            ReportMapProblem(L"Cannot read map %s: %s", path.c_str(), xml.GetError().c_str());
        return false;
    }
    // The order matters: ReadTiles needs the size from the header and the tile types, and
    // ReadObjects looks its codes up among the object types. The && stops at the first reader that
    // fails, and what the earlier ones stored is not undone here. Elements are found by name, so
    // their kinds may stand in a different order in the file.
    return ReadHeader(xml) && ReadTileTypes(xml) && ReadTiles(xml) && ReadObjectTypes(xml) && ReadObjects(xml) &&
           ReadRegions(xml) && ReadDoodahs(xml);
}

bool CMap::ReadHeader(CXml& xml)
{
    // "version": must be 3.
    const int version = ChildInt(xml, "version", 0);
    // An absent version reads as 0 and is refused here like a wrong one. Nothing has been stored
    // in the header yet at this point.
    if (version != MAP_VERSION) {
        ReportMapProblem(L"Invalid map version (%d, expected %d) for map %s", version, MAP_VERSION,
                                         mFilename.c_str());
        return false;
    }
    mHeader.version = version;
    // "width", "height": the size in tiles.
    mHeader.width = ChildInt(xml, "width", 0);
    // An absent width or height becomes 0 and is left to CheckMapSize to judge, before ReadTiles
    // multiplies the two.
    mHeader.height = ChildInt(xml, "height", 0);
    // A map without tiles would leave culling and tile edits nothing to stand on.
    if (!CheckMapSize(mHeader.width, mHeader.height, mFilename))
        return false;
    // "max-living-monsters": how many monsters the lairs let live at once.
    mMaxLivingMonsters = ChildInt(xml, "max-living-monsters", DEFAULT_MAX_LIVING_MONSTERS);
    return true;
}

// Types are kept in file order. A map without a tiletype element passes this step and is refused
// in ReadTiles.
bool CMap::ReadTileTypes(CXml& xml)
{
    for (Node* n = xml.GetChild(nullptr, "tiletype"); n; n = xml.GetSibl(n, "tiletype")) {
        // "image": the tile picture; "code": its code in "tiles"; "index": the part shown.
        auto type = std::make_unique<CMapTileType>(xml.GetString(n, "code"), xml.GetString(n, "image"),
                                                   xml.GetInt(n, "index", 0));
        // The image is loaded before the type joins the list, so a missing picture ends the load
        // here and not when the tile is first drawn.
        if (!Resources()->LoadImage(type->mImage, 0)) {
            ReportMapProblem(L"Cannot load tile image: %ls", Wide(type->mImage).c_str());
            ClearTiles();
            return false;
        }
        mTileTypes.push_back(std::move(type));
    }
    return true;
}

// Makes width * height tiles, row by row from the top of the list, in the order SerializeTiles
// writes them. In a map 32 tiles wide, code number 70 belongs to row 2, column 6, both counted
// from 0. Codes beyond the count are ignored.
bool CMap::ReadTiles(CXml& xml)
{
    Node* tiles = xml.GetChild(nullptr, "tiles");
    if (!tiles) {
        ReportMapProblem(L"failed to load tiles for map %s", mFilename.c_str());
        return false;
    }
    if (mTileTypes.empty()) {
        ReportMapProblem(L"map %s has tiles but no tile types", mFilename.c_str());
        return false;
    }
    // Split by hand: a million codes through a string stream cost more than the rest of the tiles.
    const std::string text = xml.GetString(tiles, "");
    const char* at = text.data();
    const char* const last = at + text.size();
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    // Declared outside the loop so that it keeps the last code when the text runs out. For a 2 by
    // 2 map the text "aa ab" gives aa, ab, ab, ab; with no codes at all, MakeTile gets an empty
    // code each time.
    std::string code;
    const int count = mHeader.width * mHeader.height;
    // The max comes before the cast: a negative count turned into size_t would be a huge number,
    // and reserve would throw.
    mTiles.reserve(mTiles.size() + static_cast<std::size_t>(std::max(0, count)));
    for (int i = 0; i < count; ++i) {
        // Too few codes: the rest of the tiles repeat the last one read.
        while (at != last && blank(*at))
            ++at;
        const char* end = at;
        while (end != last && !blank(*end))
            ++end;
        // At the end of the text at and end are both last, so nothing is assigned and the former
        // code stands.
        if (end != at)
            code.assign(at, end);
        at = end;
        mTiles.push_back(MakeTile(code, i));
    }
    return true;
}

bool CMap::ReadObjectTypes(CXml& xml)
{
    for (Node* n = xml.GetChild(nullptr, "objtype"); n; n = xml.GetSibl(n, "objtype")) {
        // "file": the object template; "code": what "obj" elements call it.
        const std::string file = xml.GetString(n, "file");
        // Loading comes first, so that GetPhysicalTemplate below has a template to hand to the new
        // type.
        if (!Resources()->LoadPhysicalTemplate(file, 0)) {
            ReportMapProblem(L"Cannot load object template file: %ls", Wide(file).c_str());
            ClearTiles();
            return false;
        }
        mObjectTypes.push_back(std::make_unique<CMapObjectType>(xml.GetString(n, "code"),
                                                                Resources()->GetPhysicalTemplate(file)));
    }
    return true;
}

// Resolves each object to a template. A known code wins over templateFile, and an object with
// neither ends the load.
bool CMap::ReadObjects(CXml& xml)
{
    for (Node* n = xml.GetChild(nullptr, "obj"); n; n = xml.GetSibl(n, "obj")) {
        // "code": an object type; "templateFile": a template used when no type has the code.
        const std::string code = xml.GetString(n, "code");
        const std::string file = xml.GetString(n, "templateFile");
        CPhysicalTemplate* fromFile = file.empty() ? nullptr : Resources()->GetPhysicalTemplate(file);
        const int type = GetMapObjectTypeIndex(code);
        if (type < 0 && !fromFile) {
            ReportMapProblem(L"map %s: object \"%ls\" has no type or template", mFilename.c_str(),
                             Wide(code).c_str());
            return false;
        }
        auto object = std::make_unique<CMapObjectDescriptor>();
        // Either mCode or mTemplateFile is filled in, never both. A templateFile given beside a
        // known code is not kept, so it is gone from the file after the next save.
        if (type >= 0) {
            object->mCode = code;
            object->mTemplate = mObjectTypes[type]->mTemplate;
        } else {
            object->mTemplate = fromFile;
            object->mTemplateFile = file;
        }
        // "name": the created object's identifier; "x", "y", "rot": where and facing where.
        object->mName = xml.GetString(n, "name");
        object->mX = xml.GetFloat(n, "x", 0.0f);
        object->mY = xml.GetFloat(n, "y", 0.0f);
        // Read as a whole number, unlike a sprite's "rot", which is a float.
        object->mRot = xml.GetInt(n, "rot", 0);
        // "trigger-radius" above 0 makes a boss; "trigger-ai", "trigger-playlist" go to the boss manager.
        object->mTriggerRadius = xml.GetFloat(n, "trigger-radius", 0.0f);
        object->mTriggerAI = xml.GetString(n, "trigger-ai");
        object->mTriggerPlaylist = xml.GetString(n, "trigger-playlist");
        // Child elements: the template's per-instance parameters.
        object->mParams = PrintChildElements(n);
        object->mSourceFile = mFilename;
        mObjects.push_back(std::move(object));
    }
    return true;
}

bool CMap::ReadRegions(CXml& xml)
{
    for (Node* n = xml.GetChild(nullptr, "region"); n; n = xml.GetSibl(n, "region")) {
        // "name", "x", "y", "scale" (the side of the trigger square, 1 when absent).
        const float scale = xml.GetFloatOrNonFinite(n, "scale", 1.0f);
        // Checked before the descriptor is made, so no region with a refused scale gets into
        // mRegions.
        if (!CheckScale(xml, n, scale, mFilename))
            return false;
        auto region = std::make_unique<CRegionDescriptor>(
            xml.GetString(n, "name"), sf::Vector2f(xml.GetFloat(n, "x", 0.0f), xml.GetFloat(n, "y", 0.0f)), scale);
        // The descriptor reads its own element beyond the name, place and scale, just as it writes
        // itself in Serialize.
        region->Load(xml, n);
        mRegions.push_back(std::move(region));
    }
    return true;
}

bool CMap::ReadDoodahs(CXml& xml)
{
    for (Node* n = xml.GetChild(nullptr, "sprite"); n; n = xml.GetSibl(n, "sprite")) {
        auto doodah = std::make_unique<CDoodahDescriptor>();
        // "file": the image; "animname": an animation played instead.
        doodah->mFile = xml.GetString(n, "file");
        doodah->mAnimName = xml.GetString(n, "animname");
        doodah->mX = xml.GetFloat(n, "x", 0.0f);
        doodah->mY = xml.GetFloat(n, "y", 0.0f);
        // "z": "foreground", "background" or on the ground.
        doodah->mLayer = CDoodahDescriptor::LayerFromWord(xml.GetString(n, "z"));
        doodah->mRot = xml.GetFloat(n, "rot", 0.0f);
        // An absent scale becomes 0 here, not 1 as for a region, and goes through the same check.
        doodah->mScale = xml.GetFloatOrNonFinite(n, "scale", 0.0f);
        if (!CheckScale(xml, n, doodah->mScale, mFilename))
            return false;
        mDoodahs.push_back(std::move(doodah));
    }
    return true;
}

// Writes the elements that LoadFromXML looks for, under the same names. A new attribute or element
// has to be added on both sides, or it is lost when a map is loaded and saved.
void CMap::Serialize(std::ostream& out) const
{
    out << "<map>\n";
    out << "\t<version>" << mHeader.version << "</version>\n";
    out << "\t<width>" << mHeader.width << "</width>\n";
    out << "\t<height>" << mHeader.height << "</height>\n";
    // The default is left out because ReadHeader puts the same constant in when the element is
    // absent. Changing the constant therefore changes the limit of maps saved without one.
    if (mMaxLivingMonsters != DEFAULT_MAX_LIVING_MONSTERS)
        out << "<max-living-monsters>" << mMaxLivingMonsters << "</max-living-monsters>\n";
    for (const std::unique_ptr<CMapTileType>& type : mTileTypes)
        out << "\t<tiletype" << Attribute("code", type->mCode) << Attribute("image", type->mImage)
            << Attribute("index", type->mIndex) << "/>\n";
    SerializeTiles(out);
    SerializeObjects(out);
    for (const std::unique_ptr<CRegionDescriptor>& region : mRegions)
        region->Serialize(out, 1);
    for (const std::unique_ptr<CDoodahDescriptor>& d : mDoodahs) {
        // Scale and rotation are written even when 0. The layer goes out as the word that
        // LayerFromWord reads back.
        out << "\t<sprite" << Attribute("file", d->mFile) << Attribute("x", d->mX) << Attribute("y", d->mY)
            << Attribute("z", std::string(CDoodahDescriptor::WordFromLayer(d->mLayer))) << Attribute("scale", d->mScale)
            << Attribute("rot", d->mRot);
        if (!d->mAnimName.empty())
            out << Attribute("animname", d->mAnimName);
        out << "/>\n";
    }
    out << "</map>";
}

void CMap::SerializeTiles(std::ostream& out) const
{
    out << "\t<tiles>";
    for (std::size_t i = 0; i < mTiles.size(); ++i) {
        // Starts a new line at each row: with width 3 and six tiles, before tiles 0 and 3.
        // ReadTiles treats tabs and line breaks as blanks, so the layout does not affect loading.
        // Without tiles the loop does not run, so a width of 0 is not divided by.
        if (i % mHeader.width == 0)
            out << "\n\t\t";
        out << mTiles[i]->GetCode() << " ";
    }
    out << "\n\t</tiles>\n";
}

void CMap::SerializeObjects(std::ostream& out) const
{
    for (const std::unique_ptr<CMapObjectType>& type : mObjectTypes) {
        // The "file" attribute is the template's name, so a type without a template has nothing to
        // write. It is skipped and the others still go out.
        if (!type->mTemplate) {
            fprintf(stderr, "ERROR: null objtype template pointer @ CMap::Serialize!\n");
            continue;
        }
        out << "\t<objtype" << Attribute("code", type->mCode) << Attribute("file", type->mTemplate->mName) << "/>\n";
    }
    for (const std::unique_ptr<CMapObjectDescriptor>& o : mObjects) {
        out << "\t<obj" << Attribute("code", o->mCode) << Attribute("x", o->mX) << Attribute("y", o->mY);
        // From here on, attributes that are 0 or empty are left out, since ReadObjects gives the
        // same values when they are absent.
        if (o->mRot != 0)
            out << Attribute("rot", o->mRot);
        if (!o->mName.empty())
            out << Attribute("name", o->mName);
        if (!o->mTemplateFile.empty())
            out << Attribute("templateFile", o->mTemplateFile);
        if (o->mTriggerRadius != 0.0f)
            out << Attribute("trigger-radius", o->mTriggerRadius);
        if (!o->mTriggerAI.empty())
            out << Attribute("trigger-ai", o->mTriggerAI);
        if (!o->mTriggerPlaylist.empty())
            out << Attribute("trigger-playlist", o->mTriggerPlaylist);
        if (o->mParams.empty()) {
            out << "/>\n";
            continue;
        }
        // The parameters are already markup, printed by PrintChildElements, so they go out
        // unescaped. They were printed at depth 0 and are indented by 2 to sit one level inside
        // the obj element.
        out << ">\n" << XmlPrint::Indent(o->mParams, 2) << "\t</obj>\n";
    }
}

bool CMap::Save(const std::string& path) const
{
    // The whole map is built in memory first, so the file is not touched until the text is
    // complete. The result tells whether the write succeeded.
    std::ostringstream text;
    Serialize(text);
    return WriteFileReplacing(path, text.str());
}

}  // namespace Map
