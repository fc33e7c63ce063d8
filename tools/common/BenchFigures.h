// Figures measured in rounds and printed against their lower bounds: each
// figure keeps every sample (milliseconds) and prints its min, median and
// max. A lower bound that draws must not share the game's allocator, so a
// benchmark runs its workloads in processes of their own: this program again
// with "--child <workload> ...", which prints one "sample <ms>" line per
// measured frame on standard output.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace bench {

class CFigure
{
public:
    void Add(double ms) { mSamples.push_back(ms); }
    void Add(const std::vector<double>& samples) { mSamples.insert(mSamples.end(), samples.begin(), samples.end()); }
    bool Empty() const { return mSamples.empty(); }
    double Min() const { return Empty() ? 0.0 : *std::min_element(mSamples.begin(), mSamples.end()); }
    double Max() const { return Empty() ? 0.0 : *std::max_element(mSamples.begin(), mSamples.end()); }
    double Median() const
    {
        if (Empty())
            return 0.0;
        std::vector<double> sorted = mSamples;
        std::sort(sorted.begin(), sorted.end());
        const size_t n = sorted.size();
        return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2.0;
    }
    size_t Count() const { return mSamples.size(); }

private:
    std::vector<double> mSamples;
};

inline double NowMs()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

inline void PrintFigure(const std::string& name, const CFigure& figure, const char* unit = "ms")
{
    printf("  %-46s min %9.3f  median %9.3f  max %9.3f %s  (%zu samples)\n", name.c_str(), figure.Min(),
           figure.Median(), figure.Max(), unit, figure.Count());
}

// The ratio of two medians against its goal.
inline void PrintRatio(const std::string& what, double ratio, double goal)
{
    printf("  %-46s %.2fx (goal at most %.2fx): %s\n", what.c_str(), ratio, goal, ratio <= goal ? "met" : "NOT MET");
}

inline void PrintSample(double ms)
{
    printf("sample %.4f\n", ms);
    fflush(stdout);
}

// A child's workload: the frame drawn warm times unmeasured, then measured
// times, each measured one printed as a sample.
template <typename Frame>
void PrintFrameSamples(int warm, int measured, Frame frame)
{
    for (int i = 0; i < warm + measured; ++i) {
        const double start = NowMs();
        frame();
        if (i >= warm)
            PrintSample(NowMs() - start);
    }
}

// Runs this program with the arguments and extra environment entries
// ("NAME=value") and answers the samples it printed; empty when it failed.
// All it printed goes to output when one is given.
inline std::vector<double> RunChild(const std::vector<std::string>& args, const std::vector<std::string>& env = {},
                                    std::string* output = nullptr)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return {};
    const pid_t child = fork();
    if (child < 0)
        return {};
    if (child == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        // The loaders' lines would drown the figures.
        if (!getenv("BENCH_VERBOSE") && !freopen("/dev/null", "w", stderr))
            _exit(126);
        close(pipeFds[0]);
        close(pipeFds[1]);
        for (const std::string& entry : env)
            putenv(strdup(entry.c_str()));
        std::vector<char*> argv;
        static char self[] = "/proc/self/exe";
        argv.push_back(self);
        for (const std::string& arg : args)
            argv.push_back(strdup(arg.c_str()));
        argv.push_back(nullptr);
        execv(self, argv.data());
        _exit(127);
    }
    close(pipeFds[1]);
    std::string printed;
    char buffer[4096];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        printed.append(buffer, static_cast<size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    std::vector<double> samples;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        fprintf(stderr, "bench: the child for %s failed\n", args.size() > 1 ? args[1].c_str() : "?");
        return samples;
    }
    for (size_t at = printed.find("sample "); at != std::string::npos; at = printed.find("sample ", at + 1))
        samples.push_back(strtod(printed.c_str() + at + 7, nullptr));
    if (output)
        *output = printed;
    return samples;
}

// The number a child printed last on a line "<key> <number>"; -1 without one.
inline long PrintedValue(const std::string& printed, const std::string& key)
{
    const std::string line = key + " ";
    long value = -1;
    for (size_t at = printed.find(line); at != std::string::npos; at = printed.find(line, at + 1))
        if (at == 0 || printed[at - 1] == '\n')
            value = strtol(printed.c_str() + at + line.size(), nullptr, 10);
    return value;
}

// True, with the workload's arguments, when this process is a child.
inline bool IsChild(int argc, char** argv) { return argc >= 3 && strcmp(argv[1], "--child") == 0; }

}  // namespace bench
