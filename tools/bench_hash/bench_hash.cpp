// Every table lookup in the game hashes a name first, so the name hash should
// run close to the standard library's string hash. Each iteration hashes one
// name: the time per iteration is the time per name.
#include "Utils/StringUtils.h"

#include <benchmark/benchmark.h>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

// Path-like names of 8 to 64 bytes, the lengths resource and locale keys have.
const std::vector<std::string>& Names()
{
    static const std::vector<std::string> names = [] {
        const std::string letters = "abcdefghijklmnopqrstuvwxyz0123456789_-/";
        std::mt19937 random(12345);
        std::uniform_int_distribution<size_t> length(8, 64), letter(0, letters.size() - 1);
        std::vector<std::string> made(4096);
        for (std::string& name : made) {
            name = "data/";
            for (size_t n = length(random); name.size() < n;)
                name += letters[letter(random)];
            name.resize(std::max<size_t>(name.size(), 8));
        }
        return made;
    }();
    return names;
}

template <typename Hash>
void HashNames(benchmark::State& state, Hash hash)
{
    const std::vector<std::string>& names = Names();
    size_t i = 0, bytes = 0;
    for (auto _ : state) {
        const std::string& name = names[i++ & (names.size() - 1)];
        benchmark::DoNotOptimize(hash(name));
        bytes += name.size();
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}

void BM_GetStringHash(benchmark::State& state)
{
    HashNames(state, [](const std::string& name) { return StringUtils::GetStringHash(name); });
}

void BM_StdHash(benchmark::State& state)
{
    HashNames(state, std::hash<std::string>());
}

BENCHMARK(BM_GetStringHash);
BENCHMARK(BM_StdHash);

}  // namespace

BENCHMARK_MAIN();
