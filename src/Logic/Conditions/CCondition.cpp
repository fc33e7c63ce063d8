/*
 * Answers one yes-or-no question about the running map and can remember that the answer was once
 * yes. Evaluate asks the world, Check stores the result in mHolds and latches it in mEverHeld, and
 * SpecificCheck turns the two into the four kinds of check. Once and never conditions register
 * with the manager when loaded, after which IsTriggered gives the stored result instead of asking
 * anew. The same condition can be written as XML or as a short line of pieces divided by
 * semicolons, and only the line carries the latch.
 */
#include "Logic/Conditions/CCondition.h"

#include "Logic/CPhysicalManager.h"
#include "Logic/Conditions/CConditionManager.h"
#include "Logic/MapObjects/CDynamicRegion.h"
#include "Logic/PhysicalCategories.h"
#include "Map/CMapManager.h"
#include "SceneManager/CQuadTreeSceneManager.h"
#include "Utils/CXml.h"
#include "Utils/StringUtils.h"

#include <cstdio>
#include <sstream>

// Words are turned into enum values by their index and back again, so both tables must keep the
// order of their enums.
const char* const CCondition::ConditionTypeNames[CCondition::ConditionTypeCount] = {
    "none", "clear", "time-elapsed", "region-triggered", "killed"};
const char* const CCondition::SpecificCheckTypeNames[CCondition::SpecificCheckTypeCount] = {"is", "isnt", "once",
                                                                                           "never"};

namespace {
// Entries 1 and up first, then entry 0; -1 when none matches.
int FindConditionWord(const char* const* words, int count, const std::string& word)
{
    for (int i = 1; i < count; ++i)
        if (word == words[i])
            return i;
    return word == words[0] ? 0 : -1;
}

void WriteTabs(std::ostream& out, int count)
{
    for (int i = 0; i < count; ++i)
        out << '\t';
}

// Readers that do not know it ignore a fourth piece.
const char* const HeldWord = "held";

// Object ids are narrow in data and wide in the object manager: byte by byte.
std::wstring WidenObjectId(const std::string& id) { return StringUtils::ConvertToWString(id); }
}  // namespace

CCondition::CCondition()
    : mType(ctNone), mFilter(0), mTime(0.0f), mCheckType(sctIs), mEverHeld(false), mHolds(false), mIndex(-1)
{
}

// The manager was given a bare pointer to this object, so it must be taken out before the memory
// goes.
CCondition::~CCondition()
{
    fprintf(stderr, "~CCondition() at %p\n", static_cast<void*>(this));
    Unregister();
    mRegion = nullptr;
}

// Resets the filter too, so it must run before LoadParam; a clear condition without a parameter
// then asks about hostiles.
void CCondition::SetType(ConditionType type)
{
    mType = type;
    mFilter = type == ctClear ? HostilesFilter : 0;
}

int CCondition::ParseConditionType(const std::string& word)
{
    const int found = FindConditionWord(ConditionTypeNames, ConditionTypeCount, word);
    if (found >= 0)
        return found;
    // An unknown word is no failure: the condition becomes ctNone, which never holds.
    fprintf(stderr, "WARNING: unable to parse condition type: %s\n", word.c_str());
    return ctNone;
}

int CCondition::ParseSpecificCheckType(const std::string& word)
{
    const int found = FindConditionWord(SpecificCheckTypeNames, SpecificCheckTypeCount, word);
    if (found >= 0)
        return found;
    fprintf(stderr, "WARNING: unable to check type: %s\n", word.c_str());
    return sctIs;
}

void CCondition::Load(CXml& xml, rapidxml::xml_node<char>* node)
{
    rapidxml::xml_node<char>* type = xml.GetChild(node, "type");
    SetType(static_cast<ConditionType>(ParseConditionType(type ? xml.GetString(type, "") : std::string())));
    if (rapidxml::xml_node<char>* param = xml.GetChild(node, "param"))
        LoadParam(xml.GetString(param, ""));
    mCheckType = ParseSpecificCheckType(xml.GetString(node, "check"));
    // These two kinds depend on the past, so they need checks even while nobody asks.
    if (mCheckType == sctOnce || mCheckType == sctNever)
        Register();
}

// Reads check, type, parameter and latch in that order: "once;killed;rat;held" gives a once
// condition on the object "rat" that already counts as fulfilled. With fewer than two pieces it
// returns false and changes nothing.
bool CCondition::LoadConsoleFriendly(const std::string& text)
{
    const std::vector<std::string> pieces = StringUtils::Explode(text, ";");
    if (pieces.size() < 2)
        return false;
    mCheckType = ParseSpecificCheckType(pieces[0]);
    SetType(static_cast<ConditionType>(ParseConditionType(pieces[1])));
    if (pieces.size() >= 3)
        LoadParam(pieces[2]);
    if (mCheckType == sctOnce || mCheckType == sctNever) {
        Register();
        if (pieces.size() >= 4 && pieces[3] == HeldWord)
            mEverHeld = true;
    }
    return true;
}

void CCondition::LoadParam(const std::string& text)
{
    // An empty parameter keeps what is set, which for a clear condition is the filter from
    // SetType.
    if (text.empty())
        return;
    switch (mType) {
    case ctClear: mFilter = ParsePhysicalFilter(text); break;
    case ctTimeElapsed: StringUtils::FromString<float>(text, mTime); break;
    case ctRegionTriggered:
    case ctKilled: mId = text; break;
    default: break;
    }
}

std::string CCondition::ParamText() const
{
    switch (mType) {
    // An empty mask writes as the empty text, which would read back as hostiles.
    case ctClear: return mFilter == 0 ? "none" : SerializePhysicalFilter(mFilter);
    case ctTimeElapsed: {
        std::ostringstream stream;
        stream << mTime;
        return stream.str();
    }
    case ctRegionTriggered:
    case ctKilled: return mId;
    default: return std::string();
    }
}

std::string CCondition::SerializeConsoleFriendly() const
{
    std::string text = std::string(SpecificCheckTypeNames[mCheckType]) + ";" + ConditionTypeNames[mType];
    // A latched condition of type none still writes its empty parameter, as in "once;none;;held",
    // so that the last word stays the fourth piece.
    if (mType != ctNone || HasLatched())
        text += ";" + ParamText();
    if (HasLatched())
        text += std::string(";") + HeldWord;
    return text;
}

// Writes the elements and the attribute that Load reads.
void CCondition::Serialize(std::ostream& out, int indent) const
{
    WriteTabs(out, indent);
    out << "<cond check=\"" << SpecificCheckTypeNames[mCheckType] << "\">\n";
    WriteTabs(out, indent + 1);
    out << "<type>" << ConditionTypeNames[mType] << "</type>\n";
    if (mType != ctNone)
        SerializeParam(out, indent + 1);
    WriteTabs(out, indent);
    out << "</cond>\n";
}

void CCondition::SerializeParam(std::ostream& out, int indent) const
{
    WriteTabs(out, indent);
    out << "<param>" << ParamText() << "</param>\n";
}

bool CCondition::Evaluate()
{
    switch (mType) {
    case ctClear: return !Map::CMapManager::GetSingleton()->GetSceneManager()->ContainsPhysicals(mFilter);
    // Strictly later: with a time of 30 the condition does not yet hold at exactly 30.
    case ctTimeElapsed: return Map::CMapManager::GetSingleton()->GetTimeOnMap() > mTime;
    case ctRegionTriggered: {
        // The region is looked up until it is found and then kept. Only this dynamic_cast fills
        // mRegion, so the static casts below are enough.
        if (!mRegion)
            mRegion = dynamic_cast<CDynamicRegion*>(CPhysicalManager::GetSingleton()->GetPhysicalById(WidenObjectId(mId)));
        CDynamicRegion* region = static_cast<CDynamicRegion*>(static_cast<CPhysical*>(mRegion));
        return region && region->IsTriggered();
    }
    case ctKilled: {
        // Looked up afresh each time. Once the object has left the manager the answer is false
        // again, so from then on only the latch knows of the kill.
        CPhysical* physical = CPhysicalManager::GetSingleton()->GetPhysicalById(WidenObjectId(mId));
        // An actor without a death animation is only marked, and gone the next frame.
        return physical && (physical->IsDead() || physical->IsMarkedForDelete());
    }
    default: return false;
    }
}

void CCondition::Check()
{
    const bool value = Evaluate();
    // The latch only rises here; a later false lowers mHolds but not mEverHeld.
    if (!mEverHeld)
        mEverHeld = value;
    mHolds = value;
}

void CCondition::TryCheck(float) { Check(); }

bool CCondition::IsTriggered()
{
    // Unregistered conditions are evaluated on the spot. A registered one gives the result of its
    // last Check, false before the first.
    if (mIndex < 0)
        Check();
    return mHolds;
}

// For results of false, true, false in turn, once answers false, true, true; never answers true,
// false, false; isnt answers true, false, true. The kind comes from the caller, not from
// mCheckType.
bool CCondition::SpecificCheck(int kind)
{
    switch (kind) {
    case sctIsnt: return !IsTriggered();
    case sctOnce: {
        if (mEverHeld)
            return true;
        const bool value = IsTriggered();
        mEverHeld = value;
        return value;
    }
    case sctNever: {
        if (mEverHeld)
            return false;
        const bool value = IsTriggered();
        mEverHeld = value;
        return !value;
    }
    default: return IsTriggered();
    }
}

void CCondition::Register()
{
    // A second registration would overwrite the index and leave the first entry without an owner
    // to remove it.
    if (mIndex >= 0)
        return;
    mIndex = CConditionManager::GetSingleton()->RegisterCondition(this);
}

void CCondition::Unregister()
{
    // Also keeps a condition destroyed at exit from making the manager again.
    if (mIndex >= 0)
        CConditionManager::GetSingleton()->UnregisterCondition(mIndex);
}

// Dropping the region makes the next evaluation look its id up again; the registration stays.
void CCondition::Reset()
{
    ClearTriggered();
    mRegion = nullptr;
}

void CCondition::ClearTriggered()
{
    mEverHeld = false;
    mHolds = false;
}
