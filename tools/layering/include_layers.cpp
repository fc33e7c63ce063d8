// The quoted-include graph of src/: "check" holds every include to the layer
// order and the allowed upward includes of an allow-list, "cycles" prints the
// largest include cycle between rooms (a room is a header and its source).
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

struct SInclude
{
    std::string mFrom;  // both relative to the source root
    std::string mTo;
};

struct SRule
{
    std::string mFrom;
    std::string mTo;
    int mLine = 0;
    bool mUsed = false;
};

struct SAllowList
{
    std::vector<std::pair<std::string, std::vector<std::string>>> mLayers;  // lowest first
    std::vector<SRule> mRules;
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
    std::sort(files.begin(), files.end());
    return files;
}

// An include names a file beside the includer or under the root; others
// (system headers in quotes) are not the graph's.
std::vector<SInclude> ReadIncludes(const fs::path& root, const std::vector<std::string>& files)
{
    const std::set<std::string> known(files.begin(), files.end());
    const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<SInclude> includes;
    for (const std::string& file : files) {
        std::ifstream in(root / file);
        std::string line;
        while (std::getline(in, line)) {
            std::smatch match;
            if (!std::regex_search(line, match, include))
                continue;
            const fs::path named(match[1].str());
            const std::string beside = (fs::path(file).parent_path() / named).lexically_normal().generic_string();
            const std::string rooted = named.lexically_normal().generic_string();
            if (known.count(beside))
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
    if (pattern.find('*') == std::string::npos)
        return file == pattern || file.compare(0, pattern.size() + 1, pattern + "/") == 0;
    std::string expression;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '*' && i + 1 < pattern.size() && pattern[i + 1] == '*') {
            expression += ".*";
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
    int layer = -1;
    size_t best = 0;
    for (size_t i = 0; i < list.mLayers.size(); ++i)
        for (const std::string& pattern : list.mLayers[i].second)
            if (Matches(pattern, file) && pattern.size() >= best) {
                layer = static_cast<int>(i);
                best = pattern.size();
            }
    return layer;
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
    return true;
}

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
    for (const SInclude& include : ReadIncludes(root, files)) {
        const int from = LayerOf(list, include.mFrom);
        const int to = LayerOf(list, include.mTo);
        if (from < 0 || to <= from)
            continue;
        bool allowed = false;
        for (SRule& rule : list.mRules)
            if (Matches(rule.mFrom, include.mFrom) && Matches(rule.mTo, include.mTo))
                allowed = rule.mUsed = true;
        if (allowed)
            continue;
        fprintf(stderr, "%s includes %s: layer %s may not include layer %s\n", include.mFrom.c_str(),
                include.mTo.c_str(), list.mLayers[from].first.c_str(), list.mLayers[to].first.c_str());
        ++faults;
    }
    for (const SRule& rule : list.mRules)
        if (!rule.mUsed) {
            fprintf(stderr, "%s:%d: stale rule, no upward include %s -> %s is left\n", listPath.c_str(), rule.mLine,
                    rule.mFrom.c_str(), rule.mTo.c_str());
            ++faults;
        }
    if (faults)
        fprintf(stderr, "%d layering faults\n", faults);
    return faults ? 1 : 0;
}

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
    for (const auto& [room, targets] : edges)
        if (!index.count(room))
            visit(room);
    std::sort(largest.begin(), largest.end());
    return largest;
}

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
