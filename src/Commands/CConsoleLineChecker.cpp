/*
 * Loads the "MAN_" help pages from the locale files and treats the usage at the head of each as a
 * small grammar for console lines. CheckTree picks the files, CheckFile pulls the console lines
 * out of one, and Check judges a line: PageOf finds the page, FormsOf cuts out the forms of that
 * command, ParseChoices turns a form into items and MatchSequence tries them on the words. The
 * matcher carries sets of positions instead of backtracking. The constructor fills mPages, and the
 * const methods only read it.
 */
#include "Commands/CConsoleLineChecker.h"

#include "Commands/CCommands.h"
#include "Utils/CXml.h"
#include "Utils/FileUtils.h"
#include "Utils/StringUtils.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <vector>

namespace {

// A usage reads as on the help pages: words name arguments, "a|b" offers
// those words only, "[...]" may be left out, "|" inside it separates choices,
// and "..." after a word or a bracket lets it repeat.
struct SItem
{
    // Read only while mGroup is false; a bracket leaves it empty and keeps its content in
    // mChoices.
    std::string mWord;
    std::vector<std::vector<SItem>> mChoices;  // a bracket's choices
    bool mGroup = false;
    bool mRepeat = false;
};
typedef std::vector<SItem> Sequence;
// Argument indexes at which matching can go on. An index equals the number of words used up so
// far, so the argument count itself is a valid member and means that nothing is left over.
typedef std::set<size_t> Positions;

// The argument names whose words must be numbers.
const std::set<std::string> kNumbers = {"x",      "y",     "value",  "amount", "level",  "slot",
                                        "count",  "points", "score", "factor", "seconds", "width",
                                        "height", "n",     "rotation", "rot",  "trigger-radius", "xp",
                                        "time",   "sway",  "fraction", "left", "top",    "right",
                                        "bottom", "monster", "lair", "player-number"};

std::vector<std::string> Tokens(std::string form)
{
    // Brackets get spaces around them so that they become tokens of their own: "x [y|z]..." gives
    // "x", "[", "y|z", "]", "...". A "|" without spaces stays inside its word and is handled by
    // Fits.
    form = StringUtils::ReplaceAllOccurrences(form, "[", " [ ");
    form = StringUtils::ReplaceAllOccurrences(form, "]", " ] ");
    std::istringstream words(form);
    std::vector<std::string> tokens;
    for (std::string word; words >> word;)
        tokens.push_back(word);
    return tokens;
}

// Reads from token i up to the closing "]" or the end and leaves i on that bracket. The recursive
// call relies on this: the loop's own ++i then steps over the "]" of the inner group. There is at
// least one choice in the result, and an empty one matches no words at all.
std::vector<Sequence> ParseChoices(const std::vector<std::string>& tokens, size_t& i)
{
    std::vector<Sequence> choices(1);
    for (; i < tokens.size() && tokens[i] != "]"; ++i) {
        const std::string& token = tokens[i];
        if (token == "|") {
            choices.emplace_back();
        } else if (token == "...") {
            // A lone "..." belongs to the item before it, usually a bracket just closed; at the
            // start of a choice there is none to mark, so it is dropped.
            if (!choices.back().empty())
                choices.back().back().mRepeat = true;
        } else if (token == "[") {
            SItem group;
            group.mGroup = true;
            group.mChoices = ParseChoices(tokens, ++i);
            choices.back().push_back(group);
        } else {
            SItem word;
            word.mWord = token;
            if (word.mWord.size() > 3 && word.mWord.compare(word.mWord.size() - 3, 3, "...") == 0) {
                word.mWord.erase(word.mWord.size() - 3);
                word.mRepeat = true;
            }
            choices.back().push_back(word);
        }
    }
    return choices;
}

// The whole word must be used up by strtof, so "12" and "-0.5" pass while "12a" and an empty word
// do not.
bool IsNumber(const std::wstring& text)
{
    const std::string narrow = StringUtils::ConvertToString(text);
    char* end = nullptr;
    strtof(narrow.c_str(), &end);
    return !narrow.empty() && end == narrow.c_str() + narrow.size();
}

bool Fits(const std::string& word, const std::wstring& argument)
{
    // A variable or a locale key is filled in when the line runs.
    if (!argument.empty() && argument[0] == L'$')
        return true;
    if (word.find('|') != std::string::npos) {
        for (const std::string& choice : StringUtils::Tokenize(word, '|'))
            if (StringUtils::ConvertToWString(choice) == argument)
                return true;
        return false;
    }
    // An argument name outside kNumbers accepts any word, so a new numeric argument name is
    // checked only once it is listed there.
    return kNumbers.count(word) == 0 || IsNumber(argument);
}

// Declared ahead because the matcher is recursive: MatchOnce calls this for the choices of a
// bracket, and this reaches MatchOnce again through MatchItem.
Positions MatchSequence(const Sequence& sequence, const std::vector<std::wstring>& arguments, Positions at);

// Applies the item exactly once from every position in at and returns where that can end; an empty
// set means that it fits nowhere. The choices of a bracket are all tried and their ends merged.
Positions MatchOnce(const SItem& item, const std::vector<std::wstring>& arguments, const Positions& at)
{
    Positions reached;
    if (item.mGroup) {
        for (const Sequence& choice : item.mChoices) {
            const Positions ends = MatchSequence(choice, arguments, at);
            reached.insert(ends.begin(), ends.end());
        }
        return reached;
    }
    for (size_t position : at)
        if (position < arguments.size() && Fits(item.mWord, arguments[position]))
            reached.insert(position + 1);
    return reached;
}

Positions MatchItem(const SItem& item, const std::vector<std::wstring>& arguments, const Positions& at)
{
    Positions reached = MatchOnce(item, arguments, at);
    // Each round continues only from positions not reached before. That ends the loop even when a
    // repeated bracket can match nothing, since positions never pass the argument count.
    for (Positions fresh = reached; item.mRepeat && !fresh.empty();) {
        Positions next;
        for (size_t position : MatchOnce(item, arguments, fresh))
            if (reached.insert(position).second)
                next.insert(position);
        fresh = next;
    }
    // A bracket may be left out.
    if (item.mGroup)
        reached.insert(at.begin(), at.end());
    return reached;
}

Positions MatchSequence(const Sequence& sequence, const std::vector<std::wstring>& arguments, Positions at)
{
    // For "x y [time]" and the words "3 4" the set goes {0}, {1}, {2}, and stays {2} as the
    // bracket is left out. With "3 4 5" it ends as {2, 3}. Once the set is empty it stays empty.
    for (const SItem& item : sequence)
        at = MatchItem(item, arguments, at);
    return at;
}

// The forms of a page's usage (the text before its first ": ") that belong to
// the command: forms are separated by ", ", " or " and "; " outside brackets;
// a form that opens with the page's command name, or a longer name made from
// it, belongs to that name, and the forms after it too.
std::vector<std::string> FormsOf(const std::string& page, const std::string& command)
{
    const size_t colon = page.find(": ");
    // Without a ": " the whole page counts as usage, less the colons and full stops at its end.
    const std::string usage = page.substr(0, colon == std::string::npos ? page.find_last_not_of(":.") + 1 : colon);
    std::vector<std::string> parts;
    std::string part;
    int depth = 0;
    for (size_t i = 0; i < usage.size(); ++i) {
        const char c = usage[i];
        depth += c == '[' ? 1 : c == ']' ? -1 : 0;
        size_t skip = 0;
        if (depth == 0 && (usage.compare(i, 2, ", ") == 0 || usage.compare(i, 2, "; ") == 0))
            skip = 2;
        else if (depth == 0 && usage.compare(i, 4, " or ") == 0)
            skip = 4;
        if (skip) {
            parts.push_back(part);
            part.clear();
            // The loop's own ++i supplies the last step over the separator.
            i += skip - 1;
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    std::vector<std::string> forms;
    const std::string primary = Tokens(parts[0]).empty() ? std::string() : Tokens(parts[0])[0];
    // The owner carries over from form to form. With "foo x y, foo-at x y rot or name", the
    // command "foo" gets "x y", while "foo-at" gets "x y rot" and also "name", because that last
    // form opens with no command name of its own.
    std::string owner = primary;
    for (std::string& form : parts) {
        std::vector<std::string> tokens = Tokens(form);
        if (!tokens.empty() && (tokens[0] == primary || tokens[0].compare(0, primary.size() + 1, primary + "-") == 0)) {
            owner = tokens[0];
            form = form.substr(form.find(tokens[0]) + tokens[0].size());
        }
        if (owner == command)
            forms.push_back(StringUtils::TrimWhiteSpaces(form));
    }
    return forms;
}

// Builds the key as mPages stores it: "spawn-rot" becomes "MAN_SPAWN_ROT".
std::string HelpKey(const std::wstring& command)
{
    std::string key = "MAN_" + StringUtils::ToUpper(StringUtils::ConvertToString(command));
    for (char& c : key)
        if (c == '-')
            c = '_';
    return key;
}

bool IsComment(const std::wstring& line)
{
    // Block brackets stand alone on their line and take no arguments, so they are passed over like
    // blank lines and "#" remarks.
    return line.empty() || line[0] == L'#' || line == L"[" || line == L"]";
}

// Visits every element below the node in document order, a parent before its children, but not the
// node itself. The node must not be null.
void ForEachElement(rapidxml::xml_node<char>* node, const std::function<void(rapidxml::xml_node<char>*)>& visit)
{
    for (rapidxml::xml_node<char>* child = node->first_node(); child; child = child->next_sibling()) {
        if (child->type() != rapidxml::node_element)
            continue;
        visit(child);
        ForEachElement(child, visit);
    }
}

// Templates and abilities hold no story; what the resource walk leaves out
// (old files, the old maps) stays unread here too.
bool MayHoldStory(const std::string& path)
{
    // The length test comes first because size() - 4 would wrap around on a shorter path.
    if (path.size() < 4 || path.compare(path.size() - 4, 4, ".xml") != 0)
        return false;
    for (const char* skipped : {"/old", "data/maps/quorl", "/physicals/", "/player/", "/loots/", "/abilities/"})
        if (path.find(skipped) != std::string::npos)
            return false;
    return true;
}

}  // namespace

CConsoleLineChecker::CConsoleLineChecker(const std::string& localeDirectory)
{
    for (const std::string& path : FileUtils::ListFilesInTree(localeDirectory)) {
        if (path.size() < 4 || path.compare(path.size() - 4, 4, ".xml") != 0)
            continue;
        CXml xml(path, "root");
        if (!xml.GetRootNode())
            continue;
        for (rapidxml::xml_node<char>* entry = xml.GetChild(nullptr, "entry"); entry;
             entry = xml.GetSibl(entry, "entry")) {
            rapidxml::xml_node<char>* key = xml.GetChild(entry, "key");
            rapidxml::xml_node<char>* value = xml.GetChild(entry, "value");
            // Keys are stored without the "$" that command tables put before them. If two files
            // define the same key, the one listed later replaces the earlier text.
            if (key && value && xml.GetString(key, "").compare(0, 4, "MAN_") == 0)
                mPages[xml.GetString(key, "")] = xml.GetString(value, "");
        }
    }
}

const std::string* CConsoleLineChecker::PageOf(const std::wstring& command) const
{
    // Drops the last hyphenated part until a page is found or the name runs out. A page found this
    // way need not mention the command; FormsOf then returns no forms for it.
    for (std::wstring name = command; !name.empty();) {
        auto found = mPages.find(HelpKey(name));
        if (found != mPages.end())
            return &found->second;
        const size_t hyphen = name.rfind(L'-');
        name = hyphen == std::wstring::npos ? std::wstring() : name.substr(0, hyphen);
    }
    return nullptr;
}

std::string CConsoleLineChecker::UsageOf(const std::wstring& command) const
{
    const std::string* page = PageOf(command);
    std::string usage;
    for (const std::string& form : page ? FormsOf(*page, StringUtils::ConvertToString(command))
                                        : std::vector<std::string>())
        usage += StringUtils::ConvertToString(command) + (form.empty() ? "" : " ") + form + "\n";
    return usage;
}

std::string CConsoleLineChecker::Check(const std::wstring& line) const
{
    std::vector<std::wstring> words = CCommands::SplitWords(line);
    if (words.empty())
        return std::string();
    const std::string command = StringUtils::ConvertToString(words[0]);
    const std::string* page = PageOf(words[0]);
    const std::vector<std::string> forms = page ? FormsOf(*page, command) : std::vector<std::string>();
    // Covers both a missing page and a shared page on which no form belongs to this command.
    if (forms.empty())
        return "names no command with a help page";
    // With the command's name gone, position 0 is the first argument, which is where matching
    // starts.
    words.erase(words.begin());
    for (const std::string& form : forms) {
        size_t i = 0;
        const std::vector<Sequence> choices = ParseChoices(Tokens(form), i);
        // One choice that can end exactly at the word count is enough. Reaching only a smaller
        // position means that words are left over, and the line does not fit.
        for (const Sequence& choice : choices)
            if (MatchSequence(choice, words, {0}).count(words.size()))
                return std::string();
    }
    std::string usage;
    for (const std::string& form : forms)
        usage += (usage.empty() ? "" : "; ") + command + (form.empty() ? "" : " ") + form;
    return "does not fit the usage " + usage;
}

int CConsoleLineChecker::CheckFile(const std::string& path) const
{
    std::unique_ptr<CXml> xml(new CXml(path, "root"));
    std::string kind = xml->GetRootNode() ? xml->GetString(nullptr, "type") : std::string();
    // A file that failed with an error is not tried again as a map; its kind stays empty and it
    // counts no errors here. The same return below also guarantees a root node for the walk.
    if (!xml->GetRootNode() && xml->GetError().empty()) {
        xml.reset(new CXml(path, "map"));
        kind = xml->GetRootNode() ? "map" : "";
    }
    if (kind != "quest" && kind != "dialog" && kind != "cutscene" && kind != "map")
        return 0;
    int errors = 0;
    auto check = [&](rapidxml::xml_node<char>* node, const std::string& text) {
        std::istringstream lines(text);
        for (std::string narrow; std::getline(lines, narrow);) {
            // The trimmed wide form is what gets checked; the narrow one is kept for the message.
            const std::wstring line = StringUtils::TrimWhiteSpacesW(StringUtils::ReinterpretFromUTF8(narrow));
            const std::string why = IsComment(line) ? std::string() : Check(line);
            if (why.empty())
                continue;
            fprintf(stderr, "ERROR: %s: the console line `%s' %s\n", xml->Where(node).c_str(),
                    StringUtils::TrimWhiteSpaces(narrow).c_str(), why.c_str());
            ++errors;
        }
    };
    // In a quest, an "action" element is checked by its own text whatever its type; other elements
    // count only with type "console" and a "text" child.
    ForEachElement(xml->GetRootNode(), [&](rapidxml::xml_node<char>* element) {
        // Quest actions are one line each; a console effect holds lines of its own.
        if (kind == "quest" && std::string(element->name()) == "action")
            check(element, xml->GetString(element, ""));
        else if (xml->GetString(element, "type") == "console")
            if (rapidxml::xml_node<char>* text = xml->GetChild(element, "text"))
                check(text, xml->GetString(text, ""));
    });
    return errors;
}

int CConsoleLineChecker::CheckTree(const std::string& directory) const
{
    int errors = 0;
    for (const std::string& path : FileUtils::ListFilesInTree(directory))
        if (MayHoldStory(path))
            errors += CheckFile(path);
    return errors;
}
