/*
 * Reads a playlist file into track pointers fetched from the resource cache. The text is parsed in
 * a local buffer, the root element is checked, and each song is then looked up by name, with
 * unplayable ones left out. Tracks are appended, so loading into a list that already has some
 * keeps them.
 */
#include "Audio/CPlayList.h"

#include "ResourceManager/CResourceManager.h"
#include "Utils/CXml.h"
#include "Utils/FileUtils.h"
#include "Utils/StringUtils.h"

#include <cstdio>
#include <cstring>
#include <rapidxml/rapidxml.hpp>
#include <vector>

namespace Audio {

namespace {

// The match is exact and case-sensitive, and a missing attribute matches nothing: random="TRUE" or
// random="1" does not count as "true".
bool AttributeIs(rapidxml::xml_node<char>* node, const char* name, const char* value)
{
    rapidxml::xml_attribute<char>* attribute = node->first_attribute(name);
    return attribute && strcmp(attribute->value(), value) == 0;
}
}  // namespace

bool CPlayList::Load(const std::wstring& name)
{
    const std::string path = StringUtils::ConvertToString(name);
    if (!FileUtils::FileExists(path)) {
        fprintf(stderr, "WARNING: CPlayList::Load: cannot open playlist `%s'\n", path.c_str());
        return false;
    }
    const std::string text = FileUtils::ReadFromFile(path);
    // The parser works inside the text it is given, so it needs a writable, zero-terminated copy.
    // Nodes point into this buffer, which must therefore outlive every use of the document.
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    rapidxml::xml_document<char> document;
    std::string reason;
    if (!CXml::ParseInPlace(document, buffer.data(), reason)) {
        fprintf(stderr, "WARNING: CPlayList::Load: playlist `%s' is not well-formed: %s\n", path.c_str(),
                reason.c_str());
        return false;
    }
    rapidxml::xml_node<char>* root = document.first_node("root");
    if (!root) {
        fprintf(stderr, "WARNING: CPlayList::Load: playlist `%s' has no root element\n", path.c_str());
        return false;
    }
    // A playlist without this attribute plays in file order, whatever the constructor was given.
    mRandom = AttributeIs(root, "random", "true");
    if (!AttributeIs(root, "type", "playlist"))
        return false;
    System::Resource::CResourceManager* cache = System::Resource::CResourceManager::GetSingleton();
    for (rapidxml::xml_node<char>* song = root->first_node("song"); song; song = song->next_sibling("song")) {
        rapidxml::xml_attribute<char>* songName = song->first_attribute("name");
        if (!songName)
            continue;
        // One bad song costs only itself; the load fails only if the list ends up with no track.
        if (System::Resource::CMusic* music = cache->GetMusic(songName->value()))
            mSongs.push_back(music);
        else
            fprintf(stderr, "WARNING: CPlayList::Load: song `%s' of playlist `%s' cannot be played, skipped\n",
                    songName->value(), path.c_str());
    }
    return !mSongs.empty();
}

}  // namespace Audio
