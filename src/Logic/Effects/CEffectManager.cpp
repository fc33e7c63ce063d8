/*
 * Turns effect elements into runs of consecutive nodes in mNodes, and writes console effects back
 * as text. LoadEffect drives the work: ParseEffect appends nodes depth first, Compile then records
 * where each run ends, and last the queued emitters and summoners load themselves. A run starts
 * with its type node and its parts are found by distance from there, so parsing has to append
 * nodes in exactly the order that Compile and GetParamNode count on. Nodes hold raw pointers to
 * strings, line lists and objects, which mOwned keeps alive.
 */
#include "Logic/Effects/CEffectManager.h"

#include "Commands/CCommands.h"
#include "Logic/Effects/CComputedValueFactory.h"
#include "Logic/Effects/CEffectHandle.h"
#include "Logic/Effects/EffectObjectKinds.h"
#include "Logic/Effects/IDefferedLoadable.h"
#include "Logic/PhysicalCategories.h"
#include "Logic/Stats/DamageTypes.h"
#include "Utils/CXml.h"
#include "Utils/DataPaths.h"
#include "Utils/StringUtils.h"
#include "Utils/XmlEscape.h"

#include <algorithm>
#include <cstdio>

using namespace EffectTypes;

namespace {
const std::vector<std::wstring> kNoLines;

// Parameters listed here are kept as a CComputedValue in mComputed, to be worked out at use; the
// others are settled while parsing.
bool IsComputed(ParamType param)
{
    return param == ptTime || param == ptRecast || param == ptArea || param == ptChance || param == ptAmount
           || param == ptOffsetX || param == ptOffsetY;
}

// Attribute text of an element that may be missing (a null node would read the root).
std::string ValueOf(CXml& xml, rapidxml::xml_node<char>* node)
{
    return node ? xml.GetString(node, "value") : std::string();
}

// Trimmed first, so an indented bracket counts as a marker too, while a command that merely
// contains a bracket does not.
bool IsBlockMarker(const std::string& line)
{
    const std::string trimmed = StringUtils::TrimWhiteSpaces(line);
    return trimmed == "[" || trimmed == "]";
}
}  // namespace

CEffectManager::CEffectManager()
{
    fprintf(stderr, "CEffectManager::CEffectManager()\n");
    BuildData();
    // Past this size the vector moves its nodes when it grows. Keep offsets across an Append, not
    // references or pointers to nodes.
    mNodes.reserve(2000);
    Effects::RegisterEffectObjectKinds(*this);
}

CEffectManager::~CEffectManager() { fprintf(stderr, "CEffectManager::~CEffectManager()\n"); }

// Each object is stored with a deleter that remembers T, since deleting through a plain void
// pointer would run no destructor. When T is a base class, as for the deferred objects, its
// destructor has to be virtual.
template <typename T>
T* CEffectManager::Own(T* object)
{
    mOwned.emplace_back(object, [](void* p) { delete static_cast<T*>(p); });
    return object;
}

int CEffectManager::Append(const std::string& file, int value)
{
    mNodes.emplace_back();
    mNodes.back().mFile = file;
    mNodes.back().SetInt(value);
    return static_cast<int>(mNodes.size()) - 1;
}

int CEffectManager::AppendObject(const std::string& file, void* object)
{
    const int offset = Append(file, 0);
    mNodes[offset].SetObject(object);
    return offset;
}

CEffectHandle* CEffectManager::LoadEffect(CXml& xml, rapidxml::xml_node<char>* node)
{
    if (!node)
        return nullptr;
    // The next node appended is this effect's type node, so the size before parsing is the offset
    // the handle will carry.
    const int offset = static_cast<int>(mNodes.size());
    if (!ParseEffect(xml, node)) {
        fprintf(stderr, "WARNING: Effect parsing aborted\n");
        // The queued elements point into this document and must not be left for a later call. The
        // objects themselves stay in mOwned.
        mDeferred.clear();
        mDeferredNodes.clear();
        return nullptr;
    }
    // Deferred objects wait until the run is complete: nodes appended by their own effects would
    // otherwise land between this effect's parameters and shift the offsets.
    Compile(offset);
    // A Load may load effects of its own, which queue further objects.
    while (!mDeferred.empty()) {
        // The batch is moved to locals before any Load runs, because a nested LoadEffect fills,
        // drains or clears the same two queues. The rest of this batch is then untouched by it.
        std::vector<IDefferedLoadable*> objects;
        std::vector<rapidxml::xml_node<char>*> elements;
        objects.swap(mDeferred);
        elements.swap(mDeferredNodes);
        for (size_t i = 0; i < objects.size(); ++i)
            objects[i]->Load(xml, elements[i]);
    }
    return new CEffectHandle(offset);
}

bool CEffectManager::ParseEffect(CXml& xml, rapidxml::xml_node<char>* node)
{
    const std::string& file = xml.GetFileName();
    const EffectType type = parseEffect(StringUtils::ConvertToWString(xml.GetString(node, "type")), file);
    const int offset = Append(file, type);
    const std::string tag = xml.GetString(node, "tag");
    // Entered before the children are parsed, so a jump inside this effect finds the tag and is
    // recognised as a loop. If a tag is used twice, the later effect takes it over.
    if (!tag.empty())
        mTags[tag] = offset;
    // Popped again below whether or not the parsing succeeds; an early return in between would
    // leave this effect marked as open.
    mOpenEffects.push_back(offset);
    bool parsed = true;
    switch (type) {
    case etConsole:
        // Restricted by where the lines come from: a file that is not the
        // game's own, or text a save game (or another restricted line) gave.
        if (IsForeign(file))
            mRestrictedConsole.insert(offset);
        parsed = ParseConsole(xml, node);
        break;
    case etSound: ParseSound(xml, node); break;
    case etList: parsed = ParseList(xml, node); break;
    default: parsed = ParseParams(xml, node, type); break;
    }
    mOpenEffects.pop_back();
    return parsed;
}

// Asked once, while parsing, and remembered by offset, so an effect keeps its status however the
// running command changes later. Text in memory is not restricted when no CCommands exists.
bool CEffectManager::IsForeign(const std::string& file)
{
    if (file == CXml::kInMemory)
        return CCommands::Exists() && CCommands::GetSingleton()->IsRunningSaveGame();
    return !DataPaths::IsGameData(file);
}

bool CEffectManager::ParseConsole(CXml& xml, rapidxml::xml_node<char>* node)
{
    rapidxml::xml_node<char>* text = xml.GetChild(node, "text");
    std::wstring content = StringUtils::ReinterpretFromUTF8(text ? xml.GetString(text, "") : std::string());
    int count = 0;
    std::unique_ptr<std::wstring[]> pieces = StringUtils::WSplit(content, L'\n', &count);
    // A console effect is three nodes however many lines it has: type, line count and this list.
    // Compile and GetConsoleLines both rely on the list being at offset + 2.
    auto* lines = Own(new std::vector<std::wstring>(pieces.get(), pieces.get() + count));
    Append(xml.GetFileName(), count);
    AppendObject(xml.GetFileName(), lines);
    return true;
}

void CEffectManager::ParseSound(CXml& xml, rapidxml::xml_node<char>* node)
{
    // The count grows as names are found, and is reached by index each time because appending may
    // move the nodes. Two names give type, 2, name, name, which ends at offset + 3.
    const int countNode = Append(xml.GetFileName(), 0);
    for (auto* name = xml.GetChild(node, "name"); name; name = xml.GetSibl(name, "name")) {
        mNodes[countNode].SetInt(mNodes[countNode].GetInt() + 1);
        AppendObject(xml.GetFileName(), Own(new std::string(ValueOf(xml, name))));
    }
}

bool CEffectManager::ParseList(CXml& xml, rapidxml::xml_node<char>* node)
{
    const int countNode = Append(xml.GetFileName(), 0);
    bool ok = true;
    int count = 0;
    for (auto* child = xml.GetChild(node, "effect"); child; child = xml.GetSibl(child, "effect")) {
        ++count;
        // After the first failure the remaining children are skipped; the false result travels up
        // and makes LoadEffect drop the whole effect.
        if (ok)
            ok = ParseEffect(xml, child);
    }
    if (!ok) {
        fprintf(stderr, "WARNING: Failed to parse sub-effects for list effect in %s\n", xml.GetFileName().c_str());
        count = 0;
    }
    mNodes[countNode].SetInt(count);
    return ok;
}

bool CEffectManager::ParseParams(CXml& xml, rapidxml::xml_node<char>* node, EffectType type)
{
    // The order of availableParams fixes each parameter's place. ParseParam appends exactly one
    // node per call, even for a missing element, so the places stay the same whatever the file
    // leaves out. A new case must keep to that.
    for (ParamType param : availableParams(type)) {
        rapidxml::xml_node<char>* child = xml.GetChild(node, paramName(param));
        if (param != ptEffect) {
            ParseParam(xml, child, type, param);
            continue;
        }
        if (!child) {
            fprintf(stderr, "WARNING: Failed to find sub-effect for %ls, in %s\n", effectName(type).c_str(),
                    xml.GetFileName().c_str());
            Append(xml.GetFileName(), 0);
            return false;
        }
        // "effect" is always the last parameter: the nested run takes its place.
        return ParseEffect(xml, child);
    }
    return true;
}

void CEffectManager::ParseParam(CXml& xml, rapidxml::xml_node<char>* child, EffectType type, ParamType param)
{
    const std::string& file = xml.GetFileName();
    if (IsComputed(param)) {
        const int offset = Append(file, 0);
        mNodes[offset].mComputed = CComputedValueFactory::Parse(xml, child, 0);
        return;
    }
    switch (param) {
    case ptFilter: Append(file, child ? ParsePhysicalFilter(ValueOf(xml, child), xml.Where(child)) : 0); break;
    case ptAspect: Append(file, child ? xml.GetAspect(child, "value") : noAspect); break;
    case ptDamageType:
        Append(file, child ? DamageTypes::ParseDamageType(StringUtils::ConvertToWString(ValueOf(xml, child)))
                           : DamageTypes::dtPhysical);
        break;
    // Only the element's presence counts: with a value of "0" it still stores 1.
    case ptShowAmount: Append(file, child ? 1 : 0); break;
    case ptName:
        // In a jump the name is a tag, replaced by its offset right here. Only effects whose
        // parsing has already begun can be found, so a jump cannot name one further on in the
        // file. An unknown tag stores -1 and does not fail the parse.
        if (type == etJump) {
            const std::string tag = ValueOf(xml, child);
            int target = FindTag(tag);
            if (target < 0)
                fprintf(stderr, "WARNING: can't find tag \"%s\"in %s\n", tag.c_str(), file.c_str());
            // A jump into an effect that encloses it would perform itself without end.
            if (target >= 0 && std::find(mOpenEffects.begin(), mOpenEffects.end(), target) != mOpenEffects.end()) {
                fprintf(stderr, "ERROR: jump to tag \"%s\" inside its own effect in %s: a loop, the jump does nothing\n",
                        tag.c_str(), file.c_str());
                target = -1;
            }
            Append(file, target);
            break;
        }
        AppendObject(file, Own(new std::string(ValueOf(xml, child))));
        break;
    case ptTree:
    case ptCode: AppendObject(file, Own(new std::string(ValueOf(xml, child)))); break;
    case ptEmitter:
    case ptSummoner: {
        // Makers have to be registered before effects are loaded: without one the node holds null,
        // nothing is queued, and a later registration does not fill it in.
        auto maker = mDeferredMakers.find(param);
        IDefferedLoadable* object = maker != mDeferredMakers.end() ? Own(maker->second()) : nullptr;
        AppendObject(file, object);
        if (object) {
            mDeferred.push_back(object);
            mDeferredNodes.push_back(child);
        }
        break;
    }
    case ptTargetChooser: {
        void* chooser = nullptr;
        // The reader runs in the middle of this effect's run, so it must not append nodes itself;
        // they would push the following parameters out of place.
        if (mTargetChooserReader) {
            mOwned.push_back(mTargetChooserReader(xml, child));
            chooser = mOwned.back().get();
        }
        AppendObject(file, chooser);
        break;
    }
    default: Append(file, 0); break;
    }
}

// Works on finished runs only, since it reads counts and types back from the nodes. A list at 0
// with two console effects has them at 2 to 4 and 5 to 7, so their last nodes are 4 and 7, and the
// list's is 7 as well. An empty list ends at its count node.
int CEffectManager::Compile(int offset)
{
    SEffectNode& node = mNodes[offset];
    const EffectType type = static_cast<EffectType>(node.GetInt());
    int last;
    if (type == etConsole) {
        last = offset + 2;
    } else if (type == etSound) {
        last = offset + 1 + mNodes[offset + 1].GetInt();
    } else if (type == etList) {
        const int count = mNodes[offset + 1].GetInt();
        last = offset + 1;
        int next = offset + 2;
        for (int i = 0; i < count; ++i) {
            last = Compile(next);
            next = last + 1;
        }
    } else if (hasParam(type, ptEffect)) {
        // The nested effect closes the run, so both share the same last node.
        last = Compile(offset + paramOffset(type, ptEffect));
    } else {
        last = offset + totalStaticOffset(type);
    }
    mNodes[offset].mLast = last;
    return last;
}

SEffectNode& CEffectManager::GetParamNode(int offset, ParamType param)
{
    return mNodes[offset + paramOffset(GetType(offset), param)];
}

EffectType CEffectManager::GetType(int offset) const { return static_cast<EffectType>(mNodes[offset].GetInt()); }

const std::vector<std::wstring>& CEffectManager::GetConsoleLines(int offset) const
{
    // Other types hold something else at offset + 2, so they get a shared empty list, which
    // outlives the call as the returned reference requires.
    if (GetType(offset) != etConsole)
        return kNoLines;
    return *mNodes[offset + 2].GetObject<std::vector<std::wstring>>();
}

int CEffectManager::FindTag(const std::string& tag) const
{
    auto found = mTags.find(tag);
    return found != mTags.end() ? found->second : -1;
}

void CEffectManager::SetDeferredMaker(ParamType param, DeferredMaker maker) { mDeferredMakers[param] = maker; }

CEffectHandle* CEffectManager::LoadConsoleFriendly(const std::string& text)
{
    // "give~gold;heal" becomes a block of four lines: "[", "give gold", "heal" and "]". A single
    // command gets no brackets.
    std::string commands = StringUtils::ReplaceAllOccurrences(text, "~", " ");
    if (commands.find(';') != std::string::npos)
        commands = "[\n" + StringUtils::ReplaceAllOccurrences(commands, ";", "\n") + "\n]";
    // Escaped, so commands holding "<" or "&" survive the trip through the document.
    CXml xml("<effect type=\"console\"><text>" + EscapeXmlAttribute(commands) + "</text></effect>");
    // The document ends with this call, which works because LoadEffect empties the deferred queue
    // before it returns.
    return LoadEffect(xml, xml.GetRootNode());
}

std::vector<std::string> CEffectManager::CommandLines(int offset) const
{
    std::vector<std::string> lines;
    for (const std::wstring& line : GetConsoleLines(offset)) {
        const std::string narrow = StringUtils::ConvertToString(line);
        if (!IsBlockMarker(narrow))
            lines.push_back(narrow);
    }
    return lines;
}

std::string CEffectManager::SerializeConsoleFriendly(int offset)
{
    if (GetType(offset) != etConsole) {
        fprintf(stderr, "warning: trying to serialize effect of non-console type (not implemented)\n");
        return std::string();
    }
    std::string joined;
    for (const std::string& line : CommandLines(offset))
        joined += line + "\n";
    // Trimmed before newlines turn into ";", or the last line's newline would leave a ";" at the
    // end. Tabs are dropped, so "give gold" and a tab-indented "heal" give "give~gold;heal", which
    // LoadConsoleFriendly can read back.
    std::string result = StringUtils::TrimWhiteSpaces(joined);
    if (result.empty())
        return result;
    result = StringUtils::ReplaceAllOccurrences(result, " ", "~");
    std::string out;
    for (char c : result) {
        if (c == '\t')
            continue;
        out += c == '\n' ? ';' : c;
    }
    return out;
}

void CEffectManager::Serialize(int offset, std::ostream& out, int indent)
{
    const std::string prefix(indent + 1, '\t');
    if (GetType(offset) != etConsole) {
        out << prefix << "<!-- CCondition::Serialize is not fully implemented! -->\n";
        return;
    }
    // The opening bracket continues the line the caller has begun, and the closing one is left
    // without a newline. The brackets are written even when there are no commands.
    out << "[\n";
    // Lines are trimmed: the prefix gives the indentation, and a round trip keeps it.
    for (const std::string& line : CommandLines(offset)) {
        const std::string command = StringUtils::TrimWhiteSpaces(line);
        if (!command.empty())
            out << prefix << EscapeXmlAttribute(command) << "\n";
    }
    out << prefix << "]";
}

// Makers, the chooser reader and external actions stay registered, so effects can be loaded again
// at once. Offsets start from 0 again, so tags and restricted entries have to go with the nodes.
void CEffectManager::Reset()
{
    mNodes.clear();
    mDeferred.clear();
    mDeferredNodes.clear();
    mTags.clear();
    mOpenEffects.clear();
    mRestrictedConsole.clear();
    mOwned.clear();
}
