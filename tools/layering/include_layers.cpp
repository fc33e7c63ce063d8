// The include graph of src/: "check" holds every include to the layer order and
// the allowed upward includes of an allow-list and prints the largest include
// cycle inside each layer, "cycles" prints the largest include cycle between
// rooms (a room is a header and its source) of the whole tree.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One include edge between two files that both exist under the root. A file that includes the same
// header twice yields two edges.
struct SInclude
{
    std::string mFrom;  // both relative to the source root
    std::string mTo;
};

struct SRule
{
    std::string mFrom;
    std::string mTo;
    // The line of the allow-list the rule came from, for messages about a bad or stale rule.
    int mLine = 0;
    // Set by Check once the rule has excused an upward include; a rule still unset at the end is
    // reported as stale.
    bool mUsed = false;
};

struct SAllowList
{
    // The index is the layer's height, so the order of the layer lines in the allow-list is itself
    // the rule being checked.
    std::vector<std::pair<std::string, std::vector<std::string>>> mLayers;  // lowest first
    std::vector<SRule> mRules;
    // Mutable so that LayerOf can fill it through a const list. The answers hold only while
    // mLayers stays unchanged, so the list must be fully read before the first lookup.
    mutable std::map<std::string, int> mLayerOf;  // the files looked up so far
};

bool IsSource(const fs::path& path)
{
    return path.extension() == ".h" || path.extension() == ".cpp";
}

std::vector<std::string> ListSources(const fs::path& root)
{
    std::vector<std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file() && IsSource(entry.path()))
            files.push_back(entry.path().lexically_relative(root).generic_string());
    // Directory iteration has no specified order; sorting keeps the messages in the same order
    // from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

// A quoted include names a file beside the includer or under the root, one in
// angle brackets a file under the root (the root is on the include path);
// others (system headers) are not the graph's.
std::vector<SInclude> ReadIncludes(const fs::path& root, const std::vector<std::string>& files)
{
    const std::set<std::string> known(files.begin(), files.end());
    // Group 1 is set for the quoted form and group 2 for angle brackets. Lines are read as plain
    // text, so an include under an #if counts whichever way the condition goes.
    const std::regex include(R"re(^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>))re");
    std::vector<SInclude> includes;
    for (const std::string& file : files) {
        std::ifstream in(root / file);
        std::string line;
        while (std::getline(in, line)) {
            std::smatch match;
            if (!std::regex_search(line, match, include))
                continue;
            const bool quoted = match[1].matched;
            const fs::path named(quoted ? match[1].str() : match[2].str());
            // Normalizing folds the dots away so the name can equal a listed one: "../Logic/Map.h"
            // in GUI/CWnd.h becomes "GUI/../Logic/Map.h" and then "Logic/Map.h".
            const std::string beside = (fs::path(file).parent_path() / named).lexically_normal().generic_string();
            const std::string rooted = named.lexically_normal().generic_string();
            // The includer's own directory comes first, as with a compiler, so a file there hides
            // one of the same name under the root.
            if (quoted && known.count(beside))
                includes.push_back({file, beside});
            else if (known.count(rooted))
                includes.push_back({file, rooted});
        }
    }
    return includes;
}

// "Logic" holds everything under it, "GUI/*.h" the headers right in GUI,
// "CGame.*" both files of a room.
bool Matches(const std::string& pattern, const std::string& file)
{
    // The added slash keeps the match to whole directory names: "Logic" takes "Logic/Map.h" but
    // not "LogicTest.h".
    if (pattern.find('*') == std::string::npos)
        return file == pattern || file.compare(0, pattern.size() + 1, pattern + "/") == 0;
    // The glob is turned into a regular expression: "**" may cross directories, a single "*" stays
    // within one, and punctuation is escaped. "CGame.*" becomes "CGame\.[^/]*", which takes
    // CGame.cpp but not GUI/CGame.cpp, since the whole path has to match.
    std::string expression;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '*' && i + 1 < pattern.size() && pattern[i + 1] == '*') {
            expression += ".*";
            // Skips the second star, which would otherwise be translated again as a single one.
            ++i;
        } else if (c == '*')
            expression += "[^/]*";
        else if (std::isalnum(static_cast<unsigned char>(c)) || c == '/' || c == '_' || c == '-')
            expression += c;
        else
            expression += std::string("\\") + c;
    }
    return std::regex_match(file, std::regex(expression));
}

// The most specific pattern wins: the longest one that matches.
int LayerOf(const SAllowList& list, const std::string& file)
{
    const auto known = list.mLayerOf.find(file);
    if (known != list.mLayerOf.end())
        return known->second;
    int layer = -1;
    size_t best = 0;
    // Because of the >=, the later of two equally long matches wins, which favours the higher
    // layer.
    for (size_t i = 0; i < list.mLayers.size(); ++i)
        for (const std::string& pattern : list.mLayers[i].second)
            if (Matches(pattern, file) && pattern.size() >= best) {
                layer = static_cast<int>(i);
                best = pattern.size();
            }
    list.mLayerOf[file] = layer;
    return layer;
}

// A rule's side is a path pattern or "@layer", every file of that layer.
bool RuleMatches(const SAllowList& list, const std::string& side, const std::string& file)
{
    if (side.empty() || side[0] != '@')
        return Matches(side, file);
    const int layer = LayerOf(list, file);
    return layer >= 0 && list.mLayers[layer].first == side.substr(1);
}

// Catches a misspelled "@layer" side. Path patterns pass unchecked; one that matches no upward
// include shows up later as a stale rule.
bool NamesLayer(const SAllowList& list, const std::string& side)
{
    if (side.empty() || side[0] != '@')
        return true;
    for (const auto& [name, patterns] : list.mLayers)
        if (name == side.substr(1))
            return true;
    return false;
}

bool ReadAllowList(const std::string& path, SAllowList& list)
{
    std::ifstream in(path);
    if (!in) {
        fprintf(stderr, "cannot read the allow-list %s\n", path.c_str());
        return false;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // Cuts a trailing comment. Without a '#', find gives npos and substr keeps the whole line.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string keyword;
        if (!(words >> keyword))
            continue;
        if (keyword == "layer") {
            std::string name, pattern;
            words >> name;
            std::vector<std::string> patterns;
            while (words >> pattern)
                patterns.push_back(pattern);
            list.mLayers.emplace_back(name, patterns);
            continue;
        }
        SRule rule;
        std::string arrow;
        if (keyword == "allow" && words >> rule.mFrom >> arrow >> rule.mTo && arrow == "->") {
            rule.mLine = number;
            list.mRules.push_back(rule);
            continue;
        }
        fprintf(stderr, "%s:%d: neither a layer nor an allow line\n", path.c_str(), number);
        return false;
    }
    // Checked only after the whole file is read, so an allow line may stand above the layer line
    // it names.
    for (const SRule& rule : list.mRules)
        for (const std::string& side : {rule.mFrom, rule.mTo})
            if (!NamesLayer(list, side)) {
                fprintf(stderr, "%s:%d: %s names no layer\n", path.c_str(), rule.mLine, side.c_str());
                return false;
            }
    return true;
}

// Only the extension goes and the directory stays: GUI/CWnd.h and GUI/CWnd.cpp both become
// "GUI/CWnd", apart from a CWnd in another directory.
std::string RoomOf(const std::string& file)
{
    return fs::path(file).replace_extension().generic_string();
}

// Tarjan's strongly connected components over the rooms.
std::vector<std::string> LargestCycle(const std::map<std::string, std::set<std::string>>& edges)
{
    std::map<std::string, int> index, low;
    std::vector<std::string> stack;
    std::set<std::string> onStack;
    std::vector<std::string> largest;
    int next = 0;
    // index is the order of discovery, low the earliest room on the stack known to be reachable.
    // With a -> b, b -> a and b -> c, a gets 0 and b gets 1; the edge back to a lowers low[b] to
    // 0. c gets 2 and leaves the stack alone, then a, whose low still equals its index, pops b and
    // itself as a component of two.
    std::function<void(const std::string&)> visit = [&](const std::string& room) {
        index[room] = low[room] = next++;
        stack.push_back(room);
        onStack.insert(room);
        for (const std::string& target : edges.at(room)) {
            if (!index.count(target)) {
                visit(target);
                low[room] = std::min(low[room], low[target]);
            } else if (onStack.count(target)) {
                low[room] = std::min(low[room], index[target]);
            }
        }
        // The room can reach an earlier one, so it stays on the stack for that component's first
        // room to collect.
        if (low[room] != index[room])
            return;
        std::vector<std::string> component;
        std::string member;
        do {
            member = stack.back();
            stack.pop_back();
            onStack.erase(member);
            component.push_back(member);
        } while (member != room);
        if (component.size() > largest.size())
            largest = component;
    };
    // The graph need not be connected, so each room not yet reached starts a search of its own.
    for (const auto& [room, targets] : edges)
        if (!index.count(room))
            visit(room);
    std::sort(largest.begin(), largest.end());
    return largest;
}

// The largest include cycle between the rooms of each layer: a layer's files
// may include each other freely, so this is how tangled a layer is inside.
void PrintLayerCycles(const SAllowList& list, const std::vector<std::string>& files,
                      const std::vector<SInclude>& includes)
{
    std::vector<std::map<std::string, std::set<std::string>>> edges(list.mLayers.size());
    for (const std::string& file : files)
        if (LayerOf(list, file) >= 0)
            edges[LayerOf(list, file)][RoomOf(file)];
    for (const SInclude& include : includes) {
        const int layer = LayerOf(list, include.mFrom);
        // A header and its own source are one room, so the include between them is no edge.
        if (layer >= 0 && layer == LayerOf(list, include.mTo) && RoomOf(include.mFrom) != RoomOf(include.mTo))
            edges[layer][RoomOf(include.mFrom)].insert(RoomOf(include.mTo));
    }
    for (size_t i = 0; i < edges.size(); ++i) {
        const size_t largest = LargestCycle(edges[i]).size();
        printf("layer %s: %zu rooms, largest include cycle %zu rooms\n", list.mLayers[i].first.c_str(),
               edges[i].size(), largest > 1 ? largest : 0);
    }
    // Flushed so that the report comes before the fault total on stderr when both streams go to
    // the same place.
    fflush(stdout);
}

// Returns 0 when the layering holds, 1 for faults and 2 when the allow-list cannot be used. The
// cycle sizes are only printed and do not affect the result.
int Check(const std::string& listPath, const fs::path& root)
{
    SAllowList list;
    if (!ReadAllowList(listPath, list))
        return 2;
    const std::vector<std::string> files = ListSources(root);
    int faults = 0;
    for (const std::string& file : files)
        if (LayerOf(list, file) < 0) {
            fprintf(stderr, "%s is in no layer\n", file.c_str());
            ++faults;
        }
    const std::vector<SInclude> includes = ReadIncludes(root, files);
    for (const SInclude& include : includes) {
        const int from = LayerOf(list, include.mFrom);
        const int to = LayerOf(list, include.mTo);
        // Includes downward or within a layer are free: with Logic as layer 0 and GUI as 1, GUI
        // may include Logic, while the reverse needs a rule. Files in no layer were already
        // counted above.
        if (from < 0 || to <= from)
            continue;
        bool allowed = false;
        // The loop goes on after a match so that every rule covering the include is marked;
        // stopping at the first would report an overlapping rule as stale.
        for (SRule& rule : list.mRules)
            if (RuleMatches(list, rule.mFrom, include.mFrom) && RuleMatches(list, rule.mTo, include.mTo))
                allowed = rule.mUsed = true;
        if (allowed)
            continue;
        fprintf(stderr, "%s includes %s: layer %s may not include layer %s\n", include.mFrom.c_str(),
                include.mTo.c_str(), list.mLayers[from].first.c_str(), list.mLayers[to].first.c_str());
        ++faults;
    }
    // Downward includes never reach the rules, so a rule that matches only those is stale too.
    for (const SRule& rule : list.mRules)
        if (!rule.mUsed) {
            fprintf(stderr, "%s:%d: stale rule, no upward include %s -> %s is left\n", listPath.c_str(), rule.mLine,
                    rule.mFrom.c_str(), rule.mTo.c_str());
            ++faults;
        }
    PrintLayerCycles(list, files, includes);
    if (faults)
        fprintf(stderr, "%d layering faults\n", faults);
    return faults ? 1 : 0;
}

// Needs no allow-list, so cycles that cross layers are found as well, and the size of the cycle
// does not change the exit code.
int Cycles(const fs::path& root, bool listMembers)
{
    const std::vector<std::string> files = ListSources(root);
    std::map<std::string, std::set<std::string>> edges;
    for (const std::string& file : files)
        edges[RoomOf(file)];
    for (const SInclude& include : ReadIncludes(root, files))
        if (RoomOf(include.mFrom) != RoomOf(include.mTo))
            edges[RoomOf(include.mFrom)].insert(RoomOf(include.mTo));
    const std::vector<std::string> largest = LargestCycle(edges);
    printf("rooms: %zu\nlargest include cycle: %zu rooms\n", edges.size(), largest.size() > 1 ? largest.size() : 0);
    if (listMembers)
        for (const std::string& room : largest)
            printf("  %s\n", room.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "check")
        return Check(args[1], args[2]);
    if ((args.size() == 2 || args.size() == 3) && args[0] == "cycles")
        return Cycles(args[1], args.size() == 3 && args[2] == "-v");
    fprintf(stderr, "usage: include_layers check <allow-list> <src-dir>\n"
                    "       include_layers cycles <src-dir> [-v]\n");
    return 2;
}
